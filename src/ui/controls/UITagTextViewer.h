#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/controls/TagTextViewerUIScroll.h"

class UITextButton;

// A scrolling window that shows tagged texts one below the other, each laid
// out by CCreateLineInfo into rows of text windows and link buttons, and
// answers clicks on the link buttons: a web address opens in the system's
// browser (http and https only), an item opens the item description window,
// a navigation link starts the route guide, a tip link shows the tip and a
// quest link opens the quest window.
//
// Messages it accepts (SendMsg), beyond the scrolling of its base:
//   29  a = a zero-terminated text: stored, laid out and added below the
//       texts shown (nothing for null)
//   98  from one of its link buttons, a = the button's id: the link's action
// The windows that hold a viewer set its fields directly after creating it.
class UITagTextViewer : public TagTextViewer::UIScroll {
public:
    static constexpr int32_t kMsgAddText = 29;
    static constexpr int32_t kMsgLinkClicked = 98;
    // A back colour that draws nothing of the viewer.
    static constexpr uint32_t kTransparentBack = 0xFF00FF;

    UITagTextViewer();
    ~UITagTextViewer() override;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // Deletes every text window and link button and forgets the texts; the
    // scroll bar stays.
    virtual void ClearText();

    uint32_t m_backColour = 0xFFFFFF;
    // Line width of the layout; 0 takes the window width less the left
    // margin and the bar at the first text.
    int32_t m_layoutWidth = 0;
    // Between lines, and between two texts.
    int32_t m_lineGap = 6;
    int32_t m_leftMargin = 3;
    int32_t m_topMargin = 4;
    uint32_t m_textColour = 0;
    int32_t m_fontHeight = 12;
    // Low byte: bold; high byte: italic.
    uint16_t m_styleWord = 0;
    uint8_t m_outlined = 0;
    uint32_t m_outlineColour = 0xFFFFFF;
    std::vector<std::string> m_texts;

private:
    void AppendText(const char* text);
    void OnLinkClicked(const UITextButton& button, int32_t kind);
    void OpenTipLink(const UITextButton& button);

    // The record an item link hands the description window.
    ITEM_RECORD m_linkItem;
};
