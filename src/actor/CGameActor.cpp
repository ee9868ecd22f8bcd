/*
 * Implements the shared base of the world's creatures: which body is drawn, how the actor is
 * picked with the mouse, and plain defaults for what subclasses override. Nearly every decision
 * starts at GetDisplayJob, which turns the stored base job and the effect-state word into the job
 * being shown; direction rounding, pick depth, emblems, mount offsets and body loading all read
 * that result. Look changes store their value first and then reload the body and re-enter the
 * current state. The layer functions at the end supply resources, motions and depths for the
 * layered drawing. The destructor leaves the world's list first, then closes windows and tells
 * owned objects.
 */
#include "actor/CGameActor.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "3dlib/C3dMath.h"
#include "3dlib/CActorPickNode.h"
#include "3dlib/CRenderer.h"
#include "actor/ActorInternals.h"
#include "actor/CPlayer.h"
#include "actor/CameraAngles.h"
#include "actor/SpriteQuads.h"
#include "app/CClientState.h"
#include "data/CGuildMgr.h"
#include "world/ActorGameModeLink.h"
#include "world/LiveGameModeLink.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIGage.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Both leads are subtracted from the creation time, so a new actor's cast began 10000 ms ago and
// ended 5000 ms ago, and no cast appears to be running.
constexpr uint32_t kCastEndLead = 5000;
constexpr uint32_t kCastStartLead = 10000;

// The riding form of `job` among `jobs`, with the forms in the same order.
template <size_t N>
bool FindForm(int32_t job, const int32_t (&jobs)[N], const int32_t (&forms)[N], int32_t& form) {
    // On a miss `form` is left untouched. Callers rely on this: they preload it with the job
    // itself and can use it whether or not a match was found.
    for (size_t i = 0; i < N; ++i) {
        if (jobs[i] == job) {
            form = forms[i];
            return true;
        }
    }
    return false;
}

// The riding forms of a job by the effect-state word, for both the actor's
// display job and the packets' MountedJobFor. `mountBit` mounts the
// mechanic jobs: bit 22 for the packets, the mount style for the actor.
int32_t RidingForm(int32_t job, uint32_t state, bool mountBit) {
    // Each job array pairs with the form array below it by index, not by value: 4015 is the fifth
    // entry of the first pair and gives 4022. A new job must go at the same place in both arrays;
    // the shared N makes a length mismatch fail to compile.
    static constexpr int32_t kPecoJobs[] = {7, 14, 4008, 4030, 4015, 4066, 4073, 4102, 4037};
    static constexpr int32_t kPecoForms[] = {13, 21, 4014, 4036, 4022, 4082, 4083, 4110, 4044};
    static constexpr int32_t kWolfJobs[] = {4056, 4062, 4098};
    static constexpr int32_t kWolfForms[] = {4084, 4085, 4111};
    static constexpr int32_t kGearJobs[] = {4058, 4064, 4100};
    static constexpr int32_t kGearForms[] = {4086, 4087, 4112};
    int32_t form = job;
    // A set bit alone changes nothing. If the job is not in the table, the search falls through to
    // the later tests and in the end returns the job unchanged.
    if (Bit(state, 5) && FindForm(job, kPecoJobs, kPecoForms, form)) return form;
    if (job == 4047 && Bit(state, 15)) return 4048;
    if (job == 4054 || job == 4060) {
        const bool knight = job == 4054;
        // When several of these bits are set, the lowest one wins: job 4060 with bits 23 and 25
        // gives 4089, not 4093.
        if (Bit(state, 19)) return knight ? 4080 : 4081;
        if (Bit(state, 23)) return knight ? 4088 : 4089;
        if (Bit(state, 24)) return knight ? 4090 : 4091;
        if (Bit(state, 25)) return knight ? 4092 : 4093;
        if (Bit(state, 26)) return knight ? 4094 : 4095;
    }
    if (job == 4096 && Bit(state, 19)) return 4109;
    if (Bit(state, 21) && FindForm(job, kWolfJobs, kWolfForms, form)) return form;
    if (mountBit && FindForm(job, kGearJobs, kGearForms, form)) return form;
    return job;
}

}  // namespace

