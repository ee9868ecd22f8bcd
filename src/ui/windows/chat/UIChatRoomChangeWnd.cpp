/*
 * Reuses the controls and checks of the creation window to edit an existing room. kMsgSetRoom
 * brings a pointer to the room record, from which FillFromRoom loads the inputs, and OK runs the
 * inherited SendRoomRequest with the change message. Other messages fall through to the base
 * class.
 */
#include "ui/windows/chat/UIChatRoomChangeWnd.h"

#include <cstddef>

#include "script/MsgStr.h"
#include "ui/ChatRoomInfo.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr int32_t kRoomChangeMsgChangeTitle = 126;
constexpr int32_t kRoomChangeModeMsgChangeChatRoom = 44;

}  // namespace

UIChatRoomChangeWnd::UIChatRoomChangeWnd() {
    // Replaces the id set by the base constructor; the inherited code closes the window and names
    // the list's owner by m_id.
    m_id = kWindowId;
    m_titleText = MsgStr(kRoomChangeMsgChangeTitle);
}

UIChatRoomChangeWnd::~UIChatRoomChangeWnd() = default;

intptr_t UIChatRoomChangeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                      intptr_t a3, intptr_t a4) {
    if (message == kMsgSetRoom) {
        if (a1 != 0) FillFromRoom(*reinterpret_cast<const ChatRoomInfo*>(a1));
        return 0;
    }
    // Must be caught before the base class, which would send the creation message for the same id.
    if (message == kWndMsgCommand && a1 == kOkId) {
        SendRoomRequest(kRoomChangeModeMsgChangeChatRoom);
        return 0;
    }
    return UIChatRoomMakeWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// The room record carries no password (the client keeps none), so the
// password input stays as the player left it.
void UIChatRoomChangeWnd::FillFromRoom(const ChatRoomInfo& room) {
    m_limit = room.userLimit;
    // A limit missing from the list shows the last text: with a limit of 7 the box shows 20, while
    // m_limit stays 7 until the player picks an entry.
    size_t shown = m_limitTexts.size() - 1;
    for (size_t entry = 0; entry < m_limitValues.size(); ++entry) {
        if (m_limitValues[entry] == room.userLimit) shown = entry;
    }
    m_limitText->SetText(m_limitTexts[shown].c_str(), 0);

    m_titleEdit->SetText(room.title.c_str());
    g_windowMgr.SetFocusEdit(m_titleEdit);
    m_titleEdit->SelectAll();

    // Room type 0 is private, which is access index 1; this is the reverse of the mapping in
    // SendRoomRequest.
    SelectAccess(room.roomType == 0 ? 1 : 0);
    m_closeButton->SetToolTip("");
    Invalidate();
}
