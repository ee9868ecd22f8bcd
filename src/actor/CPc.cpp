/*
 * Keeps the look of a player character as a stack of layers, each a pair of action and sprite
 * resources with their names. The setters store a look value, ask the client state for the
 * matching file names and pass them to LoadLayer, which swaps the counted resources and hands the
 * pair to the base class. SetLook and SetLookEx apply a whole look in a fixed order, since later
 * names depend on the job, sex and head set before. The body also depends on the effect state,
 * riding, costume, mount style and disguise, so these must be current before SetBodyByJob runs.
 */
#include "actor/CPc.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "actor/ActorInternals.h"
#include "3dlib/LayerDrawing.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "actor/FuncRenderBodyLayer.h"
#include "script/CLuaBridge.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIGage.h"

namespace {

constexpr size_t kLayerCount = static_cast<size_t>(LAYER_COUNT);
// The first of three consecutive effect numbers, 678 to 680, that SetHeadgearTop removes together.
constexpr int32_t kEffectHatGlow = 678;
constexpr int32_t kMsgRemoveOwnedEffects = 109;
constexpr int32_t kMsgShowEmotion = 21;
constexpr int32_t kMsgRemoveMarkEmotion = 118;
constexpr int32_t kMarkEmotion = 34;
constexpr int32_t kBowClass = 11;
// Weapon values up to this one are taken as view classes already; WeaponClassOf looks up larger
// ones as item numbers.
constexpr int32_t kLastViewClass = 105;
// The motion time that gives a speed factor of 1; 216 ms gives 0.5.
constexpr float kAttackMotionBaseMs = 432.0f;

// The operator accounts of the second outfit (service type 0 only). None
// are configured.
constexpr std::array<int32_t, 0> kSecondOutfitAccounts{};

// The costume bits that keep the weapon and shield layers as they are.
bool HasCostumeBits(uint32_t word) {
    // Bit 15 plays no part here: with bits 15 and 16 set the weapon layers are still kept,
    // although LookDisplayJob then passes over job 26.
    return Bit(word, 12) || Bit(word, 16) || Bit(word, 18) || Bit(word, 27) || Bit(word, 28);
}

// The weapon view values that have a glow layer.
bool HasGlowLayer(int32_t weapon) {
    return InRange(weapon, 1, 7) || InRange(weapon, 16, 18) || InRange(weapon, 25, 30);
}

bool IsSecondOutfitAccount(int32_t id) {
    if (GetClientState().m_serviceType != 0) return false;
    // On the empty list the search ends at once, so the answer is false for every id.
    return std::find(kSecondOutfitAccounts.begin(), kSecondOutfitAccounts.end(), id) !=
           kSecondOutfitAccounts.end();
}

// The operator outfit's name of a layer (without extension), or "" for none.
std::string OperatorLayerBase(int32_t layer, int32_t sex, bool secondOutfit) {
    // Only the body and the weapon have an operator name. The empty result for other layers tells
    // LayerNameFor to keep the normal name. A sex other than 1 takes the female files.
    const char* outfit = secondOutfit ? "운영자2" : "운영자";
    const bool male = sex == 1;
    if (layer == LAYER_BODY) {
        return std::string(male ? "인간족\\몸통\\남\\" : "인간족\\몸통\\여\\") + outfit +
               (male ? "_남" : "_여");
    }
    if (layer == LAYER_WEAPON) return std::string("인간족\\운영자\\") + outfit + (male ? "_남_검" : "_여_검");
    return std::string();
}

// Returns a resource with one reference added, which the caller must give back through
// ReleaseLayerResource. An empty name, a failed lookup or a resource of another type gives null
// and adds no reference.
template <typename T>
T* TakeLayerResource(const std::string& name) {
    if (name.empty()) return nullptr;
    T* resource = dynamic_cast<T*>(CResourceCache::GetInstance().GetResStr(name));
    if (resource != nullptr) resource->AddRef();
    return resource;
}

// Nulls the slot after the release, so a second call on the same slot does nothing and cannot drop
// a reference twice.
template <typename T>
void ReleaseLayerResource(T*& resource) {
    if (resource != nullptr) resource->Release();
    resource = nullptr;
}

// The high first job of the high jobs' riding and alternative forms.
int32_t HighFirstJob(int32_t job) {
    if (InRange(job, 4117, 4200)) return GetClientState().GetUnmountedJob(job);
    return job;
}

}  // namespace

