/*
 * Replaces message boxes in tests: Show returns at once with the next queued answer or the style's
 * default, and logs the call together with the answer it gave.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/MessageBoxes.h"

namespace testkit {

// Records every box shown. Answers come from a script; without one, each box
// takes its default button.
class RecordingMessageBoxes final : public platform::MessageBoxes {
public:
    struct Shown {
        std::string text;
        std::string title;
        uint32_t style = 0;
        int answer = 0;
        uint32_t textCodePage = 0;
    };

    using platform::MessageBoxes::Show;
    int Show(std::string_view text, std::string_view title, uint32_t style, uint32_t textCodePage) override {
        int answer = platform::MessageBoxDefaultAnswer(style);
        if (!m_answers.empty()) {
            // A queued answer is used as it stands; the style is not asked whether it offers that
            // button.
            answer = m_answers.front();
            m_answers.pop_front();
        }
        // Text and title are copied, since the views may not outlive the call.
        m_shown.push_back({std::string(text), std::string(title), style, answer, textCodePage});
        return answer;
    }

    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    const std::vector<Shown>& ShownBoxes() const { return m_shown; }

private:
    std::deque<int> m_answers;
    std::vector<Shown> m_shown;
};

}  // namespace testkit
