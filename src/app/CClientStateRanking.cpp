/*
 * A flag of 1 puts one repeating schedule holding the packet on the time scheduler, any other flag
 * marks it dead, and m_rankingScheduleId carries its id between calls, so that a second start
 * finds the live one and does nothing.
 */
#include <memory>

#include "app/CClientState.h"
#include "data/CShowRankingScheduler.h"
#include "framework/CTimeScheduler.h"
#include "platform/Clock.h"
#include "platform/Services.h"

namespace {

// The display looks for the ranked names once a second and waits at most
// three seconds for them.
constexpr int32_t kRankingInterval = 1;
constexpr int32_t kRankingTimeout = 3;

}  // namespace

void CClientState::StartRankingDisplay(int32_t flag, const uint8_t* packet, size_t length) {
    CTimeScheduler* scheduler = CTimeScheduler::GetInstance();
    if (scheduler == nullptr) return;
    CSchedule* running = scheduler->FindSchedule(m_rankingScheduleId);
    const bool live = running != nullptr && running->m_alive;
    if (flag != 1) {
        if (live) running->m_alive = false;
        return;
    }
    if (live) return;
    const int64_t now = platform::GetClock().UnixTime();
    auto display = std::make_unique<CShowRankingScheduler>(now, kRankingInterval, CSchedule::kRepeating);
    display->m_timeout = kRankingTimeout;
    display->SetPacket(packet, length);
    display->Run(now);
    // The id must be read here, because the move below gives the schedule away.
    m_rankingScheduleId = display->m_id;
    scheduler->AddSchedule(std::move(display));
}
