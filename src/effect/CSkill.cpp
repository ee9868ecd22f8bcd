/*
 * Turns the records and messages of a ground skill unit into sounds, trap models, hits and
 * effects, choosing by the unit type held in m_job. A record fills in id, type, visibility and
 * position and then does the one-time set-up; from then on OnProcess offers the type to a chain of
 * step methods each frame. Those steps share m_frameCount, which they reset on a launch and
 * compare with effect lengths to time the next one. Effects run either on the unit itself or
 * through the effect manager, and m_managedEffectId links set-up, message 47 and release for the
 * latter. The unit owns its model and takes it out of the scene before deleting it.
 */
#include "effect/CSkill.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "3dlib/C3dActor.h"
#include "3dlib/CActorPickNode.h"
#include "3dlib/CRenderer.h"
#include "actor/ActorInternals.h"
#include "actor/CPc.h"
#include "actor/CPlayer.h"
#include "actor/HitRecord.h"
#include "app/CClientState.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLengthTable.h"
#include "effect/EffectLookups.h"
#include "framework/CSoundMgr.h"
#include "world/LiveGameModeLink.h"
#include "resource/C3dAttr.h"
#include "resource/C3dModelRes.h"
#include "resource/CResourceCache.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// The message that hands an effect the position it works at.
constexpr int32_t kEffectMsgPosition = 14;

// The chat balloon of a unit.
constexpr int32_t kUnitBalloonSize = 8;
constexpr int32_t kUnitBalloonLineBytes = 35;
constexpr uint32_t kUnitBalloonTextColor = 0xFF8080;
constexpr int32_t kUnitBalloonRise = 110;  // pixels of a 480-pixel-high screen

// Drawing and picking.
constexpr float kScreenScaleDivisor = 1.34f;
constexpr float kPickMinimum = 34.0f;
constexpr float kPickDepthBias = 350.0f;
constexpr int32_t kPickKindGroundSkill = 2;

// Damage motion milliseconds per motion factor of a hit.
constexpr float kUnitDamageMotionMs = 288.0f;

// The illusion of type 209 is drawn at this alpha.
constexpr int32_t kIllusionAlpha = 180;

// The light of a trap model: direction, diffuse and ambient colour.
const C3dVector kTrapLightDirection{0.5f, 0.7f, 0.5f};
const C3dVector kTrapDiffuse{1.0f, 1.0f, 1.0f};
const C3dVector kTrapAmbient{0.5f, 0.5f, 0.5f};
constexpr float kTrapAnimSpeed = 2.5f;
// A still model; a set animation flag plays it once.
constexpr int32_t kTrapStill = 0;

// The initializer_list only refers to its values. The braces of a namespace-scope table keep those
// values for the whole run; an entry built in a function and copied out would point at values that
// are gone.
struct KeptEffect {
    std::initializer_list<int32_t> types;
    int32_t effectId;
};

const KeptEffect kKeptEffects[] = {
    {{131}, 319}, {{132}, 318}, {{135, 197}, 138}, {{141, 195, 196}, 74}, {{146}, 171}, {{154}, 239},
    {{155}, 240}, {{156}, 241}, {{157}, 242},      {{177}, 302},          {{179}, 370}, {{180}, 374},
    {{182}, 405}, {{183}, 404}, {{184}, 522},      {{185}, 517},          {{187}, 620}, {{188}, 631},
    {{200}, 671}, {{201}, 672}, {{204}, 822},      {{226}, 783},          {{227}, 784}, {{238}, 939},
    {{203}, 142}, {{225}, 772},
};

struct RepeatedEffect {
    std::initializer_list<int32_t> types;
    int32_t effectId;
    // With a length of 60 and a lead of 8 the next launch comes at count 52, so the new run starts
    // while the last 8 frames of the old one are still due.
    int32_t lead;          // frames before the effect's end at which it launches again
    const char* waveName;  // null for none
};

