/*
 * Brings back the visuals and sounds of a player's active statuses from the status list held in
 * the client state. RestoreStatusEffects clears the map darkening, refreshes the level aura, then
 * hands the records one by one to RestoreStatus, which tries the effect tables first and a switch
 * after them. Effects come by two routes: the player's own effect list, through LaunchEffect and
 * ReplaceEffect, and the effect manager, which is given the player's id. Tetra-ball statuses build
 * on one another, so their order in the list matters.
 */
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "effect/CEffectMgr.h"
#include "effect/CEnergyOrbEffect.h"
#include "effect/CMorEffect.h"
#include "effect/CTetraBallEffect.h"
#include "framework/CSoundMgr.h"
#include "world/ActorGameModeLink.h"
#include "world/CMapEnvironment.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kMsgEffectValue44 = 44;
constexpr intptr_t kEffectValue44Tag = 65535;
constexpr int32_t kMsgEffectScale = 14;
constexpr int32_t kRestoreActorMsgStatus = 110;
constexpr int32_t kRestoreBaseEffect = 164;
constexpr int32_t kFirstTetraBallEffect = 1262;
constexpr int32_t kLastTetraBallEffect = 1265;
constexpr int32_t kFirstTetraBallStatus = 363;
// Added to the value of status 895 to form the key for ApplyHatEffect: value 2 gives 1936.
constexpr int32_t kRestoreHatEffectKeyBase = 1934;
constexpr int32_t kRestoredOrbCount = 10;

// Statuses whose visuals are owned effects launched in this order.
struct LaunchRow {
    int32_t status;
    int32_t first;
    int32_t second;  // 0: none
};
constexpr LaunchRow kLaunchRows[] = {
    {86, 203, 0},  {87, 254, 1132}, {235, 254, 1132}, {97, 655, 0},    {103, 474, 0},   {105, 369, 0},
    {107, 368, 0}, {464, 368, 0},   {110, 375, 0},    {473, 375, 0},   {1121, 375, 0},  {113, 382, 0},
    {123, 394, 0}, {153, 419, 0},   {165, 418, 544},  {166, 418, 544}, {167, 418, 544}, {232, 418, 544},
    {263, 586, 0}, {266, 673, 0},   {328, 788, 0},    {330, 755, 0},   {351, 789, 0},   {360, 744, 0},
    {379, 744, 0}, {394, 809, 0},   {437, 940, 0},    {1014, 1148, 0},
};

// Statuses whose owned effect is removed and launched again.
struct ReplaceRow {
    int32_t status;
    int32_t effect;
};
// Several statuses share an effect, such as 70, 74, 83 and 454 with 865. When two of them are in
// the list, the later one removes and relaunches what the earlier one started.
constexpr ReplaceRow kReplaceRows[] = {
    {716, 1057}, {717, 1048}, {735, 404}, {736, 1055}, {737, 1054}, {656, 1004}, {657, 1003},
    {70, 865},   {74, 865},   {83, 865},  {454, 865},  {71, 873},   {77, 873},   {72, 877},
    {73, 861},   {75, 38},    {76, 871},  {80, 871},   {78, 867},   {79, 864},   {82, 864},
    {448, 864},  {81, 875},   {84, 875},  {452, 87},   {453, 799},
};

// Statuses whose effect comes from the effect manager.
constexpr ReplaceRow kManagerRows[] = {
    {675, 1013},  {760, 1136},  {896, 1110},  {917, 1119},  {919, 1097},  {937, 1096},
    {1038, 1215}, {1039, 1217}, {1040, 1214}, {1041, 1221}, {1043, 1216}, {1126, 1644},
};

// Statuses whose visuals the actor's status message shows, without a value.
constexpr int32_t kStatusMessageRows[] = {648, 649, 674, 718, 719, 728, 779, 822,
                                          823, 825, 826, 849, 857, 863, 864, 872};

// Statuses that show effect 166 and tell it which visual to show.
constexpr ReplaceRow kEffect166Rows[] = {{2, 130}, {161, 130}, {25, 128}, {188, 128}, {31, 169}, {68, 250}};

// The tetra-ball effect that a status value 0..3 selects.
constexpr int32_t kTetraBallEffects[] = {1262, 1264, 1263, 1265};

template <typename Row, size_t N>
const Row* FindRow(const Row (&rows)[N], int32_t status) {
    for (const Row& row : rows)
        if (row.status == status) return &row;
    return nullptr;
}

bool IsStatusMessageRow(int32_t status) {
    for (int32_t row : kStatusMessageRows)
        if (row == status) return true;
    return false;
}

void SendEffectValue44(CMorEffect* effect, CGameObject* sender, int32_t value) {
    if (effect != nullptr) effect->SendMsg(sender, kMsgEffectValue44, kEffectValue44Tag, value, 0, 0);
}

}  // namespace

