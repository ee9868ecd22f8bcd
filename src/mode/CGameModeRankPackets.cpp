// The ranking tables of the special jobs, the rank notice of a player, and
// the debug print of the player's status values, as chat lines.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"

namespace {

// Turns three server packets into chat lines. Each handler first asks for a PacketFieldReader over
// its fixed length and counts the packet as dropped when it gets none, then reads the fields
// strictly in wire order, since the reader moves forward with every read. The values are formatted
// and handed to chatout straight away; no handler keeps them after it returns. The rank list picks
// its title and colours from a table by type, and the rank notice also consults the chat room and
// hide options before it is shown.
constexpr uint16_t kRankListPacket = 0x097D;
constexpr uint16_t kStatusPrintPacket = 0x0214;
constexpr uint16_t kRankNoticePacket = 0x07DD;

constexpr PacketHandlerEntry kRankPacketHandlers[] = {
    {kRankListPacket, &CGameMode::OnRankList},
    {kStatusPrintPacket, &CGameMode::OnStatusPrint},
    {kRankNoticePacket, &CGameMode::OnRankNotice},
};

// The length must match what OnRankList reads: 2 id bytes, 2 for the type, 10 names of 24, 10
// points of 4 and 4 for the own points, 2 + 2 + 240 + 40 + 4 = 288. A change to the row count or
// name width changes it too.
constexpr size_t kRankListLength = 288;
// 2 id bytes, 12 single bytes and 14 values of 2 bytes: 2 + 12 + 28 = 42.
constexpr size_t kStatusPrintLength = 42;
constexpr size_t kRankNoticeLength = 54;
constexpr size_t kRankedCount = 10;
constexpr size_t kRankNameField = 24;
constexpr size_t kRankLineBytes = 256;

constexpr const char kRankSeparator[] = "===========================================";

struct RankListStyle {
    const char* title;
    uint32_t titleColour;
    uint32_t lineColour;
};

// The title and colours of each rank type; an unknown type uses the
// separator as its title and colour 0.
const std::map<int32_t, RankListStyle>& RankListTable() {
    static const std::map<int32_t, RankListStyle> table = {
        {0, {"========== BLACKSMITH RANK ============", 0x9B9B9B, 0xCDCDCD}},
        {1, {"=========== ALCHEMIST RANK =============", 0x9BCD9B, 0xCDFFCD}},
        {2, {"============ TAEKWON RANK =============", 0xCD9B9B, 0xFFCDCD}},
        {3, {"=========== KILLER RANK ==============", 0x9B9B9B, 0xCDCDCD}},
    };
    return table;
}

// The status print: five lines, each with its own values.
constexpr uint32_t kStatusLineColour = 0xFFFF;
constexpr uint32_t kStatusStandardColour = 0xFF37;

constexpr uint32_t kRankNoticeChatColour = 0xFFFF00;
constexpr uint32_t kRankNoticeRoomColour = 0x222222;
constexpr int32_t kRankNoticeKind = 1;
constexpr int32_t kMsgStrRankNotice = 1930;

// A line of the rank list or the status print, formatted from one of the
// fixed formats above.
std::string PrintLine(const char* format, std::initializer_list<FormatArg> args) {
    std::string line;
    CheckedFormat(line, format, args);
    return line;
}

// The status print's fields: twelve bytes from offset 2, then fourteen
// int16 values from offset 14.
struct StatusPrintFields {
    std::array<int32_t, 12> bytes{};
    std::array<int32_t, 14> values{};

    // Takes the offset in the packet, not an index: ByteAt(13) reads bytes[11]. Nothing checks the
    // range, so the offset has to lie between 2 and 13.
    int32_t ByteAt(size_t offset) const { return bytes[offset - 2]; }
    // Int16At(38) reads values[(38 - 14) / 2], which is values[12]. Valid offsets are the even
    // ones from 14 to 40; an odd one would round down to the value before it.
    int32_t Int16At(size_t offset) const { return values[(offset - 14) / 2]; }
};

}  // namespace

PacketHandlerList RankPacketHandlers() { return kRankPacketHandlers; }

