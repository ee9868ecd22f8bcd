/*
 * Plays one attack animation at a target's position and reports when it is over. The constructor
 * loads a default sprite, and the set-up message then replaces it by job, places the object and
 * records the start time. From then on OnProcess derives the frame from elapsed time alone, so
 * skipped calls do not slow the animation.
 */
#include "effect/CMandraAttackEffect.h"

#include <algorithm>
#include <string>

#include "resource/CActRes.h"

namespace {

constexpr const char* kMandraMonsterFolder = "몬스터\\";
constexpr const char* kDefaultAttack = "mandragora_atk";
constexpr int32_t kHydraJob = 1068;
constexpr float kHydraMotionSpeed = 2.0f;

// Both ends are inclusive, and a single job has first equal to last.
struct AttackJobRange {
    int32_t first;
    int32_t last;
    const char* name;
};

constexpr AttackJobRange kAttackJobs[] = {
    {1068, 1068, "hydra_atk"},           {1704, 1704, "tha_odium_ef"},
    {1709, 1709, "tha_odium_ef"},        {1781, 1781, "drosera_bullet"},
    {1884, 1884, "MAVKA_BULLET"},        {1886, 1886, "MAVKA_BULLET"},
    {1957, 1961, "ENTWEIHEN_BULLET"},    {1988, 1988, "NEPENTHES_BULLET"},
    {3732, 3732, "JP_ABYSS_BOSS_1_atk"}, {20491, 20491, "JP_ABYSS_BOSS_1_atk"},
    {3791, 3791, "jp_2017evt_atk"},
};

void LoadAttackSprite(CRenderObject& object, const char* baseName) {
    const std::string stem = std::string(kMandraMonsterFolder) + baseName;
    object.SetSprRes((stem + ".spr").c_str());
    object.SetActRes((stem + ".act").c_str());
}

}  // namespace

CMandraAttackEffect::CMandraAttackEffect() { LoadAttackSprite(*this, kDefaultAttack); }

CMandraAttackEffect::~CMandraAttackEffect() = default;

const char* CMandraAttackEffect::AttackNameOfJob(int32_t job) {
    for (const AttackJobRange& range : kAttackJobs) {
        if (job >= range.first && job <= range.last) return range.name;
    }
    return kDefaultAttack;
}

// Messages other than kMsgSetUp are ignored and not passed on to the base class. value2 carries a
// pointer to float, which needs to stay valid only during the call because SetUp copies the
// number.
intptr_t CMandraAttackEffect::SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1,
                                      intptr_t value2, intptr_t value3, intptr_t /*value4*/) {
    if (message == kMsgSetUp) {
        SetUp(static_cast<int32_t>(value1), reinterpret_cast<const float*>(value2),
              static_cast<int32_t>(value3));
    }
    return 0;
}

void CMandraAttackEffect::SetUp(int32_t targetId, const float* delay, int32_t job) {
    LoadAttackSprite(*this, AttackNameOfJob(job));
    C3dVector targetPos;
    // If no position is found for the target, a default vector is used and the effect still plays.
    m_pos = GetActorPosOrMirror(targetId, targetPos) ? targetPos : C3dVector{};
    m_visible = 1;
    m_actionStartTime = GetObjectTime();
    const float actionDelay = m_actRes != nullptr ? m_actRes->GetDelay(0) : 0.0f;
    if (actionDelay > 0.0f) m_motionSpeed = actionDelay;
    // This must follow the action file's delay, since it overrides it for this job.
    if (job == kHydraJob) m_motionSpeed = kHydraMotionSpeed;
    if (delay != nullptr) m_delay = *delay;
}

bool CMandraAttackEffect::OnProcess() {
    // Time is counted in ticks, and m_motionSpeed is the number of ticks per frame. With a delay
    // of 10, a speed of 4 and 6 motions, tick 22 shows frame 3 and tick 34 ends the animation.
    const float t = static_cast<float>(GetObjectTime() - m_actionStartTime) / kTickMs;
    if (t < m_delay) {
        m_visible = 0;
        return true;
    }
    m_visible = 1;
    if (m_motionFinished != 0) return false;
    const float played = (t - m_delay) / m_motionSpeed;
    // At least 1, so that the remainder below never divides by zero.
    const int32_t motions = m_actRes != nullptr ? std::max(m_actRes->GetMotionCount(m_curAction), 1) : 1;
    m_curFrame = static_cast<int32_t>(played) % motions;
    if (played / static_cast<float>(motions) >= 1.0f) {
        // The modulo has wrapped to frame 0 by now, so the last frame is put back.
        m_motionFinished = 1;
        m_curFrame = motions - 1;
        return false;
    }
    return true;
}
