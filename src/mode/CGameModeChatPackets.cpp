// The chat packets of the game mode: the echo of the player's own public
// chat, what actors and party members say, coloured speech, group chat, the
// server's coloured lines and notices, the hunting list and message-table
// texts filled in with the packet's strings.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "framework/CLanguage.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "platform/CodePage.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"

namespace {

// Turns chat packets into chat window lines, speech balloons and log entries. The speech handlers
// share one path: check the frame, bound the text, mask bad words except in coloured speech, print
// a line, raise a balloon over the speaker and pass the text to LogChatLine. An open chat room
// takes public chat away from the normal window, and the hide options suppress lines but not
// balloons or the log. Notices, the hunting list and message-table texts only print lines.
constexpr uint16_t kOwnChatPacket = 0x008E;
constexpr uint16_t kActorChatPacket = 0x008D;
constexpr uint16_t kPartyChatPacket = 0x0109;
constexpr uint16_t kColorChatPacket = 0x02C1;
constexpr uint16_t kGroupChatPacket = 0x02DC;
constexpr uint16_t kColorChatLinePacket = 0x081F;
constexpr uint16_t kColorNoticeLinePacket = 0x0ADB;
constexpr uint16_t kServerNoticePacket = 0x0B55;
constexpr uint16_t kHuntingListPacket = 0x027A;
constexpr uint16_t kFormatMsgPacket = 0x02C2;

constexpr PacketHandlerEntry kChatPacketHandlers[] = {
    {kOwnChatPacket, &CGameMode::OnOwnChat},
    {kActorChatPacket, &CGameMode::OnActorChat},
    {kPartyChatPacket, &CGameMode::OnPartyChat},
    {kColorChatPacket, &CGameMode::OnColorChat},
    {kGroupChatPacket, &CGameMode::OnGroupChat},
    {kColorChatLinePacket, &CGameMode::OnColorChatLine},
    {kColorNoticeLinePacket, &CGameMode::OnColorNoticeLine},
    {kServerNoticePacket, &CGameMode::OnServerNotice},
    {kHuntingListPacket, &CGameMode::OnHuntingList},
    {kFormatMsgPacket, &CGameMode::OnFormatMsg},
};

// Where the text starts in each packet.
constexpr size_t kOwnChatTextAt = 4;
// Offsets include the two-byte id and the two-byte length word. Here a four-byte speaker id
// follows, so text starts at 8; party chat has the same layout and uses this offset too.
constexpr size_t kActorChatTextAt = 8;
constexpr size_t kColorChatTextAt = 12;
// The head is 4 bytes of id and length, a 4-byte account id and 24 bytes that OnGroupChat skips.
constexpr size_t kGroupChatTextAt = 32;
constexpr size_t kColorChatLineTextAt = 9;
constexpr size_t kColorNoticeTextAt = 8;
constexpr size_t kServerNoticeTextAt = 4;
constexpr size_t kHuntingListTextAt = 4;
constexpr size_t kFormatMsgArgsAt = 6;

// Longest texts each packet may carry; a longer packet is dropped (speech)
// or its text cut (the others).
constexpr size_t kSpeechTextMax = 361;
constexpr size_t kPartyChatTextMax = 361;
constexpr size_t kColorChatTextMax = 255;
// Unlike the limits around it, this one bounds the whole packet: 288 less the 32-byte head leaves
// 256 bytes of text.
constexpr size_t kGroupChatLengthMax = 288;
constexpr size_t kHuntingListTextMax = 5000;
constexpr size_t kFormattedTextMax = 260;
constexpr size_t kFormatMsgMarkerMax = 3;

// Colours (0xBBGGRR) and line kinds.
constexpr uint32_t kOwnChatColour = 0xFF00;
// Read as 0xBBGGRR, 0x7800 is a darker green than the 0xFF00 used outside a chat room.
constexpr uint32_t kOwnChatRoomColour = 0x7800;
constexpr uint32_t kChatRoomColour = 0x222222;
constexpr uint32_t kSpeechColour = 0xFFFFFF;
constexpr uint32_t kYellowSpeechColour = 0xFFFF;
// With blue in the high byte, 0xFFFF above is yellow, while this value is cyan and the next one
// orange.
constexpr uint32_t kYellowSpeechColourType5 = 0xFFFF00;
constexpr uint32_t kYellowSpeechColourType10 = 0x1D8DFF;
constexpr uint32_t kOwnPartyColour = 0xC8FF;
constexpr uint32_t kPartyColour = 0xC8C8FF;
constexpr uint32_t kGroupChatColour = 0x9B00FF;
constexpr uint32_t kServerNoticeColour = 0x00FFFF;
constexpr uint32_t kHuntingFrameColour = 0x9BCD9B;
constexpr uint32_t kHuntingTextColour = 0xCDFFCD;
constexpr uint32_t kFormatMsgColour = 0xFFFFFF;
// Line kinds go to chatout::Line as its third argument. OnColorChatLine takes its kind from the
// packet instead.
constexpr int32_t kSpeechKind = 1;
constexpr int32_t kPartyKind = 3;
constexpr int32_t kServiceTypeFive = 5;
constexpr int32_t kServiceTypeTen = 10;

constexpr int32_t kActorMsgBalloon = 7;

constexpr const char kHuntingListTitle[] = "=========== HUNTING LIST =============";
constexpr const char kHuntingListEnd[] = "========================================";

// Either option hides the lines, and only the value 1 counts as set.
bool ChatLinesHidden() {
    const std::array<uint8_t, 2>& hide = GetClientState().m_chatHideOptions;
    return hide[0] == 1 || hide[1] == 1;
}

// The speech balloon over an actor (message 7); colour 0 is the default.
void ShowSpeechBalloon(CGameActor* actor, const std::string& text, uint32_t colour = 0) {
    // Callers pass the result of an actor lookup straight in, so a speaker who isn't found simply
    // gets no balloon.
    if (actor == nullptr) return;
    // The text travels as a raw pointer inside an integer parameter. It is valid only while the
    // caller's string lives, so the receiver must not keep the pointer.
    actor->SendMsg(nullptr, kActorMsgBalloon, reinterpret_cast<intptr_t>(text.c_str()),
                   static_cast<intptr_t>(colour), 0, 0);
}

// Picks the line colour for actors that IsYellowAid accepts. Service types 5 and 10 have their
// own; all others use yellow.
uint32_t YellowSpeechColour() {
    switch (GetClientState().m_serviceType) {
        case kServiceTypeFive:
            return kYellowSpeechColourType5;
        case kServiceTypeTen:
            return kYellowSpeechColourType10;
        default:
            return kYellowSpeechColour;
    }
}

// The number of "%s" markers of a message text, stepping over the second
// byte of double-byte characters.
size_t CountTextMarkers(std::string_view format) {
    // The step width depends on the client's code page, so the same bytes can hold a different
    // number of characters under another language setting.
    const uint32_t codePage = GetLanguageSettings().codePage;
    size_t count = 0;
    for (size_t offset = 0; offset < format.size();) {
        // The bound on offset + 1 keeps a '%' at the very end from reading past the text. Only
        // "%s" counts: "%s gave %s" yields 2, and "%d" yields nothing.
        if (format[offset] == '%' && offset + 1 < format.size() && format[offset + 1] == 's') ++count;
        offset = platform::NextCharOffset(codePage, format, offset);
    }
    return count;
}

// The zero-terminated strings at the reader, one after the other; the last
// one may end at the packet's end.
std::vector<std::string> ReadTextList(PacketFieldReader& reader, size_t count) {
    // With count 2, the bytes "Ann", zero, "Bob" give two texts although the second has no
    // terminator. Two zeros in a row give an empty text, which keeps later strings in their
    // places. With count 0 nothing is read.
    std::vector<std::string> texts;
    std::string text;
    while (texts.size() < count && reader.Remaining() > 0) {
        const uint8_t byte = reader.U8();
        if (byte == 0) {
            texts.push_back(std::move(text));
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // text is gathered.
            text.clear();
        } else {
            text.push_back(static_cast<char>(byte));
        }
    }
    // Takes in a last string cut off by the packet's end. An empty remainder adds nothing, as it
    // only means the final zero was already handled.
    if (texts.size() < count && !text.empty()) texts.push_back(std::move(text));
    return texts;
}

}  // namespace

