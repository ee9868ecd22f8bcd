#pragma once

// The character-linked user data of the web service. Stand-in: it counts the
// saves asked for; the web-service client adds the data and the save work.
class CCharacterLinkedUserDataMgr {
public:
    static bool CreateInstance() {
        if (s_instance != nullptr) return false;
        s_instance = new CCharacterLinkedUserDataMgr();
        return true;
    }
    static void DestroyInstance() {
        delete s_instance;
        s_instance = nullptr;
    }
    static CCharacterLinkedUserDataMgr* GetInstance() { return s_instance; }

    void RequestSave() { ++m_pendingSaves; }
    int GetPendingSaveCount() const { return m_pendingSaves; }

private:
    inline static CCharacterLinkedUserDataMgr* s_instance = nullptr;
    int m_pendingSaves = 0;
};
