// Character sprite and resource paths of the client state: the player hit
// sounds, item pictures and sprites, monster sprites, the layer-order script
// queries and the map names.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "data/CMapInfoMgr.h"
#include "data/ItemDesc.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CResourceCache.h"
#include "script/CLuaBridge.h"

namespace {

// The hit-sound table is indexed like the sprite name tables: identifiers up
// to 3950 as they are, higher identifiers less 3950.
constexpr int32_t kJobHitWaveCount = 28051;
// The table ends at identifier 32000: 32000 - 3950 = 28050, the last of its 28051 entries.
constexpr int32_t kJobIndexShiftStart = 3950;

// These are table indexes, not job identifiers. Index 54, for instance, belongs to job 4004, since
// 4004 - 3950 = 54. Job 54 itself does not read the table, because GetHitWaveName sends it to the
// weapon sounds.
constexpr int32_t kWoodenHitIndexes[] = {
    3,  6,  11,  12,  17,  19,  20,  24,  25,  54,  57,  62,  63,  68,  70,  71,  76,  79,  84,  85,  90, 92,
    93, 96, 100, 106, 109, 112, 115, 118, 119, 122, 125, 126, 129, 261, 262, 272, 273, 274, 275, 278, 279};
constexpr int32_t kMetalHitIndexes[] = {1,  7,   14,  15,  52,  58,  65,  66,  74,  80,  87,  88, 97,
                                        98, 101, 104, 110, 116, 120, 123, 127, 276, 288, 289, 291};

const char* const kNormalHitWaves[] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                       "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"};

constexpr const char* kItemSpriteFolder = "아이템\\";
constexpr const char* kDefaultItemSpriteName = "사과";
constexpr const char* kDefaultItemActPath = "아이템\\am_berserkpitcher";
constexpr const char* kItemBitmapFormat = "유저인터페이스\\item\\%s.bmp";

int RandomBelow(int count) { return platform::GetRandom().Rand() % count; }

// Copy of entry `index` of a name table; empty outside the table.
std::string TableEntry(const std::vector<std::string>& table, int32_t index) {
    // The sign is tested first, since a negative index cast to size_t would turn into a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return std::string();
    return table[static_cast<size_t>(index)];
}

// The gaps between the ranges are what reads the clothing table: 0 to 30, 1000, 3999 to 20020, and
// 32000 upwards. Negative identifiers count as weapon sounds, so the table index in GetHitWaveName
// cannot be negative.
bool TakesWeaponHitSound(int32_t job) {
    return job < 0 || (job >= 31 && job <= 999) || (job >= 1001 && job <= 3998) ||
           (job >= 20021 && job <= 31999);
}

// Reading stops at the first character that is not a digit, so "501abc" gives 501. A null or
// non-numeric text gives item 0.
int32_t ItemIdFromText(const char* idText) {
    if (idText == nullptr) return 0;
    return static_cast<int32_t>(std::strtol(idText, nullptr, 10));
}

const std::string& ItemResourceName(const ITEM_DESC& desc, bool identified) {
    return identified ? desc.identifiedResName : desc.unidentifiedResName;
}

// Formats the item bitmap path into the caller's buffer, cut to fit; the
// number of characters actually written.
int32_t WriteItemBitmapPath(const std::string& name, char* buffer, size_t bufferSize) {
    if (buffer == nullptr || bufferSize == 0) return 0;
    // snprintf reports the length the full path would have had, even when it cut the text. That is
    // why the result is limited below: a path of 40 characters in a buffer of 16 returns 15.
    const int written = std::snprintf(buffer, bufferSize, kItemBitmapFormat, name.c_str());
    if (written < 0) {
        buffer[0] = '\0';
        return 0;
    }
    const size_t limit = bufferSize - 1;
    return static_cast<int32_t>(static_cast<size_t>(written) < limit ? static_cast<size_t>(written) : limit);
}

