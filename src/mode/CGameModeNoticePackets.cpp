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
#include "data/CSkillInfo.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "net/CMorConnection.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowTextScan.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

// Packet ids, tied to their handlers in kNoticePacketHandlers. The id takes the first two bytes of
// a packet, and the lengths and offsets further down count it.
constexpr uint16_t kBroadcastPacket = 0x009A;
constexpr uint16_t kColorBroadcastPacket = 0x01C3;
constexpr uint16_t kMsgNoticePacket = 0x0291;
constexpr uint16_t kMsgNoticeColorPacket = 0x09CD;
constexpr uint16_t kMsgValueNoticePacket = 0x07E2;
constexpr uint16_t kUserCountPacket = 0x00C2;
constexpr uint16_t kNotice147Packet = 0x010D;
constexpr uint16_t kNoticeByCodePacket = 0x0215;
constexpr uint16_t kAnswerNoticePacket = 0x0189;
constexpr uint16_t kQuitAnswerPacket = 0x018B;
constexpr uint16_t kSwitchNoticePacket = 0x02C9;
constexpr uint16_t kPetNoticePacket = 0x09FC;
constexpr uint16_t kExpNoticePacket = 0x07F6;
constexpr uint16_t kNumberNoticePacket = 0x0210;
constexpr uint16_t kRankPointPacket = 0x097E;
constexpr uint16_t kFlagNoticePacket = 0x00CD;
constexpr uint16_t kResultNoticePacket = 0x0216;
constexpr uint16_t kWaitResultNoticePacket = 0x011E;
constexpr uint16_t kShortResultNoticePacket = 0x01FE;
constexpr uint16_t kNpcPicturePacket = 0x0145;
constexpr uint16_t kNpcPictureLongPacket = 0x01B3;
constexpr uint16_t kItemNoticePacket = 0x010A;
constexpr uint16_t kNotice145Packet = 0x010B;
constexpr uint16_t kSkillMsgNoticePacket = 0x07E6;
constexpr uint16_t kInventoryItemNoticePacket = 0x02D3;
constexpr uint16_t kItemObtainBroadcastPacket = 0x07FD;
constexpr uint16_t kPlayTimeNoticePacket = 0x01C2;

// The table has static storage, so it outlives the list that NoticePacketHandlers makes from it. A
// new notice needs an id above, a row here and a handler.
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
    {kQuitAnswerPacket, &CGameMode::OnQuitAnswer},
    {kSwitchNoticePacket, &CGameMode::OnSwitchNotice},
    {kPetNoticePacket, &CGameMode::OnPetNotice},
    {kExpNoticePacket, &CGameMode::OnExpNotice},
    {kNumberNoticePacket, &CGameMode::OnNumberNotice},
    {kRankPointPacket, &CGameMode::OnRankPoint},
    {kFlagNoticePacket, &CGameMode::OnFlagNotice},
    {kResultNoticePacket, &CGameMode::OnResultNotice},
    {kWaitResultNoticePacket, &CGameMode::OnWaitResultNotice},
    {kShortResultNoticePacket, &CGameMode::OnShortResultNotice},
    {kNpcPicturePacket, &CGameMode::OnNpcPicture},
    {kNpcPictureLongPacket, &CGameMode::OnNpcPictureLong},
    {kItemNoticePacket, &CGameMode::OnItemNotice},
    {kNotice145Packet, &CGameMode::OnNotice145},
    {kSkillMsgNoticePacket, &CGameMode::OnSkillMsgNotice},
    {kInventoryItemNoticePacket, &CGameMode::OnInventoryItemNotice},
    {kItemObtainBroadcastPacket, &CGameMode::OnItemObtainBroadcast},
    {kPlayTimeNoticePacket, &CGameMode::OnPlayTimeNotice},
};

// Packet layouts (whole lengths, or the offset of the text).
constexpr size_t kBroadcastTextAt = 4;
// The text starts at 16: packet id 2, length 2, three colour bytes, 3 skipped, font size 2, 4
// skipped. OnColorBroadcast must read or skip exactly these 12 bytes after the length field.
constexpr size_t kColorBroadcastTextAt = 16;
// A length of 4 leaves one 16-bit value after the packet id; kNotice147Length is 2 because that
// packet has no body at all.
constexpr size_t kMsgNoticeLength = 4;
constexpr size_t kMsgNoticeColorLength = 8;
constexpr size_t kMsgValueNoticeLength = 8;
constexpr size_t kUserCountLength = 6;
constexpr size_t kNotice147Length = 2;
constexpr size_t kNoticeByCodeLength = 6;
constexpr size_t kAnswerNoticeLength = 4;
constexpr size_t kQuitAnswerLength = 4;
// The quit answer's codes: the player may quit, or may not yet.
constexpr int16_t kQuitAllowed = 0;
constexpr int16_t kQuitRefused = 1;
constexpr int32_t kMsgStrQuitRefused = 502;
constexpr size_t kSwitchNoticeLength = 3;
constexpr size_t kPetNoticeLength = 6;
// 14 is packet id 2, account 4, amount 4, kind 2 and colour kind 2.
constexpr size_t kExpNoticeLength = 14;
constexpr size_t kNumberNoticeLength = 22;
constexpr size_t kRankPointLength = 12;
constexpr size_t kFlagNoticeLength = 3;
constexpr size_t kResultNoticeLength = 6;
constexpr size_t kWaitResultNoticeLength = 3;
constexpr size_t kShortResultNoticeLength = 5;
// The two picture packets differ only in the width of the name: 2 + 16 + 1 = 19 here, and 2 + 64 +
// 1 = 67 for the long one.
constexpr size_t kNpcPictureLength = 19;
constexpr size_t kNpcPictureNameField = 16;
constexpr size_t kNpcPictureLongLength = 67;
constexpr size_t kNpcPictureLongNameField = 64;
constexpr uint8_t kNpcPictureNoPosition = 255;
constexpr size_t kItemNoticeLength = 6;
constexpr size_t kNotice145Length = 6;
constexpr size_t kNotice145Max = 255;
constexpr size_t kSkillMsgNoticeLength = 8;
constexpr size_t kInventoryItemNoticeLength = 4;
// Offset 9 is packet id 2, length 2, kind 1 and item id 4; the first name, led by its own length
// byte, starts there.
constexpr size_t kItemObtainBroadcastNamesAt = 9;
constexpr size_t kPlayTimeNoticeLength = 10;

