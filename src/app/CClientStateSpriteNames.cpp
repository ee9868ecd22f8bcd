// The name tables that the character sprite paths are built from: per-job
// body, layer-order, palette and weapon folder names, hair numbers, headgear,
// weapon and shield names, and the weapon hit sounds.

#include <span>

#include "app/CClientState.h"
#include "app/SpriteNameTables.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "script/CLuaBridge.h"

namespace {

// These defaults fill the tables before the known rows are written, so a job or view id without a
// row of its own still leads to a usable name.
const char* const kDefaultJobName = "초보자";
const char* const kDefaultWeaponJobFolder = "초보자\\초보자";
const char* const kDefaultAccessoryName = "_병아리모자";
const char* const kDefaultWeaponHitWave = "_hit_mace.wav";

constexpr int32_t kAccessoryCount = 2000;
constexpr int32_t kWeaponClassCount = 105;

// Hair number of hair styles 0-12; styles 13-32 use their own number.
constexpr int32_t kHairNumbersMale[] = {2, 2, 1, 7, 5, 4, 3, 6, 8, 9, 10, 12, 11};
constexpr int32_t kHairNumbersFemale[] = {2, 2, 4, 7, 1, 5, 3, 6, 12, 10, 9, 11, 8};
constexpr int32_t kHairStyleCount = 33;
constexpr int32_t kDoramHairStyleCount = 11;

const char* const kEnemyHitWaves[] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                      "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"};
const char* const kFistHitWaves[] = {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav", "_hit_fist4.wav"};

// Writes the text of each row to its whole job range, both ends included. Later rows overwrite
// earlier ones where ranges overlap, so the row order counts. The at() call throws if a job maps
// outside the table, which must therefore have its full size beforehand.
void WriteSpriteRows(std::vector<std::string>& table, std::span<const JobTextRow> rows) {
    for (const JobTextRow& row : rows) {
        for (int32_t job = row.firstJob; job <= row.lastJob; ++job) {
            table.at(static_cast<size_t>(SpriteTableIndex(job))) = row.text;
        }
    }
}

// Styles beyond the given list keep their own number. For the male list, style 5 gives 4, and
// style 13, the first one past the list, gives 13.
std::vector<int32_t> MakeHairNumbers(std::span<const int32_t> firstStyles) {
    std::vector<int32_t> numbers(kHairStyleCount);
    for (int32_t style = 0; style < kHairStyleCount; ++style) {
        const size_t index = static_cast<size_t>(style);
        numbers[index] = index < firstStyles.size() ? firstStyles[index] : style;
    }
    return numbers;
}

// Entries 1-10 hold their own number, entry 0 holds 1.
std::vector<int32_t> MakeDoramHairNumbers() {
    std::vector<int32_t> numbers(kDoramHairStyleCount, 1);
    for (int32_t style = 1; style < kDoramHairStyleCount; ++style)
        numbers[static_cast<size_t>(style)] = style;
    return numbers;
}

// The parameter accepts arrays of exactly four texts, so the 4 in the modulo cannot drift from the
// array size unnoticed.
const char* PickRandom(const char* const (&texts)[4]) { return texts[platform::GetRandom().Rand() % 4]; }

}  // namespace

void CClientState::InitWeaponHitWaveNames() {
    m_weaponHitWaveNames.assign(kWeaponClassCount, kDefaultWeaponHitWave);
    if (m_luaState == nullptr) return;
    for (int32_t weapon = 0; weapon < kWeaponClassCount; ++weapon) {
        const char* name = nullptr;
        // A failed call for one weapon keeps its default and the loop goes on. If the script has
        // no such function at all, every further call would fail too, so the loop ends. An empty
        // answer also keeps the default.
        if (m_luaState->CallFunc("ReqWeaponHitWaveName", "d>s", weapon, &name)) {
            if (name != nullptr && name[0] != '\0') m_weaponHitWaveNames[static_cast<size_t>(weapon)] = name;
        } else if (!HasScriptFunction("ReqWeaponHitWaveName")) {
            return;
        }
    }
}

