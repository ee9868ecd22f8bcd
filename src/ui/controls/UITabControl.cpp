/*
 * Keeps captions, extents, fill colours and marks in parallel vectors that share one index, and
 * draws the strip from them. Adding, removing or renaming a tab ends in FitSize, which resizes the
 * window from the extents that offsets, hit tests and drawing also read. A press selects a tab and
 * reports it to the parent, and captured moves report a drag. A double click lays one reused edit
 * child over the current tab; its Enter message comes back through SendMsg to FinishRename. Create
 * comes before the other calls, since it clears the tabs and makes the edit.
 */
#include "ui/controls/UITabControl.h"

#include <algorithm>

#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditCtrlVariants.h"

namespace {

constexpr uint32_t kDefaultFill = 0xFFFFFF;
constexpr uint32_t kDefaultBorder = 0xC3C3C3;
constexpr int32_t kEditWidth = 100;
constexpr int32_t kEditHeight = 19;
constexpr int32_t kEditIdlePosition = -100;
constexpr int32_t kCaptionRowHeight = 12;
constexpr int32_t kDragSlack = 5;
constexpr int32_t kParentWidthReserve = 90;
constexpr int32_t kRenameBoxWidth = 280;
constexpr int32_t kRenameBoxHeight = 120;
constexpr const char* kNewMarkBitmap = "유저인터페이스\\basic_interface\\icon_new.bmp";

// 0 counts as not set, so black, which is 0 in this colour layout, cannot be chosen as a fill or
// border.
uint32_t OrDefault(uint32_t colour, uint32_t fallback) { return colour != 0 ? colour : fallback; }

}  // namespace

UITabControl::UITabControl() : UIWindow(0) {}

UITabControl::~UITabControl() = default;

void UITabControl::Create(const Style& style) {
    UIWindow::Create(0, 0);
    m_orientation = style.orientation;
    m_thickness = style.thickness;
    m_margin = style.margin;
    m_equalExtents = style.equalExtents;
    m_noFill = style.noFill;
    m_renamable = style.renamable;
    m_selectedFillColour = OrDefault(style.selectedFillColour, kDefaultFill);
    m_fillColour = OrDefault(style.fillColour, kDefaultFill);
    m_selectedBorderColour = OrDefault(style.selectedBorderColour, kDefaultBorder);
    m_borderColour = OrDefault(style.borderColour, kDefaultBorder);
    // Text colours are taken as given: 0 is black here, not a request for a default.
    m_selectedTextColour = style.selectedTextColour;
    m_textColour = style.textColour;
    // ClearTabs sizes the window through FitSize, so orientation and thickness have to be set
    // before it.
    ClearTabs();
    m_renameEdit = new UIEditCtrl2();
    m_renameEdit->Create(kEditWidth, kEditHeight);
    m_renameEdit->Move(kEditIdlePosition, kEditIdlePosition);
    AddChild(m_renameEdit);
}

int32_t UITabControl::CaptionExtent(const std::string& caption) {
    if (IsHorizontal()) return GetTextWidth(caption.c_str(), 0, 0, m_fontHeight, 0, 0);
    return GetVerticalTextHeight(caption.c_str(), 0, 0, m_fontHeight, 0);
}

// Puts the selection back on the first tab without telling the parent. A null caption becomes an
// empty one.
void UITabControl::AddTab(const char* caption) {
    m_selectedTab = 0;
    m_captions.emplace_back(caption != nullptr ? caption : "");
    m_tabFillColours.push_back(-1);
    m_extents.push_back(CaptionExtent(m_captions.back()) + m_margin);
    m_newMarks.push_back(false);
    // With equal extents a longer caption lengthens all tabs, so the extent pushed above may be
    // replaced here.
    UpdateExtents();
}

