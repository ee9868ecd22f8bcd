#pragma once

#include <array>
#include <cstdint>

#include "ui/windows/guild/GuildTabRows.h"
#include "ui/windows/guild/UIGuildWnd.h"

class UIStaticText;

// Tab 6 of the guild window (window 66): the store's total information as
// a table of a name and four figures, twelve rows at a time. The tab strip
// never leads here; the guild window opens it when its saved tab is 6.
class UIGuildTotalInfoWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 66;
    static constexpr int32_t kTabIndex = 6;
    static constexpr int32_t kPageRows = 12;
    static constexpr int32_t kMsgScroll = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;

    UIGuildTotalInfoWnd();
    ~UIGuildTotalInfoWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    int32_t GetTabIndex() override { return kTabIndex; }

    void UpdateScrollRange();

    int32_t FirstVisibleRow() const { return m_rows.FirstRow(); }
    int32_t ScrollMaximum() const { return m_rows.Maximum(); }

    std::array<UIStaticText*, kPageRows> m_nameTexts{};  // children
    int32_t m_selected = 0;

private:
    int32_t EntryCount() const;
    intptr_t ScrollBy(int32_t delta);

    GuildTabRows m_rows{kPageRows};
};
