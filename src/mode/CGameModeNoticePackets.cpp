// The broadcast and notice packets of the game mode: server-wide
// announcements (chat lines and the two notice balloons at the top of the
// screen) and the notices that show a message-table text chosen by an id
// or a code.

#include <algorithm>
#include <iterator>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

constexpr uint16_t kBroadcastPacket = 0x009A;
constexpr uint16_t kColorBroadcastPacket = 0x01C3;
constexpr uint16_t kMsgNoticePacket = 0x0291;
constexpr uint16_t kMsgNoticeColorPacket = 0x09CD;
constexpr uint16_t kMsgValueNoticePacket = 0x07E2;
constexpr uint16_t kUserCountPacket = 0x00C2;
constexpr uint16_t kNotice147Packet = 0x010D;
constexpr uint16_t kNoticeByCodePacket = 0x0215;
constexpr uint16_t kAnswerNoticePacket = 0x0189;
constexpr uint16_t kSwitchNoticePacket = 0x02C9;
constexpr uint16_t kPetNoticePacket = 0x09FC;
constexpr uint16_t kExpNoticePacket = 0x07F6;
constexpr uint16_t kNumberNoticePacket = 0x0210;
constexpr uint16_t kRankPointPacket = 0x097E;
constexpr uint16_t kFlagNoticePacket = 0x00CD;
constexpr uint16_t kResultNoticePacket = 0x0216;
constexpr uint16_t kWaitResultNoticePacket = 0x011E;
constexpr uint16_t kShortResultNoticePacket = 0x01FE;

constexpr PacketHandlerEntry kNoticePacketHandlers[] = {
    {kBroadcastPacket, &CGameMode::OnBroadcast},
    {kColorBroadcastPacket, &CGameMode::OnColorBroadcast},
    {kMsgNoticePacket, &CGameMode::OnMsgNotice},
    {kMsgNoticeColorPacket, &CGameMode::OnMsgNoticeColor},
    {kMsgValueNoticePacket, &CGameMode::OnMsgValueNotice},
    {kUserCountPacket, &CGameMode::OnUserCount},
    {kNotice147Packet, &CGameMode::OnNotice147},
    {kNoticeByCodePacket, &CGameMode::OnNoticeByCode},
    {kAnswerNoticePacket, &CGameMode::OnAnswerNotice},
    {kSwitchNoticePacket, &CGameMode::OnSwitchNotice},
    {kPetNoticePacket, &CGameMode::OnPetNotice},
    {kExpNoticePacket, &CGameMode::OnExpNotice},
    {kNumberNoticePacket, &CGameMode::OnNumberNotice},
    {kRankPointPacket, &CGameMode::OnRankPoint},
    {kFlagNoticePacket, &CGameMode::OnFlagNotice},
    {kResultNoticePacket, &CGameMode::OnResultNotice},
    {kWaitResultNoticePacket, &CGameMode::OnResultNotice},
    {kShortResultNoticePacket, &CGameMode::OnResultNotice},
};

// Packet layouts (whole lengths, or the offset of the text).
constexpr size_t kBroadcastTextAt = 4;
constexpr size_t kColorBroadcastTextAt = 16;
constexpr size_t kMsgNoticeLength = 4;
constexpr size_t kMsgNoticeColorLength = 8;
constexpr size_t kMsgValueNoticeLength = 8;
constexpr size_t kUserCountLength = 6;
constexpr size_t kNotice147Length = 2;
constexpr size_t kNoticeByCodeLength = 6;
constexpr size_t kAnswerNoticeLength = 4;
constexpr size_t kSwitchNoticeLength = 3;
constexpr size_t kPetNoticeLength = 6;
constexpr size_t kExpNoticeLength = 14;
constexpr size_t kNumberNoticeLength = 22;
constexpr size_t kRankPointLength = 12;
constexpr size_t kFlagNoticeLength = 3;
constexpr size_t kResultNoticeLength = 6;
constexpr size_t kWaitResultNoticeLength = 3;
constexpr size_t kShortResultNoticeLength = 5;

// Broadcast texts.
constexpr size_t kBroadcastTextMax = 1023;
constexpr size_t kColorBroadcastTextMax = 255;
constexpr size_t kPrefixLength = 4;
constexpr size_t kToolColourAt = 4;
constexpr size_t kToolTextAt = 10;
constexpr size_t kMiccFontAt = 4;
constexpr size_t kMiccFontLength = 24;
constexpr size_t kMiccColourAt = 28;
constexpr size_t kMiccTextAt = 34;
constexpr size_t kMiccTextMax = 391;
constexpr size_t kMiccCheckAt = 64;
constexpr size_t kMiccCheckMax = 362;
constexpr size_t kHexColourDigits = 6;
constexpr const char kBlueKoreanPrefix[] = "블루";

