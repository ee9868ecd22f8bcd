// The captcha and bot-check packets: the answer to a captcha registration
// (0x0A53) and its end (0x0A55), a registered captcha sent back for preview
// (0x0A6A, 0x0A6B), the bot check's picture, tries and outcome (0x0A58,
// 0x0A59, 0x0A5B, 0x0A5D), the players of a reported area (0x0A6D) and the
// answer to a report (0x0A57).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "app/CMode.h"
#include "data/CCaptchaUploadSchedule.h"
#include "framework/CTimeScheduler.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "net/CMorConnection.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UICaptchaPreviewWnd.h"
#include "ui/windows/feature1/UICaptchaRegisterWnd.h"
#include "ui/windows/feature1/UIMacroDetectorWnd.h"
#include "ui/windows/feature1/UIMacroReporterWnd.h"

namespace {

// Handlers for a picture sent in parts: a start packet makes the window, hides it and stores key
// and size, then piece packets append bytes as long as their key matches the window's. The preview
// and the bot check run this same path on two window classes, and OnMacroCheckInfo later shows the
// bot check's window. Uploading goes the other way: the server's answer hands the register
// window's image to the scheduler. The windows hold all state between packets, so a packet whose
// window is gone has no effect beyond, at most, a chat line.
constexpr uint16_t kCaptchaUploadAnswer = 0x0A53;
constexpr uint16_t kCaptchaRegistered = 0x0A55;
constexpr uint16_t kCaptchaPreviewStart = 0x0A6A;
constexpr uint16_t kCaptchaPreviewPiece = 0x0A6B;
constexpr uint16_t kMacroCheckStart = 0x0A58;
constexpr uint16_t kMacroCheckPiece = 0x0A59;
constexpr uint16_t kMacroCheckInfo = 0x0A5B;
constexpr uint16_t kMacroCheckResult = 0x0A5D;
constexpr uint16_t kMacroSuspects = 0x0A6D;
constexpr uint16_t kMacroReportResult = 0x0A57;

// The lengths count the two-byte packet id. The info packet's 7, for example, is the id, one byte
// of tries and a four-byte limit; the registered packet's 2 is the id alone.
constexpr size_t kCaptchaUploadAnswerLength = 10;
constexpr size_t kCaptchaRegisteredLength = 2;
constexpr size_t kCaptchaPreviewStartLength = 12;
// Both piece packets share this header: id, length word and key. The image bytes start right
// behind it.
constexpr size_t kImagePieceHeaderLength = 8;
constexpr size_t kMacroCheckStartLength = 8;
constexpr size_t kMacroCheckInfoLength = 7;
constexpr size_t kMacroCheckResultLength = 6;
constexpr size_t kMacroSuspectsMinLength = 4;
constexpr size_t kMacroReportResultLength = 6;

constexpr uint32_t kCaptchaAccepted = 0;
constexpr uint32_t kCaptchaRefused = 1;
constexpr uint32_t kPreviewImageFollows = 0;
constexpr uint32_t kPreviewUnknownId = 1;
// The outcomes run parallel to the message ids below: 0 gives 2869, 1 gives 2870 and 2 gives 2871.
constexpr uint32_t kMacroOutcomeFailed = 0;
constexpr uint32_t kMacroOutcomeTimedOut = 1;
constexpr uint32_t kMacroOutcomePassed = 2;

constexpr int32_t kMsgStrCaptchaRegistered = 2880;
constexpr int32_t kMsgStrCaptchaWindowClosed = 2881;
constexpr int32_t kMsgStrCaptchaRefused = 2882;
constexpr int32_t kMsgStrMacroFailed = 2869;
constexpr int32_t kMsgStrMacroTimedOut = 2870;
constexpr int32_t kMsgStrMacroPassed = 2871;
// Colours are 0xBBGGRR, so the low byte is red.
constexpr uint32_t kCaptchaRed = 0x0000FF;
// The lines of the report results 0, 1 and 2.
constexpr int32_t kMsgStrReportResults[] = {2877, 2878, 2879};

constexpr PacketHandlerEntry kCaptchaPacketHandlers[] = {
    {kCaptchaUploadAnswer, &CGameMode::OnCaptchaUploadAnswer},
    {kCaptchaRegistered, &CGameMode::OnCaptchaRegistered},
    {kCaptchaPreviewStart, &CGameMode::OnCaptchaPreviewStart},
    {kCaptchaPreviewPiece, &CGameMode::OnCaptchaPreviewPiece},
    {kMacroCheckStart, &CGameMode::OnMacroCheckStart},
    {kMacroCheckPiece, &CGameMode::OnMacroCheckPiece},
    {kMacroCheckInfo, &CGameMode::OnMacroCheckInfo},
    {kMacroCheckResult, &CGameMode::OnMacroCheckResult},
    {kMacroSuspects, &CGameMode::OnMacroSuspects},
    {kMacroReportResult, &CGameMode::OnMacroReportResult},
};

// Takes the key byte by byte in packet order, so it can be compared with a window's key without
// regard to byte order. The reader ends up just behind the key.
CaptchaImageTransfer::Key ReadCaptchaKey(PacketFieldReader& reader) {
    CaptchaImageTransfer::Key key{};
    for (uint8_t& byte : key) byte = reader.U8();
    return key;
}

// An image piece: its length word must tell the framed length, which holds
// at least the header; answers the key and leaves the reader at the piece.
std::optional<CaptchaImageTransfer::Key> ReadCaptchaPieceHeader(std::optional<PacketFieldReader>& reader, int32_t length) {
    // An empty reader means the packet was shorter than the header. Both callers pass their reader
    // on unchecked and count one drop for either failure.
    if (!reader) return std::nullopt;
    if (reader->U16() != static_cast<uint32_t>(length)) return std::nullopt;
    return ReadCaptchaKey(*reader);
}

void CaptchaBox(int32_t message) {
    g_windowMgr.ModalMsgBox(MsgStr(message), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120);
}

// Gives null when the manager has no window under the id or when that window is of another class,
// so callers need a single null test. Window must declare kWindowId.
template <typename Window>
Window* OpenCaptchaWindowOf() {
    return dynamic_cast<Window*>(g_windowMgr.GetWindow(Window::kWindowId));
}

}  // namespace

