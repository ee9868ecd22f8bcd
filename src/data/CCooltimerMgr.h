#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "data/CCooltimer.h"

// Named seam: effects draw the cooldown clocks through this manager, which needs nothing of the game mode.
// The cooldown clocks: the timers of the status icons, kept by id, and the
// queue of clock overlays drawn this frame. A clock is a dark translucent fan
// over the part of the cooldown still to run, sweeping clockwise from 12
// o'clock as the time goes.
class CCooltimerMgr {
public:
    // The fan: the centre and 23 points on the edge of the clock's square.
    static constexpr int32_t kClockVertexCount = 24;
    static constexpr uint32_t kClockColour = 0x80000000;
    // The render flags the queued clocks are drawn with: over everything,
    // without depth test.
    static constexpr uint32_t kClockRenderFlags = RPF_SORTED | RPF_NOZ;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    // Null before CreateInstance.
    static CCooltimerMgr* GetInstance() { return s_instance; }

    // The timer of a status icon: replaces the timer of that id.
    void StartTimer(int32_t id, int32_t total, uint32_t start, int32_t elapsed);
    void EraseTimer(int32_t id);
    // The timer of that id, or null.
    CCooltimer* FindTimer(int32_t id) const;

    // Queues the clock of `timer` over the area of half-width `halfWidth` and
    // half-height `halfHeight` whose top-left corner is (originX + timer x +
    // x, originY + timer y + y): the callers pass half the size of the icon
    // the clock covers. With a positive `limit`, a timer at y `limit` or
    // below (a hidden row of its window) is not drawn. Nothing is queued for
    // a timer that has run out or no timer. The clock is taken at the time of
    // the call: the timer may go before the queue is drawn.
    void DrawClock(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight, const CCooltimer* timer,
                   int32_t limit = 0, int32_t originX = 0, int32_t originY = 0);
    // Hands the queued clocks to the renderer (g_renderer), or drops them
    // when `suppressed`, and empties the queue.
    void RenderQueuedClocks(bool suppressed);

    size_t GetQueuedClockCount() const { return m_queuedClocks.size(); }

    // The time cooldowns are measured in: the replay clock while a replay
    // plays, else the game clock.
    static uint32_t Now();

private:
    using ClockFan = std::array<TLVERTEX, kClockVertexCount>;

    CCooltimerMgr() = default;

    std::map<int32_t, std::unique_ptr<CCooltimer>> m_timers;
    std::vector<ClockFan> m_queuedClocks;
    inline static CCooltimerMgr* s_instance = nullptr;
};
