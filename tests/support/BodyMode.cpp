/*
 * Runs a test's callback inside a live mode. RunBodyInMode installs a factory that makes a
 * BodyMode, and the host's Run leads to the callback.
 */
#include "support/BodyMode.h"

#include <memory>

#include "app/CModeHost.h"

namespace testkit {

int BodyMode::Run() {
    if (m_body) m_body(*this);
    g_modeHost.StopRunning();
    return 1;
}

intptr_t BodyMode::SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) {
    m_messages.push_back({message, arg1, arg2, arg3});
    return 0;
}

std::vector<ModeMessage> RunBodyInMode(int modeType, const std::function<void(CMode&)>& body) {
    std::vector<ModeMessage> messages;
    g_modeHost.SetModeFactory([&](int) -> std::unique_ptr<CMode> {
        return std::make_unique<BodyMode>([&](CMode& self) {
            body(self);
            // Copied while the mode still exists, as the host owns it; messages arriving after
            // this are not included.
            messages = static_cast<BodyMode&>(self).Messages();
        });
    });
    g_modeHost.Run(modeType, "test.rsw");
    // The factory refers to this function's locals, so it must not outlive the call.
    g_modeHost.SetModeFactory({});
    g_modeHost.Reset();
    return messages;
}

std::vector<int> MessageIds(const std::vector<ModeMessage>& messages) {
    std::vector<int> ids;
    for (const ModeMessage& message : messages) ids.push_back(message.message);
    return ids;
}

}  // namespace testkit
