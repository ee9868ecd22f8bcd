/*
 * Turns look values such as job, sex, hair, costume and equipment numbers into resource file
 * names, by joining words from the client state's tables with fixed folder words. A typical
 * builder picks the extension from the file kind, looks up its words, and gives up with an empty
 * string when a required word is missing. Robe names come from a script call instead of a table.
 * Headgear, robe and shield lookups also ask the resource cache whether a file exists and may fall
 * back to another name; the other builders return a name without checking it. The only state kept
 * here is the instance pointer, which is null until CreateInstance has run.
 */
#include "actor/CUIResourceMgr.h"

#include "app/CClientState.h"
#include "app/SpriteNameTables.h"
#include "resource/CResourceCache.h"
#include "script/CLuaBridge.h"

namespace {

constexpr const char* kBodyFolder = "\\몸통\\";
constexpr const char* kHeadFolder = "\\머리통\\";
constexpr const char* kMachineBodyWord = "마도기어_";
constexpr const char* kMachineArmourWord = "마도아머_";
constexpr const char* kSwordGlowSuffix = "_검광";
constexpr const char* kShineGlowSuffix = "_발광";

// A head is drawn for the player jobs only; every other identifier draws the novice head.
bool HasNoPlayerLook(int32_t job) {
    // Both ends of each range are included: 30 and 20020 keep their own job, while 31 and 20021
    // count as having no look.
    return job < 0 || (job >= 31 && job <= 999) || (job >= 1001 && job <= 3998) ||
           (job >= 20021 && job <= 31999);
}

// These limits are inclusive and serve as table bounds for the hair name lookup. Doram styles
// start at 1, so 0 is out of range for them but valid for the other race.
constexpr int32_t kFirstHairStyle = 0;
constexpr int32_t kLastHairStyle = 32;
constexpr int32_t kFallbackHairStyle = 13;
constexpr int32_t kFirstDoramHairStyle = 1;
constexpr int32_t kLastDoramHairStyle = 10;
// The duelling-ground headgear is drawn in the wearer's hair.
constexpr int32_t kDuelHeadgearId = 185;
// Below this an item id is a plain shield class, whose own-sprite rule is the class's.
constexpr int32_t kFirstShieldItemId = 5;

// Callers must test for null before joining the result to a path, because building a std::string
// from a null pointer is undefined.
const char* Extension(int32_t kind) {
    if (kind == 0) return "act";
    if (kind == 1) return "spr";
    return nullptr;
}

const char* GlowSuffix(int32_t glowKind) {
    if (glowKind == 0) return kSwordGlowSuffix;
    if (glowKind == 1) return kShineGlowSuffix;
    return nullptr;
}

// The palette number that a number below 2 without a costume stands for:
// 1 for the high first jobs 4001-4007 and the mounts that descend from them.
int32_t DefaultBodyPalette(int32_t job) {
    // Jobs in this range are judged by their own number, without asking for the unmounted job:
    // 4007 gives 1 and 4008 gives 0. Any other job is first reduced to its unmounted form and then
    // held against 4001-4007.
    if (job >= 4001 && job <= 4022) return job <= 4007 ? 1 : 0;
    const int32_t firstJob = GetClientState().GetUnmountedJobPartial(job);
    return (firstJob >= 4001 && firstJob <= 4007) ? 1 : 0;
}

// Searches from the end, so that the job word in the file name is changed and not an earlier
// match. A path without the word, including an empty one, is left as it is, so callers need not
// check first.
void ReplaceLastMachineBodyWord(std::string& path) {
    const std::string word = kMachineBodyWord;
    const size_t at = path.rfind(word);
    if (at != std::string::npos) path.replace(at, word.size(), kMachineArmourWord);
}

bool Exists(const std::string& name) { return CResourceCache::GetInstance().IsExistStr(name); }

// The body name of a race folder, sex word, job word and costume.
std::string BodyName(const std::string& race, const std::string& sex, const std::string& job, int32_t costume,
                     const char* extension) {
    // Tested before joining, since a missing word would otherwise leave a malformed but non-empty
    // name that callers would take for a file.
    if (sex.empty() || job.empty()) return std::string();
    std::string path = race + kBodyFolder + sex + "\\";
    // The costume number goes into both the folder and the file name, so costume 2 gives
    // "costume_2\" and a file ending in "_2". Zero and negative numbers mean the plain body.
    if (costume > 0) {
        const std::string number = std::to_string(costume);
        return path + "costume_" + number + "\\" + job + "_" + sex + "_" + number + "." + extension;
    }
    return path + job + "_" + sex + "." + extension;
}

}  // namespace

