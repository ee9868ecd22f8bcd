/*
 * Takes in captcha pictures that players upload in pieces and keeps those that decode to the
 * expected BMP. OnRequest sorts packets by id: a chat command opens a client window, a
 * registration starts an upload, and pieces fill it until Finish checks the picture. The
 * registration has to come first, because it creates the account's entry in m_uploads and the key
 * that its pieces must carry. An account has at most one upload open, while finished pictures are
 * appended to m_captchas for the life of the object.
 */
#include "server/DemoCaptchaGame.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/ByteStream.h"

namespace demo_server {

namespace {

constexpr uint16_t kCaptchaPublicChat = 0x00F3;
constexpr uint16_t kCaptchaOpenWindow = 0x0A38;
constexpr uint16_t kCaptchaRegister = 0x0A52;
constexpr uint16_t kCaptchaUploadAnswer = 0x0A53;
constexpr uint16_t kCaptchaPiece = 0x0A54;
constexpr uint16_t kCaptchaRegistered = 0x0A55;

constexpr uint8_t kOpenRegisterWindow = 2;
constexpr uint8_t kOpenReportWindow = 3;
constexpr uint32_t kUploadAccepted = 0;
constexpr uint32_t kUploadRefused = 1;

constexpr size_t kCaptchaChatTextOffset = 4;
// The registration: the id, 16 bytes of answer, the compressed size.
constexpr size_t kRegisterLength = 20;
constexpr size_t kAnswerOffset = 2;
constexpr size_t kAnswerWidth = 16;
constexpr size_t kSizeOffset = 18;
constexpr size_t kMinAnswerLength = 4;
// A piece: the id, its length, the key, then the bytes.
constexpr size_t kPieceHead = 8;
constexpr size_t kMaxPieceBytes = 1024;
// The BMP file header: "BM", then the width and height at 18 and 22.
constexpr size_t kBmpWidthOffset = 18;
constexpr size_t kBmpHeightOffset = 22;

uint16_t CaptchaU16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Joins two little-endian halves as unsigned values, so the shift cannot touch a sign bit. The
// bytes DC 00 00 00 give 220, and A6 FF FF FF give -90.
int32_t CaptchaI32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<int32_t>(static_cast<uint32_t>(CaptchaU16At(bytes, offset)) |
                                static_cast<uint32_t>(CaptchaU16At(bytes, offset + 2)) << 16);
}

// Reads a fixed field that needs no NUL: the text ends at the first zero byte, after `width` bytes
// or at the end of the packet, whichever comes first.
std::string CaptchaTextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
    std::string text;
    for (size_t at = offset; at < offset + width && at < bytes.size() && bytes[at] != 0; ++at)
        text.push_back(static_cast<char>(bytes[at]));
    return text;
}

std::vector<uint8_t> OpenWindowPacket(uint8_t kind) {
    platform::ByteWriter writer;
    writer.U16(kCaptchaOpenWindow);
    writer.U8(kind);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> UploadAnswer(const std::array<uint8_t, 4>& key, uint32_t result) {
    platform::ByteWriter writer;
    writer.U16(kCaptchaUploadAnswer);
    for (const uint8_t byte : key) writer.U8(byte);
    writer.U32(result);
    return std::move(writer.Bytes());
}

// The picture the compressed bytes hold, when it is a 220 x 90 BMP file of
// at most 39600 bytes.
std::optional<std::vector<uint8_t>> CaptchaPicture(const std::vector<uint8_t>& compressed) {
    std::vector<uint8_t> picture(DemoCaptchaGame::kMaxPictureBytes);
    uLongf size = static_cast<uLongf>(picture.size());
    // The buffer's size doubles as the limit: a picture that would unpack to more than
    // kMaxPictureBytes makes zlib return an error instead of Z_OK. On success `size` holds the
    // true length, to which the buffer is then cut.
    if (uncompress(picture.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK)
        return std::nullopt;
    picture.resize(size);
    // The height occupies bytes 22 to 25, so at least 26 bytes must be there before the header
    // fields are read.
    if (picture.size() < kBmpHeightOffset + 4 || picture[0] != 'B' || picture[1] != 'M') return std::nullopt;
    if (CaptchaI32At(picture, kBmpWidthOffset) != DemoCaptchaGame::kPictureWidth) return std::nullopt;
    // A BMP whose rows run from top to bottom has a negative height, so -90 is accepted as well as
    // 90.
    if (std::abs(CaptchaI32At(picture, kBmpHeightOffset)) != DemoCaptchaGame::kPictureHeight) return std::nullopt;
    return picture;
}

}  // namespace

DemoCaptchaGame::DemoCaptchaGame(testkit::LoginTestServer& server, LogLine log)
    : m_server(server), m_log(std::move(log)) {}

// A new map load drops a half-sent upload; pieces that still arrive for it find no entry and are
// ignored.
void DemoCaptchaGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) { m_uploads.erase(accountId); }

void DemoCaptchaGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    if (packet.size() < 2) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    const uint16_t id = CaptchaU16At(packet, 0);
    // The length checks here are what allow the handlers to read their fixed offsets without
    // testing again. The three ids differ, so at most one handler runs.
    if (id == kCaptchaPublicChat && packet.size() >= kCaptchaChatTextOffset) OnChat(*player, packet, reply);
    if (id == kCaptchaRegister && packet.size() >= kRegisterLength) OnRegister(*player, packet, reply);
    if (id == kCaptchaPiece && packet.size() >= kPieceHead) OnPiece(*player, packet, reply);
}

void DemoCaptchaGame::OnChat(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    const std::string line = CaptchaTextAt(packet, kCaptchaChatTextOffset, CaptchaU16At(packet, 2));
    if (line == player.characterName + " : " + kRegisterCommand) reply(OpenWindowPacket(kOpenRegisterWindow));
    if (line == player.characterName + " : " + kReportCommand) reply(OpenWindowPacket(kOpenReportWindow));
}

// Both outcomes end the account's earlier upload: a refusal erases it and an acceptance overwrites
// it. A refused request uses up a key number too.
void DemoCaptchaGame::OnRegister(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    Upload upload;
    const uint16_t keyNumber = m_nextKey++;
    // The number is stored low byte first after the two letters: number 1 gives 43 52 01 00, and
    // 258 ends in 02 01. The counter wraps to 0 after 65535.
    upload.key = {'C', 'R', static_cast<uint8_t>(keyNumber), static_cast<uint8_t>(keyNumber >> 8)};
    upload.answer = CaptchaTextAt(packet, kAnswerOffset, kAnswerWidth);
    upload.size = CaptchaU16At(packet, kSizeOffset);
    if (upload.answer.size() < kMinAnswerLength || upload.size == 0) {
        m_uploads.erase(player.accountId);
        return reply(UploadAnswer(upload.key, kUploadRefused));
    }
    reply(UploadAnswer(upload.key, kUploadAccepted));
    m_uploads[player.accountId] = std::move(upload);
}

void DemoCaptchaGame::OnPiece(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    const auto found = m_uploads.find(player.accountId);
    if (found == m_uploads.end()) return;
    Upload& upload = found->second;
    // The length word is the sender's claim, so it is capped at the bytes that really came.
    const size_t length = std::min<size_t>(CaptchaU16At(packet, 2), packet.size());
    if (length < kPieceHead || !std::equal(upload.key.begin(), upload.key.end(), packet.begin() + 4)) return;
    // Takes no more than the upload still lacks, so the subtraction cannot wrap below zero and
    // surplus bytes are left out. A size of 2500 sent in full pieces fills up as 1024, 1024 and
    // 452.
    const size_t count = std::min({length - kPieceHead, kMaxPieceBytes, upload.size - upload.received.size()});
    upload.received.insert(upload.received.end(), packet.begin() + kPieceHead,
                           packet.begin() + static_cast<std::ptrdiff_t>(kPieceHead + count));
    if (upload.received.size() < upload.size) return;
    // `upload` refers into the map, so its content is moved out before the entry is erased. Finish
    // then works on the copy, and the account's slot is free whether the picture passes or not.
    const Upload done = std::move(upload);
    m_uploads.erase(found);
    Finish(player, done, reply);
}

void DemoCaptchaGame::Finish(const MapPlayer& player, const Upload& upload, const Reply& reply) {
    std::optional<std::vector<uint8_t>> picture = CaptchaPicture(upload.received);
    if (!picture) {
        m_log(player.characterName + " sent a damaged captcha picture");
        return reply(UploadAnswer(upload.key, kUploadRefused));
    }
    m_captchas.push_back({player.characterName, upload.answer, std::move(*picture)});
    m_log(player.characterName + " registered captcha " + std::to_string(m_captchas.size()));
    platform::ByteWriter writer;
    writer.U16(kCaptchaRegistered);
    reply(writer.Bytes());
}

}  // namespace demo_server
