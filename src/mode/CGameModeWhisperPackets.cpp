// The whisper packets of the game mode: received whispers (with and without
// the sender's id), the answer to the player's own whisper, and the answers
// to whisper blocking with the list of blocked names.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CClientState.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

// Turns the server's whisper packets into whisper-window text, chat lines and auto-replies. The
// two received forms are read by their own handlers and meet in OnWhisper, which drops blocked
// senders, offers the line to a whisper window and falls back to the chat. The result packet
// carries no text, so its handler rebuilds the player's own whisper from m_lastWhisperName and
// m_lastWhisperText, which must still hold that whisper when the answer arrives. The block answers
// look up a message by kind and result and end the pending block request.
constexpr uint16_t kWhisperPacket = 0x0097;
constexpr uint16_t kWhisperWithIdPacket = 0x09DE;
constexpr uint16_t kWhisperResultPacket = 0x09DF;
constexpr uint16_t kWhisperBlockAnswerPacket = 0x00D1;
constexpr uint16_t kWhisperBlockAllAnswerPacket = 0x00D2;
constexpr uint16_t kWhisperBlockAnswerExPacket = 0x0AE1;
constexpr uint16_t kWhisperBlockListPacket = 0x00D4;

constexpr PacketHandlerEntry kWhisperPacketHandlers[] = {
    {kWhisperPacket, &CGameMode::OnWhisperPacket},
    {kWhisperWithIdPacket, &CGameMode::OnWhisperWithIdPacket},
    {kWhisperResultPacket, &CGameMode::OnWhisperResultPacket},
    {kWhisperBlockAnswerPacket, &CGameMode::OnWhisperBlockAnswer},
    {kWhisperBlockAllAnswerPacket, &CGameMode::OnWhisperBlockAllAnswer},
    {kWhisperBlockAnswerExPacket, &CGameMode::OnWhisperBlockAnswerEx},
    {kWhisperBlockListPacket, &CGameMode::OnWhisperBlockList},
};

// The text follows 4 bytes of id and length, the 24-byte name and a 4-byte official flag: 4 + 24 +
// 4 = 32.
constexpr size_t kWhisperTextAt = 32;
// Here a 4-byte sender id precedes the name and the flag is a single byte: 4 + 4 + 24 + 1 = 33.
constexpr size_t kWhisperWithIdTextAt = 33;
constexpr size_t kWhisperResultLength = 7;
constexpr size_t kBlockAnswerLength = 4;
// Two id bytes, the 24-byte name, then one byte each for kind and result.
constexpr size_t kBlockAnswerExLength = 28;
constexpr size_t kBlockListNamesAt = 4;
// A name field is 24 bytes; a name has at most 23 characters.
constexpr size_t kWhisperNameField = 24;
constexpr size_t kWhisperNameMax = 23;

constexpr uint32_t kWhisperWndColour = 0x222222;
constexpr uint32_t kWhisperEchoWndColour = 0x7800;
constexpr uint32_t kWhisperColour = 0xFFFF;
constexpr uint32_t kBlockAnswerColour = 0x00FFFF;
constexpr uint32_t kBlockListColour = 0xFFFF00;
constexpr int32_t kWhisperKind = 2;
constexpr int32_t kOfficialWhisperKind = 22;

constexpr int32_t kMsgStrAutoReplyPrefix = 941;
constexpr int32_t kMsgStrLikeFriendName = 917;
constexpr int32_t kMsgStrLikeGuildMemberName = 919;
constexpr int32_t kMsgStrWhisperNotThere = 148;
constexpr int32_t kMsgStrWhisperIgnored = 149;
constexpr int32_t kMsgStrWhisperIgnoresAll = 150;
constexpr int32_t kMsgStrBlockListEmpty = 3395;
constexpr int32_t kMsgStrBlockList = 3396;

// A result above 3 has no constant of its own; OnWhisperResult shows it with the not-there text.
constexpr int32_t kResultDelivered = 0;
constexpr int32_t kResultNotThere = 1;
constexpr int32_t kResultIgnored = 2;
constexpr int32_t kResultIgnoresAll = 3;

// The message of a block answer by kind (row) and result (column); 0 for
// none.
constexpr int32_t kBlockAnswerMessages[2][3] = {{0, 194, 195}, {196, 197, 198}};
constexpr int32_t kBlockAllAnswerMessages[2][2] = {{3427, 3428}, {3429, 3430}};
// Unlike the table for 0x00D1, kind 0 with result 0 has a message here (3389), so that answer is
// not silent.
constexpr int32_t kBlockAnswerExMessages[2][3] = {{3389, 3390, 3391}, {3392, 3393, 3394}};

// Kind and result come straight from the packet, so both are checked against the table's own
// dimensions before indexing. Kind 1 with result 2 gives 198 in kBlockAnswerMessages, but 0 in
// kBlockAllAnswerMessages, which has two columns.
template <size_t kKinds, size_t kResults>
int32_t BlockAnswerMessage(const int32_t (&table)[kKinds][kResults], uint8_t kind, uint8_t result) {
    if (kind >= kKinds || result >= kResults) return 0;
    return table[kind][result];
}