bool CUIResourceMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CUIResourceMgr();
    return true;
}

// Deleting a null pointer does nothing, so a second call is harmless. Clearing the pointer lets
// CreateInstance succeed again; pointers obtained earlier from GetInstance are dangling after
// this.
void CUIResourceMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CUIResourceMgr* CUIResourceMgr::GetInstance() { return s_instance; }

std::string CUIResourceMgr::GetRaceFolder(int32_t job) {
    return GetClientState().IsDoramJob(job) ? "도람족" : "인간족";
}

std::string CUIResourceMgr::GetJobSpriteName(int32_t jobIndex) {
    return GetClientState().GetBodyJobName(jobIndex);
}

std::string CUIResourceMgr::GetSexName(int32_t sex) { return GetClientState().GetSexFolderName(sex); }

std::string CUIResourceMgr::GetAccessoryName(int32_t accessoryId) {
    return GetClientState().GetAccessoryName(accessoryId);
}

std::string CUIResourceMgr::GetWeaponName(int32_t weapon) { return GetClientState().GetWeaponName(weapon); }

std::string CUIResourceMgr::GetShieldName(int32_t shieldClass) {
    return GetClientState().GetShieldName(shieldClass);
}

std::string CUIResourceMgr::GetImfJobName(int32_t jobIndex) {
    return GetClientState().GetImfJobName(jobIndex);
}

std::string CUIResourceMgr::ReqRobSprName(int32_t robeId) {
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return std::string();
    const char* name = nullptr;
    // The name starts as null, so a call that succeeds without setting it is still caught here.
    // The text is then copied into the returned string, which frees callers from the lifetime of
    // the script's pointer.
    if (!lua->CallFunc("ReqRobSprName", "d>s", robeId, &name) || name == nullptr) return std::string();
    return name;
}

std::string CUIResourceMgr::GetBodyPath(int32_t kind, int32_t job, int32_t sex, int32_t costume,
                                        int32_t bodyStyle) {
    const char* extension = Extension(kind);
    if (extension == nullptr) return std::string();
    const int32_t index = SpriteTableIndex(job);
    // The race test wants a job identifier while the name table wants an index, so the shift is
    // added back for the race: job 4001 reads name entry 51 and is tested for race as 4001 again.
    std::string path = BodyName(GetRaceFolder(index + kSpriteTableJobShift), GetSexName(sex),
                                GetJobSpriteName(index), costume, extension);
    if (bodyStyle == 2) ReplaceLastMachineBodyWord(path);
    return path;
}

// Race and job word are chosen separately here, so one job's folder can be combined with another's
// body. The index goes to the name table unshifted, so the caller must already have lowered it.
std::string CUIResourceMgr::GetCostumeBodyPath(int32_t kind, int32_t raceJob, int32_t jobIndex, int32_t sex,
                                               int32_t costume) {
    const char* extension = Extension(kind);
    if (extension == nullptr) return std::string();
    return BodyName(GetRaceFolder(raceJob), GetSexName(sex), GetJobSpriteName(jobIndex), costume, extension);
}

std::string CUIResourceMgr::GetHeadPath(int32_t kind, int32_t job, int32_t sex, int32_t& hairStyle) {
    const char* extension = Extension(kind);
    if (extension == nullptr) return std::string();
    CClientState& state = GetClientState();
    // The job must be replaced before the race is determined, since the race decides the hair
    // limits, the hair table and the folder below.
    if (HasNoPlayerLook(job)) job = 0;
    if (sex != 0) sex = 1;
    const bool doram = state.IsDoramJob(job);
    if (doram) {
        // An out-of-range Doram style becomes 10, so 0 and 11 both end there, while for the other
        // race 33 becomes 13. The caller's variable changes even if a name lookup below fails;
        // only an unknown file kind returns before touching it.
        if (hairStyle < kFirstDoramHairStyle || hairStyle > kLastDoramHairStyle)
            hairStyle = kLastDoramHairStyle;
    } else if (hairStyle < kFirstHairStyle || hairStyle > kLastHairStyle) {
        hairStyle = kFallbackHairStyle;
    }
    const std::string hair = state.GetHairName(sex, hairStyle, doram);
    const std::string sexName = GetSexName(sex);
    if (hair.empty() || sexName.empty()) return std::string();
    return GetRaceFolder(job) + kHeadFolder + sexName + "\\" + hair + "_" + sexName + "." + extension;
}

