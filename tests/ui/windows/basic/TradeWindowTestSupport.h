#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../NumberedMessageTable.h"
#include "../item/ItemWindowTestSupport.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextViewer.h"

namespace tradewndtest {

// The trade windows inside the real game mode (which turns their requests
// into packets to a fake server), on an 800 x 600 screen, with the dialog
// button bitmaps and a numbered message table whose format texts are short
// English ones.
class TradeWindowTest : public itemwndtest::ItemWindowTest {
protected:
    static constexpr int32_t kButtonWidth = 40;
    static constexpr int32_t kButtonHeight = 20;

    TradeWindowTest() {
        for (const char* name : {"btn_ok", "btn_cancel", "btn_buy", "btn_sell", "btn_exchange"}) {
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"}) {
                WriteInterfaceBitmap(std::string(name) + suffix, kButtonWidth, kButtonHeight, 0x808080);
            }
        }
        WriteDataFile("msgStringTable.txt",
                      windowtest::NumberedMessageTable(
                          {{818, "(%s) asks"}, {1832, "[T_%s]"}, {2600, "%s [%d opt]"}}));
        LoadMsgStringTable();
    }

    // The lines a dialog's viewer holds.
    static std::vector<std::string> Lines(const UITextViewer* viewer) {
        return viewer != nullptr ? viewer->m_items : std::vector<std::string>{};
    }
    // The requests other than the drag's end, as (message, a1, a2).
    std::vector<itemwndtest::ItemModeCall> RequestsWithoutCounts() const {
        std::vector<itemwndtest::ItemModeCall> requests = Requests();
        for (itemwndtest::ItemModeCall& call : requests) call.dragCount = 0;
        return requests;
    }
    // The first `count` requests: the window's own, before what the game
    // mode sends itself while it handles them.
    std::vector<itemwndtest::ItemModeCall> FirstRequests(size_t count) const {
        std::vector<itemwndtest::ItemModeCall> requests = RequestsWithoutCounts();
        if (requests.size() > count) requests.resize(count);
        return requests;
    }
    // One more input pass: windows queued for removal go.
    void NextFrame() { Frame({}); }

public:
    // A left click in the middle of `window`'s button with control id `id`.
    void ClickButton(UIWindow& window, int32_t id) {
        for (UIWindow* child : window.GetChildren()) {
            if (child->m_id != id || dynamic_cast<UIButton*>(child) == nullptr) continue;
            int32_t x = 0;
            int32_t y = 0;
            child->GetGlobalCoor(x, y);
            Click(x + child->m_width / 2, y + child->m_height / 2);
            return;
        }
        ADD_FAILURE() << "no button " << id;
    }
};

inline itemwndtest::ItemModeCall Call(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    return {message, a1, a2, 0};
}

}  // namespace tradewndtest
