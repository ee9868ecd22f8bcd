// The server's request to open a window by kind (0x0AE2; the attendance
// window among its kinds, which item and text links in the chat also use)
// and the answer to an attendance request (0x0AF0).

#include <cstddef>
#include <cstdint>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/GameRequestPackets.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UITipboxWnd.h"

namespace {

constexpr PacketHandlerEntry kAttendancePacketHandlers[] = {
    {0x0AE2, &CGameMode::OnOpenUIByKind},
    {0x0AF0, &CGameMode::OnAttendance},
};

constexpr size_t kOpenUIByKindPacketLength = 7;
constexpr size_t kAttendancePacketLength = 10;

// The window kinds of the open-window request and what they open.
enum OpenUIKind : int32_t {
    kOpenUIKindBank = 0,
    kOpenUIKindStylingShop = 1,
    kOpenUIKindCaptchaRegister = 2,
    kOpenUIKindMacroReporter = 3,
    kOpenUIKindNothing = 4,
    kOpenUIKindTip = 5,
    kOpenUIKindQuestBook = 6,
    kOpenUIKindAttendance = 7,
};

constexpr int32_t kOpenUIOldBankWnd = 251;
constexpr int32_t kOpenUIStylingShopWnd = 281;
constexpr int32_t kOpenUICaptchaRegisterWnd = 284;
constexpr int32_t kOpenUIMacroReporterWnd = 286;
constexpr int32_t kOpenUIQuestBookWnd = 321;
constexpr int32_t kOpenUIQuestBookShow = 23;
constexpr int32_t kOpenUIAttendanceWnd = 328;
constexpr int32_t kOpenUIAttendanceState = 34;
constexpr uint16_t kOpenUIBankRequest = 0x09AB;

// The answers to an attendance request.
constexpr uint32_t kAttendanceAnswerTaken = 0;
constexpr uint32_t kAttendanceAnswerRefused = 1;
constexpr int32_t kMsgStrAttendanceAnswerRefused = 3472;
constexpr uint32_t kAttendanceRefusedColour = 0x0000FF;

// The window of `id` (made when it is not open) gets `message` with `value`.
void OpenUIMakeAndTell(int32_t id, int32_t message, int32_t value) {
    if (UIWindow* window = g_windowMgr.MakeWindow(id)) window->SendMsg(nullptr, message, value, 0, 0, 0);
}

}  // namespace

PacketHandlerList AttendancePacketHandlers() { return kAttendancePacketHandlers; }

void CGameMode::OpenUIByKind(int32_t kind, int32_t value) {
    switch (kind) {
        case kOpenUIKindBank:
            if (g_windowMgr.GetWindow(kOpenUIOldBankWnd) == nullptr)
                SendPacket(gamerequest::BuildU32(kOpenUIBankRequest, static_cast<uint32_t>(GetClientState().m_aid)));
            return;
        case kOpenUIKindStylingShop:
            g_windowMgr.MakeWindow(kOpenUIStylingShopWnd);
            return;
        case kOpenUIKindCaptchaRegister:
            g_windowMgr.MakeWindow(kOpenUICaptchaRegisterWnd);
            return;
        case kOpenUIKindMacroReporter:
            g_windowMgr.MakeWindow(kOpenUIMacroReporterWnd);
            return;
        case kOpenUIKindTip:
            UITipboxWnd::ShowTip(value);
            return;
        case kOpenUIKindQuestBook:
            OpenUIMakeAndTell(kOpenUIQuestBookWnd, kOpenUIQuestBookShow, value);
            return;
        case kOpenUIKindAttendance:
            OpenUIMakeAndTell(kOpenUIAttendanceWnd, kOpenUIAttendanceState, value);
            return;
        case kOpenUIKindNothing:
        default:
            return;
    }
}

void CGameMode::OnOpenUIByKind(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kOpenUIByKindPacketLength);
    if (!reader) return CountDroppedPacket();
    const int32_t kind = reader->U8();
    const int32_t value = reader->I32();
    OpenUIByKind(kind, value);
}

// A taken attendance stamps the day: the open window learns the attended
// days with today done.
void CGameMode::OnAttendance(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kAttendancePacketLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t kind = reader->U32();
    const uint32_t days = reader->U32();
    if (kind == kAttendanceAnswerTaken) {
        g_windowMgr.SendMsgIfOpen(kOpenUIAttendanceWnd, kOpenUIAttendanceState, static_cast<intptr_t>(days) * 10 + 1);
    } else if (kind == kAttendanceAnswerRefused) {
        chatout::Line(MsgStr(kMsgStrAttendanceAnswerRefused), kAttendanceRefusedColour);
        g_windowMgr.DeleteWindow(kOpenUIAttendanceWnd);
    }
}