// Job 4226 is settled before the shared rules because RidingForm does not know it; GetDisplayJob
// treats it in its own bit 15 branch. Example: job 4058 with bit 22 set gives 4086.
int32_t MountedJobFor(int32_t job, uint32_t stateWord) {
    if (job == 4226 && Bit(stateWord, 15)) return 4238;
    return RidingForm(job, stateWord, Bit(stateWord, 22));
}

int32_t BaseJobOfRidingForm(int32_t job) {
    // Several forms may lead back to one job, so the way back needs its own table: 4080, 4088,
    // 4090, 4092 and 4094 all give 4054. The two arrays pair by index, and a form added to
    // RidingForm needs an entry here for SetJob to find its base.
    static constexpr int32_t kForms[] = {13,   21,   4014, 4022, 4036, 4044, 4048, 4080, 4088, 4090,
                                         4092, 4094, 4081, 4089, 4091, 4093, 4095, 4082, 4083, 4084,
                                         4085, 4086, 4087, 4109, 4110, 4111, 4112, 4238, 4244};
    static constexpr int32_t kJobs[] = {7,    14,   4008, 4015, 4030, 4037, 4047, 4054, 4054, 4054,
                                        4054, 4054, 4060, 4060, 4060, 4060, 4060, 4066, 4073, 4056,
                                        4062, 4058, 4064, 4096, 4102, 4098, 4100, 4226, 4241};
    int32_t base = job;
    FindForm(job, kForms, kJobs, base);
    return base;
}

bool IsMonsterJob(int32_t job) { return InRange(job, 1001, 3998) || InRange(job, 20021, 31999); }

bool IsCharacterLookJob(int32_t job) { return GetClientState().IsPcJob(job); }

CGameActor::CGameActor() {
    const uint32_t now = GetObjectTime();
    m_hasShadow = 1;
    m_pickable = 1;
    // No id has been given yet; SetId stores the real one.
    m_id = -1;
    m_actionStartTime = now;
    m_seqTicksPerFrame = 10;
    m_lastHitTime = now;
    m_lastProcessTime = now;
    // The server time is asked for only when a platform clock exists; otherwise the tick starts at
    // 0.
    m_lastServerTick = platform::GetServices().clock != nullptr ? GetClientState().GetServerTime() : 0;
    m_castEndTime = now - kCastEndLead;
    m_castStartTime = now - kCastStartLead;
    // A virtual call inside a constructor runs this class's version, so a subclass override of
    // SetRiding is not reached here.
    SetRiding(0);
}

CGameActor::~CGameActor() {
    // Done first, so that the world's actor list no longer holds this actor while the rest is torn
    // down.
    if (m_listingWorld != nullptr) m_listingWorld->UnlinkActor(this);
    // The loop walks the addresses of the members, not copies of their values, so that each field
    // itself can be cleared after its window is handed to the manager for removal.
    for (UIWindow** window :
         {&m_balloonWnd, &m_chatRoomTitleWnd, &m_shopTitleWnd, &m_castGauge, &m_buyShopTitleWnd}) {
        if (*window != nullptr) g_windowMgr.PostRemoveWindow(*window);
        *window = nullptr;
    }
    if (m_hpGauge != nullptr) g_windowMgr.PostRemoveWindow(m_hpGauge);
    m_hpGauge = nullptr;

    // The list is moved into a local before anyone is told. An object that reacts by changing
    // m_ownedObjects then touches an empty list and cannot invalidate the iterator of this loop.
    std::list<CGameObject*> owned;
    owned.swap(m_ownedObjects);
    for (CGameObject* object : owned) {
        if (object != nullptr) object->SendMsg(nullptr, kMsgOwnerRemoved, 0, 0, 0, 0);
    }

    if (m_emblemWnd != nullptr && GetClientState().IsMapProperty8() != 0) {
        g_windowMgr.PostRemoveWindow(m_emblemWnd);
        m_emblemWnd = nullptr;
    }
    if (m_wordWnd != nullptr) g_windowMgr.PostRemoveWindow(m_wordWnd);
    m_wordWnd = nullptr;
}

// ---- Virtual operations ----