PacketHandlerList ChatPacketHandlers() { return kChatPacketHandlers; }

void CGameMode::LogChatLine(const std::string& text) {
    // Any nonzero setting turns the log on. Callers pass the text after masking, where they mask,
    // so the log matches what was printed.
    if (GetClientState().m_isChatLogOn != 0) WriteChatLog(text);
}

void CGameMode::OnOwnChat(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kOwnChatTextAt);
    if (!reader) return CountDroppedPacket();
    // ReadVariable has refused anything shorter than the head, so this can't wrap. A text of 361
    // bytes passes; an empty or longer one is ignored without being counted as a dropped packet.
    const size_t textLength = static_cast<size_t>(length) - kOwnChatTextAt;
    if (textLength == 0 || textLength > kSpeechTextMax) return;
    const std::string text = chatout::MaskBadWords(reader->RestText());
    if (chatout::IsChatRoomOpen()) {
        chatout::ChatRoomLine(text, kOwnChatRoomColour);
    } else {
        chatout::Line(text, kOwnChatColour, kSpeechKind);
        // Without a world there is no player actor, and the null passed here just means no
        // balloon.
        ShowSpeechBalloon(m_world != nullptr ? m_world->GetPlayer() : nullptr, text);
    }
    LogChatLine(text);
}

