#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/EventPump.h"
#include "platform/InputScript.h"

namespace platform {

// What a scripted run asks of the client beyond input messages.
class InputScriptHost {
public:
    virtual ~InputScriptHost() = default;

    // The game mode runs and has entered its map; when `mapName` is not
    // empty, the map of that name (without its extension, in any case).
    virtual bool IsMapEntered(const std::string& mapName) = 0;
    // The chat window has shown a line that holds `text`.
    virtual bool HasShownChatLine(const std::string& text) = 0;
    // On the entered map: the own player stands on cell (x, y); an item lies
    // on the ground there; a living actor other than the own player stands
    // there.
    virtual bool IsPlayerOnCell(int x, int y) = 0;
    virtual bool IsItemOnCell(int x, int y) = 0;
    virtual bool IsActorOnCell(int x, int y) = 0;
    // The character selection is shown.
    virtual bool IsCharacterSelectionShown() = 0;
    // Asks the running mode for its screenshot, named `name`; false when no
    // mode can take one.
    virtual bool RequestScreenshot(const std::string& name) = 0;
    // The requested screenshot has been saved (or its frame has passed).
    virtual bool IsScreenshotTaken() = 0;
    // The game's clock, in milliseconds (wrapping), for timed waits.
    virtual uint32_t NowMs() = 0;
    // A step starts (for the run's log) or fails.
    virtual void OnStepStarted(const InputScriptStep& step) = 0;
    virtual void OnStepFailed(const InputScriptStep& step, const std::string& why) = 0;
};

// An event pump that feeds the steps of an input script to the game, in
// front of the messages of the pump it wraps. The game empties the pump once
// a frame, so each time the pump runs dry a frame has passed: a step's
// messages go out over several frames (a named key goes down in one frame and
// up in the next; a click moves the mouse, presses and releases in three;
// typed text goes in one frame, each character between a press and a release
// of VK_PACKET), and the
// waits count these frames or test their condition once a frame. A wait for a
// condition that does not come true within
// kMaxInputScriptConditionWaitMilliseconds fails, and the next step starts.
class ScriptedEventPump final : public EventPump {
public:
    ScriptedEventPump(EventPump& inner, std::vector<InputScriptStep> steps, InputScriptHost& host);

    bool PeekMessage(WindowMessage& message) override;
    void PostMessage(const WindowMessage& message) override;

    // Every step has been carried out.
    bool IsFinished() const;
    // Frames that have passed since the script started.
    long GetFrameCount() const { return m_frames; }

private:
    enum class Waiting { Nothing, Condition, Screenshot, Time };

    // Once a frame: carries the current step on or starts the next one.
    void AdvanceFrame();
    // Whether the current step's wait is over (true also when it failed).
    bool IsWaitOver();
    // The clock has reached m_waitUntilMs.
    bool IsWaitTimeReached();
    // Whether the condition of the wait step `step` holds.
    bool ConditionHolds(const InputScriptStep& step);
    void StartStep(const InputScriptStep& step);
    void StartKeyStep(const InputScriptStep& step);

    EventPump& m_inner;
    std::vector<InputScriptStep> m_steps;
    InputScriptHost& m_host;
    size_t m_nextStep = 0;
    // Messages of the current step, one batch a frame.
    std::deque<std::vector<WindowMessage>> m_batches;
    // The batch of the running frame.
    std::deque<WindowMessage> m_outgoing;
    long m_framesToWait = 0;
    Waiting m_waiting = Waiting::Nothing;
    // The step whose condition is waited for.
    size_t m_conditionStep = 0;
    // The clock time a wait-ms step waits for, or at which a wait for a
    // condition fails.
    uint32_t m_waitUntilMs = 0;
    bool m_frameOpen = false;
    long m_frames = 0;
};

}  // namespace platform