// Colours (0xBBGGRR) and line kinds.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLightYellow = 0x64FFFF;
constexpr uint32_t kPink = 0x9B9BFF;
constexpr uint32_t kFlagNoticeColour = 0x32FF;
constexpr uint32_t kExpColour = 0xFFFF;
constexpr uint32_t kExpColourPurple = 0xBE58BE;
constexpr int32_t kBroadcastKind = 22;
constexpr int32_t kSsssKind = 13;
constexpr int32_t kNoticeByCodeKind = 7;
constexpr int32_t kExpKind = 17;

// Notice balloons.
constexpr int32_t kBalloonCreateSize = 8;
constexpr int32_t kBalloonLineBytes = 72;
constexpr int32_t kBalloonTop = 51;
constexpr int32_t kBalloonGap = 17;
constexpr int32_t kBalloonLayoutWidth = 640;
constexpr int32_t kBalloonLayoutCentre = 320;
constexpr uint32_t kWhisperBalloonColour = 0xFFFF;

// Message texts.
constexpr int32_t kMsgStrUserCount = 178;
constexpr int32_t kMsgStrNotice147 = 147;
constexpr int32_t kMsgStrSwitchOn = 1325;
constexpr int32_t kMsgStrSwitchOff = 1326;
constexpr int32_t kMsgStrFirstPetNotice = 2571;
constexpr int32_t kLastPetNoticeKind = 5;
constexpr int32_t kMsgStrExpKind1 = 1613;
constexpr int32_t kMsgStrExpKind2 = 1614;
constexpr int32_t kMsgStrExpGained = 1615;
constexpr int32_t kMsgStrExpLost = 1616;
constexpr int32_t kMsgStrNumberNotice = 853;
constexpr int32_t kMsgStrItemValueNotice = 3278;
constexpr int32_t kMsgStrFlagOn = 151;
constexpr int32_t kMsgStrFlagOff = 152;
constexpr int32_t kServiceTypeBanded = 3;
constexpr size_t kItemValueNoticeMax = 500;

// Message notices shown in red whatever colour the packet asks for.
constexpr int32_t kRedNoticeIds[] = {1221, 1222, 1879, 1880, 2182};

struct CodeMessage {
    int32_t code;
    int32_t message;
    uint32_t colour;
};

// 0x0215: codes 21 to 25 and 28 to 32 run through two blocks of messages.
constexpr CodeMessage kNoticeByCodeMessages[] = {
    {21, 889, kPink}, {22, 890, kPink}, {23, 891, kPink}, {24, 892, kPink}, {25, 893, kPink},
    {28, 894, kPink}, {29, 895, kPink}, {30, 896, kPink}, {31, 897, kPink}, {32, 898, kPink},
    {40, 915, kPink},
};
constexpr CodeMessage kAnswerNoticeMessages[] = {{0, 500, kRed}, {1, 501, kCyan}, {2, 1334, kCyan}, {3, 1335, kCyan}};
constexpr CodeMessage kResultNoticeMessages[] = {{0, 899, kPink}, {1, 900, kPink}, {2, 916, kPink}};
constexpr CodeMessage kWaitResultNoticeMessages[] = {{0, 217, kCyan}, {1, 214, kRed}, {2, 216, kRed}, {3, 2535, kRed}};
constexpr CodeMessage kShortResultNoticeMessages[] = {{0, 813, kCyan}, {1, 814, kRed}};
// 0x097E: by rank type.
constexpr CodeMessage kRankPointMessages[] = {
    {0, 901, 0xCDCDCD}, {1, 902, 0xCDFFCD}, {2, 926, 0xFFCDCD}, {3, 953, 0xCDCDCD}};

template <size_t kCount>
const CodeMessage* FindCodeMessage(const CodeMessage (&table)[kCount], int64_t code) {
    for (const CodeMessage& entry : table)
        if (entry.code == code) return &entry;
    return nullptr;
}

