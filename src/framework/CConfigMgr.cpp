/*
 * Settles once, at construction, whether readings come from the performance counter or from the
 * millisecond clock. QueryCounter and CounterTicksBetween both follow that choice through the
 * singleton, so their readings and differences stay in the same unit.
 */
#include "framework/CConfigMgr.h"

#include <new>

#include "platform/Clock.h"
#include "platform/Services.h"

namespace {
constexpr int64_t kFallbackFrequency = 1'000'000;
constexpr int64_t kFramesPerSecondTarget = 60;
}  // namespace

CConfigMgr* CConfigMgr::s_instance = nullptr;

CConfigMgr::CConfigMgr() {
    int64_t frequency = 0;
    if (platform::GetClock().QueryPerformanceFrequency(frequency) && frequency > 0) {
        m_counterAvailable = true;
        m_frequency = frequency;
    } else {
        m_counterAvailable = false;
        // Matches the fallback readings, which are milliseconds times 1000, so one second is
        // 1,000,000 ticks.
        m_frequency = kFallbackFrequency;
    }
    // Integer division drops the remainder: the fallback frequency gives 1,000,000 / 60 = 16666.
    m_ticksPerFrame = static_cast<int64_t>(static_cast<uint64_t>(m_frequency) / kFramesPerSecondTarget);
    m_initialised = true;
}

bool CConfigMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    CConfigMgr* manager = new (std::nothrow) CConfigMgr();
    if (manager == nullptr) return false;
    if (!manager->m_initialised) {
        delete manager;
        return false;
    }
    s_instance = manager;
    return true;
}

void CConfigMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CConfigMgr* InstanceCConfigMgr() { return CConfigMgr::s_instance; }

int QueryCounter(int64_t& value) {
    platform::Clock& clock = platform::GetClock();
    if (InstanceCConfigMgr()->IsCounterAvailable()) {
        clock.QueryPerformanceCounter(value);
    } else {
        const uint32_t scaled = clock.TimeGetTime() * 1000u;  // wraps at 32 bits
        value = static_cast<int64_t>(scaled);
    }
    return 1;
}

int64_t CounterTicksBetween(int64_t earlier, int64_t later) {
    if (InstanceCConfigMgr()->IsCounterAvailable()) return later - earlier;
    // Unsigned subtraction survives the wrap: from 4294967000 to 704 gives 1000 ticks, one
    // millisecond.
    return static_cast<int64_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}
