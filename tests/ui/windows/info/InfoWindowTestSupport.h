#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/CFontTable.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "framework/CConfigMgr.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextRasterizer.h"
#include "support/InterfaceBitmaps.h"
#include "support/ScopedServices.h"
#include "ui/ScreenFixture.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"

namespace infotest {

// One message the game mode was sent.
struct ModeMsg {
    int message = 0;
    intptr_t a1 = 0;
    std::string text;  // a1 read as a text, for the messages that carry one
};

// The game mode while a test body runs: it records its messages, and each
// frame of a modal loop calls `onFrame` with the number of the frame.
class RecordingGameMode : public CMode {
public:
    static constexpr int kFrameLimit = 200;

    int Run() override {
        if (body) body();
        g_modeHost.StopRunning();
        return 1;
    }
    void OnUpdate() override {
        ++frames;
        if (frames > kFrameLimit) {
            ADD_FAILURE() << "the modal loop was never answered";
            g_sysQuit = 1;
            return;
        }
        if (onFrame) onFrame(frames);
    }
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override {
        ModeMsg msg{message, arg1, {}};
        if (message == kTextMessage && arg1 != 0) msg.text = reinterpret_cast<const char*>(arg1);
        if (received != nullptr) received->push_back(msg);
        return CMode::SendMsg(message, arg1, arg2, arg3);
    }

    // The message whose first value is a text (the pet's new name).
    static constexpr int kTextMessage = 145;

    int frames = 0;
    std::function<void()> body;
    std::function<void(int)> onFrame;
    std::vector<ModeMsg>* received = nullptr;  // where the messages go
};

// A temp client folder with a message table whose text i reads "m<i>"
// (apart from the formats a test gives), the colour chip, a fixed-width fake
// font (6 pixels a character), an 800 x 600 screen and a fresh client state.
class InfoWindowTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        m_savedLanguage = GetLanguageSettings();
        GetLanguageSettings() = LanguageSettings{};
        GetLanguageSettings().codePage = platform::kCodePageKorean;
        m_rasterizer.advance = 6;
        WriteDataFile(testkit::InterfaceBitmapDataPath("colorchip.bmp"),
                      testkit::ColorChipFile({{2, 2, 0xFFE8E0D0}, {22, 2, 0xFF304050}}));
        ASSERT_TRUE(CConfigMgr::CreateInstance());
        ResetClientStateForTests();
        m_screen = std::make_unique<testkit::ScreenFixture>(800, 600);
        g_modeHost.Reset();
        g_sysQuit = 0;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_modeHost.SetModeFactory(nullptr);
        g_modeHost.Reset();
        g_sysQuit = 0;
        std::filesystem::remove(m_client.File("data/msgStringTable.txt"));
        LoadMsgStringTable();
        CResourceCache::GetInstance().ReleaseAll();
        CFontTable::DestroyInstance();
        ResetClientStateForTests();
        CConfigMgr::DestroyInstance();
        GetLanguageSettings() = m_savedLanguage;
        m_screen.reset();
    }

    // Texts "m<i>" for ids 0 to 3799, with `formats` in place of theirs.
    void WriteMessageTable(const std::vector<std::pair<int32_t, std::string>>& formats) {
        std::string table;
        for (int32_t id = 0; id < 3800; ++id) {
            std::string text = "m" + std::to_string(id);
            for (const auto& [formatId, format] : formats) {
                if (formatId == id) text = format;
            }
            table += text + "#\r\n";
        }
        WriteDataFile("msgStringTable.txt", table);
        LoadMsgStringTable();
    }

    // Runs `body` inside a game mode whose modal frames call `onFrame`; the
    // mode's messages are added to m_received.
    void RunInGame(std::function<void()> body, std::function<void(int)> onFrame = nullptr) {
        g_modeHost.Reset();
        g_modeHost.SetModeFactory([this, &body, &onFrame](int) {
            auto mode = std::make_unique<RecordingGameMode>();
            mode->body = body;
            mode->onFrame = onFrame;
            mode->received = &m_received;
            return mode;
        });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.Reset();
    }

    static UIMessageBox* ModalBox() { return dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow()); }

    // The texts drawn so far as "text@x,y" (ASCII texts only).
    std::vector<std::string> TextDraws() const {
        std::vector<std::string> draws;
        for (const testkit::FakeTextDraw& draw : m_rasterizer.draws) {
            const std::string text(draw.text.begin(), draw.text.end());
            draws.push_back(text + "@" + std::to_string(draw.x) + "," + std::to_string(draw.y));
        }
        return draws;
    }
    bool Drew(const std::string& draw) const {
        const std::vector<std::string> draws = TextDraws();
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    }
    // The texts drawn at (x, y).
    std::vector<std::string> DrawnAt(int32_t x, int32_t y) const {
        std::vector<std::string> texts;
        for (const testkit::FakeTextDraw& draw : m_rasterizer.draws) {
            if (draw.x == x && draw.y == y) texts.emplace_back(draw.text.begin(), draw.text.end());
        }
        return texts;
    }

    testkit::FakeTextRasterizer m_rasterizer;
    testkit::ScopedServices m_textServices{platform::Services{.text = &m_rasterizer}};
    LanguageSettings m_savedLanguage;
    std::unique_ptr<testkit::ScreenFixture> m_screen;
    std::vector<ModeMsg> m_received;
};

}  // namespace infotest
