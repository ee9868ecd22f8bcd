/*
 * Takes one page of input-method candidates at a time, fits the window to the measured labels and
 * paints them in the layout of the configured language. A page message copies the texts and page
 * numbers into members, limits the count and then resizes, so measuring and drawing read the same
 * state. Label builds the text for both steps, which keeps the drawn widths equal to the measured
 * ones. The language is asked anew at each fit and each draw instead of being stored.
 */
#include "ui/windows/basic/UICandidateWnd.h"

#include <algorithm>
#include <cstdio>

#include "app/MainWindow.h"
#include "framework/CLanguage.h"
#include "ui/UIResBitmap.h"

namespace {

constexpr int32_t kCandidateFontHeight = 12;
constexpr int32_t kCandidateLabelGap = 8;
constexpr int32_t kCandidateFrameExtra = 22;
constexpr int32_t kCandidateColumnRowHeight = 20;
constexpr int32_t kCandidateColumnExtra = 14;
constexpr uint32_t kCandidateTextColour = 0;

int32_t CandidateLanguageKind() { return GetLanguageSettings().languageKind; }

}  // namespace

UICandidateWnd::UICandidateWnd() { m_id = kWindowId; }

UICandidateWnd::~UICandidateWnd() = default;

bool UICandidateWnd::IsColumnLayout() { return CandidateLanguageKind() == kJapanese; }

std::string UICandidateWnd::Label(int32_t index) const {
    return std::to_string(index + 1) + " " + m_candidates[static_cast<size_t>(index)];
}

int32_t UICandidateWnd::LabelWidth(int32_t index) {
    const std::string label = Label(index);
    return GetTextWidth(label.c_str(), 0, 0, kCandidateFontHeight, 0, 0);
}

intptr_t UICandidateWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    if (message != kMsgCandidates) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const auto* page = reinterpret_cast<const CandidatePage*>(a1);
    if (page == nullptr) return 0;
    // The strings are copied into the window's own array, so later draws do not depend on the
    // sender's page.
    std::copy(page->texts.begin(), page->texts.end(), m_candidates.begin());
    m_selection = page->indexOnPage;
    m_page = page->page;
    m_lastPage = page->lastPage;
    // Label and the loops index m_candidates up to this count, so a page that claims 12 shows 9
    // and a negative count shows none.
    m_count = std::clamp(page->countOnPage, 0, kPageSize);
    FitToCandidates();
    return 0;
}

void UICandidateWnd::FitToCandidates() {
    int32_t width = 0;
    // A column is as wide as its widest label, a row as wide as all labels together. Labels 30 and
    // 40 wide give 48 + 22 = 70 as a column and 38 + 48 + 22 = 108 as a row.
    for (int32_t i = 0; i < m_count; ++i) {
        if (IsColumnLayout()) {
            width = std::max(width, LabelWidth(i) + kCandidateLabelGap);
        } else {
            width += LabelWidth(i) + kCandidateLabelGap;
        }
    }
    if (IsColumnLayout()) {
        Resize(width + kCandidateFrameExtra, m_count * kCandidateColumnRowHeight + kCandidateColumnExtra);
    } else {
        Resize(width + kCandidateFrameExtra, m_height);
    }
    Invalidate();
}

void UICandidateWnd::OnDraw() {
    DrawSysBox(0, 0, m_width, m_height);
    switch (CandidateLanguageKind()) {
        case kKorean:
            // The plain text colour is passed as the selected one, so the Korean row does not mark
            // the selection.
            DrawRow(kCandidateTextColour);
            DrawArrows();
            break;
        case kSimplifiedChinese:
        case kTraditionalChinese:
            DrawRow(kSelectedColour);
            DrawArrows();
            break;
        case kJapanese:
            DrawColumn();
            break;
        default:
            break;
    }
}

void UICandidateWnd::DrawRow(uint32_t selectedColour) {
    int32_t x = 14;
    for (int32_t i = 0; i < m_count; ++i) {
        const std::string label = Label(i);
        const uint32_t colour = i == m_selection ? selectedColour : kCandidateTextColour;
        DrawTextAt(x, 12, label.c_str(), 0, 0, kCandidateFontHeight, colour, 0, 0);
        // The same advance is summed in FitToCandidates; the two must change together or the last
        // labels no longer fit the frame.
        x += LabelWidth(i) + kCandidateLabelGap;
    }
}

void UICandidateWnd::DrawColumn() {
    for (int32_t i = 0; i < m_count; ++i) {
        const int32_t y = 12 + kCandidateColumnRowHeight * i;
        // The bar goes under the text, so it is filled first. For the second candidate y is 32 and
        // the bar covers 30 to 46.
        if (i == m_selection) FillBox(8, y - 2, LabelWidth(i) + 4, 16, GetColorChipGdi(6, 2));
        const std::string label = Label(i);
        DrawTextAt(10, y, label.c_str(), 0, 0, kCandidateFontHeight, kCandidateTextColour, 0, 0);
    }
    char pageText[32];
    // Both page numbers count from 0: page 0 with last page 2 reads "1 / 3".
    std::snprintf(pageText, sizeof(pageText), "%d / %d", m_page + 1, m_lastPage + 1);
    const int32_t width = GetTextWidth(pageText, 0, 0, kCandidateFontHeight, 0, 0);
    DrawTextAt(110 - width, 192, pageText, 0, 0, kCandidateFontHeight, kCandidateTextColour, 0, 0);
}

void UICandidateWnd::DrawArrows() {
    // An arrow is lit when there is a page on its side; a single page (0 of 0) leaves both grey.
    FillTriangle(8, 18, 14, 10, 14, 26, m_page > 0 ? kArrowActive : kArrowInactive);
    const int32_t w = m_width;
    FillTriangle(w - 8, 18, w - 14, 10, w - 14, 26, m_page < m_lastPage ? kArrowActive : kArrowInactive);
}
