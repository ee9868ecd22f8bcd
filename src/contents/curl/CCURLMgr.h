#pragma once

#include <string>

// The HTTP library of the web services: initialised once for the process in
// the start-up chain (before any worker thread runs) and cleaned up at
// shut-down after the workers have ended. It also converts texts between the
// client's code page and UTF-8, the encoding of every web form and answer;
// the conversions keep no state and may be called from any thread.
class CCURLMgr {
public:
    // False when the manager exists already or the library could not be
    // initialised.
    static bool CreateInstance();
    static void DestroyInstance();
    static CCURLMgr* GetInstance() { return s_instance; }

    virtual ~CCURLMgr();

    CCURLMgr(const CCURLMgr&) = delete;
    CCURLMgr& operator=(const CCURLMgr&) = delete;

    // The text in the client's code page, as UTF-8.
    static std::string AnsiToUtf8(const std::string& text);
    // UTF-8 text in the client's code page, up to its first zero byte.
    static std::string Utf8ToAnsi(const std::string& text);

    bool IsInitialised() const { return m_initialised; }

private:
    CCURLMgr();

    bool m_initialised = false;

    inline static CCURLMgr* s_instance = nullptr;
};
