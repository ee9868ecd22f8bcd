#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "mode/CGameMode.h"
#include "ui/ChatRoomInfo.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"

namespace chatdialogtest {

// One request a chat dialog made of the current mode, with what its
// pointer arguments pointed to during the call.
struct DialogCall {
    int message = 0;
    intptr_t a1 = 0;
    std::string text;   // the second argument's text (password) or the first's (name)
    ChatRoomInfo room;  // messages 43 and 44
    bool hasText = false;
    std::array<std::string, 3> args;  // message 42
};

// The live mode of a chat dialog test: it logs the messages the windows send
// and passes the request messages (whisper, chat room make, change and join)
// on to a real game mode, so that they become request packets on the test's
// fake connection. It answers every modal box with OK after noting its text.
class DialogGameMode final {
public:
    // Runs `body` while this mode is the live game mode.
    static void Run(DialogGameMode& mode, const std::function<void()>& body) {
        const bool madeConfig = CConfigMgr::CreateInstance();
        mode.m_body = body;
        g_modeHost.SetModeFactory([&mode](int type) -> std::unique_ptr<CMode> {
            if (type != MODE_GAME) return nullptr;
            return std::unique_ptr<CMode>(new Borrowed(mode));
        });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
        if (madeConfig) CConfigMgr::DestroyInstance();
    }

    std::vector<int> Messages() const {
        std::vector<int> messages;
        for (const DialogCall& call : calls) messages.push_back(call.message);
        return messages;
    }

    std::vector<DialogCall> calls;
    std::vector<std::string> boxes;
    CGameMode game;

private:
    // The mode the host runs; the host owns and deletes it.
    class Borrowed final : public CMode {
    public:
        explicit Borrowed(DialogGameMode& owner) : m_owner(owner) {}
        int Run() override {
            if (m_owner.m_body) m_owner.m_body();
            g_modeHost.Switch(-1, "");
            return 0;
        }
        void OnUpdate() override {
            if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow()))
                m_owner.boxes.push_back(box->m_shownText);
            g_windowMgr.m_modalAnswer = 169;
        }
        intptr_t SendMsg(int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
            DialogCall call;
            call.message = message;
            call.a1 = a1;
            if ((message == 43 || message == 44) && a1 != 0)
                call.room = *reinterpret_cast<const ChatRoomInfo*>(a1);
            if ((message == 43 || message == 44 || message == 45) && a2 != 0) {
                call.text = reinterpret_cast<const char*>(a2);
                call.hasText = true;
            }
            if ((message == 11 || message == 101) && a1 != 0) {
                call.text = reinterpret_cast<const char*>(a1);
                call.hasText = true;
            }
            if (message == 42 && a2 != 0)
                call.args = *reinterpret_cast<const std::array<std::string, 3>*>(a2);
            m_owner.calls.push_back(call);
            const bool isRequest = message == 11 || message == 43 || message == 44 || message == 45;
            return isRequest ? m_owner.game.SendMsg(message, a1, a2, a3, a4) : 0;
        }

    private:
        DialogGameMode& m_owner;
    };

    std::function<void()> m_body;
};

}  // namespace chatdialogtest