void UITabControl::RemoveTab(int32_t index) {
    // The edit lies over a tab by position, so it closes before the tabs shift, even when the
    // index proves invalid.
    EndRename();
    if (index < 0 || index >= GetTabCount()) return;
    const auto at = static_cast<size_t>(index);
    m_captions.erase(m_captions.begin() + static_cast<std::ptrdiff_t>(at));
    m_tabFillColours.erase(m_tabFillColours.begin() + static_cast<std::ptrdiff_t>(at));
    m_extents.erase(m_extents.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < m_newMarks.size()) m_newMarks.erase(m_newMarks.begin() + static_cast<std::ptrdiff_t>(at));
    m_selectedTab = 0;
    FitSize();
}

void UITabControl::ClearTabs() {
    m_captions.clear();
    m_tabFillColours.clear();
    m_extents.clear();
    m_newMarks.clear();
    m_selectedTab = 0;
    m_fontHeight = 12;
    FitSize();
}

void UITabControl::TellParentSelected() {
    if (m_parent == nullptr) return;
    m_parent->SendMsg(this, kMsgTabSelected, m_selectedTab, 0, 0, 0);
    m_parent->Invalidate();
}

// An index that is out of range or already current leaves the selection alone, yet the edit still
// closes and the parent is still told. A parent that calls this unconditionally from its handler
// for message 22 would therefore recurse without end.
void UITabControl::SelectTab(int32_t index) {
    if (index >= 0 && index < GetTabCount() && index != m_selectedTab) m_selectedTab = index;
    HideRenameEdit();
    TellParentSelected();
    Invalidate();
}

int32_t UITabControl::TabAtOffset(int32_t p) const {
    if (p < 0) return -1;
    for (int32_t i = 0; i < GetTabCount(); ++i) {
        // Takes extents off p until it turns negative: with extents 40 and 50, p = 45 leaves 5
        // after tab 0 and -45 after tab 1, so tab 1 is hit.
        p -= m_extents[static_cast<size_t>(i)];
        if (p < 0) return i;
    }
    return -1;
}

int32_t UITabControl::GetTabAt(int32_t x, int32_t y) const { return TabAtOffset(IsHorizontal() ? x : y); }

int32_t UITabControl::GetTabOffset(int32_t n) const {
    int32_t offset = 0;
    // Each tab counts one pixel short because it shares an edge with the next: extents 40 and 50
    // put tab 1 at 39 and the end at 88.
    for (int32_t i = 0; i < std::min(n, GetTabCount()); ++i) offset += m_extents[static_cast<size_t>(i)] - 1;
    return offset;
}

void UITabControl::SetNewMark(int32_t index, bool on) {
    if (index < 0 || index >= static_cast<int32_t>(m_newMarks.size())) return;
    m_newMarks[static_cast<size_t>(index)] = on;
}

// Clears, hides and parks the edit but does not touch the keyboard focus; EndRename also gives
// that up.
void UITabControl::HideRenameEdit() {
    if (m_renameEdit == nullptr) return;
    m_renameEdit->SetText("");
    m_renameEdit->SetShow(0);
    m_renameEdit->Move(kEditIdlePosition, kEditIdlePosition);
}

void UITabControl::EndRename() {
    HideRenameEdit();
    if (m_renameEdit != nullptr && g_windowMgr.GetFocusEdit() == m_renameEdit) m_renameEdit->OnKillFocus();
}

bool UITabControl::IsRenameEditVisible() const {
    return m_renameEdit != nullptr && m_renameEdit->m_isShown != 0;
}

// With equal extents every tab gets the longest caption plus the margin: captions of 30 and 44
// with margin 10 both become 54. Otherwise the stored extents stay and only the window is
// refitted.
void UITabControl::UpdateExtents() {
    if (m_equalExtents != 0 && !m_captions.empty()) {
        int32_t largest = 0;
        for (const std::string& caption : m_captions) largest = std::max(largest, CaptionExtent(caption));
        std::fill(m_extents.begin(), m_extents.end(), largest + m_margin);
    }
    FitSize();
}

