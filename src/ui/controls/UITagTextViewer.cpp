#include "ui/controls/UITagTextViewer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "mode/CGameMode.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/CCreateLineInfo.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/basic/UITipboxWnd.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr int32_t kItemDescriptionWnd = 12;
constexpr int32_t kMsgShowItem = 24;
constexpr int32_t kQuestUIKind = 6;

// Route guide values of a navigation link with fewer than four arguments.
constexpr int32_t kNaviDefaultKind = 2;
constexpr int32_t kNaviDefaultOptions = 5;
constexpr int32_t kNaviDefaultValue = 1002;
// The option code that asks the route guide to search the name.
constexpr int32_t kNaviSearchCode = -222;
constexpr std::string_view kNaviSearchPrefix = "$$DB ";

// The decimal value of the leading digits (after an optional sign); 0 when none.
int32_t DecimalArgument(const std::string& text) { return static_cast<int32_t>(std::atoi(text.c_str())); }

}  // namespace

UITagTextViewer::UITagTextViewer() = default;

UITagTextViewer::~UITagTextViewer() = default;

void UITagTextViewer::OnDraw() {
    ClearDC(m_backColour);
    if (m_backColour == kTransparentBack && m_parent != nullptr) m_parent->Invalidate();
}

intptr_t UITagTextViewer::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    switch (message) {
        case kMsgAddText:
            if (a1 != 0) AppendText(reinterpret_cast<const char*>(a1));
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
        case kMsgLinkClicked: {
            // Only the viewer's own link buttons are answered.
            const bool ownChild = std::find(m_children.begin(), m_children.end(), sender) != m_children.end();
            const auto* button = ownChild ? dynamic_cast<const UITextButton*>(sender) : nullptr;
            if (button != nullptr) OnLinkClicked(*button, static_cast<int32_t>(a1));
            return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
        }
        default:
            return UIScroll::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UITagTextViewer::AppendText(const char* text) {
    m_texts.emplace_back(text);
    if (m_layoutWidth == 0) m_layoutWidth = m_width - m_leftMargin - kBarWidth;
    const int32_t bottom = GetContentHeight();
    const int32_t offset = (m_childPositions.empty() || bottom < 1) ? 0 : m_lineGap + bottom - m_topMargin;

    std::vector<CCreateLineInfo::Line> lines;
    {
        CCreateLineInfo layout(this, text, m_layoutWidth, m_lineGap, m_textColour, m_fontHeight, m_styleWord,
                               m_outlined != 0, m_outlineColour);
        layout.TakeLines(lines);
    }
    for (const CCreateLineInfo::Line& line : lines) {
        for (UIWindow* window : line) {
            const int32_t x = m_leftMargin + window->m_x;
            const int32_t y = m_topMargin + window->m_y + offset;
            window->Move(x, y);
            AddChild(window);
            m_childPositions[window] = {static_cast<float>(x), static_cast<float>(y)};
        }
    }
    UpdateScrollRange();
}

void UITagTextViewer::ClearText() {
    for (const auto& [child, position] : m_childPositions) RemoveChild(child, 1);
    m_childPositions.clear();
    UpdateScrollRange();
    m_texts.clear();
}

// ---- Link actions ----

void UITagTextViewer::OnLinkClicked(const UITextButton& button, int32_t kind) {
    if (button.m_linkArgs.empty()) return;
    switch (kind) {
        case CCreateLineInfo::kUrlSpan:
            OpenWebLink(button);
            break;
        case CCreateLineInfo::kNaviSpan:
            StartNaviLink(button);
            break;
        case CCreateLineInfo::kItemSpan:
            OpenItemLink(button);
            break;
        case CCreateLineInfo::kTipBoxSpan:
            OpenTipLink(button);
            break;
        case CCreateLineInfo::kQuestSpan:
            OpenQuestLink(button);
            break;
        default:
            break;
    }
}

// Only http and https addresses are opened, through the launcher's argument
// vector: a text from outside cannot open a local file or another handler.
void UITagTextViewer::OpenWebLink(const UITextButton& button) {
    const std::string address = button.GetLinkArg(0);
    if (address.empty() || !platform::PosixProcessLauncher::IsOpenableAddress(address)) return;
    platform::GetProcessLauncher().OpenUrl(address);
}

void UITagTextViewer::StartNaviLink(const UITextButton& button) {
    CNaviMgr* navi = CNaviMgr::GetInstance();
    if (navi == nullptr) return;
    const std::string name = button.GetLinkArg(0);
    const int32_t x = DecimalArgument(button.GetLinkArg(1));
    const int32_t y = DecimalArgument(button.GetLinkArg(2));
    if (button.m_linkArgs.size() < 4) {
        navi->StartNavigation(name, kNaviDefaultKind, kNaviDefaultOptions, 0, x, y, kNaviDefaultValue);
        return;
    }
    const int32_t kind = DecimalArgument(button.GetLinkArg(3));
    int32_t code = DecimalArgument(button.GetLinkArg(4));
    if (code == kNaviSearchCode) {
        navi->SetTarget(std::string(kNaviSearchPrefix) + name, kind, 0);
        return;
    }
    // The last three digits of the code are three switches.
    int32_t options = 0;
    if (code >= 100) {
        options |= 1;
        code -= 100;
    }
    if (code >= 10) {
        options |= 2;
        code -= 10;
    }
    if (code >= 1) options |= 4;
    const int32_t toggle = DecimalArgument(button.GetLinkArg(5)) == 0 ? 1 : 0;
    navi->StartNavigation(name, kind, options, toggle, x, y, DecimalArgument(button.GetLinkArg(6)));
}

void UITagTextViewer::OpenItemLink(const UITextButton& button) {
    m_linkItem = ITEM_RECORD();
    m_linkItem.m_idText = button.GetLinkArg(0);
    m_linkItem.m_type = DecimalArgument(button.GetLinkArg(1));
    m_linkItem.m_identified = 1;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemDescriptionWnd))
        description->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(&m_linkItem), 0, 0, 0);
}

void UITagTextViewer::OpenTipLink(const UITextButton& button) {
    UITipboxWnd::ShowTip(DecimalArgument(button.GetLinkArg(0)));
}

void UITagTextViewer::OpenQuestLink(const UITextButton& button) {
    if (g_liveGameMode == nullptr) return;
    g_liveGameMode->OpenUIByKind(kQuestUIKind, DecimalArgument(button.GetLinkArg(0)));
}