// The message text filled in with the values; empty when its conversions
// do not fit them.
std::string FormatNotice(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    CheckedFormat(text, MsgStr(id), args);
    return text;
}

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Six hexadecimal digits 0xRRGGBB as the chat's 0xBBGGRR; 0 when they do
// not parse.
uint32_t HexColour(const std::string& text, size_t at) {
    if (at >= text.size()) return 0;
    const std::string digits = text.substr(at, kHexColourDigits);
    const uint32_t rgb = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

std::string From(const std::string& text, size_t at) { return at < text.size() ? text.substr(at) : ""; }

// A "name#number : message" text becomes "name: message"; nothing when the
// text has no "#" after its first byte and before its end.
std::optional<std::string> CutNameNumber(const std::string& text) {
    const size_t hash = text.find('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 >= text.size()) return std::nullopt;
    std::string line = text.substr(0, hash);
    const size_t colon = text.find(':');
    if (colon != std::string::npos && colon != 0 && colon + 1 < text.size()) line += text.substr(colon);
    return line;
}

// A balloon text: the chat window's word filter and the display form of
// navigation links.
std::string BalloonText(const std::string& text) {
    std::string shown = text;
    if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd)))
        shown = chat->FilterChatLine(shown);
    return NaviLinkToDisplay(shown);
}

void FillBalloonLines(UITransBalloonText& balloon, const std::string& text, uint32_t colour) {
    std::vector<std::string> lines;
    WrapTextToLines(text.c_str(), lines, kBalloonLineBytes);
    if (lines.empty()) lines.emplace_back();
    balloon.SetColoredText(lines[0].c_str(), colour);
    for (size_t i = 1; i < lines.size(); ++i) balloon.AddColoredLine(lines[i].c_str(), colour);
}

int32_t BalloonLeft(const UITransBalloonText& balloon) {
    return (g_windowMgr.m_screenWidth - kBalloonLayoutWidth) / 2 - balloon.m_width / 2 + kBalloonLayoutCentre;
}

UITransBalloonText* LiveBalloon(UITransBalloonText* balloon) {
    if (balloon == nullptr) return nullptr;
    const std::vector<UIWindow*>& windows = g_windowMgr.GetWindowList();
    return std::find(windows.begin(), windows.end(), balloon) != windows.end() ? balloon : nullptr;
}

UITransBalloonText* MakeNoticeBalloon() {
    auto* balloon = new UITransBalloonText();
    balloon->Create(kBalloonCreateSize, kBalloonCreateSize);
    g_windowMgr.AddWindowAtBack(balloon);
    return balloon;
}

}  // namespace

PacketHandlerList NoticePacketHandlers() { return kNoticePacketHandlers; }

// ---- Notice balloons ----

UITransBalloonText* CGameMode::GetLowerNoticeBalloon() const { return LiveBalloon(m_lowerNoticeBalloon); }

UITransBalloonText& CGameMode::TakeUpperNoticeBalloon() {
    if (GetNoticeBalloon() == nullptr) m_noticeBalloon = MakeNoticeBalloon();
    m_noticeBalloonTime = Now();
    return *m_noticeBalloon;
}

UITransBalloonText& CGameMode::TakeLowerNoticeBalloon() {
    if (GetLowerNoticeBalloon() == nullptr) m_lowerNoticeBalloon = MakeNoticeBalloon();
    m_lowerNoticeBalloonTime = Now();
    return *m_lowerNoticeBalloon;
}

void CGameMode::PlaceNoticeBalloons() {
    UITransBalloonText* upper = GetNoticeBalloon();
    if (upper != nullptr) upper->Move(BalloonLeft(*upper), kBalloonTop);
    if (UITransBalloonText* lower = GetLowerNoticeBalloon()) {
        const int32_t top = upper != nullptr ? upper->m_y + upper->m_height + kBalloonGap : kBalloonTop;
        lower->Move(BalloonLeft(*lower), top);
    }
}

void CGameMode::RemoveExpiredLowerNoticeBalloon(uint32_t now) {
    UITransBalloonText* balloon = GetLowerNoticeBalloon();
    if (balloon == nullptr) {
        m_lowerNoticeBalloon = nullptr;
        return;
    }
    if (now - m_lowerNoticeBalloonTime < kNoticeBalloonLifetime) return;
    g_windowMgr.RemoveWindowNow(balloon);
    m_lowerNoticeBalloon = nullptr;
}

void CGameMode::ShowWhisperInNoticeBalloon(const std::string& line) {
    UITransBalloonText& balloon = TakeUpperNoticeBalloon();
    balloon.SetText(BalloonText(line).c_str(), kBalloonLineBytes);
    balloon.m_textColor = kWhisperBalloonColour;
    balloon.m_shadowColor = 0;
    PlaceNoticeBalloons();
}

// ---- Broadcasts ----