// Broadcast texts.
constexpr size_t kBroadcastTextMax = 1023;
constexpr size_t kColorBroadcastTextMax = 255;
constexpr size_t kPrefixLength = 4;
// Layout of a "tool" text: bytes 0 to 3 are the prefix, 4 to 9 the six colour digits, and the
// message runs from 10.
constexpr size_t kToolColourAt = 4;
constexpr size_t kToolTextAt = 10;
// Layout of a "micc" text: the prefix, a 24-byte font name at 4 to 27, six colour digits at 28 to
// 33, and the message from 34.
constexpr size_t kMiccFontAt = 4;
constexpr size_t kMiccFontLength = 24;
constexpr size_t kMiccColourAt = 28;
constexpr size_t kMiccTextAt = 34;
constexpr size_t kMiccTextMax = 391;
// With 362 bytes or more from offset 64 on, so 426 bytes in all, a "micc" text is dropped. The
// longest one shown has 425 bytes, which leaves 425 - 34 = 391 for the message, the same as
// kMiccTextMax.
constexpr size_t kMiccCheckAt = 64;
constexpr size_t kMiccCheckMax = 362;
constexpr size_t kHexColourDigits = 6;
constexpr const char kBlueKoreanPrefix[] = "블루";

// Colours (0xBBGGRR) and line kinds.
constexpr uint32_t kNoticeRed = 0x0000FF;
constexpr uint32_t kNoticeYellow = 0x00FFFF;
constexpr uint32_t kNoticeCyan = 0xFFFF00;
constexpr uint32_t kNoticeWhite = 0xFFFFFF;
constexpr uint32_t kNoticeLightYellow = 0x64FFFF;
constexpr uint32_t kNoticePink = 0x9B9BFF;
constexpr uint32_t kFlagNoticeColour = 0x32FF;
constexpr uint32_t kExpColour = 0xFFFF;
constexpr uint32_t kExpColourPurple = 0xBE58BE;
constexpr int32_t kBroadcastKind = 22;
constexpr int32_t kSsssKind = 13;
constexpr int32_t kNoticeByCodeKind = 7;
constexpr int32_t kExpKind = 17;

// Notice balloons.
constexpr int32_t kNoticeBalloonMadeSize = 8;
// Balloon texts are broken into lines of at most this many bytes, not characters or pixels.
constexpr int32_t kNoticeBalloonLineBytes = 72;
constexpr int32_t kNoticeBalloonTop = 51;
constexpr int32_t kNoticeBalloonGap = 17;
// The balloons are centred through a 640-wide layout whose middle is 320; BalloonLeft shifts that
// layout to the middle of the real screen.
constexpr int32_t kNoticeBalloonLayoutWidth = 640;
constexpr int32_t kNoticeBalloonLayoutCentre = 320;
constexpr uint32_t kWhisperBalloonColour = 0xFFFF;

// Message texts.
constexpr int32_t kMsgStrUserCount = 178;
constexpr int32_t kMsgStrNotice147 = 147;
constexpr int32_t kMsgStrSwitchOn = 1325;
constexpr int32_t kMsgStrSwitchOff = 1326;
// Pet notice kinds 0 to 5 map to the consecutive messages 2571 to 2576, so the two constants here
// must change together.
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

constexpr int32_t kMsgStrItemNoticeHead = 143;
constexpr int32_t kMsgStrItemNoticeTail = 144;
constexpr int32_t kMsgStrNotice145 = 145;
constexpr int32_t kMsgStrNotice146 = 146;
constexpr int32_t kMsgStrInventoryItemNotice = 1328;
constexpr int32_t kMsgStrItemObtained = 1628;
constexpr int32_t kMsgStrItemObtainedNoSource = 1868;
constexpr uint32_t kSkillMsgNoticeColour = 0xFFCDCD;
constexpr int32_t kSkillMsgNoticeKind = 10;
constexpr uint32_t kInventoryItemNoticeColour = 0x6EFFFF;
constexpr uint32_t kItemObtainBalloonColour = 0x62B0FF;
constexpr int32_t kItemObtainFromItem = 0;
constexpr int32_t kItemObtainFromName = 1;
constexpr int32_t kItemObtainNoSource = 2;