void UITabControl::FitSize() {
    // The + 1 below gives back the last tab's own edge pixel: extents 40 and 50 total 88 here but
    // cover 89 pixels. An empty strip is one pixel long.
    const int32_t total = GetTabOffset(GetTabCount());
    if (IsHorizontal()) {
        Resize(total + 1, m_thickness + 1);
    } else {
        Resize(m_thickness + 1, total + 1);
    }
    Invalidate();
}

void UITabControl::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (m_parent != nullptr) m_parent->OnDrop(x + m_x, y + m_y, drag);
}

void UITabControl::OnDraw() {
    ClearDC(0xFFFF00FF);
    // An a1 of 0 tells this message from the one after a rename, which carries the caption. The
    // tabs are read afterwards, so what the parent changes in reply shows in this same draw.
    if (m_parent != nullptr) m_parent->SendMsg(this, kMsgCaptionChanged, 0, 0, 0, 0);
    for (int32_t i = 0; i < GetTabCount(); ++i) DrawTab(i);
    if (m_newMarks.size() != m_captions.size()) return;
    // Marks follow in a second pass so that no neighbouring tab paints over them.
    for (int32_t i = 0; i < GetTabCount(); ++i) {
        if (m_newMarks[static_cast<size_t>(i)])
            DrawBitmap(1, GetTabOffset(i) + 2, LoadUIBitmap(kNewMarkBitmap), false);
    }
}

void UITabControl::DrawTab(int32_t index) {
    const bool current = index == m_selectedTab;
    const int32_t start = GetTabOffset(index);
    const int32_t extent = m_extents[static_cast<size_t>(index)];
    // The current tab takes the full thickness. The switch below pulls the others in by one pixel
    // on the outer side and gives them a line on the content side; the current tab's line stays
    // empty, which leaves it open to the content.
    TabBox box = IsHorizontal() ? TabBox{start, 0, extent, m_height} : TabBox{0, start, m_width, extent};
    // Other tabs step back from the content, which a line in the selected border colour marks.
    TabBox line{0, 0, 0, 0};
    if (!current) {
        switch (m_orientation) {
            case kVerticalLeft:
                box = {1, start, m_width, extent};
                line = {m_width - 1, start, 1, extent};
                break;
            case kHorizontalTop:
                box = {start, 1, extent, m_height};
                line = {start, m_height - 1, extent, 1};
                break;
            case kVerticalRight:
                box = {0, start, m_width - 1, extent};
                line = {0, start, 1, extent};
                break;
            case kHorizontalBottom:
                box = {start, 0, extent, m_height - 1};
                line = {start, 0, extent, 1};
                break;
            default:
                break;
        }
    }
    // A tab's own colour wins over both strip colours, also while the tab is selected.
    const int32_t ownFill = m_tabFillColours[static_cast<size_t>(index)];
    const uint32_t fill =
        ownFill != -1 ? static_cast<uint32_t>(ownFill) : (current ? m_selectedFillColour : m_fillColour);
    if (m_noFill == 0) DrawFill(box, fill);
    DrawOutline(box, current ? m_selectedBorderColour : m_borderColour);
    FillBox(line.x, line.y, line.w, line.h, m_selectedBorderColour);
    DrawCaption(index, current);
}

// Each case spares the outlined edges but runs up to the content side, which has no outline. On a
// left strip, a box 30 wide and 20 high at 0, 0 is filled in columns 1 to 29 and rows 1 to 18.
void UITabControl::DrawFill(const TabBox& b, uint32_t colour) {
    switch (m_orientation) {
        case kVerticalLeft:
            FillBox(b.x + 1, b.y + 1, b.w - 1, b.h - 2, colour);
            break;
        case kHorizontalTop:
            FillBox(b.x + 1, b.y + 1, b.w - 2, b.h - 1, colour);
            break;
        case kVerticalRight:
            FillBox(b.x, b.y + 1, b.w - 1, b.h - 2, colour);
            break;
        case kHorizontalBottom:
            FillBox(b.x + 1, b.y, b.w - 2, b.h - 1, colour);
            break;
        default:
            break;
    }
}

