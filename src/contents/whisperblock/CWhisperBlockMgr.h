#pragma once

#include <cstdint>
#include <set>
#include <string>

// The names whose whispers and chat lines the player has blocked. The game
// mode sends the block request again for every name at each map entry. The
// account-linked user data (a web service) loads and saves the list; until
// that client exists, the list lives for the program run.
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

    // Adds the name's text up to its first zero byte; a listed name stays once.
    void AddName(const std::string& name);
    void RemoveName(const std::string& name);
    bool IsBlocked(const std::string& name) const;
    void Clear();
    // Empties the list and forgets that it was loaded, without counting a change.
    void Reset();

    // Set once a loaded list was applied; changes count only while it is set.
    bool m_loaded = false;
    // The changes since the list was loaded (every add, remove and clear,
    // whether or not it changed the set).
    int64_t m_changeCount = 0;
    // In the standard string order, compared exactly.
    std::set<std::string> m_names;

private:
    void CountChange();

    inline static CWhisperBlockMgr* s_instance = nullptr;
};
