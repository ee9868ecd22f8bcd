#pragma once

#include <cstdint>
#include <functional>

// Paces a frame loop to 60 frames a second: stamps the start of each frame,
// sleeps away the rest of the frame at its end, carries any overrun so that
// the game can catch up with a few extra updates, and publishes the frames
// counted in each period of at least one second. Needs the CConfigMgr
// singleton.
class CFrameCtrl {
public:
    static constexpr double kTargetFrameTime = 1000.0 / 60.0;  // milliseconds
    // The most frames one frame catches up with. A longer overrun is dropped:
    // the game's time slips behind the clock instead of every catching-up
    // frame growing longer and leaving more to catch up with.
    static constexpr int kMaxCarriedFrames = 4;

    virtual ~CFrameCtrl() = default;

    void BeginFrame();
    // Sleeps away the rest of the target frame time, or carries the overrun.
    // A frame with time left first runs `beforeSleep` with the milliseconds
    // left (in which a picture left to show later may show), and sleeps only
    // the time left after it.
    void EndFrame(const std::function<void(double millisecondsLeft)>& beforeSleep = {});
    // Whole target frames in the carried overrun, removed from it; at most
    // kMaxCarriedFrames, and then the whole overrun is dropped.
    int TakeCarriedFrames();
    // Zeroes the overrun, the period and the counts; the frame start and the
    // target stay.
    void Reset();

    int64_t GetFramesPerSecond() const { return m_framesPerSecond; }
    double GetCarriedOverrun() const { return m_carriedOverrun; }
    double GetTargetFrameTime() const { return m_targetFrameTime; }

private:
    // Since the frame's start.
    double ElapsedMilliseconds() const;

    int64_t m_frameStart = 0;
    double m_targetFrameTime = kTargetFrameTime;
    double m_carriedOverrun = 0.0;
    int64_t m_periodStart = 0;
    int64_t m_frameCount = 0;
    int64_t m_framesPerSecond = 0;
};