CPc::CPc()
    : m_layerSpr(kLayerCount, nullptr),
      m_layerAct(kLayerCount, nullptr),
      m_layerSprNames(kLayerCount),
      m_layerActNames(kLayerCount) {
    // A robe number of 0 must not look unchanged to SetRobe; starting at -1 lets the first call
    // with 0 load its layer.
    m_robe = -1;
    // Player characters take the effects meant for characters only.
    m_isCharacter = 1;
}

CPc::~CPc() {
    // Each slot gives back its two references, and the base class gets nulls so that it keeps no
    // pointer to a resource released here.
    for (size_t i = 0; i < kLayerCount; ++i) {
        ReleaseLayerResource(m_layerSpr[i]);
        ReleaseLayerResource(m_layerAct[i]);
        CGameActor::SetLayer(static_cast<int32_t>(i), nullptr, nullptr);
    }
    if (m_gauge != nullptr) g_windowMgr.PostRemoveWindow(m_gauge);
}

// ---- Layers ----

bool CPc::WearsSecondOutfit() const { return IsSecondOutfitAccount(m_id); }

std::string CPc::LayerNameFor(int32_t layer, const std::string& name, const char* extension) const {
    // Ids that pass IsYellowAid lose the second weapon layer and take operator files for body and
    // weapon; their other layers keep the requested name. The extension is added here because the
    // base name has none.
    if (!IsYellowAid(m_id)) return name;
    if (layer == LAYER_WEAPON2) return std::string();
    const std::string base = OperatorLayerBase(layer, m_sex, IsSecondOutfitAccount(m_id));
    return base.empty() ? name : base + "." + extension;
}

// Replaces only the action half of a layer and passes it on with the sprite the slot holds now.
// The stored name is the one after LayerNameFor, so it always matches the loaded file. An empty
// name clears the slot, and a layer number out of range is ignored.
void CPc::SetLayerAct(int32_t layer, const std::string& name) {
    if (layer < 0 || layer >= LAYER_COUNT) return;
    const auto i = static_cast<size_t>(layer);
    ReleaseLayerResource(m_layerAct[i]);
    m_layerActNames[i] = LayerNameFor(layer, name, "Act");
    m_layerAct[i] = TakeLayerResource<CActRes>(m_layerActNames[i]);
    CGameActor::SetLayer(layer, m_layerSpr[i], m_layerAct[i]);
}

void CPc::SetLayerSpr(int32_t layer, const std::string& name) {
    if (layer < 0 || layer >= LAYER_COUNT) return;
    const auto i = static_cast<size_t>(layer);
    ReleaseLayerResource(m_layerSpr[i]);
    m_layerSprNames[i] = LayerNameFor(layer, name, "Spr");
    m_layerSpr[i] = TakeLayerResource<CSprRes>(m_layerSprNames[i]);
    CGameActor::SetLayer(layer, m_layerSpr[i], m_layerAct[i]);
}

// Both halves have to be set: after the first call the base class holds the new action with the
// previous sprite, and the second call completes the pair.
void CPc::LoadLayer(int32_t layer, const std::string& actName, const std::string& sprName) {
    SetLayerAct(layer, actName);
    SetLayerSpr(layer, sprName);
}

std::vector<std::string> CPc::GetLayerActNames() const { return m_layerActNames; }

std::vector<std::string> CPc::GetLayerSprNames() const { return m_layerSprNames; }

void CPc::LoadLayerActs(const std::vector<std::string>& names) {
    for (int32_t i = 0; i < LAYER_COUNT; ++i) {
        const auto index = static_cast<size_t>(i);
        // A list shorter than the layer count clears the remaining layers, so nothing of the
        // previous look stays behind.
        SetLayerAct(i, index < names.size() ? names[index] : std::string());
    }
}

void CPc::LoadLayerSprs(const std::vector<std::string>& names) {
    for (int32_t i = 0; i < LAYER_COUNT; ++i) {
        const auto index = static_cast<size_t>(i);
        SetLayerSpr(i, index < names.size() ? names[index] : std::string());
    }
}

// ---- Look ----

