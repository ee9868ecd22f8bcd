#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIEditCtrl;

// The number an NPC asks for (window id 56): an edit of at most 12
// characters preset to "0" and selected, and OK. OK hands the leading
// integer of the text to the current mode (message 99 with the NPC id) and
// closes the dialog; an empty text does nothing. There is no cancel: Escape
// leaves the dialog open. While the mail compose window is open every
// message is refused with a line in the chat window.
//
// Messages: 6 a1 = button id, 28 a1 = the NPC id.
class UINpcEditDialogWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 56;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kMsgSetNpcId = 28;
    static constexpr int32_t kModeMsgNpcNumber = 99;
    static constexpr int32_t kNumberMaxLength = 12;
    // The service type whose prompt is in Portuguese.
    static constexpr int32_t kPortugueseServiceType = 12;
    static constexpr int32_t kMailComposeWnd = 264;
    static constexpr int32_t kMsgCloseMailFirst = 2730;
    static constexpr uint32_t kRefusalColour = 0x64FFFF;

    UINpcEditDialogWnd();
    ~UINpcEditDialogWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The integer the text begins with, as the C library's atoi reads it
    // (blanks, a sign, digits), held within the 32-bit range; 0 when the
    // text begins with no digit.
    static int32_t LeadingNumber(const char* text);

    UIEditCtrl* m_edit = nullptr;  // child
    int32_t m_npcId = -1;

protected:
    // The edit, the OK button, the focus and the default button; the edit
    // gets `maxLength` and `text`.
    void BuildControls(int32_t w, int32_t h, int32_t maxLength, const char* text);
    // True (after the chat line) while the mail compose window is open.
    static bool RefuseWhileMailIsOpen();
    std::string EditText() const;
};
