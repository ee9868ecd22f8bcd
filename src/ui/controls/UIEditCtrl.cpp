/*
 * Implements an edit field whose live text, while it has the focus, is held by the shared language
 * object and not by m_text. Gaining the focus loads m_text into that object, and SyncFromLanguage
 * copies text and selection back before they are read, drawn or left behind. Without the focus the
 * members themselves are current, so many methods branch on OwnsLanguageText. A focused draw must
 * sync first, because that also settles the scroll position from which the text, selection and
 * caret are placed. Positions and lengths count bytes, not characters.
 */
#include "ui/controls/UIEditCtrl.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CLanguage.h"
#include "ui/CTagMgr.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/EditCaret.h"

namespace {

// The room the text string keeps from the start.
constexpr size_t kReservedTextBytes = 255;
// Read-only fields darken each colour component above this by this much.
constexpr int32_t kReadOnlyDarkening = 30;
// Where the tooltip balloon stands relative to the control.
constexpr int32_t kToolTipX = 10;
constexpr int32_t kToolTipY = -20;
constexpr uint32_t kToolTipColour = 0xFFFFFFFF;
// The input-method windows stand this far below the control (above it: the extra gap).
constexpr int32_t kImeWindowGap = 6;
constexpr int32_t kImeWindowGapAbove = 12;
// The colour chip entry of the selection box.
constexpr int32_t kSelectionChipColumn = 6;
constexpr int32_t kSelectionChipRow = 2;

// Packs as 0x00BBGGRR: red 255, green 128, blue 0 gives 0x000080FF. Only the low byte of each
// component counts, so 256 becomes 0.
uint32_t GdiColour(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(b & 0xFF) << 16;
}

int32_t Length(const std::string& text) { return static_cast<int32_t>(text.size()); }

}  // namespace

UIEditCtrl::UIEditCtrl() { m_text.reserve(kReservedTextBytes); }

UIEditCtrl::~UIEditCtrl() = default;

// ---- Focus and the language object ----

CLanguage* UIEditCtrl::Language() { return GetLanguageSettings().current; }

bool UIEditCtrl::HasFocus() const { return g_windowMgr.GetFocusEdit() == this; }

// The test that must pass before Language() is dereferenced or its text is taken as this field's:
// the object is shared, and without the focus its contents are not this field's.
bool UIEditCtrl::OwnsLanguageText() const { return HasFocus() && Language() != nullptr; }

// Swaps the shared object's contents for `text`, cancelling before inserting. It does not test the
// focus itself, so callers do that first.
void UIEditCtrl::ReloadLanguage(const std::string& text) {
    CLanguage* language = Language();
    if (language == nullptr) return;
    language->CancelComposition();
    language->CancelComposition();
    language->InsertText(text);
}

bool UIEditCtrl::CanGetFocus() { return m_readOnly == 0; }

void UIEditCtrl::OnSetFocus() {
    // The window manager must already name this control as the focus edit when this runs;
    // otherwise only the local selection is set and nothing reaches the language object.
    if (OwnsLanguageText()) {
        ReloadLanguage(m_text);
        Language()->SetPasswordMode(m_maskChar != 0);
    }
    SelectAll();
}

void UIEditCtrl::OnKillFocus() {
    // The typed text is saved only while the manager still names this control as the focus edit,
    // so this call has to come before the focus moves on.
    if (OwnsLanguageText()) SyncFromLanguage();
    Invalidate();
}

void UIEditCtrl::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (m_readOnly != 0) return;
    g_windowMgr.SetFocusEdit(this);
}

void UIEditCtrl::OnMouseHover(int32_t x, int32_t y) {
    if (m_readOnly != 0) return;
    OnMouseMove(x, y);
    if (m_toolTip.empty()) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(m_toolTip.c_str(), screenX + kToolTipX, screenY + kToolTipY, kToolTipColour, 0);
}

int32_t UIEditCtrl::GetKind() { return kKind; }