std::string MonsterSpritePath(const std::vector<std::string>& jobNames, int32_t job, const char* extension) {
    if (job < 0 || static_cast<size_t>(job) >= jobNames.size()) return std::string();
    const std::string path = "몬스터\\" + jobNames[static_cast<size_t>(job)] + extension;
    // The path is handed out just when the resource exists. An empty result thus means either an
    // unknown job or a missing sprite file.
    if (!CResourceCache::GetInstance().IsExistStr(path)) return std::string();
    return path;
}

}  // namespace

// The table gets its full size with the clothing sound first, then the wooden and metal entries
// are set. The index lists are used without a range check, so their values must stay below
// kJobHitWaveCount.
void CClientState::InitJobHitWaveNames() {
    m_jobHitWaveNames.assign(kJobHitWaveCount, "player_clothes.wav");
    for (const int32_t index : kWoodenHitIndexes) m_jobHitWaveNames[index] = "player_wooden_male.wav";
    for (const int32_t index : kMetalHitIndexes) m_jobHitWaveNames[index] = "player_metal.wav";
}

// Takes a position in the table, not a job identifier: the tables were filled through
// SpriteTableIndex, and a caller has to convert the job the same way.
std::string CClientState::GetImfJobName(int32_t index) const { return TableEntry(m_imfJobNames, index); }

std::string CClientState::GetAccessoryName(int32_t accessoryId) const {
    return TableEntry(m_accessoryNames, accessoryId);
}

std::string CClientState::GetBodyJobName(int32_t index) const { return TableEntry(m_bodyJobNames, index); }

std::string CClientState::GetSexFolderName(int32_t sex) const { return TableEntry(m_sexFolderNames, sex); }

std::string CClientState::GetPaletteJobName(int32_t index) const {
    return TableEntry(m_paletteJobNames, index);
}

std::string CClientState::GetWeaponJobFolder(int32_t index) const {
    return TableEntry(m_weaponJobFolders, index);
}

// Translates a hair style into the number used in the sprite paths. Female style 2 gives "4", male
// style 2 gives "1". Doram characters have 11 styles and the others 33; a style beyond that, or a
// sex other than 0 and 1, gives an empty text.
std::string CClientState::GetHairName(int32_t sex, int32_t hairStyle, bool doram) const {
    if (sex != 0 && sex != 1) return std::string();
    const std::vector<int32_t>& numbers = doram ? (sex == 1 ? m_doramHairNumbersMale : m_doramHairNumbersFemale)
                                                : (sex == 1 ? m_hairNumbersMale : m_hairNumbersFemale);
    if (hairStyle < 0 || static_cast<size_t>(hairStyle) >= numbers.size()) return std::string();
    return std::to_string(numbers[static_cast<size_t>(hairStyle)]);
}

// Class 2 gives "_버클러". A class outside the table gives an empty text, the same as class 0, so the
// two cannot be told apart by the result.
std::string CClientState::GetShieldName(int32_t shieldClass) const {
    return TableEntry(m_shieldNames, shieldClass);
}

// The weapon id is resolved first and the table is read with the result. If that is negative or
// beyond the table, the name is empty.
std::string CClientState::GetWeaponName(int32_t weaponId) {
    return TableEntry(m_weaponNames, GetRealWeaponId(weaponId));
}

std::string CClientState::GetMonsterActName(int32_t job) const {
    return MonsterSpritePath(m_jobNames, job, ".act");
}

std::string CClientState::GetMonsterSprName(int32_t job) const {
    return MonsterSpritePath(m_jobNames, job, ".spr");
}

// The id arrives as text and chooses between the identified and unidentified resource name of the
// item. The return value is the number of characters written, 0 if there is no buffer.
int32_t CClientState::MakeItemBmpPathById(const char* idText, char* buffer, size_t bufferSize,
                                          bool identified) const {
    const ITEM_DESC& desc = GetItemDesc(ItemIdFromText(idText));
    return WriteItemBitmapPath(ItemResourceName(desc, identified), buffer, bufferSize);
}

int32_t CClientState::MakeItemBmpPath(const char* resourceName, char* buffer, size_t bufferSize) const {
    return WriteItemBitmapPath(resourceName != nullptr ? resourceName : "", buffer, bufferSize);
}

