#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/controls/ItemLinkCaptions.h"
#include "ui/controls/UIListBox.h"

class UIItemTagButton;
class UINaviLinkButton;
class UIScrollBar;

// The scrolling list of coloured chat lines of every chat display. Each
// incoming text is wrapped to the box; every line keeps a colour and an
// extra text (the speaker's name in the chat windows). Item links and
// navigation links become link buttons, children of the box, placed over
// their captions as the rows are drawn. The box keeps at most 240 lines and
// 240 stored texts, dropping the oldest half at the limit; it follows new
// lines while the reader is at the bottom, and keeps the unwrapped texts to
// lay everything out again when its width changes or a name arrives.
//
// Messages it sends its parent: 6 (332, the line's extra text) on a double
// click of a line with an extra text; 116 at the start of every draw, so that
// the parent clears the area behind it.
class UIChatHisBox : public UIListBox {
public:
    static constexpr uint32_t kLineLimit = 240;
    static constexpr int32_t kLineHeight = 14;
    static constexpr int32_t kMsgRedrawBehind = 116;
    static constexpr int32_t kWhisperTargetId = 332;
    static constexpr int32_t kNamePendingMsg = 581;
    // The re-flow of link lines stops on texts of more lines.
    static constexpr size_t kMaxReflowLines = 23;
    static constexpr uint32_t kLinkColour = 225 | 242 << 8 | 130 << 16;

    UIChatHisBox();
    ~UIChatHisBox() override;

    void Resize(int32_t w, int32_t h) override;
    bool IsMouseTransparent() override;
    void SetShow(int32_t shown) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    using UIListBox::Create;
    void Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t transparent) override;
    // Empties the lines, their colours and extras; link buttons and stored
    // texts stay.
    void ClearItems() override;

    // Adds one text as one or more lines; link lines are wrapped here, other
    // texts are added whole. A null extra is an empty one.
    virtual void AddLine(const char* text, uint32_t colour, const char* extra);
    // Wraps a text to the box and adds its lines.
    void AddText(const char* text, uint32_t colour, const char* extra);
    // Keeps a text for laying out again (RewrapAll).
    void StoreLine(const char* text, uint32_t colour, const char* extra);
    // Empties the box and adds every stored text again.
    void RewrapAll();
    // Resizes; lays out again when the width changed and `rewrap` is set.
    void ResizeAndRewrap(int32_t w, int32_t h, bool rewrap);
    // Takes the stored texts of another box and lays them out.
    void CopyLinesFrom(const UIChatHisBox& other);
    // A name item links were waiting for has arrived: lays out again.
    void RefreshItemTags(const char* name);
    // The extra text of a line; null when there is none.
    const char* GetLineExtra(int32_t line) const;
    // The text with every readable item link replaced by its caption
    // "<" item name ">" (the name shortened to half the box width).
    std::string ItemLinksToDisplay(std::string_view text);

    std::vector<std::vector<UIItemTagButton*>> m_itemLinkGroups;   // children
    std::vector<std::vector<UINaviLinkButton*>> m_naviLinkGroups;  // children
    std::vector<uint32_t> m_lineColours;
    uint32_t m_lineLimit = kLineLimit;
    std::vector<std::string> m_lineExtras;
    std::vector<std::string> m_storedTexts;
    std::vector<uint32_t> m_storedColours;
    std::vector<std::string> m_storedExtras;

protected:
    // A readable item link of a text: its caption's place in the display
    // text, the caption and the item.
    using ItemCaption = ItemLinkCaption;

    // AddLine with the wrapping of the link lines (narrow: with breaks at
    // the width less 24) and whether a reader at the bottom is followed.
    void AddLineAs(const char* text, uint32_t colour, const char* extra, bool narrow, bool followBottom);
    // The line count at which the top line shows the newest lines.
    int32_t GetBottomPosition() const;
    void SetTopLine(int32_t line);
    // Makes the two scroll bars at `inset` pixels from the right and bottom edges.
    void MakeScrollBars(UIScrollBar* vertical, UIScrollBar* horizontal, int32_t w, int32_t h, int32_t inset);
    // After drawing line i: shows the link buttons of line i at their
    // places and parks those of lines out of view.
    void PlaceLinkButtons(int32_t line);
    void RemoveLinkButtons();
    bool IsRightToLeft() const;
    // The line after the last one shown.
    int32_t GetLastShownLine() const;

private:
    void DropOldestLines();
    std::string BuildItemDisplay(std::string_view text, std::vector<ItemCaption>& captions);
    std::vector<std::string> WrapLinkText(const std::string& display, bool narrow);
    // Adds wrapped link lines: every line after the first gets its own
    // colour and empty extra.
    void AddItemLinkLines(const char* text, uint32_t colour, bool narrow);
    void AddNaviLinkLines(const char* text, uint32_t colour, bool narrow);
    void AppendLineEntries(size_t index, uint32_t colour);
    int32_t PrefixWidth(const std::string& line, size_t length);
};