void CPlayer::RestoreStatusEffects() {
    // Darkening is cleared before the list is walked, because statuses such as 149 and 160 switch
    // it on again; clearing it afterwards would undo them.
    g_mapEnvironment.ClearDarken();
    const CClientState& state = GetClientState();
    m_baseLevel = static_cast<int16_t>(state.m_baseLevel);
    UpdateLevelAura();
    // Notes whether one of effects 1262 to 1265 already runs for this player. It is settled before
    // the loop, so an effect that the list itself starts does not count and later statuses can
    // still add balls to it.
    bool tetraBallRan = false;
    if (const CEffectMgr* effects = CEffectMgr::GetInstance()) {
        for (int32_t id = kFirstTetraBallEffect; id <= kLastTetraBallEffect && !tetraBallRan; ++id)
            tetraBallRan = effects->FindEffect(m_id, id) != nullptr;
    }
    // Without a live scene no status is restored, and the visuals are not marked as restored
    // either.
    if (GetLiveScene() == nullptr) return;
    // The list is copied: a restored status may change the player's statuses.
    const std::vector<PlayerStatusRecord> statuses = state.GetPlayerStatusList().GetRecords();
    for (const PlayerStatusRecord& status : statuses) RestoreStatus(status.type, status.value, tetraBallRan);
    MarkLiveStatusVisualsRestored();
}

