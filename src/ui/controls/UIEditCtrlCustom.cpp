/*
 * Draws an edit field's text aligned and keeps a money amount grouped by commas while the user
 * edits it. A key message first passes StepOverComma, which adjusts the selection before the base
 * class acts on the key. The next OnProcess notices the changed length, regroups the digits and
 * puts the caret back among them. While the field owns the language object's text, the selection
 * is read from that object, and SetSelection writes it to both places.
 */
#include "ui/controls/UIEditCtrlCustom.h"

#include <algorithm>
#include <limits>

#include "framework/CLanguage.h"
#include "platform/VirtualKeys.h"
#include "resource/StringUtils.h"

namespace {

// Room for the largest 64-bit amount with its commas.
constexpr size_t kAmountBufferSize = 32;

int32_t CustomLength(const std::string& text) { return static_cast<int32_t>(text.size()); }

// The caret keeps its place among the digits after commas came or went:
// `commasBefore` commas stood before it in the old text, the new text has
// one comma in every four characters from the right.
int32_t PlaceAmongDigits(int32_t position, int32_t length, int32_t commasBefore) {
    // Typing 9 behind the comma of "1,234" gives "1,9234" with the caret at 3 and one comma before
    // it. The new text "19,234" has length 6, so the result is 3 + 6/4 - 3/4 - 1 = 3, still behind
    // the 9 and now behind the comma too.
    return position + length / 4 - (length - position) / 4 - commasBefore;
}

}  // namespace

// ---- UIEditCtrl_Custom ----

void UIEditCtrl_Custom::ClampLength() {
    const size_t before = m_text.size();
    UIEditCtrl::ClampLength();
    // An unchanged size counts as no cut. The steps below send the caret to the end, so running
    // them without a cut would disturb typing in the middle.
    if (m_text.size() == before || !OwnsLanguageText()) return;
    ReloadLanguage(m_text);
    m_selAnchor = CustomLength(m_text);
    m_caret = m_selAnchor;
}

void UIEditCtrl_Custom::DrawCustomText(int32_t x, int32_t y, const std::string& text) {
    if (text.empty()) return;
    const int32_t length = CustomLength(text);
    DrawTextAt(x, y, text.c_str(), length, 0, kFontHeight, m_textColor, m_bold, 0);
    if (m_textColor2 != -1) {
        DrawTextAt(x - 1, y, text.c_str(), length, 0, kFontHeight, static_cast<uint32_t>(m_textColor2),
                   m_bold, 0);
    }
}

int32_t UIEditCtrl_Custom::AlignedX(int32_t textWidth) const {
    switch (m_align) {
        case kAlignRight:
            return m_width - (kTextLeft + m_offsetX) - textWidth;
        case kAlignCentre:
            // m_offsetX plays no part here. A control 100 wide with a text 31 wide gives 50 - 15.5
            // = 34.5, cut to 34.
            return static_cast<int32_t>(m_width * 0.5 - textWidth * 0.5);
        default:
            return kTextLeft + m_offsetX;
    }
}

void UIEditCtrl_Custom::DrawEditText() {
    const int32_t y = m_textY + m_offsetY;
    if (!OwnsLanguageText()) {
        const std::string shown = MaskedOrPlain(m_text);
        DrawCustomText(AlignedX(PrefixWidth(shown, CustomLength(shown), m_bold)), y, shown);
    } else {
        SyncFromLanguage(m_bold);
        const ShownText text = BuildFocusedText();
        const int32_t x = AlignedX(PrefixWidth(text.shown, CustomLength(text.shown), m_bold));
        DrawFocusedText(text, x, y, m_bold, [&] { DrawCustomText(x, y, text.shown); });
    }
    if (m_fixedStart != 0 && m_parent != nullptr) m_parent->Invalidate();
}

// ---- UIEditCtrl_Currency ----

UIEditCtrl_Currency::UIEditCtrl_Currency() { m_align = kAlignRight; }

