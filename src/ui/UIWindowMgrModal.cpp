#include <algorithm>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/MainWindow.h"
#include "framework/CFrameCtrl.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/login/UIEmailAddressWnd.h"

namespace {

constexpr int32_t kAnswerQuit = kAnswerOk;
constexpr int32_t kMaxMessageBoxes = 6;
constexpr int32_t kErrorBoxKind = 0;
constexpr int32_t kErrorBoxWidth = 280;
constexpr int32_t kErrorBoxHeight = 120;

}  // namespace

int32_t UIWindowMgr::RunModal(UIWindow* window) {
    m_modalAnswer = 0;
    CFrameCtrl& frames = GetModeFrameCtrl();
    frames.Reset();
    const int32_t serial = (window != nullptr) ? window->GetSerial() : 0;
    bool answered = false;
    {
        PassScope nested(*this);
        while (g_sysQuit == 0) {
            if (m_modalAnswer != 0) {
                answered = true;
                break;
            }
            CMode* mode = g_modeHost.GetCurrentMode();
            // Without a mode no frame can run and nothing can answer.
            if (mode == nullptr) {
                m_modalAnswer = kAnswerCancel;
                continue;
            }
            frames.BeginFrame();
            DrainQueuedChatLines();
            mode->OnUpdate();
            frames.EndFrame();
        }
    }
    if (!answered) return kAnswerQuit;
    // The window may have been removed meanwhile; it is queued only while it
    // is still one of the manager's windows.
    if (UIWindow* still = (serial != 0) ? FindWindowBySerial(serial) : nullptr) PostRemoveWindow(still);
    return m_modalAnswer;
}

// Takes the mouse capture and the keyboard focus away from the windows under
// the box just put on top, so that clicks, typed text and Escape go to the
// box; an edit of the box itself (the e-mail box takes the focus when it is
// made) keeps the focus.
void UIWindowMgr::ReleaseInputForBox() {
    ReleaseCapture();
    const UIWindow* box = m_windowList.empty() ? nullptr : m_windowList.back();
    if (m_focusEdit == nullptr || (box != nullptr && m_focusEdit->IsDescendantOf(box))) return;
    m_focusEdit->OnKillFocus();
    m_focusEdit = nullptr;
}

int32_t UIWindowMgr::RunModalBox(UIWindow* box) {
    AddWindow(box);
    KeepCaptureRoot();
    ReleaseInputForBox();
    m_modalWnd = box;
    const int32_t answer = RunModal(box);
    m_modalWnd = nullptr;
    FocusFirstEdit();
    return answer;
}

int32_t UIWindowMgr::ModalMsgBox(const char* text, int32_t kind, int32_t defaultIsOk, int32_t replaceText,
                                 uint32_t timeoutMs, const char* title, int32_t width, int32_t height,
                                 uint8_t keepText) {
    if (m_modalWnd != nullptr) {
        if (m_modalWnd->SendMsg(nullptr, kMsgBoxGetKeepText) != 1 && replaceText != 0 && text != nullptr) {
            m_modalWnd->SendMsg(nullptr, kMsgBoxSetText, reinterpret_cast<intptr_t>(text));
        }
        return kAnswerCancel;
    }
    auto* box = new UIMessageBox();
    m_modalMsgBox = box;
    box->SetupMessageBox(text, kind, defaultIsOk != 0, timeoutMs, title, width, height, true, nullptr);
    if (keepText == 1) box->SendMsg(nullptr, kMsgBoxSetKeepText, 1);
    return RunModalBox(box);
}

int32_t UIWindowMgr::ModalAutoreturnBox(const char* text, uint32_t timeoutMs) {
    if (m_modalWnd != nullptr) return kAnswerCancel;
    auto* box = new UIMessageBoxAutoreturn();
    m_modalMsgBox = box;
    box->SetupAutoreturnBox(text, timeoutMs);
    return RunModalBox(box);
}

int32_t UIWindowMgr::RunEmailAddressBox() {
    if (m_modalWnd != nullptr) return kAnswerCancel;
    auto* box = new UIEmailAddressWnd();
    box->Create(UIEmailAddressWnd::kWidth, UIEmailAddressWnd::kHeight);
    box->Move(CenterX(185), CenterY(180));
    return RunModalBox(box);
}

void UIWindowMgr::AddMessageBox(const char* text, int32_t kind, int32_t defaultIsOk, int32_t /*unused*/,
                                uint32_t timeoutMs, const char* title, int32_t width, int32_t height,
                                const char* iconName) {
    // The limit counts the boxes still on screen.
    std::erase_if(m_messageBoxSerials,
                  [this](int32_t serial) { return FindWindowBySerial(serial) == nullptr; });
    if (m_messageBoxSerials.size() >= static_cast<size_t>(kMaxMessageBoxes)) {
        platform::GetMessageBoxes().Show("Max MessageBox Count", "ERROR", platform::MB_OK);
        return;
    }
    auto* box = new UIMessageBox();
    box->SetupMessageBox(text, kind, defaultIsOk != 0, timeoutMs, title, width, height, false, iconName);
    AddWindow(box);
    m_messageBoxSerials.push_back(box->GetSerial());
    ReleaseInputForBox();
}

bool UIWindowMgr::QueueErrorBox(std::string_view text) {
    const std::lock_guard<std::mutex> lock(m_errorBoxLock);
    if (!m_errorBoxTexts.emplace(text).second) return false;
    m_queuedErrorBoxes.emplace_back(text);
    return true;
}

bool UIWindowMgr::TakeInGameErrorBox(std::string_view text, bool& firstTime) {
    if (g_modeHost.GetCurrentMode() == nullptr) return false;
    firstTime = QueueErrorBox(text);
    return true;
}

void UIWindowMgr::ShowQueuedErrorBoxes() {
    // A box put over a running modal window would take its input: the
    // error boxes wait until it is answered.
    if (m_modalWnd != nullptr) return;
    std::vector<std::string> texts;
    {
        const std::lock_guard<std::mutex> lock(m_errorBoxLock);
        texts.swap(m_queuedErrorBoxes);
    }
    for (const std::string& text : texts) {
        auto* box = new UIMessageBox();
        box->SetupMessageBox(text.c_str(), kErrorBoxKind, true, 0, kErrorBoxTitle, kErrorBoxWidth, kErrorBoxHeight,
                             false, nullptr);
        box->m_textViewer->SetTextCodePage(platform::kCodePageKorean);
        AddWindow(box);
    }
}
