#pragma once

#include <cstdint>
#include <string>

#include "platform/ScriptedEventPump.h"

class CMode;

// What an input script asks of the running client: the game mode's map and
// what stands and lies on its cells, the chat lines, the character
// selection, the modes' own screenshot, and a log line per step on standard
// error.
//
// A headless run drops its frames' draws instead of rasterising them. For a
// screenshot the host has the frames rasterised as if the screen were shown:
// a few frames first, so that what the world draws only from its second
// rasterised frame on is there, then the frame of the screenshot.
class ClientInputScriptHost final : public platform::InputScriptHost {
public:
    // Frames rasterised before the one the screenshot is taken of.
    static constexpr int kWarmUpFrames = 3;

    bool IsMapEntered(const std::string& mapName) override;
    bool HasShownChatLine(const std::string& text) override;
    bool IsPlayerOnCell(int x, int y) override;
    bool IsItemOnCell(int x, int y) override;
    bool IsActorOnCell(int x, int y) override;
    bool IsCharacterSelectionShown() override;
    bool RequestScreenshot(const std::string& name) override;
    bool IsScreenshotTaken() override;
    uint32_t NowMs() override;
    void OnStepStarted(const platform::InputScriptStep& step) override;
    void OnStepFailed(const platform::InputScriptStep& step, const std::string& why) override;

private:
    // Restores whether the screen counts as shown, as it was before the screenshot.
    void EndScreenshot();

    std::string m_screenshotName;
    // The mode asked for the screenshot (null until it is asked).
    const CMode* m_screenshotMode = nullptr;
    int m_warmUpFramesLeft = 0;
    bool m_screenWasShown = true;
};
