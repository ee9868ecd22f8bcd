/*
 * Implements three list boxes built on the chat history box: an opaque one that can save its
 * lines, one with thin bars and wrapped prefixed text, and a member list with a highlighted row.
 * Create sets the size and position, then calls the virtual OnCreate, where each variant makes its
 * own scroll bars. Painting walks the rows from m_topLine to GetLastShownLine, reading the text
 * and the colour from two arrays with the same index. The member list paints its own rows so that
 * it can put the highlight under the text.
 */
#include "ui/controls/UIChatHisBoxVariants.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/controls/ChatHistoryFile.h"
#include "ui/controls/UIScrollBar.h"

namespace {

constexpr int32_t kVariantTextFont = 0;
constexpr int32_t kVariantTextHeight = 12;
constexpr int32_t kVariantBarInset = 13;
constexpr int32_t kThinBarInset = 10;
constexpr int32_t kThinBarThickness = 9;
// Red is in the low byte, so this is red 50, green 200, blue 200, or 0x00C8C832.
constexpr uint32_t kSelectedRowColour = 50 | 200 << 8 | 200 << 16;
constexpr uint32_t kBalloonColour = 0xFFFFFFFF;

}  // namespace

// ---- UIChatHisBox2 ----

UIChatHisBox2::UIChatHisBox2() = default;

UIChatHisBox2::~UIChatHisBox2() = default;

// The last argument is ignored and the box stays opaque. Resize is called on UIWindow by name
// because the bars that an override would lay out exist only after OnCreate.
void UIChatHisBox2::Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t /*transparent*/) {
    m_transparent = 0;
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnSize(w, h);
}

bool UIChatHisBox2::IsMouseTransparent() { return false; }

void UIChatHisBox2::OnCreate(int32_t w, int32_t h) {
    MakeScrollBars(new UIScrollBar(), new UIScrollBar2(), w, h, kVariantBarInset);
}

uint32_t UIChatHisBox2::GetBoxColour() const {
    return static_cast<uint32_t>(m_boxColorR & 0xFF) | static_cast<uint32_t>(m_boxColorG & 0xFF) << 8 |
           static_cast<uint32_t>(m_boxColorB & 0xFF) << 16;
}

void UIChatHisBox2::DrawRows(int32_t fontHeight, bool rightToLeft) {
    const int32_t last = GetLastShownLine();
    // A negative m_topLine must not become an index, so the loop starts at 0 at the lowest. The y
    // position still counts from the real m_topLine.
    for (int32_t i = std::max(m_topLine, 0); i < last; ++i) {
        const char* text = m_items[static_cast<size_t>(i)].c_str();
        int32_t x = 2;
        // With a width of 200 and a text of 80 the row starts at 101 and ends at 181. The text is
        // measured at kVariantTextHeight, the same height OnDraw passes along with the
        // right-to-left flag.
        if (rightToLeft) x = m_width - GetTextWidth(text, 0, kVariantTextFont, kVariantTextHeight, 0, 0) - 19;
        DrawTextAt(x, (i - m_topLine) * m_lineHeight + 3, text, 0, kVariantTextFont, fontHeight,
                   m_lineColours[static_cast<size_t>(i)], 0, 0);
        PlaceLinkButtons(i);
    }
}

void UIChatHisBox2::OnDraw() {
    ClearDC(GetBoxColour());
    DrawRows(kVariantTextHeight, IsRightToLeft());
}

