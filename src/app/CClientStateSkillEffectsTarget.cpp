// The skill target effect table: what a skill used on a target shows on the
// target, on the caster and around them when no data script describes it.
// Plain rows are step lists in the generated table; the rows whose steps
// depend on angles, random points, existing effects or the minimal-effects
// flag are written out below.

#include <cmath>

#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "app/SkillEffectTables.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"

namespace {

// Angles are picked in whole degrees below, while std::cos and std::sin take radians.
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The actors and values one skill use works on.
struct TargetUse {
    SkillEffectLaunch& launch;
    // Neither actor is null: LaunchSkillTargetEffects returns before building this struct if one
    // is, and the rows rely on that.
    CAbleToMakeEffect* caster;
    CAbleToMakeEffect* target;
    int32_t level;
    // Read once per skill use, so all effects of one row come from the same variant set.
    bool minEffect;

    // Ids and positions are looked up anew at each call; rows that need one fixed point for
    // several effects keep it in a local.
    int32_t CasterId() const { return launch.GetActorId(caster); }
    int32_t TargetId() const { return launch.GetActorId(target); }
    C3dVector CasterPos() const { return launch.GetActorPosition(caster); }
    C3dVector TargetPos() const { return launch.GetActorPosition(target); }

    CGameObject* OnTarget(int32_t effectId) const { return launch.LaunchOnActor(target, effectId); }
    CGameObject* OnCaster(int32_t effectId) const { return launch.LaunchOnActor(caster, effectId); }
    // Effect manager effects owned by the target's or the caster's id, at
    // the origin, with no second id.
    CEffect* ManagerOnTarget(int32_t effectId) const {
        return launch.LaunchManagerEffect(TargetId(), effectId, C3dVector{}, 0, -1, 0);
    }
    CEffect* ManagerOnCaster(int32_t effectId) const {
        return launch.LaunchManagerEffect(CasterId(), effectId, C3dVector{}, 0, -1, 0);
    }
    void Sound(const char* waveName) const { launch.PlayWave(waveName); }
    // Picks the minimal variant of an id while the minimal effects are on.
    int32_t Pick(int32_t normalId, int32_t minimalId) const { return minEffect ? minimalId : normalId; }
    // The start delay of effects that follow the caster's motion.
    int32_t MotionDelay(int32_t base) const {
        // A speed factor of 1.5 with base 100 gives 250; any fraction is cut off by the cast.
        return static_cast<int32_t>(launch.GetMotionSpeedFactor(caster) * 100.0f + static_cast<float>(base));
    }
    void Delayed(CEffect* effect, int32_t milliseconds) const {
        // Accepting null lets rows pass a launch straight in without checking whether it produced
        // an effect.
        if (effect != nullptr) launch.SetStrDelay(effect, milliseconds);
    }
    // The caster's facing seen through the camera, in degrees.
    float ViewAngle() const {
        // A facing of 300 and a camera at 100 give 400, which becomes 40. One subtraction is
        // enough while both parts are below 360.
        float angle = launch.GetActorRotation(caster) + launch.GetCameraRotation();
        if (angle >= 360.0f) angle -= 360.0f;
        return angle;
    }
};

int32_t Rand() { return platform::GetRandom().Rand(); }

// Eight sectors of 45 degrees around the view angle; `ids` in the order
// [0, 23), [23, 67), [67, 112), [112, 157), [157, 202), [202, 247),
// [247, 292), [292, 337), [337, 360].
int32_t PickEightWay(float angle, const int32_t (&ids)[9]) {
    static constexpr float kUpperBounds[8] = {23, 67, 112, 157, 202, 247, 292, 337};
    for (int32_t sector = 0; sector < 8; ++sector) {
        // The first bound above the angle wins, so a bound itself belongs to the next sector: 66.9
        // takes ids[1], 67 takes ids[2].
        if (angle < kUpperBounds[sector]) return ids[sector];
    }
    // Angles from 337 up adjoin those below 23 across zero, which is why the id lists repeat their
    // first entry as the last.
    return ids[8];
}

// Four quarters of the view angle; the first excludes 0, so exactly 0 takes
// the last id. `ids` in the order (0, 90), [90, 180), [180, 270), otherwise.
int32_t PickFourWay(float angle, const int32_t (&ids)[4]) {
    if (angle > 0.0f && angle < 90.0f) return ids[0];
    if (angle >= 90.0f && angle < 180.0f) return ids[1];
    if (angle >= 180.0f && angle < 270.0f) return ids[2];
    return ids[3];
}

// Turns one mark into one message to the effect; kNone sends nothing, so a step can carry marks it
// does not use.
void SendMark(const TargetUse& use, CGameObject* effect, TargetMark mark) {
    switch (mark) {
        case TargetMark::kNone:
            break;
        case TargetMark::kAimTarget:
            SkillEffectLaunch::AimAt(effect, use.TargetPos());
            break;
        case TargetMark::kAimCaster:
            SkillEffectLaunch::AimAt(effect, use.CasterPos());
            break;
        case TargetMark::kAimTargetId:
            // The position is only a carrier here: y holds the target's id as a float, and x and z
            // stay zero.
            SkillEffectLaunch::AimAt(effect, C3dVector{0.0f, static_cast<float>(use.TargetId()), 0.0f});
            break;
        case TargetMark::kLevel:
            SkillEffectLaunch::SetValue(effect, use.level);
            break;
        case TargetMark::kValue1:
            SkillEffectLaunch::SetValue(effect, 1);
            break;
        case TargetMark::kValue3:
            SkillEffectLaunch::SetValue(effect, 3);
            break;
    }
}

// Kinds that launch an object effect break out of the switch to reach the marks; the other kinds
// return from inside it. A new kind has to follow one of these two paths.
void RunStep(const TargetUse& use, const SkillTargetStep& step) {
    CGameObject* effect = nullptr;
    switch (step.kind) {
        case TargetStepKind::kOnTarget:
            effect = use.OnTarget(step.effectId);
            break;
        case TargetStepKind::kOnCaster:
            effect = use.OnCaster(step.effectId);
            break;
        case TargetStepKind::kOnPlayer:
            effect = use.launch.LaunchOnPlayer(step.effectId);
            break;
        // Manager effects take no object messages: the marks are for the
        // skill effects above.
        case TargetStepKind::kManagerTarget:
            use.ManagerOnTarget(step.effectId);
            return;
        case TargetStepKind::kManagerCaster:
            use.ManagerOnCaster(step.effectId);
            return;
        case TargetStepKind::kSound:
            use.Sound(step.sound);
            return;
        case TargetStepKind::kCamera:
            use.launch.SendCameraEffect();
            return;
    }
    // A failed launch ends only this step; the caller goes on with the next one.
    if (effect == nullptr) return;
    for (TargetMark mark : step.marks) SendMark(use, effect, mark);
}

// Row 47: an arrow at the target and one at each of the eight cells around it.
void ArrowsAroundTarget(const TargetUse& use) {
    const C3dVector from = use.CasterPos();
    const C3dVector to = use.TargetPos();
    use.launch.MakeArrowEffect(from, to, 18.0f);
    int32_t cellX = 0;
    int32_t cellY = 0;
    // If the target's position maps to no cell, only the arrow at the target itself is shown.
    if (!use.launch.WorldToCell(to.x, to.z, cellX, cellY)) return;
    static constexpr int32_t kOffsets[8][2] = {{1, 0},  {1, 1},   {1, -1}, {-1, 0},
                                               {-1, 1}, {-1, -1}, {0, 1},  {0, -1}};
    for (const auto& offset : kOffsets) {
        // Around a target in cell (50, 60), the offset {1, -1} sends an arrow to the centre of
        // (51, 59).
        use.launch.MakeArrowEffect(from, use.launch.GetCellCentre(cellX + offset[0], cellY + offset[1]),
                                   18.0f);
    }
}

// Rows 728 and 2233: one volley and three delayed ones.
void ArrowStorm(const TargetUse& use) {
    use.Sound("arrowstorm.wav");
    use.ManagerOnTarget(use.Pick(1293, 1457));
    // Each pass launches a new effect of the same id, so the three volleys run as separate effects
    // with their own delays.
    for (int32_t delay : {600, 800, 1000}) use.Delayed(use.ManagerOnTarget(use.Pick(1294, 1458)), delay);
}

// Rows 732 and 2284.
void CasterAndDelayedTargetPair(const TargetUse& use) {
    use.ManagerOnCaster(1396);
    use.ManagerOnCaster(1397);
    // One shared value keeps the two target effects in step; a speed factor of 1 gives 250. The
    // caster's pair above starts without this delay.
    const int32_t delay = use.MotionDelay(150);
    use.Delayed(use.ManagerOnTarget(1394), delay);
    use.Delayed(use.ManagerOnTarget(1395), delay);
}

// Row 2037: the caster effect faces one of eight directions.
void EightWayCasterStrike(const TargetUse& use) {
    // The ids step down by one per sector and wrap from 1315 to 1322. An angle of 100 falls in the
    // third sector and gives 1317.
    static constexpr int32_t kIds[9] = {1319, 1318, 1317, 1316, 1315, 1322, 1321, 1320, 1319};
    int32_t chosen = PickEightWay(use.ViewAngle(), kIds);
    // The minimal set lies 163 higher in the same order, so 1317 becomes 1480 and one id list
    // serves both sets.
    if (use.minEffect) chosen += 163;
    use.ManagerOnCaster(chosen);
    use.ManagerOnTarget(use.Pick(1314, 1477));
    // This effect is told whom to strike by id, not by position.
    SendMark(use, use.OnCaster(769), TargetMark::kAimTargetId);
    use.OnTarget(550);
}

// Row 2038: twelve bursts at random points around the target.
void BurstsAroundTarget(const TargetUse& use) {
    use.Sound("effect\\AB_judex.wav");
    use.ManagerOnCaster(1627);
    use.ManagerOnCaster(1628);
    use.ManagerOnTarget(1631);
    use.ManagerOnTarget(1632);
    const C3dVector centre = use.TargetPos();
    for (int32_t burst = 0; burst < 12; ++burst) {
        int32_t radius = Rand() % 15;
        // Raising 0 and 1 to 2 keeps bursts off the target's centre; radii run from 2 to 14, with
        // 2 drawn more often than the others.
        if (radius < 2) radius = 2;
        // Gives one of 36 directions, from 0 to 350 degrees in steps of ten.
        const float angle = static_cast<float>((Rand() % 36) * 10) * kDegreesToRadians;
        // Spreads the bursts over 0 to 450 in steps of 50, so that they do not all start at once.
        const int32_t delay = (Rand() % 10) * 50;
        // The circle lies in the x-z plane at the target's own height; y is left unchanged.
        const C3dVector point{centre.x + std::cos(angle) * static_cast<float>(radius), centre.y,
                              centre.z - std::sin(angle) * static_cast<float>(radius)};
        // Both effects of a burst share the point and the delay, so they appear as one. Owner id 0
        // ties them to no actor.
        use.Delayed(use.launch.LaunchManagerEffect(0, 1633, point, 0, -1, 0), delay);
        use.Delayed(use.launch.LaunchManagerEffect(0, 1634, point, 0, -1, 0), delay);
    }
}

// Rows 2040 and 2211: two effects owned by and placed on the target.
void TargetOwnedPair(const TargetUse& use, const char* waveName, int32_t first, int32_t second) {
    use.Sound(waveName);
    const int32_t targetId = use.TargetId();
    const C3dVector position = use.TargetPos();
    // The target is both owner and second id, and the skill level goes where most launches in
    // these rows pass -1.
    use.launch.LaunchManagerEffect(targetId, first, position, targetId, use.level, 0);
    use.launch.LaunchManagerEffect(targetId, second, position, targetId, use.level, 0);
}

// Row 2212: four pairs 15 units from the target on the diagonals.
void DiagonalsAroundTarget(const TargetUse& use) {
    use.ManagerOnTarget(1550);
    use.ManagerOnTarget(1551);
    const C3dVector centre = use.TargetPos();
    for (int32_t i = 0; i < 4; ++i) {
        // Gives 45, 135, 225 and 315 degrees. At 45 the point lies about 10.6 units from the
        // centre along both x and z.
        const float angle = static_cast<float>(i * 90 + 45) * kDegreesToRadians;
        const C3dVector point{centre.x + std::cos(angle) * 15.0f, centre.y,
                              centre.z - std::sin(angle) * 15.0f};
        use.launch.LaunchManagerEffect(0, 1553, point, 0, -1, 0);
        use.launch.LaunchManagerEffect(0, 1554, point, 0, -1, 0);
    }
}

// Row 2236.
void FourWayCasterStrike(const TargetUse& use) {
    use.ManagerOnTarget(1650);
    // A view angle of 45 gives 1646 and 200 gives 1648; exactly 0 gives 1647.
    use.ManagerOnCaster(PickFourWay(use.ViewAngle(), {1646, 1645, 1648, 1647}));
}

// Row 2258.
void RandomlyTurnedTargetEffect(const TargetUse& use) {
    use.ManagerOnCaster(1703);
    use.ManagerOnCaster(1704);
    // The turn is one of 36 steps of ten degrees, and the random number is drawn only if the
    // effect was launched.
    if (CEffect* effect = use.ManagerOnTarget(1705)) use.launch.SetStrRotation(effect, (Rand() % 36) * 10);
    use.OnCaster(776);
}

// Row 2278.
void CasterOwnedTowardTarget(const TargetUse& use) {
    // Starts at the caster's position and passes the target as second id, which ManagerOnCaster
    // cannot do.
    use.launch.LaunchManagerEffect(use.CasterId(), 1657, use.CasterPos(), use.TargetId(), -1, 0);
    use.ManagerOnTarget(1660);
}

// Row 2279.
void FourWayTargetStrike(const TargetUse& use) {
    use.ManagerOnTarget(PickFourWay(use.ViewAngle(), {1701, 1700, 1699, 1698}));
    use.ManagerOnTarget(1702);
}

// Row 2280: shown once while its caster effect lasts.
void CasterAuraOnce(const TargetUse& use) {
    // The first effect of the pair stands for both: while the caster has it, a further use
    // launches neither.
    if (use.launch.HasManagerEffect(use.CasterId(), use.Pick(1363, 1494))) return;
    use.ManagerOnCaster(use.Pick(1363, 1494));
    use.ManagerOnCaster(use.Pick(1364, 1495));
}

// Row 2288.
void DelayedPierce(const TargetUse& use) {
    // Computed once so that the two target effects and the one starting at the caster's position
    // begin together.
    const int32_t delay = use.MotionDelay(100);
    use.Delayed(use.ManagerOnTarget(use.Pick(1296, 1459)), delay);
    use.Delayed(use.ManagerOnTarget(use.Pick(1297, 1460)), delay);
    use.Delayed(use.launch.LaunchManagerEffect(0, 1324, use.CasterPos(), use.TargetId(), -1, 0), delay);
}

// Row 2307.
void EightWaySpear(const TargetUse& use) {
    static constexpr int32_t kIds[9] = {1404, 1403, 1402, 1401, 1400, 1407, 1406, 1405, 1404};
    const int32_t chosen = PickEightWay(use.ViewAngle(), kIds);
    const int32_t stance = use.Pick(1408, 1519);
    // The stance effect guards itself and the directional strike: neither is launched again while
    // it lasts. The aimed effect and the sound below still follow every use.
    if (!use.launch.HasManagerEffect(use.CasterId(), stance)) {
        use.ManagerOnCaster(stance);
        // The minimal ids lie 111 higher, so 1402 becomes 1513. They end at 1518, just below the
        // minimal stance id 1519.
        use.Delayed(use.ManagerOnCaster(chosen + (use.minEffect ? 111 : 0)), use.MotionDelay(100));
    }
    SendMark(use, use.OnCaster(1409), TargetMark::kAimTarget);
    use.Sound("effect\\LG_CANNONSPEAR.wav");
}

// Row 2308.
void FourWayBanishing(const TargetUse& use) {
    const int32_t delay = use.MotionDelay(100);
    int32_t chosen = PickFourWay(use.ViewAngle(), {1374, 1373, 1376, 1375});
    // Moves 1373 to 1376 up to 1507 to 1510, keeping the order of the quarters.
    if (use.minEffect) chosen += 134;
    use.Delayed(use.ManagerOnCaster(chosen), delay);
    use.Delayed(use.ManagerOnTarget(use.Pick(1369, 1503)), delay);
    use.Delayed(use.ManagerOnTarget(use.Pick(1370, 1504)), delay);
    // These two caster effects get no delay and so lead the strike and the target effects above.
    use.ManagerOnCaster(use.Pick(1371, 1505));
    use.ManagerOnCaster(use.Pick(1372, 1506));
    use.Sound("effect\\LG_BANISHINGPOINT.wav");
}

// Rows 2320 and 2327: the caster's charge effects start once.
void ChargeOnce(const TargetUse& use, const char* waveName) {
    // Effect 890 alone is the sign that the charge is running, so it must stay among the effects
    // launched below or the charge would restart at each use.
    if (use.launch.ActorHasEffect(use.caster, 890)) return;
    use.OnCaster(886);
    use.OnCaster(890);
    use.Sound(waveName);
}

// Rows with their own logic; false for a skill that has none.
bool LaunchHandWrittenRow(int32_t skillId, const TargetUse& use) {
    // A true result keeps LaunchSkillTargetEffects from running table steps for the skill, also
    // when the row showed nothing, as 2280 does while its aura lasts.
    switch (skillId) {
        case 47:
            ArrowsAroundTarget(use);
            return true;
        case 152:
            use.launch.LaunchEffectOnObject(308, use.caster, use.target, -1);
            return true;
        case 230:
            use.launch.LaunchEffectOnObject(298, use.caster, use.target, -1);
            return true;
        case 523:
            use.launch.LaunchEffectOnObject(613, use.caster, use.target, -1);
            return true;
        case 524:
            use.launch.LaunchEffectOnObject(614, use.caster, use.target, -1);
            return true;
        case 525:
            use.launch.LaunchEffectOnObject(615, use.caster, use.target, -1);
            return true;
        case 526:
            use.launch.LaunchEffectOnObject(616, use.caster, use.target, -1);
            return true;
        case 1004:
            use.launch.LaunchEffectOnObject(600, use.caster, use.target, -1);
            return true;
        case 490:
            // The effect stays at the target's position rather than on the target, with a fixed
            // lifetime of 100 instead of one derived from the effect's duration as for ground
            // effects.
            use.launch.MakeDummyEffectLauncher(use.TargetPos(), 537, 100, 0);
            return true;
        case 715: {
            // Both launches come first; then each effect is aimed at the caster.
            CGameObject* first = use.OnTarget(1030);
            CGameObject* second = use.OnTarget(1030);
            SendMark(use, first, TargetMark::kAimCaster);
            SendMark(use, second, TargetMark::kAimCaster);
            use.Sound("effect\\LG_CANNONSPEAR.wav");
            return true;
        }
        case 728:
        case 2233:
            ArrowStorm(use);
            return true;
        case 732:
        case 2284:
            CasterAndDelayedTargetPair(use);
            return true;
        case 2037:
            EightWayCasterStrike(use);
            return true;
        case 2038:
            BurstsAroundTarget(use);
            return true;
        case 2040:
            TargetOwnedPair(use, "effect\\AB_adoramus.wav", use.Pick(1258, 1428), use.Pick(1259, 1429));
            return true;
        case 2211:
            TargetOwnedPair(use, "crimson_r.wav", use.Pick(1274, 1441), use.Pick(1275, 1442));
            return true;
        case 2212:
            DiagonalsAroundTarget(use);
            return true;
        case 2236:
            FourWayCasterStrike(use);
            return true;
        case 2258:
            RandomlyTurnedTargetEffect(use);
            return true;
        case 2278:
            CasterOwnedTowardTarget(use);
            return true;
        case 2279:
            FourWayTargetStrike(use);
            return true;
        case 2280:
            CasterAuraOnce(use);
            return true;
        case 2288:
            DelayedPierce(use);
            return true;
        case 2307:
            EightWaySpear(use);
            return true;
        case 2308:
            FourWayBanishing(use);
            return true;
        case 2320:
            ChargeOnce(use, "effect\\LG_MOONSLASHER.wav");
            // Outside the once-only check, so these two appear at every use even while the charge
            // is running.
            use.OnCaster(58);
            use.OnCaster(885);
            return true;
        case 2327:
            ChargeOnce(use, "effect\\SR_SKYNETBLOW.wav");
            use.OnTarget(548);
            use.OnTarget(550);
            return true;
        case 2330:
            use.ManagerOnCaster(use.Pick(1323, 1532));
            use.OnTarget(889);
            use.Sound("effect\\SR_TIGERCANNON.wav");
            return true;
        case 2332:
            use.ManagerOnCaster(use.Pick(1310, 1461));
            use.ManagerOnCaster(use.Pick(1311, 1462));
            // The normal id 886 is also a charge effect of ChargeOnce, but this row launches it
            // without looking for a running charge.
            use.OnCaster(use.Pick(886, 1545));
            use.Sound("effect\\SR_RAMPAGEBLASTER.wav");
            return true;
        case 2413:
            // The aim and the sound need the caster effect.
            if (CGameObject* effect = use.OnCaster(1584)) {
                SendMark(use, effect, TargetMark::kAimTarget);
                use.Sound("effect\\metalic.wav");
            }
            return true;
        case 2426:
            // Only the aim and the camera effect depend on the caster effect; the target effect
            // and the sound below follow in either case.
            if (CGameObject* effect = use.OnCaster(863)) {
                SendMark(use, effect, TargetMark::kAimTarget);
                use.launch.SendCameraEffect();
            }
            use.OnTarget(466);
            use.Sound("effect\\LG_EARTHDRIVE.wav");
            return true;
        case 5026:
            use.launch.LaunchManagerEffect(0, 1101, use.CasterPos(), 0, -1, 0);
            // The first effect belongs to no actor; this one is owned by the caster and names the
            // target as second id.
            use.launch.LaunchManagerEffect(use.CasterId(), 1100, use.CasterPos(), use.TargetId(), -1, 0);
            return true;
        case 5046:
            use.launch.LaunchManagerEffect(use.CasterId(), 1128, use.CasterPos(), use.TargetId(), -1, 0);
            use.launch.LaunchManagerEffect(use.TargetId(), 1129, use.TargetPos(), use.TargetId(), -1, 0);
            return true;
        case 8426: {
            use.Sound("effect\\화염진.wav");
            CGameObject* effect = use.OnCaster(24);
            // Without the caster effect the target effect is left out too, but the sound has
            // already been started.
            if (effect == nullptr) return true;
            use.OnTarget(17);
            SendMark(use, effect, TargetMark::kAimTarget);
            return true;
        }
        case 8435:
            use.OnTarget(466);
            // Effect 460 is added only if the target does not have it yet, while 466 is shown at
            // each use.
            if (!use.launch.ActorHasEffect(use.target, 460)) use.OnTarget(460);
            return true;
        default:
            return false;
    }
}

}  // namespace

// Tries three sources in turn, scripts, hand-written rows and table steps, and stops at the first
// that claims the skill, so effects from different sources never mix within one use.
void CClientState::LaunchSkillTargetEffects(int32_t skillId, int32_t level, CAbleToMakeEffect* caster,
                                            CAbleToMakeEffect* target) {
    if (caster == nullptr || target == nullptr) return;
    // A script that describes the skill but lists no target effects still claims it, and nothing
    // below runs.
    if (LaunchScriptTargetEffects(skillId, level, caster, target)) return;

    // The values are matched to the members of TargetUse by position, so reordering the members
    // means reordering this list.
    const TargetUse use{GetSkillEffectLaunch(), caster, target, level, m_minEffect == 1};
    if (LaunchHandWrittenRow(skillId, use)) return;
    // Steps run in table order, and a skill with no steps shows nothing.
    for (const SkillTargetStep& step : FindSkillTargetSteps(skillId)) RunStep(use, step);
}