// Remaining play time by the service type and the time kind.
constexpr int32_t kServiceTypeKorea = 0;
constexpr int32_t kServiceTypeIndonesia = 6;
constexpr int32_t kSecondsPerMinute = 60;
constexpr const char kPlayTimeIndonesia[] = "Sisa waktu voucher kamu adalah %d menit.";
struct PlayTimeFormat {
    uint32_t timeKind;
    const char* format;
};
// OnPlayTimeNotice fills each format with minutes and then seconds, so the two conversions must
// keep that order and stay integers.
constexpr PlayTimeFormat kPlayTimeFormats[] = {
    {100, "개인 정액제 시간이 %d분 %d초 남았습니다."},
    {200, "개인 정량제 시간이 %d분 %d초 남았습니다."},
    {300, "PC방 정량제 시간이 %d분 %d초 남았습니다."},
};

// Message notices shown in red whatever colour the packet asks for.
constexpr int32_t kRedNoticeIds[] = {1221, 1222, 1879, 1880, 2182};

// One row of a lookup table: the code a packet carries, the message-table id to show for it and
// the line's colour as 0xBBGGRR. The handlers show nothing for a code without a row.
struct CodeMessage {
    int32_t code;
    int32_t message;
    uint32_t colour;
};

// 0x0215: codes 21 to 25 and 28 to 32 run through two blocks of messages.
constexpr CodeMessage kNoticeByCodeMessages[] = {
    {21, 889, kNoticePink}, {22, 890, kNoticePink}, {23, 891, kNoticePink}, {24, 892, kNoticePink}, {25, 893, kNoticePink},
    {28, 894, kNoticePink}, {29, 895, kNoticePink}, {30, 896, kNoticePink}, {31, 897, kNoticePink}, {32, 898, kNoticePink},
    {40, 915, kNoticePink},
};
constexpr CodeMessage kAnswerNoticeMessages[] = {{0, 500, kNoticeRed}, {1, 501, kNoticeCyan}, {2, 1334, kNoticeCyan}, {3, 1335, kNoticeCyan}};
constexpr CodeMessage kResultNoticeMessages[] = {{0, 899, kNoticePink}, {1, 900, kNoticePink}, {2, 916, kNoticePink}};
constexpr CodeMessage kWaitResultNoticeMessages[] = {{0, 217, kNoticeCyan}, {1, 214, kNoticeRed}, {2, 216, kNoticeRed}, {3, 2535, kNoticeRed}};
constexpr CodeMessage kShortResultNoticeMessages[] = {{0, 813, kNoticeCyan}, {1, 814, kNoticeRed}};
// 0x097E: by rank type.
constexpr CodeMessage kRankPointMessages[] = {
    {0, 901, 0xCDCDCD}, {1, 902, 0xCDFFCD}, {2, 926, 0xFFCDCD}, {3, 953, 0xCDCDCD}};

// The array size is deduced, so a table can grow without a count to update. The code is taken as
// 64 bits so that both signed and unsigned 32-bit values keep their value: an unsigned 0xFFFFFFFF
// stays 4294967295 and does not match a row with code -1.
template <size_t kCount>
const CodeMessage* FindCodeMessage(const CodeMessage (&table)[kCount], int64_t code) {
    for (const CodeMessage& entry : table)
        if (entry.code == code) return &entry;
    return nullptr;
}

// The message text filled in with the values; empty when its conversions
// do not fit them.
std::string FormatNotice(int32_t id, std::initializer_list<FormatArg> args) {
    // The text starts empty, which is how callers such as OnMsgValueNotice can tell that there is
    // nothing to show.
    std::string text;
    CheckedFormat(text, MsgStr(id), args);
    return text;
}

// Works on its own copy and changes only the bytes A to Z, independent of the locale, so "MICC"
// and "Micc" both compare equal to "micc".
std::string BroadcastPrefixLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Six hexadecimal digits 0xRRGGBB as the chat's 0xBBGGRR; 0 when they do
// not parse.
uint32_t BroadcastHexColour(const std::string& text, size_t at) {
    // Without this test, substr would throw for a start beyond the end of a short text.
    if (at >= text.size()) return 0;
    const std::string digits = text.substr(at, kHexColourDigits);
    const uint32_t rgb = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    // Swaps the outer two bytes and keeps the middle one: the digits "FF8000" give rgb 0xFF8000
    // and the result 0x0080FF.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The rest of the text from an offset, or empty text when the offset is at or beyond the end,
// where substr alone could throw.
std::string BroadcastTextFrom(const std::string& text, size_t at) { return at < text.size() ? text.substr(at) : ""; }

// A "name#number : message" text becomes "name: message"; nothing when the
// text has no "#" after its first byte and before its end.
std::optional<std::string> CutNameNumber(const std::string& text) {
    const size_t hash = text.find('#');
    // Returning nullopt tells the caller to keep the text as it is, which differs from a cut that
    // changed it.
    if (hash == std::string::npos || hash == 0 || hash + 1 >= text.size()) return std::nullopt;
    std::string line = text.substr(0, hash);
    // The colon and all after it are joined to the name: "Bob#12 : hi" becomes "Bob: hi". Without
    // a usable colon only the name stays, so "Bob#12" becomes "Bob".
    const size_t colon = text.find(':');
    if (colon != std::string::npos && colon != 0 && colon + 1 < text.size()) line += text.substr(colon);
    return line;
}

// A balloon text: the chat window's word filter and the display form of
// navigation links.
std::string NoticeBalloonText(const std::string& text) {
    std::string shown = text;
    // The filter belongs to the chat window, so without that window the text skips it and only has
    // its links converted.
    if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd)))
        shown = chat->FilterChatLine(shown);
    return NaviLinkToDisplay(shown);
}

