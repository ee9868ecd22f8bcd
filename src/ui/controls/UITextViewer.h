#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/controls/UIListBox.h"

class UITextButton;

// The read-only, scrolling text panel: a list box whose items are the display
// lines of the texts handed to it with message 29. Colour codes ("^RRGGBB")
// switch the drawing colour and carry on from line to line. Web, tip,
// navigation, item and quest links in a text become underlined link buttons,
// children of the viewer, laid over the linked words and placed again on
// every scroll; a click on one opens what it links to.
//
// Messages it accepts (SendMsg), beyond the list box's scrolling:
//   29  a = text (read only), b = bytes per line (0: 35; 138: 38-byte pieces
//       drawn white and outlined), c = leave room for the scroll bar,
//       d = wrap by pixel width
//   18 / 19  one line up / down while the text does not fit
//   98  from one of its link buttons: the link was clicked
class UITextViewer : public UIListBox {
public:
    static constexpr int32_t kMsgAddText = 29;
    static constexpr int32_t kDefaultCharsPerLine = 35;
    static constexpr int32_t kSplitForm = 138;
    static constexpr int32_t kSplitPieceBytes = 38;
    static constexpr int32_t kLineHeight = 18;

    // Window ids of the link buttons.
    static constexpr int32_t kUrlLinkId = 422;
    static constexpr int32_t kNaviLinkId = 423;
    static constexpr int32_t kItemLinkId = 449;
    static constexpr int32_t kTipLinkId = 502;
    static constexpr int32_t kQuestLinkId = 524;

    UITextViewer();
    ~UITextViewer() override;

    using UIListBox::Create;
    void Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t transparent) override;
    // Removes the lines and every link button.
    void ClearItems() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The bytes of all line texts together.
    int32_t GetTextLength() const;
    // Copies the first `length` bytes of all line texts together (no
    // separators, no terminating 0) into `buffer`; all of them for 0 and for
    // a length above the total. False for a null buffer.
    bool CopyText(char* buffer, int32_t length) const;

    const std::vector<UITextButton*>& GetLinkButtons() const { return m_linkButtons; }

    // Background while not transparent, and the outline colour (0xAABBGGRR).
    uint32_t m_colour = 0;
    // Tip links over several lines get one button per line.
    uint8_t m_splitTipLinks = 0;
    // The text is drawn outlined in m_colour, bold while m_outlineBold is set.
    uint8_t m_outline = 0;
    uint8_t m_outlineBold = 0;

private:
    // A link of the text: where its opening tag starts in the text, the shown
    // words and the parameter text of its "<INFO>" part.
    struct Link {
        size_t position = 0;
        std::string shown;
        std::string parameters;
    };
    struct LinkKind {
        std::string_view open;
        std::string_view close;
        int32_t windowId = 0;
    };

    void AddText(const std::string& text, int32_t perLine, bool barFlag, bool pixelWrap);
    void AddWrappedLines(const std::string& display, int32_t perLine, bool barFlag, bool pixelWrap);
    void MakeLinkButtons(const LinkKind& kind, const std::string& text, size_t firstLine);
    // The line (from firstLine on) on which a display offset lies and the
    // offset within that line's text without colour codes; false when the
    // offset lies beyond the lines.
    bool LocateOffset(size_t offset, size_t firstLine, size_t& line, size_t& column) const;
    // The pixel width of the first `column` bytes of a line without colour codes.
    int32_t LinePrefixWidth(size_t line, size_t column);
    UITextButton* MakeLinkButton(const LinkKind& kind, const std::string& shown,
                                 const std::string& parameters, size_t line, int32_t x);
    void MakeSplitTipButtons(const LinkKind& kind, const Link& link, size_t offset, size_t firstLine);
    // Shows the buttons of the rows in view at their lines, moved by the
    // change of the horizontal offset since `oldScrollX`; hides the others.
    void PlaceLinkButtons(int32_t oldScrollX);
    void RemoveLinkButtons();

    void OnLinkClicked(const UITextButton& button);
    void OpenTipLink(const UITextButton& button);

    std::vector<UITextButton*> m_linkButtons;  // children: freed with the children
    bool m_plainLineMode = false;
    ITEM_RECORD m_linkItem;  // the record an item link hands the description window
};