void CGameMode::OnRankList(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRankListLength);
    if (!reader) return CountDroppedPacket();
    const int32_t type = reader->U16();
    // All ten names come before all ten points, so a row is put together from two arrays by index.
    // Name i starts at offset 4 + 24 * i and its points at 244 + 4 * i; the last row has its name
    // at 220 and its points at 280.
    std::array<std::string, kRankedCount> names;
    for (std::string& name : names) name = reader->Text(kRankNameField);
    std::array<int32_t, kRankedCount> points{};
    for (int32_t& point : points) point = reader->I32();
    const int32_t ownPoints = reader->I32();

    const auto found = RankListTable().find(type);
    // A type outside the table still prints the whole list: type 7 gives a separator line as
    // heading and then the same ten rows, all in colour 0.
    const RankListStyle style = found != RankListTable().end() ? found->second : RankListStyle{kRankSeparator, 0, 0};
    chatout::Line(style.title, style.titleColour);
    for (size_t i = 0; i < kRankedCount; ++i) {
        chatout::Line(PrintLine("[ %2d ] %-18s  :  %4d POINT", {static_cast<int32_t>(i + 1), names[i].c_str(),
                                 points[i]}),
                      style.lineColour);
    }
    chatout::Line(kRankSeparator, style.titleColour);
    chatout::Line(PrintLine("MY POINT    :  %4d POINT ", {ownPoints}), style.lineColour);
    chatout::Line(kRankSeparator, style.titleColour);
}

void CGameMode::OnStatusPrint(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kStatusPrintLength);
    if (!reader) return CountDroppedPacket();
    StatusPrintFields f;
    // The two loops fill the arrays in packet order, bytes first; ByteAt and Int16At give right
    // answers only because of that order.
    for (int32_t& byte : f.bytes) byte = reader->U8();
    for (int32_t& value : f.values) value = reader->I16();
    // The bytes come in pairs: the even offsets 2 to 12 go into this line and the odd offsets 3 to
    // 13 into the "standard" line below, so STR uses offsets 2 and 3.
    chatout::Line(PrintLine("             STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%d", {f.ByteAt(2), f.ByteAt(4), f.ByteAt(6), f.ByteAt(8), f.ByteAt(10), f.ByteAt(12)}),
                  kStatusLineColour);
    chatout::Line(PrintLine("standard STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%2d", {f.ByteAt(3), f.ByteAt(5), f.ByteAt(7), f.ByteAt(9), f.ByteAt(11), f.ByteAt(13)}),
                  kStatusStandardColour);
    // The last column leaves the sequence: ASPD comes from offset 38 and plusASPD, in the next
    // line, from 40. The value at offset 36 is read but appears in none of the lines.
    chatout::Line(PrintLine("    attPower=%3d    refiningPow=%3d    MAXmatPow=%3d    MINmatPower=%3d       ASPD=%3d", {f.Int16At(14), f.Int16At(16), f.Int16At(18), f.Int16At(20), f.Int16At(38)}),
                  kStatusLineColour);
    chatout::Line(PrintLine("itemdefPow=%3d     plusdefPow=%3d    mdefPower=%3d    plusmdefPow=%3d    plusASPD=%3d", {f.Int16At(22), f.Int16At(24), f.Int16At(26), f.Int16At(28), f.Int16At(40)}),
                  kStatusStandardColour);
    chatout::Line(PrintLine("hitSuccessVal=%3d    avoidSuccessVal=%3d    plusAvoidSuccessValue=%3d", {f.Int16At(30),
                             f.Int16At(32), f.Int16At(34)}),
                  kStatusLineColour);
}

void CGameMode::OnRankNotice(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRankNoticeLength);
    if (!reader) return CountDroppedPacket();
    const std::string name = reader->Text(kRankNameField);
    const int32_t job = reader->I32();
    const int32_t value = reader->I32();
    CClientState& state = GetClientState();
    std::string text;
    CheckedFormat(text, MsgStr(kMsgStrRankNotice), {value, name.c_str(), state.GetJobName(job, -1)});
    // Keeps the text below kRankLineBytes: one of 300 bytes is cut to 255, one of 255 stays whole.
    if (text.size() >= kRankLineBytes) text.resize(kRankLineBytes - 1);
    // An open chat room takes the notice whatever the hide options say. Without a room, either of
    // the first two options being 1 is enough to keep it out of the chat window.
    if (chatout::IsChatRoomOpen()) {
        chatout::ChatRoomLine(text, kRankNoticeRoomColour);
    } else if (state.m_chatHideOptions[0] != 1 && state.m_chatHideOptions[1] != 1) {
        chatout::Line(text, kRankNoticeChatColour, kRankNoticeKind);
    }
    // Outside the branches on purpose of order: a notice hidden from the chat window is still
    // logged, already cut to its final length.
    LogChatLine(text);
}
