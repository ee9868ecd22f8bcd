/*
 * Connects the program to the key bindings held by the hotkey script. Queries and changes go
 * straight to the script through the client state's Lua bridge, so nothing here caches a binding
 * except the list that CollectUserHotkeys builds. Saving and clearing share one path, which lets
 * the script write a scratch file and then swaps its content into the key file. Without a Lua
 * bridge the script calls fail and return false or an empty text.
 */
#include "data/CUserHotkeyMgr.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "script/CLuaBridge.h"

CUserHotkeyMgr* CUserHotkeyMgr::s_instance = nullptr;

namespace {

CLuaBridge* HotkeyScript() { return GetClientState().m_luaState; }

// One "dd>ddss" binding query of the hotkey script.
bool QueryHotkeyBinding(const char* function, int32_t set, int32_t position,
                        CClientState::HOTKEY_RECORD& record) {
    // Emptied first, so a failed call leaves no old binding in the caller's record.
    record = {};
    CLuaBridge* lua = HotkeyScript();
    if (lua == nullptr) return false;
    int32_t key1 = 0;
    int32_t key2 = 0;
    const char* keyText = nullptr;
    const char* description = nullptr;
    // The script counts sets from 1: set 3 is sent as 4, while the position goes out unchanged.
    // True means only that the call worked; callers test the description to learn whether a
    // binding exists.
    if (!lua->CallFunc(function, "dd>ddss", set + 1, position, &key1, &key2, &keyText, &description))
        return false;
    record.keyCode = key1;
    record.modifier = key2;
    if (keyText != nullptr) record.keyName = keyText;
    if (description != nullptr) record.description = description;
    return true;
}

}  // namespace

CUserHotkeyMgr::CUserHotkeyMgr() { m_constructed = true; }

CUserHotkeyMgr::~CUserHotkeyMgr() = default;

bool CUserHotkeyMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    auto* manager = new CUserHotkeyMgr();
    if (!manager->m_constructed) {
        delete manager;
        return false;
    }
    s_instance = manager;
    return true;
}

void CUserHotkeyMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

int32_t CUserHotkeyMgr::TabToSetIndex(int32_t tab) {
    switch (tab) {
        case 1:
            return 3;
        case 2:
            return 1;
        case 3:
            return 2;
        // Covers tab 0 as well as numbers out of range. Walking tabs 0 to 3 therefore visits the
        // sets in the order 0, 3, 1, 2.
        default:
            return 0;
    }
}

// Touches only this manager's own state; the bindings in the script stay as they are.
void CUserHotkeyMgr::Reset() {
    m_userHotkeys.clear();
    m_changeCount = 0;
    m_serverHadHotkeys = false;
}

void CUserHotkeyMgr::CollectUserHotkeys() {
    m_userHotkeys.clear();
    CClientState& state = GetClientState();
    for (int32_t tab = 0; tab < m_setCount; ++tab) {
        const int32_t set = TabToSetIndex(tab);
        const int32_t count = state.GetOriginalHotKeyListSize(set);
        for (int32_t entry = 0; entry < count; ++entry) {
            const int32_t position = state.GetHotKeyListPos(set, entry);
            // The list has no position for this entry, so there is nothing to ask the script.
            if (position == -1) continue;
            CClientState::HOTKEY_RECORD user;
            if (!GetUserHotkeyInfo(set, position, user) || user.description.empty()) continue;
            m_userHotkeys.push_back({set, position, user.keyCode, user.modifier, user.description});
        }
    }
}

// Asks the script afresh and neither reads nor changes m_userHotkeys. It is stricter than
// CollectUserHotkeys, as the default binding needs a description too, and it stops at the first
// match.
bool CUserHotkeyMgr::HasUserHotkeys() {
    CClientState& state = GetClientState();
    for (int32_t tab = 0; tab < m_setCount; ++tab) {
        const int32_t set = TabToSetIndex(tab);
        const int32_t count = state.GetOriginalHotKeyListSize(set);
        for (int32_t entry = 0; entry < count; ++entry) {
            const int32_t position = state.GetHotKeyListPos(set, entry);
            if (position == -1) continue;
            CClientState::HOTKEY_RECORD user;
            if (!GetUserHotkeyInfo(set, position, user) || user.description.empty()) continue;
            CClientState::HOTKEY_RECORD original;
            if (GetOriginalHotkeyInfo(set, position, original) && !original.description.empty()) return true;
        }
    }
    return false;
}

bool CUserHotkeyMgr::NeedsServerSave() {
    // Any change is enough. Without one, bindings are stored only if the last account data held
    // none: with m_changeCount 0 and m_serverHadHotkeys true the answer is false, and the script
    // is not asked.
    if (m_changeCount > 0) return true;
    return !m_serverHadHotkeys && HasUserHotkeys();
}

bool CUserHotkeyMgr::ChangeHotkey(int32_t set, int32_t position, int32_t key1, int32_t key2,
                                  const std::string& description) {
    CLuaBridge* lua = HotkeyScript();
    if (lua == nullptr) return false;
    // The script takes the description before the two keys, unlike this method's own parameters.
    // Neither m_changeCount nor the collected list is updated here.
    return lua->CallFunc("ChangeUserHotKey", "ddsdd", set + 1, position, description.c_str(), key1, key2);
}

bool CUserHotkeyMgr::SaveHotkeyFile() { return RunKeyFileWriter("SaveUserHotKeys2"); }

bool CUserHotkeyMgr::ClearHotkeyFile() { return RunKeyFileWriter("ClearUserHotKeys"); }

// The script writes the file through the plain file functions, which leave a
// cut-off file behind when the program stops midway. So it writes a scratch
// file, and only a whole one replaces the key file, in one atomic step.
bool CUserHotkeyMgr::RunKeyFileWriter(const char* function) {
    CLuaBridge* lua = HotkeyScript();
    if (lua == nullptr) return false;
    platform::FileSystem& files = platform::GetFileSystem();
    // Removes a leftover of an interrupted run, which could otherwise be read back below as the
    // new file.
    files.RemoveFile(kUserKeyScratchPath);
    const bool written = lua->CallFunc(function, "s", kUserKeyScratchPath);
    // Only a file that the next start reads back replaces the key file.
    std::vector<uint8_t> bytes;
    const bool read = platform::ReadSavedFile(files, kUserKeyScratchPath, bytes);
    // The content is in memory by now, so the scratch file can go whether or not the steps before
    // succeeded.
    files.RemoveFile(kUserKeyScratchPath);
    if (!written || !read) return false;
    return files.WriteFileAtomically(kUserKeyFilePath, bytes.data(), bytes.size());
}

bool CUserHotkeyMgr::GetUserHotkeyInfo(int32_t set, int32_t position, CClientState::HOTKEY_RECORD& record) {
    return QueryHotkeyBinding("GetUserHotKeyInfo", set, position, record);
}

bool CUserHotkeyMgr::GetOriginalHotkeyInfo(int32_t set, int32_t position,
                                           CClientState::HOTKEY_RECORD& record) {
    return QueryHotkeyBinding("GetOriginalHotKeyInfo", set, position, record);
}

std::string CUserHotkeyMgr::GetKeyDes(int32_t key, int32_t modifier) {
    CLuaBridge* lua = HotkeyScript();
    const char* text = nullptr;
    // The order of the tests matters: the bridge is checked before the call, and the text only
    // after the call has had its chance to set it.
    if (lua == nullptr || !lua->CallFunc("GetKeyDes", "dd>s", key, modifier, &text) || text == nullptr)
        return {};
    return text;
}