// Each table lookup returns on a match, so a status with a row never reaches the switch. A case
// added for such a status does nothing until its row is taken out.
void CPlayer::RestoreStatus(int32_t status, int32_t value, bool tetraBallRan) {
    if (const LaunchRow* row = FindRow(kLaunchRows, status)) {
        LaunchEffect(row->first, 0.0f, 0.0f, 0.0f, 0.0f);
        if (row->second != 0) LaunchEffect(row->second, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (const ReplaceRow* row = FindRow(kReplaceRows, status)) {
        ReplaceEffect(row->effect);
        return;
    }
    if (const ReplaceRow* row = FindRow(kManagerRows, status)) {
        LaunchManagerEffect(row->effect);
        return;
    }
    if (const ReplaceRow* row = FindRow(kEffect166Rows, status)) {
        SendEffectValue44(LaunchEffect(kCharacterOnlyEffect, 0.0f, 0.0f, 0.0f, 0.0f), this, row->effect);
        return;
    }
    if (IsStatusMessageRow(status)) {
        SendMsg(this, kRestoreActorMsgStatus, status, 1, 0, 0);
        return;
    }
    CEffectMgr* effects = CEffectMgr::GetInstance();
    switch (status) {
        case 613:
            SetRiding(1);
            SetBodyByJob(GetDisplayJob());
            SetBodyPalette(m_paletteNo);
            return;
        case 207:
            SendEffectValue44(LaunchEffect(617, 0.0f, 0.0f, 0.0f, 0.0f), this, 617);
            return;
        case 334:
        case 869:
            SendEffectValue44(ReplaceEffect(792), this, 792);
            return;
        case 445:
            SendEffectValue44(ReplaceEffect(925), this, 925);
            return;
        case 350:
            if (CMorEffect* effect = ReplaceEffect(833)) {
                const C3dVector scale{2.0f, 0.0f, 0.0f};
                // The message carries the address of a local vector, which lives only until this
                // block ends, so the receiver has to read it during the call.
                effect->SendMsg(this, kMsgEffectScale, reinterpret_cast<intptr_t>(&scale), 0, 0, 0);
            }
            return;
        case 149:
        case 1056:
        case 1057:
        case 1058:
        case 1059:
            g_mapEnvironment.SetDarken();
            LaunchEffect(424, 0.0f, 0.0f, 0.0f, 0.0f);
            return;
        case 160:
            g_mapEnvironment.SetDarken();
            return;
        case 152:
            return RestoreBlindness();
        case 422:
            PlayStatusSound("effect\\manhole.wav", 0.0f);
            LaunchEffect(823, 0.0f, 0.0f, 0.0f, 0.0f);
            return;
        case 339:
            if (value < 10 && effects != nullptr) {
                // Value 3 gives effect 1469 from the alternate base and 1302 from the other one.
                // Values of 10 and above launch nothing.
                const int32_t base = GetClientState().m_alternateEffect == 1 ? 1466 : 1299;
                effects->LaunchEffect(m_id, base + value, m_pos.x, m_pos.y, m_pos.z, 0, 0, 0);
            }
            return;
        case 363:
        case 364:
        case 365:
        case 366:
        case 367:
            return RestoreTetraBall(status, value, tetraBallRan);
        case 571:
            SendMsg(this, kRestoreActorMsgStatus, status, 1, value, 0);
            return;
        case 673:
            // Status 571 passes on the value of its record; this one takes its value from the
            // client state instead.
            SendMsg(this, kRestoreActorMsgStatus, status, 1, GetClientState().m_status673Value, 0);
            return;
        case 895:
            ApplyHatEffect(value + kRestoreHatEffectKeyBase, true);
            return;
        case 659:
            if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(LaunchManagerEffect(1005)))
                orbs->SetOrbCount(kRestoredOrbCount);
            ReplaceEffect(963);
            return;
        case 722:
            // The player's own list is cleared as well, since LaunchManagerEffect asks only the
            // manager to remove the earlier effect.
            RemoveOwnedEffects(1056);
            LaunchManagerEffect(1056);
            return;
        case 982:
            m_attackStyleFlag = 1;
            return;
        case 933:
            ChangeState(48, 1);
            // While this is nonzero, CRenderObject::CalcPlainFrame keeps the current frame instead
            // of working it out from the time.
            m_holdFrame = 1;
            return;
        case 1050:
            LaunchManagerEffect(1201);
            PlayStatusSound("effect\\t_캐스팅.wav", 0.0f);
            return;
        case 1055:
            LaunchManagerEffect(1222);
            PlayStatusSound("effect\\t_바람방출.wav", 0.0f);
            return;
        default:
            break;
    }
    // Ten consecutive statuses map to effects by a fixed offset: 1016 gives 1151 and 1025 gives
    // 1160. A status with no row, no case and no place in this range is ignored.
    if (status >= 1016 && status <= 1025 && effects != nullptr)
        effects->LaunchEffect(m_id, status + 135, m_pos.x, m_pos.y, m_pos.z, 0, 0, 0);
}

// Picks the effect from the learned skill levels: having skill 2589 selects 479, otherwise level 3
// of skill 441 gives 477. Without skill 441 just the base effect is renewed. If the chosen effect
// is already present, neither the opening effect nor the sound is repeated.
void CPlayer::RestoreBlindness() {
    const CClientState& state = GetClientState();
    const int32_t level = state.GetSkillLevelById(441);
    if (level > 0) {
        const int32_t effectId = state.GetSkillLevelById(2589) > 0 ? 479 : 474 + level;
        if (!HasEffect(effectId)) {
            LaunchEffect(487, 0.0f, 0.0f, 0.0f, 0.0f);
            PlayStatusSound("effect\\_blind.wav", -100.0f);
            // Ends the effects of other levels before the new one starts. The order matters: the
            // new id usually lies in this same range, so a later loop would remove it too.
            for (int32_t id = 475; id <= 484; ++id) RemoveOwnedEffects(id);
            LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
    // The pointer is stored afresh because ReplaceEffect removes the earlier effect of this id,
    // which the old pointer could still refer to.
    m_baseEffect = ReplaceEffect(kRestoreBaseEffect);
}

// A ball of the status's place joins the tetra-ball effect that an earlier
// status of the list started; the first such status starts the effect and
// moves its ball to its place.
void CPlayer::RestoreTetraBall(int32_t status, int32_t value, bool tetraBallRan) {
    // The range check protects the table index below. If a tetra-ball effect ran before the
    // restore began, its balls are left as they are.
    if (tetraBallRan || value < 0 || value > 3) return;
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return;
    const int32_t selected = kTetraBallEffects[value];
    const int32_t place = status - kFirstTetraBallStatus;
    for (int32_t id = kFirstTetraBallEffect; id <= kLastTetraBallEffect; ++id) {
        if (auto* balls = dynamic_cast<CTetraBallEffect*>(effects->FindEffect(m_id, id))) {
            // The effect found may have another id than the selected one. The selected id goes
            // along with the ball, and status 365 gives place 2.
            balls->AddBall(selected, place);
            return;
        }
    }
    auto* balls = dynamic_cast<CTetraBallEffect*>(
        effects->LaunchEffect(m_id, selected, m_pos.x, m_pos.y, m_pos.z, 0, 0, 0));
    if (balls != nullptr) balls->MoveFirstBall(place);
}

CMorEffect* CPlayer::ReplaceEffect(int32_t effectId) {
    // Removal has to come first, or it would end the newly launched effect as well.
    RemoveOwnedEffects(effectId);
    return LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

void CPlayer::RemoveOwnedEffects(int32_t effectId) {
    // Each message ends and unlists one effect of the id; the list bounds the loop.
    for (size_t count = GetEffectList().size(); count > 0 && HasEffect(effectId); --count)
        SendMsg(this, kMsgEndEffect, effectId, 0, 0, 0);
}

CEffect* CPlayer::LaunchManagerEffect(int32_t effectId) {
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return nullptr;
    // Removal comes before the registration check, so it is requested even for an unregistered id,
    // which then yields null.
    effects->RemoveOwnerEffect(m_id, effectId);
    if (!effects->IsRegistered(effectId)) return nullptr;
    return effects->LaunchEffect(m_id, effectId, m_pos.x, m_pos.y, m_pos.z, 0, 0, 0);
}

void CPlayer::PlayStatusSound(const char* waveName, float dy) {
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->PlayWave(waveName, 0.0f, dy, 0.0f, 250, 40, 1.0f);
}
