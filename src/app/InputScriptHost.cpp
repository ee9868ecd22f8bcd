#include "app/InputScriptHost.h"

#include <cstdio>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/windows/chat/UINewChatWnd.h"

bool ClientInputScriptHost::IsMapEntered() {
    const auto* game = dynamic_cast<const CGameMode*>(g_modeHost.GetGameMode());
    return game != nullptr && game->IsMapLoaded();
}

uint32_t ClientInputScriptHost::NowMs() { return platform::GetServices().clock->TimeGetTime(); }

// Every tab's box keeps the whole texts of its lines, before they were
// wrapped to its width.
bool ClientInputScriptHost::HasShownChatLine(const std::string& text) {
    const auto* chat = dynamic_cast<const UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
    if (chat == nullptr) return false;
    for (int32_t tab = 0; tab < chat->GetTabCount(); ++tab) {
        const UIChatHisBox* box = chat->GetHistoryBox(tab);
        if (box == nullptr) continue;
        for (const std::string& line : box->m_storedTexts) {
            if (line.find(text) != std::string::npos) return true;
        }
    }
    return false;
}

bool ClientInputScriptHost::RequestScreenshot(const std::string& name) {
    if (g_modeHost.GetCurrentMode() == nullptr) return false;
    m_screenshotName = name;
    m_screenshotMode = nullptr;
    m_warmUpFramesLeft = kWarmUpFrames;
    m_screenWasShown = g_modeHost.IsScreenShown();
    g_modeHost.SetScreenShown(true);
    return true;
}

bool ClientInputScriptHost::IsScreenshotTaken() {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (m_screenshotMode == nullptr) {
        if (mode != nullptr && m_warmUpFramesLeft-- > 0) return false;
        if (mode == nullptr) {
            EndScreenshot();
            return true;
        }
        // The mode copies the name.
        mode->SendMsg(MM_SCREENSHOT, reinterpret_cast<intptr_t>(m_screenshotName.c_str()));
        m_screenshotMode = mode;
        return false;
    }
    // A mode that ended before its next frame takes no screenshot any more.
    if (mode == m_screenshotMode && mode->IsScreenshotPending()) return false;
    EndScreenshot();
    return true;
}

void ClientInputScriptHost::EndScreenshot() {
    g_modeHost.SetScreenShown(m_screenWasShown);
    m_screenshotMode = nullptr;
}

void ClientInputScriptHost::OnStepStarted(const platform::InputScriptStep& step) {
    // Typed text may be a password: the log says only how long it is.
    if (step.kind == platform::InputScriptStep::Kind::Type) {
        std::fprintf(stderr, "morvania: input script line %d: type (%zu bytes)\n", step.line,
                     step.text.size());
        return;
    }
    std::fprintf(stderr, "morvania: input script line %d: %s\n", step.line, step.source.c_str());
}

void ClientInputScriptHost::OnStepFailed(const platform::InputScriptStep& step, const std::string& why) {
    std::fprintf(stderr, "morvania: input script line %d failed: %s\n", step.line, why.c_str());
}