std::string CUIResourceMgr::GetBodyPalettePath(int32_t job, int32_t sex, int32_t palette, int32_t costume,
                                               int32_t bodyStyle) {
    CClientState& state = GetClientState();
    // Palettes below 2 are replaced only without a costume: palette 1 on job 4010 becomes 0, but
    // with costume 2 it stays 1.
    if (palette < 2 && costume <= 0) palette = DefaultBodyPalette(job);
    // The mount is removed before the table index is taken, so a mounted job uses the palette name
    // of its unmounted job.
    const std::string name = state.GetPaletteJobName(SpriteTableIndex(state.GetUnmountedJobPartial(job)));
    const std::string sexName = GetSexName(sex);
    if (name.empty() || sexName.empty()) return std::string();
    const std::string file = name + "_" + sexName + "_" + std::to_string(palette);
    const std::string costumeFolder = "costume_" + std::to_string(costume) + "\\";
    const std::string costumeSuffix = "_" + std::to_string(costume);
    // The race is taken from the job as passed in, not the unmounted one. This branch returns
    // before the body style is looked at, so style 2 has no effect on Doram palettes.
    if (state.IsDoramJob(job)) {
        const std::string folder = GetRaceFolder(job) + "\\body\\";
        if (costume > 0) return folder + costumeFolder + file + costumeSuffix + ".pal";
        return folder + file + ".pal";
    }
    std::string path =
        costume > 0 ? "몸\\" + costumeFolder + file + costumeSuffix + ".pal" : "몸\\" + file + ".pal";
    if (bodyStyle == 2) ReplaceLastMachineBodyWord(path);
    return path;
}

// The hair style is passed by value, so a correction made here does not reach the caller. The
// Doram limits match those of GetHeadPath, which keeps sprite and palette on the same style.
std::string CUIResourceMgr::GetHeadPalettePath(int32_t hairStyle, int32_t job, int32_t sex, int32_t palette) {
    CClientState& state = GetClientState();
    const bool doram = state.IsDoramJob(job);
    if (doram) {
        if (hairStyle < kFirstDoramHairStyle || hairStyle > kLastDoramHairStyle)
            hairStyle = kLastDoramHairStyle;
    } else {
        // Hair style 0 stands for the job's default style.
        state.ResolvePaletteNumber(&hairStyle, job);
    }
    const std::string hair = state.GetHairName(sex, hairStyle, doram);
    const std::string sexName = GetSexName(sex);
    if (hair.empty() || sexName.empty()) return std::string();
    const std::string file = "머리" + hair + "_" + sexName + "_" + std::to_string(palette) + ".pal";
    if (doram) return GetRaceFolder(job) + "\\머리\\" + file;
    return "머리\\" + file;
}

// No race folder is added, so the job word alone has to tell the races' files apart.
std::string CUIResourceMgr::GetImfPath(int32_t job, int32_t sex) {
    const std::string name = GetImfJobName(SpriteTableIndex(job));
    const std::string sexName = GetSexName(sex);
    if (name.empty() || sexName.empty()) return std::string();
    return name + "_" + sexName + ".imf";
}

std::string CUIResourceMgr::GetAccessoryPath(int32_t kind, int32_t job, int32_t sex, int32_t hairStyle,
                                             int32_t accessoryId) {
    const char* extension = Extension(kind);
    if (extension == nullptr || accessoryId == 0) return std::string();
    const std::string name = GetAccessoryName(accessoryId);
    const std::string sexName = GetSexName(sex);
    if (name.empty() || sexName.empty()) return std::string();
    CClientState& state = GetClientState();
    if (state.IsDoramJob(job)) {
        // The Doram variant is used only when it exists; otherwise the common headgear below
        // serves. This comes before the duel headgear case, so an existing Doram file wins there
        // too.
        const std::string doramPath = "악세사리\\" + sexName + "_doram\\" + sexName + name + "." + extension;
        if (Exists(doramPath)) return doramPath;
    }
    // The sex word appears twice on purpose: once as the folder and once as the start of the file
    // name.
    const std::string folder = "악세사리\\" + sexName + "\\" + sexName;
    if (accessoryId == kDuelHeadgearId) {
        return folder + "_결투광장" + state.GetHairName(sex, hairStyle, false) + "." + extension;
    }
    return folder + name + "." + extension;
}

// The result already begins with "sprite\", unlike that of GetAccessoryPath, so the two are not
// interchangeable as relative names.
std::string CUIResourceMgr::GetAccessoryPathByName(int32_t kind, int32_t sex, const std::string& name) {
    const char* extension = Extension(kind);
    const std::string sexName = GetSexName(sex);
    if (extension == nullptr || sexName.empty()) return std::string();
    return "sprite\\악세사리\\" + sexName + "\\" + sexName + name + "." + extension;
}