// With a chat room open, the text goes to the room alone: this branch returns before the balloon
// and the log. Own chat differs, as OnOwnChat logs in both cases.
void CGameMode::OnActorChat(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kActorChatTextAt);
    if (!reader) return CountDroppedPacket();
    const size_t textLength = static_cast<size_t>(length) - kActorChatTextAt;
    if (textLength == 0 || textLength > kSpeechTextMax) return;
    const int32_t actorId = reader->I32();
    const std::string text = chatout::MaskBadWords(reader->RestText());
    if (chatout::IsChatRoomOpen()) {
        chatout::ChatRoomLine(text, kChatRoomColour);
        return;
    }
    // These speakers are tested first, so their lines appear even when the player hides chat
    // lines.
    if (IsYellowAid(actorId)) {
        chatout::Line(text, YellowSpeechColour(), kSpeechKind);
    } else if (!ChatLinesHidden()) {
        chatout::Line(text, kSpeechColour, kSpeechKind);
    }
    // Reached for hidden lines too, so the hide options affect only the chat window.
    ShowSpeechBalloon(FindActorOrPlayer(actorId), text);
    LogChatLine(text);
}

void CGameMode::OnPartyChat(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kActorChatTextAt);
    if (!reader) return CountDroppedPacket();
    const size_t textLength = static_cast<size_t>(length) - kActorChatTextAt;
    if (textLength == 0 || textLength > kPartyChatTextMax) return;
    const int32_t accountId = reader->I32();
    const std::string text = chatout::MaskBadWords(reader->RestText());
    // The server sends the player's own party lines back as well. Comparing account ids tells them
    // apart: own lines get their own colour and leave the chat window's visibility alone, while
    // those of other members call ShowChatWnd first.
    if (accountId == GetClientState().m_aid) {
        chatout::Line(text, kOwnPartyColour, kPartyKind);
        ShowSpeechBalloon(m_world != nullptr ? m_world->GetPlayer() : nullptr, text);
    } else {
        chatout::ShowChatWnd();
        chatout::Line(text, kPartyColour, kPartyKind);
        ShowSpeechBalloon(FindActorOrPlayer(accountId), text);
    }
    LogChatLine(text);
}

// The packet chooses the colour, used for both line and balloon; colour 0 gives the balloon its
// default. Text beyond 255 bytes is cut rather than refused, and an empty text is still printed.
void CGameMode::OnColorChat(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kColorChatTextAt);
    if (!reader) return CountDroppedPacket();
    const int32_t actorId = reader->I32();
    const uint32_t colour = reader->U32();
    const std::string text = reader->Text(kColorChatTextMax);
    chatout::Line(text, colour);
    ShowSpeechBalloon(FindActorOrPlayer(actorId), text, colour);
    LogChatLine(text);
}