intptr_t UIEditCtrl::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t a4) {
    switch (message) {
        case kWndMsgEnter:
            // The parent reads the line in its own handling of message 0.
            UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
            // Ownership is tested after the parent has run, because its handling may have moved
            // the focus and the language object would then hold another field's text.
            if (m_keepTextOnEnter == 0 && OwnsLanguageText()) Language()->CancelComposition();
            return 0;
        case kMsgLinkClicked:
            // a3 carries the item's address and a non-zero a4 suppresses the comparison window.
            // The message still travels on through the base class.
            if (a3 != 0) ShowItemInfo(a3, a4);
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
        case kMsgInsertNaviLink:
            InsertNaviLink(reinterpret_cast<const char*>(a1));
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
        // Answered here without the base class, so it goes no further.
        case kMsgKeyDown:
            return 0;
        default:
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIEditCtrl::ShowItemInfo(intptr_t item, intptr_t noCompare) {
    if (UIWindow* info = g_windowMgr.MakeWindow(UIFrameWnd::kItemInfoWnd)) {
        info->SendMsg(nullptr, kWndMsgSetItem, item);
    }
    // The window is looked up again after the item message, so the comparison is only considered
    // while the item window is really open.
    if (g_windowMgr.GetWindow(UIFrameWnd::kItemInfoWnd) == nullptr) return;
    const ITEM_RECORD* equipped =
        GetClientState().GetEquipItemByLocation(reinterpret_cast<const ITEM_RECORD*>(item));
    if (!g_showItemComparison || equipped == nullptr || noCompare != 0) return;
    UIWindow* compare = g_windowMgr.MakeWindow(UIFrameWnd::kItemCompareWnd);
    if (compare == nullptr) {
        g_windowMgr.DeleteWindow(UIFrameWnd::kItemCompareWnd);
        return;
    }
    compare->SendMsg(nullptr, kWndMsgSetItem, reinterpret_cast<intptr_t>(equipped), 1);
}

// ---- Text ----

void UIEditCtrl::SetText(const char* text) {
    // Null counts as an empty text. The length is cut before the reload, so the language object
    // receives no more than the field allows. Both branches end with the whole text selected and
    // the caret at its end.
    m_text = text != nullptr ? text : "";
    ClampLength();
    if (OwnsLanguageText()) {
        ReloadLanguage(m_text);
        Language()->SetSelection(0, Length(m_text));
    } else {
        m_selAnchor = 0;
        m_caret = Length(m_text);
    }
    if (m_parent != nullptr) m_parent->Invalidate();
}

// The pointer leads into m_text and holds only until that string next changes, which a later sync
// during drawing can cause. Callers that keep the text must copy it.
const char* UIEditCtrl::GetText() {
    if (OwnsLanguageText()) SyncFromLanguage();
    return m_text.c_str();
}

int32_t UIEditCtrl::GetTextLength() {
    if (OwnsLanguageText()) return Length(Language()->GetText());
    return Length(m_text);
}

bool UIEditCtrl::IsPasswordField() { return m_maskChar != 0; }

// Only whole characters are kept. The cut text is not padded: blanks in
// place of a cut character would be sent on as part of the text.
void UIEditCtrl::ClampLength() {
    // A negative maximum counts as 0 and empties the text. With a limit of 5, three two-byte
    // characters are cut to 4 bytes, not 5.
    const size_t limit = static_cast<size_t>(std::max(m_maxLength, 0));
    if (m_text.size() <= limit) return;
    m_text.resize(WholeCharPrefix(m_text, limit));
}

void UIEditCtrl::SetCaretPos(int32_t pos) {
    const int32_t caret = std::clamp(pos, 0, Length(m_text));
    m_selAnchor = caret;
    m_caret = caret;
    if (CLanguage* language = Language()) language->SetSelection(caret, caret);
}

void UIEditCtrl::MoveCaretToEnd() {
    // With the focus only the language object's selection moves. m_caret keeps its old value until
    // the next sync, which compares the two to see which way to scroll.
    if (OwnsLanguageText()) {
        const int32_t end = Length(Language()->GetText());
        Language()->SetSelection(end, end);
        return;
    }
    m_selAnchor = Length(m_text);
    m_caret = m_selAnchor;
}

void UIEditCtrl::SelectAll() {
    if (OwnsLanguageText()) {
        Language()->SetSelection(0, Length(Language()->GetText()));
        return;
    }
    m_selAnchor = 0;
    m_caret = Length(m_text);
}

void UIEditCtrl::SetBackColor(int32_t r, int32_t g, int32_t b) {
    m_backColor[0] = r;
    m_backColor[1] = g;
    m_backColor[2] = b;
    Invalidate();
}

void UIEditCtrl::SetBorderColor(int32_t r, int32_t g, int32_t b) {
    m_borderColor[0] = r;
    m_borderColor[1] = g;
    m_borderColor[2] = b;
}

// A `second` of -1 selects plain drawing in DrawPlainText; other values are used as the second
// colour of the two-colour text.
void UIEditCtrl::SetTextColor(int32_t r, int32_t g, int32_t b, int32_t second) {
    m_textColor = GdiColour(r, g, b);
    m_textColor2 = second;
    Invalidate();
}

bool UIEditCtrl::HasItemLinkTag(std::string_view text) {
    // Either tag alone is enough, so a half-deleted link is found as well.
    return text.find(kItemLinkOpenTag) != std::string_view::npos ||
           text.find(kItemLinkCloseTag) != std::string_view::npos;
}

bool UIEditCtrl::HasNaviLinkTag(std::string_view text) {
    return text.find(kNaviLinkOpenTag) != std::string_view::npos ||
           text.find(kNaviLinkCloseTag) != std::string_view::npos;
}

// ---- Synchronisation and scrolling ----

void UIEditCtrl::SyncFromLanguage() { SyncFromLanguage(0); }

void UIEditCtrl::SyncFromLanguage(int32_t bold) {
    CLanguage* language = Language();
    if (language == nullptr) return;
    // Kept before the members are overwritten, since FollowCaret needs the old position to tell
    // the direction and distance of the move.
    const int32_t oldCaret = m_caret;
    language->GetDisplayText(m_text);
    int anchor = 0;
    int caret = 0;
    language->GetSelection(anchor, caret);
    m_selAnchor = anchor;
    m_caret = caret;
    ClampLength();
    bool clamped = false;
    const int32_t length = Length(m_text);
    // After a cut the caret may point past the end. With 12 bytes cut to 10 and the caret at 12,
    // the caret becomes 10, and the selection is written back so that the language object agrees.
    if (m_caret > length || m_selAnchor > length) {
        m_caret = std::min(m_caret, length);
        m_selAnchor = std::min(m_selAnchor, length);
        language->SetSelection(m_selAnchor, m_caret);
        clamped = true;
    }
    FollowCaret(oldCaret, clamped, bold);
}

int32_t UIEditCtrl::PrefixWidth(const std::string& text, int32_t bytes, int32_t bold) {
    const int32_t length = std::clamp(bytes, 0, Length(text));
    if (length == 0) return 0;
    return GetTextWidth(text.c_str(), length, 0, kFontHeight, bold, 0);
}

// Adjusts m_scrollPos, the byte offset of the first visible character, after a caret move. It
// dereferences the language object unchecked, so it may only be called once that is known to
// exist, as in SyncFromLanguage.
void UIEditCtrl::FollowCaret(int32_t oldCaret, bool clamped, int32_t bold) {
    const int32_t usable = m_width - kScrollMargin;
    const int32_t length = Length(m_text);
    if (m_caret == 0) {
        m_scrollPos = 0;
        return;
    }
    int anchor = 0;
    int caret = 0;
    Language()->GetSelection(anchor, caret);
    // A selection covering the whole text shows it from the beginning.
    if (std::abs(anchor - caret) >= length) m_scrollPos = 0;
    // A text cut shorter leaves no first visible character beyond its end.
    m_scrollPos = std::min(m_scrollPos, length);

    if (m_caret > oldCaret || clamped) {
        const int32_t hidden = PrefixWidth(m_text, m_scrollPos, bold);
        const int32_t toCaret = PrefixWidth(m_text, m_caret, bold);
        if (toCaret - hidden + kTextLeft <= usable) return;
        // The first start after the first character from which the rest fits.
        size_t start = NextLanguageChar(m_text, 0);
        while (start < m_text.size()) {
            const int32_t rest =
                GetTextWidth(m_text.c_str() + start, Length(m_text) - static_cast<int32_t>(start), 0,
                             kFontHeight, bold, 0);
            if (rest + kTextLeft <= usable) break;
            start = NextLanguageChar(m_text, start);
        }
        // `tail` is the number of bytes that fit at the end of the text. Pasting 20 one-byte
        // characters into an empty field where the last 12 fit gives start 8 and tail 12; the
        // scroll is first 0 + 20, then lowered to 20 - 12 = 8, so the last 12 show.
        const int32_t tail = length - static_cast<int32_t>(start);
        int32_t scroll = m_scrollPos + (m_caret - oldCaret);
        if (m_caret >= tail && m_caret - tail < scroll) scroll = m_caret - tail;
        m_scrollPos = std::clamp(scroll, 0, length);
    } else if (m_caret < oldCaret) {
        // Scrolls back only when the caret has passed the first visible character, and by the
        // distance it moved. With the scroll at 8, a caret going from 9 to 6 gives 5, while one
        // going from 9 to 8 leaves the scroll alone.
        if (PrefixWidth(m_text, m_caret, bold) + kTextLeft < usable && m_scrollPos > m_caret) {
            m_scrollPos = std::max(m_scrollPos - (oldCaret - m_caret), 0);
        }
    }
}

// ---- Drawing ----

uint32_t UIEditCtrl::BoxBackColor() const {
    int32_t rgb[3] = {m_backColor[0], m_backColor[1], m_backColor[2]};
    if (m_readOnly != 0) {
        // Works on a copy, so the configured colour survives. 255 becomes 225 and 31 becomes 1,
        // but 30 stays 30, which keeps components from going negative.
        for (int32_t& component : rgb) {
            if (component > kReadOnlyDarkening) component -= kReadOnlyDarkening;
        }
    }
    return GdiColour(rgb[0], rgb[1], rgb[2]);
}

void UIEditCtrl::DrawBox() {
    const uint32_t back = BoxBackColor();
    if (m_fillOnly != 0) {
        ClearDC(back);
        return;
    }
    // The border colour fills everything and the background then covers all but the outer pixel,
    // which remains as the frame.
    ClearDC(GdiColour(m_borderColor[0], m_borderColor[1], m_borderColor[2]));
    ClearRect(back, 1, 1, m_width - 1, m_height - 1);
}

void UIEditCtrl::OnDraw() {
    DrawBox();
    m_textY = m_textYOffset + 2;
    DrawEditText();
}

// One mask character is produced per byte, so caret and selection offsets stay valid in the masked
// string. A two-byte character therefore shows as two marks.
std::string UIEditCtrl::MaskedOrPlain(const std::string& text) const {
    if (m_maskChar == 0) return text;
    return std::string(text.size(), static_cast<char>(m_maskChar));
}

// Needs the language object, so it is called only after OwnsLanguageText. The shown string starts
// with the charset tag, and the offsets are shifted by its length: with a 3-byte tag, the caret at
// 4, no selection and a 2-byte composition, begin is 7 and end is 9. A masked text carries no tag
// and needs no shift.
UIEditCtrl::ShownText UIEditCtrl::BuildFocusedText() {
    CLanguage& language = *Language();
    ShownText result;
    int anchor = 0;
    int caret = 0;
    language.GetSelection(anchor, caret);
    result.selection = anchor != caret;
    result.composing = !language.GetCompositionText().empty();
    const int32_t first = std::min(m_selAnchor, m_caret);
    const int32_t last = std::max(m_selAnchor, m_caret);
    if (m_maskChar != 0) {
        result.shown = MaskedOrPlain(m_text);
        result.begin = first;
        result.end = last;
        return result;
    }
    const std::string tag = language.GetCharsetTag(false);
    result.shown = tag + m_text;
    result.begin = Length(tag) + first;
    result.end = Length(tag) + last + Length(language.GetCompositionText());
    return result;
}

bool UIEditCtrl::IsCaretHidden() const { return IsEditCaretHidden(); }

bool UIEditCtrl::IsCaretBlinkOn() const { return IsEditCaretBlinkOn(); }

void UIEditCtrl::DrawSelectionBox(int32_t x, int32_t w) {
    // Scrolled text can begin left of the visible area. The part cut off is taken from the width
    // too, so the right edge stays put: a box starting 10 pixels too far left with width 30
    // becomes 20 wide.
    if (x < kTextLeft) {
        w -= kTextLeft - x;
        x = kTextLeft;
    }
    if (x >= m_width || w <= 0) return;
    FillBox(x, 0, std::min(w, m_width - x), m_height,
            GetColorChipGdi(kSelectionChipColumn, kSelectionChipRow));
}

void UIEditCtrl::DrawCaret(int32_t x, int32_t y) {
    DrawTextAt(x, y, "|", 1, 0, kFontHeight, m_textColor, 0, 0);
}

void UIEditCtrl::DrawPlainText(int32_t x, const std::string& shown) {
    if (shown.empty()) return;
    const int32_t length = Length(shown);
    if (m_textColor2 == -1) {
        DrawTextAt(x, m_textY, shown.c_str(), length, 0, kFontHeight, m_textColor, 0, 0);
        return;
    }
    DrawBoldText(x, m_textY, shown.c_str(), m_textColor, static_cast<uint32_t>(m_textColor2), length, 0,
                 kFontHeight);
}

void UIEditCtrl::DrawFocusedText(const ShownText& text, int32_t x, int32_t y, int32_t bold,
                                 const std::function<void()>& drawText) {
    const int32_t begin = PrefixWidth(text.shown, text.begin, bold);
    const int32_t end = PrefixWidth(text.shown, text.end, bold);
    // A selection takes precedence over a composition. In each case the box is filled before the
    // text, which would otherwise be covered.
    if (text.selection) {
        DrawSelectionBox(x + begin, end - begin);
        drawText();
        return;
    }
    if (text.composing) {
        PlaceCandidateWnd(begin);
        PlaceKeyStrokeWnd(end);
        // A composition less than 3 pixels wide still gets a box of 2, so that the position
        // remains visible while it blinks.
        if (IsCaretBlinkOn()) DrawSelectionBox(x + begin, end - begin < 3 ? 2 : end - begin);
        drawText();
        return;
    }
    drawText();
    if (IsCaretBlinkOn() && !IsCaretHidden()) DrawCaret(x + begin - 2, y);
    if (m_fixedStart != 0 && m_parent != nullptr) m_parent->Invalidate();
}

// Scrolling works by starting the text further left: if the scrolled-off bytes measure 48 pixels,
// drawing begins at kTextLeft - 48. A fixed start ignores the scroll position.
int32_t UIEditCtrl::TextStartX() {
    if (m_fixedStart != 0 || m_scrollPos <= 0) return kTextLeft;
    return kTextLeft - PrefixWidth(m_text, m_scrollPos, 0);
}

void UIEditCtrl::DrawEditText() {
    // Without the focus the stored text is drawn with no caret or selection.
    if (!OwnsLanguageText()) {
        DrawPlainText(TextStartX(), MaskedOrPlain(m_text));
        if (m_fixedStart != 0 && m_parent != nullptr) m_parent->Invalidate();
        UpdateLinkButtons();
        return;
    }
    // The text and the scrolling are brought up to date first, so that the
    // text, caret and selection of one draw agree.
    SyncFromLanguage();
    const int32_t x = TextStartX();
    const ShownText text = BuildFocusedText();
    DrawFocusedText(text, x, m_textY, 0, [&] { DrawPlainText(x, text.shown); });
    UpdateLinkButtons();
}

// ---- Input-method windows ----

void UIEditCtrl::PlaceImeWindow(int32_t windowId, int32_t px) {
    UIWindow* window = g_windowMgr.GetWindow(windowId);
    if (window == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    x += px;
    y += m_height + kImeWindowGap;
    if (x + window->m_width > g_windowMgr.m_screenWidth) x = g_windowMgr.m_screenWidth - window->m_width;
    // Moves the window above the control when it would leave the bottom of the screen. For a
    // control at y 700 with height 20, a window of height 60 and a screen of 768, y is 726 and
    // would end at 786, so it becomes 726 - 20 - 60 - 12 = 634. The window then ends at 694: the
    // 12 undoes the gap of 6 below and leaves 6 above.
    if (y + window->m_height > g_windowMgr.m_screenHeight)
        y = y - m_height - window->m_height - kImeWindowGapAbove;
    window->Move(x, y);
}

void UIEditCtrl::PlaceCandidateWnd(int32_t px) { PlaceImeWindow(UIWindowMgr::kCandidateWnd, px); }

void UIEditCtrl::PlaceKeyStrokeWnd(int32_t px) { PlaceImeWindow(UIWindowMgr::kKeyStrokeWnd, px); }
