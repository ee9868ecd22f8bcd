#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CConfigMgr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UITalkboxTrapInputWnd.h"

namespace uitest {

// One request a window sent to the current mode, with the texts and values
// its pointer arguments pointed to at the time of the call.
struct ModeCall {
    int message = 0;
    intptr_t a1 = 0;
    intptr_t a2 = 0;
    std::string text;
    std::vector<int32_t> values;
};

// What the current mode of a window test was sent: Run makes a live mode
// that runs `body` as its frame loop, logs what it is sent here and answers
// each modal box with OK after noting the box's text.
class ModeCallLog final {
public:
    // Runs `body` while a mode of `modeType` is the current mode.
    static void Run(int modeType, ModeCallLog& log, const std::function<void()>& body) {
        const bool madeConfig = CConfigMgr::CreateInstance();
        log.m_body = body;
        g_modeHost.SetModeFactory([&log, modeType](int type) -> std::unique_ptr<CMode> {
            if (type != modeType) return nullptr;
            return std::unique_ptr<CMode>(new Borrowed(log));
        });
        g_modeHost.Run(modeType, "");
        g_modeHost.Reset();
        g_modeHost.SetModeFactory({});
        if (madeConfig) CConfigMgr::DestroyInstance();
    }

    // What the mode does with a message: log it and answer it.
    intptr_t Receive(int message, intptr_t arg1, intptr_t arg2) {
        ModeCall call{message, arg1, arg2, {}, {}};
        int32_t count = 0;
        const Pointee kind = describe ? describe(message, count) : Pointee::kNone;
        if (arg1 != 0 && kind == Pointee::kText) call.text = reinterpret_cast<const char*>(arg1);
        if (arg1 != 0 && kind == Pointee::kValues) {
            const auto* values = reinterpret_cast<const int32_t*>(arg1);
            call.values.assign(values, values + count);
        }
        if (arg1 != 0 && kind == Pointee::kTrapRecord) {
            const auto* record = reinterpret_cast<const TrapTextRequest*>(arg1);
            call.values.assign(record->values.begin(), record->values.end());
            call.text = record->text != nullptr ? record->text : "";
        }
        calls.push_back(call);
        return answer ? answer(message) : 0;
    }

    // How the pointer argument of a message is read into the log: a text
    // (kText), `count` 32-bit values (kValues) or the trap text record.
    enum class Pointee { kNone, kText, kValues, kTrapRecord };
    std::function<Pointee(int message, int32_t& count)> describe;
    // What the mode answers a message.
    std::function<intptr_t(int message)> answer;

    std::vector<ModeCall> calls;
    std::vector<std::string> boxes;

    std::vector<int> Messages() const {
        std::vector<int> messages;
        for (const ModeCall& call : calls) messages.push_back(call.message);
        return messages;
    }

private:
    // The mode itself; the host owns and deletes it.
    class Borrowed final : public CMode {
    public:
        explicit Borrowed(ModeCallLog& log) : m_log(log) {}
        int Run() override {
            if (m_log.m_body) m_log.m_body();
            // No mode of type -1 exists: the host ends after this mode.
            g_modeHost.Switch(-1, "");
            return 0;
        }
        void OnUpdate() override { m_log.AnswerModalBox(); }
        intptr_t SendMsg(int message, intptr_t arg1, intptr_t arg2, intptr_t /*arg3*/,
                         intptr_t /*arg4*/) override {
            return m_log.Receive(message, arg1, arg2);
        }

    private:
        ModeCallLog& m_log;
    };

    void AnswerModalBox() {
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.GetModalWindow())) {
            boxes.push_back(box->m_shownText);
        }
        g_windowMgr.m_modalAnswer = 169;
    }

    std::function<void()> m_body;
};

}  // namespace uitest