// Wraps the text first and then gives the balloon one coloured line at a time, with the same
// colour for each.
void FillBalloonLines(UITransBalloonText& balloon, const std::string& text, uint32_t colour) {
    std::vector<std::string> lines;
    WrapTextToLines(text.c_str(), lines, kNoticeBalloonLineBytes);
    // Wrapping may yield no lines, and lines[0] is read next, so an empty line is put in to keep
    // that access valid.
    if (lines.empty()) lines.emplace_back();
    balloon.SetColoredText(lines[0].c_str(), colour);
    for (size_t i = 1; i < lines.size(); ++i) balloon.AddColoredLine(lines[i].c_str(), colour);
}

// Gives the x position that centres the balloon: on a screen 1024 wide, a balloon of width 200
// gets 192 - 100 + 320 = 412. The result depends on m_width, so the text has to be set before this
// is called.
int32_t BalloonLeft(const UITransBalloonText& balloon) {
    return (g_windowMgr.m_screenWidth - kNoticeBalloonLayoutWidth) / 2 - balloon.m_width / 2 + kNoticeBalloonLayoutCentre;
}

// Tells whether a remembered balloon is still an open window. The pointer is only compared with
// the entries of the window list and not followed, because the window may have been closed and
// destroyed since it was stored.
UITransBalloonText* LiveBalloon(UITransBalloonText* balloon) {
    if (balloon == nullptr) return nullptr;
    const std::vector<UIWindow*>& windows = g_windowMgr.GetWindowList();
    return std::find(windows.begin(), windows.end(), balloon) != windows.end() ? balloon : nullptr;
}

// The balloon starts at a token size of 8 by 8 and gets its text from the caller. It must be put
// into the window manager's list, since LiveBalloon treats a balloon outside that list as gone.
UITransBalloonText* MakeNoticeBalloon() {
    auto* balloon = new UITransBalloonText();
    balloon->Create(kNoticeBalloonMadeSize, kNoticeBalloonMadeSize);
    g_windowMgr.AddWindowAtBack(balloon);
    return balloon;
}

// The identified display name of an item id.
std::string IdentifiedItemName(int32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    // The record is marked as identified before its name is asked for, so the name is the one for
    // an identified item.
    item.m_identified = 1;
    return item.GetDisplayName();
}

}  // namespace

PacketHandlerList NoticePacketHandlers() { return kNoticePacketHandlers; }

// ---- Notice balloons ----

UITransBalloonText* CGameMode::GetLowerNoticeBalloon() const { return LiveBalloon(m_lowerNoticeBalloon); }

// Returns the upper balloon, making it when there is none, and restarts its display time, so a new
// notice reuses the balloon on screen. The caller sets the text and then places it.
UITransBalloonText& CGameMode::TakeUpperNoticeBalloon() {
    if (GetNoticeBalloon() == nullptr) m_noticeBalloon = MakeNoticeBalloon();
    m_noticeBalloonTime = Now();
    return *m_noticeBalloon;
}

// The same for the lower balloon. The time is set on each call, so RemoveExpiredLowerNoticeBalloon
// counts from the latest notice and not from the first.
UITransBalloonText& CGameMode::TakeLowerNoticeBalloon() {
    if (GetLowerNoticeBalloon() == nullptr) m_lowerNoticeBalloon = MakeNoticeBalloon();
    m_lowerNoticeBalloonTime = Now();
    return *m_lowerNoticeBalloon;
}

// Puts both balloons in place from their present sizes, so it has to run after a text or font
// change. Either balloon may be missing.
void CGameMode::PlaceNoticeBalloons() {
    UITransBalloonText* upper = GetNoticeBalloon();
    if (upper != nullptr) upper->Move(BalloonLeft(*upper), kNoticeBalloonTop);
    if (UITransBalloonText* lower = GetLowerNoticeBalloon()) {
        // The lower balloon hangs below the upper one: an upper at 51 with height 20 puts it at 51
        // + 20 + 17 = 88. Alone, it takes the upper one's place at 51. The upper is moved first
        // because its m_y is read here.
        const int32_t top = upper != nullptr ? upper->m_y + upper->m_height + kNoticeBalloonGap : kNoticeBalloonTop;
        lower->Move(BalloonLeft(*lower), top);
    }
}

// Takes the lower balloon off the screen once kNoticeBalloonLifetime has passed since it was last
// taken for a notice.
void CGameMode::RemoveExpiredLowerNoticeBalloon(uint32_t now) {
    UITransBalloonText* balloon = GetLowerNoticeBalloon();
    if (balloon == nullptr) {
        // The window is already gone from the list, so the stale pointer is dropped here.
        m_lowerNoticeBalloon = nullptr;
        return;
    }
    if (now - m_lowerNoticeBalloonTime < kNoticeBalloonLifetime) return;
    // The balloon is removed before the member is cleared, so no pointer to a removed window stays
    // behind.
    g_windowMgr.RemoveWindowNow(balloon);
    m_lowerNoticeBalloon = nullptr;
}