int32_t CPc::LookDisplayJob(int32_t job, uint32_t effectState) const {
    // The order of the tests is the priority. Bits 12 and 16 together give 22, as bit 12 is tested
    // first and bit 15 does not hold it back. Bits 15 and 16 without bit 12 pass over 26 and go on
    // to riding or the plain job.
    const bool b15 = Bit(effectState, 15);
    if (Bit(effectState, 12)) return 22;
    if (Bit(effectState, 16) && !b15) return 26;
    if (Bit(effectState, 18) && !b15) return 27;
    if (Bit(effectState, 27) && !b15) return 28;
    if (Bit(effectState, 28) && !b15) return 29;
    if (m_costume30 == 1 && !Bit(m_effectState, 15)) return 30;
    if (m_riding != 0) return GetClientState().GetMountBodyJob(job);
    return job;
}

bool CPc::KeepsWeaponLayers(uint32_t effectState) const {
    return HasCostumeBits(effectState) || m_costume30 == 1 || m_riding != 0;
}

void CPc::StoreLookValues(int32_t job, int32_t sex, int32_t head, int32_t weapon, int32_t leftHand,
                          int32_t headgearBottom, int32_t headgearTop, int32_t headgearMid,
                          int32_t headPalette) {
    // m_lookJob keeps the job as requested, while SetJob may later get a costume or mount job.
    // Head and hair palette names are built from this one.
    m_lookJob = job;
    SetSex(sex);
    m_head = head;
    m_weapon = weapon;
    m_leftHand = leftHand;
    m_headgearBottom = headgearBottom;
    m_headgearTop = headgearTop;
    m_headgearMid = headgearMid;
    m_headPalette = headPalette;
}

void CPc::SetLook(int32_t job, int32_t sex, int32_t head, int32_t weapon, int32_t leftHand,
                  int32_t headgearBottom, int32_t headgearTop, int32_t headgearMid, int32_t shield,
                  int32_t headPalette, int32_t bodyPalette) {
    StoreLookValues(job, sex, head, weapon, leftHand, headgearBottom, headgearTop, headgearMid, headPalette);
    m_shield = shield;
    m_paletteNo = bodyPalette;
    SetJob(job);
    // The display job has to be in place before the setters below, because headgear, weapon and
    // shield names are built from GetDisplayJob.
    SetJob(LookDisplayJob(job, m_effectState));
    SetHead(head);
    // Unlike SetWeapon, this loads the weapon layers whatever the costume bits say, and it passes
    // the weapon value straight on as the class.
    SetWeaponLook(weapon, leftHand);
    SetHeadgearBottom(headgearBottom);
    SetHeadgearTop(headgearTop);
    SetHeadgearMid(headgearMid);
    SetShield(shield);
    RefreshImfName();
    RefreshHairPaletteName();
    SetBodyPalette(bodyPalette);
    RefreshBodyPaletteName();
}

void CPc::SetLookEx(int32_t job, int32_t sex, int32_t head, int32_t weapon, int32_t leftHand,
                    int32_t headgearBottom, int32_t headgearTop, int32_t headgearMid, int32_t headPalette,
                    int32_t bodyPalette, int32_t effectState) {
    const auto word = static_cast<uint32_t>(effectState);
    StoreLookValues(job, sex, head, weapon, leftHand, headgearBottom, headgearTop, headgearMid, headPalette);
    // A left-hand item with a negative class number counts as a shield. Any other item leaves the
    // shield at 0.
    m_shield = GetClientState().GetItemClassNum(leftHand) < 0 ? leftHand : 0;
    // Without a costume, palettes 0 and 1 are replaced by the job's default: job 4003 gets 1 and
    // job 7 gets 0, whichever of the two came in. Values from 2 on pass unchanged.
    if (bodyPalette < 2 && m_costume == 0) bodyPalette = InRange(job, 4001, 4007) ? 1 : 0;
    m_paletteNo = bodyPalette;
    const int32_t displayJob = LookDisplayJob(job, word);
    SetJob(displayJob);
    SetHead(head);
    // Decided from the effect state passed in. When it holds, weapon and shield layers stay as
    // they are and only the stored values change.
    const bool keepsWeapons = KeepsWeaponLayers(word);
    if (!keepsWeapons) {
        if (IsOneOf(displayJob, {12, 4013, 4035, 4059, 4065, 4101})) {
            SetWeapon(weapon, leftHand);
        } else {
            // Jobs outside the list get weapon 0, or -1 for a negative value, so m_weapon no
            // longer holds what StoreLookValues put there. The left hand is passed on unchanged.
            SetWeapon(weapon, weapon < 0 ? -1 : 0);
        }
    }
    SetHeadgearBottom(headgearBottom);
    SetHeadgearTop(headgearTop);
    SetHeadgearMid(headgearMid);
    if (!keepsWeapons) SetShield(m_shield);
    RefreshImfName();
    RefreshHairPaletteName();
    RefreshBodyPaletteName();
}