// Without a block manager nobody counts as blocked, so whispers still get through.
bool IsWhisperBlocked(const std::string& name) {
    const CWhisperBlockMgr* blocks = CWhisperBlockMgr::GetInstance();
    return blocks != nullptr && blocks->IsBlocked(name);
}

std::string NumberCode(uint32_t id) { return CClientState::MakeNumberCode(id); }

// The chat line of a whisper that no whisper window took.
std::string ReceivedWhisperLine(const std::string& name, bool official, const std::string& text,
                                uint32_t senderId) {
    // The packet form without an id passes 0, which leaves the code out of the line.
    const std::string code = senderId != 0 ? " (" + NumberCode(senderId) + ")" : "";
    // The friend test comes first, so an official sender who is also a friend gets the friend
    // form.
    if (g_windowMgr.IsFriend(name)) return "[ Friend " + name + code + " ] : " + text;
    if (official) return "[ " + name + code + " ] : " + text;
    CClientState& state = GetClientState();
    // Reached just for senders who are neither friends nor official. A name that resembles a
    // friend's, or belongs to a guild member, puts a notice in the chat before the whisper itself.
    // Building the line therefore has a side effect and should happen once per whisper.
    if (state.IsFriendNameLike(name)) {
        chatout::BothLines(MsgStr(kMsgStrLikeFriendName), kWhisperColour);
    } else if (state.IsGuildMemberByName(name)) {
        chatout::BothLines(MsgStr(kMsgStrLikeGuildMemberName), kWhisperColour);
    }
    const std::string bracketCode = senderId != 0 ? " [" + NumberCode(senderId) + "]" : "";
    return "( From " + name + bracketCode + " ) : " + text;
}

}  // namespace

PacketHandlerList WhisperPacketHandlers() { return kWhisperPacketHandlers; }

// The reader moves forward with each call, so the reads must keep the packet's order: name at 4,
// flag at 28, text from 32. A packet the reader refuses is counted as dropped and has no other
// effect.
void CGameMode::OnWhisperPacket(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kWhisperTextAt);
    if (!reader) return CountDroppedPacket();
    // The cut to 23 characters matters for a field filled to its last byte; the block test and the
    // friend tests then see a name of legal length.
    const std::string name = reader->Text(kWhisperNameField).substr(0, kWhisperNameMax);
    const bool official = reader->U32() != 0;
    OnWhisper(name, official, reader->RestText(), 0);
}

void CGameMode::OnWhisperWithIdPacket(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kWhisperWithIdTextAt);
    if (!reader) return CountDroppedPacket();
    const uint32_t senderId = reader->U32();
    const std::string name = reader->Text(kWhisperNameField).substr(0, kWhisperNameMax);
    const bool official = reader->U8() != 0;
    OnWhisper(name, official, reader->RestText(), senderId);
}

// Common path of both received forms; senderId is 0 when the packet had none.
void CGameMode::OnWhisper(const std::string& name, bool official, const std::string& text, uint32_t senderId) {
    // Official whispers bypass the block list. A blocked whisper ends here without a line, a log
    // entry or an auto-reply, so the sender gets no sign from this client.
    if (!official && IsWhisperBlocked(name)) return;
    const std::string windowLine = name + " : " + text;
    const bool taken = g_windowMgr.OnWhisperReceived(name.c_str(), windowLine.c_str(), kWhisperWndColour,
                                                     static_cast<int32_t>(senderId)) != 0;
    // A whisper window that took the line replaces the chat line and its log entry, but the
    // auto-reply and the official notice balloon still follow.
    if (taken) {
        SendAutoReply(name, text);
        if (official) ShowWhisperInNoticeBalloon("[ " + name + " ] : " + text);
        return;
    }
    const std::string line = ReceivedWhisperLine(name, official, text, senderId);
    // A whisper under the player's own name is not printed or logged here; OnWhisperResult already
    // shows the player's own text. The auto-reply step below still runs for it.
    if (name != GetClientState().m_charName) {
        chatout::ShowChatWnd();
        // The name travels as a raw pointer in an integer argument, so it must stay alive for the
        // whole call; the caller's string does.
        chatout::Line(line, kWhisperColour, official ? kOfficialWhisperKind : kWhisperKind,
                      reinterpret_cast<intptr_t>(name.c_str()));
        g_windowMgr.AddWhisperName(name.c_str());
        if (official) ShowWhisperInNoticeBalloon(line);
        LogChatLine(line);
    }
    SendAutoReply(name, text);
}