// Characters, NPCs and mercenaries in their standing, walking and sitting
// actions turn to the nearest of the eight directions.
void CGameActor::SetId(int32_t id) {
    // The new id is stored before the world is told, because the call passes only the actor and
    // the world has to read the id from it.
    m_id = id;
    if (m_listingWorld != nullptr) m_listingWorld->OnActorIdChanged(this);
}

int32_t CGameActor::GetDirIndex(float angle) {
    const int32_t job = GetDisplayJob();
    const CClientState& state = GetClientState();
    // Base actions advance by 8, one entry per direction, so 0, 8 and 16 are the first three
    // actions. Jobs 46 to 999 are rounded to the nearest direction only in the first of them.
    const bool basicAction = m_baseAction == 0 || m_baseAction == 8 || m_baseAction == 16;
    const bool nearest = (state.IsPcJob(job) && basicAction) ||
                         (InRange(job, 46, 999) && m_baseAction == 0) ||
                         (state.IsMercenaryJob(job) && basicAction);
    return GetScreenDirIndex(angle, nearest);
}

// The drawn sprite's rectangle goes into the pick tree, at least the minimum
// pick size on each side, with the depth raised by the kind of actor so that
// the likelier click target wins where rectangles overlap.
void CGameActor::RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY) {
    // The position is stored before the early return, because actors that cannot be picked still
    // need it for the windows placed above them.
    SetScreenPos(screenX, screenY);
    if (m_pickable == 0 || m_isIllusion != 0) return;
    // The rectangle is kept as drawn; the minimum size is only passed along with the pick entry.
    m_pickRect = bounds;
    m_hasPickRect = true;
    const float ratio = g_renderer != nullptr ? g_renderer->GetScreenXRatio() : 1.0f;
    // The minimum follows the screen width: a ratio of 1.5 gives 60 pixels. Without a renderer the
    // ratio counts as 1, giving 40.
    const auto minimum = static_cast<int32_t>(ratio * kMinPickSize);
    const int32_t job = GetDisplayJob();
    InsertPickEntry({.left = bounds.left,
                     .top = bounds.top,
                     .depth = bounds.depth + static_cast<float>(GetPickDepthBonus(job)),
                     .right = bounds.right,
                     .bottom = bounds.bottom,
                     .id = m_id,
                     .subject = job,
                     .kind = GetPickKind(job),
                     .extra = m_petAction},
                    minimum);
}

// Shift mode (the Shift key or a Shift-target skill, not both) puts player
// characters before monsters; on guild war maps the other guilds' players
// come first without it and the own guild's with it.
int32_t CGameActor::GetPickDepthBonus(int32_t job) const {
    const CClientState& state = GetClientState();
    // The pick mode is read only while a scene exists; without one the depths are those of the
    // unshifted mode.
    const bool shift = GetLiveScene() != nullptr && LiveIsShiftPickMode();
    if (state.IsPlayerJob(job)) {
        if (state.IsMapProperty8() == 0) return shift ? 400 : 100;
        const bool ownGuild = state.IsPlayerGuild(m_guildId);
        // Comparing the two flags covers all four cases: own guild with shift and other guild
        // without shift give 400, the two mixed cases give 100.
        return ownGuild == shift ? 400 : 100;
    }
    if (state.IsNpcJob(job)) return shift ? 100 : 200;
    // Tested before the monster range, since a pet whose display job lies in that range would
    // otherwise get 200 or 400 and cover more likely targets.
    if (m_objectType == kPickPetType) return 50;
    if (IsMonsterJob(job)) return shift ? 200 : 400;
    if (state.IsHomunOrMercenaryJob(job)) return 200;
    return 0;
}

int32_t CGameActor::GetPickKind(int32_t job) const {
    if (m_objectType == kPickPetType) return 3;
    // The job test and the object type are alternatives: types 9 and 10 count as kind 4 even when
    // their display job is not a homunculus or mercenary job.
    if (GetClientState().IsHomunOrMercenaryJob(job) || m_objectType == 9 || m_objectType == 10)
        return 4;
    return 0;
}