// The result points to a member string, so the next call of this function overwrites it; copy the
// text to keep it. The path has no extension, and an item without a resource name gets a default
// picture. Whether the file exists is not checked.
const char* CClientState::GetItemSpritePath(const char* idText, bool identified) {
    const std::string& name = ItemResourceName(GetItemDesc(ItemIdFromText(idText)), identified);
    m_itemSpritePathText = std::string(kItemSpriteFolder) + (name.empty() ? kDefaultItemSpriteName : name);
    return m_itemSpritePathText.c_str();
}

const char* CClientState::GetItemActPath(const char* resourceName) {
    m_itemActPathText = std::string(kItemSpriteFolder) + (resourceName != nullptr ? resourceName : "");
    // The test needs the file extension, but the returned path goes without it. A missing file
    // gives the default path. The result lives in a member string until the next call.
    if (!CResourceCache::GetInstance().IsExistStr(m_itemActPathText + ".act")) {
        m_itemActPathText = kDefaultItemActPath;
    }
    return m_itemActPathText.c_str();
}

// Swaps the last three characters for "rsw", so "prontera.gat" becomes "prontera.rsw". The name
// must already end in a three-letter extension, as the text is not searched for a dot. Names of
// four characters or fewer stay as they are.
const char* CClientState::MakeRswName(const char* mapName) {
    m_rswNameText = mapName != nullptr ? mapName : "";
    if (m_rswNameText.size() > 4) m_rswNameText.replace(m_rswNameText.size() - 3, 3, "rsw");
    return m_rswNameText.c_str();
}

int32_t CClientState::GetItemViewClass(int32_t itemId) const { return GetItemDesc(itemId).classNum; }

// Goes from the item to its view class and asks the script for the name. The answer is copied into
// a string before returning. No script state, a failed call or a null answer all give an empty
// text.
std::string CClientState::ReqWeaponNameByClassNum(int32_t itemId) {
    const char* name = nullptr;
    if (m_luaState == nullptr) return std::string();
    if (!m_luaState->CallFunc("ReqWeaponNameByClassNum", "d>s", GetItemViewClass(itemId), &name)) {
        return std::string();
    }
    return name != nullptr ? std::string(name) : std::string();
}

// Kinds 3 and 4 each choose between two sounds; every other kind gets one of the four normal ones.
// The results are literals, so they need no copy.
const char* CClientState::GetHitWaveByKind(int32_t kind) const {
    if (kind == 3) return RandomBelow(2) == 0 ? "_enemy_hit_fire1.wav" : "_enemy_hit_fire2.wav";
    if (kind == 4) return RandomBelow(2) == 0 ? "_enemy_hit_wind1.wav" : "_enemy_hit_wind2.wav";
    return kNormalHitWaves[RandomBelow(4)];
}

// Players, NPCs and the other non-monster identifiers have a hit sound by
// their clothing; monster-like identifiers sound by the player's weapon.
const char* CClientState::GetHitWaveName(int32_t job) {
    if (!TakesWeaponHitSound(job)) {
        const int32_t index = job > kJobIndexShiftStart ? job - kJobIndexShiftStart : job;
        // Identifiers past the table (above 32000) have no entry.
        if (static_cast<size_t>(index) >= m_jobHitWaveNames.size()) return nullptr;
        return m_jobHitWaveNames[static_cast<size_t>(index)].c_str();
    }
    // The sound of the weapon the player holds.
    return GetWeaponHitWaveName(-1);
}