// Uses the upper balloon, so a whisper takes the place of a broadcast shown there and also
// restarts its time.
void CGameMode::ShowWhisperInNoticeBalloon(const std::string& line) {
    UITransBalloonText& balloon = TakeUpperNoticeBalloon();
    balloon.SetText(NoticeBalloonText(line).c_str(), kNoticeBalloonLineBytes);
    balloon.m_textColor = kWhisperBalloonColour;
    balloon.m_shadowColor = 0;
    PlaceNoticeBalloons();
}

// ---- Broadcasts ----

void CGameMode::OnBroadcast(const uint8_t* packet, int32_t length) {
    // The packet has a variable length; the text follows the id and length fields directly. A
    // packet that the reader refuses is counted as dropped and changes nothing, as in the other
    // handlers here.
    auto reader = chatout::ReadVariable(packet, length, kBroadcastTextAt);
    if (!reader) return CountDroppedPacket();
    const std::string text = reader->Text(kBroadcastTextMax);
    // The first four bytes, in lower case, choose the form. A text shorter than that is compared
    // whole and simply matches no four-letter prefix.
    const std::string prefix = BroadcastPrefixLower(text.substr(0, kPrefixLength));
    // These are the values for a plain broadcast: yellow, kind 22, both chat lists and the upper
    // balloon. The branches below change only what differs.
    uint32_t colour = kNoticeYellow;
    std::string shown = text;
    int32_t kind = kBroadcastKind;
    intptr_t extra = 0;
    bool secondList = true;
    bool lower = false;
    std::string fontName;
    if (prefix == "tool") {
        colour = BroadcastHexColour(text, kToolColourAt);
        shown = BroadcastTextFrom(text, kToolTextAt);
    } else if (prefix == "blue" || prefix == kBlueKoreanPrefix) {
        colour = kNoticeCyan;
        shown = BroadcastTextFrom(text, kPrefixLength);
    } else if (prefix == "micc") {
        // An overlong text ends the handler before any line or balloon is made, and it is not
        // counted as a dropped packet.
        if (BroadcastTextFrom(text, kMiccCheckAt).size() >= kMiccCheckMax) return;
        colour = BroadcastHexColour(text, kMiccColourAt);
        // The message is cut to its limit first and masked afterwards, so the bad-word mask works
        // on the part that is shown.
        shown = chatout::MaskBadWords(BroadcastTextFrom(text, kMiccTextAt).substr(0, kMiccTextMax));
        fontName = text.size() > kMiccFontAt ? text.substr(kMiccFontAt, kMiccFontLength) : "";
        // The font name fills a fixed field, so it is cut at its first zero byte. When there is
        // none, find gives npos and the whole 24 bytes stay.
        fontName = fontName.substr(0, fontName.find('\0'));
        kind = 0;
        // The chat line gets the font name as a raw pointer into fontName. That string is declared
        // outside the branches so that it lives through the chat calls below, and it must not
        // change after this line.
        extra = reinterpret_cast<intptr_t>(fontName.c_str());
        lower = true;
    } else if (prefix == "ssss") {
        // This form keeps the yellow colour but goes to the first chat list only, with its own
        // line kind, and to the lower balloon.
        shown = BroadcastTextFrom(text, kPrefixLength);
        kind = kSsssKind;
        secondList = false;
        lower = true;
    } else if (const std::optional<std::string> cut = CutNameNumber(text)) {
        // A text with no known prefix but with a "name#number" head loses the number and moves to
        // the lower balloon; its colour and kind stay those of a plain broadcast.
        shown = *cut;
        lower = true;
    }
    chatout::ShowChatWnd();
    chatout::Line(shown, colour, kind, extra);
    // The same line goes to the second list with the same colour, kind and font pointer, except
    // for the "ssss" form.
    if (secondList) chatout::SecondLine(shown, colour, kind, extra);
    UITransBalloonText& balloon = lower ? TakeLowerNoticeBalloon() : TakeUpperNoticeBalloon();
    // The chat lines take the text as it is, while the balloon gets the filtered form with links
    // converted. Placing follows, because the new lines can change the balloon's size.
    FillBalloonLines(balloon, NoticeBalloonText(shown), colour);
    PlaceNoticeBalloons();
}

void CGameMode::OnColorBroadcast(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kColorBroadcastTextAt);
    if (!reader) return CountDroppedPacket();
    const uint32_t blue = reader->U8();
    const uint32_t green = reader->U8();
    const uint32_t red = reader->U8();
    // The colour bytes arrive as blue, green, red and are packed as 0xBBGGRR: 0x10, 0x20, 0x30
    // give 0x102030.
    const uint32_t colour = (blue << 16) | (green << 8) | red;
    // These three bytes and the four after the font size are not used, but they must be skipped to
    // reach the text at offset 16.
    reader->Skip(3);
    const int32_t fontSize = reader->U16();
    reader->Skip(4);
    std::string text = chatout::MaskBadWords(reader->Text(kColorBroadcastTextMax));
    // Bad words are masked before the number is cut, so the mask sees the full text as it came.
    if (const std::optional<std::string> cut = CutNameNumber(text)) text = *cut;
    UITransBalloonText& balloon = TakeLowerNoticeBalloon();
    balloon.m_textColor = colour;
    balloon.m_shadowColor = 0;
    // Links are converted once here for the chat lines; NoticeBalloonText then adds the word
    // filter for the balloon.
    const std::string line = NaviLinkToDisplay(text);
    balloon.SetText(NoticeBalloonText(line).c_str(), kNoticeBalloonLineBytes);
    balloon.SetFontHeight(fontSize);
    // Placing comes after the text and font height, because it reads the balloon's width and
    // height.
    PlaceNoticeBalloons();
    chatout::ShowChatWnd();
    chatout::BothLines(line, colour, kBroadcastKind);
}