void CGameActor::ReportCell() {
    if (GetLiveScene() == nullptr) return;
    int32_t cellX = 0;
    int32_t cellY = 0;
    // The ground plane is x and z, so the height m_pos.y plays no part in the cell.
    GetLiveScene()->WorldToCell(m_pos.x, m_pos.z, cellX, cellY);
    SendLiveGameModeMsg(kModeMsgReportCell, m_id, cellX, cellY, 0);
}

// Only the id is sent, so unlike ReportCell this needs no scene to convert a position.
void CGameActor::UnreportCell() { SendLiveGameModeMsg(kModeMsgForgetCell, m_id, 0, 0, 0); }

void CGameActor::InitLook(int32_t /*job*/, int32_t /*sex*/, int32_t /*kind*/) {}
void CGameActor::SetLook(int32_t /*job*/, int32_t /*head*/, int32_t /*weapon*/, int32_t /*headgearBottom*/,
                         int32_t /*headgearTop*/, int32_t /*headgearMid*/, int32_t /*headPalette*/,
                         int32_t /*bodyPalette*/, int32_t /*shield*/, int32_t /*robe*/, int32_t /*costume*/) {
}
void CGameActor::SetLookEx(int32_t /*job*/, int32_t /*head*/, int32_t /*weapon*/, int32_t /*headgearBottom*/,
                           int32_t /*headgearTop*/, int32_t /*headgearMid*/, int32_t /*headPalette*/,
                           int32_t /*bodyPalette*/, int32_t /*shield*/, int32_t /*robe*/,
                           int32_t /*costume*/) {}
void CGameActor::SetBodyByJob(int32_t /*job*/) {}
void CGameActor::SetHead(int32_t /*head*/) {}
void CGameActor::SetWeaponLook(int32_t /*a*/, int32_t /*b*/) {}
void CGameActor::SetWeapon(int32_t /*weapon*/, int32_t /*leftHand*/) {}
void CGameActor::SetHeadgearBottom(int32_t /*id*/) {}
void CGameActor::SetHeadgearTop(int32_t /*id*/) {}
void CGameActor::SetHeadgearMid(int32_t /*id*/) {}
void CGameActor::SetShield(int32_t /*id*/) {}
void CGameActor::SetLookValue(int32_t /*value*/) {}
void CGameActor::RefreshImfName() {}
void CGameActor::RefreshHairPaletteName() {}
void CGameActor::RefreshBodyPaletteName() {}
void CGameActor::SetBodyPalette(int32_t /*palette*/) {}
void CGameActor::SetHeadPalette(int32_t /*palette*/) {}
int64_t CGameActor::GetWeaponPair() { return -1; }

int32_t CGameActor::FindAttackFrame() const {
    if (m_actRes == nullptr) return 0;
    const std::vector<CMotion>& motions = m_actRes->GetAction(m_curAction);
    for (size_t i = 0; i < motions.size(); ++i) {
        const int32_t eventId = motions[i].eventId;
        // The id is checked first because a negative one means the motion has no event and there
        // is no name to look up. The first match wins.
        if (eventId >= 0 && m_actRes->GetEventName(eventId) == "atk") return static_cast<int32_t>(i);
    }
    const int32_t count = m_actRes->GetMotionCount(m_curAction);
    // Without an "atk" event the frame before the last is taken: 6 motions give frame 4, 2 give
    // frame 0. The test for one or none keeps the result from going negative.
    return count <= 1 ? 0 : count - 2;
}

CRenderObject* CGameActor::MakeCorpse() {
    if (GetLiveScene() == nullptr) return nullptr;
    // The resources' own names, which hold their folders, so the corpse
    // loads the same files.
    const char* actName = m_actRes != nullptr ? m_actRes->GetName().c_str() : nullptr;
    const char* sprName = m_sprRes != nullptr ? m_sprRes->GetName().c_str() : nullptr;
    CRenderObject* corpse =
        MakeLiveCorpse(m_pos.x, m_pos.y, m_pos.z, actName, sprName, m_baseAction, m_curFrame, m_rotation);
    // The sprite job is passed on only when positive; otherwise the corpse keeps the value it was
    // made with.
    if (corpse != nullptr && m_spriteJob > 0) corpse->m_spriteJob = m_spriteJob;
    return corpse;
}

