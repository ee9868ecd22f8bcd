#pragma once

// The user hotkey manager; the chat and map windows add the hotkeys.
class CUserHotkeyMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CUserHotkeyMgr* GetInstance() { return s_instance; }

private:
    static CUserHotkeyMgr* s_instance;
};
