// The friend list: the answer to the player's own friend request, the
// notice that someone asked, the whole list and one friend's state.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/CClientState.h"
#include "data/CPlayerNameDictionary.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/MemberNameText.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"

namespace {

// Keeps the friend list in CClientState in step with the server and reports friend requests in
// chat. OnFriendList rebuilds the list with every entry marked offline, and OnFriendState then
// updates single entries. OnFriendAddResult appends a friend when the request succeeded and
// otherwise prints the reason. Handlers that change the list ask the messenger window to refresh,
// while the request notice only prints a line.
constexpr PacketHandlerEntry kFriendPacketHandlers[] = {
    {0x0209, &CGameMode::OnFriendAddResult},
    {0x0205, &CGameMode::OnFriendRequestNotice},
    {0x0201, &CGameMode::OnFriendList},
    {0x0206, &CGameMode::OnFriendState},
};

// Id 2, result 2, two 32-bit ids and a 24-byte name.
constexpr size_t kFriendAddResultLength = 36;
constexpr size_t kFriendRequestNoticeLength = 26;
constexpr size_t kFriendListHeadLength = 4;
// An entry is the account id and the character id; it carries neither a name nor a state.
constexpr size_t kFriendListEntryLength = 8;
// Id 2, two 32-bit ids, one state byte and the 24-byte name.
constexpr size_t kFriendStateLength = 35;
constexpr size_t kFriendNameWidth = 24;

// Colours (0xBBGGRR).
constexpr uint32_t kFriendCyan = 0xFFFF00;
constexpr uint32_t kFriendRed = 0x0000FF;

constexpr int32_t kMsgStrFriendAdded = 821;
constexpr int32_t kMsgStrFriendListFull = 819;
constexpr int32_t kMsgStrFriendRequestNotice = 836;

// The friend answers that name the other player, by result.
struct FriendRefusalText {
    int16_t result;
    int32_t msgStrId;
};

// Results 0 and 2 are handled apart from this table. A code found in neither place, such as 5,
// prints no line.
constexpr FriendRefusalText kFriendRefusalTexts[] = {
    {1, 822}, {3, 820}, {4, 2737}, {6, 3448}, {7, 3449}, {8, 3450},
};

constexpr int16_t kFriendAdded = 0;
constexpr int16_t kFriendListFull = 2;

std::string FriendText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    // If the message text does not fit the arguments, the result is an empty string, so no
    // half-formatted text reaches the chat.
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text.clear();
    return text;
}

}  // namespace

PacketHandlerList FriendPacketHandlers() { return kFriendPacketHandlers; }

void CGameMode::OnFriendAddResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFriendAddResultLength);
    if (!reader) return CountDroppedPacket();
    const int16_t result = reader->I16();
    const int32_t accountId = static_cast<int32_t>(reader->U32());
    const int32_t characterId = static_cast<int32_t>(reader->U32());
    const std::string name = ReadMemberName(*reader, kFriendNameWidth);
    // Comes before the result is examined, so the chat window is shown even for a code that has no
    // text.
    chatout::ShowChatWnd();
    if (result == kFriendAdded) {
        chatout::Line(FriendText(kMsgStrFriendAdded, {name.c_str()}), kFriendCyan);
        PARTY_MEMBER_RECORD record;
        record.m_valid = 1;
        record.m_aid = accountId;
        record.m_gid = characterId;
        record.m_name = name;
        // A friend just added starts as online, in contrast to the entries of OnFriendList.
        record.m_offline = 0;
        CClientState& state = GetClientState();
        state.AddFriend(record);
        state.RefreshMessengerGroupWndOnly();
        return;
    }
    // This text names nobody, so it is used as it stands, without FriendText.
    if (result == kFriendListFull) return chatout::Line(MsgStr(kMsgStrFriendListFull), kFriendRed);
    for (const FriendRefusalText& entry : kFriendRefusalTexts) {
        if (entry.result == result) return chatout::Line(FriendText(entry.msgStrId, {name.c_str()}), kFriendRed);
    }
}

void CGameMode::OnFriendRequestNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFriendRequestNoticeLength);
    if (!reader) return CountDroppedPacket();
    const std::string name = ReadMemberName(*reader, kFriendNameWidth);
    const std::string& playerName = GetClientState().m_charName;
    chatout::ShowChatWnd();
    // The order of the arguments is the order in which the message uses them: the player's own
    // name first, then the name of the one who asked.
    chatout::Line(FriendText(kMsgStrFriendRequestNotice, {playerName.c_str(), name.c_str()}), kFriendCyan);
}

void CGameMode::OnFriendList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kFriendListHeadLength);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    // The packet holds the complete list, so old entries go first; adding to them would leave
    // removed friends behind.
    state.ClearFriendList();
    if (static_cast<size_t>(length) == kFriendListHeadLength) return;
    // A 28-byte packet gives 24 / 8 = 3 entries; leftover bytes too short for an entry are
    // ignored.
    const size_t count = (static_cast<size_t>(length) - kFriendListHeadLength) / kFriendListEntryLength;
    for (size_t n = 0; n < count; ++n) {
        PARTY_MEMBER_RECORD record;
        record.m_valid = 1;
        record.m_aid = static_cast<int32_t>(reader->U32());
        record.m_gid = static_cast<int32_t>(reader->U32());
        // A name not known yet gives the placeholder and is asked for.
        record.m_name = GetPlayerNameByID(static_cast<uint32_t>(record.m_gid));
        // The list says nothing about who is online, so each friend counts as offline until
        // OnFriendState reports otherwise.
        record.m_offline = 1;
        state.AddFriend(record);
    }
    state.RefreshMessengerGroupWndOnly();
}

void CGameMode::OnFriendState(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFriendStateLength);
    if (!reader) return CountDroppedPacket();
    const int32_t accountId = static_cast<int32_t>(reader->U32());
    const int32_t characterId = static_cast<int32_t>(reader->U32());
    const uint8_t friendState = reader->U8();
    const std::string name = ReadMemberName(*reader, kFriendNameWidth);
    CClientState& state = GetClientState();
    // The name is matched by character id alone, while the state below needs the account id as
    // well.
    state.UpdateFriendName(characterId, name);
    // The window is refreshed only when SetFriendOnline returns true.
    if (state.SetFriendOnline(accountId, characterId, friendState)) state.RefreshMessengerGroupWndOnly();
}