void CGameActor::SetMarkValue(int32_t /*value*/) {}
void CGameActor::SetMarkValues(int32_t /*value*/, int32_t /*second*/) {}
void CGameActor::SetRobe(int32_t /*robe*/, int32_t /*skip*/) {}
void CGameActor::SetCostume(int32_t /*id*/, int32_t /*reload*/) {}

int32_t CGameActor::GetNpcLocationRadius() {
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return 0;
    int32_t radius = 0;
    // The script function takes the display job and returns one number through `radius`; a failed
    // call gives 0 whatever `radius` holds by then.
    if (!lua->CallFunc("GetNpcLocationRadius", "d>d", GetDisplayJob(), &radius)) return 0;
    return radius;
}

void CGameActor::SetRiding(int32_t riding) { m_riding = riding; }

void CGameActor::SetGuildId(int32_t guildId) { m_guildId = guildId; }

void CGameActor::SetGuildEmblem(int32_t guildId, int32_t emblemVersion) {
    // An id of zero or less leaves the stored guild as it is, so this call cannot clear the guild;
    // SetGuildId can.
    if (guildId <= 0) return;
    m_guildId = guildId;
    const int32_t job = GetDisplayJob();
    const CClientState& state = GetClientState();
    const bool emblemJob = state.IsNpcJob(job) || state.IsPlayerJob(job) || state.IsSpecialActorJob(job) ||
                           job == 722 || job == 1288;
    // Job 20269 passes with any version and so does 722, while the other emblem jobs, 1288 among
    // them, need a version above 0. The guild id above is stored even when no version is handed
    // on.
    const bool hands = job == 20269 || ((job == 722 || emblemVersion > 0) && emblemJob);
    if (hands && CGuildMgr::GetInstance() != nullptr) {
        CGuildMgr::GetInstance()->SetEmblemVersion(guildId, emblemVersion);
    }
}

int32_t CGameActor::GetGuildId() { return m_guildId; }

AI_COMMAND* CGameActor::GetAICommand(int32_t kind) {
    // The array holds current then reserved for the homunculus (0, 1) and the same for the
    // mercenary (2, 3). The pointer leads into the actor itself, so it must not be kept beyond the
    // actor's life.
    if (kind == kAIHomunculus) return &m_aiCommands[0];
    if (kind == kAIMercenary) return &m_aiCommands[2];
    return nullptr;
}

void CGameActor::SetAICommand(const AI_COMMAND& record, int32_t kind) {
    AI_COMMAND* command = GetAICommand(kind);
    if (command != nullptr) *command = record;
}

AI_COMMAND* CGameActor::GetReservedAICommand(int32_t kind) {
    if (kind == kAIHomunculus) return &m_aiCommands[1];
    if (kind == kAIMercenary) return &m_aiCommands[3];
    return nullptr;
}

void CGameActor::SetReservedAICommand(const AI_COMMAND& record, int32_t kind) {
    AI_COMMAND* command = GetReservedAICommand(kind);
    if (command != nullptr) *command = record;
}

// With 0 here, GetDisplayJob leaves jobs 4058, 4064 and 4100 in their plain form unless a subclass
// overrides this.
int32_t CGameActor::GetMountStyle() const { return 0; }
void CGameActor::SetMountStyle(int32_t /*style*/) {}
bool CGameActor::GetSkipArrow() { return false; }
void CGameActor::SetSkipArrow(bool /*skip*/) {}
void CGameActor::ReloadHeadgearMid() {}

// ---- Job and look ----

int32_t CGameActor::GetDisplayJob() const {
    const uint32_t state = m_effectState;
    const bool b15 = Bit(state, 15);
    // The order of these tests is the priority. Bit 12 wins over everything, even bit 15, while
    // bit 15 suppresses the five results after it. Bits 16 and 18 together give 26; adding bit 15
    // skips both and goes on to the job's own form.
    if (Bit(state, 12)) return 22;
    if (Bit(state, 16) && !b15) return 26;
    if (Bit(state, 18) && !b15) return 27;
    if (Bit(state, 27) && !b15) return 28;
    if (Bit(state, 28) && !b15) return 29;
    if (m_costume30 == 1 && !b15) return 30;
    if (b15) {
        if (m_job == 4226) return 4238;
        if (m_job == 4239) return 4243;
        if (m_job == 4241) return 4244;
    }
    // The mount style is asked only of the jobs whose form depends on it.
    const bool gearJob = m_job == 4058 || m_job == 4064 || m_job == 4100;
    const bool mounted = gearJob && GetMountStyle() != 0;
    // Reached with bit 15 set as well, since RidingForm has its own use for that bit with job
    // 4047.
    return RidingForm(m_job, state, mounted);
}

