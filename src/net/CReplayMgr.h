#pragma once

#include <cstdint>

// The replay player. Stand-in: it keeps the speed mode that start-up sets;
// the connection and replay subsystem adds the playback.
class CReplayMgr {
public:
    static CReplayMgr& GetInstance() {
        static CReplayMgr instance;
        return instance;
    }

    void SetSpeedMode(int32_t mode) { m_speedMode = mode; }
    int32_t GetSpeedMode() const { return m_speedMode; }

private:
    CReplayMgr() = default;
    int32_t m_speedMode = 0;

    // ---- Storage services (stand-in; the replay subsystem sets the flag
    // while it plays a recorded storage list) ----
public:
    // Storage changes are taken during playback only while this is not 0.
    uint8_t m_storageFlag = 0;
    // ---- end of the storage services ----
};
