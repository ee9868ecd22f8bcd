#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlTestSupport.h"
#include "ui/controls/UIButton.h"

namespace uitest {

// Dialog windows in the window manager, driven by mouse and keys: the
// button bitmaps they load exist, and every message-table text reads
// "m<id>" so that a test sees which text a window used.
class DialogTest : public controltest::ControlTest {
protected:
    static constexpr int32_t kButtonWidth = 40;
    static constexpr int32_t kButtonHeight = 20;

    DialogTest() {
        for (const char* name : {"btn_ok", "btn_cancel"}) {
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"}) {
                WriteInterfaceBitmap(std::string(name) + suffix, kButtonWidth, kButtonHeight, 0x808080);
            }
        }
        std::string table;
        for (int32_t id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#";
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }
    ~DialogTest() override {
        WriteDataFile("msgStringTable.txt", "");
        LoadMsgStringTable();
    }

    static std::string Msg(int32_t id) { return "m" + std::to_string(id); }

    // A left click in the middle of `window`'s child with control id `id`.
    void ClickChild(UIWindow& window, int32_t id) {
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
    void PressKey(uint32_t key) { Frame({{platform::WM_KEYDOWN, key, 0}, {platform::WM_KEYUP, key, 0}}); }
    // One more input pass: windows queued for removal go.
    void NextFrame() { Frame({}); }
    static bool IsOpen(int32_t serial) { return g_windowMgr.FindWindowBySerial(serial) != nullptr; }
};

}  // namespace uitest
