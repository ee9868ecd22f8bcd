#pragma once

#include <string>

#include "platform/ScriptedEventPump.h"

class CMode;

// What an input script asks of the running client: the game mode's map, the
// modes' own screenshot, and a log line per step on standard error.
class ClientInputScriptHost final : public platform::InputScriptHost {
public:
    bool IsMapEntered() override;
    bool RequestScreenshot(const std::string& name) override;
    bool IsScreenshotTaken() override;
    void OnStepStarted(const platform::InputScriptStep& step) override;
    void OnStepFailed(const platform::InputScriptStep& step, const std::string& why) override;

private:
    // The mode asked for the screenshot.
    const CMode* m_screenshotMode = nullptr;
};