// Draws three sides and two single corner pixels, which round the outer corners, and leaves the
// content side open. On a left strip with b.h = 20, the lines across lie on rows 0 and 19, the
// corner pixels on rows 1 and 18, and the outer side spans rows 2 to 17.
void UITabControl::DrawOutline(const TabBox& b, uint32_t colour) {
    switch (m_orientation) {
        case kVerticalLeft:
            FillBox(b.x + 2, b.y, b.w - 2, 1, colour);
            FillBox(b.x + 1, b.y + 1, 1, 1, colour);
            FillBox(b.x, b.y + 2, 1, b.h - 4, colour);
            FillBox(b.x + 1, b.y + b.h - 2, 1, 1, colour);
            FillBox(b.x + 2, b.y + b.h - 1, b.w - 2, 1, colour);
            break;
        case kHorizontalTop:
            FillBox(b.x + 2, b.y, b.w - 4, 1, colour);
            FillBox(b.x + 1, b.y + 1, 1, 1, colour);
            FillBox(b.x, b.y + 2, 1, b.h - 2, colour);
            FillBox(b.x + b.w - 2, b.y + 1, 1, 1, colour);
            FillBox(b.x + b.w - 1, b.y + 2, 1, b.h - 2, colour);
            break;
        case kVerticalRight:
            FillBox(b.x, b.y, b.w - 2, 1, colour);
            FillBox(b.x + b.w - 2, b.y + 1, 1, 1, colour);
            FillBox(b.x + b.w - 1, b.y + 2, 1, b.h - 4, colour);
            FillBox(b.x, b.y + b.h - 1, b.w - 2, 1, colour);
            FillBox(b.x + b.w - 2, b.y + b.h - 2, 1, 1, colour);
            break;
        case kHorizontalBottom:
            FillBox(b.x, b.y, 1, b.h - 2, colour);
            FillBox(b.x + 1, b.y + b.h - 2, 1, 1, colour);
            FillBox(b.x + b.w - 1, b.y, 1, b.h - 2, colour);
            FillBox(b.x + 2, b.y + b.h - 1, b.w - 4, 1, colour);
            FillBox(b.x + b.w - 2, b.y + b.h - 2, 1, 1, colour);
            break;
        default:
            break;
    }
}

void UITabControl::DrawCaption(int32_t index, bool current) {
    const std::string& caption = m_captions[static_cast<size_t>(index)];
    const int32_t difference = m_extents[static_cast<size_t>(index)] - CaptionExtent(caption);
    // Half the spare length, rounded up: 15 spare pixels start the caption 8 pixels in.
    const int32_t offset = difference / 2 + difference % 2;
    const int32_t across = current ? 0 : 1;
    const uint32_t colour = current ? m_selectedTextColour : m_textColour;
    const int32_t start = GetTabOffset(index);
    if (IsHorizontal()) {
        // Centres a 12-pixel row across the strip: a height of 21 gives y = 4, or 5 for a tab that
        // is not selected.
        DrawTextAt(start + offset, (m_height - kCaptionRowHeight) / 2 + across, caption.c_str(), 0, 0,
                   m_fontHeight, colour, 0, 0);
    } else {
        DrawVerticalText((m_width - kCaptionRowHeight) / 2 + across, start + offset, caption.c_str(), 0, 0,
                         m_fontHeight, colour);
    }
}

void UITabControl::OnLBtnDown(int32_t x, int32_t y) {
    const int32_t hit = GetTabAt(x, y);
    // A press beyond the last tab takes no capture, so no drag can start from it.
    if (hit < 0) return;
    m_selectedTab = hit;
    HideRenameEdit();
    TellParentSelected();
    Invalidate();
    g_windowMgr.SetCapture(this);
}