void CGameMode::OnGroupChat(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kGroupChatTextAt);
    if (!reader) return CountDroppedPacket();
    // Accepts whole lengths from 33 to 288, which means at least one byte of text.
    if (static_cast<size_t>(length) <= kGroupChatTextAt || static_cast<size_t>(length) > kGroupChatLengthMax)
        return;
    const int32_t accountId = reader->I32();
    // Eight bytes are behind the reader by now: id, length and account id. Skipping 32 - 8 = 24
    // more puts it at the text.
    reader->Skip(kGroupChatTextAt - 8);
    const std::string text = chatout::MaskBadWords(reader->RestText());
    // Zero means the account has no colour of its own. A nonzero colour also overrides the hide
    // options, and that line is printed without a kind.
    if (const int colour = GetAidChatColor(accountId); colour != 0) {
        chatout::Line(text, static_cast<uint32_t>(colour));
    } else if (!ChatLinesHidden()) {
        chatout::Line(text, kGroupChatColour, kSpeechKind);
    }
    ShowSpeechBalloon(FindActorOrPlayer(accountId), text);
    LogChatLine(text);
}

void CGameMode::OnColorChatLine(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kColorChatLineTextAt);
    if (!reader) return CountDroppedPacket();
    const int32_t kind = reader->U8();
    const uint32_t colour = reader->U32();
    const std::string text = reader->RestText();
    // An empty text prints nothing here, whereas OnColorNoticeLine passes even an empty one on.
    if (!text.empty()) chatout::Line(text, colour, kind);
}

void CGameMode::OnColorNoticeLine(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kColorNoticeTextAt);
    if (!reader) return CountDroppedPacket();
    const uint32_t colour = reader->U32();
    chatout::Line(reader->RestText(), colour);
}

void CGameMode::OnServerNotice(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kServerNoticeTextAt);
    if (!reader) return CountDroppedPacket();
    chatout::ShowChatWnd();
    chatout::Line(reader->RestText(), kServerNoticeColour);
}

void CGameMode::OnHuntingList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kHuntingListTextAt);
    if (!reader) return CountDroppedPacket();
    // The text is cut at 5000 bytes and printed by a single call between the two frame lines.
    const std::string text = reader->Text(kHuntingListTextMax);
    chatout::Line(kHuntingListTitle, kHuntingFrameColour);
    chatout::Line(text, kHuntingTextColour);
    chatout::Line(kHuntingListEnd, kHuntingFrameColour);
}

// The packet names a message-table text and brings the strings for its "%s" markers. The markers
// are counted first because that number decides how many strings are read.
void CGameMode::OnFormatMsg(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kFormatMsgArgsAt);
    if (!reader) return CountDroppedPacket();
    const char* format = MsgStr(reader->U16());
    const size_t markers = CountTextMarkers(format);
    // Texts with more than three markers print nothing, and the packet isn't counted as dropped.
    if (markers > kFormatMsgMarkerMax) return;
    const std::vector<std::string> texts = ReadTextList(*reader, markers);
    // A packet with fewer strings than markers fills the rest with nothing.
    std::vector<FormatArg> args;
    // The arguments are built from pointers into texts, so texts must stay alive and unchanged
    // until CheckedFormat has run. With two markers and the single string "Ann", the arguments are
    // "Ann" and an empty text.
    for (size_t i = 0; i < markers; ++i) args.emplace_back(i < texts.size() ? texts[i].c_str() : "");
    std::string line;
    // If formatting fails, the raw message is shown with its markers still in it, so the player
    // sees some line either way.
    if (!CheckedFormat(line, format, args).IsOk()) line = format;
    // The limit of 260 counts bytes and applies to the finished line, with the inserted strings
    // included.
    if (line.size() > kFormattedTextMax) line.resize(kFormattedTextMax);
    chatout::Line(line, kFormatMsgColour);
}
