#pragma once

#include <cstdint>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIListBox;
class WindowPlacement;

// The list, OK and Cancel of the two NPC choice windows (the menu and the
// destination list): an opaque list box (id 169) at (12, 26) over the width
// less 24 and the height less 55, and the OK (169) and Cancel (170) buttons
// at the bottom right. Enter clicks OK; Escape does nothing. Answers the list.
UIListBox* AddChoiceListAndButtons(UIFrameWnd& window, int32_t w, int32_t h);

// The menu an NPC offers during a conversation (window id 17): one line per
// piece of the server's menu text. OK hands the picked line's number
// (counted from 1 in the order the server sent the lines, hidden lines
// included) and the NPC id to the current mode; Cancel hands -1 and then
// ends the NPC conversation.
class UIChooseWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 17;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;

    static constexpr int32_t kMsgLineUp = 18;
    static constexpr int32_t kMsgLineDown = 19;
    static constexpr int32_t kMsgAddLine = 27;
    static constexpr int32_t kMsgSetNpc = 28;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgRestore = 123;

    static constexpr int32_t kModeMsgChoice = 23;
    static constexpr int32_t kModeMsgEndNpc = 40;
    static constexpr int32_t kCancelledChoice = -1;

    // Lines that carry this text are not shown, but keep their number.
    static constexpr int32_t kMsgStrHiddenLine = 666;

    static constexpr uint16_t kTagStart = 21900;
    static constexpr uint16_t kTagEnd = 21901;
    static constexpr uint16_t kTagLine = 21903;

    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kHeight = 120;

    UIChooseWnd();
    ~UIChooseWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void SaveInfo() override;
    std::vector<uint8_t> GetSaveData() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIListBox* m_listBox = nullptr;  // child
    // The number of the last line offered, hidden lines counted; -1 before any.
    int32_t m_lineCounter = -1;
    // For each shown line, its 0-based number.
    std::vector<int32_t> m_lineNumbers;
    int32_t m_npcId = 0;
    WindowPlacement* m_placement = nullptr;  // not owned

private:
    void OnButtonClick(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);
    void OnOk();
    void OnCancel();
    void AddLine(const char* text);
    void UsePlacement(WindowPlacement* record);
    void Restore(const uint8_t* bytes, size_t length);
};