// One effect can stand in several rows with different leads: effect 25 repeats 7 frames early for
// types 127 and 237, but 1 frame early for 255 and 256. A wave named here sounds again with every
// launch, not just the first.
const RepeatedEffect kRepeatedEffects[] = {
    {{126}, 315, 7, nullptr},
    {{127, 237}, 25, 7, nullptr},
    {{128}, 317, 8, nullptr},
    {{129}, 316, 8, nullptr},
    {{130}, 91, 8, nullptr},
    {{136}, 97, 8, nullptr},
    {{178}, 341, 8, nullptr},
    {{189}, 634, 1, nullptr},
    {{190}, 638, 1, nullptr},
    {{191}, 639, 1, nullptr},
    {{192}, 640, 1, nullptr},
    {{193}, 641, 1, nullptr},
    {{194}, 642, 1, nullptr},
    {{205}, 825, 8, nullptr},
    {{206}, 827, 8, nullptr},
    {{207}, 828, 8, nullptr},
    {{208}, 829, 8, nullptr},
    {{218}, 856, 8, "effect\\REVERBERATION.wav"},
    {{220}, 920, 7, nullptr},
    {{221}, 926, 7, nullptr},
    {{222}, 860, 8, "effect\\POEMOFNETHERWORLD.wav"},
    {{228}, 929, 1, "effect\\S워머.wav"},
    {{230}, 912, 1, nullptr},
    {{231, 241, 242, 243, 244}, 916, 1, "effect\\EF_FireWall.wav"},
    {{232}, 917, 1, "effect\\EF_FireWall.wav"},
    {{233}, 918, 1, "effect\\EF_FireWall.wav"},
    {{234}, 919, 1, "effect\\G가시나무덫.wav"},
    {{235}, 921, 1, "effect\\S스펠피스트.wav"},
    {{239}, 465, 1, nullptr},
    {{254}, 1026, 1, nullptr},
    {{255, 256}, 25, 1, nullptr},
    {{257}, 1050, 1, nullptr},
    {{258}, 1051, 1, nullptr},
    {{264}, 1120, 1, nullptr},
};

struct TypeEffect {
    int32_t type;
    int32_t effectId;
};

// Types that only restart their frame count, by the effect whose length they follow.
constexpr TypeEffect kTimerEffects[] = {
    {210, 739}, {211, 740}, {212, 741}, {213, 742}, {214, 743}, {215, 743}, {216, 743}, {217, 743},
};

constexpr TypeEffect kGridEffects[] = {
    {245, 959}, {246, 964}, {247, 975},  {248, 992},  {249, 993},
    {250, 994}, {251, 995}, {252, 1007}, {253, 1020},
};

// The manager effect that a trap launches again on message 47.
constexpr TypeEffect kManagedEffects[] = {
    {143, 106}, {149, 139}, {150, 99},  {151, 108}, {152, 107}, {190, 107}, {191, 99},  {194, 99},
    {264, 99},  {192, 139}, {193, 108}, {210, 139}, {211, 139}, {212, 139}, {213, 139}, {214, 107},
    {217, 107}, {215, 108}, {216, 107}, {218, 464}, {222, 464}, {228, 106}, {230, 106},
};

struct TypeName {
    std::initializer_list<int32_t> types;
    const char* name;
};

// A file listed here is not enough to show a model during set-up: SetUpByType has its own list of
// types for that. Types 218, 222 and 230, for example, get theirs only when message 47 or 119
// calls BuildModel.
const TypeName kModelFiles[] = {
    {{143, 218, 222, 230}, "외부소품\\트랩03_3.rsm"},
    {{144}, "외부소품\\트랩02.rsm"},
    {{145, 203}, "외부소품\\트랩01.rsm"},
    {{147}, "외부소품\\트랩03.rsm"},
    {{148}, "외부소품\\트랩03_6.rsm"},
    {{149}, "외부소품\\트랩03_4.rsm"},
    {{150}, "외부소품\\트랩03_5.rsm"},
    {{151}, "외부소품\\트랩03_2.rsm"},
    {{152}, "외부소품\\트랩04.rsm"},
    {{153}, "외부소품\\트랩05.rsm"},
    {{229}, "event\\3차트랩_가시01.rsm"},
    {{210}, "event\\3차트랩_변화01.rsm"},
    {{211}, "event\\3차트랩_변수01.rsm"},
    {{212}, "event\\3차트랩_변지01.rsm"},
    {{213}, "event\\3차트랩_변풍01.rsm"},
    {{214}, "event\\3차트랩_화01.rsm"},
    {{215}, "event\\3차트랩_수01.rsm"},
    {{216}, "event\\3차트랩_풍01.rsm"},
    {{217}, "event\\3차트랩_지01.rsm"},
};

// The sound a unit plays when its record sets it up.
const TypeName kSetUpSounds[] = {
    {{127, 237}, "effect\\EF_FireWall.wav"}, {{257}, "effect\\NC_MAGMA_ERUPTION.wav"},
    {{258}, "effect\\lg_kings_grace.wav"},   {{263}, "effect\\su_nyanggrass.wav"},
    {{265}, "effect\\g카트토네이도.wav"},
};

// A linear search in which the first entry of a type wins. The result -1 means "not in this
// table", so -1 cannot serve as an effect id in these tables.
int32_t EffectOfType(const TypeEffect* first, const TypeEffect* last, int32_t type) {
    const TypeEffect* found =
        std::find_if(first, last, [type](const TypeEffect& entry) { return entry.type == type; });
    return found != last ? found->effectId : -1;
}