// ---- Message notices ----

void CGameMode::OnMsgNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMsgNoticeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->U16();
    // The ids in kRedNoticeIds are red here and in OnMsgNoticeColor; other ids are white here, as
    // this packet has no colour.
    const bool red = std::find(std::begin(kRedNoticeIds), std::end(kRedNoticeIds), id) != std::end(kRedNoticeIds);
    chatout::ShowChatWnd();
    chatout::BothLines(MsgStr(id), red ? kNoticeRed : kNoticeWhite);
}

void CGameMode::OnMsgNoticeColor(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMsgNoticeColorLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->U16();
    // The packet's colour is used as it stands, with no swap of red and blue, and only for ids
    // outside the red list.
    const uint32_t colour = reader->U32();
    const bool red = std::find(std::begin(kRedNoticeIds), std::end(kRedNoticeIds), id) != std::end(kRedNoticeIds);
    chatout::ShowChatWnd();
    chatout::BothLines(MsgStr(id), red ? kNoticeRed : colour);
}

void CGameMode::OnMsgValueNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMsgValueNoticeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t id = reader->U16();
    const int32_t value = reader->I32();
    std::string text;
    // For message 3278 the value is an item id and the text takes the item's name; for other
    // messages the value itself is the number to fill in.
    if (id == kMsgStrItemValueNotice) {
        ITEM_RECORD item;
        item.SetItemId(value);
        std::string name;
        item.CopyName(name);
        text = FormatNotice(id, {name.c_str()});
        // The limit of 500 counts bytes and applies to the finished text, not to the item name
        // alone.
        if (text.size() > kItemValueNoticeMax) text.resize(kItemValueNoticeMax);
    } else {
        text = FormatNotice(id, {value});
    }
    // Empty text means the message could not be filled in, and then no line is shown.
    if (!text.empty()) chatout::Line(text, kExpColour);
}

void CGameMode::OnUserCount(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kUserCountLength);
    if (!reader) return CountDroppedPacket();
    const int32_t count = reader->I32();
    const CClientState& state = GetClientState();
    // Only service type 3 hides the exact count, and only from players who are not admins; they
    // get the text of UserCountBandText instead.
    const std::string text = state.m_serviceType != kServiceTypeBanded || IsAdminAid(state.m_aid)
                                 ? FormatNotice(kMsgStrUserCount, {count})
                                 : UserCountBandText(count);
    chatout::ShowChatWnd();
    chatout::Line(text, kNoticeYellow);
}

void CGameMode::OnNotice147(const uint8_t* packet, int32_t length) {
    // No field is read, so the reader serves only as the length check.
    if (!PacketFieldReader::Of(packet, length, kNotice147Length)) return CountDroppedPacket();
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(kMsgStrNotice147), kNoticeRed);
}

void CGameMode::OnNoticeByCode(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNoticeByCodeLength);
    if (!reader) return CountDroppedPacket();
    // A code without a row, such as 26 or 27, shows nothing. Code 21 shows message 889 and code 28
    // shows 894.
    if (const CodeMessage* entry = FindCodeMessage(kNoticeByCodeMessages, reader->U32()))
        chatout::Line(MsgStr(entry->message), entry->colour, kNoticeByCodeKind);
}

void CGameMode::OnAnswerNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kAnswerNoticeLength);
    if (!reader) return CountDroppedPacket();
    // The code is read as signed, so 0xFFFF is -1 and matches no row.
    const CodeMessage* entry = FindCodeMessage(kAnswerNoticeMessages, reader->I16());
    if (entry == nullptr) return;
    chatout::BothLines(MsgStr(entry->message), entry->colour);
}

// The server's answer to the player's wish to quit: the connection closes
// and the program ends, or a line says why not yet.
void CGameMode::OnQuitAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kQuitAnswerLength);
    if (!reader) return CountDroppedPacket();
    const int16_t code = reader->I16();
    if (code == kQuitAllowed) {
        // The connection is closed before the mode is told to quit. With no connection object the
        // quit message is still sent.
        if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Disconnect();
        SendMsg(MM_QUIT);
    } else if (code == kQuitRefused) {
        chatout::Line(MsgStr(kMsgStrQuitRefused), kNoticeRed);
    }
}

void CGameMode::OnSwitchNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSwitchNoticeLength);
    if (!reader) return CountDroppedPacket();
    const auto value = static_cast<int8_t>(reader->U8());
    // The signed byte is kept as it came, so 0xFF is stored as -1, and any value other than 0
    // counts as on for the line below.
    GetClientState().m_noticeSwitch = value;
    chatout::Line(MsgStr(value != 0 ? kMsgStrSwitchOn : kMsgStrSwitchOff), kNoticeLightYellow);
}