void CPc::SetBodyByJob(int32_t job) {
    CClientState& state = GetClientState();
    // These jobs exist for one sex only. The sex is corrected before any name is built, since it
    // is part of every body name below.
    if (IsOneOf(job, {19, 4020, 4042, 4068, 4075}) && m_sex == 0) m_sex = 1;
    if (IsOneOf(job, {20, 4021, 4043, 4069, 4076}) && m_sex == 1) m_sex = 0;
    m_shadowFactor = state.GetNpcLocationRadius(job, m_riding != 0);
    const uint32_t word = m_effectState;
    const bool b15 = Bit(word, 15);
    std::string actName;
    std::string sprName;
    int32_t costumeJob = 0;
    // Follows the order of LookDisplayJob, but leaves out job 22, which has a branch of its own
    // below because its names are built differently.
    if (Bit(word, 16) && !b15)
        costumeJob = 26;
    else if (Bit(word, 18) && !b15)
        costumeJob = 27;
    else if (Bit(word, 27) && !b15)
        costumeJob = 28;
    else if (Bit(word, 28) && !b15)
        costumeJob = 29;
    else if (m_costume30 == 1 && !b15)
        costumeJob = 30;
    // A disguise wins over everything else, then job 22, the other costumes, riding and last the
    // plain job. Each branch fills both names, so action and sprite come from the same source.
    if (m_disguiseJob > 0) {
        actName = state.GetMonsterActName(m_disguiseJob);
        sprName = state.GetMonsterSprName(m_disguiseJob);
    } else if (Bit(word, 12) || job == 22) {
        // This body still depends on the requested job, so m_lookJob goes in beside 22. The second
        // argument selects the file: 0 for the action, 1 for the sprite.
        state.GetCostumeBodyName(actName, 0, m_lookJob, 22, m_sex, 0);
        state.GetCostumeBodyName(sprName, 1, m_lookJob, 22, m_sex, 0);
    } else if (costumeJob != 0) {
        state.GetBodyActName(actName, costumeJob, m_sex, 0, 0);
        state.GetBodySprName(sprName, costumeJob, m_sex, 0, 0);
    } else if (m_riding != 0) {
        const int32_t bodyJob = state.GetMountBodyJob(job);
        state.GetBodyActName(actName, bodyJob, m_sex, m_costume, 0);
        state.GetBodySprName(sprName, bodyJob, m_sex, m_costume, 0);
    } else {
        state.GetBodyActName(actName, job, m_sex, m_costume, m_mountStyle);
        state.GetBodySprName(sprName, job, m_sex, m_costume, m_mountStyle);
        // Replaces the shadow size read at the top; mount style 2 of these jobs has its own fixed
        // size.
        if (IsOneOf(job, {4086, 4087, 4112}) && m_mountStyle == 2) m_shadowFactor = 1.5f;
    }
    LoadLayer(LAYER_BODY, actName, sprName);
    // The names are read back from the slot instead of the local strings, because LayerNameFor may
    // have put an operator file in their place.
    SetActRes(m_layerActNames[0].c_str());
    SetSprRes(m_layerSprNames[0].c_str());
}

void CPc::SetHead(int32_t head) {
    m_head = head;
    CClientState& state = GetClientState();
    std::string actName;
    std::string sprName;
    // The call gets the address of the hair style and may change it, so it is set to head again
    // before the second call. Both names then start from the same value.
    int32_t hairStyle = head;
    state.GetHeadActName(actName, m_lookJob, m_sex, &hairStyle);
    hairStyle = head;
    state.GetHeadSprName(sprName, m_lookJob, m_sex, &hairStyle);
    LoadLayer(LAYER_HEAD, actName, sprName);
}

