#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"

namespace guildtest {

// One guild request a window handed to the game mode, with what its
// pointer arguments pointed to at the time of the call.
struct GuildRequest {
    int message = 0;
    std::string text;
    std::vector<int32_t> ids;

    bool operator==(const GuildRequest&) const = default;
};

// Runs a test body while a game mode that only logs the guild requests it
// is sent is the current mode: 106, 110 and 112 carry a text, 111 the
// member's three ids and a text. Any other message is logged bare.
class GuildRequestLog final {
public:
    static constexpr int kModeMsgDisband = 106;
    static constexpr int kModeMsgLeave = 110;
    static constexpr int kModeMsgExpel = 111;
    static constexpr int kModeMsgCreate = 112;

    void Run(const std::function<void()>& body) {
        m_body = body;
        g_modeHost.SetModeFactory([this](int type) -> std::unique_ptr<CMode> {
            if (type != MODE_GAME) return nullptr;
            return std::make_unique<LoggingMode>(*this);
        });
        g_modeHost.Run(MODE_GAME, "");
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
    }

    std::vector<GuildRequest> requests;

private:
    class LoggingMode final : public CMode {
    public:
        explicit LoggingMode(GuildRequestLog& log) : m_log(log) {}
        int Run() override {
            if (m_log.m_body) m_log.m_body();
            g_modeHost.Switch(-1, "");
            return 0;
        }
        intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t /*arg3*/,
                         intptr_t /*arg4*/) override {
            GuildRequest request{message, {}, {}};
            if (message == kModeMsgCreate || message == kModeMsgDisband || message == kModeMsgLeave) {
                if (arg1 != 0) request.text = reinterpret_cast<const char*>(arg1);
            }
            if (message == kModeMsgExpel) {
                if (arg1 != 0) {
                    const auto* ids = reinterpret_cast<const int32_t*>(arg1);
                    request.ids.assign(ids, ids + 3);
                }
                if (arg2 != 0) request.text = reinterpret_cast<const char*>(arg2);
            }
            m_log.requests.push_back(request);
            return 0;
        }

    private:
        GuildRequestLog& m_log;
    };

    std::function<void()> m_body;
};

}  // namespace guildtest