void CClientState::InitSpriteNameTables() {
    // The weapon hit sounds belong to the same start-up step and come first.
    InitWeaponHitWaveNames();

    m_bodyJobNames.assign(kSpriteTableSize, kDefaultJobName);
    WriteSpriteRows(m_bodyJobNames, GetBodyJobNameRows());
    m_imfJobNames.assign(kSpriteTableSize, kDefaultJobName);
    WriteSpriteRows(m_imfJobNames, GetImfJobNameRows());

    // The order is the sex number: 0 is female, 1 is male. GetHairName chooses its tables by the
    // same numbers.
    m_sexFolderNames = {"여", "남"};
    m_hairNumbersMale = MakeHairNumbers(kHairNumbersMale);
    m_hairNumbersFemale = MakeHairNumbers(kHairNumbersFemale);
    m_doramHairNumbersMale = MakeDoramHairNumbers();
    m_doramHairNumbersFemale = MakeDoramHairNumbers();

    InitAccessoryNames();

    m_weaponJobFolders.assign(kSpriteTableSize, kDefaultWeaponJobFolder);
    WriteSpriteRows(m_weaponJobFolders, GetWeaponJobFolderRows());

    InitWeaponNames();

    m_paletteJobNames.assign(kSpriteTableSize, kDefaultJobName);
    WriteSpriteRows(m_paletteJobNames, GetPaletteJobNameRows());
    // Has to follow the general rows, because it replaces some of their entries for this service
    // type.
    if (m_serviceType == 0) WriteSpriteRows(m_paletteJobNames, GetKoreaPaletteJobNameRows());

    // Indexed by shield class. Class 0 adds no text to a path.
    m_shieldNames = {"", "_가드", "_버클러", "_쉴드", "_미러쉴드"};
}

// Headgear sprite names by accessory view id; 0 is no headgear. A failed
// script call, or an answer that is not a text, keeps the preset name.
void CClientState::InitAccessoryNames() {
    m_accessoryNames.assign(kAccessoryCount, kDefaultAccessoryName);
    m_accessoryNames[0].clear();
    if (m_luaState == nullptr) return;
    for (int32_t id = 1; id < kAccessoryCount; ++id) {
        const char* name = nullptr;
        if (m_luaState->CallFunc("ReqAccName", "d>s", id, &name)) {
            // An empty text is accepted here, unlike for the hit sounds, and replaces the preset
            // name.
            if (name != nullptr) m_accessoryNames[static_cast<size_t>(id)] = name;
        } else if (!HasScriptFunction("ReqAccName")) {
            return;
        }
    }
}

// Weapon names have no preset, so a weapon the script does not know keeps an empty name. Class 0
// is asked for as well.
void CClientState::InitWeaponNames() {
    m_weaponNames.assign(kWeaponClassCount, std::string());
    if (m_luaState == nullptr) return;
    for (int32_t weapon = 0; weapon < kWeaponClassCount; ++weapon) {
        const char* name = nullptr;
        if (m_luaState->CallFunc("ReqWeaponName", "d>s", weapon, &name)) {
            if (name != nullptr) m_weaponNames[static_cast<size_t>(weapon)] = name;
        } else if (!HasScriptFunction("ReqWeaponName")) {
            return;
        }
    }
}

// Gives a literal or a pointer into the hit-sound table, which stays valid until that table is
// filled again. Callers must expect null for a weapon beyond the table.
const char* CClientState::GetWeaponHitWaveName(int32_t weaponId) {
    const int32_t weapon = GetRealWeaponId(weaponId);
    // Must come before the range test, where -1 read without sign would be a huge number and end
    // in null.
    if (weapon == -1) return PickRandom(kEnemyHitWaves);
    // Compared without sign, so a negative id is beyond the table too.
    if (static_cast<uint32_t>(weapon) >= m_weaponHitWaveNames.size()) return nullptr;
    const std::string& entry = m_weaponHitWaveNames[static_cast<size_t>(weapon)];
    const int32_t mountedJob = GetMountedJob();
    // For these two jobs weapon 0 uses its table entry; for the others it gets one of the four
    // fist sounds.
    if (mountedJob == 4046 || mountedJob == 4225) return entry.c_str();
    if (weapon == 0) return PickRandom(kFistHitWaves);
    return entry.c_str();
}