const char* NameOfType(const TypeName* first, const TypeName* last, int32_t type) {
    const TypeName* found =
        std::find_if(first, last, [type](const TypeName& entry) { return IsOneOf(type, entry.types); });
    return found != last ? found->name : nullptr;
}

// The manager effect of type 260 by level; -1 for none.
int32_t LevelEffectOf260(int32_t level) {
    if (level == 1) return 1069;
    if (level == 2 || level == 3) return 1070;
    if (level == 4 || level == 5) return 1071;
    return -1;
}

// The effect that a type-268 unit launches once, by level; -1 for none.
int32_t LevelEffectOf268(int32_t level) { return InRange(level, 1, 5) ? 1601 + level : -1; }

// The frame count reached `length` less `lead`, compared as unsigned values
// (a length below the lead makes a huge bound that is not reached).
bool HasReached(uint32_t frameCount, int32_t length, int32_t lead) {
    // With length 60 and lead 8 the bound is 52. A length equal to the lead gives the bound 0,
    // which is reached on every call.
    return frameCount >= static_cast<uint32_t>(length - lead);
}

// Answers the client's own account id with the player object, or with the world's actor lookup
// while there is no player. The result can be null, and callers test for that.
CGameActor* FindTargetActor(CWorld& world, int32_t id) {
    if (id == GetClientState().m_aid && world.GetPlayer() != nullptr) return world.GetPlayer();
    return world.GetActor(static_cast<uint32_t>(id));
}

}  // namespace

// The unit starts hidden and not pickable until a record says otherwise. Type 126 is itself in the
// table of repeated effects, so a step before the record works with effect 315.
CSkill::CSkill() {
    m_job = kNewUnitType;
    m_shown = 0;
    m_pickable = 0;
}

CSkill::~CSkill() {
    if (m_balloonWnd != nullptr) g_windowMgr.PostRemoveWindow(m_balloonWnd);
    m_balloonWnd = nullptr;
    ReleaseModelAndEffects();
}

// ---- Tables ----

int32_t CSkill::HitEffectOfSkill(int32_t skillId) {
    if (skillId == 18) return 49;
    if (skillId == 79) return 152;
    if (skillId == 85 || skillId == 2587) return 52;
    if (skillId == 89 || skillId == 723) return 51;
    if (InRange(skillId, 428, 430)) return 583;
    // Ids without a case above split at 493: skill 5 gives 0 and skill 600 gives -1. The named ids
    // must be tested first, as 723 and 2587 would otherwise end up with -1.
    return skillId < 493 ? 0 : -1;
}

const char* CSkill::ModelFileOfType(int32_t type) {
    return NameOfType(std::begin(kModelFiles), std::end(kModelFiles), type);
}

int32_t CSkill::KeptEffectOfType(int32_t type) {
    for (const KeptEffect& entry : kKeptEffects) {
        if (IsOneOf(type, entry.types)) return entry.effectId;
    }
    return -1;
}

// ---- Messages ----

intptr_t CSkill::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                         intptr_t value3, intptr_t value4) {
    switch (message) {
        case kMsgUnitRecord:
            // The record travels as a pointer inside an integer, so the sender must pass the
            // address of a SKILL_UNIT_RECORD that lives until the call returns. Zero is ignored.
            if (value1 != 0) OnUnitRecord(*reinterpret_cast<const SKILL_UNIT_RECORD*>(value1));
            return 0;
        case kMsgUnitType:
            OnUnitType(static_cast<int32_t>(value1));
            return 0;
        case kMsgSkillAct:
            if (value1 != 0) SendHits(*reinterpret_cast<const SKILL_ACT_INFO*>(value1));
            return 0;
        case kMsgText:
            ShowText(reinterpret_cast<const char*>(value1));
            return 0;
        case kMsgShow:
            ShowHidden();
            return 0;
        default:
            return CGameActor::SendMsg(sender, message, value1, value2, value3, value4);
    }
}

