/*
 * Keeps status timers by id and draws cooldown clocks in two stages. DrawClock turns a timer into
 * finished screen vertices and queues them; RenderQueuedClocks later copies the queue into
 * renderer primitives and empties it. Since the queue holds vertices and no timer pointers, a
 * timer may be replaced or erased between the two. Timers and queue both belong to the single
 * instance and go with it.
 */
#include "data/CCooltimerMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"

namespace {

// Depth and reciprocal w of screen overlays: in front of everything.
constexpr float kClockZ = 0.000001f;
constexpr float kClockRhw = 0.999999f;

TLVERTEX ClockVertex(float x, float y) {
    TLVERTEX vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = kClockZ;
    vertex.rhw = kClockRhw;
    vertex.diffuse = CCooltimerMgr::kClockColour;
    return vertex;
}

// The point where the ray from the centre at `turn` (0 at 12 o'clock, 1 a
// full turn clockwise) leaves the rectangle of the given half extents.
TLVERTEX EdgePoint(float centreX, float centreY, float halfWidth, float halfHeight, double turn) {
    const double angle = turn * 2.0 * std::numbers::pi;
    const double dx = std::sin(angle);
    const double dy = -std::cos(angle);
    // The ray ends at whichever side it meets first, hence the smaller of two distances. A
    // component near 0 runs parallel to that pair of sides and is skipped, which also avoids a
    // division by zero. At turn 0.25 dx is 1 and dy about 0, so the reach is halfWidth and the
    // point is the middle of the right side.
    double reach = std::numeric_limits<double>::max();
    if (std::abs(dx) > 1e-9) reach = std::min(reach, halfWidth / std::abs(dx));
    if (std::abs(dy) > 1e-9) reach = std::min(reach, halfHeight / std::abs(dy));
    return ClockVertex(centreX + static_cast<float>(dx * reach), centreY + static_cast<float>(dy * reach));
}

}  // namespace

bool CCooltimerMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CCooltimerMgr();
    return true;
}

void CCooltimerMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CCooltimerMgr::StartTimer(int32_t id, int32_t total, uint32_t start, int32_t elapsed) {
    // Replacing an entry destroys the old timer, so a pointer from FindTimer for this id must not
    // be kept across this call.
    m_timers[id] = std::make_unique<CCooltimer>(id, 0, 0, total, start, elapsed, 0);
}

void CCooltimerMgr::EraseTimer(int32_t id) { m_timers.erase(id); }

CCooltimer* CCooltimerMgr::FindTimer(int32_t id) const {
    const auto found = m_timers.find(id);
    return found != m_timers.end() ? found->second.get() : nullptr;
}

uint32_t CCooltimerMgr::Now() {
    // A timer's start must come from this same clock, or the elapsed fraction means nothing.
    CReplayMgr& replay = CReplayMgr::GetInstance();
    if (replay.IsPlaying()) return replay.GetReplayTime();
    return platform::GetClock().TimeGetTime();
}

void CCooltimerMgr::DrawClock(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight,
                              const CCooltimer* timer, int32_t limit, int32_t originX, int32_t originY) {
    if (timer == nullptr || halfWidth <= 0 || halfHeight <= 0) return;
    // The limit is compared with the timer's own y, before the origin and offset are added.
    if (limit > 0 && timer->GetY() >= limit) return;
    const double gone = timer->GetElapsedFraction(Now());
    if (gone >= 1.0) return;

    const float hw = static_cast<float>(halfWidth);
    const float hh = static_cast<float>(halfHeight);
    const float centreX = static_cast<float>(originX + timer->GetX() + x) + hw;
    const float centreY = static_cast<float>(originY + timer->GetY() + y) + hh;
    ClockFan fan;
    fan[0] = ClockVertex(centreX, centreY);
    constexpr int32_t kEdgePoints = kClockVertexCount - 1;
    for (int32_t i = 0; i < kEdgePoints; ++i) {
        // The points run from the current hand position to the full turn, both included. With gone
        // = 0.5 the first lies at 6 o'clock, the last at 12 o'clock, and the 22 steps between them
        // each cover 0.5 / 22 of a turn.
        const double turn = gone + (1.0 - gone) * i / (kEdgePoints - 1);
        fan[static_cast<size_t>(i) + 1] = EdgePoint(centreX, centreY, hw, hh, turn);
    }
    m_queuedClocks.push_back(fan);
}

void CCooltimerMgr::RenderQueuedClocks(bool suppressed) {
    if (!suppressed && g_renderer != nullptr) {
        for (const ClockFan& fan : m_queuedClocks) {
            TLVERTEX* vertices = g_renderer->AllocVertices(kClockVertexCount);
            RPRIM* prim = g_renderer->AllocVertexPrim();
            std::copy(fan.begin(), fan.end(), vertices);
            prim->vertices = vertices;
            prim->vertexCount = kClockVertexCount;
            prim->texture = CTextureCache::GetInstance().GetDefaultTexture();
            prim->primType = platform::PrimitiveType::TriangleFan;
            prim->firstPass = 1;
            g_renderer->AddPrim(prim, kClockRenderFlags);
        }
    }
    // Runs in every case, also without a renderer, so that clocks of one frame never pile up into
    // the next.
    m_queuedClocks.clear();
}
