#pragma once

#include <cstdint>

// Process-wide knowledge of the high-resolution counter: its frequency, the
// counter ticks in one sixtieth of a second, and whether it exists at all.
class CConfigMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();

    virtual ~CConfigMgr() = default;

    bool IsInitialised() const { return m_initialised; }
    bool IsCounterAvailable() const { return m_counterAvailable; }
    int64_t GetFrequency() const { return m_frequency; }
    int64_t GetTicksPerFrame() const { return m_ticksPerFrame; }

private:
    CConfigMgr();

    bool m_initialised = false;
    bool m_counterAvailable = false;
    int64_t m_frequency = 0;
    int64_t m_ticksPerFrame = 0;

    static CConfigMgr* s_instance;
    friend CConfigMgr* InstanceCConfigMgr();
};

// The singleton, or nullptr outside its lifetime.
CConfigMgr* InstanceCConfigMgr();

// Reads the high-resolution counter into `value`. Without a counter the value
// is the millisecond tick times 1000, kept to 32 bits. Returns nonzero.
// The singleton must exist.
int QueryCounter(int64_t& value);

// Counter ticks from `earlier` to `later`. Without a counter the readings are
// 32-bit and wrap about every 71 minutes, so their difference is taken
// modulo 2^32; a wrap then reads as the short interval it is.
int64_t CounterTicksBetween(int64_t earlier, int64_t later);