// The table has static storage, so the list stays valid however long the dispatcher keeps it.
PacketHandlerList CaptchaPacketHandlers() { return kCaptchaPacketHandlers; }

// The register window still holds the compressed picture when the server accepts the key, so it
// must be open at this moment; if it was closed, the player gets a red line and nothing is
// scheduled.
void CGameMode::OnCaptchaUploadAnswer(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCaptchaUploadAnswerLength);
    if (!reader) return CountDroppedPacket();
    const CaptchaImageTransfer::Key key = ReadCaptchaKey(*reader);
    // The result lies behind the key, so the key has to be read first even when the answer is a
    // refusal.
    const uint32_t result = reader->U32();
    if (result == kCaptchaRefused) return chatout::Line(MsgStr(kMsgStrCaptchaRefused), kCaptchaRed);
    if (result != kCaptchaAccepted) return;
    const int64_t now = platform::GetClock().UnixTime();
    const auto* window = OpenCaptchaWindowOf<UICaptchaRegisterWnd>();
    if (window == nullptr) return chatout::Line(MsgStr(kMsgStrCaptchaWindowClosed), kCaptchaRed);
    const std::vector<uint8_t>& image = window->GetCompressedImage();
    CTimeScheduler* scheduler = CTimeScheduler::GetInstance();
    if (scheduler == nullptr) return;
    // The upload is left to a schedule entry stamped with the current time. It is given the key,
    // the image size and a pointer into the window's own buffer, as image is only a reference.
    scheduler->AddSchedule(std::make_unique<CCaptchaUploadSchedule>(now, key.data(), static_cast<int32_t>(image.size()),
                                                                    image.data()));
}

void CGameMode::OnCaptchaRegistered(const uint8_t* packet, int32_t length) {
    // The packet has no fields, so the reader serves only as the length check.
    if (!PacketFieldReader::Of(packet, length, kCaptchaRegisteredLength)) return CountDroppedPacket();
    auto* window = OpenCaptchaWindowOf<UICaptchaRegisterWnd>();
    if (window == nullptr) return;
    // Ends the register window's busy state before the box appears. With the window closed,
    // neither happens.
    window->SetBusy(0);
    CaptchaBox(kMsgStrCaptchaRegistered);
}

// All fields are read before the result is judged. An unknown id prints a line and leaves any
// preview window as it is; results other than 0 and 1 are ignored.
void CGameMode::OnCaptchaPreviewStart(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kCaptchaPreviewStartLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t result = reader->U32();
    const uint16_t size = reader->U16();
    const CaptchaImageTransfer::Key key = ReadCaptchaKey(*reader);
    if (result == kPreviewUnknownId) return chatout::Line("wrong captcha ID.", kCaptchaRed);
    if (result != kPreviewImageFollows) return;
    auto* window = dynamic_cast<UICaptchaPreviewWnd*>(g_windowMgr.MakeWindow(UICaptchaPreviewWnd::kWindowId));
    if (window == nullptr) return;
    // This test must come before SetKey, which would make the keys equal. A picture under another
    // key is cleared, while a repeated start with the same key skips the reset.
    if (!window->HasKey(key)) window->ResetImage();
    window->SetShow(0);
    window->SetKey(key);
    window->BeginImage(size);
}

