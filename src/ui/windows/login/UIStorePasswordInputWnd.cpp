/*
 * Keeps three fixed buffers of typed characters and picks the one to fill from the entry state.
 * Appending and restarting both go through ActiveEntry, so the state must be right before either
 * is called. Buffers are emptied by overwriting them, on restart and on destruction.
 */
#include "ui/windows/login/UIStorePasswordInputWnd.h"

#include <cstring>

#include "app/CModeHost.h"
#include "ui/UILoginModeLink.h"

namespace {

// Overwrites `size` bytes in a way the compiler keeps although the bytes are
// not read again.
void WipeBytes(char* bytes, size_t size) {
    volatile char* target = bytes;
    for (size_t i = 0; i < size; ++i) target[i] = 0;
}

}  // namespace

UIStorePasswordInputWnd::UIStorePasswordInputWnd() {
    if (IsNewPassword()) m_entryState = kStateNewCode;
}

UIStorePasswordInputWnd::~UIStorePasswordInputWnd() { EmptyEntries(1); }

void UIStorePasswordInputWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {}

bool UIStorePasswordInputWnd::IsNewPassword() {
    const UILoginModeLink* login = GetLoginModeLink();
    return login != nullptr && login->IsNewSecondPassword();
}

const char* UIStorePasswordInputWnd::GetEntry(int32_t entry) const {
    // Entries count from 1; any other number yields an empty text, not null.
    if (entry < 1 || entry > kEntryCount) return "";
    return m_entries[static_cast<size_t>(entry - 1)].data();
}

int32_t UIStorePasswordInputWnd::ActiveEntry() const {
    // The check state is 0 and shares entry 1 with the current-code state; the other states equal
    // their entry number.
    return m_entryState == kStateCheck ? 1 : m_entryState;
}

void UIStorePasswordInputWnd::AppendToActiveEntry(char character) {
    std::array<char, kEntryBufferSize>& entry = m_entries[static_cast<size_t>(ActiveEntry() - 1)];
    const size_t length = std::strlen(entry.data());
    // At length 7 the character goes to index 7 and the zero to index 8, the last one. At length 8
    // the character is dropped.
    if (length + 1 >= kEntryBufferSize) return;
    entry[length] = character;
    entry[length + 1] = '\0';
}

void UIStorePasswordInputWnd::Restart(int32_t state) {
    m_entryState = state;
    m_digitCount = 0;
    // Needs the new state set above. Restarting at state 2 empties entries 2 and 3 and keeps entry
    // 1.
    EmptyEntries(ActiveEntry());
}

void UIStorePasswordInputWnd::EmptyEntries(int32_t firstEntry) {
    for (int32_t entry = firstEntry; entry <= kEntryCount; ++entry) {
        std::array<char, kEntryBufferSize>& buffer = m_entries[static_cast<size_t>(entry - 1)];
        WipeBytes(buffer.data(), buffer.size());
    }
}