void UITabControl::OnMouseMove(int32_t x, int32_t y) {
    if (g_windowMgr.GetCapture() != this) return;
    // 0, 0 doubles as "no position recorded", so captured moves report until one stores another
    // point.
    const bool recorded = m_dragX != 0 || m_dragY != 0;
    if (recorded && x >= m_dragX - kDragSlack && y >= m_dragY - kDragSlack) return;
    if (m_parent != nullptr) m_parent->SendMsg(this, kMsgTabDragged, m_selectedTab, 0, 0, 0);
    m_dragX = x;
    m_dragY = y;
}

void UITabControl::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (g_windowMgr.GetCapture() == this) g_windowMgr.ReleaseCapture();
}

void UITabControl::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    if (!IsHorizontal() || m_renamable == 0 || m_renameEdit == nullptr) return;
    if (m_selectedTab < 0 || m_selectedTab >= GetTabCount()) return;
    const auto current = static_cast<size_t>(m_selectedTab);
    m_renameEdit->SetText(m_captions[current].c_str());
    // Two pixels stay free at each end for the tab's outline: an extent of 60 gives an edit 56
    // wide.
    m_renameEdit->Resize(m_extents[current] - 4, m_height - 2);
    m_renameEdit->Move(GetTabOffset(m_selectedTab) + 2, 2);
    m_renameEdit->SetShow(1);
    g_windowMgr.SetFocusEdit(m_renameEdit);
}

// SendMsg calls this only once the sender has proved to be the edit, so m_renameEdit is not null
// here. An a1 of 1 closes the edit without reading its text.
void UITabControl::FinishRename(intptr_t a1) {
    if (a1 != 1) {
        const char* text = m_renameEdit->GetText();
        const std::string caption = text != nullptr ? text : "";
        // Empty text keeps the old caption and leaves the edit open.
        if (caption.empty()) return;
        const int32_t parentWidth = m_parent != nullptr ? m_parent->m_width : 0;
        const int32_t width = GetTextWidth(caption.c_str(), 0, 0, m_fontHeight, 0, 0);
        // Reckons as if every tab had the new caption's length: 60 pixels plus margin 10 over 4
        // tabs make 280, so the parent must be at least 371 wide. Without a parent the right side
        // is -90 and the rename is refused.
        if ((width + m_margin) * GetTabCount() < parentWidth - kParentWidthReserve && m_selectedTab >= 0 &&
            m_selectedTab < GetTabCount()) {
            // Read before UpdateExtents, which resizes the window.
            const int32_t oldWidth = m_width;
            m_captions[static_cast<size_t>(m_selectedTab)] = caption;
            UpdateExtents();
            if (m_parent != nullptr) {
                const std::string& stored = m_captions[static_cast<size_t>(m_selectedTab)];
                // The pointer leads into m_captions and holds only until that caption changes or
                // goes. The former width is sent only if the strip shrank: going from 200 to 180
                // sends 200, growing sends 0.
                m_parent->SendMsg(this, kMsgCaptionChanged, reinterpret_cast<intptr_t>(stored.c_str()),
                                  m_selectedTab, m_width < oldWidth ? oldWidth : 0, 0);
            }
        } else {
            g_windowMgr.ModalMsgBox(MsgStr(kMsgRenameTooLong), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                                    kRenameBoxWidth, kRenameBoxHeight);
        }
    }
    EndRename();
    Invalidate();
}

intptr_t UITabControl::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t /*a2*/,
                               intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message != kMsgEnter) return 0;
    // Enter from anything but the open rename edit passes to the parent, with this strip as the
    // sender and the arguments zeroed.
    if (sender == nullptr || sender != m_renameEdit || !IsRenameEditVisible()) {
        if (m_parent != nullptr) m_parent->SendMsg(this, kMsgEnter, 0, 0, 0, 0);
        return 0;
    }
    FinishRename(a1);
    return 0;
}
