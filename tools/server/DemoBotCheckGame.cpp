/*
 * Asks a player to type a number shown in a picture and judges the answers. A chat command starts
 * a check: the number is drawn into an indexed bitmap, compressed and sent in pieces under a key.
 * The client then acknowledges the picture, which brings the tries and the time limit, and only
 * after that are answers judged. The state lives in m_running, with at most one check per account,
 * and ends on a right answer, on the last wrong one or when a map is loaded. Bot reports and area
 * queries are answered on the side and do not touch that state.
 */
#include "server/DemoBotCheckGame.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/ByteStream.h"

namespace demo_server {

using MapPlayer = testkit::LoginTestServer::MapPlayer;

namespace {

constexpr uint16_t kBotCheckPublicChat = 0x00F3;
constexpr uint16_t kBotCheckReport = 0x0A56;
constexpr uint16_t kBotCheckReportResult = 0x0A57;
constexpr uint16_t kBotCheckCheckStart = 0x0A58;
constexpr uint16_t kBotCheckCheckPiece = 0x0A59;
constexpr uint16_t kBotCheckCheckReceived = 0x0A5A;
constexpr uint16_t kBotCheckCheckInfo = 0x0A5B;
constexpr uint16_t kBotCheckCheckAnswer = 0x0A5C;
constexpr uint16_t kBotCheckCheckResult = 0x0A5D;
constexpr uint16_t kBotCheckAreaQuery = 0x0A6C;
constexpr uint16_t kBotCheckAreaPlayers = 0x0A6D;

// The text follows the 2-byte id and the 2-byte packet length.
constexpr size_t kBotCheckChatTextOffset = 4;
// The 2-byte id plus the 16-byte text field.
constexpr size_t kBotCheckAnswerLength = 18;
constexpr size_t kBotCheckAnswerSize = 16;
constexpr size_t kBotCheckReportLength = 6;
// The id, two 16-bit cell coordinates and one byte of radius: 2 + 2 + 2 + 1.
constexpr size_t kBotCheckAreaQueryLength = 7;
constexpr size_t kBotCheckPieceSize = 1024;
constexpr uint32_t kBotCheckOutcomeFailed = 0;
constexpr uint32_t kBotCheckOutcomePassed = 2;
constexpr int32_t kBotCheckLargestRadius = 5;

// The digits, 5 x 7 cells each, '#' drawn.
constexpr std::array<std::array<std::string_view, 7>, 10> kBotCheckDigitGlyphs = {{
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},
    {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},
    {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},
    {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
    {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},
    {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},
    {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},
}};
// Each glyph cell becomes a block of 8 x 8 pixels, so a digit is 40 x 56 pixels.
constexpr int32_t kBotCheckGlyphScale = 8;
// Five glyph columns plus one empty one, which makes 48 pixels from one digit to the next.
constexpr int32_t kBotCheckGlyphAdvance = 6 * kBotCheckGlyphScale;
// Palette indices: background, noise, digits.
constexpr uint8_t kBotCheckPaper = 0;
constexpr uint8_t kBotCheckNoise = 1;
constexpr uint8_t kBotCheckInk = 2;
// Indexed by the three constants above, so the order must match theirs.
constexpr std::array<uint32_t, 3> kBotCheckPictureColours = {0xF4F0E8, 0xB8C4D0, 0x283C64};

// Reads two bytes, low byte first, without a bounds check: the caller must make sure that offset +
// 1 lies inside the packet.
uint16_t BotCheckU16At(const std::vector<uint8_t>& packet, size_t offset) {
    return static_cast<uint16_t>(packet[offset] | (packet[offset + 1] << 8));
}

// Returns the text from offset up to the first zero byte or up to end, whichever comes first. A
// zero byte is not required, so a text that fills its whole field is read in full.
std::string BotCheckTextAt(const std::vector<uint8_t>& packet, size_t offset, size_t end) {
    // The end may come from a length field in the packet, so it is limited to the bytes that
    // really arrived. An end at or before the offset gives an empty text.
    end = std::min(end, packet.size());
    if (end <= offset) return {};
    const auto first = packet.begin() + static_cast<std::ptrdiff_t>(offset);
    return std::string(first, std::find(first, packet.begin() + static_cast<std::ptrdiff_t>(end), uint8_t{0}));
}

// Returns an empty vector on failure, which Ask takes as the sign to give up.
std::vector<uint8_t> BotCheckCompress(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out(compressBound(static_cast<uLong>(bytes.size())));
    // Goes in as the room available and comes back as the bytes written, hence the resize
    // afterwards. compressBound makes the room large enough for the worst case.
    uLongf size = static_cast<uLongf>(out.size());
    if (compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK) return {};
    out.resize(size);
    return out;
}

// Wraps one palette index per pixel, top row first, into an uncompressed BMP file with 8 bits per
// pixel. The indices must cover the full picture, width times height.
std::vector<uint8_t> BotCheckBmpFile(const std::vector<uint8_t>& indices) {
    // File header, info header and 256 palette entries of 4 bytes: 1078 bytes, which is also the
    // offset of the pixels written below.
    constexpr uint32_t kHeaderSize = 14 + 40 + 4 * 256;
    // BMP rows are padded to a multiple of 4 bytes; a width of 10 would give rows of 12.
    const uint32_t rowSize = (DemoBotCheckGame::kPictureWidth + 3) / 4 * 4;
    const uint32_t imageSize = rowSize * DemoBotCheckGame::kPictureHeight;
    platform::ByteWriter file;
    file.U8('B');
    file.U8('M');
    file.U32(kHeaderSize + imageSize);
    file.U32(0);
    file.U32(kHeaderSize);
    file.U32(40);
    file.U32(DemoBotCheckGame::kPictureWidth);
    file.U32(DemoBotCheckGame::kPictureHeight);
    file.U16(1);
    file.U16(8);
    file.U32(0);
    file.U32(imageSize);
    file.U32(2835);
    file.U32(2835);
    file.U32(256);
    file.U32(0);
    // The header announces 256 colours, so the entries after the three used ones are filled with 0
    // to keep the pixel offset right.
    for (size_t n = 0; n < 256; ++n) file.U32(n < kBotCheckPictureColours.size() ? kBotCheckPictureColours[n] : 0);
    // A positive height in the header means that the rows are stored from the bottom up, so the
    // last row is written first.
    for (int32_t y = DemoBotCheckGame::kPictureHeight - 1; y >= 0; --y) {
        for (uint32_t x = 0; x < rowSize; ++x) {
            // Padding columns must not be looked up: their index would fall into the next row, and
            // past the end of the vector on the last one.
            const bool inside = x < static_cast<uint32_t>(DemoBotCheckGame::kPictureWidth);
            file.U8(inside ? indices[static_cast<size_t>(y) * DemoBotCheckGame::kPictureWidth + x] : 0);
        }
    }
    return file.Bytes();
}

}  // namespace

const std::vector<DemoBotCheck>& DemoBotChecks() {
    static const std::vector<DemoBotCheck> checks = {{"4821", 3, 60000}, {"7390", 3, 60000}, {"1546", 2, 45000}};
    return checks;
}

DemoBotCheckGame::DemoBotCheckGame(testkit::LoginTestServer& server, std::vector<DemoBotCheck> checks, LogLine log)
    : m_server(server), m_checks(std::move(checks)), m_log(std::move(log)) {}

// Loading a map drops a running check without a result, so the player can be asked again.
void DemoBotCheckGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) { m_running.erase(accountId); }

