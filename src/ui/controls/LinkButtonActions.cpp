#include "ui/controls/LinkButtonActions.h"

#include <cstdlib>
#include <string_view>

#include "mode/CGameMode.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextButton.h"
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

}  // namespace

int32_t LinkNumberArg(const UITextButton& button, int32_t index) {
    return static_cast<int32_t>(std::atoi(button.GetLinkArg(index).c_str()));
}

// Only http and https addresses are opened, through the launcher's argument
// vector: a text from outside cannot open a local file or another handler.
void OpenWebLink(const UITextButton& button) {
    const std::string address = button.GetLinkArg(0);
    if (address.empty() || !platform::PosixProcessLauncher::IsOpenableAddress(address)) return;
    platform::GetProcessLauncher().OpenUrl(address);
}

void StartNaviLink(const UITextButton& button) {
    CNaviMgr* navi = CNaviMgr::GetInstance();
    if (button.m_linkArgs.empty() || navi == nullptr) return;
    const std::string name = button.GetLinkArg(0);
    const int32_t x = LinkNumberArg(button, 1);
    const int32_t y = LinkNumberArg(button, 2);
    if (button.m_linkArgs.size() < 4) {
        navi->StartNavigation(name, kNaviDefaultKind, kNaviDefaultOptions, 0, x, y, kNaviDefaultValue);
        return;
    }
    const int32_t kind = LinkNumberArg(button, 3);
    int32_t code = LinkNumberArg(button, 4);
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
    const int32_t toggle = LinkNumberArg(button, 5) == 0 ? 1 : 0;
    navi->StartNavigation(name, kind, options, toggle, x, y, LinkNumberArg(button, 6));
}

void OpenItemLink(const UITextButton& button, ITEM_RECORD& shown) {
    if (button.m_linkArgs.empty()) return;
    shown = ITEM_RECORD();
    shown.m_idText = button.GetLinkArg(0);
    shown.m_type = LinkNumberArg(button, 1);
    shown.m_identified = 1;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemDescriptionWnd))
        description->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(&shown), 0, 0, 0);
}

void OpenQuestLink(const UITextButton& button) {
    if (g_liveGameMode == nullptr) return;
    g_liveGameMode->OpenUIByKind(kQuestUIKind, LinkNumberArg(button, 0));
}