std::string CUIResourceMgr::GetRobePath(int32_t kind, int32_t job, int32_t sex, int32_t robeId,
                                        int32_t riding) {
    const char* extension = Extension(kind);
    if (extension == nullptr || robeId <= 0) return std::string();
    // The job has to be swapped before its name is looked up, or a rider would get the robe file
    // of the job on foot.
    if (riding != 0) job = GetClientState().GetMountBodyJob(job);
    const std::string jobName = GetJobSpriteName(SpriteTableIndex(job));
    const std::string robe = ReqRobSprName(robeId);
    const std::string sexName = GetSexName(sex);
    if (robe.empty() || jobName.empty() || sexName.empty()) return std::string();
    const std::string folder = "sprite\\로브\\" + robe + "\\";
    // One sprite may serve every job and sex.
    if (kind == 1) {
        // Only the sprite file can be shared. The action file keeps its job and sex name, so a
        // shared sprite may be paired with a separate action for each job.
        const std::string shared = folder + robe + ".spr";
        if (Exists(shared)) return shared;
    }
    return folder + sexName + "\\" + jobName + "_" + sexName + "." + extension;
}

std::string CUIResourceMgr::GetShieldPath(int32_t kind, int32_t job, int32_t sex, int32_t shieldId) {
    const char* extension = Extension(kind);
    if (extension == nullptr) return std::string();
    CClientState& state = GetClientState();
    const std::string prefix = state.GetWeaponJobFolder(SpriteTableIndex(job));
    const std::string sexName = GetSexName(sex);
    if (prefix.empty() || sexName.empty()) return std::string();
    const std::string stem = "방패\\" + prefix + "_" + sexName;
    // An item's own sprite is tried first, and a missing file falls through to the view class
    // instead of failing. Numbers 0 to 4 skip this step.
    if (shieldId >= kFirstShieldItemId && state.HasJobShieldSprite(job, shieldId)) {
        const std::string ownSprite = stem + "_" + std::to_string(shieldId) + "_방패." + extension;
        if (Exists(ownSprite)) return ownSprite;
    }
    // The view number stored in the shield item's description.
    const int32_t viewNumber = state.GetItemViewClass(shieldId);
    if (!state.HasJobShieldSprite(job, viewNumber)) return std::string();
    // No separator is added before the shield name, so the table entry must bring its own.
    const std::string path = stem + GetShieldName(viewNumber) + "." + extension;
    return Exists(path) ? path : std::string();
}

std::string CUIResourceMgr::GetWeaponPath(int32_t kind, int32_t jobIndex, int32_t sex, int32_t weapon,
                                          int32_t classNumber) {
    const char* extension = Extension(kind);
    if (extension == nullptr) return std::string();
    const std::string prefix = GetClientState().GetWeaponJobFolder(SpriteTableIndex(jobIndex));
    const std::string sexName = GetSexName(sex);
    if (prefix.empty() || sexName.empty()) return std::string();
    // Class number -1 selects the weapon table and any other value the script's name. An empty
    // name is not rejected: the path then ends at the sex word and the extension.
    const bool byWeapon = classNumber == -1;
    const std::string name =
        byWeapon ? GetWeaponName(weapon) : GetClientState().ReqWeaponNameByClassNum(classNumber);
    const std::string race = GetRaceFolder(byWeapon ? jobIndex : jobIndex + kSpriteTableJobShift);
    return race + "\\" + prefix + "_" + sexName + name + "." + extension;
}

// The glow suffix goes between the weapon name and the extension, so the glow file sits beside the
// weapon's own. An unknown glow kind gives no file, just like an unknown file kind.
std::string CUIResourceMgr::GetWeaponGlowPath(int32_t kind, int32_t jobIndex, int32_t sex, int32_t weapon,
                                              int32_t classNumber, int32_t glowKind) {
    const char* extension = Extension(kind);
    const char* suffix = GlowSuffix(glowKind);
    if (extension == nullptr || suffix == nullptr) return std::string();
    const std::string prefix = GetClientState().GetWeaponJobFolder(SpriteTableIndex(jobIndex));
    const std::string sexName = GetSexName(sex);
    if (prefix.empty() || sexName.empty()) return std::string();
    const std::string name =
        classNumber == -1 ? GetWeaponName(weapon) : GetClientState().ReqWeaponNameByClassNum(classNumber);
    return GetRaceFolder(jobIndex) + "\\" + prefix + "_" + sexName + name + suffix + "." + extension;
}
