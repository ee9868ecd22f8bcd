#pragma once

#include <cstdint>
#include <map>
#include <string>

// The dictionary of player names by character id. Stand-in: the game data managers add the names.
class CPlayerNameDictionary {
public:
    // False when the manager exists already.
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CPlayerNameDictionary();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CPlayerNameDictionary* GetInstance() { return s_instance; }

private:
    inline static CPlayerNameDictionary* s_instance = nullptr;

    // ---- Names by character id (stand-in: the names are set directly; the
    // game data managers fill them from the name packets) ----
public:
    std::map<int32_t, std::string> m_names;
    // ---- end of the names by character id ----
};

// The name of a character id from the dictionary; empty when unknown or when
// there is no dictionary.
inline std::string GetPlayerNameByID(int32_t charId) {
    const CPlayerNameDictionary* dictionary = CPlayerNameDictionary::GetInstance();
    if (dictionary == nullptr) return {};
    const auto found = dictionary->m_names.find(charId);
    return found != dictionary->m_names.end() ? found->second : std::string();
}