void CGameActor::SetJob(int32_t job) {
    // Storing the base job keeps the riding form a product of the state bits. If 4080 were stored,
    // clearing bit 19 could not bring back 4054. This must come before the body load, because
    // GetDisplayJob reads m_job.
    m_job = BaseJobOfRidingForm(job);
    SetBodyByJob(GetDisplayJob());
    RemoveStateEffects();
    UpdateLevelAura();
}

int32_t CGameActor::GetMountKind() const {
    const int32_t job = GetDisplayJob();
    switch (job) {
        case 13:
        case 21:
        case 4014:
        case 4022:
        case 4036:
        case 4044:
            return 3;
        default:
            break;
    }
    // Both ranges contain only forms that RidingForm can produce, so no unmounted job falls into
    // them.
    if (InRange(job, 4080, 4095) || InRange(job, 4109, 4112)) return 5;
    return 0;
}

float CGameActor::GetMountEffectOffset() const {
    const int32_t job = GetDisplayJob();
    // Mounted forms are settled by job alone. The m_riding flag matters only for the jobs that get
    // past these two tests.
    if (job == 13 || job == 21 || job == 4014 || job == 4022 || InRange(job, 4080, 4095)) return 6.0f;
    if (job == 4036 || job == 4044 || InRange(job, 4109, 4112)) return 4.0f;
    const CClientState& state = GetClientState();
    // The player passes even when the current display job is neither a player nor an NPC job, as
    // after a transformation.
    if (!state.IsPlayerJob(job) && !state.IsNpcJob(job) && !IsPlayer()) return 0.0f;
    const bool riding = m_riding != 0;
    if (state.IsSmallBodyJob(job)) return riding ? 4.0f : -1.0f;
    if (state.IsDoramJob(job)) return riding ? -3.0f : -2.0f;
    return riding ? 6.0f : 0.0f;
}

int32_t CGameActor::GetEffectHeightOffset() const {
    const int32_t job = GetDisplayJob();
    const CClientState& state = GetClientState();
    if (!state.IsPlayerJob(job) && !state.IsNpcJob(job) && !IsPlayer()) return 0;
    // Here the riding forms have no values of their own; only the m_riding flag separates the
    // mounted height from the one on foot.
    const bool riding = m_riding != 0;
    if (state.IsSmallBodyJob(job)) return riding ? 10 : -20;
    if (state.IsDoramJob(job)) return riding ? -40 : -30;
    return riding ? 30 : 0;
}

void CGameActor::ApplyBodyScale(float& v) const {
    if ((m_drawFlags & kDrawShrinkPulse) == 0) return;
    // The counter moves 4 degrees per step along half a cosine wave: 0 gives 1.0, 15 gives 0.875
    // and 45 gives 0.5. From 46 on the factor stays at 0.5, because the cosine would start growing
    // again.
    const float factor =
        m_shrinkPulse < 46 ? (CosDeg(4 * static_cast<int32_t>(m_shrinkPulse)) + 1.0f) / 4.0f + 0.5f : 0.5f;
    v *= factor;
}

// The test looks at the object's dynamic type, so it is false while this class's own constructor
// or destructor runs, even for a player.
bool CGameActor::IsPlayer() const { return dynamic_cast<const CPlayer*>(this) != nullptr; }

int32_t CGameActor::GetLookOverride() const {
    if (m_disguiseJob != -1) return m_disguiseJob;
    if (IsPlayer()) return GetClientState().GetBodyOverride();
    // Walking backwards gives the higher kind priority: {5, -1, 9} yields 9 and {5, -1, -1} yields
    // 5. Only -1 means unset, so a stored 0 is returned.
    for (auto value = m_lookOverride.rbegin(); value != m_lookOverride.rend(); ++value) {
        if (*value != -1) return *value;
    }
    return -1;
}

