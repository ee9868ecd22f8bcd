#include "ui/controls/UITextViewer.h"

#include "platform/CodePage.h"
#include "platform/Services.h"
#include "ui/UIResBitmap.h"

namespace {

constexpr uint32_t kTransparentKey = 0xFFFF00FF;
constexpr uint32_t kOpaqueBack = 0xFFFFFFFF;

}  // namespace

std::vector<std::string> WrapTextToLines(const std::string& text, int32_t maxBytes) {
    std::vector<std::string> lines;
    if (maxBytes < 1) maxBytes = 1;
    const uint32_t codePage = platform::GetServices().codePage;
    size_t lineStart = 0;
    size_t afterSpace = std::string::npos;  // the offset after the line's last space
    size_t offset = 0;
    while (offset < text.size()) {
        if (text[offset] == '\n') {
            lines.push_back(text.substr(lineStart, offset - lineStart));
            lineStart = offset + 1;
            afterSpace = std::string::npos;
            offset = lineStart;
            continue;
        }
        const size_t next = platform::NextCharOffset(codePage, text, offset);
        if (next - lineStart > static_cast<size_t>(maxBytes) && offset > lineStart) {
            const size_t lineEnd = (afterSpace != std::string::npos) ? afterSpace : offset;
            lines.push_back(text.substr(lineStart, lineEnd - lineStart));
            lineStart = lineEnd;
            afterSpace = std::string::npos;
            offset = lineStart;
            continue;
        }
        if (text[offset] == ' ') afterSpace = next;
        offset = next;
    }
    if (lineStart < text.size()) lines.push_back(text.substr(lineStart));
    return lines;
}

UITextViewer::UITextViewer() : UIWindow(0) { m_textColour = GetColorChipGdi(18, 2); }

UITextViewer::~UITextViewer() = default;

void UITextViewer::Create(int32_t x, int32_t y, int32_t w, int32_t h, bool transparent) {
    m_transparent = transparent;
    UIWindow::Create(w, h);
    Move(x, y);
}

void UITextViewer::ClearItems() {
    m_lines.clear();
    Invalidate();
}

void UITextViewer::OnDraw() {
    ClearDC(m_transparent ? kTransparentKey : kOpaqueBack);
    int32_t y = 0;
    for (const std::string& line : m_lines) {
        if (y >= m_height) break;
        DrawTextAt(0, y, line.c_str(), 0, 0, 12, m_textColour, false, false);
        y += kLineHeight;
    }
}

intptr_t UITextViewer::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    if (message != kMsgAddText) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    const char* text = reinterpret_cast<const char*>(a1);
    if (text == nullptr) return 0;
    const int32_t perLine = (a2 == 0) ? kDefaultCharsPerLine : static_cast<int32_t>(a2);
    for (std::string& line : WrapTextToLines(text, perLine)) m_lines.push_back(std::move(line));
    Invalidate();
    return 0;
}
