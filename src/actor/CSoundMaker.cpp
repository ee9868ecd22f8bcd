#include "actor/CSoundMaker.h"

#include <algorithm>

#include "actor/CPlayer.h"
#include "framework/CSoundMgr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// Milliseconds before construction that count as the last start, so that
// a maker without a source waits no longer than a usual period.
constexpr uint32_t kInitialWaitMs = 4000;

// The largest period a cycle can give; longer and negative cycles of a
// damaged world file are cut to the range.
constexpr double kMaxPeriodMs = 4294967295.0;

float GroundDistance(float x1, float z1, float x2, float z2) {
    const float dx = x2 - x1;
    const float dz = z2 - z1;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

CSoundMaker::CSoundMaker() : m_lastPlayTime(GetObjectTime() - kInitialWaitMs) {}

intptr_t CSoundMaker::SendMsg(CGameObject* /*sender*/, int32_t message, intptr_t value1, intptr_t /*value2*/,
                              intptr_t /*value3*/, intptr_t /*value4*/) {
    if (message == kMsgSetup && value1 != 0) SetUp(*reinterpret_cast<const RSW_SOUND*>(value1));
    return 0;
}

void CSoundMaker::SetUp(const RSW_SOUND& record) {
    m_waveName = record.waveFileName;
    m_volume = record.volume;
    m_boxWidth = record.width;
    m_boxHeight = record.height;
    m_range = record.range;
    m_pos = record.position;
    const int64_t width = record.width;
    const int64_t height = record.height;
    m_boxRadius = std::sqrt(static_cast<float>(width * width + height * height));
    const double periodMs = static_cast<double>(record.cycle) * 1000.0;
    m_period = std::isnan(periodMs) ? 0 : static_cast<uint32_t>(std::clamp(periodMs, 0.0, kMaxPeriodMs));
    m_lastPlayTime = GetObjectTime() - m_period;
}

void CSoundMaker::Render(const C3dMatrix& /*viewMatrix*/) {}

bool CSoundMaker::OnProcess() {
    if (m_boxWidth == 0) return true;
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    if (player == nullptr) return true;

    const float playerX = player->m_pos.x;
    const float playerZ = player->m_pos.z;
    if (GroundDistance(m_pos.x, m_pos.z, playerX, playerZ) - (m_boxRadius + m_range) > kNearLimit)
        return true;
    float edgeX = 0.0f;
    float edgeZ = 0.0f;
    GetEdgePoint(m_pos.x, m_pos.z, m_boxWidth, m_boxHeight, playerX, playerZ, edgeX, edgeZ);
    if (GroundDistance(playerX, playerZ, edgeX, edgeZ) - m_range > kEdgeLimit) return true;

    const uint32_t now = GetObjectTime();
    if (m_waveName.empty() || now - m_lastPlayTime <= m_period) return true;
    m_lastPlayTime = now;
    PlayAmbientWave(edgeX - playerX, 0.0f, edgeZ - playerZ, static_cast<int32_t>(m_range),
                    static_cast<int32_t>(m_range / 6.0f));
    return true;
}

void CSoundMaker::GetEdgePoint(float centerX, float centerZ, int32_t width, int32_t height, float towardX,
                               float towardZ, float& edgeX, float& edgeZ) {
    const float dx = towardX - centerX;
    const float dz = towardZ - centerZ;
    const float sx = dx < 0.0f ? -1.0f : 1.0f;
    const float sz = dz < 0.0f ? -1.0f : 1.0f;
    const float halfWidth = static_cast<float>(width) / 2.0f;
    const float halfHeight = static_cast<float>(height) / 2.0f;
    // The side is chosen by comparing the steepness of the line with the
    // rectangle's height-to-width ratio, taken as a fraction so that the
    // point found lies on the rectangle's border (a whole-number ratio would
    // put it beyond a side for any area that is not square). A line straight
    // along z (dx = 0) meets a z side; the centre itself counts as lying
    // toward +x.
    const float ratio = width != 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
    const bool alongZ = dx == 0.0f && dz != 0.0f;
    const float slope = dx != 0.0f ? dz / dx : 0.0f;
    if (!alongZ && ratio >= std::fabs(slope)) {
        const float offsetX = sx * halfWidth;
        edgeX = centerX + offsetX;
        edgeZ = centerZ + offsetX * slope;
        return;
    }
    const float offsetZ = sz * halfHeight;
    edgeZ = centerZ + offsetZ;
    edgeX = alongZ ? centerX : centerX + offsetZ / slope;
}

void CSoundMaker::PlayAmbientWave(float x, float y, float z, int32_t farDistance, int32_t nearDistance) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound != nullptr) sound->PlayWave(m_waveName.c_str(), x, y, z, farDistance, nearDistance, m_volume);
}