// The file name depends on the head as well as on job and sex, so SetHead must run before the
// headgear setters, as it does in SetLook.
void CPc::LoadHeadgear(int32_t layer, int32_t id) {
    CClientState& state = GetClientState();
    const int32_t job = GetDisplayJob();
    std::string actName;
    std::string sprName;
    state.GetAccessoryActName(actName, job, m_sex, m_head, id);
    state.GetAccessorySprName(sprName, job, m_sex, m_head, id);
    LoadLayer(layer, actName, sprName);
}

void CPc::SetHeadgearBottom(int32_t id) {
    m_headgearBottom = id;
    LoadHeadgear(LAYER_HEADGEAR1, id);
}

void CPc::SetHeadgearTop(int32_t id) {
    m_headgearTop = id;
    LoadHeadgear(LAYER_HEADGEAR2, id);
    // The three glow effects go whenever the top headgear is set, even to the same number.
    if (HasEffect(kEffectHatGlow)) {
        SendMsg(this, kMsgRemoveOwnedEffects, kEffectHatGlow, kEffectHatGlow + 1, kEffectHatGlow + 2, 0);
    }
}

void CPc::SetHeadgearMid(int32_t id) {
    m_headgearMid = id;
    LoadHeadgear(LAYER_HEADGEAR3, id);
}

void CPc::SetShield(int32_t id) {
    m_shield = id;
    // A rider shows no shield, but m_shield is stored first, so SetRiding can bring the layer back
    // from it after dismounting.
    if (m_riding != 0) {
        LoadLayer(LAYER_HAND3, std::string(), std::string());
        return;
    }
    CClientState& state = GetClientState();
    const int32_t job = GetDisplayJob();
    std::string actName;
    std::string sprName;
    state.GetShieldActName(actName, job, m_sex, id);
    state.GetShieldSprName(sprName, job, m_sex, id);
    LoadLayer(LAYER_HAND3, actName, sprName);
}

// Callers pass the item number as classNumber to get the art of that one item, and -1 to get the
// art shared by its class.
void CPc::LoadWeaponLayer(int32_t job, int32_t weapon, int32_t classNumber) {
    CClientState& state = GetClientState();
    std::string actName;
    std::string sprName;
    state.GetFourPartActName(actName, job, m_sex, weapon, classNumber);
    state.GetFourPartSprName(sprName, job, m_sex, weapon, classNumber);
    LoadLayer(LAYER_WEAPON, actName, sprName);
}

void CPc::LoadGlowLayer(int32_t job, int32_t weapon, int32_t classNumber, int32_t glowKind) {
    CClientState& state = GetClientState();
    std::string actName;
    std::string sprName;
    state.GetFivePartActName(actName, job, m_sex, weapon, classNumber, glowKind);
    state.GetFivePartSprName(sprName, job, m_sex, weapon, classNumber, glowKind);
    LoadLayer(LAYER_WEAPON2, actName, sprName);
}

void CPc::SetWeaponLook(int32_t weapon, int32_t leftHand) {
    m_weapon = weapon;
    m_leftHand = leftHand;
    const int32_t job = GetDisplayJob();
    LoadWeaponLayer(job, weapon, -1);
    // The glow needs an empty left hand. The other branch clears the layer, since the glow of the
    // previous weapon would otherwise stay.
    if (leftHand == 0 && HasGlowLayer(weapon)) {
        LoadGlowLayer(job, weapon, -1, 0);
    } else {
        LoadLayer(LAYER_WEAPON2, std::string(), std::string());
    }
}

