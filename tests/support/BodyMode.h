#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/CMode.h"

namespace testkit {

// One message a mode was sent.
struct ModeMessage {
    int message = 0;
    intptr_t arg1 = 0;
    intptr_t arg2 = 0;
    intptr_t arg3 = 0;
};

// A mode whose frame loop is one call of `body`; it records every message it
// is sent and stops the mode host when the body returns.
class BodyMode : public CMode {
public:
    explicit BodyMode(std::function<void(CMode&)> body) : m_body(std::move(body)) {}

    int Run() override;
    intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t arg3, intptr_t /*arg4*/) override;

    const std::vector<ModeMessage>& Messages() const { return m_messages; }

private:
    std::function<void(CMode&)> m_body;
    std::vector<ModeMessage> m_messages;
};

// Runs `body` as the live mode of `modeType` (a world named "test.rsw") and
// answers the messages the mode was sent; the mode host is reset after.
std::vector<ModeMessage> RunBodyInMode(int modeType, const std::function<void(CMode&)>& body);
// The message numbers alone, in the order they came.
std::vector<int> MessageIds(const std::vector<ModeMessage>& messages);

}  // namespace testkit