// Asks the script whether something is drawn above the character for this action and direction;
// without a script state the answer is true. The mounted flag matters just for the newer function,
// since the older one is given the plain job.
bool CClientState::IsDrawOnTop(int32_t action, int32_t direction, bool mounted) {
    bool onTop = true;
    if (m_luaState == nullptr) return onTop;
    if (m_bNewDrawOnTop != 0) {
        const int32_t job = mounted ? GetMountBodyJob(m_job) : m_job;
        // The newer function returns a second value, as the "bd" after the ">" says. It needs a
        // place to go even though it is not used.
        int32_t unused = 0;
        m_luaState->CallFunc("_New_DrawOnTop", "ddddd>bd", m_drawOnTopArg, m_sex, job, action, direction,
                             &onTop, &unused);
        return onTop;
    }
    m_luaState->CallFunc("DrawOnTop", "ddddd>b", m_drawOnTopArg, m_sex, m_job, action, direction, &onTop);
    return onTop;
}

bool CClientState::IsTopLayer(int32_t job) {
    bool topLayer = false;
    if (m_luaState == nullptr) return topLayer;
    // Job -1 stands for the player's own job.
    m_luaState->CallFunc("IsTopLayer", "d>b", job == -1 ? m_job : job, &topLayer);
    return topLayer;
}

// Fills in a palette number that is still 0 and leaves any other as it is. Kinds 1 to 6 give 2 to
// 7, other kinds give 1, so kind 3 gives 4. The value is written through the pointer, and the same
// pointer comes back, null included.
int32_t* CClientState::ResolvePaletteNumber(int32_t* number, int32_t kind) const {
    if (number == nullptr || *number != 0) return number;
    *number = (kind >= 1 && kind <= 6) ? kind + 1 : 1;
    return number;
}

std::string CClientState::GetMapDisplayName(const char* mapName) const {
    const CMapInfoMgr* mapInfo = CMapInfoMgr::GetInstance();
    if (mapInfo == nullptr) return std::string();
    return mapInfo->GetDisplayName(mapName != nullptr ? mapName : "");
}

// The current map name is kept without an extension, while the lookup is made with the ".rsw"
// name. The temporary string lives until the call has returned its copy.
std::string CClientState::GetCurMapDisplayName() const {
    return GetMapDisplayName((m_curMapName + ".rsw").c_str());
}

namespace {

// Chooses between the two files of a sprite: the .act file with the motions and the .spr file with
// the images. Each Act and Spr pair below differs in this value alone, so both halves need the
// same arguments.
constexpr int32_t kActSelector = 0;
constexpr int32_t kSprSelector = 1;

}  // namespace

// Here and in the path functions below, the result is written to out, and the same object is
// returned so that the call can be used in an expression. Without a resource manager out keeps its
// former content, so a caller should not hand over an old path.
std::string& CClientState::GetBodyActName(std::string& out, int32_t job, int32_t sex, int32_t costume,
                                          int32_t bodyStyle) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetBodyPath(kActSelector, job, sex, costume, bodyStyle);
    return out;
}

std::string& CClientState::GetBodySprName(std::string& out, int32_t job, int32_t sex, int32_t costume,
                                          int32_t bodyStyle) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetBodyPath(kSprSelector, job, sex, costume, bodyStyle);
    return out;
}

std::string& CClientState::GetCostumeBodyName(std::string& out, int32_t kind, int32_t raceJob,
                                              int32_t jobIndex, int32_t sex, int32_t costume) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetCostumeBodyPath(kind, raceJob, jobIndex, sex, costume);
    return out;
}

std::string& CClientState::GetRobeActName(std::string& out, int32_t job, int32_t sex, int32_t robeId,
                                          int32_t riding) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetRobePath(kActSelector, job, sex, robeId, riding);
    return out;
}

std::string& CClientState::GetRobeSprName(std::string& out, int32_t job, int32_t sex, int32_t robeId,
                                          int32_t riding) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetRobePath(kSprSelector, job, sex, robeId, riding);
    return out;
}

std::string& CClientState::GetBodyPaletteName(std::string& out, int32_t job, int32_t sex, int32_t palette,
                                              int32_t costume, int32_t bodyStyle) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetBodyPalettePath(job, sex, palette, costume, bodyStyle);
    return out;
}

