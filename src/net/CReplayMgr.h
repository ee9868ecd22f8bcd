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

    // Speed kinds 6 to 8 play a replay back, 1 to 3 do not.
    void SetSpeedMode(int32_t mode) {
        m_speedMode = mode;
        if (mode >= 6 && mode <= 8) m_isPlaying = true;
        if (mode >= 1 && mode <= 3) m_isPlaying = false;
    }
    int32_t GetSpeedMode() const { return m_speedMode; }
    // True while a replay is being played back.
    bool IsPlaying() const { return m_isPlaying; }

private:
    CReplayMgr() = default;
    int32_t m_speedMode = 0;
    bool m_isPlaying = false;

    // ---- Storage services (stand-in; the replay subsystem sets the flag
    // while it plays a recorded storage list) ----
public:
    // Storage changes are taken during playback only while this is not 0.
    uint8_t m_storageFlag = 0;
    // ---- end of the storage services ----

    // ---- Window services (stand-in; the replay subsystem sets them from the
    // recording options) ----
public:
    static constexpr int32_t kModeRecording = 2;
    static constexpr int32_t kOptionChat = 6;
    static constexpr int32_t kOptionShortcutBar = 7;
    // 2 while a replay is being recorded.
    int32_t m_mode = 0;
    // The option bytes 0 to 8 of the recording or the replay.
    uint8_t m_options[9] = {};
    // ---- end of the window services ----
};