void CGameMode::OnBroadcast(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kBroadcastTextAt);
    if (!reader) return CountDroppedPacket();
    const std::string text = reader->Text(kBroadcastTextMax);
    const std::string prefix = LowerAscii(text.substr(0, kPrefixLength));
    uint32_t colour = kYellow;
    std::string shown = text;
    int32_t kind = kBroadcastKind;
    intptr_t extra = 0;
    bool secondList = true;
    bool lower = false;
    std::string fontName;
    if (prefix == "tool") {
        colour = HexColour(text, kToolColourAt);
        shown = From(text, kToolTextAt);
    } else if (prefix == "blue" || prefix == kBlueKoreanPrefix) {
        colour = kCyan;
        shown = From(text, kPrefixLength);
    } else if (prefix == "micc") {
        if (From(text, kMiccCheckAt).size() >= kMiccCheckMax) return;
        colour = HexColour(text, kMiccColourAt);
        shown = chatout::MaskBadWords(From(text, kMiccTextAt).substr(0, kMiccTextMax));
        fontName = text.size() > kMiccFontAt ? text.substr(kMiccFontAt, kMiccFontLength) : "";
        fontName = fontName.substr(0, fontName.find('\0'));
        kind = 0;
        extra = reinterpret_cast<intptr_t>(fontName.c_str());
        lower = true;
    } else if (prefix == "ssss") {
        shown = From(text, kPrefixLength);
        kind = kSsssKind;
        secondList = false;
        lower = true;
    } else if (const std::optional<std::string> cut = CutNameNumber(text)) {
        shown = *cut;
        lower = true;
    }
    chatout::ShowChatWnd();
    chatout::Line(shown, colour, kind, extra);
    if (secondList) chatout::SecondLine(shown, colour, kind, extra);
    UITransBalloonText& balloon = lower ? TakeLowerNoticeBalloon() : TakeUpperNoticeBalloon();
    FillBalloonLines(balloon, BalloonText(shown), colour);
    PlaceNoticeBalloons();
}

void CGameMode::OnColorBroadcast(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kColorBroadcastTextAt);
    if (!reader) return CountDroppedPacket();
    const uint32_t blue = reader->U8();
    const uint32_t green = reader->U8();
    const uint32_t red = reader->U8();
    const uint32_t colour = (blue << 16) | (green << 8) | red;
    reader->Skip(3);
    const int32_t fontSize = reader->U16();
    reader->Skip(4);
    std::string text = chatout::MaskBadWords(reader->Text(kColorBroadcastTextMax));
    if (const std::optional<std::string> cut = CutNameNumber(text)) text = *cut;
    UITransBalloonText& balloon = TakeLowerNoticeBalloon();
    balloon.m_textColor = colour;
    balloon.m_shadowColor = 0;
    const std::string line = NaviLinkToDisplay(text);
    balloon.SetText(BalloonText(line).c_str(), kBalloonLineBytes);
    balloon.SetFontHeight(fontSize);
    PlaceNoticeBalloons();
    chatout::ShowChatWnd();
    chatout::BothLines(line, colour, kBroadcastKind);
}

// ---- Message notices ----

void CGameMode::OnMsgNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMsgNoticeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->U16();
    const bool red = std::find(std::begin(kRedNoticeIds), std::end(kRedNoticeIds), id) != std::end(kRedNoticeIds);
    chatout::ShowChatWnd();
    chatout::BothLines(MsgStr(id), red ? kRed : kWhite);
}

void CGameMode::OnMsgNoticeColor(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMsgNoticeColorLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->U16();
    const uint32_t colour = reader->U32();
    const bool red = std::find(std::begin(kRedNoticeIds), std::end(kRedNoticeIds), id) != std::end(kRedNoticeIds);
    chatout::ShowChatWnd();
    chatout::BothLines(MsgStr(id), red ? kRed : colour);
}

void CGameMode::OnMsgValueNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMsgValueNoticeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->U16();
    const int32_t value = reader->I32();
    std::string text;
    if (id == kMsgStrItemValueNotice) {
        ITEM_RECORD item;
        item.SetItemId(value);
        std::string name;
        item.CopyName(name);
        text = FormatNotice(id, {name.c_str()});
        if (text.size() > kItemValueNoticeMax) text.resize(kItemValueNoticeMax);
    } else {
        text = FormatNotice(id, {value});
    }
    if (!text.empty()) chatout::Line(text, kExpColour);
}

