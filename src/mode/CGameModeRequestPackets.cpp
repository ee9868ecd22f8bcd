// Requests that other players send through the map server: party
// invitations and join requests, friend requests, the two family requests
// of windows 104 and 105, a removed friend, and the party's sharing options.
// The player asks for a trade through the popup menu of another player's
// character (RequestTrade).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/GameRequestPackets.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature2/UIRequestJoinPartyMgr.h"

namespace {

// Handles what the map server passes on from other players, and starts trades in the other
// direction. Each packet handler validates its fixed length through a PacketFieldReader, counts
// the packet as dropped without one, and reads the fields in wire order. Requests mostly open an
// accept window and pass it ids and a name by message, while party options go into the client
// state first and are then announced to the setup window and the chat. The trade part works
// outwards: the popup menu remembers its target, and RequestTrade records the partner before it
// sends the packet.
constexpr PacketHandlerEntry kRequestPacketHandlers[] = {
    {0x01F6, &CGameMode::OnBabyRequest},      {0x01E2, &CGameMode::OnCoupleRequest},
    {0x0207, &CGameMode::OnFriendRequest},    {0x020A, &CGameMode::OnFriendRemoved},
    {0x00FE, &CGameMode::OnPartyInvite},      {0x02C6, &CGameMode::OnPartyInvite},
    {0x0AE7, &CGameMode::OnJoinPartyRequest}, {0x0101, &CGameMode::OnPartyExpOption},
    {0x07D8, &CGameMode::OnPartyOptions},
};

// Lengths count the 2 id bytes as well: here two ids of 4 and a name of 24 make 2 + 8 + 24 = 34.
// The join request adds two 16-bit fields to that, giving 38.
constexpr size_t kFamilyRequestLength = 34;
constexpr size_t kFriendRequestLength = 34;
constexpr size_t kFriendRemovedLength = 10;
constexpr size_t kPartyInviteLength = 30;
constexpr size_t kJoinPartyRequestLength = 38;
constexpr size_t kPartyExpOptionLength = 6;
constexpr size_t kPartyOptionsLength = 8;
constexpr size_t kRequestNameWidth = 24;

// The trade request the popup menu sends: {u32 account id @2}.
constexpr uint16_t kTradeRequestId = 0x00E4;

// Windows and their messages.
constexpr int32_t kCoupleAcceptWnd = 104;
constexpr int32_t kBabyAcceptWnd = 105;
constexpr int32_t kFriendAcceptWnd = 109;
constexpr int32_t kPartyAcceptWnd = 35;
constexpr int32_t kPartySetupWnd = 53;
constexpr int32_t kCoupleWndMsgRequest = 90;
constexpr int32_t kBabyWndMsgRequest = 91;
constexpr int32_t kFriendWndMsgRequest = 95;
constexpr int32_t kPartyWndMsgInvite = 56;
constexpr int32_t kPartySettingWndMsgChanged = 60;
constexpr int32_t kPopupMenuMsgItem = 31;
constexpr int32_t kPopupMenuMsgLayout = 30;

// Game-mode message that answers a friend request (ids A and B, answer).
constexpr int32_t kRequestModeMsgFriendAnswer = 175;
constexpr int32_t kTradeRefusedAnswerCode = 4;

// Party option lines: yellow, kind 11.
constexpr uint32_t kPartyOptionColour = 0x00FFFF;
constexpr int32_t kPartyOptionKind = 11;
constexpr int32_t kMsgStrParty = 291;
constexpr int32_t kMsgStrExpShare = 292;
constexpr int32_t kMsgStrPickupShare = 293;
constexpr int32_t kMsgStrDistribution = 738;
constexpr int32_t kMsgStrEachTakes = 287;
constexpr int32_t kMsgStrShared = 288;
constexpr int32_t kMsgStrShareAll = 290;
constexpr int32_t kMsgStrExpFormat = 373;
constexpr int32_t kMsgStrEvenShare = 1535;
// The popup menu's trade entry.
constexpr const char* kTradeMenuText = "Request a trade";

constexpr size_t kPartyFormatLineMax = 127;

// Message 373 used as the format of two texts; empty when its conversions
// do not fit them.
std::string FormattedExperienceLine(const char* first, const char* second) {
    std::string text;
    // The format is looked up by message number at run time, so its conversions can't be matched
    // to the two arguments in the source. A mismatch gives an empty line, which
    // PrintPartyOptionLine leaves out.
    if (!CheckedFormat(text, MsgStr(kMsgStrExpFormat), {first, second}).IsOk()) return {};
    // A result of 200 bytes keeps its first 127.
    if (text.size() > kPartyFormatLineMax) text.resize(kPartyFormatLineMax);
    return text;
}

std::string PartyOptionLine(int32_t topic, int32_t choice) {
    // The first part is made a std::string because + can't join plain C strings. Topic 292 with
    // choice 288 gives message 291, " - ", message 292, " : " and message 288.
    return std::string(MsgStr(kMsgStrParty)) + " - " + MsgStr(topic) + " : " + MsgStr(choice);
}

void PrintPartyOptionLine(const std::string& line) {
    // Empty means there is nothing to say, for example for an unknown option, and prints no blank
    // line.
    if (!line.empty()) chatout::Line(line, kPartyOptionColour, kPartyOptionKind);
}

// The experience line of options 0 and 1 (both packets) and 2 (0x0101's
// own format, or the bracketed form of 0x07D8).
std::string ExperienceLine(uint32_t option, bool withBrackets) {
    switch (option) {
        case 0:
            return PartyOptionLine(kMsgStrExpShare, kMsgStrEachTakes);
        case 1:
            return PartyOptionLine(kMsgStrExpShare, kMsgStrShared);
        case 2:
            // The same option 2 reads differently per packet: with brackets it is the "each takes"
            // line followed by message 1535 in parentheses, without them message 373 filled with
            // messages 292 and 288.
            if (withBrackets)
                return PartyOptionLine(kMsgStrExpShare, kMsgStrEachTakes) + "(" + MsgStr(kMsgStrEvenShare) + ")";
            return FormattedExperienceLine(MsgStr(kMsgStrExpShare), MsgStr(kMsgStrShared));
        default:
            // Options from 3 upwards have no text; the handlers have stored the number by then and
            // just print nothing for it.
            return {};
    }
}

}  // namespace

