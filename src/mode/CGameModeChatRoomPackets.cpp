// Chat rooms: the answer to the player's own room, rooms shown over their
// owners, room changes, closed rooms, members joining and leaving, roles,
// and a refused entry.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>

#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/MemberNameText.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIActorTitle.h"

namespace {

// Takes the chat room packets for the game mode: the table pairs each packet id with a CGameMode
// method, and ChatRoomPacketHandlers hands the table out. A method first has the packet's length
// checked by a field reader and counts a failing packet as dropped before it changes any room
// state. The methods share m_chatRoomOwners, which leads from a room id to the actor that owns the
// room, and m_currentChatRoom, the record kept for the room window. Shown and changed rooms fill
// the owner map; closed rooms and member lists look owners up in it, so they reach an owner only
// after one of those packets.
constexpr PacketHandlerEntry kChatRoomPacketHandlers[] = {
    {0x00D6, &CGameMode::OnChatRoomMade},         {0x00D7, &CGameMode::OnChatRoomShown},
    {0x00DF, &CGameMode::OnChatRoomChanged},      {0x00D8, &CGameMode::OnChatRoomGone},
    {0x00DC, &CGameMode::OnChatRoomMemberJoined}, {0x00DD, &CGameMode::OnChatRoomMemberLeft},
    {0x00E1, &CGameMode::OnChatRoomRoleChange},   {0x00DA, &CGameMode::OnChatRoomJoinRefused},
    {0x00DB, &CGameMode::OnChatRoomMemberList},
};

// The lengths count the whole packet, with its two-byte id. This one is the id and one result
// byte, 2 + 1 = 3; a joined member is 2 + 2 for the count + 24 for the name = 28.
constexpr size_t kRoomMadeLength = 3;
// Four bytes of packet head, then owner 4, room id 4, limit 2, count 2 and type 1 make 17; the
// title is whatever follows.
constexpr size_t kRoomHeaderLength = 17;
constexpr size_t kRoomGoneLength = 6;
constexpr size_t kMemberJoinedLength = 28;
constexpr size_t kMemberLeftLength = 29;
constexpr size_t kRoleLength = 30;
constexpr size_t kJoinRefusedLength = 3;
constexpr size_t kMemberListHeadLength = 8;
// A role of 4 bytes and a name of 24.
constexpr size_t kMemberListEntryLength = 28;
constexpr size_t kRoomNameWidth = 24;
constexpr size_t kRoomTitleMax = 60;

constexpr int32_t kRoomWnd = 28;
constexpr int32_t kRoomSettingsWnd = 30;
constexpr int32_t kRoomWndMsgSetRoom = 34;
constexpr int32_t kRoomWndMsgClearMembers = 43;
constexpr int32_t kRoomWndMsgAddMember = 44;
constexpr int32_t kRoomWndMsgRemoveMember = 45;
constexpr int32_t kRoomWndMsgSetRole = 46;
constexpr int32_t kActorMsgRoomShown = 32;
constexpr int32_t kActorMsgRoomGone = 33;

// Colours hold red in the lowest byte and blue in the third, so 0xFFFF00 is blue plus green, and
// 0x0000FF is pure red.
constexpr uint32_t kRoomCyan = 0xFFFF00;
constexpr uint32_t kRoomRed = 0x0000FF;
constexpr uint32_t kRoomJoinedColour = 0x808000;
constexpr uint32_t kRoomLeftColour = 0x000080;

constexpr int32_t kMsgStrRoomMade = 64;
constexpr int32_t kMsgStrRoomLimit = 65;
constexpr int32_t kMsgStrRoomSameTitle = 66;
constexpr int32_t kMsgStrMemberJoined = 179;
constexpr int32_t kMsgStrMemberLeft = 180;
constexpr int32_t kMsgStrMemberKicked = 181;

// The result texts of a refused entry, by result (0 for none).
constexpr int32_t kJoinRefusedTexts[] = {67, 7, 68, 0, 55, 432, 433, 434};

// Puts the member's name into a message text. When formatting fails, whatever was built so far is
// cleared, so the caller gets an empty text and not half a sentence.
std::string RoomText(int32_t id, const std::string& name) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), {name.c_str()}).IsOk()) text.clear();
    return text;
}

void RoomNotice(int32_t msgStrId, uint32_t colour) {
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(msgStrId), colour);
}

// The owner, room id and record of 0x00D7 and 0x00DF.
struct ShownRoom {
    int32_t ownerId = 0;
    ChatRoomInfo room;
};

// The reads must stay in this order, because each one moves the reader on through the packet.
// RestText takes everything left, so the title has to come last. Callers check the 17 header bytes
// beforehand.
ShownRoom ReadShownRoom(PacketFieldReader& reader) {
    ShownRoom shown;
    shown.ownerId = static_cast<int32_t>(reader.U32());
    shown.room.roomId = static_cast<int32_t>(reader.U32());
    shown.room.userLimit = reader.I16();
    shown.room.userCount = reader.I16();
    shown.room.roomType = reader.U8();
    shown.room.title = reader.RestText();
    // A longer title is cut to 60 bytes before it reaches an actor or the room window.
    if (shown.room.title.size() > kRoomTitleMax) shown.room.title.resize(kRoomTitleMax);
    return shown;
}

}  // namespace

