#pragma once

#include <cstdint>
#include <string>

// Builds the resource names of a character's sprite layers: the action
// (".act") and sprite (".spr") files of body, head, headgear, robe, shield,
// weapon and weapon glow, the body and hair palettes (".pal") and the layer
// order (".imf"), from the look values and the client state's name tables.
//
// Every builder answers a new string; an empty string means "no file". The
// file kind is 0 for the action file and 1 for the sprite file; any other
// kind, a sex other than 0 or 1 (where the builder does not fold it), or an
// index outside a name table also gives no file. Job identifiers above 3950
// index the job tables 3950 lower (4001 reads entry 51).
class CUIResourceMgr {
public:
    // False when the builder exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CUIResourceMgr* GetInstance();

    // <race>\몸통\<sex>\<job>_<sex>.<ext>, or with a costume c above 0
    // <race>\몸통\<sex>\costume_<c>\<job>_<sex>_<c>.<ext>. Body style 2 turns
    // the last "마도기어_" into "마도아머_".
    std::string GetBodyPath(int32_t kind, int32_t job, int32_t sex, int32_t costume, int32_t bodyStyle);
    // The body patterns with the job word of `jobIndex` as it is and the race
    // of `raceJob`.
    std::string GetCostumeBodyPath(int32_t kind, int32_t raceJob, int32_t jobIndex, int32_t sex,
                                   int32_t costume);
    // <race>\머리통\<sex>\<hair>_<sex>.<ext>. Jobs without a player look draw
    // the novice head; a hair style outside the race's range is corrected and
    // written back to `hairStyle`.
    std::string GetHeadPath(int32_t kind, int32_t job, int32_t sex, int32_t& hairStyle);
    std::string GetBodyPalettePath(int32_t job, int32_t sex, int32_t palette, int32_t costume,
                                   int32_t bodyStyle);
    std::string GetHeadPalettePath(int32_t hairStyle, int32_t job, int32_t sex, int32_t palette);
    // <imf job>_<sex>.imf
    std::string GetImfPath(int32_t job, int32_t sex);
    // Headgear files by accessory view id; view id 0 and ids without a name give no file.
    std::string GetAccessoryPath(int32_t kind, int32_t job, int32_t sex, int32_t hairStyle,
                                 int32_t accessoryId);
    // sprite\악세사리\<sex>\<sex><name>.<ext>
    std::string GetAccessoryPathByName(int32_t kind, int32_t sex, const std::string& name);
    // Robe files; the job becomes its mounted body job while riding.
    std::string GetRobePath(int32_t kind, int32_t job, int32_t sex, int32_t robeId, int32_t riding);
    // Shield files of an item id or shield class; only files that exist.
    std::string GetShieldPath(int32_t kind, int32_t job, int32_t sex, int32_t shieldId);
    // <race>\<job folder>_<sex><weapon>.<ext>: with class number -1 the weapon
    // name of `weapon`, else the script's name of the class number's item.
    std::string GetWeaponPath(int32_t kind, int32_t jobIndex, int32_t sex, int32_t weapon,
                              int32_t classNumber);
    // The weapon name followed by "_검광" (glow kind 0) or "_발광" (glow kind 1).
    std::string GetWeaponGlowPath(int32_t kind, int32_t jobIndex, int32_t sex, int32_t weapon,
                                  int32_t classNumber, int32_t glowKind);

    // One client-state name each; empty outside the tables.
    std::string GetJobSpriteName(int32_t jobIndex);
    std::string GetSexName(int32_t sex);
    std::string GetAccessoryName(int32_t accessoryId);
    std::string GetWeaponName(int32_t weapon);
    std::string GetShieldName(int32_t shieldClass);
    std::string GetImfJobName(int32_t jobIndex);
    // The robe's sprite name from the script function "ReqRobSprName"; empty
    // when the call fails or answers nothing.
    std::string ReqRobSprName(int32_t robeId);
    // "도람족" for the Doram jobs, else "인간족".
    static std::string GetRaceFolder(int32_t job);

private:
    CUIResourceMgr() = default;

    inline static CUIResourceMgr* s_instance = nullptr;
};