// A reply goes only to a whisper that is not itself a reply, so that two
// players with auto-reply on do not answer each other for ever.
void CGameMode::SendAutoReply(const std::string& name, const std::string& text) {
    const CClientState& state = GetClientState();
    if (state.m_isAutoReplyOn == 0) return;
    const std::string prefix = MsgStr(kMsgStrAutoReplyPrefix);
    // A text shorter than the prefix never compares equal to it, so short whispers are answered
    // normally.
    if (text.compare(0, prefix.size(), prefix) == 0) return;
    // The reply text is placed in the chat's send text first, because the whisper message below
    // carries just the receiver's name.
    g_windowMgr.SetChatSendText(prefix + state.m_autoReplyText);
    SendMsg(kMsgWhisper, reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::OnWhisperResultPacket(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kWhisperResultLength);
    if (!reader) return CountDroppedPacket();
    const int32_t result = reader->U8();
    OnWhisperResult(result, reader->U32());
}

// Handles the outcome of the player's last whisper. Delivery echoes the text to a window or the
// chat; other results print a reason after the target's name. m_hiddenWhisperResults counts
// answers that are to stay out of the chat, and each one suppressed lowers it by one.
void CGameMode::OnWhisperResult(int32_t result, uint32_t charId) {
    const std::string& target = m_lastWhisperName;
    if (result == kResultDelivered) {
        const std::string windowLine = GetClientState().m_charName + " : " + m_lastWhisperText;
        // The echo goes to the same window entry point as a received whisper, but in its own
        // colour and with the player's name in front.
        if (g_windowMgr.OnWhisperReceived(target.c_str(), windowLine.c_str(), kWhisperEchoWndColour,
                                          static_cast<int32_t>(charId)) != 0)
            return;
        const std::string code = NumberCode(charId);
        const std::string echo = g_windowMgr.IsFriend(target)
                                     ? "[ To " + target + " (" + code + ") ] : " + m_lastWhisperText
                                     : "( To " + target + " (" + code + ") : " + m_lastWhisperText;
        // A hidden echo is kept out of the chat but still reaches the log below.
        if (m_hiddenWhisperResults > 0) {
            --m_hiddenWhisperResults;
        } else {
            chatout::ShowChatWnd();
            chatout::Line(echo, kWhisperColour, kWhisperKind, reinterpret_cast<intptr_t>(target.c_str()));
        }
        LogChatLine(echo);
        return;
    }
    // Results 2 and 3 have their own text; the rest, such as 1 or 5, fall through to the not-there
    // message.
    const int32_t message = result == kResultIgnored      ? kMsgStrWhisperIgnored
                            : result == kResultIgnoresAll ? kMsgStrWhisperIgnoresAll
                                                          : kMsgStrWhisperNotThere;
    const std::string line = "(" + target + ")" + MsgStr(message);
    // Among the failures just result 1 can be hidden; being ignored is shown even while the
    // counter is above 0.
    if (result == kResultNotThere && m_hiddenWhisperResults > 0) {
        --m_hiddenWhisperResults;
        return;
    }
    chatout::Line(line, kWhisperColour, kWhisperKind);
    // Results 1 to 3 stay in the chat alone; a higher one is also logged.
    if (result > kResultIgnoresAll) LogChatLine(line);
}

void CGameMode::OnWhisperBlockAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBlockAnswerLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t kind = reader->U8();
    const uint8_t result = reader->U8();
    // This packet names nobody, so the name comes from m_whisperBlockName, which must still belong
    // to the request being answered. Kind 0 with result 0 maps to message 0: the request ends
    // without a line.
    ShowWhisperBlockAnswer(m_whisperBlockName, BlockAnswerMessage(kBlockAnswerMessages, kind, result));
}

void CGameMode::OnWhisperBlockAllAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBlockAnswerLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t kind = reader->U8();
    const uint8_t result = reader->U8();
    ShowWhisperBlockAnswer("", BlockAnswerMessage(kBlockAllAnswerMessages, kind, result));
}

void CGameMode::OnWhisperBlockAnswerEx(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBlockAnswerExLength);
    if (!reader) return CountDroppedPacket();
    // The name is in the packet, so this answer does not depend on m_whisperBlockName.
    const std::string name = reader->Text(kWhisperNameField);
    const uint8_t kind = reader->U8();
    const uint8_t result = reader->U8();
    ShowWhisperBlockAnswer(name, BlockAnswerMessage(kBlockAnswerExMessages, kind, result));
}

// Every block answer brings up the chat and ends the pending request; a
// known answer prints its message after `prefix` (a name, or nothing).
void CGameMode::ShowWhisperBlockAnswer(const std::string& prefix, int32_t message) {
    chatout::ShowChatWnd();
    m_whisperBlockRequestPending = 0;
    if (message != 0) chatout::Line(prefix + MsgStr(message), kBlockAnswerColour);
}

void CGameMode::OnWhisperBlockList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kBlockListNamesAt);
    if (!reader) return CountDroppedPacket();
    // Whole name fields after the 4-byte head; a shorter rest is ignored. Length 52 gives (52 - 4)
    // / 24 = 2 names, length 4 gives 0 and the empty-list text. The unsigned subtraction needs a
    // length of at least 4, the minimum handed to ReadVariable.
    const size_t count = (static_cast<size_t>(length) - kBlockListNamesAt) / kWhisperNameField;
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(count != 0 ? kMsgStrBlockList : kMsgStrBlockListEmpty), kBlockListColour);
    for (size_t i = 0; i < count; ++i) chatout::Line(reader->Text(kWhisperNameField), kBlockListColour);
}