PacketHandlerList ChatRoomPacketHandlers() { return kChatRoomPacketHandlers; }

void CGameMode::OnChatRoomMade(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRoomMadeLength);
    if (!reader) return CountDroppedPacket();
    // Cleared before the result is looked at, so a refusal or an unknown result also ends the wait
    // for an answer.
    m_chatRoomResultPending = 0;
    switch (reader->U8()) {
        case 0: {
            RoomNotice(kMsgStrRoomMade, kRoomCyan);
            UIWindow* room = g_windowMgr.MakeWindow(kRoomWnd);
            m_chatRoomOpen = 1;
            // The answer carries only a result byte, so the room's details come from
            // m_ownChatRoom. This and the open flag are set before the null check and hold even
            // when no window could be made.
            m_currentChatRoom = m_ownChatRoom;
            if (room == nullptr) return;
            room->SendMsg(nullptr, kRoomWndMsgSetRoom, reinterpret_cast<intptr_t>(&m_currentChatRoom));
            // The member list is emptied first, so that the player's own name is its only entry in
            // the new room.
            room->SendMsg(nullptr, kRoomWndMsgClearMembers);
            const std::string& own = GetClientState().m_charName;
            room->SendMsg(nullptr, kRoomWndMsgAddMember, reinterpret_cast<intptr_t>(own.c_str()));
            return;
        }
        case 1:
            return RoomNotice(kMsgStrRoomLimit, kRoomRed);
        case 2:
            return RoomNotice(kMsgStrRoomSameTitle, kRoomRed);
        default:
            return;
    }
}

void CGameMode::OnChatRoomShown(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kRoomHeaderLength);
    if (!reader) return CountDroppedPacket();
    const ShownRoom shown = ReadShownRoom(*reader);
    // Recorded even when the owner's actor is not found below, so that later packets can still
    // look the room up by its id.
    m_chatRoomOwners[shown.room.roomId] = shown.ownerId;
    if (CGameActor* owner = FindActorOrPlayer(shown.ownerId))
        owner->SendMsg(nullptr, kActorMsgRoomShown, reinterpret_cast<intptr_t>(&shown.room), 0, 0, 0);
}

void CGameMode::OnChatRoomChanged(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kRoomHeaderLength);
    if (!reader) return CountDroppedPacket();
    const ShownRoom shown = ReadShownRoom(*reader);
    m_chatRoomOwners[shown.room.roomId] = shown.ownerId;
    // The record is copied into the member first and the window gets the member's address, because
    // `shown` ends with this method.
    m_currentChatRoom = shown.room;
    g_windowMgr.SendMsgIfOpen(kRoomWnd, kRoomWndMsgSetRoom, reinterpret_cast<intptr_t>(&m_currentChatRoom));
}

void CGameMode::OnChatRoomGone(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRoomGoneLength);
    if (!reader) return CountDroppedPacket();
    const int32_t roomId = static_cast<int32_t>(reader->U32());
    const auto owner = m_chatRoomOwners.find(roomId);
    if (owner != m_chatRoomOwners.end()) {
        if (CGameActor* actor = FindActorOrPlayer(owner->second))
            actor->SendMsg(nullptr, kActorMsgRoomGone, 0, 0, 0, 0);
    }
    // The windows close only if the closed room is the one the player is in; another room's end
    // affects just its owner's title.
    if (g_windowMgr.IsWindowOpen(kRoomWnd) && m_currentChatRoom.roomId == roomId) {
        g_windowMgr.DeleteWindow(kRoomWnd);
        g_windowMgr.DeleteWindow(kRoomSettingsWnd);
        m_chatRoomOpen = 0;
    }
}

void CGameMode::OnChatRoomMemberJoined(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMemberJoinedLength);
    if (!reader) return CountDroppedPacket();
    const int32_t count = reader->I16();
    const std::string name = reader->Text(kRoomNameWidth);
    // The packet's count replaces the old one and is not added to it. It is stored before the
    // window is given the record, so the window sees the new number.
    m_currentChatRoom.userCount = count;
    if (UIWindow* room = g_windowMgr.MakeWindow(kRoomWnd)) {
        room->SendMsg(nullptr, kRoomWndMsgSetRoom, reinterpret_cast<intptr_t>(&m_currentChatRoom));
        // The last argument stands where the member list passes a member's role.
        room->SendMsg(nullptr, kRoomWndMsgAddMember, reinterpret_cast<intptr_t>(name.c_str()), 1);
    }
    chatout::ChatRoomLine(RoomText(kMsgStrMemberJoined, name), kRoomJoinedColour);
}

