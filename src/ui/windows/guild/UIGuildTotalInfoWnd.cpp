/*
 * Draws the guild's total information as a scrolled table read straight from g_guildInfoStore.
 * OnCreate asks the current mode for the data and builds the scroll bar and the name texts; OnDraw
 * then maps each visible row to a store entry through the first visible row. The window keeps no
 * list of its own, so a draw shows what the store holds at that moment. OnDraw uses the name texts
 * without a null check, so OnCreate has to run first.
 */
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
constexpr int32_t kTotalNameX = 8;
constexpr int32_t kTotalFirstFigureX = 160;
constexpr int32_t kTotalPairX = 243;
constexpr int32_t kTotalFourthFigureX = 314;
constexpr int32_t kTotalFontHeight = 12;
constexpr uint32_t kTotalBlack = 0x000000;

}  // namespace

UIGuildTotalInfoWnd::UIGuildTotalInfoWnd() : UIGuildListTab(kPageRows) {}

UIGuildTotalInfoWnd::~UIGuildTotalInfoWnd() = default;

int32_t UIGuildTotalInfoWnd::EntryCount() const {
    return static_cast<int32_t>(g_guildInfoStore.m_totalInfos.size());
}

void UIGuildTotalInfoWnd::OnCreate(int32_t w, int32_t h) {
    MakeTabStrip();
    // An empty master name is taken as the sign that the basic information is still missing;
    // otherwise that request is skipped.
    if (g_guildInfoStore.m_masterName.empty()) SendToMode(kTotalModeMsgGuildInfo, kTotalInfoKindBasic);
    // The total information has no request flag in the store.
    SendToMode(kTotalModeMsgGuildInfo, kTotalInfoKindTotal);
    MakeListScrollBar(w, h);
    for (UIStaticText*& name : m_nameTexts) name = MakeRowText(kTotalNameTextWidth);
    UpdateScrollRange();
}

void UIGuildTotalInfoWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // All names are hidden first, because rows past the end of the list are not visited below and
    // would keep the name of an earlier draw.
    for (UIStaticText* name : m_nameTexts) name->SetShow(0);
    // The extra grid row is for the column headers.
    guildgrid::DrawGrid(*this, kTotalColumnWidths, kPageRows + 1, m_height - 69);
    for (size_t column = 0; column < kTotalColumnWidths.size(); ++column) {
        DrawTextAt(guildgrid::CellX(kTotalColumnWidths, column) + 3, guildgrid::kHeaderTextY,
                   MsgStr(kTotalMsgFirstHeader + static_cast<int32_t>(column)), 0, 0, kTotalFontHeight,
                   kTotalBlack, 0, 0);
    }
    const auto& entries = g_guildInfoStore.m_totalInfos;
    for (int32_t n = 0; n < kPageRows; ++n) {
        // With row 5 first in view, n = 2 shows entry 7; an unscrolled list of 4 entries ends the
        // loop at n = 4.
        const int32_t index = FirstVisibleRow() + n;
        if (index >= EntryCount()) break;
        const CGuildInfoStore::TotalInfo& entry = entries[static_cast<size_t>(index)];
        const int32_t y = guildgrid::kFirstRowTextY + guildgrid::kRowPitch * n;
        // The highlight is filled before the figures are drawn, as it would cover them otherwise.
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
