#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/CModeHost.h"
#include "data/CSkillInfo.h"
#include "framework/CConfigMgr.h"
#include "mode/CGameMode.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/ShortcutSlotUse.h"

namespace shortcuttest {

// One request the game mode received; a skill use carries the skill's id
// in place of its record pointer.
struct ModeCall {
    int32_t message = 0;
    intptr_t a1 = 0;
    intptr_t a2 = 0;
    int32_t skillId = 0;

    bool operator==(const ModeCall&) const = default;
};

// The real game mode without its map: it runs `body` as its frame loop,
// notes every message before handling it, and answers modal boxes with
// `boxAnswer`.
class RecordingGameMode final : public CGameMode {
public:
    RecordingGameMode(std::vector<ModeCall>& calls, std::function<void()> body, int32_t boxAnswer)
        : m_calls(calls), m_body(std::move(body)), m_boxAnswer(boxAnswer) {}

    void OnInit(const char* /*worldName*/) override {}
    void OnExit() override {}
    int Run() override {
        m_body();
        g_modeHost.Switch(-1, "");
        return 0;
    }
    void OnUpdate() override { g_windowMgr.m_modalAnswer = m_boxAnswer; }
    intptr_t SendMsg(int32_t message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
        ModeCall call{message, a1, a2, 0};
        if (message == shortcutslot::kModeUseSkill && a1 != 0) {
            call.skillId = reinterpret_cast<const CSkillInfo*>(a1)->m_id;
            call.a1 = 0;
        }
        m_calls.push_back(call);
        return CGameMode::SendMsg(message, a1, a2, a3, a4);
    }

private:
    std::vector<ModeCall>& m_calls;
    std::function<void()> m_body;
    int32_t m_boxAnswer;
};

// Runs `body` while a recording game mode is the host's current mode.
inline void RunRecordingGameMode(std::vector<ModeCall>& calls, const std::function<void()>& body,
                                 int32_t boxAnswer) {
    const bool madeConfig = CConfigMgr::CreateInstance();
    g_modeHost.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        if (type != MODE_GAME) return nullptr;
        return std::make_unique<RecordingGameMode>(calls, body, boxAnswer);
    });
    g_modeHost.Run(MODE_GAME, "");
    g_modeHost.Reset();
    g_modeHost.SetModeFactory({});
    if (madeConfig) CConfigMgr::DestroyInstance();
}

}  // namespace shortcuttest