void CGameMode::OnCaptchaPreviewPiece(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kImagePieceHeaderLength);
    const auto key = ReadCaptchaPieceHeader(reader, length);
    if (!key) return CountDroppedPacket();
    auto* window = OpenCaptchaWindowOf<UICaptchaPreviewWnd>();
    // A piece for another key is skipped without being counted as dropped, since the packet itself
    // is well formed.
    if (window == nullptr || !window->HasKey(*key)) return;
    // The header check above guarantees a length of at least 8, so the subtraction can't wrap. A
    // packet of 1032 bytes adds 1024 image bytes; one of 8 adds none.
    window->AddImageChunk(packet + kImagePieceHeaderLength, static_cast<size_t>(length) - kImagePieceHeaderLength);
}

void CGameMode::OnMacroCheckStart(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMacroCheckStartLength);
    if (!reader) return CountDroppedPacket();
    const uint16_t size = reader->U16();
    const CaptchaImageTransfer::Key key = ReadCaptchaKey(*reader);
    // A check already on screen or still loading keeps its window, key and picture; a second start
    // changes nothing.
    if (g_windowMgr.IsWindowOpen(UIMacroDetectorWnd::kWindowId)) return;
    auto* window = dynamic_cast<UIMacroDetectorWnd*>(g_windowMgr.MakeWindow(UIMacroDetectorWnd::kWindowId));
    if (window == nullptr) return;
    if (!window->HasKey(key)) window->ResetImage();
    // The window stays hidden while pieces arrive. OnMacroCheckInfo is what shows it.
    window->SetShow(0);
    window->SetKey(key);
    window->BeginImage(size);
}

void CGameMode::OnMacroCheckPiece(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kImagePieceHeaderLength);
    const auto key = ReadCaptchaPieceHeader(reader, length);
    if (!key) return CountDroppedPacket();
    auto* window = OpenCaptchaWindowOf<UIMacroDetectorWnd>();
    // Pieces count only towards the picture announced by the last accepted start.
    if (window == nullptr || !window->HasKey(*key)) return;
    window->AddImageChunk(packet + kImagePieceHeaderLength, static_cast<size_t>(length) - kImagePieceHeaderLength);
}

// Shows the window made by OnMacroCheckStart and gives it the tries and the limit. If no such
// window exists, the packet is ignored, so the start has to come first.
void CGameMode::OnMacroCheckInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMacroCheckInfoLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t tries = reader->U8();
    const uint32_t limitMs = reader->U32();
    auto* window = OpenCaptchaWindowOf<UIMacroDetectorWnd>();
    if (window == nullptr) return;
    window->SetShow(1);
    window->SetChallengeState(tries, limitMs);
}

void CGameMode::OnMacroCheckResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMacroCheckResultLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t outcome = reader->U32();
    // Failing and timing out differ only in the message: both drop the connection, if there is
    // one, and then quit the mode. Only a pass removes the detector window and lets play go on.
    // Other outcomes do nothing.
    if (outcome == kMacroOutcomeFailed || outcome == kMacroOutcomeTimedOut) {
        CaptchaBox(outcome == kMacroOutcomeFailed ? kMsgStrMacroFailed : kMsgStrMacroTimedOut);
        if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Disconnect();
        SendMsg(MM_QUIT);
    } else if (outcome == kMacroOutcomePassed) {
        g_windowMgr.DeleteWindow(UIMacroDetectorWnd::kWindowId);
        CaptchaBox(kMsgStrMacroPassed);
    }
}

void CGameMode::OnMacroSuspects(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kMacroSuspectsMinLength);
    if (!reader) return CountDroppedPacket();
    // Each suspect is a four-byte id behind the four-byte head. A length of 18 gives 14 / 4 = 3
    // ids, and the two bytes left over are ignored.
    const size_t count = (static_cast<size_t>(length) - kMacroSuspectsMinLength) / 4;
    auto* window = OpenCaptchaWindowOf<UIMacroReporterWnd>();
    if (count == 0 || window == nullptr) return;
    // Ids are passed on one at a time in packet order, so the reporter window gets one call for
    // each id.
    for (size_t n = 0; n < count; ++n) window->SetSuspect(reader->I32());
}

void CGameMode::OnMacroReportResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMacroReportResultLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t result = reader->U32();
    // The value indexes the table directly, so this bound must stay in front of it. Result 1
    // prints text 2878; 3 and above print nothing.
    if (result >= std::size(kMsgStrReportResults)) return;
    chatout::Line(MsgStr(kMsgStrReportResults[result]), kCaptchaRed);
}