// Order matters: SetUpByType comes last because its sounds, effects and model read m_pos, and
// BuildModel does nothing while m_shown is 0. The managed effect id is cleared just before, so
// that a second record with another type does not inherit the old one.
void CSkill::OnUnitRecord(const SKILL_UNIT_RECORD& record) {
    m_range = record.range;
    m_unitId = record.unitId;
    SetId(record.unitId);
    m_job = record.type;
    const CClientState& state = GetClientState();
    const bool byPlayer = record.creatorId == state.m_aid;
    const bool byPartyMember = state.GetPartyMember(record.creatorId).m_valid != 0;
    // A unit hidden by the server still shows for the player who placed it and for members of the
    // party: visible 0 with a party member as creator gives 1.
    m_shown = record.visible != 0 || byPlayer || byPartyMember ? 1 : 0;
    if (GetLiveScene() != nullptr) {
        GetLiveScene()->CellToWorld(record.cellX, record.cellY, m_pos.x, m_pos.z);
        const CWorld* world = LiveWorld();
        const C3dAttr* attr = world != nullptr ? world->GetAttr() : nullptr;
        // Without ground data the height keeps its earlier value, while x and z already come from
        // the cell.
        if (attr != nullptr) m_pos.y = attr->GetHeight(m_pos.x, m_pos.z);
    }
    m_managedEffectId = -1;
    SetUpByType(record);
}

void CSkill::SetUpByType(const SKILL_UNIT_RECORD& record) {
    const int32_t type = record.type;
    if (const char* wave = NameOfType(std::begin(kSetUpSounds), std::end(kSetUpSounds), type))
        PlayAtUnit(wave);
    const int32_t managed = EffectOfType(std::begin(kManagedEffects), std::end(kManagedEffects), type);
    if (managed != -1) m_managedEffectId = managed;

    // The next two tests leave m_pickable alone for types in neither list, so those keep the 0 of
    // the constructor or whatever an earlier record set.
    if (IsOneOf(type, {138, 141, 143, 144, 145, 147, 148, 149, 150, 151, 152, 153, 218, 222, 229, 230}))
        m_pickable = 1;
    if (IsOneOf(type, {127, 237, 188, 189, 190, 191, 192, 193, 194, 210, 211, 212,
                       213, 214, 215, 216, 217, 220, 221, 228, 235, 257, 258, 264}))
        m_pickable = 0;
    if (IsOneOf(type, {138, 143, 144, 145, 147, 148, 149, 150, 151, 152,
                       153, 210, 211, 212, 213, 214, 215, 216, 217, 229}))
        BuildModel();

    switch (type) {
        case 133:
            LaunchManaged(m_unitId, 141, -1, false);
            break;
        case 148:
            if (m_shown != 0 && !HasEffect(145)) Launch(145);
            break;
        case 189:
            // One chance in eight for each record, so of many units placed together only some make
            // the sound.
            if (EffectRandom() % 8 == 0) PlayAtUnit("effect\\화염진.wav");
            break;
        case 209:
            MakeIllusionOfCreator(record.creatorId);
            break;
        case 216:
            if (!HasEffect(145)) Launch(145);
            break;
        case 260:
            // Levels 2 and 3 share effect 1070, and 4 and 5 share 1071; any level outside 1 to 5
            // launches nothing.
            if (const int32_t effectId = LevelEffectOf260(record.level); effectId != -1)
                LaunchManaged(m_unitId, effectId, -1, false);
            break;
        case 262:
            LaunchManaged(m_unitId, 1104, record.level, false);
            break;
        case 263:
            LaunchManaged(m_unitId, 1125, record.level, false);
            break;
        case 265:
            LaunchManaged(m_unitId, 1200, -1, false);
            break;
        case 268:
            // Only stores the id; StepOnce launches it on a later step. Level 3 gives 1604.
            if (const int32_t effectId = LevelEffectOf268(record.level); effectId != -1)
                m_managedEffectId = effectId;
            break;
        default:
            break;
    }
}

void CSkill::MakeIllusionOfCreator(int32_t creatorId) {
    CWorld* world = LiveWorld();
    if (world == nullptr) return;
    const CGameActor* creator = FindTargetActor(*world, creatorId);
    if (creator == nullptr) return;
    IllusionSpawn spawn;
    spawn.job = creator->m_job;
    spawn.sex = creator->m_sex;
    spawn.bodyPalette = creator->m_paletteNo;
    spawn.headPalette = creator->m_headPalette;
    // Only a CPc has a head and costume to copy; for other actors the spawn keeps its default
    // values for them.
    if (const auto* character = dynamic_cast<const CPc*>(creator)) {
        spawn.head = character->m_head;
        spawn.costume = character->m_costume;
    }
    spawn.pos = m_pos;
    spawn.alpha = kIllusionAlpha;
    SpawnIllusionOf(spawn);
}