void CPc::SetWeapon(int32_t weapon, int32_t leftHand) {
    m_weapon = weapon;
    m_leftHand = leftHand;
    // The values are stored before this return, so they are current even while a costume or mount
    // keeps the layers unchanged.
    if (KeepsWeaponLayers(m_effectState)) return;
    // Both layers are emptied first because several paths below return without loading anything;
    // they rely on this to show no old weapon.
    LoadLayer(LAYER_WEAPON, std::string(), std::string());
    LoadLayer(LAYER_WEAPON2, std::string(), std::string());
    const int32_t displayJob = GetDisplayJob();
    // File names use the reduced job number, for instance 4084 - 3950 = 134, while jobs up to 3950
    // stay as they are. The comparisons below need the full number and so use displayJob.
    const int32_t job = displayJob > 3950 ? displayJob - 3950 : displayJob;
    // The three job groups from here on show a fixed second weapon layer whatever they hold, and
    // never reach the weapon lookup at the end.
    if (IsOneOf(displayJob, {4084, 4085, 4111})) {
        LoadGlowLayer(job, 0, -1, 0);
        return;
    }
    if (IsOneOf(displayJob, {4086, 4087, 4112})) {
        LoadMachineGlowLayer(job);
        return;
    }
    if (IsOneOf(displayJob, {4046, 4047, 4048, 4225, 4226, 4238, 4239, 4241, 4243, 4244})) {
        LoadGlowLayer(job, 0, -1, 1);
        return;
    }
    if (weapon == 0 && leftHand == 0) return;
    // A left-hand class below 1 means no second weapon, so a shield or an empty hand takes the
    // single-weapon path.
    if (GetClientState().GetItemClassNum(leftHand) < 1) {
        SetSingleWeapon(job);
    } else {
        SetDualWeapons(job);
    }
}

void CPc::LoadMachineGlowLayer(int32_t job) {
    CClientState& state = GetClientState();
    std::string actName;
    std::string sprName;
    state.GetFivePartActName(actName, job, m_sex, 0, -1, 0);
    state.GetFivePartSprName(sprName, job, m_sex, 0, -1, 0);
    // Style 2 uses the same file names with one part exchanged. Both strings are edited in place,
    // at the first match only, and a name without that part stays as it is.
    if (m_mountStyle == 2) {
        for (std::string* name : {&actName, &sprName}) {
            const std::string gear = "마도기어_";
            const size_t at = name->find(gear);
            if (at != std::string::npos) name->replace(at, gear.size(), "마도아머_");
        }
    }
    LoadLayer(LAYER_WEAPON2, actName, sprName);
}

void CPc::SetSingleWeapon(int32_t job) {
    CClientState& state = GetClientState();
    CResourceCache& cache = CResourceCache::GetInstance();
    const int32_t weaponClass = state.GetItemClassNum(m_weapon);
    const int32_t displayJob = GetDisplayJob();
    std::string ownAct;
    state.GetFourPartActName(ownAct, job, m_sex, weaponClass, m_weapon);
    int32_t adjusted = 0;
    // The item's own art comes first and is loaded with the unadjusted class. The adjusted class
    // then serves only to find the glow.
    if (!ownAct.empty() && cache.IsExistStr(ownAct)) {
        LoadWeaponLayer(job, weaponClass, m_weapon);
        adjusted = AdjustWeaponClass(weaponClass);
    } else {
        // Without art of its own an item needs a usable class. Returning here leaves both weapon
        // layers empty, as SetWeapon cleared them.
        if (weaponClass == -1 || weaponClass == 0 || m_weapon == 1599) return;
        if (IsOneOf(displayJob, {8, 4009, 4031, 4057, 4063, 4099}) && weaponClass == 12) return;
        adjusted = AdjustWeaponClass(weaponClass);
        std::string classAct;
        state.GetFourPartActName(classAct, job, m_sex, adjusted, -1);
        // The file is checked before loading; if it is missing the weapon layer stays empty, but
        // the glow is still looked up.
        if (!classAct.empty() && cache.IsExistStr(classAct)) LoadWeaponLayer(job, adjusted, -1);
    }
    std::string glowAct;
    state.GetFivePartActName(glowAct, job, m_sex, adjusted, m_weapon, 0);
    // The glow follows the same two steps as the weapon: the file for this item, then the one for
    // its class. If neither exists the layer stays empty.
    if (!glowAct.empty() && cache.IsExistStr(glowAct)) {
        LoadGlowLayer(job, adjusted, m_weapon, 0);
        return;
    }
    state.GetFivePartActName(glowAct, job, m_sex, adjusted, -1, 0);
    if (!glowAct.empty() && cache.IsExistStr(glowAct)) LoadGlowLayer(job, adjusted, -1, 0);
}

void CPc::SetDualWeapons(int32_t job) {
    int32_t type = GetDualWieldType(m_weapon, m_leftHand);
    // A right-hand item outside the three groups gives type 0, which these jobs show as type 2.
    if (IsOneOf(GetDisplayJob(), {12, 4013, 4035, 4059, 4065, 4101}) && IsOneOf(type, {0, 7, 8})) type = 2;
    LoadWeaponLayer(job, type, -1);
    // Every nonzero type from the table has a glow layer, so only type 0 goes without one.
    if (HasGlowLayer(type)) LoadGlowLayer(job, type, -1, 0);
}