PacketHandlerList RequestPacketHandlers() { return kRequestPacketHandlers; }

// ---- Family and friend requests ----

void CGameMode::OnBabyRequest(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFamilyRequestLength);
    if (!reader) return CountDroppedPacket();
    // The two family requests share this pair of ids, so a newer request of either sort replaces
    // the ids of an older one. The window is told only the second id; the first is kept in the
    // member alone.
    m_familyRequestIdA = static_cast<int32_t>(reader->U32());
    m_familyRequestIdB = static_cast<int32_t>(reader->U32());
    const std::string name = reader->Text(kRequestNameWidth);
    // The message carries a pointer into the local name, which dies when this handler returns. A
    // window that needs the name later has to copy it while handling the message.
    if (UIWindow* window = g_windowMgr.MakeWindow(kBabyAcceptWnd))
        window->SendMsg(nullptr, kBabyWndMsgRequest, m_familyRequestIdB, reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::OnCoupleRequest(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFamilyRequestLength);
    if (!reader) return CountDroppedPacket();
    m_familyRequestIdA = static_cast<int32_t>(reader->U32());
    m_familyRequestIdB = static_cast<int32_t>(reader->U32());
    const std::string name = reader->Text(kRequestNameWidth);
    if (UIWindow* window = g_windowMgr.MakeWindow(kCoupleAcceptWnd))
        window->SendMsg(nullptr, kCoupleWndMsgRequest, m_familyRequestIdB,
                        reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::OnFriendRequest(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFriendRequestLength);
    if (!reader) return CountDroppedPacket();
    const int32_t idA = static_cast<int32_t>(reader->U32());
    const int32_t idB = static_cast<int32_t>(reader->U32());
    const std::string name = reader->Text(kRequestNameWidth);
    const CClientState& state = GetClientState();
    // Refusal without asking: the handler sends itself the friend answer message with both ids and
    // answer 0, and returns before a window is made. Unlike the family requests, the ids travel in
    // the message and are not stored in members.
    if (IsYellowAid(state.m_aid) || state.m_refuseDeals != 0) {
        SendMsg(kRequestModeMsgFriendAnswer, idA, idB, 0);
        return;
    }
    if (UIWindow* window = g_windowMgr.MakeWindow(kFriendAcceptWnd))
        window->SendMsg(nullptr, kFriendWndMsgRequest, idA, idB, reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::OnFriendRemoved(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFriendRemovedLength);
    if (!reader) return CountDroppedPacket();
    // The first id isn't used here; the one to remove is at offset 6, after the 2 id bytes and
    // these 4.
    reader->Skip(4);
    const int32_t friendId = static_cast<int32_t>(reader->U32());
    // The messenger window is refreshed only when RemoveFriend reports a change by a nonzero
    // result, and only if it is open.
    if (GetClientState().RemoveFriend(friendId) != 0)
        g_windowMgr.SendMsgIfOpen(UIWindowMgr::kMessengerGroupWnd, UIWindowMgr::kMsgRefresh);
}

// ---- Parties ----

void CGameMode::OnPartyInvite(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyInviteLength);
    if (!reader) return CountDroppedPacket();
    const int32_t partyId = static_cast<int32_t>(reader->U32());
    CClientState& state = GetClientState();
    // The masked name replaces m_partyName as soon as the invitation arrives, before the player
    // answers and even if no window can be made. The pointer sent below refers to this member, so
    // it outlives the handler but not the next assignment to the name.
    state.m_partyName = chatout::MaskBadWords(reader->Text(kRequestNameWidth));
    if (UIWindow* window = g_windowMgr.MakeWindow(kPartyAcceptWnd))
        window->SendMsg(nullptr, kPartyWndMsgInvite, partyId, reinterpret_cast<intptr_t>(state.m_partyName.c_str()));
}

void CGameMode::OnJoinPartyRequest(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kJoinPartyRequestLength);
    if (!reader) return CountDroppedPacket();
    // The character id comes first in the packet, but AddRequest takes the account id first. Both
    // are uint32_t, so the compiler would not notice them being swapped.
    const uint32_t characterId = reader->U32();
    const uint32_t accountId = reader->U32();
    const std::string name = reader->Text(kRequestNameWidth);
    const int32_t level = reader->U16();
    const int32_t job = reader->U16();
    if (UIRequestJoinPartyMgr* requests = UIRequestJoinPartyMgr::GetInstance())
        requests->AddRequest(accountId, characterId, name, level, job);
}

