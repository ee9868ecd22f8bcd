#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace testkit {

// Records every address that would be opened and every program that would be
// started; nothing is run. Answers come from a script; without one, each call
// succeeds.
class RecordingProcessLauncher final : public platform::ProcessLauncher {
public:
    bool OpenUrl(const std::string& address) override {
        m_openedUrls.push_back(address);
        return NextAnswer();
    }

    bool StartProgram(const std::vector<std::string>& arguments) override {
        m_startedPrograms.push_back(arguments);
        return NextAnswer();
    }

    // Answers are used in call order, shared by OpenUrl and StartProgram.
    void QueueAnswer(bool answer) { m_answers.push_back(answer); }
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }
    const std::vector<std::vector<std::string>>& StartedPrograms() const { return m_startedPrograms; }

private:
    bool NextAnswer() {
        if (m_answers.empty()) {
            return true;
        }
        bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::deque<bool> m_answers;
    std::vector<std::string> m_openedUrls;
    std::vector<std::vector<std::string>> m_startedPrograms;
};

}  // namespace testkit
