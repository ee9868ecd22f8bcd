#pragma once

// The whisper block list kept by the web service. Stand-in: the web-service client adds
// the list and its requests.
class CWhisperBlockMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CWhisperBlockMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CWhisperBlockMgr* GetInstance() { return s_instance; }

private:
    inline static CWhisperBlockMgr* s_instance = nullptr;
};