void CGameMode::OnPartyExpOption(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyExpOptionLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t option = reader->U32();
    // Stored before the setup window hears of the change, so that a window reading the state on
    // that message finds the new option. This packet leaves the pickup and distribution options as
    // they were.
    GetClientState().m_partyExpOption = static_cast<int32_t>(option);
    g_windowMgr.SendMsgIfOpen(kPartySetupWnd, kPartySettingWndMsgChanged);
    chatout::ShowChatWnd();
    PrintPartyOptionLine(ExperienceLine(option, false));
}

void CGameMode::OnPartyOptions(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPartyOptionsLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t experience = reader->U32();
    const uint8_t pickup = reader->U8();
    const uint8_t distribution = reader->U8();
    CClientState& state = GetClientState();
    // All three options are set before the single change message, so the setup window can't be
    // notified with a mix of old and new values.
    state.m_partyExpOption = static_cast<int32_t>(experience);
    state.m_partyPickupOption = pickup;
    state.m_partyDistributionOption = distribution;
    g_windowMgr.SendMsgIfOpen(kPartySetupWnd, kPartySettingWndMsgChanged);
    chatout::ShowChatWnd();
    PrintPartyOptionLine(ExperienceLine(experience, true));
    // Each option prints at most one line, and a value other than 0 or 1 prints none. The texts
    // for 1 differ: pickup uses message 290, distribution message 288.
    if (pickup == 0) PrintPartyOptionLine(PartyOptionLine(kMsgStrPickupShare, kMsgStrEachTakes));
    if (pickup == 1) PrintPartyOptionLine(PartyOptionLine(kMsgStrPickupShare, kMsgStrShareAll));
    if (distribution == 0) PrintPartyOptionLine(PartyOptionLine(kMsgStrDistribution, kMsgStrEachTakes));
    if (distribution == 1) PrintPartyOptionLine(PartyOptionLine(kMsgStrDistribution, kMsgStrShared));
}

// ---- Asking another player for a trade ----

void CGameMode::RequestTrade(int32_t accountId, const std::string& name) {
    if (accountId == GetClientState().m_aid) return;
    // The partner's name and the pending mark are set before the packet goes out, so they are in
    // place when an answer comes. A further request overwrites the name of the earlier one.
    m_tradePartnerName = name;
    m_tradeRequestPending = 1;
    SendPacket(gamerequest::BuildU32(kTradeRequestId, static_cast<uint32_t>(accountId)));
}

void CGameMode::OpenPlayerPopupMenu(int32_t accountId, const std::string& name, int32_t x, int32_t y) {
    if (accountId == GetClientState().m_aid) return;
    m_popupTargetName = name;
    m_popupTargetAccountId = accountId;
    // One kind for the one menu item added below. A new entry needs its kind here and its text
    // there, in the same order.
    m_popupMenuKinds = {kPopupTradeRequest};
    // A menu still open for another character is closed first, so the item goes into a newly made
    // window.
    g_windowMgr.DeleteWindow(kPopupMenuWnd);
    UIWindow* menu = g_windowMgr.MakeWindow(kPopupMenuWnd);
    if (menu == nullptr) return;
    menu->SendMsg(nullptr, kPopupMenuMsgItem, reinterpret_cast<intptr_t>(kTradeMenuText));
    // The layout message follows the last item, so that the menu is arranged with its full
    // contents before it is moved to the requested position.
    menu->SendMsg(nullptr, kPopupMenuMsgLayout);
    menu->Move(x, y);
}
