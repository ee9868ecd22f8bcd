#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "mode/CLoginMode.h"
#include "data/CharacterRecord.h"
#include "support/LoginRecords.h"
#include "ui/ScreenFixture.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/login/LoginWindowTestSupport.h"

namespace charlisttest {

// The login mode with the account's character list: message 8 answers the
// record of a slot (or 0), as the character selection windows ask for it;
// every other request is recorded and each modal box answered as the
// recording login mode does.
class CharacterListLoginMode : public logintest::RecordingLoginMode {
public:
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override {
        if (message != kMsgGetCharacterRecord)
            return RecordingLoginMode::SendMsg(message, arg1, arg2, arg3, 0);
        const auto found = records->find(static_cast<int32_t>(arg1));
        return found == records->end() ? 0 : reinterpret_cast<intptr_t>(&found->second);
    }

    std::map<int32_t, CharacterRecord>* records = nullptr;
};

// Login windows on an 800 x 600 screen, run inside a login mode that holds
// the characters a test adds; the OK and Cancel bitmaps are 40 x 20.
class CharacterListTest : public logintest::LoginWindowTest {
protected:
    static constexpr int32_t kScreenWidth = 800;
    static constexpr int32_t kScreenHeight = 600;

    CharacterListTest() {
        for (const char* name : {"btn_ok", "btn_cancel"}) {
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"}) {
                WriteInterfaceBitmap(std::string(name) + suffix, 40, 20, 0xFF808080);
            }
        }
    }
    ~CharacterListTest() override { ResetClientStateForTests(); }

    // The record of `character` in the login mode's list, at its slot.
    CharacterRecord& AddCharacter(const testkit::TestCharacter& character) {
        const std::vector<uint8_t> bytes = testkit::WriteCharacterRecord(character);
        CharacterRecord& record = m_records[character.slot];
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        return record;
    }

    // Runs `body` in the login mode; its character count is
    // m_characterCount, or the number of added records when that is -1.
    // What the mode was sent, its boxes and its pending name change are
    // kept after.
    void RunWithCharacters(const std::function<void()>& body) {
        g_modeHost.Reset();
        g_modeHost.SetModeFactory([this, &body](int) {
            auto mode = std::make_unique<CharacterListLoginMode>();
            mode->records = &m_records;
            mode->m_numChar =
                m_characterCount >= 0 ? m_characterCount : static_cast<int32_t>(m_records.size());
            mode->m_pendingNameChange = m_pendingNameChange;
            mode->answers = m_answers;
            CharacterListLoginMode* running = mode.get();
            mode->body = [this, &body, running] {
                body();
                m_requests = running->requests;
                m_boxTexts = running->boxes;
                m_pendingNameChange = running->m_pendingNameChange;
            };
            return mode;
        });
        m_requests.clear();
        m_boxTexts.clear();
        g_modeHost.Run(MODE_LOGIN, "");
        g_modeHost.SetModeFactory(nullptr);
    }

    // A click on `window`'s button with control id `id`.
    void ClickButton(UIWindow& window, int32_t id) {
        for (UIWindow* child : window.GetChildren()) {
            if (child->m_id == id && dynamic_cast<UIButton*>(child) != nullptr) return ClickOn(*child);
        }
        ADD_FAILURE() << "no button " << id;
    }
    // One more input pass: windows queued for removal go.
    void NextFrame() { Frame({}); }
    static bool IsOpen(int32_t serial) { return g_windowMgr.FindWindowBySerial(serial) != nullptr; }

    testkit::ScreenFixture m_screen{kScreenWidth, kScreenHeight};
    std::map<int32_t, CharacterRecord> m_records;
    int32_t m_characterCount = -1;
    CLoginMode::PendingNameChange m_pendingNameChange;
};

}  // namespace charlisttest
