#pragma once

#include <cstdint>

// What an edit control (a child window whose GetKind is 2) offers the
// replay events of its parent: its text, and whether it is a masked field
// whose text must never leave the control.
class UIEditTextAccess {
public:
    virtual ~UIEditTextAccess() = default;

    // The text, zero-terminated.
    virtual const char* GetText() = 0;
    // Its length in bytes.
    virtual int32_t GetTextLength() = 0;
    // Replaces the text (cut to the control's maximum length).
    virtual void SetText(const char* text) = 0;
    // True for a masked input such as a password field.
    virtual bool IsPasswordField() = 0;
};