void CGameMode::OnPetNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPetNoticeLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t kind = reader->U32();
    // The kind is unsigned, so this one test keeps it within 0 to 5 and the sum within the six pet
    // messages.
    if (kind <= kLastPetNoticeKind)
        chatout::Line(MsgStr(kMsgStrFirstPetNotice + static_cast<int32_t>(kind)), kNoticeRed);
}

void CGameMode::OnExpNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kExpNoticeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t accountId = reader->I32();
    const int32_t amount = reader->I32();
    const int32_t kind = reader->U16();
    const int32_t colourKind = reader->U16();
    // A notice for another account, or one with amount 0, shows nothing.
    if (accountId != GetClientState().m_aid || amount == 0) return;
    std::string text;
    // The line has two parts: the amount with a text for kind 1 or 2, then a closing text for
    // gained or lost. An amount of -50 with kind 1 joins message 1613, filled with -50, and
    // message 1616. Another kind leaves the closing text alone.
    if (kind == 1) text = FormatNotice(kMsgStrExpKind1, {amount});
    if (kind == 2) text = FormatNotice(kMsgStrExpKind2, {amount});
    text += MsgStr(amount < 0 ? kMsgStrExpLost : kMsgStrExpGained);
    chatout::Line(text, colourKind == 1 ? kExpColourPurple : kExpColour, kExpKind);
}

void CGameMode::OnNumberNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNumberNoticeLength);
    if (!reader) return CountDroppedPacket();
    // The eight bytes after the packet id are not used; 2 + 8 + 3 * 4 makes the length of 22.
    reader->Skip(8);
    const uint32_t first = reader->U32();
    const uint32_t second = reader->U32();
    const uint32_t third = reader->U32();
    chatout::ShowChatWnd();
    chatout::Line(FormatNotice(kMsgStrNumberNotice, {first, second, third}), kNoticeCyan);
}

void CGameMode::OnRankPoint(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRankPointLength);
    if (!reader) return CountDroppedPacket();
    // The rank type comes first in the packet, so it is looked up before the two values are read.
    // It picks both the message and the colour.
    const CodeMessage* entry = FindCodeMessage(kRankPointMessages, reader->I16());
    const uint32_t first = reader->U32();
    const uint32_t second = reader->U32();
    // An unknown rank type shows nothing, although its values have been read.
    if (entry != nullptr) chatout::Line(FormatNotice(entry->message, {first, second}), entry->colour);
}

void CGameMode::OnFlagNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kFlagNoticeLength);
    if (!reader) return CountDroppedPacket();
    // Any value other than 0 counts as on.
    const bool on = reader->U8() != 0;
    chatout::ShowChatWnd();
    chatout::Line(MsgStr(on ? kMsgStrFlagOn : kMsgStrFlagOff), kFlagNoticeColour);
}

void CGameMode::OnResultNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kResultNoticeLength);
    if (!reader) return CountDroppedPacket();
    // Codes 0, 1 and 2 have a row; the code is a full 32-bit value here, unlike the one-byte codes
    // of the next two handlers.
    if (const CodeMessage* entry = FindCodeMessage(kResultNoticeMessages, reader->U32()))
        chatout::Line(MsgStr(entry->message), entry->colour);
}

void CGameMode::OnWaitResultNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kWaitResultNoticeLength);
    if (!reader) return CountDroppedPacket();
    // Code 0 gives a cyan line and codes 1 to 3 red ones, each shown in both chat lists.
    if (const CodeMessage* entry = FindCodeMessage(kWaitResultNoticeMessages, reader->U8()))
        chatout::BothLines(MsgStr(entry->message), entry->colour);
}

void CGameMode::OnShortResultNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kShortResultNoticeLength);
    if (!reader) return CountDroppedPacket();
    // The two bytes before the one-byte code are not used, but they have to be passed to reach it.
    reader->Skip(2);
    if (const CodeMessage* entry = FindCodeMessage(kShortResultNoticeMessages, reader->U8()))
        chatout::Line(MsgStr(entry->message), entry->colour);
}

// ---- NPC pictures, item and skill notices, play time ----

void CGameMode::OnNpcPicture(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNpcPictureLength);
    if (!reader) return CountDroppedPacket();
    // The name gets its own statement because C++ does not fix the order in which arguments are
    // evaluated; read inside the call, the position byte could be taken before the name.
    const std::string name = reader->Text(kNpcPictureNameField);
    ShowNpcPicture(name, reader->U8());
}

void CGameMode::OnNpcPictureLong(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNpcPictureLongLength);
    if (!reader) return CountDroppedPacket();
    // The same order of reading as in OnNpcPicture, with the wider name field.
    const std::string name = reader->Text(kNpcPictureLongNameField);
    ShowNpcPicture(name, reader->U8());
}

// The picture goes to the game mode's illustration message; position 255
// stands for none.
void CGameMode::ShowNpcPicture(const std::string& name, uint8_t position) {
    // The name travels as a raw pointer to the caller's string, so it is valid only while SendMsg
    // runs. Position 255 is sent as -1 and other positions unchanged.
    SendMsg(kMsgIllustration, reinterpret_cast<intptr_t>(name.c_str()),
            position == kNpcPictureNoPosition ? -1 : position);
}