void CSkill::OnUnitType(int32_t type) {
    m_job = type;
    if (type == 128) PlayAtUnit("effect\\EF_Portal.wav");
    // The launch happens inside the condition. The id was stored by an earlier record, under the
    // unit's former type, and so survives the change to 140. Only when the manager makes no effect
    // does the unit launch the same id on itself, and then it hands over the address of its own
    // position.
    if (type == 140 && m_managedEffectId != -1 && LaunchManaged(0, m_managedEffectId, -1, false) == nullptr) {
        if (CMorEffect* effect = LaunchEffect(m_managedEffectId, 0.0f, 0.0f, 0.0f, 0.0f))
            effect->SendMsg(this, kEffectMsgPosition, reinterpret_cast<intptr_t>(&m_pos), 0, 0, 0);
    }
    m_frameCount = kLaunchNow;
    // Type 140 has no model file, so BuildModel returns before it releases anything and the trap
    // model from the former type stays. The next call then plays that model once.
    BuildModel();
    SetModelAnimating();
}

void CSkill::SendHits(const SKILL_ACT_INFO& act) {
    // A count of 0 (or below) is one hit; a count from the server beyond
    // kMaxHits is cut there, so that one record cannot queue hits by the thousand.
    const int32_t count = act.count <= 0 ? 1 : std::min(act.count, kMaxHits);
    // The count is at least 1 here, so the division is defined. It uses the cut count: 3600 damage
    // in 100 hits becomes 36 hits of 100. The division is a whole-number one: 100 damage in 3 hits
    // gives 33 each and running totals of 33, 66 and 99.
    const int32_t perHit = act.damage / count;
    CWorld* world = LiveWorld();
    CGameObject* target = nullptr;
    if (world != nullptr) {
        target = FindTargetActor(*world, act.targetId);
        // The target of a skill act can be another ground unit, which is looked up only if no
        // actor has the id.
        if (target == nullptr) target = world->GetSkillByID(static_cast<uint32_t>(act.targetId));
    }
    if (target != nullptr) {
        // One local record serves all hits and only its dueTick moves on, by 200 ms a hit: t, t +
        // 200, t + 400. A receiver that queues it has to copy it within the call.
        HIT_RECORD record;
        record.targetId = act.targetId;
        record.message = kMsgHit;
        record.damage = perHit;
        record.dueTick = static_cast<int32_t>(GetObjectTime());
        record.attackerId = m_unitId;
        record.hitX = act.hitX;
        record.hitY = act.hitY;
        record.firstEffect = HitEffectOfSkill(act.skillId);
        record.secondEffect = -1;
        record.total = act.level;
        // 288 ms of damage motion gives the factor 1, and 576 ms gives 2.
        record.motionFactor = static_cast<float>(act.damageMotion) / kUnitDamageMotionMs;
        int32_t runningTotal = 0;
        for (int32_t hit = 0; hit < count; ++hit) {
            if (hit > 0) record.dueTick += static_cast<int32_t>(kHitIntervalMs);
            runningTotal += perHit;
            target->SendMsg(this, kMsgQueueHit, reinterpret_cast<intptr_t>(&record), runningTotal, 0, 0);
        }
    }
    SetModelAnimating();
}

void CSkill::ShowText(const char* text) {
    if (text == nullptr || text[0] == '\0') return;
    // The cast gives null both for no window and for a window of another class; the latter is
    // removed before a new balloon takes its place. An existing balloon is reused and just gets
    // the new text.
    auto* balloon = dynamic_cast<UITransBalloonText*>(m_balloonWnd);
    if (balloon == nullptr) {
        if (m_balloonWnd != nullptr) g_windowMgr.PostRemoveWindow(m_balloonWnd);
        balloon = new UITransBalloonText;
        balloon->Create(kUnitBalloonSize, kUnitBalloonSize);
        g_windowMgr.AddWindowAtBack(balloon);
        m_balloonWnd = balloon;
    }
    balloon->SetText(text, kUnitBalloonLineBytes);
    balloon->m_textColor = kUnitBalloonTextColor;
    balloon->m_shadowColor = 0;
    // Read after SetText, so that a size changed by the text counts in the centring below.
    m_balloonWidth = balloon->m_width;
    m_balloonHeight = balloon->m_height;
    // Centred on the unit and raised in proportion to the screen height: 110 pixels at a height of
    // 480, 220 at 960.
    balloon->Move(m_screenX - m_balloonWidth / 2,
                  m_screenY - g_windowMgr.m_screenHeight * kUnitBalloonRise / 480);
    m_balloonTime = GetObjectTime();
}

void CSkill::ShowHidden() {
    if (m_shown != 0) return;
    // Must be set before BuildModel, which returns at once for a hidden unit. The launch for type
    // 148 makes up for the one that SetUpByType skipped while the unit was hidden.
    m_shown = 1;
    BuildModel();
    if (m_job == 148 && !HasEffect(145)) Launch(145);
}

// ---- Model and release ----