// The pointer leads into m_running and is valid only until that check ends.
const DemoBotCheckGame::Running* DemoBotCheckGame::RunningFor(uint32_t accountId) const {
    const auto found = m_running.find(accountId);
    return found != m_running.end() ? &found->second : nullptr;
}

// Paints in layers: paper, then noise lines, then digits, so that the digits cover the lines.
// Characters other than digits are left out of the picture.
std::vector<uint8_t> DemoBotCheckGame::DrawNumberPicture(const std::string& number) {
    std::vector<uint8_t> indices(static_cast<size_t>(kPictureWidth * kPictureHeight), kBotCheckPaper);
    // Thin slanted lines behind the digits.
    for (int32_t line = -kPictureHeight; line < kPictureWidth; line += 13) {
        for (int32_t y = 0; y < kPictureHeight; ++y) {
            const int32_t x = line + y / 2;
            if (x >= 0 && x < kPictureWidth) indices[static_cast<size_t>(y * kPictureWidth + x)] = kBotCheckNoise;
        }
    }
    std::string digits;
    for (const char c : number) {
        if (c >= '0' && c <= '9') digits += c;
    }
    // The last digit has no gap after it, so one scaled column is taken off: four digits take 4 *
    // 48 - 8 = 184 pixels.
    const int32_t width = static_cast<int32_t>(digits.size()) * kBotCheckGlyphAdvance - kBotCheckGlyphScale;
    // A number wider than the picture starts at the left edge instead of at a negative column, and
    // is cut off at the right.
    const int32_t left = std::max(0, (kPictureWidth - width) / 2);
    const int32_t top = (kPictureHeight - 7 * kBotCheckGlyphScale) / 2;
    for (size_t n = 0; n < digits.size(); ++n) {
        const auto& glyph = kBotCheckDigitGlyphs[static_cast<size_t>(digits[n] - '0')];
        for (int32_t cell = 0; cell < 5 * 7; ++cell) {
            // Cells are numbered row by row, five to a row: cell 17 is row 3, column 2. For the
            // second digit its block starts at left + 48 + 16 and top + 24.
            if (glyph[static_cast<size_t>(cell / 5)][static_cast<size_t>(cell % 5)] != '#') continue;
            for (int32_t dy = 0; dy < kBotCheckGlyphScale; ++dy) {
                for (int32_t dx = 0; dx < kBotCheckGlyphScale; ++dx) {
                    const int32_t x = left + static_cast<int32_t>(n) * kBotCheckGlyphAdvance + cell % 5 * kBotCheckGlyphScale + dx;
                    const int32_t y = top + cell / 5 * kBotCheckGlyphScale + dy;
                    if (x < kPictureWidth && y < kPictureHeight)
                        indices[static_cast<size_t>(y * kPictureWidth + x)] = kBotCheckInk;
                }
            }
        }
    }
    return BotCheckBmpFile(indices);
}

void DemoBotCheckGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    // The id needs two bytes, and BotCheckU16At does not check for them. The size tests below do
    // the same for the fields their handlers read.
    if (packet.size() < 2) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    const uint16_t id = BotCheckU16At(packet, 0);
    if (id == kBotCheckPublicChat && packet.size() >= kBotCheckChatTextOffset) OnChat(*player, packet, reply);
    if (id == kBotCheckCheckReceived) OnAcknowledged(*player, reply);
    if (id == kBotCheckCheckAnswer && packet.size() >= kBotCheckAnswerLength) OnAnswer(*player, packet, reply);
    if (id == kBotCheckReport && packet.size() >= kBotCheckReportLength) {
        m_log(player->characterName + " reports a bot");
        platform::ByteWriter answer;
        answer.U16(kBotCheckReportResult);
        // Every report gets the same result; the reported id is not read.
        answer.U32(0);
        reply(answer.Bytes());
    }
    if (id == kBotCheckAreaQuery && packet.size() >= kBotCheckAreaQueryLength) OnAreaQuery(*player, packet, reply);
}

void DemoBotCheckGame::OnChat(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    // The end comes from the packet's own length field, which counts from the start of the packet.
    const std::string line = BotCheckTextAt(packet, kBotCheckChatTextOffset, BotCheckU16At(packet, 2));
    // The chat line includes the speaker's name, so the command must match as "Name : command"
    // exactly.
    if (line != player.characterName + " : " + kCommand) return;
    // A second command during a running check is ignored, so it cannot renew the tries. The test
    // for an empty list also protects the modulo in Ask.
    if (m_running.count(player.accountId) != 0 || m_checks.empty()) return;
    Ask(player, reply);
}

void DemoBotCheckGame::Ask(const MapPlayer& player, const Reply& reply) {
    // Takes the checks in turn for all players together: with three checks the order is 0, 1, 2,
    // 0. The list must not be empty.
    const DemoBotCheck& check = m_checks[m_nextCheck++ % m_checks.size()];
    const std::vector<uint8_t> picture = BotCheckCompress(DrawNumberPicture(check.number));
    // The size has to fit the 16-bit field of the start packet. Leaving before m_running is
    // written means that a failed picture does not block the next command.
    if (picture.empty() || picture.size() > 0xFFFF) return;
    m_running[player.accountId] = Running{check, check.tries, false};
    const uint16_t keyNumber = m_nextKey++;
    // The same key goes into the start packet and each piece and ties them together. The counter
    // gives each check a new one: 258 becomes the bytes 'B', 'C', 2, 1.
    const std::array<uint8_t, 4> key = {'B', 'C', static_cast<uint8_t>(keyNumber), static_cast<uint8_t>(keyNumber >> 8)};
    platform::ByteWriter start;
    start.U16(kBotCheckCheckStart);
    start.U16(static_cast<uint16_t>(picture.size()));
    for (const uint8_t byte : key) start.U8(byte);
    reply(start.Bytes());
    // A picture of 2500 bytes goes out as pieces of 1024, 1024 and 452 bytes.
    for (size_t from = 0; from < picture.size(); from += kBotCheckPieceSize) {
        const size_t count = std::min(kBotCheckPieceSize, picture.size() - from);
        platform::ByteWriter piece;
        piece.U16(kBotCheckCheckPiece);
        // The length includes the 8 bytes before the data: id, length and key. A full piece is
        // therefore 1032 bytes long.
        piece.U16(static_cast<uint16_t>(count + 8));
        for (const uint8_t byte : key) piece.U8(byte);
        piece.Append(std::vector<uint8_t>(picture.begin() + static_cast<std::ptrdiff_t>(from),
                                          picture.begin() + static_cast<std::ptrdiff_t>(from + count)));
        reply(piece.Bytes());
    }
    m_log(player.characterName + " is asked a bot check");
}