void UIChatHisBox2::OnRBtnUp(int32_t x, int32_t y) {
    // Adding the box's own position turns a local point into the parent's: x 5 in a box at x 10
    // becomes 15.
    if (m_parent != nullptr) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

bool UIChatHisBox2::SaveToFile(const char* path) { return SaveLines(path, false); }

bool UIChatHisBox2::SaveToFileWithHash(const char* path) { return SaveLines(path, true); }

bool UIChatHisBox2::SaveLines(const char* path, bool withKey) {
    // A null name is turned away before the writer is called, with a reason left for GetSaveError.
    if (path == nullptr) {
        m_saveError = "The chat lines are not saved: no file name";
        return false;
    }
    return WriteChatHistoryFile(m_items, path, withKey, m_saveError);
}

// ---- UIChatHisBox3 ----

UIChatHisBox3::UIChatHisBox3() = default;

UIChatHisBox3::~UIChatHisBox3() = default;

void UIChatHisBox3::OnCreate(int32_t w, int32_t h) {
    MakeScrollBars(new UIScrollBar3(), new UIScrollBar3(), w, h, kThinBarInset);
}

// At width 200 the vertical bar starts at 190 and is 9 thick, and the horizontal bar is 190 long,
// so the two do not overlap in the corner. Both may still be null. The scroll state is updated
// last, when the bars have their new sizes.
void UIChatHisBox3::Resize(int32_t w, int32_t h) {
    UIWindow::Resize(w, h);
    if (m_vertScrollBar != nullptr) {
        m_vertScrollBar->Resize(kThinBarThickness, h);
        m_vertScrollBar->Move(w - kThinBarInset, 0);
    }
    if (m_horzScrollBar != nullptr) {
        m_horzScrollBar->Resize(w - kThinBarInset, kThinBarThickness);
        m_horzScrollBar->Move(0, h - kThinBarInset);
    }
    UpdateScrollBars();
}

void UIChatHisBox3::OnDraw() {
    if (m_transparent != 0) {
        ClearDC(kTransparentKey);
        // The key colour leaves the parent's picture to show through, so the parent has to repaint
        // as well.
        if (m_parent != nullptr) m_parent->Invalidate();
    } else {
        ClearDC(GetBackColor());
    }
    DrawRows(m_fontHeight, false);
}

void UIChatHisBox3::AddColouredLine(const char* text, uint32_t colour) {
    AddLineAs(text, colour, nullptr, true, m_stickToBottom != 0);
}

void UIChatHisBox3::AddPrefixedText(const char* prefix, const char* text, uint32_t colour) {
    if (prefix == nullptr || text == nullptr) return;
    const std::string prefixText = prefix;
    // This is a rough width, counting one font height for each byte of the prefix. Four bytes at
    // height 12 give 48, and a box 300 wide then wraps the text at 300 - 96 = 204.
    const auto prefixWidth = static_cast<int32_t>(prefixText.size()) * m_fontHeight;
    std::vector<std::string> lines;
    std::vector<bool> breaks;
    WrapEditTextLines(text, lines, breaks, m_width - 2 * prefixWidth);
    for (std::string& line : lines) {
        // Text with CR LF line ends can leave a carriage return on the line. An empty line is
        // still added, as the prefix alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        AddColouredLine((prefixText + line).c_str(), colour);
    }
}

// ---- UIMemberListBox ----

UIMemberListBox::UIMemberListBox() = default;

UIMemberListBox::~UIMemberListBox() = default;

void UIMemberListBox::OnDraw() {
    ClearDC(GetBoxColour());
    const int32_t last = GetLastShownLine();
    for (int32_t i = std::max(m_topLine, 0); i < last; ++i) {
        const int32_t d = i - m_topLine;
        // Filled before the text is drawn, or it would cover the name.
        if (i == m_selected) FillBox(0, d * m_lineHeight + 1, m_width, m_lineHeight, kSelectedRowColour);
        DrawTextAt(2, d * m_lineHeight + 3, m_items[static_cast<size_t>(i)].c_str(), 0, kVariantTextFont,
                   kVariantTextHeight, m_lineColours[static_cast<size_t>(i)], 0, 0);
    }
}

void UIMemberListBox::OnLBtnDown(int32_t x, int32_t y) {
    UIChatHisBox::OnLBtnDown(x, y);
    Invalidate();
}

void UIMemberListBox::OnMouseHover(int32_t /*x*/, int32_t y) {
    // The line height is a divisor below, so zero has to stop here.
    if (m_lineHeight <= 0) return;
    // With m_topLine 4, a line height of 15 and y 37, the row is 4 + 2 = 6. Points outside the
    // shown rows are dropped before the index is used.
    const int32_t row = m_topLine + y / m_lineHeight;
    if (row < m_topLine || row >= GetLastShownLine() || row < 0) return;
    const char* text = m_items[static_cast<size_t>(row)].c_str();
    // A scrollable list gives up 15 pixels to its bar, so a name in a box 120 wide must fit in
    // 105.
    const int32_t room = m_width - (m_scrollable != 0 ? 15 : 0);
    if (GetTextWidth(text, 0, kVariantTextFont, kVariantTextHeight, 0, 0) <= room) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    // The left edge of the hovered row, on the screen.
    int32_t left = 0;
    int32_t top = 0;
    GetGlobalCoor(left, top);
    // Taking off y % m_lineHeight snaps to the top of the row: y 37 with lines of 15 gives 30.
    mode->ShowBalloonText(text, left - 4, top + y - y % m_lineHeight, kBalloonColour, 0);
}

// Selects on the press, so that m_selected already holds the row when the release sends the menu
// message, which carries no row itself.
void UIMemberListBox::OnRBtnDown(int32_t x, int32_t y) {
    m_selected = GetRowAtPoint(x, y);
    Invalidate();
}

void UIMemberListBox::OnRBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (m_parent != nullptr) m_parent->SendMsg(nullptr, kMsgMemberMenu, 0, 0, 0, 0);
}
