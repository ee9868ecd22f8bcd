#pragma once

#include <array>
#include <cstdint>

#include "ui/windows/guild/UIGuildListTab.h"

class UIStaticText;

// Tab 6 of the guild window (window 66): the store's total information as
// a table of a name and four figures, twelve rows at a time. The tab strip
// never leads here; the guild window opens it when its saved tab is 6.
class UIGuildTotalInfoWnd : public UIGuildListTab {
public:
    static constexpr int32_t kWindowId = 66;
    static constexpr int32_t kTabIndex = 6;
    static constexpr int32_t kPageRows = 12;

    UIGuildTotalInfoWnd();
    ~UIGuildTotalInfoWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    int32_t GetTabIndex() override { return kTabIndex; }

    std::array<UIStaticText*, kPageRows> m_nameTexts{};  // children

protected:
    int32_t EntryCount() const override;
};
