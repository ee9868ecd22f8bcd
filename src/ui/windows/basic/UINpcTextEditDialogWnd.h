#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/windows/basic/UINpcEditDialogWnd.h"

class UIItemTagOnMegaPhone;
struct ITEM_RECORD;

// The line of text an NPC asks for (window id 100): an edit of at most 70
// characters (id 477) that may carry up to three item links, and OK. OK
// hands the text and, when there is one, its coded form to the current mode
// (message 164 with the NPC id) and closes the dialog. Texts the word
// filter rejects, link tags typed by hand and links to unknown items are
// refused with a line in the chat window and the dialog stays open.
class UINpcTextEditDialogWnd : public UINpcEditDialogWnd {
public:
    static constexpr int32_t kWindowId = 100;
    static constexpr int32_t kEditId = 477;
    static constexpr int32_t kTextMaxLength = 70;
    static constexpr int32_t kModeMsgNpcText = 164;
    static constexpr int32_t kMsgBadWord = 14;
    static constexpr int32_t kMsgForbiddenContent = 3042;
    static constexpr uint32_t kRedColour = 0x0000FF;

    UINpcTextEditDialogWnd();
    ~UINpcTextEditDialogWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Appends "<name>" of the item to the edit and registers its link; does
    // nothing when one more link does not fit.
    void AddItemLink(const ITEM_RECORD& item);

    // Made by AddItemLink, dropped as soon as it holds no link; not a child.
    std::unique_ptr<UIItemTagOnMegaPhone> m_itemTag;

private:
    void OnCommand(intptr_t buttonId);
    // Hands the tag control the edit's text and lets it rebuild; drops it
    // when no link is left.
    void RefreshItemTags();
    // Empties the edit and tells the chat window why.
    void RefuseText(int32_t msgId);
    void SendAnswer(const std::string& text, const char* linkText);
};
