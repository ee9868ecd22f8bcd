#include "ui/windows/guild/UIGuildTotalInfoWnd.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr int32_t kTotalModeMsgGuildInfo = 107;
constexpr int32_t kTotalInfoKindBasic = 0;
constexpr int32_t kTotalInfoKindTotal = 5;

constexpr std::array<int32_t, 4> kTotalColumnWidths = {151, 82, 70, 70};
constexpr int32_t kTotalMsgFirstHeader = 517;  // 517 to 520, one per column
constexpr int32_t kTotalNameTextWidth = 78;
constexpr int32_t kTotalTextHeight = 15;
constexpr int32_t kTotalNameX = 8;
constexpr int32_t kTotalFirstFigureX = 160;
constexpr int32_t kTotalPairX = 243;
constexpr int32_t kTotalFourthFigureX = 314;
constexpr int32_t kTotalRowsTop = 65;
constexpr int32_t kTotalRowsBottom = 292;
constexpr int32_t kTotalRowsLeft = 4;
constexpr int32_t kTotalFontHeight = 12;
constexpr uint32_t kTotalBlack = 0x000000;

}  // namespace

UIGuildTotalInfoWnd::UIGuildTotalInfoWnd() = default;

UIGuildTotalInfoWnd::~UIGuildTotalInfoWnd() = default;

int32_t UIGuildTotalInfoWnd::EntryCount() const {
    return static_cast<int32_t>(g_guildInfoStore.m_totalInfos.size());
}

void UIGuildTotalInfoWnd::OnCreate(int32_t w, int32_t h) {
    MakeTabStrip();
    if (g_guildInfoStore.m_masterName.empty()) SendToMode(kTotalModeMsgGuildInfo, kTotalInfoKindBasic);
    // The total information has no request flag in the store.
    SendToMode(kTotalModeMsgGuildInfo, kTotalInfoKindTotal);
    m_rows.MakeScrollBar(*this, w - 15, 63, h - 87);
    for (UIStaticText*& name : m_nameTexts) {
        name = new UIStaticText();
        name->Create(kTotalNameTextWidth, kTotalTextHeight);
        name->SetShow(0);
        AddChild(name);
    }
    UpdateScrollRange();
}

void UIGuildTotalInfoWnd::UpdateScrollRange() { m_rows.UpdateRange(EntryCount()); }

void UIGuildTotalInfoWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    for (UIStaticText* name : m_nameTexts) name->SetShow(0);
    guildgrid::DrawGrid(*this, kTotalColumnWidths, kPageRows + 1, m_height - 69);
    for (size_t column = 0; column < kTotalColumnWidths.size(); ++column) {
        DrawTextAt(guildgrid::CellX(kTotalColumnWidths, column) + 3, guildgrid::kHeaderTextY,
                   MsgStr(kTotalMsgFirstHeader + static_cast<int32_t>(column)), 0, 0, kTotalFontHeight,
                   kTotalBlack, 0, 0);
    }
    const auto& entries = g_guildInfoStore.m_totalInfos;
    for (int32_t n = 0; n < kPageRows; ++n) {
        const int32_t index = FirstVisibleRow() + n;
        if (index >= EntryCount()) break;
        const CGuildInfoStore::TotalInfo& entry = entries[static_cast<size_t>(index)];
        const int32_t y = guildgrid::kFirstRowTextY + guildgrid::kRowPitch * n;
        if (index == m_selected) FillBox(5, y, m_width - 24, 18, GetColorChipGdi(6, 2));
        UIStaticText* name = m_nameTexts[static_cast<size_t>(n)];
        name->SetTextWithEllipsis(entry.name.c_str());
        name->Move(kTotalNameX, y);
        name->SetShow(1);
        char text[64];
        std::snprintf(text, sizeof text, "%d", entry.figure1);
        DrawTextAt(kTotalFirstFigureX, y, text, 0, 0, kTotalFontHeight, kTotalBlack, 0, 0);
        std::snprintf(text, sizeof text, "%d/%d", entry.figure2, entry.figure3);
        DrawTextAt(kTotalPairX, y, text, 0, 0, kTotalFontHeight, kTotalBlack, 0, 0);
        std::snprintf(text, sizeof text, "%d", entry.figure4);
        DrawTextAt(kTotalFourthFigureX, y, text, 0, 0, kTotalFontHeight, kTotalBlack, 0, 0);
    }
}

void UIGuildTotalInfoWnd::OnLBtnDown(int32_t x, int32_t y) {
    UIGuildWnd::OnLBtnDown(x, y);
    const GuildTabRows::Area rows{kTotalRowsLeft, m_width - 14, kTotalRowsTop, kTotalRowsBottom};
    const int32_t selected = m_rows.RowAt(x, y, rows, guildgrid::kRowPitch, EntryCount());
    if (selected != m_selected) {
        m_selected = selected;
        Invalidate();
    }
}

void UIGuildTotalInfoWnd::OnWheel(int32_t delta) {
    if (m_rows.CanScroll()) SendMsg(this, kMsgScroll, GuildTabRows::WheelRows(delta));
}

intptr_t UIGuildTotalInfoWnd::ScrollBy(int32_t delta) {
    const int32_t moved = m_rows.ScrollBy(delta, EntryCount());
    if (moved != 0) Invalidate();
    return moved;
}

intptr_t UIGuildTotalInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kGuildWindowId);
            return 0;
        case kMsgScroll:
            return ScrollBy(static_cast<int32_t>(a1));
        case kMsgPageUp:
            return ScrollBy(-(kPageRows - 1));
        case kMsgPageDown:
            return ScrollBy(kPageRows - 1);
        default:
            return UIGuildWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