void CSkill::BuildModel() {
    const char* fileName = ModelFileOfType(m_job);
    if (fileName == nullptr || m_shown == 0) return;
    // Runs only once a file name is known and the unit is shown, so other units keep what they
    // have. It drops the kept effect as well, but KeepEffect launches that again on the next step.
    // If the resource then fails to load, the unit is left without a model.
    ReleaseModelAndEffects();
    auto* resource = dynamic_cast<C3dModelRes*>(CResourceCache::GetInstance().GetRes(fileName));
    if (resource == nullptr) return;
    C3dActor* model = nullptr;
    if (resource->GetMajorVersion() == 2) {
        model = new C3dActorV2();
    } else {
        model = new C3dActorV1();
    }
    model->SetScale(C3dVector{1.0f, 1.0f, 1.0f});
    model->SetPosition(m_pos);
    model->m_animMode = kTrapStill;
    model->SetAnimSpeed(kTrapAnimSpeed);
    model->Create(*resource);
    model->ApplyLight(kTrapLightDirection, kTrapDiffuse, kTrapAmbient);
    // The unit keeps ownership; the scene root is only given the pointer and must lose it before
    // the model is deleted.
    m_model = model;
    if (CWorld* world = LiveWorld()) world->GetSceneRoot().Insert(model, 0);
}

// An effect that left the effect list (it went, or a message ended it) is
// no longer there to keep.
void CSkill::ForgetKeptEffectIfGone() {
    // Membership in the effect list is tested by pointer, without touching the object, so this has
    // to run before m_keptEffect is used.
    if (m_keptEffect != nullptr && !OwnsEffectObject(m_keptEffect)) m_keptEffect = nullptr;
}

void CSkill::SetModelAnimating() {
    if (m_model != nullptr) m_model->m_animMode = C3dActor::kPlayOnce;
}

// Safe to call repeatedly, since each part clears its own pointer or flag. BuildModel uses it to
// replace a model and the destructor to end the unit.
void CSkill::ReleaseModelAndEffects() {
    if (m_model != nullptr) {
        if (CWorld* world = LiveWorld()) world->GetSceneRoot().RemoveInstance(m_model, 0);
        delete m_model;
        m_model = nullptr;
    }
    ForgetKeptEffectIfGone();
    if (m_keptEffect != nullptr) {
        CMorEffect* kept = m_keptEffect;
        m_keptEffect = nullptr;
        // Unlisted first: once told its owner is gone it leaves without a word.
        CAbleToMakeEffect::SendMsg(kept, kMsgEffectLeaving, 0, 0, 0, 0);
        kept->SendMsg(this, kMsgOwnerGone, 0, 0, 0, 0);
    }
    if (m_launchedOnce != 0) {
        CEffectMgr* manager = CEffectMgr::GetInstance();
        // Looked up afresh by unit id and effect id instead of through a stored pointer, so an
        // effect that has already left the manager is simply not found.
        CEffect* effect = manager != nullptr ? manager->FindEffect(m_unitId, m_managedEffectId) : nullptr;
        if (effect != nullptr) effect->RemoveIfDead();
        m_launchedOnce = 0;
    }
}

// ---- Drawing and picking ----

void CSkill::Render(const C3dMatrix& viewMatrix) {
    if (g_renderer == nullptr) return;
    float x = 0.0f;
    float y = 0.0f;
    float rhw = 0.0f;
    // Projected before the visibility test, so a hidden unit still has a current screen position.
    g_renderer->ProjectPoint(m_pos, viewMatrix, x, y, rhw);
    if (m_shown == 0) {
        SetScreenPos(x, y);
        return;
    }
    const auto screenWidth = static_cast<float>(g_renderer->GetWidth());
    const auto screenHeight = static_cast<float>(g_renderer->GetHeight());
    const float scale = g_renderer->ScaleToScreen(rhw) / (kScreenScaleDivisor * screenHeight / 768.0f);
    m_screenScale = scale;
    const float w = screenWidth / 640.0f;
    const float h = screenHeight / 480.0f;
    LayerDrawParam rect;
    // The rectangle stands on the projected point. On a 1280 by 960 screen w and h are both 2, so
    // a scale of 10 reaches 40 pixels left, right and up, and none down.
    rect.Init(x - 2.0f * scale * w, y - 2.0f * scale * h, x + 2.0f * scale * w, y, rhw);
    RegisterPickRect(rect, x, y);
}