void CGameMode::OnUserCount(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kUserCountLength);
    if (!reader) return CountDroppedPacket();
    const int32_t count = reader->I32();
    const CClientState& state = GetClientState();
    const std::string text = state.m_serviceType != kServiceTypeBanded || IsAdminAid(state.m_aid)
                                 ? FormatNotice(kMsgStrUserCount, {count})
                                 : UserCountBandText(count);
    chatout::ShowChatWnd();
    chatout::Line(text, kYellow);
}

void CGameMode::OnNotice147(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kNotice147Length)) return CountDroppedPacket();
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(kMsgStrNotice147), kRed);
}

void CGameMode::OnNoticeByCode(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNoticeByCodeLength);
    if (!reader) return CountDroppedPacket();
    if (const CodeMessage* entry = FindCodeMessage(kNoticeByCodeMessages, reader->U32()))
        chatout::Line(MsgStr(entry->message), entry->colour, kNoticeByCodeKind);
}

void CGameMode::OnAnswerNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kAnswerNoticeLength);
    if (!reader) return CountDroppedPacket();
    const CodeMessage* entry = FindCodeMessage(kAnswerNoticeMessages, reader->I16());
    if (entry == nullptr) return;
    chatout::BothLines(MsgStr(entry->message), entry->colour);
}

void CGameMode::OnSwitchNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSwitchNoticeLength);
    if (!reader) return CountDroppedPacket();
    const auto value = static_cast<int8_t>(reader->U8());
    GetClientState().m_noticeSwitch = value;
    chatout::Line(MsgStr(value != 0 ? kMsgStrSwitchOn : kMsgStrSwitchOff), kLightYellow);
}

void CGameMode::OnPetNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPetNoticeLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t kind = reader->U32();
    if (kind <= kLastPetNoticeKind)
        chatout::Line(MsgStr(kMsgStrFirstPetNotice + static_cast<int32_t>(kind)), kRed);
}

void CGameMode::OnExpNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kExpNoticeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t accountId = reader->I32();
    const int32_t amount = reader->I32();
    const int32_t kind = reader->U16();
    const int32_t colourKind = reader->U16();
    if (accountId != GetClientState().m_aid || amount == 0) return;
    std::string text;
    if (kind == 1) text = FormatNotice(kMsgStrExpKind1, {amount});
    if (kind == 2) text = FormatNotice(kMsgStrExpKind2, {amount});
    text += MsgStr(amount < 0 ? kMsgStrExpLost : kMsgStrExpGained);
    chatout::Line(text, colourKind == 1 ? kExpColourPurple : kExpColour, kExpKind);
}

void CGameMode::OnNumberNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNumberNoticeLength);
    if (!reader) return CountDroppedPacket();
    reader->Skip(8);
    const uint32_t first = reader->U32();
    const uint32_t second = reader->U32();
    const uint32_t third = reader->U32();
    chatout::ShowChatWnd();
    chatout::Line(FormatNotice(kMsgStrNumberNotice, {first, second, third}), kCyan);
}

void CGameMode::OnRankPoint(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRankPointLength);
    if (!reader) return CountDroppedPacket();
    const CodeMessage* entry = FindCodeMessage(kRankPointMessages, reader->I16());
    const uint32_t first = reader->U32();
    const uint32_t second = reader->U32();
    if (entry != nullptr) chatout::Line(FormatNotice(entry->message, {first, second}), entry->colour);
}

void CGameMode::OnFlagNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFlagNoticeLength);
    if (!reader) return CountDroppedPacket();
    const bool on = reader->U8() != 0;
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(on ? kMsgStrFlagOn : kMsgStrFlagOff), kFlagNoticeColour);
}

void CGameMode::OnResultNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kWaitResultNoticeLength);
    if (!reader) return CountDroppedPacket();
    const uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    const CodeMessage* entry = nullptr;
    bool secondList = false;
    if (id == kResultNoticePacket && static_cast<size_t>(length) >= kResultNoticeLength) {
        entry = FindCodeMessage(kResultNoticeMessages, reader->U32());
    } else if (id == kWaitResultNoticePacket) {
        entry = FindCodeMessage(kWaitResultNoticeMessages, reader->U8());
        secondList = true;
    } else if (id == kShortResultNoticePacket && static_cast<size_t>(length) >= kShortResultNoticeLength) {
        reader->Skip(2);
        entry = FindCodeMessage(kShortResultNoticeMessages, reader->U8());
    } else {
        return CountDroppedPacket();
    }
    if (entry == nullptr) return;
    chatout::Line(MsgStr(entry->message), entry->colour);
    if (secondList) chatout::SecondLine(MsgStr(entry->message), entry->colour);
}