void CGameMode::OnItemNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kItemNoticeLength);
    if (!reader) return CountDroppedPacket();
    ITEM_RECORD item;
    item.SetItemId(reader->I32());
    chatout::ShowChatWnd();
    // The line is message 143, the item's name and message 144 joined without any added space. The
    // first part is made a std::string so that + joins texts and does not add pointers.
    chatout::Line(std::string(MsgStr(kMsgStrItemNoticeHead)) + item.GetDisplayName() + MsgStr(kMsgStrItemNoticeTail),
                  kNoticeCyan);
}

void CGameMode::OnNotice145(const uint8_t* packet, int32_t length) {
    if (!PacketFieldReader::Of(packet, length, kNotice145Length)) return CountDroppedPacket();
    // The four bytes after the packet id are not read: the text is always messages 145 and 146
    // joined, cut to 255 bytes.
    std::string text = std::string(MsgStr(kMsgStrNotice145)) + MsgStr(kMsgStrNotice146);
    if (text.size() > kNotice145Max) text.resize(kNotice145Max);
    chatout::ShowChatWnd();
    chatout::Line(text, kNoticeCyan);
}

void CGameMode::OnSkillMsgNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kSkillMsgNoticeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t skillId = reader->U16();
    const int32_t messageId = reader->I32();
    // The message id comes straight from the packet, and the skill name is put before it in
    // brackets, as in "[Name] text".
    chatout::Line("[" + GetSkillNameById(skillId) + "] " + MsgStr(messageId), kSkillMsgNoticeColour,
                  kSkillMsgNoticeKind);
}

void CGameMode::OnInventoryItemNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kInventoryItemNoticeLength);
    if (!reader) return CountDroppedPacket();
    const int32_t index = reader->U16();
    const CClientState& state = GetClientState();
    // The packet names an item by its inventory index, so the index is checked before
    // GetItemByIndex is asked for it; an unknown index shows nothing.
    if (!state.HasItemIndex(index)) return;
    const std::string name = state.GetItemByIndex(index).GetDisplayName();
    chatout::Line(FormatNotice(kMsgStrInventoryItemNotice, {name.c_str()}), kInventoryItemNoticeColour);
}

void CGameMode::OnItemObtainBroadcast(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kItemObtainBroadcastNamesAt);
    if (!reader) return CountDroppedPacket();
    const int32_t kind = reader->U8();
    const std::string itemName = IdentifiedItemName(reader->I32());
    // The length byte is taken as signed: 12 reads 12 bytes, while 200 becomes -56 and so gives an
    // empty name.
    const auto nameLength = static_cast<int8_t>(reader->U8());
    const std::string player = reader->Text(nameLength > 0 ? static_cast<size_t>(nameLength) : 0);
    std::string text;
    // Kind 2 has no source, so its message takes the player and the item; the others use a message
    // that also takes the source between the two.
    if (kind == kItemObtainNoSource) {
        text = FormatNotice(kMsgStrItemObtainedNoSource, {player.c_str(), itemName.c_str()});
    } else {
        std::string source;
        // The source depends on the kind: kind 0 has one skipped byte and an item id, kind 1 a
        // length byte and a name. Any other kind leaves the source empty but still shows the line.
        if (kind == kItemObtainFromItem) {
            reader->Skip(1);
            source = IdentifiedItemName(reader->I32());
        } else if (kind == kItemObtainFromName) {
            const auto sourceLength = static_cast<int8_t>(reader->U8());
            source = reader->Text(sourceLength > 0 ? static_cast<size_t>(sourceLength) : 0);
        }
        text = FormatNotice(kMsgStrItemObtained, {player.c_str(), source.c_str(), itemName.c_str()});
    }
    chatout::Line(text, kExpColour);
    UITransBalloonText& balloon = TakeLowerNoticeBalloon();
    balloon.SetText(text.c_str(), kNoticeBalloonLineBytes);
    // The move follows SetText because BalloonLeft needs the new width. The balloon goes straight
    // to the top row at 51, without PlaceNoticeBalloons and so without regard to an upper balloon.
    balloon.Move(BalloonLeft(balloon), kNoticeBalloonTop);
    balloon.m_textColor = kItemObtainBalloonColour;
    balloon.m_shadowColor = 0;
}

void CGameMode::OnPlayTimeNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kPlayTimeNoticeLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t timeKind = reader->U32();
    const int32_t seconds = reader->I32();
    std::string text;
    const int32_t serviceType = GetClientState().m_serviceType;
    // The wording depends on the service type: type 0 picks a format by the time kind, type 6 has
    // one format for any kind, and other types leave the text empty.
    if (serviceType == kServiceTypeKorea) {
        for (const PlayTimeFormat& entry : kPlayTimeFormats) {
            if (entry.timeKind == timeKind)
                CheckedFormat(text, entry.format, {seconds / kSecondsPerMinute, seconds % kSecondsPerMinute});
        }
    } else if (serviceType == kServiceTypeIndonesia) {
        // Only whole minutes are shown here, so 125 seconds give 2; the formats of the other
        // branch show 2 minutes and 5 seconds.
        CheckedFormat(text, kPlayTimeIndonesia, {seconds / kSecondsPerMinute});
    }
    // An unknown time kind or service type leaves the text empty, and then no line appears.
    if (!text.empty()) chatout::Line(text, kNoticeWhite);
}