void CSkill::RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY) {
    if (m_pickable != 0) {
        const float ratio = g_renderer != nullptr ? g_renderer->GetScreenXRatio() : 1.0f;
        InsertPickEntry({.left = bounds.left,
                         .top = bounds.top,
                         .depth = bounds.depth + kPickDepthBias,
                         .right = bounds.right,
                         .bottom = bounds.bottom,
                         .id = m_unitId,
                         .subject = m_job,
                         .kind = kPickKindGroundSkill},
                        static_cast<int32_t>(kPickMinimum * ratio));
    }
    SetScreenPos(screenX, screenY);
}

// ---- The per-frame step ----

bool CSkill::OnProcess() {
    PlaceOverheadWindows();
    DeliverDueHits();
    StepByType(m_job);
    // Counted after the step, so a launch that set the count to 0 leaves 1 for the next frame.
    // With a bound of 52 the launches are then exactly 52 frames apart.
    ++m_frameCount;
    return true;
}

// The first behaviour that serves the type runs; other types do nothing.
void CSkill::StepByType(int32_t type) {
    // The type sets of these steps do not overlap, so their order does not change the outcome now.
    // A type added to two of them would get only the earlier behaviour.
    if (StepKept(type)) return;
    if (StepRepeated(type)) return;
    if (StepRepeatedThroughManager(type)) return;
    if (StepTimerOnly(type)) return;
    if (StepOnce(type)) return;
    StepGrid(type);
}

bool CSkill::StepKept(int32_t type) {
    const int32_t effectId = KeptEffectOfType(type);
    if (effectId == -1) return false;
    KeepEffect(effectId);
    if (type == 203 && GetLiveScene() != nullptr)
        SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 0, 0, 0, 0);
    if (type == 225) {
        // A draw from 0 to 99 on every frame: 1 and 2 launch one effect each, and the other 98
        // values launch nothing.
        const int32_t draw = EffectRandom() % 100;
        if (draw == 1) LaunchManaged(m_unitId, 1546, -1, false);
        if (draw == 2) LaunchManaged(m_unitId, 1547, -1, false);
    }
    return true;
}

void CSkill::KeepEffect(int32_t effectId) {
    ForgetKeptEffectIfGone();
    if (m_keptEffect == nullptr) m_keptEffect = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    // The end moves 21 frames away for each frame that passes, so the effect does not run out
    // while the unit is stepped. A launch that gave null is tried again next frame.
    if (m_keptEffect != nullptr) m_keptEffect->SetDuration(m_keptEffect->GetDuration() + kKeptEffectLead);
}

bool CSkill::StepRepeated(int32_t type) {
    for (const RepeatedEffect& entry : kRepeatedEffects) {
        if (!IsOneOf(type, entry.types)) continue;
        if (IsDue(entry.effectId, entry.lead)) {
            Launch(entry.effectId);
            if (entry.waveName != nullptr) PlayAtListener(entry.waveName);
        }
        // Also returned when nothing was due: the type belongs to this step, and the later ones
        // must not see it.
        return true;
    }
    return false;
}

bool CSkill::StepRepeatedThroughManager(int32_t type) {
    switch (type) {
        case 219:
            // Timed by the length of effect 857, although the effect launched is 1276, the id of
            // CSevereRainStorm.
            if (IsDue(857, 8)) {
                LaunchManaged(0, 1276, -1, false);
                PlayAtListener("effect\\rainstorm.wav");
            }
            return true;
        case 240:
            if (IsDue(1088, 1)) LaunchManaged(m_unitId, 1088, -1, false);
            return true;
        case 261:
            if (IsDue(1064, 1)) LaunchManaged(0, 1064, -1, false);
            return true;
        case 142:
            if (IsDue(95, 20)) {
                // The setting changes only which effect is launched; both follow the length of
                // effect 95 less 20 frames.
                if (GetClientState().m_minEffect == 1) {
                    LaunchManaged(0, 1161, -1, false);
                } else {
                    Launch(95);
                }
            }
            return true;
        default:
            return false;
    }
}

bool CSkill::StepTimerOnly(int32_t type) {
    const int32_t effectId = EffectOfType(std::begin(kTimerEffects), std::end(kTimerEffects), type);
    if (effectId == -1) return false;
    // Called for its side effect alone: the count goes back to 0, and nothing is launched.
    IsDue(effectId, 1);
    return true;
}

