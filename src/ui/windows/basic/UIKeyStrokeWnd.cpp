/*
 * Draws a framed box and, from the current language's reading text, up to four symbols side by
 * side; the text is fetched anew at each draw.
 */
#include "ui/windows/basic/UIKeyStrokeWnd.h"

#include <string>

#include "framework/CLanguage.h"
#include "ui/UIResBitmap.h"

UIKeyStrokeWnd::UIKeyStrokeWnd() { m_id = kWindowId; }

UIKeyStrokeWnd::~UIKeyStrokeWnd() = default;

void UIKeyStrokeWnd::OnDraw() {
    const LanguageSettings& settings = GetLanguageSettings();
    if (settings.languageKind != kTraditionalChinese) return;
    const int32_t w = m_width;
    const int32_t h = m_height;
    FillBox(1, 1, w - 2, h - 2, GetColorChipGdi(2, 2));
    const uint32_t border = GetColorChipGdi(22, 2);
    FillBox(0, 0, w, 1, border);
    FillBox(0, 0, 1, h, border);
    FillBox(0, h - 1, w, 1, border);
    FillBox(w - 1, 0, 1, h, border);
    if (settings.current == nullptr) return;
    const std::string reading = settings.current->GetReadingText();
    // Each symbol is two bytes; a shorter reading shows what it has.
    for (int32_t symbol = 0; symbol < kSymbolCount; ++symbol) {
        const size_t offset = static_cast<size_t>(symbol) * 2;
        // Stops before substr, which throws for an offset past the end. A reading of 5 bytes gives
        // offsets 0, 2 and 4, the last with one byte, drawn at x 2, 16 and 30.
        if (offset >= reading.size()) break;
        const std::string text = reading.substr(offset, 2);
        DrawTextAt(2 + 14 * symbol, 2, text.c_str(), 0, 0, 12, 0, 0, 0);
    }
}
