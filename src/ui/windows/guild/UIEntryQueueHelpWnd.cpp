/*
 * Shows a fixed help text in a scroll viewer under a title bar. OnCreate ignores the size it is
 * given, applies its own and copies the message-table lines into the viewer once. The close button
 * comes back through SendMsg, which deletes the window.
 */
#include "ui/windows/guild/UIEntryQueueHelpWnd.h"

#include <cstring>

#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/windows/guild/EntryQueueWindowParts.h"

namespace {

constexpr int32_t kQueueHelpMsgFirstLine = 2116;
constexpr int32_t kQueueHelpMsgLastLine = 2124;
constexpr int32_t kQueueHelpMsgTitle = 2125;
constexpr size_t kQueueHelpLineSize = 260;
constexpr int32_t kQueueHelpPanelTop = 17;

}  // namespace

UIEntryQueueHelpWnd::UIEntryQueueHelpWnd() = default;
UIEntryQueueHelpWnd::~UIEntryQueueHelpWnd() = default;

void UIEntryQueueHelpWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    Resize(kWidth, kHeight);
    m_viewer = entry_queue::AddViewer(*this, 10, 22, 270, 225);
    // Both ends are included, so ids 2116 to 2124 give nine lines; they must stay consecutive in
    // the message table.
    for (int32_t id = kQueueHelpMsgFirstLine; id <= kQueueHelpMsgLastLine; ++id) {
        char line[kQueueHelpLineSize] = {};
        // The buffer starts zeroed and at most 259 bytes are copied, so the last byte stays a
        // terminator even for a longer message.
        std::strncpy(line, MsgStr(id), kQueueHelpLineSize - 1);
        entry_queue::AppendLine(*m_viewer, line);
    }
    m_closeButton =
        entry_queue::AddButton(*this, entry_queue::kInterfaceFolder, "btn_close", 234, 256, kCloseId);
}

void UIEntryQueueHelpWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kQueueHelpMsgTitle), 0);
    DrawPanelBack(kQueueHelpPanelTop, m_width, nullptr);
}

intptr_t UIEntryQueueHelpWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                      intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message == kWndMsgCommand && a1 == kCloseId) g_windowMgr.DeleteWindow(kWindowId);
    return 0;
}