int32_t CPc::GetDualWieldType(int32_t weapon, int32_t leftHand) {
    // A lone left-hand weapon is treated as if it were in the right hand: (0, 1201) becomes (1201,
    // 0) and gives type 1.
    if (weapon == 0) {
        weapon = leftHand;
        leftHand = 0;
    }
    if (weapon == 0) return 0;
    // The values index the table below, so their order must match its rows and columns.
    enum class Group { Dagger, Sword, Axe, Other };
    const auto groupOf = [](int32_t id) {
        if (InRange(id, 1100, 1149) || InRange(id, 13400, 13499) || InRange(id, 500000, 509999)) {
            return Group::Dagger;
        }
        if (InRange(id, 1200, 1249) || InRange(id, 13000, 13099) || InRange(id, 28700, 28899) ||
            InRange(id, 510000, 519999)) {
            return Group::Sword;
        }
        if (InRange(id, 1300, 1349) || InRange(id, 520000, 529999)) return Group::Axe;
        return Group::Other;
    };
    // Rows: right hand dagger, sword, axe; columns: left hand dagger, sword, axe, other.
    constexpr int32_t kTypes[3][4] = {{26, 28, 30, 2}, {28, 25, 29, 1}, {6, 6, 27, 6}};
    const Group right = groupOf(weapon);
    // The table has no row for this group, so it must be turned away before the lookup. For the
    // left hand it is valid and selects the last column, which also covers an empty hand. Right
    // 1101 with left 1301 reads row 0, column 2 and gives 30.
    if (right == Group::Other) return 0;
    return kTypes[static_cast<int32_t>(right)][static_cast<int32_t>(groupOf(leftHand))];
}

// Maps a weapon class to the one whose files the job uses. The first job list that contains the
// job decides: class 6 becomes 2 for job 6, 1 for job 17 and stays 6 for job 12. Jobs in no list
// keep the class.
int32_t CPc::AdjustWeaponClass(int32_t weaponClass) const {
    const int32_t job = GetDisplayJob();
    if (IsOneOf(job, {2, 9, 16, 4003, 4010, 4017, 4025, 4032, 4039}))
        return weaponClass == 5 ? 10 : weaponClass;
    if (IsOneOf(job, {6, 4007, 4029})) return IsOneOf(weaponClass, {6, 7, 8}) ? 2 : weaponClass;
    if (IsOneOf(job, {12, 17, 4013, 4018, 4035, 4040, 4059, 4065, 4072, 4079, 4101, 4108})) {
        if (weaponClass == 7 || weaponClass == 8) return 2;
        if (weaponClass == 6 && IsOneOf(job, {17, 4018, 4040})) return 1;
    }
    return weaponClass;
}

int32_t CPc::WeaponClassOf(int32_t weapon) {
    return weapon <= kLastViewClass ? weapon : GetClientState().GetItemClassNum(weapon);
}

void CPc::SetLookValue(int32_t value) { m_lookValue = value; }

void CPc::RefreshImfName() { GetClientState().GetImfName(m_imfName, GetDisplayJob(), m_sex, m_head); }

void CPc::RefreshHairPaletteName() {
    // Palette 0 builds no name, and the name stored last stays in place.
    if (m_headPalette == 0) return;
    GetClientState().GetHeadPaletteName(m_headPaletteName, m_head, m_lookJob, m_sex, m_headPalette);
}

void CPc::RefreshBodyPaletteName() {
    if (m_paletteNo == 0) return;
    CClientState& state = GetClientState();
    int32_t job = GetDisplayJob();
    // A rider's palette follows the mount body only with a costume or for a Doram job; other
    // riders use the name of their display job.
    if (m_riding != 0 && (m_costume > 0 || state.IsDoramJob(job))) job = state.GetMountBodyJob(job);
    state.GetBodyPaletteName(m_paletteName, job, m_sex, m_paletteNo, m_costume, m_mountStyle);
}