// The head type comes through a pointer. If it is null, out stays unchanged, just as it does
// without a resource manager.
std::string& CClientState::GetHeadActName(std::string& out, int32_t job, int32_t sex, int32_t* headType) {
    CUIResourceMgr* builder = CUIResourceMgr::GetInstance();
    if (builder != nullptr && headType != nullptr) out = builder->GetHeadPath(kActSelector, job, sex, *headType);
    return out;
}

std::string& CClientState::GetHeadSprName(std::string& out, int32_t job, int32_t sex, int32_t* headType) {
    CUIResourceMgr* builder = CUIResourceMgr::GetInstance();
    if (builder != nullptr && headType != nullptr) out = builder->GetHeadPath(kSprSelector, job, sex, *headType);
    return out;
}

std::string& CClientState::GetHeadPaletteName(std::string& out, int32_t headType, int32_t job, int32_t sex,
                                              int32_t palette) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetHeadPalettePath(headType, job, sex, palette);
    return out;
}

std::string& CClientState::GetAccessoryActName(std::string& out, int32_t job, int32_t sex, int32_t headType,
                                               int32_t accessoryId) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetAccessoryPath(kActSelector, job, sex, headType, accessoryId);
    return out;
}

std::string& CClientState::GetAccessorySprName(std::string& out, int32_t job, int32_t sex, int32_t headType,
                                               int32_t accessoryId) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetAccessoryPath(kSprSelector, job, sex, headType, accessoryId);
    return out;
}

std::string& CClientState::GetShieldActName(std::string& out, int32_t job, int32_t sex, int32_t shieldId) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetShieldPath(kActSelector, job, sex, shieldId);
    return out;
}

std::string& CClientState::GetShieldSprName(std::string& out, int32_t job, int32_t sex, int32_t shieldId) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetShieldPath(kSprSelector, job, sex, shieldId);
    return out;
}

// The head type is part of the signature but has no influence: the path depends on job and sex.
std::string& CClientState::GetImfName(std::string& out, int32_t job, int32_t sex, int32_t /*headType*/) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance()) out = builder->GetImfPath(job, sex);
    return out;
}

// Builds the weapon path without a glow; the FivePart functions below take a glow kind as well and
// use a separate builder call.
std::string& CClientState::GetFourPartActName(std::string& out, int32_t job, int32_t sex, int32_t weapon,
                                              int32_t classNumber) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetWeaponPath(kActSelector, job, sex, weapon, classNumber);
    return out;
}

std::string& CClientState::GetFourPartSprName(std::string& out, int32_t job, int32_t sex, int32_t weapon,
                                              int32_t classNumber) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetWeaponPath(kSprSelector, job, sex, weapon, classNumber);
    return out;
}

std::string& CClientState::GetFivePartActName(std::string& out, int32_t job, int32_t sex, int32_t weapon,
                                              int32_t classNumber, int32_t glowKind) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetWeaponGlowPath(kActSelector, job, sex, weapon, classNumber, glowKind);
    return out;
}

std::string& CClientState::GetFivePartSprName(std::string& out, int32_t job, int32_t sex, int32_t weapon,
                                              int32_t classNumber, int32_t glowKind) {
    if (CUIResourceMgr* builder = CUIResourceMgr::GetInstance())
        out = builder->GetWeaponGlowPath(kSprSelector, job, sex, weapon, classNumber, glowKind);
    return out;
}

// Uses the job that GetMountedJob reports, so the head follows the mounted state.
// GetPlayerHeadSprName does the same, which keeps motions and images of the head together.
std::string& CClientState::GetPlayerHeadActName(std::string& out) {
    const int32_t job = GetMountedJob();
    return GetHeadActName(out, job, GetSex(), &m_headType);
}

std::string& CClientState::GetPlayerHeadSprName(std::string& out) {
    const int32_t job = GetMountedJob();
    return GetHeadSprName(out, job, GetSex(), &m_headType);
}

// Works from the stored job and sex directly, not from the mounted job that the two functions
// above use.
std::string& CClientState::GetPlayerHeadPaletteName(std::string& out) {
    return GetHeadPaletteName(out, m_headType, m_job, m_sex, m_headPalette);
}
