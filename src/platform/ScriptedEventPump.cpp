#include "platform/ScriptedEventPump.h"

#include <utility>

#include "platform/VirtualKeys.h"

namespace platform {

namespace {

// The lParam of a key message: repeat count 1 and the scan code; the release
// also has the previous-state and transition bits.
intptr_t KeyLParam(uint32_t scanCode, bool released) {
    uint32_t bits = 1u | (scanCode & 0xFFu) << 16;
    if (released) bits |= 1u << 30 | 1u << 31;
    return static_cast<intptr_t>(static_cast<int32_t>(bits));
}

}  // namespace

ScriptedEventPump::ScriptedEventPump(EventPump& inner, std::vector<InputScriptStep> steps,
                                     InputScriptHost& host)
    : m_inner(inner), m_steps(std::move(steps)), m_host(host) {}

bool ScriptedEventPump::PeekMessage(WindowMessage& message) {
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
    ++m_frames;
    return false;
}

void ScriptedEventPump::PostMessage(const WindowMessage& message) { m_inner.PostMessage(message); }

bool ScriptedEventPump::IsFinished() const {
    return m_nextStep >= m_steps.size() && m_batches.empty() && m_outgoing.empty() && m_framesToWait == 0 &&
           m_waiting == Waiting::Nothing;
}

void ScriptedEventPump::AdvanceFrame() {
    if (!m_batches.empty()) {
        m_outgoing.insert(m_outgoing.end(), m_batches.front().begin(), m_batches.front().end());
        m_batches.pop_front();
        return;
    }
    if (m_framesToWait > 0) {
        --m_framesToWait;
        return;
    }
    if (m_waiting == Waiting::Map) {
        if (!m_host.IsMapEntered()) return;
        m_waiting = Waiting::Nothing;
    } else if (m_waiting == Waiting::Screenshot) {
        if (!m_host.IsScreenshotTaken()) return;
        m_waiting = Waiting::Nothing;
    }
    if (m_nextStep >= m_steps.size()) return;
    const InputScriptStep& step = m_steps[m_nextStep++];
    m_host.OnStepStarted(step);
    StartStep(step);
    if (!m_batches.empty()) {
        m_outgoing.insert(m_outgoing.end(), m_batches.front().begin(), m_batches.front().end());
        m_batches.pop_front();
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
            for (const char byte : step.text) {
                characters.push_back({WM_KEYDOWN, VK_PACKET, KeyLParam(0, false)});
                characters.push_back({WM_CHAR, static_cast<unsigned char>(byte), KeyLParam(0, false)});
                characters.push_back({WM_KEYUP, VK_PACKET, KeyLParam(0, true)});
            }
            m_batches.push_back(std::move(characters));
            return;
        }
        case InputScriptStep::Kind::Key: {
            std::vector<WindowMessage> press = {
                {WM_KEYDOWN, step.key.virtualKey, KeyLParam(step.key.scanCode, false)}};
            if (step.key.character != 0)
                press.push_back({WM_CHAR, step.key.character, KeyLParam(step.key.scanCode, false)});
            m_batches.push_back(std::move(press));
            m_batches.push_back({{WM_KEYUP, step.key.virtualKey, KeyLParam(step.key.scanCode, true)}});
            return;
        }
        case InputScriptStep::Kind::Click: {
            const intptr_t point = MakeLParam(step.x, step.y);
            m_batches.push_back({{WM_MOUSEMOVE, 0, point}});
            m_batches.push_back({{WM_LBUTTONDOWN, MK_LBUTTON, point}});
            m_batches.push_back({{WM_LBUTTONUP, 0, point}});
            return;
        }
        case InputScriptStep::Kind::WaitFrames:
            // This frame counts as the first one waited.
            m_framesToWait = step.frames - 1;
            return;
        case InputScriptStep::Kind::WaitMap:
            m_waiting = Waiting::Map;
            return;
        case InputScriptStep::Kind::Screenshot:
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
