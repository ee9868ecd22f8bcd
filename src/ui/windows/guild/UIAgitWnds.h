#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"
#include "ui/controls/UIListBox.h"

class UITextViewer;

// The castles the guild owns, one name a line in the order of the guild
// store's castle ids. A right click on a castle asks the parent (the guild
// information tab) to show the castle menu beside that line (message 162
// with the point in the parent's coordinates); a left click, or a right
// click below the last castle, asks it to hide the menu (message 163).
class UIListBoxAgit : public UIListBox {
public:
    static constexpr int32_t kMsgShowMenu = 162;
    static constexpr int32_t kMsgHideMenu = 163;

    UIListBoxAgit();
    ~UIListBoxAgit() override;

    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
};

// The two-entry castle menu the guild information tab fills and shows for
// the castle at `m_castleIndex` (an index into the guild store's castle
// ids). Entry 0 asks for confirmation with the castle's costs before the
// first castle request; entry 1 sends the second castle request at once.
class UIListBoxAgitMenu : public UIListBox {
public:
    static constexpr int32_t kMsgChooseEntry = 48;
    static constexpr int32_t kNoEntry = -1;
    static constexpr int32_t kConfirmEntry = 0;
    static constexpr int32_t kDirectEntry = 1;
    // Game-mode messages of the two castle requests.
    static constexpr int32_t kModeMsgCastleConfirmed = 315;
    static constexpr int32_t kModeMsgCastleDirect = 316;
    // The confirmation box's size.
    static constexpr int32_t kBoxWidth = 310;
    static constexpr int32_t kBoxHeight = 130;

    UIListBoxAgitMenu();
    ~UIListBoxAgitMenu() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t m_hovered = kNoEntry;
    int32_t m_castleIndex = -1;

private:
    uint16_t ChosenCastleId() const;
    void AskToConfirm();
};

// The confirmation before the first castle request: the castle's name and
// costs in a text viewer, OK (172) and cancel (173). OK sends the request;
// both buttons remove the box.
class UIAgitMessageBox : public UIFrameWnd {
public:
    static constexpr int32_t kOkId = 172;
    static constexpr int32_t kCancelId = 173;

    UIAgitMessageBox();
    ~UIAgitMessageBox() override;

    // Makes the box `width` x `height` with `text` in its viewer and its buttons.
    void Setup(const std::string& text, int32_t width, int32_t height);

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    uint16_t m_castleId = 0;
    UITextViewer* m_textViewer = nullptr;  // child
};