void CPc::SetBodyPalette(int32_t palette) {
    // Applies the same default as SetLookEx, but also sees through riding and alternative forms.
    // Job 4010 gives 0 directly; a job from 4117 to 4200 gives 1 if its unmounted job lies between
    // 4001 and 4007.
    if (palette < 2 && m_costume == 0) {
        const int32_t job = GetDisplayJob();
        if (InRange(job, 4001, 4022)) {
            palette = job <= 4007 ? 1 : 0;
        } else {
            palette = InRange(HighFirstJob(job), 4001, 4007) ? 1 : 0;
        }
    }
    m_paletteNo = palette;
    RefreshBodyPaletteName();
}

void CPc::SetHeadPalette(int32_t palette) {
    m_headPalette = palette;
    RefreshHairPaletteName();
}

int64_t CPc::GetWeaponPair() {
    // The weapon takes the low 32 bits and the left hand the high 32. Going through uint32_t keeps
    // a negative weapon from spreading its sign into the upper half: -1 with an empty left hand
    // gives 0xFFFFFFFF.
    const auto low = static_cast<uint64_t>(static_cast<uint32_t>(m_weapon));
    const auto high = static_cast<uint64_t>(static_cast<uint32_t>(m_leftHand)) << 32;
    return static_cast<int64_t>(high | low);
}

void CPc::SetAttackMotion(int32_t milliseconds) {
    // Every weapon class but the bow is held to the cap. A bow motion of 864 ms therefore gives a
    // factor of 2 whatever the cap is.
    if (WeaponClassOf(m_weapon) != kBowClass) milliseconds = std::min(milliseconds, g_attackMotionCap);
    m_nextSpeedFactor = static_cast<float>(milliseconds) / kAttackMotionBaseMs;
}

void CPc::SetMarkValue(int32_t value) {
    // The sign alone decides: a negative value shows the mark emotion, while zero and above remove
    // it. The message goes out on every call, even when the value has not changed.
    if (value < 0) {
        SendMsg(this, kMsgShowEmotion, kMarkEmotion, 0, 0, 0);
    } else {
        SendMsg(this, kMsgRemoveMarkEmotion, 0, 0, 0, 0);
    }
    m_markValue = value;
}

void CPc::SetMarkValues(int32_t value, int32_t second) {
    SetMarkValue(value);
    m_markFlags = second;
}

void CPc::SetRobe(int32_t robe, int32_t skip) {
    // A skipped call does not store the robe either, so a later call with the same number still
    // loads it.
    if (robe == m_robe || skip != 0) return;
    m_robe = robe;
    // Without the Lua bridge m_isHelmRobe keeps its earlier value, and the layer below is chosen
    // by that.
    if (CLuaBridge* lua = GetClientState().m_luaState; lua != nullptr) {
        bool helmRobe = false;
        lua->CallTableFunc("TB_Layer_Priority", "IsHelmRobe", "d>b", robe, &helmRobe);
        m_isHelmRobe = helmRobe ? 1 : 0;
    }
    // A robe that the script does not count as a helm robe loads number 0 into this layer, while
    // m_robe keeps the real number.
    LoadHeadgear(LAYER_ROBE, m_isHelmRobe == 1 ? robe : 0);
}

void CPc::SetCostume(int32_t costume, int32_t reload) {
    m_costume = costume;
    // With reload 0 the costume is only stored, and the body changes at the next SetBodyByJob.
    // Otherwise the body is loaded before its palette name is rebuilt.
    if (reload == 0) return;
    SetBodyByJob(GetDisplayJob());
    RefreshBodyPaletteName();
}

void CPc::SetRiding(int32_t riding) {
    m_riding = riding;
    // Only the shield layer follows at once. The body keeps its look until SetBodyByJob runs
    // again.
    SetShield(m_shield);
}

int32_t CPc::GetMountStyle() const { return m_mountStyle; }

// Loads nothing by itself; SetBodyByJob, SetWeapon and RefreshBodyPaletteName read the style when
// they run next.
void CPc::SetMountStyle(int32_t style) { m_mountStyle = style; }

bool CPc::GetSkipArrow() { return m_skipNextArrow != 0; }

void CPc::SetSkipArrow(bool skip) { m_skipNextArrow = skip ? 1 : 0; }

void CPc::ReloadHeadgearMid() {
    // Setting the same number again rebuilds the file names from the current job, sex and head.
    // Any other headgear is left as it is.
    if (m_headgearMid == 185) SetHeadgearMid(185);
}
