// The route guide's packets: the server starts a guide (0x08E2), answers a
// private airplane request (0x0A4A), moves the
// player by a map-move service (0x0A4B on this map server, 0x0A4C to
// another) and offers the warp list of a service (0x0ABF).

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/LoginPacketFields.h"
#include "mode/packets/PacketFieldReader.h"
#include "platform/ByteStream.h"
#include "ui/UIWindowMgr.h"
#include "script/MsgStr.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/UIPrivateAirplaneWnd.h"

namespace {

constexpr uint16_t kNavigationStart = 0x08E2;
constexpr uint16_t kNavigationNotice = 0x0A4A;
constexpr uint16_t kServiceMapMove = 0x0A4B;
constexpr uint16_t kServiceMapServerMove = 0x0A4C;
constexpr uint16_t kWarpNameList = 0x0ABF;
constexpr uint16_t kMapMovePacket = 0x0091;

constexpr size_t kNavigationStartLength = 27;
constexpr size_t kNavigationNoticeLength = 6;
constexpr size_t kServiceMapMoveLength = 22;
constexpr size_t kServiceMapServerMoveLength = 28;
constexpr size_t kWarpNameListMinLength = 4;
constexpr size_t kNaviMapNameSize = 16;
constexpr size_t kWarpListNameSize = 16;

// The warp list window and its message that adds a name.
constexpr int32_t kWarpListWnd = 308;
constexpr int32_t kWarpListMsgAddName = 34;

constexpr PacketHandlerEntry kNaviPacketHandlers[] = {
    {kNavigationStart, &CGameMode::OnNavigationStart},
    {kNavigationNotice, &CGameMode::OnNavigationNotice},
    {kServiceMapMove, &CGameMode::OnServiceMapMove},
    {kServiceMapServerMove, &CGameMode::OnServiceMapServerMove},
    {kWarpNameList, &CGameMode::OnWarpNameList},
};

// The notices of kinds 1 to 5 of the airplane answer.
constexpr int32_t kAirplaneNotices[] = {2825, 3333, 3332, 3331, 3352};

// The three switches of the option digits "abc" (0 to 111): a zido (1),
// b scroll (2), c plane (4).
int32_t NaviOptionFlags(int32_t digits) {
    int32_t flags = 0;
    int32_t rest = digits;
    if (rest >= 100) {
        flags |= 1;
        rest -= 100;
    }
    if (rest >= 10) {
        flags |= 2;
        rest -= 10;
    }
    if (rest >= 1) flags |= 4;
    return flags;
}

}  // namespace

PacketHandlerList NaviPacketHandlers() { return kNaviPacketHandlers; }

void CGameMode::OnNavigationStart(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNavigationStartLength);
    if (!reader) return CountDroppedPacket();
    const int32_t kind = reader->U8();
    const int32_t options = NaviOptionFlags(reader->U8());
    const bool hidden = reader->U8() != 0;
    const std::string target = reader->Text(kNaviMapNameSize);
    const int32_t first = reader->I16();
    const int32_t second = reader->I16();
    const int32_t third = reader->I16();
    if (CNaviMgr* navi = CNaviMgr::GetInstance()) navi->StartNavigation(target, kind, options, hidden, first, second, third);
}

void CGameMode::OnNavigationNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNavigationNoticeLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t kind = reader->U32();
    // Only the airplane window that waits for the server takes the answer.
    UIPrivateAirplaneWnd* waiting = UIPrivateAirplaneWnd::Waiting();
    if (waiting == nullptr) return;
    if (kind == 0) {
        if (g_windowMgr.IsModalBoxOpen()) g_windowMgr.m_modalAnswer = UIPrivateAirplaneWnd::kAnswerClose;
        return;
    }
    if (kind > std::size(kAirplaneNotices)) return;
    waiting->SendMsg(nullptr, UIPrivateAirplaneWnd::kMsgNotice,
                     reinterpret_cast<intptr_t>(MsgStr(kAirplaneNotices[kind - 1])));
}

void CGameMode::OnServiceMapMove(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kServiceMapMoveLength);
    if (!reader) return CountDroppedPacket();
    GetClientState().m_mapMoveFlag = 1;
    // The same move as a map change on this server.
    const std::string mapName = reader->Text(kNaviMapNameSize);
    platform::ByteWriter move;
    move.U16(kMapMovePacket);
    std::vector<uint8_t> name(kNaviMapNameSize, 0);
    std::copy_n(mapName.begin(), std::min(mapName.size(), kNaviMapNameSize - 1), name.begin());
    move.Append(name);
    move.U16(reader->U16());
    move.U16(reader->U16());
    OnMapMove(move.Bytes().data(), static_cast<int32_t>(move.Size()));
}

void CGameMode::OnServiceMapServerMove(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kServiceMapServerMoveLength);
    if (!reader) return CountDroppedPacket();
    GetClientState().m_mapMoveFlag = 1;
    const std::string mapName = reader->Text(kNaviMapNameSize);
    const int32_t x = reader->U16();
    const int32_t y = reader->U16();
    const uint32_t address = reader->U32();
    const uint16_t port = reader->U16();
    ChangeZone(mapName, x, y, loginpacket::PacketAddressText(address), port, std::string());
}

void CGameMode::OnWarpNameList(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kWarpNameListMinLength);
    if (!reader) return CountDroppedPacket();
    const size_t declared = reader->U16();
    if (declared < kWarpNameListMinLength || declared > static_cast<size_t>(length)) return CountDroppedPacket();
    g_windowMgr.DeleteWindow(kWarpListWnd);
    UIWindow* window = g_windowMgr.MakeWindow(kWarpListWnd);
    for (size_t count = (declared - kWarpNameListMinLength) / kWarpListNameSize; count > 0; --count) {
        // The last character of a name is always its end.
        const std::string name = reader->Text(kWarpListNameSize - 1);
        reader->Skip(1);
        if (window != nullptr && !name.empty()) {
            window->SendMsg(nullptr, kWarpListMsgAddName, reinterpret_cast<intptr_t>(name.c_str()));
        }
    }
}
