/*
 * Plays a list of input steps as window messages ahead of those of a wrapped pump, using the
 * game's own polling as its frame clock. The first PeekMessage of a frame calls AdvanceFrame,
 * which sends one waiting batch on to m_outgoing, counts a wait down or starts the next step.
 * Further calls drain m_outgoing, then the inner pump, and the first false closes the frame.
 * StartStep hands out no message itself: it queues batches or sets a wait for AdvanceFrame to work
 * off. The caller has to poll until it gets false, or no frame ends and the script stands still.
 */
#include "platform/ScriptedEventPump.h"

#include <iterator>
#include <string>
#include <utility>

#include "platform/VirtualKeys.h"

namespace platform {

namespace {

// The lParam of a key message: repeat count 1 and the scan code; the release
// also has the previous-state and transition bits.
intptr_t KeyLParam(uint32_t scanCode, bool released) {
    // The scan code fills bits 16 to 23. Ctrl (0x1D) gives 0x001D0001 when pressed and 0xC01D0001
    // when released.
    uint32_t bits = 1u | (scanCode & 0xFFu) << 16;
    if (released) bits |= 1u << 30 | 1u << 31;
    // Going through int32_t extends the sign, so a release, with bit 31 set, is negative whether
    // intptr_t has 32 or 64 bits.
    return static_cast<intptr_t>(static_cast<int32_t>(bits));
}

}  // namespace

// Keeps references to the inner pump and the host, so both must outlive this object. The step list
// is not changed after this, so indexes and references into it stay valid.
ScriptedEventPump::ScriptedEventPump(EventPump& inner, std::vector<InputScriptStep> steps,
                                     InputScriptHost& host)
    : m_inner(inner), m_steps(std::move(steps)), m_host(host) {}

bool ScriptedEventPump::PeekMessage(WindowMessage& message) {
    // Set before the frame's messages are handed out, so the later calls of the same frame only
    // drain and do not advance the script again.
    if (!m_frameOpen) {
        m_frameOpen = true;
        AdvanceFrame();
    }
    if (!m_outgoing.empty()) {
        message = m_outgoing.front();
        m_outgoing.pop_front();
        return true;
    }
    if (m_inner.PeekMessage(message)) return true;
    // The game has taken every message of this frame.
    m_frameOpen = false;
    // Counted when the frame ends, so GetFrameCount leaves out the frame still running.
    ++m_frames;
    return false;
}

// Posted messages queue in the inner pump, so they come out after the frame's scripted batch, and
// IsFinished takes no account of them.
void ScriptedEventPump::PostMessage(const WindowMessage& message) { m_inner.PostMessage(message); }

// m_nextStep passes the last step as soon as that step starts, so the queues and waits must be
// empty too. With a single click as the script, m_nextStep is 1 in the first frame, but the result
// stays false until the button's release has been taken in the third.
bool ScriptedEventPump::IsFinished() const {
    return m_nextStep >= m_steps.size() && m_batches.empty() && m_outgoing.empty() && m_framesToWait == 0 &&
           m_waiting == Waiting::Nothing;
}

void ScriptedEventPump::AdvanceFrame() {
    // Queued batches come before the next step, so steps never overlap: the next one starts at the
    // earliest in the frame after the last batch.
    if (!m_batches.empty()) {
        m_outgoing.insert(m_outgoing.end(), m_batches.front().begin(), m_batches.front().end());
        m_batches.pop_front();
        return;
    }
    if (m_framesToWait > 0) {
        --m_framesToWait;
        return;
    }
    if (!IsWaitOver()) return;
    // A wait that failed is cleared in the same way, so the script goes on and the failure is
    // reported once.
    m_waiting = Waiting::Nothing;
    if (m_nextStep >= m_steps.size()) return;
    // The index moves on before StartStep runs; the condition waits there rely on this when they
    // take m_nextStep - 1 as their own step.
    const InputScriptStep& step = m_steps[m_nextStep++];
    m_host.OnStepStarted(step);
    StartStep(step);
    // The first batch goes out in the frame that starts the step, so a click takes three frames
    // and not four. A wait step leaves m_batches empty.
    if (!m_batches.empty()) {
        m_outgoing.insert(m_outgoing.end(), m_batches.front().begin(), m_batches.front().end());
        m_batches.pop_front();
    }
}

bool ScriptedEventPump::IsWaitOver() {
    switch (m_waiting) {
        case Waiting::Nothing:
            return true;
        case Waiting::Screenshot:
            return m_host.IsScreenshotTaken();
        case Waiting::Time:
            return IsWaitTimeReached();
        case Waiting::Condition: {
            const InputScriptStep& step = m_steps[m_conditionStep];
            // The condition is tested before the time limit, so one that comes true in the very
            // frame the limit runs out still counts as met.
            if (ConditionHolds(step)) return true;
            if (!IsWaitTimeReached()) return false;
            m_host.OnStepFailed(
                step, "waited " + std::to_string(kMaxInputScriptConditionWaitMilliseconds) + " ms in vain");
            return true;
        }
    }
    return true;
}

// Across the clock's wrap too.
bool ScriptedEventPump::IsWaitTimeReached() {
    // The unsigned difference read as signed tells before from after. With a target of 0x10 and
    // the clock at 0xFFFFFFF8 it is -24, so the wait goes on; at 0x10 it is 0 and the wait ends.
    // This holds for waits shorter than 2^31 ms.
    return static_cast<int32_t>(m_host.NowMs() - m_waitUntilMs) >= 0;
}

bool ScriptedEventPump::ConditionHolds(const InputScriptStep& step) {
    switch (step.kind) {
        case InputScriptStep::Kind::WaitMap:
            return m_host.IsMapEntered(step.text);
        case InputScriptStep::Kind::WaitChat:
            return m_host.HasShownChatLine(step.text);
        case InputScriptStep::Kind::WaitCell:
            return m_host.IsPlayerOnCell(step.x, step.y);
        case InputScriptStep::Kind::WaitItem:
            return m_host.IsItemOnCell(step.x, step.y);
        case InputScriptStep::Kind::WaitActor:
            return m_host.IsActorOnCell(step.x, step.y);
        case InputScriptStep::Kind::WaitSelection:
            return m_host.IsCharacterSelectionShown();
        // A kind without a condition counts as met, so it could not hold the script up.
        default:
            return true;
    }
}

// A key with its modifiers: the modifiers go down first and come up last.
// While Alt is held the keys are system keys with the context bit set, as
// Windows sends them; Alt with Ctrl is not.
void ScriptedEventPump::StartKeyStep(const InputScriptStep& step) {
    struct Modifier {
        uint32_t bit;
        uint32_t virtualKey;
        uint32_t scanCode;
    };
    // The table order is the press order, and the release loop walks it backwards. Each modifier
    // message is a batch of its own: Ctrl and Shift with a key take six frames, three down and
    // three up.
    constexpr Modifier kModifiers[] = {
        {InputScriptStep::kCtrl, VK_CONTROL, 0x1D},
        {InputScriptStep::kShift, VK_SHIFT, 0x2A},
        {InputScriptStep::kAlt, VK_MENU, 0x38},
    };
    const bool altContext =
        (step.modifiers & InputScriptStep::kAlt) != 0 && (step.modifiers & InputScriptStep::kCtrl) == 0;
    const uint32_t down = altContext ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const uint32_t up = altContext ? WM_SYSKEYUP : WM_KEYUP;
    // Bit 29 is added for system keys only: pressing Alt gives 0x20380001 here, but 0x00380001
    // when Ctrl is held too.
    const auto lParam = [altContext](uint32_t scanCode, bool released) {
        intptr_t bits = KeyLParam(scanCode, released);
        if (altContext) bits |= intptr_t{1} << 29;
        return bits;
    };
    for (const Modifier& modifier : kModifiers) {
        if ((step.modifiers & modifier.bit) == 0) continue;
        // Ctrl and Shift go down before Alt and come up after it, so of the modifiers only Alt
        // itself can be sent as a system key.
        const bool system = modifier.bit == InputScriptStep::kAlt && altContext;
        m_batches.push_back(
            {{system ? WM_SYSKEYDOWN : WM_KEYDOWN, modifier.virtualKey,
              system ? lParam(modifier.scanCode, false) : KeyLParam(modifier.scanCode, false)}});
    }
    std::vector<WindowMessage> press = {{down, step.key.virtualKey, lParam(step.key.scanCode, false)}};
    // The character shares the batch of its key press, so the game sees both in one frame. Any
    // modifier suppresses it, Shift included.
    if (step.key.character != 0 && step.modifiers == 0)
        press.push_back({WM_CHAR, step.key.character, KeyLParam(step.key.scanCode, false)});
    m_batches.push_back(std::move(press));
    m_batches.push_back({{up, step.key.virtualKey, lParam(step.key.scanCode, true)}});
    for (auto modifier = std::rbegin(kModifiers); modifier != std::rend(kModifiers); ++modifier) {
        if ((step.modifiers & modifier->bit) == 0) continue;
        const bool system = modifier->bit == InputScriptStep::kAlt && altContext;
        m_batches.push_back(
            {{system ? WM_SYSKEYUP : WM_KEYUP, modifier->virtualKey,
              system ? lParam(modifier->scanCode, true) : KeyLParam(modifier->scanCode, true)}});
    }
}

void ScriptedEventPump::StartStep(const InputScriptStep& step) {
    switch (step.kind) {
        case InputScriptStep::Kind::Type: {
            // Each character comes between the press and release of the key
            // that stands for injected characters, as Windows delivers text
            // that a program types: the game takes characters only after a
            // key went down.
            std::vector<WindowMessage> characters;
            // The text is sent byte by byte, so a multi-byte character becomes several WM_CHAR
            // messages. The cast to unsigned char keeps bytes from 0x80 up from being
            // sign-extended into huge values where char is signed.
            for (const char byte : step.text) {
                characters.push_back({WM_KEYDOWN, VK_PACKET, KeyLParam(0, false)});
                characters.push_back({WM_CHAR, static_cast<unsigned char>(byte), KeyLParam(0, false)});
                characters.push_back({WM_KEYUP, VK_PACKET, KeyLParam(0, true)});
            }
            m_batches.push_back(std::move(characters));
            return;
        }
        case InputScriptStep::Kind::Key:
            StartKeyStep(step);
            return;
        case InputScriptStep::Kind::Drag: {
            // The button goes down, the pointer moves in a few frames (the
            // game starts a drag once the pointer has left the pressed
            // point) and the button comes up at the end.
            constexpr int kMoveFrames = 4;
            m_batches.push_back({{WM_MOUSEMOVE, 0, MakeLParam(step.x, step.y)}});
            m_batches.push_back({{WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(step.x, step.y)}});
            for (int frame = 1; frame <= kMoveFrames; ++frame) {
                // Multiplying before dividing keeps the steps even and ends exactly on the target:
                // from 10 to 21 the pointer goes through 12, 15, 18 and 21. The whole drag takes
                // seven frames.
                const int x = step.x + (step.x2 - step.x) * frame / kMoveFrames;
                const int y = step.y + (step.y2 - step.y) * frame / kMoveFrames;
                m_batches.push_back({{WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(x, y)}});
            }
            m_batches.push_back({{WM_LBUTTONUP, 0, MakeLParam(step.x2, step.y2)}});
            return;
        }
        case InputScriptStep::Kind::Click: {
            const intptr_t point = MakeLParam(step.x, step.y);
            // The pointer reaches the point one frame ahead of the press.
            m_batches.push_back({{WM_MOUSEMOVE, 0, point}});
            m_batches.push_back({{WM_LBUTTONDOWN, MK_LBUTTON, point}});
            m_batches.push_back({{WM_LBUTTONUP, 0, point}});
            return;
        }
        case InputScriptStep::Kind::RightClick: {
            const intptr_t point = MakeLParam(step.x, step.y);
            m_batches.push_back({{WM_MOUSEMOVE, 0, point}});
            m_batches.push_back({{WM_RBUTTONDOWN, MK_RBUTTON, point}});
            m_batches.push_back({{WM_RBUTTONUP, 0, point}});
            return;
        }
        // For 3 frames the counter starts at 2, the next two frames count it down, and the frame
        // after those starts the next step.
        case InputScriptStep::Kind::WaitFrames:
            // This frame counts as the first one waited.
            m_framesToWait = step.frames - 1;
            return;
        case InputScriptStep::Kind::WaitTime:
            m_waiting = Waiting::Time;
            m_waitUntilMs = m_host.NowMs() + static_cast<uint32_t>(step.milliseconds);
            return;
        case InputScriptStep::Kind::WaitMap:
        case InputScriptStep::Kind::WaitChat:
        case InputScriptStep::Kind::WaitCell:
        case InputScriptStep::Kind::WaitItem:
        case InputScriptStep::Kind::WaitActor:
        case InputScriptStep::Kind::WaitSelection:
            // The condition is first tested in the next frame, so a wait takes up this frame even
            // when its condition already holds.
            m_waiting = Waiting::Condition;
            m_conditionStep = m_nextStep - 1;
            m_waitUntilMs = m_host.NowMs() + static_cast<uint32_t>(kMaxInputScriptConditionWaitMilliseconds);
            return;
        case InputScriptStep::Kind::Screenshot:
            // A refused request leaves m_waiting at Nothing, so the next step starts in the next
            // frame instead of waiting for a picture that will not come.
            if (m_host.RequestScreenshot(step.text)) {
                m_waiting = Waiting::Screenshot;
            } else {
                m_host.OnStepFailed(step, "no mode runs that can take a screenshot");
            }
            return;
        case InputScriptStep::Kind::Quit:
            m_batches.push_back({{WM_CLOSE, 0, 0}});
            return;
    }
}

}  // namespace platform