void CGameActor::ReloadLookBody(int32_t value) {
    // Zero and -1 name no body, so clearing an override brings back the body of the display job.
    SetBodyByJob(value > 0 ? value : GetDisplayJob());
    // Re-enters the state the actor is already in, so that its action is set up again for the new
    // body.
    ChangeState(m_state, 1);
}

void CGameActor::SetLookOverride(int32_t value, int32_t kind) {
    // Starting the level again at 0 lets the next RaiseLookLevel with a positive value take
    // effect, however high the previous look's level was.
    m_lookLevel = 0;
    if (IsPlayer()) {
        // The player's override lives in the client state, not in this object, and GetLookOverride
        // reads it back from there.
        GetClientState().SetBodyOverride(value, kind);
    } else if (kind >= 0 && kind < static_cast<int32_t>(m_lookOverride.size())) {
        m_lookOverride[static_cast<size_t>(kind)] = value;
    }
    ReloadLookBody(value);
}

void CGameActor::SetDisguiseJob(int32_t value) {
    m_lookLevel = 0;
    m_disguiseJob = value;
    ReloadLookBody(value);
}

void CGameActor::RaiseLookLevel(int32_t value) {
    // A positive value can only raise the level, while zero or less is stored as it is and so
    // serves as the reset: after 3, a 2 is ignored, but a 0 followed by 2 gives 2.
    if (value <= 0 || value > m_lookLevel) m_lookLevel = value;
}

void CGameActor::SetStatus696(uint8_t flag, int32_t value) {
    m_status696Flag = flag;
    m_status696Value = value;
}

// ---- Layer drawing services ----

CSprRes* CGameActor::GetLayerSpr(int32_t kind) const {
    if (kind < 0 || kind >= LAYER_COUNT) return nullptr;
    return m_layerSpr[static_cast<size_t>(kind)];
}

CActRes* CGameActor::GetLayerAct(int32_t kind) const {
    if (kind < 0 || kind >= LAYER_COUNT) return nullptr;
    return m_layerAct[static_cast<size_t>(kind)];
}

void CGameActor::SetLayer(int32_t kind, CSprRes* spr, CActRes* act) {
    if (kind < 0 || kind >= LAYER_COUNT) return;
    // The arrays hold plain pointers that the destructor does not release, so the resources must
    // stay alive for as long as the layer is set.
    m_layerSpr[static_cast<size_t>(kind)] = spr;
    m_layerAct[static_cast<size_t>(kind)] = act;
}

void CGameActor::DrawDisguisedBody(const C3dMatrix& /*viewMatrix*/, int32_t /*slot*/,
                                   const C3dVector& /*viewPos*/, float screenX, float screenY,
                                   float /*layerScale*/, float /*spriteZoom*/, float /*invW*/) {
    // Nothing is drawn here, but the position is still recorded so that the windows above the
    // actor follow it.
    SetScreenPos(screenX, screenY);
}

void CGameActor::DrawRobe(int32_t /*phase*/, const C3dMatrix& /*viewMatrix*/, int32_t* /*drawnCount*/,
                          const C3dVector& /*viewPos*/, float /*screenX*/, float /*screenY*/,
                          float /*layerScale*/, float /*spriteZoom*/, float /*invW*/) {}

void CGameActor::ApplySizeStates(float* /*scale*/) {}

const CMotion* CGameActor::PickLayerMotion(int32_t /*kind*/, const CActRes* act, int32_t* /*altAction*/,
                                           int32_t* /*altMotion*/, bool* useAlt) {
    // Cleared before the null test, so the caller finds a defined flag on both paths. The
    // alternative action and motion are not written, and mean nothing while the flag is false.
    if (useAlt != nullptr) *useAlt = false;
    if (act == nullptr) return nullptr;
    return &act->GetMotion(m_curAction, m_curFrame);
}

