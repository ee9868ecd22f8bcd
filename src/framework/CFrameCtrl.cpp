/*
 * BeginFrame and EndFrame bracket a frame; EndFrame either sleeps or adds to the overrun that
 * TakeCarriedFrames later turns into whole frames. Times come from QueryCounter readings,
 * converted through the CConfigMgr frequency.
 */
#include "framework/CFrameCtrl.h"

#include "framework/CConfigMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"

void CFrameCtrl::BeginFrame() {
    QueryCounter(m_frameStart);
    ++m_frameCount;

    int64_t now = 0;
    QueryCounter(now);
    // The period is measured in single precision, as the frame counter
    // always has been; it only decides when a second has passed.
    const double ticks = static_cast<double>(CounterTicksBetween(m_periodStart, now));
    const float scaled = static_cast<float>(ticks) * 1000.0f;
    const double elapsed = static_cast<double>(scaled) / static_cast<double>(InstanceCConfigMgr()->GetFrequency());
    if (elapsed >= 1000.0) {
        QueryCounter(m_periodStart);
        m_framesPerSecond = m_frameCount;
        m_frameCount = 0;
    }
}

void CFrameCtrl::EndFrame(const std::function<void(double millisecondsLeft)>& beforeSleep) {
    double elapsed = ElapsedMilliseconds();
    if (m_targetFrameTime >= elapsed && beforeSleep) {
        beforeSleep(m_targetFrameTime - elapsed);
        // Measured again because the callback used some of the time; if it ran past the target,
        // the excess is carried as overrun instead.
        elapsed = ElapsedMilliseconds();
    }
    if (m_targetFrameTime >= elapsed) {
        // The cast rounds down: 6.4 ms left sleeps 6.
        platform::GetClock().Sleep(static_cast<uint32_t>(m_targetFrameTime - elapsed));
    } else {
        m_carriedOverrun += elapsed - m_targetFrameTime;
    }
}

double CFrameCtrl::ElapsedMilliseconds() const {
    int64_t now = 0;
    QueryCounter(now);
    const double ticks = static_cast<double>(CounterTicksBetween(m_frameStart, now));
    return ticks / static_cast<double>(InstanceCConfigMgr()->GetFrequency()) * 1000.0;
}

int CFrameCtrl::TakeCarriedFrames() {
    const double frames = m_carriedOverrun / m_targetFrameTime;
    // With the default target, 100 ms of overrun is 6 frames, so 4 are returned and the rest is
    // dropped; 40 ms is 2.4 frames, so 2 are returned and about 6.7 ms stays.
    if (frames >= kMaxCarriedFrames + 1) {
        m_carriedOverrun = 0.0;
        return kMaxCarriedFrames;
    }
    const int wholeFrames = static_cast<int>(frames);
    m_carriedOverrun -= wholeFrames * m_targetFrameTime;
    return wholeFrames;
}

void CFrameCtrl::Reset() {
    m_carriedOverrun = 0.0;
    m_periodStart = 0;
    m_frameCount = 0;
    m_framesPerSecond = 0;
}
