#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemRecord.h"
#include "ui/controls/UIListBox.h"

class UITagButton;

// One kind of tag a tag list recognises: the id its buttons get and its
// opening and closing texts.
struct CTagPrototype {
    int32_t id = 0;
    std::string openTag;
    std::string closeTag;
};

// The tag kinds in the order they are searched: navigation references,
// item references and item links.
const std::vector<CTagPrototype>& TagPrototypes();

// One tag span found in a raw text: its kind (row of TagPrototypes), the
// byte offset of its opening tag and the span itself, tags included.
struct STagString {
    int32_t prototypeIndex = 0;
    int32_t position = 0;
    std::string text;
};

// A scrolling list of lines of tagged text. Navigation references
// ("<NAVI>shown<INFO>name,x,y...</INFO></NAVI>"), item references
// ("<ITEM>shown<INFO>id,type</INFO></ITEM>") and item links
// ("<ITEML>code</ITEML>") are replaced by their display texts, and each gets
// an underlined tag button over its place in the line: a navigation tag
// starts the route guide, an item tag opens the item window (12) on its item.
// Plain text can be added too, wrapped by bytes or by pixels. The lines are
// not selectable.
//
// Messages it accepts (SendMsg), beyond the list box's:
//   7-12  scrolling, then the tag buttons placed for the new top line
//   18/19 one line up / down while the scroll bar is active
//   29    a1 text, a2 width, a3 scroll-bar flag, a4 wrap flag: AddText
//   98    a1 tag id, sender the tag button: OnTagClick
class UITagListBox : public UIListBox {
public:
    static constexpr int32_t kNaviTagId = 423;
    static constexpr int32_t kItemTagId = 449;
    static constexpr int32_t kItemLinkTagId = 486;

    static constexpr int32_t kMsgLineUp = 18;
    static constexpr int32_t kMsgLineDown = 19;
    static constexpr int32_t kMsgAddText = 29;
    static constexpr int32_t kMsgTagClick = 98;

    // The width of message 29 that wraps untagged text at 38 bytes, outlined.
    static constexpr int32_t kOutlinedWidth = 138;
    static constexpr int32_t kOutlinedLineBytes = 38;
    static constexpr int32_t kDefaultTagWidth = 35;
    static constexpr int32_t kTagLineHeight = 18;

    static constexpr uint32_t kTagCaptionColour = 0xF4934A;
    static constexpr uint32_t kTagHoverColour = 0xFF7864;

    // The decoded item link: 260 values, see DecodeItemLink.
    static constexpr size_t kLinkValueCount = 260;

    // One tag placed in a display text: its kind, the byte range of its
    // display text, the display text and the data its button keeps.
    struct STagInfoV2 {
        int32_t id = 0;
        int32_t start = 0;
        int32_t end = 0;
        std::string display;
        std::string data;
    };

    UITagListBox();
    ~UITagListBox() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    void AddItem(const char* text) override;
    // Empties the lines and deletes every tag button.
    void ClearItems() override;

    // Message 29: by the width, outlined byte-wrapped text (138), pixel-wrapped
    // text (with `wrap`) or tagged text at a byte width (0 takes 35).
    void AddText(const char* text, int32_t width, bool scrollBar, bool wrap);
    // The tagged path at a byte width of at least 1; the outlined flag stays
    // as it is and nothing is invalidated.
    void AddTaggedText(const char* text, int32_t width);
    // The back colour from 0x00BBGGRR.
    void SetBackColor(uint32_t colour);
    // The line and the x pixel of display offset `start` among the last
    // `recentLines` lines; false (line 0, x 0) when no line holds it.
    bool GetTagPosition(int32_t start, int32_t recentLines, int32_t& line, int32_t& x);
    // Shows the buttons of the visible lines at their places; hides the rest.
    void PlaceTagButtons();
    // The display name of the item's description.
    static std::string GetItemName(int32_t itemId);

    // ---- Parsing (UITagListBoxParsing.cpp) ----
    // The tag spans of a raw text, sorted by position.
    static std::vector<STagString> FindTagSpans(std::string_view text);
    // The display text and the data of one span; both empty when the span
    // lacks a part its kind needs.
    static void MakeTagDisplay(const STagString& span, std::string& display, std::string& data);
    // The display text of a raw text; `tags` gets its placed tags (it is
    // left as it is when the text holds no span).
    static std::string ParseTaggedText(std::string_view raw, std::vector<STagInfoV2>& tags);
    // Decodes an item-link code into `values`: 260 entries (see the .cpp);
    // a code shorter than five characters leaves `values` as it was.
    static void DecodeItemLink(std::string_view code, std::vector<int32_t>& values);
    // Fills `item` from decoded link values; false for no values or an
    // unknown item.
    static bool FillItemFromLink(const std::vector<int32_t>& values, ITEM_RECORD& item);
    // The byte length of the display line that starts at `offset`, at most
    // `width` visible bytes; colour codes and charset tags do not count, a
    // line feed ends the line and belongs to it.
    static size_t NextLineLength(std::string_view text, size_t offset, int32_t width);
    // A break inside a tag's display text moves back to the tag's start.
    static size_t AdjustBreakToTag(size_t breakPoint, const std::vector<STagInfoV2>& tags);
    // ---- end of the parsing ----

    std::vector<UITagButton*> m_tagButtons;  // children, in creation order
    bool m_outlined = false;

private:
    void AddTaggedLines(const std::string& display, const std::vector<STagInfoV2>& tags, int32_t width);
    void CreateTagButton(const STagInfoV2& tag, int32_t addedLines);
    static void FillTagButton(UITagButton& button, const STagInfoV2& tag);
    void OnTagClick(UIWindow* sender, int32_t id);
    void ScrollOneLine(int32_t direction);
    int32_t VisibleLineCount() const;
};
