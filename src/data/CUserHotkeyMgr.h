#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"

// One user binding that the account-linked settings keep.
struct USER_HOTKEY_RECORD {
    int32_t set = 0;  // 0 to 3
    int32_t position = 0;
    int32_t key1 = 0;  // virtual-key code, 0 for none
    int32_t key2 = 0;  // modifier: 0, 9 Tab, 16 Shift, 17 Ctrl, 18 Alt
    std::string description;

    bool operator==(const USER_HOTKEY_RECORD&) const = default;
};

// The program's side of the user key bindings. The hotkey script keeps the
// default and the user binding of every list position of its four sets;
// this manager asks it which positions carry a user binding, changes
// bindings, and has it write or clear the user key file. The script calls
// take the set number plus one. The four sets, in the order of the settings
// window's tabs: 0 and 3 the two skill-bar sets, 1 the interface keys, 2 the
// emotion keys.
class CUserHotkeyMgr {
public:
    static constexpr int32_t kSetCount = 4;
    // The user key file, relative to the client folder.
    static constexpr const char* kUserKeyFilePath = "SaveData\\UserKeys_s.lua";
    // Where the script writes a new key file before it replaces the old one.
    static constexpr const char* kUserKeyScratchPath = "SaveData\\UserKeys_s.lua.new";

    // False when the manager exists already or could not be built.
    static bool CreateInstance();
    static void DestroyInstance();
    static CUserHotkeyMgr* GetInstance() { return s_instance; }

    virtual ~CUserHotkeyMgr();

    // The set shown on a tab of the settings window: 1 -> 3, 2 -> 1, 3 -> 2,
    // any other -> 0.
    static int32_t TabToSetIndex(int32_t tab);

    // Forgets the collected bindings and clears both counters.
    void Reset();
    // Rebuilds the list of user bindings: sets in tab order, entries in
    // order, positions whose user binding has a description.
    void CollectUserHotkeys();
    // Whether a position carries a user binding while its default is a real one.
    bool HasUserHotkeys();
    // Whether the account-linked settings should store the bindings.
    bool NeedsServerSave();
    // Makes (key1, key2, description) the user binding of a position; false
    // when the script call failed.
    bool ChangeHotkey(int32_t set, int32_t position, int32_t key1, int32_t key2,
                      const std::string& description);
    // Has the script write the user key file; false when the file was left as it was.
    bool SaveHotkeyFile();
    // Has the script drop the user bindings and clear the user key file;
    // false when the file was left as it was.
    bool ClearHotkeyFile();

    // The script's user binding ("GetUserHotKeyInfo") and default binding
    // ("GetOriginalHotKeyInfo") of a position; false when the call failed.
    // An empty description means no binding.
    static bool GetUserHotkeyInfo(int32_t set, int32_t position, CClientState::HOTKEY_RECORD& record);
    static bool GetOriginalHotkeyInfo(int32_t set, int32_t position, CClientState::HOTKEY_RECORD& record);
    // The text the script shows for a key and modifier ("GetKeyDes"); empty
    // when the call failed.
    static std::string GetKeyDes(int32_t key, int32_t modifier);

    const std::vector<USER_HOTKEY_RECORD>& GetUserHotkeys() const { return m_userHotkeys; }

    bool m_constructed = false;
    // Changes applied in the settings window since the last Reset.
    int32_t m_changeCount = 0;
    // The last account-linked data held user hotkeys.
    bool m_serverHadHotkeys = false;
    std::vector<USER_HOTKEY_RECORD> m_userHotkeys;
    int32_t m_setCount = kSetCount;

private:
    CUserHotkeyMgr();
    // Calls the script function `function` with the scratch path, then puts
    // what it wrote in place of the user key file in one step.
    bool RunKeyFileWriter(const char* function);

    static CUserHotkeyMgr* s_instance;
};