void DemoBotCheckGame::OnAcknowledged(const MapPlayer& player, const Reply& reply) {
    const auto running = m_running.find(player.accountId);
    // Only the first acknowledgement is answered; repeated ones, or one without a running check,
    // have no effect.
    if (running == m_running.end() || running->second.acknowledged) return;
    running->second.acknowledged = true;
    platform::ByteWriter info;
    info.U16(kBotCheckCheckInfo);
    info.U8(running->second.triesLeft);
    info.U32(running->second.check.limitMs);
    reply(info.Bytes());
}

void DemoBotCheckGame::OnAnswer(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    const auto running = m_running.find(player.accountId);
    // An answer before the acknowledgement is ignored and costs no try.
    if (running == m_running.end() || !running->second.acknowledged) return;
    const std::string answer = BotCheckTextAt(packet, 2, 2 + kBotCheckAnswerSize);
    platform::ByteWriter result;
    // The comparison is on text, not on a value, so leading zeros or extra blanks make an answer
    // wrong.
    if (answer == running->second.check.number) {
        m_log(player.characterName + " passes the bot check");
        result.U16(kBotCheckCheckResult);
        result.U32(kBotCheckOutcomePassed);
        // The iterator is invalid from here on, so nothing after this line may use it.
        m_running.erase(running);
        reply(result.Bytes());
        return;
    }
    // The tries must start at 1 or more for this to reach 0. With 3 tries, the first two wrong
    // answers are told 2 and 1 tries left, and the third ends the check as failed.
    if (--running->second.triesLeft == 0) {
        m_log(player.characterName + " fails the bot check");
        result.U16(kBotCheckCheckResult);
        result.U32(kBotCheckOutcomeFailed);
        m_running.erase(running);
        reply(result.Bytes());
        return;
    }
    // The same packet as after the acknowledgement, now with the lower number of tries.
    result.U16(kBotCheckCheckInfo);
    result.U8(running->second.triesLeft);
    result.U32(running->second.check.limitMs);
    reply(result.Bytes());
}

// Answers with the account ids of the other players around a cell on the asker's map. The cell
// comes from the packet and need not be where the asker stands.
void DemoBotCheckGame::OnAreaQuery(const MapPlayer& player, const std::vector<uint8_t>& packet,
                                   const Reply& reply) {
    const int32_t cellX = BotCheckU16At(packet, 2);
    const int32_t cellY = BotCheckU16At(packet, 4);
    // A larger radius is reduced, not refused: 9 is treated as 5.
    const int32_t radius = std::min<int32_t>(packet[6], kBotCheckLargestRadius);
    std::vector<uint32_t> ids;
    for (const MapPlayer& other : m_server.MapPlayers()) {
        if (other.mapName != player.mapName || other.accountId == player.accountId) continue;
        // The area is a square including its edge, so radius 5 covers 11 x 11 cells.
        if (std::abs(other.x - cellX) <= radius && std::abs(other.y - cellY) <= radius) ids.push_back(other.accountId);
    }
    platform::ByteWriter answer;
    answer.U16(kBotCheckAreaPlayers);
    // Four bytes of id and length plus four per player: three players give 16. With nobody near,
    // the answer is still sent, with length 4.
    answer.U16(static_cast<uint16_t>(4 + 4 * ids.size()));
    for (const uint32_t id : ids) answer.U32(id);
    reply(answer.Bytes());
}

}  // namespace demo_server
