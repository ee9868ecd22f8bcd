#pragma once

#include <cstdint>

#include "ui/windows/guild/UIGuildWnd.h"

// Tab 0 of the guild window (window id 60): the guild's summary, emblem,
// allied and hostile guilds and castles.
class UIGuildInfoManageWnd : public UIGuildWnd {
public:
    static constexpr int32_t kWindowId = 60;
    static constexpr int32_t kTabIndex = 0;

    UIGuildInfoManageWnd();
    ~UIGuildInfoManageWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    int32_t GetTabIndex() override { return kTabIndex; }
};
