/*
 * Gives the guild tabs their shared frame, tab strip, switching and saved placement. A click on
 * the strip becomes a kMsgSwitchTab message to the window itself, and SwitchToTab checks it
 * against the rights mask in g_guildInfoStore before it replaces the window through the window
 * manager. The placement record arrives by kMsgPlacement; SaveInfo later writes position, size and
 * tab back into that same record, so the record must outlive its use here.
 */
#include "ui/windows/guild/UIGuildWnd.h"

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr char kGuildNamelessTag[] = "<NAMELESS>";

// The rights bit each tab needs; tab 6 is never chosen from the strip.
constexpr int32_t kGuildTabRights[UIGuildWnd::kTabCount] = {0, 0x01, 0x02, 0, 0x10, 0x80, -1};

constexpr int32_t kGuildTabLabelWidth = 62;
constexpr int32_t kGuildTabLabelHeight = 15;
constexpr int32_t kGuildTabLabelX = 3;
constexpr int32_t kGuildTabLabelY = 22;
constexpr int32_t kGuildTabFillX = 1;
constexpr int32_t kGuildTabFillY = 18;
constexpr int32_t kGuildTabFillWidth = 64;
constexpr int32_t kGuildTabFillHeight = 23;
constexpr int32_t kGuildStripHeight = 24;
constexpr int32_t kGuildButtonBarStyle = 2;

}  // namespace

UIGuildWnd::UIGuildWnd() = default;

UIGuildWnd::~UIGuildWnd() = default;

std::string UIGuildWnd::StripNamelessTag(const std::string& text) {
    // "Red<NAMELESS>7" gives "Red"; a text that begins with the tag gives an empty string.
    const size_t tag = text.find(kGuildNamelessTag);
    return tag == std::string::npos ? text : text.substr(0, tag);
}

int32_t UIGuildWnd::RightNeededForTab(int32_t tab) {
    if (tab < 0 || tab >= kTabCount) return -1;
    return kGuildTabRights[tab];
}

// The -1 test has to come before the mask test, since -1 has every bit set and would pass for any
// right. Tab 4 needs 0x10: a mask of 0x11 allows it, 0x01 does not.
bool UIGuildWnd::CanSwitchTo(int32_t tab, int32_t rightsMask) {
    const int32_t right = RightNeededForTab(tab);
    if (right < 0) return false;
    if (right == 0) return true;
    // -1 means that the server has not told the rights yet: grant nothing.
    if (rightsMask == -1) return false;
    return (rightsMask & right) != 0;
}

void UIGuildWnd::SendToMode(int32_t message, intptr_t a1, intptr_t a2) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, a2);
}

void UIGuildWnd::MakeTabStrip() {
    // The first label stands for the whole strip: once it exists, a repeated call adds no second
    // set of children and sends no second rights request.
    if (m_tabLabels[0] != nullptr) return;
    if (g_guildInfoStore.GetRightsMask() == -1) SendToMode(kModeMsgAskRights);
    for (int32_t k = 0; k < kStripTabCount; ++k) {
        auto* label = new UIStaticText();
        label->Create(kGuildTabLabelWidth, kGuildTabLabelHeight);
        label->Move(kGuildTabLabelX + kTabPitch * k, kGuildTabLabelY);
        label->SetText(MsgStr(kMsgFirstTabLabel + k), 0);
        AddChild(label);
        m_tabLabels[static_cast<size_t>(k)] = label;
    }
    MakeCloseButton(kCloseToolTip, 0);
}

void UIGuildWnd::OnDraw() {
    FillBox(0, kStripTop, m_width, kGuildStripHeight, GetColorChipGdi(10, 2));
    const int32_t open = GetTabIndex();
    for (int32_t k = 0; k < kStripTabCount; ++k) {
        // The open tab takes the colour of the panel body filled below, so the two join. With tab
        // 6 open no k matches and no tab is marked.
        const uint32_t colour = k == open ? GetColorChipGdi(2, 2) : GetColorChipGdi(14, 6);
        FillBox(kGuildTabFillX + kTabPitch * k, kGuildTabFillY, kGuildTabFillWidth, kGuildTabFillHeight, colour);
    }
    DrawTitleBar(false, "", 0);
    FillBox(0, kStripBottom, m_width, m_height - kStripBottom, GetColorChipGdi(14, 6));
    // One pixel narrower on each side, this fill leaves the one before it showing as the side
    // borders.
    FillBox(1, kStripBottom, m_width - 2, m_height - kStripBottom, GetColorChipGdi(2, 2));
    DrawButtonBar(kGuildButtonBarStyle, 0, 1);
}

void UIGuildWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kTitleBarBottom) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (y > kStripBottom) return;
    // x = 200 gives tab 3; x = 396 gives 6, which the range test rejects. A click on the open tab
    // does nothing.
    const int32_t tab = TabAtStripX(x);
    if (tab >= 0 && tab < kStripTabCount && tab != GetTabIndex()) SendMsg(this, kMsgSwitchTab, tab);
}

intptr_t UIGuildWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t a4) {
    switch (message) {
        case kMsgPlacement:
            // The sender must have made a1 from a WindowPlacement pointer, as it is cast back to
            // that type first. A record of another kind turns into null here, which TakePlacement
            // ignores.
            TakePlacement(dynamic_cast<GuildPlacement*>(reinterpret_cast<WindowPlacement*>(a1)));
            return 0;
        case kMsgRefresh:
            InvalidateAll();
            return 0;
        case kMsgSwitchTab:
            SwitchToTab(static_cast<int32_t>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIGuildWnd::TakePlacement(GuildPlacement* record) {
    if (record == nullptr) return;
    m_placement = record;
    // An invalid record gets its defaults before its position is used for the move.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

// A refused tab leaves the present window open. An allowed tab 4 replaces it with window 64.
void UIGuildWnd::SwitchToTab(int32_t tab) {
    if (!CanSwitchTo(tab, g_guildInfoStore.GetRightsMask())) return;
    // Closing queues this window's removal, so it stays usable to the end
    // of this call.
    g_windowMgr.DeleteWindow(kGuildWindowId);
    g_windowMgr.MakeWindow(kFirstTabWindowId + tab);
}

void UIGuildWnd::SaveInfo() {
    // Until kMsgPlacement has brought a record there is nowhere to save to.
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
    m_placement->tab = GetTabIndex();
}