void CGameActor::ApplySwayOffset(int32_t kind, int32_t* x, int32_t* y, int32_t* headX, int32_t* headY) {
    // Only the head layer records its offset, unchanged, for the layers that follow the head.
    // Either output may be null, but `x` and `y` must be valid when the matching output is given.
    if (kind != LAYER_HEAD) return;
    if (headX != nullptr) *headX = *x;
    if (headY != nullptr) *headY = *y;
}

namespace {

// Near: the camera closer than this distance.
constexpr float kNearCameraDistance = 320.0f;

// The depth biases of one layer: (A, B) near and far.
struct LayerDepthBias {
    int32_t kind;
    float nearA;
    float nearB;
    float farA;
    float farB;
};

// The amounts are tiny because they are added to reciprocal depths: enough to order layers of one
// actor without moving it past its neighbours. A zero far bias leaves that depth as it came.
constexpr LayerDepthBias kHeadgearDepthBiases[] = {
    {LAYER_HEADGEAR1, 2.7e-5f, 2.7e-5f, 0.0f, 0.0f},
    {LAYER_HEADGEAR2, 4e-5f, 1e-4f, 0.0f, 4.5e-5f},
    {LAYER_HEADGEAR3, 3e-5f, 3e-5f, 0.0f, 0.0f},
};
constexpr LayerDepthBias kLayerDepthBiases[] = {
    {LAYER_HEAD, 6e-6f, 6e-6f, 0.0f, 0.0f},
    {LAYER_WEAPON, 6e-5f, 6e-5f, 6e-5f, 6e-5f},
};

template <size_t N>
void WriteBiasedDepth(const LayerDepthBias (&table)[N], int32_t kind, ScreenQuad& quad, float depthA,
                      float depthB) {
    // The plain depths are written first, so a kind that the table does not list keeps them
    // unbiased. Example: LAYER_HEADGEAR2 adds 4e-5 at the bottom and 1e-4 at the top when near,
    // but 0 and 4.5e-5 when far.
    quad.rhwBottom = depthA;
    quad.rhwTop = depthB;
    const bool near = CameraDistance() < kNearCameraDistance;
    for (const LayerDepthBias& bias : table) {
        if (bias.kind != kind) continue;
        quad.rhwBottom += near ? bias.nearA : bias.farA;
        quad.rhwTop += near ? bias.nearB : bias.farB;
    }
}

}  // namespace

void CGameActor::ApplyHeadgearDepth(int32_t kind, ScreenQuad& quad, float depthA, float depthB) {
    WriteBiasedDepth(kHeadgearDepthBiases, kind, quad, depthA, depthB);
}

void CGameActor::ApplyLayerDepth(int32_t kind, ScreenQuad& quad, float depthA, float depthB) {
    WriteBiasedDepth(kLayerDepthBiases, kind, quad, depthA, depthB);
}

void CGameActor::DrawLayerEffects(ScreenQuad& /*quad*/, const CSprClip& /*clip*/, int32_t /*kind*/,
                                  const uint32_t* /*palette*/, uint32_t* /*renderMode*/, int32_t /*offsetX*/,
                                  int32_t /*offsetY*/) {}

void CGameActor::DrawStateOverlays(const ScreenQuad& quad, const uint32_t* palette) {
    DrawFlashAndTints(*this, quad, palette);
}

bool CGameActor::UsesMountHeadOffset(int32_t /*kind*/) const { return false; }

int32_t CGameActor::GetMountHeadOffsetY(const CMotion& headMotion) const {
    if (m_mountAct == nullptr) return 0;
    // The mount is read at the actor's own action and frame, so the head follows the mount's
    // movement from frame to frame.
    return FirstAnchorYDifference(m_mountAct->GetMotion(m_curAction, m_curFrame), headMotion);
}

int32_t CGameActor::FirstAnchorYDifference(const CMotion& from, const CMotion& to) {
    // This must come first, since calling front() on an empty vector is undefined.
    if (from.attachPoints.empty() || to.attachPoints.empty()) return 0;
    const CAttachPoint& fromPoint = from.attachPoints.front();
    const CAttachPoint& toPoint = to.attachPoints.front();
    if (fromPoint.attr != toPoint.attr) return 0;
    // The sign is `from` less `to`: points at -10 and -4 give -6. Swapping the arguments would
    // move the head the other way.
    return fromPoint.y - toPoint.y;
}