bool CSkill::StepOnce(int32_t type) {
    if (!IsOneOf(type, {199, 224, 202, 259, 268})) return false;
    if (m_launchedOnce != 0) return true;
    switch (type) {
        case 199:
            // The flag is set only if an effect was made, so a failed launch is repeated next
            // frame; types 202, 259 and 268 set it first and try once. The parameter is twice the
            // range: range 3 passes 6.
            if (LaunchManaged(m_unitId, 1555, 2 * m_range, false) != nullptr) m_launchedOnce = 1;
            break;
        case 224:
            if (LaunchManaged(m_unitId, 1080, -1, false) != nullptr) {
                m_launchedOnce = 1;
                // Stored so that ReleaseModelAndEffects can find this effect under the unit id.
                m_managedEffectId = 1080;
            }
            break;
        case 202:
            m_launchedOnce = 1;
            Launch(1655);
            LaunchManaged(m_unitId, 1654, -1, false);
            break;
        case 259:
            m_launchedOnce = 1;
            LaunchManaged(0, 1278, -1, false);
            break;
        default:  // 268
            m_launchedOnce = 1;
            Launch(m_managedEffectId);
            // Replaces the id just launched, so a later release looks for effect 1312 and not for
            // the one chosen by level.
            m_managedEffectId = 1312;
            break;
    }
    return true;
}

bool CSkill::StepGrid(int32_t type) {
    const int32_t effectId = EffectOfType(std::begin(kGridEffects), std::end(kGridEffects), type);
    if (effectId == -1) return false;
    LaunchGrid(effectId, 0);
    return true;
}

void CSkill::LaunchGrid(int32_t effectId, int32_t length) {
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    // Asked for on every frame, before the timing test, with reuse set. The launchers below are
    // placed only when the count is due.
    if (manager != nullptr && manager->IsRegistered(effectId)) LaunchManaged(m_unitId, effectId, -1, true);
    const int32_t lifeFrames = length >= 1 ? length : GetEffectLength(effectId);
    if (!HasReached(m_frameCount, lifeFrames, 20)) return;
    m_frameCount = 0;
    if (GetLiveScene() == nullptr) return;
    const CWorld* world = LiveWorld();
    const C3dAttr* attr = world != nullptr ? world->GetAttr() : nullptr;
    // A negative range becomes 0, which still leaves one launcher in the middle. Range 1 gives 3
    // by 3, or 9 launchers, and the limit of 21 gives 43 by 43, or 1849.
    const int32_t range = std::clamp(m_range, 0, kMaxGridRange);
    const float raise = effectId == 959 || effectId == 975 ? 20.0f : 0.0f;
    for (int32_t i = -range; i <= range; ++i) {
        for (int32_t j = -range; j <= range; ++j) {
            // The random part runs from -1 (draw 0) to +1 (draw 10) in steps of 0.2, so neighbours
            // 6 units apart cannot change places.
            const float x = m_pos.x + kGridSpacing * static_cast<float>(i) +
                            static_cast<float>(EffectRandom() % 11) * 0.2f - 1.0f;
            const float z = m_pos.z + kGridSpacing * static_cast<float>(j) +
                            static_cast<float>(EffectRandom() % 11) * 0.2f - 1.0f;
            const float ground = attr != nullptr ? attr->GetHeight(x, z) : m_pos.y;
            // The draw lowers the point by 0 to 4 units, so effects 959 and 975 start 16 to 20
            // units above the ground and the others at or just below it.
            const float y = ground + raise - static_cast<float>(EffectRandom() % 11) * 0.4f;
            MakeLiveDummyEffectLauncher(x, y, z, effectId, lifeFrames, 0);
        }
    }
}

bool CSkill::IsDue(int32_t effectId, int32_t lead) {
    if (!HasReached(m_frameCount, GetEffectLength(effectId), lead)) return false;
    m_frameCount = 0;
    return true;
}

// ---- Launching and sounds ----

void CSkill::Launch(int32_t effectId) { LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f); }

// An effect launched under m_unitId can be found again by that id, as the release does; one
// launched with owner 0 is not tied to this unit.
CEffect* CSkill::LaunchManaged(int32_t ownerId, int32_t effectId, int32_t param, bool reuse) {
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (manager == nullptr) return nullptr;
    return manager->LaunchEffect(ownerId, effectId, m_pos.x, m_pos.y, m_pos.z, 0, param, reuse);
}

void CSkill::PlayAtUnit(const char* waveName) const {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound == nullptr) return;
    // The sound is placed relative to the player: a unit at x 100 and a player at x 90 give 10.
    // Without a player position the unit's own is subtracted, which gives 0, as in PlayAtListener.
    // Height is left out.
    const C3dVector player = GetPlayerPos().value_or(m_pos);
    sound->PlayWave(waveName, m_pos.x - player.x, 0.0f, m_pos.z - player.z, kSoundFar, kSoundNear, 1.0f);
}

void CSkill::PlayAtListener(const char* waveName) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound != nullptr) sound->PlayWave(waveName, 0.0f, 0.0f, 0.0f, kSoundFar, kSoundNear, 1.0f);
}
