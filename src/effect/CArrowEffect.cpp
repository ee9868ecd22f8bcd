#include "effect/CArrowEffect.h"

#include <cmath>
#include <string>

#include "resource/CActRes.h"
#include "world/LiveScene.h"

namespace {

constexpr const char* kMonsterFolder = "몬스터\\";
constexpr const char* kDefaultMissile = "skel_archer_arrow";
constexpr float kVelocityPerTick = 1.0f / CArrowEffect::kFlightTicks;

struct MissileJobRange {
    int32_t first;
    int32_t last;
    const char* name;
};

constexpr MissileJobRange kMissileJobs[] = {
    {1410, 1410, "PEACH_TREE_BULLET"},
    {1550, 1550, "PEACH_TREE_BULLET"},
    {1412, 1412, "GINSENG_BULLET"},
    {1531, 1531, "GINSENG_BULLET"},
    {1495, 1495, "STONE_SHOOTER_BULLET"},
    {20274, 20274, "STONE_SHOOTER_BULLET"},
    {1498, 1498, "WOOTAN_SHOOTER_BULLET"},
    {20275, 20275, "WOOTAN_SHOOTER_BULLET"},
    {20279, 20279, "WOOTAN_SHOOTER_BULLET"},
    {1500, 1500, "PARASITE_BULLET"},
    {1555, 1555, "PARASITE_BULLET"},
    {1664, 1664, "CANON_BULLET"},
    {1665, 1665, "CANON_BULLET_1"},
    {1666, 1666, "CANON_BULLET_2"},
    {1667, 1667, "CANON_BULLET_3"},
    {1688, 1688, "LADY_TANEE_BULLET"},
    {2021, 2021, "LADY_TANEE_BULLET"},
    {1865, 1865, "RAGGED_ZOMBIE_BULLET"},
    {2364, 2364, "PETAL_BULLET"},
    {2475, 2475, "MG_CORRUPTION_ROOT_BULLET"},
    {3882, 3882, "e_nyailo_ammo"},
    {4217, 4221, "su_soulattack"},
    {20575, 20575, "mg_corruption_root_bullet"},
};

}  // namespace

CArrowEffect::CArrowEffect() = default;

CArrowEffect::~CArrowEffect() = default;

const char* CArrowEffect::MissileNameOfJob(int32_t job) {
    for (const MissileJobRange& range : kMissileJobs) {
        if (job >= range.first && job <= range.last) return range.name;
    }
    return kDefaultMissile;
}

intptr_t CArrowEffect::SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t value2,
                               intptr_t value3, intptr_t value4) {
    const auto* shooter = reinterpret_cast<const C3dVector*>(value1);
    const auto* delay = reinterpret_cast<const float*>(value3);
    if (shooter == nullptr) return 0;
    switch (message) {
        case kMsgShootAtActor: {
            LoadMissile(MissileNameOfJob(static_cast<int32_t>(value4)));
            StartFrom(*shooter, delay);
            m_targetId = static_cast<int32_t>(value2);
            C3dVector targetPos;
            if (GetActorPosOrMirror(m_targetId, targetPos)) m_aim = targetPos;
            return 0;
        }
        case kMsgShootAtPoint: {
            const auto* target = reinterpret_cast<const C3dVector*>(value2);
            if (target == nullptr) return 0;
            LoadMissile(kDefaultMissile);
            StartFrom(*shooter, delay);
            m_aim = *target;
            m_aim.y -= kFlightHeight;
            m_targetId = 0;
            return 0;
        }
        default:
            return 0;
    }
}

void CArrowEffect::LoadMissile(const char* baseName) {
    const std::string stem = std::string(kMonsterFolder) + baseName;
    SetSprRes((stem + ".spr").c_str());
    SetActRes((stem + ".act").c_str());
}

void CArrowEffect::StartFrom(const C3dVector& shooter, const float* delay) {
    m_speedFactor = 1.0f;
    m_pos = shooter;
    m_pos.y -= kFlightHeight;
    m_start = m_pos;
    m_visible = 0;
    m_actionStartTime = GetObjectTime();
    if (delay != nullptr) m_delay = *delay;
}

void CArrowEffect::TakeOff() {
    m_visible = 1;
    C3dVector aim = m_aim;
    if (m_targetId != 0) {
        C3dVector targetPos;
        if (GetActorPosOrMirror(m_targetId, targetPos)) aim = targetPos;
    }
    aim.y -= kFlightHeight;
    m_velocity.x = (aim.x - m_pos.x) * kVelocityPerTick;
    m_velocity.y = (aim.y - m_pos.y) * kVelocityPerTick;
    m_velocity.z = (aim.z - m_pos.z) * kVelocityPerTick;
    const float distance = GetDistance3D(aim.x, aim.y, aim.z);
    // A target on the shooter's own spot leaves the velocity at zero and the
    // pace unchanged rather than dividing by zero.
    if (distance > 0.0f && distance < kShortFlight) {
        m_speedFactor = kShortFlight / distance;
        m_velocity.x *= m_speedFactor;
        m_velocity.y *= m_speedFactor;
        m_velocity.z *= m_speedFactor;
    }
    SetDirFromPos(aim.x, aim.z);
}

void CArrowEffect::AdvanceFrame() {
    ++m_steps;
    m_curAction = m_baseAction;
    if (m_steps <= static_cast<int32_t>(kFlightTicks)) return;
    const int32_t motions = m_actRes != nullptr ? m_actRes->GetMotionCount(m_curAction) : 1;
    if (m_curFrame < motions - 1) ++m_curFrame;
}

bool CArrowEffect::OnProcess() {
    const float t = static_cast<float>(GetObjectTime() - m_actionStartTime) / kTickMs;
    if (t < m_delay) return true;
    if (m_visible == 0) TakeOff();
    AdvanceFrame();
    const float cameraYaw = GetLiveScene() != nullptr ? GetLiveScene()->GetCameraRotation() : 0.0f;
    const int32_t angle = static_cast<int32_t>(-cameraYaw - m_rotation) % 360;
    m_rotationOffset = angle < 0 ? angle + 360 : angle;
    const float flown = t - m_delay;
    m_pos.x = m_start.x + m_velocity.x * flown;
    m_pos.y = m_start.y + m_velocity.y * flown;
    m_pos.z = m_start.z + m_velocity.z * flown;
    return flown <= kFlightTicks / m_speedFactor;
}
