#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../item/ItemWindowTestSupport.h"
#include "data/CGuildInfoStore.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"

namespace guildtabtest {

// The guild tabs made by the window manager while the real game mode runs
// with a fake server: the store holds a guild whose rights were received,
// whose master name is known and in which the player is the master, unless
// a test says otherwise.
class GuildTabTest : public itemwndtest::ItemWindowTest {
protected:
    static constexpr int32_t kGuildId = 7001;

    GuildTabTest() {
        g_guildInfoStore.Clear();
        g_guildInfoStore.m_guildId = kGuildId;
        g_guildInfoStore.m_masterName = "Master";
        g_guildInfoStore.m_memberStatus = 0xFF;
        g_guildInfoStore.m_isMaster = 1;
        for (const char* name : {"btn_use", "btn_close", "btn_send"}) {
            for (const char* face : {".bmp", "_a.bmp", "_b.bmp"})
                WriteInterfaceBitmap(std::string(name) + face, 42, 20, 0x808080);
        }
        for (const char* face : {"off", "on"})
            WriteInterfaceBitmap(std::string("basic_interface/sys_close_") + face + ".bmp", 11, 11, 0x404040);
        for (const char* face : {"a", "b", "c"})
            WriteInterfaceBitmap(std::string("basic_interface/skill_up_") + face + ".bmp", 14, 14, 0x606060);
    }
    ~GuildTabTest() override {
        g_windowMgr.RemoveAllWindows();
        g_guildInfoStore.Clear();
    }

    template <typename Tab>
    static Tab* OpenTab() {
        return dynamic_cast<Tab*>(g_windowMgr.MakeWindow(Tab::kWindowId));
    }
    // The 32-bit kinds of the guild information requests (0x014F) sent so far.
    std::vector<uint32_t> InfoRequests() {
        std::vector<uint32_t> kinds;
        for (const std::vector<uint8_t>& packet : PacketsWithId(0x014F)) {
            if (packet.size() >= 6)
                kinds.push_back(packet[2] | packet[3] << 8 | packet[4] << 16 |
                                static_cast<uint32_t>(packet[5]) << 24);
        }
        return kinds;
    }
    void ClickButton(UIWindow& window, int32_t id) {
        for (UIWindow* child : window.GetChildren()) {
            if (child->m_id != id || dynamic_cast<UIButton*>(child) == nullptr || child->m_isShown == 0)
                continue;
            int32_t x = 0;
            int32_t y = 0;
            child->GetGlobalCoor(x, y);
            Click(x + child->m_width / 2, y + child->m_height / 2);
            return;
        }
        ADD_FAILURE() << "no shown button " << id;
    }
    // A click at (x, y) of the window.
    void ClickAt(UIWindow& window, int32_t x, int32_t y) { Click(window.m_x + x, window.m_y + y); }
    std::vector<std::string> DrawAndTakeTexts(UIWindow& window) {
        m_rasterizer.draws.clear();
        Draw(window);
        return TakeTextDraws();
    }
    static bool Has(const std::vector<std::string>& draws, const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    }
};

}  // namespace guildtabtest