int64_t UIEditCtrl_Currency::ParseAmount(const std::string& digits) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (const char digit : digits) {
        const int64_t next = digit - '0';
        // Tests before multiplying, because signed overflow is undefined. With value
        // 922337203685477580 a next digit 7 still fits exactly, while 8 lowers the limit to
        // 922337203685477579 and the largest amount is returned. The input must hold digits only,
        // which OnProcess ensures by filtering.
        if (value > (kMax - next) / 10) return kMax;
        value = value * 10 + next;
    }
    return value;
}

void UIEditCtrl_Currency::GetSelection(int32_t& anchor, int32_t& caret) const {
    if (OwnsLanguageText()) {
        int languageAnchor = 0;
        int languageCaret = 0;
        Language()->GetSelection(languageAnchor, languageCaret);
        anchor = languageAnchor;
        caret = languageCaret;
        return;
    }
    anchor = m_selAnchor;
    caret = m_caret;
}

void UIEditCtrl_Currency::SetSelection(int32_t anchor, int32_t caret) {
    // The limits come from m_text, so a new text has to be set before its selection.
    m_selAnchor = std::clamp(anchor, 0, CustomLength(m_text));
    m_caret = std::clamp(caret, 0, CustomLength(m_text));
    if (OwnsLanguageText()) Language()->SetSelection(m_selAnchor, m_caret);
}

void UIEditCtrl_Currency::OnProcess() {
    const std::string text = GetText();
    // Only a change of length triggers the work. A field that starts empty matches the initial 0
    // and stays empty.
    if (CustomLength(text) == m_formattedLength) return;
    int32_t anchor = 0;
    int32_t caret = 0;
    GetSelection(anchor, caret);
    // The commas must be counted in the old text, before SetText below replaces it.
    const int32_t commasBefore = static_cast<int32_t>(
        std::count(text.begin(), text.begin() + std::clamp(anchor, 0, CustomLength(text)), ','));

    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    char buffer[kAmountBufferSize];
    SetText(FormatInt64Comma(ParseAmount(digits), buffer, sizeof(buffer)));

    const int32_t length = CustomLength(m_text);
    // Without digits the amount is 0, and the caret goes behind its first character.
    if (digits.empty()) {
        SetSelection(1, 1);
    } else {
        SetSelection(PlaceAmongDigits(anchor, length, commasBefore),
                     PlaceAmongDigits(caret, length, commasBefore));
    }
    m_formattedLength = length;
    Invalidate();
}

intptr_t UIEditCtrl_Currency::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    // This has to come first: the base class then applies the key to the moved caret or the
    // widened selection.
    if (message == kMsgKeyDown) StepOverComma(static_cast<uint32_t>(a1));
    return UIEditCtrl_Custom::SendMsg(sender, message, a1, a2, a3, a4);
}

// Backspace behind a comma and Delete before one take the digit beyond it;
// at the start of the amount both take the leading digit with its comma.
void UIEditCtrl_Currency::StepOverComma(uint32_t virtualKey) {
    if (virtualKey != platform::VK_BACK && virtualKey != platform::VK_DELETE) return;
    int32_t anchor = 0;
    int32_t caret = 0;
    GetSelection(anchor, caret);
    // A selected range is left as it is.
    if (anchor != caret) return;
    const int32_t p = caret;
    const std::string text = GetText();
    auto at = [&text](int32_t index) {
        return index >= 0 && index < CustomLength(text) ? text[static_cast<size_t>(index)] : '\0';
    };
    if (virtualKey == platform::VK_BACK) {
        // If only the comma were deleted, OnProcess would put it straight back. In "12,345" with
        // the caret at 3, the caret moves to 2 and Backspace takes the 2, leaving "1,345". In
        // "1,234" with the caret at 2, the range 0 to 2 is selected, so "1," goes as a whole.
        if (p > 2 && at(p - 1) == ',') {
            SetSelection(p - 1, p - 1);
        } else if (p <= 2 && at(1) == ',') {
            SetSelection(0, 2);
        }
        return;
    }
    // In "12,345" with the caret at 2, the caret moves to 3 and Delete takes the 3. The remaining
    // "12,45" is regrouped to "1,245".
    if (p > 0 && at(p) == ',') {
        SetSelection(p + 1, p + 1);
    } else if (p == 0 && at(1) == ',') {
        SetSelection(0, 2);
    }
}