void CGameMode::OnChatRoomMemberLeft(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMemberLeftLength);
    if (!reader) return CountDroppedPacket();
    const int32_t count = reader->I16();
    const std::string name = reader->Text(kRoomNameWidth);
    const uint8_t kind = reader->U8();
    // When the player is the one who left, both windows go and the method ends here: no count is
    // stored and no line is written to the chat.
    if (name == GetClientState().m_charName) {
        g_windowMgr.DeleteWindow(kRoomWnd);
        g_windowMgr.DeleteWindow(kRoomSettingsWnd);
        m_chatRoomOpen = 0;
        return;
    }
    m_currentChatRoom.userCount = count;
    if (UIWindow* room = g_windowMgr.MakeWindow(kRoomWnd)) {
        room->SendMsg(nullptr, kRoomWndMsgSetRoom, reinterpret_cast<intptr_t>(&m_currentChatRoom));
        room->SendMsg(nullptr, kRoomWndMsgRemoveMember, reinterpret_cast<intptr_t>(name.c_str()));
    }
    // Kind 0 writes the text for leaving and kind 1 the one for being kicked. Any other kind
    // removes the member without a line.
    if (kind == 0) chatout::ChatRoomLine(RoomText(kMsgStrMemberLeft, name), kRoomLeftColour);
    if (kind == 1) chatout::ChatRoomLine(RoomText(kMsgStrMemberKicked, name), kRoomLeftColour);
}

void CGameMode::OnChatRoomRoleChange(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRoleLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t role = reader->U32();
    const std::string name = reader->Text(kRoomNameWidth);
    g_windowMgr.SendMsgIfOpen(kRoomWnd, kRoomWndMsgSetRole, reinterpret_cast<intptr_t>(name.c_str()),
                              static_cast<intptr_t>(role));
}

void CGameMode::OnChatRoomJoinRefused(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kJoinRefusedLength);
    if (!reader) return CountDroppedPacket();
    m_chatRoomJoinPending = 0;
    const uint8_t result = reader->U8();
    // The size test must come first, as it keeps the index inside the table. Result 2 shows text
    // 68; result 3 has a 0 entry and results from 8 up have none, so these show nothing.
    if (result >= std::size(kJoinRefusedTexts) || kJoinRefusedTexts[result] == 0) return;
    RoomNotice(kJoinRefusedTexts[result], kRoomRed);
}

// The members of the room the player has just entered. The list belongs to
// the room whose title its owner shows; a list for any other room only takes
// the title down.
void CGameMode::OnChatRoomMemberList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kMemberListHeadLength);
    if (!reader) return CountDroppedPacket();
    const int32_t roomId = static_cast<int32_t>(reader->U32());
    m_chatRoomJoinPending = 0;
    // A room whose title nobody shows has no owner in view.
    const auto known = m_chatRoomOwners.find(roomId);
    // 0 stands for no owner, and the method then ends without touching the room window.
    const int32_t ownerId = known != m_chatRoomOwners.end() ? known->second : 0;
    CGameActor* owner = ownerId != 0 ? FindActorOrPlayer(ownerId) : nullptr;
    if (owner == nullptr) return;
    ChatRoomInfo room;
    bool applies = false;
    // The packet holds only the room id and the members, so the other details are copied from the
    // owner's title. This has to happen before the message below takes that title down. Without a
    // title the cast gives null and `applies` stays false.
    if (const auto* title = dynamic_cast<const UIChatRoomTitle*>(owner->m_chatRoomTitleWnd)) {
        room.title = title->m_title;
        room.roomType = title->m_roomType;
        room.userCount = title->m_userCount;
        room.userLimit = title->m_userLimit;
        room.roomId = title->m_roomId;
        applies = room.roomId == roomId;
    }
    owner->SendMsg(nullptr, kActorMsgRoomGone, 0, 0, 0, 0);
    if (!applies) return;
    // The number of members follows from the length: 64 bytes give (64 - 8) / 28 = 2. Bytes that
    // do not fill a whole entry are ignored.
    const size_t count = (static_cast<size_t>(length) - kMemberListHeadLength) / kMemberListEntryLength;
    room.userCount = static_cast<int32_t>(count);
    if (UIWindow* window = g_windowMgr.MakeWindow(kRoomWnd)) {
        // Old members are cleared before the loop adds the new ones; otherwise those of an earlier
        // room would stay in the list.
        window->SendMsg(nullptr, kRoomWndMsgClearMembers);
        window->SendMsg(nullptr, kRoomWndMsgSetRoom, reinterpret_cast<intptr_t>(&room));
        for (size_t n = 0; n < count; ++n) {
            const uint32_t role = reader->U32();
            const std::string name = ReadMemberName(*reader, kRoomNameWidth);
            window->SendMsg(nullptr, kRoomWndMsgAddMember, reinterpret_cast<intptr_t>(name.c_str()),
                            static_cast<intptr_t>(role));
        }
    }
    // Stored even if the window could not be made, so later joins and leaves update the right
    // room.
    m_currentChatRoom = room;
}
