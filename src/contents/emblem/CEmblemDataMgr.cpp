/*
 * Queues emblem downloads and uploads as background works and handles their outcomes on the main
 * thread. A download that passes the result, status and picture checks is cut into packets and put
 * in the connection's receive stream, as if the map server had sent it. A stored upload is
 * reported to the map server, and a refused one opens a message box. LoadServiceUrls has to run
 * before the first request, since the addresses are empty until then.
 */
#include "contents/emblem/CEmblemDataMgr.h"

#include <json/value.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>
#include <utility>

#include "app/CClientState.h"
#include "contents/WebAnswer.h"
#include "contents/WebFormText.h"
#include "contents/WebServiceAddress.h"
#include "contents/emblem/EmblemDataWorks.h"
#include "framework/CAsyncWorkMgr.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "resource/CGifRes.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kHttpOk = 200;
// The upload answer's "Type": stored, or refused for one of three reasons.
constexpr int32_t kUploadStored = 1;
constexpr int32_t kUploadRefusedFirst = 2;
constexpr int32_t kUploadRefusedLast = 4;
constexpr const char* kRefusedBoxTitle = "메시지";
// The picture decoders take a non-GIF body by this name's extension.
constexpr const char* kDownloadedPictureName = "emblem.bmp";

// Builds one emblem-data packet: 2 bytes each of packet id, total length and kind, 4 each of guild
// id and version, then the data. `data` may be null when `size` is 0, as for the start and finish
// packets, because the loop then reads nothing.
std::vector<uint8_t> EmblemPacket(uint16_t kind, uint32_t guildId, uint32_t version, const char* data, size_t size) {
    platform::ByteWriter writer;
    writer.U16(CEmblemDataMgr::kEmblemDataPacket);
    // The length counts the header too: a full piece gives 14 + 1010 = 1024, well inside 16 bits.
    // The fields written here have to add up to kEmblemPacketHeader.
    writer.U16(static_cast<uint16_t>(CEmblemDataMgr::kEmblemPacketHeader + size));
    writer.U16(kind);
    writer.U32(guildId);
    writer.U32(version);
    for (size_t at = 0; at < size; ++at) writer.U8(static_cast<uint8_t>(data[at]));
    // Bytes returns a reference to the writer's own buffer, so the move hands that buffer over
    // instead of copying it.
    return std::move(writer.Bytes());
}

}  // namespace

bool CEmblemDataMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CEmblemDataMgr();
    if (s_instance == nullptr) return false;
    if (!s_instance->m_created) {
        DestroyInstance();
        return false;
    }
    return true;
}

// Clears the pointer after the delete, so that GetInstance gives null and a work that completes
// later drops its outcome. A new manager can then be created, with no upload pending.
void CEmblemDataMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CEmblemDataMgr::CEmblemDataMgr() { m_created = true; }

void CEmblemDataMgr::LoadServiceUrls() {
    m_uploadUrl = web_service::Url(kUploadPath);
    m_downloadUrl = web_service::Url(kDownloadPath);
}

// Account, token and world name are read from the client state here and passed by value, so the
// worker never touches that state. The argument order has to match the work's Setup. Without a
// work manager the request is dropped silently. Downloads have no pending flag, so several may be
// queued at once.
void CEmblemDataMgr::RequestDownload(uint32_t guildId, uint32_t version) {
    CAsyncWorkMgr* const works = InstanceCAsyncWorkMgr();
    if (works == nullptr) return;
    const CClientState& state = GetClientState();
    works->Queue<CEmblemDataDownloadAsyncWork>(m_downloadUrl, static_cast<uint32_t>(state.m_aid),
                                               web_form::TokenText(state.m_webAuthToken), state.m_serverName,
                                               guildId, version);
}

bool CEmblemDataMgr::RequestUpload(uint32_t guildId, const std::string& path, std::vector<uint8_t> bytes) {
    if (m_uploadPending) return false;
    CAsyncWorkMgr* const works = InstanceCAsyncWorkMgr();
    if (works == nullptr) return false;
    const CClientState& state = GetClientState();
    works->Queue<CEmblemDataUploadAsyncWork>(m_uploadUrl, static_cast<uint32_t>(state.m_aid),
                                             web_form::TokenText(state.m_webAuthToken), state.m_serverName,
                                             guildId, path, std::string(bytes.begin(), bytes.end()));
    // Set only after the work is queued: the early returns above must leave the flag clear,
    // because nothing would then complete and clear it.
    m_uploadPending = true;
    return true;
}

void CEmblemDataMgr::OnDownloadComplete(const AsyncWorkResult& result, long httpStatus, const std::string& answer,
                                        uint32_t guildId, uint32_t version) {
    // Both checks are needed: a transfer that succeeds may still carry an error page with another
    // HTTP status.
    if (!result.success || httpStatus != kHttpOk) return;
    if (!IsEmblemPicture(answer)) {
        std::fprintf(stderr, "emblem of guild %u, version %u: the service sent no 24 x 24 picture (%zu bytes)\n",
                     guildId, version, answer.size());
        return;
    }
    CMorConnection* const connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    // One insertion in front of the unread bytes, in reading order: the
    // dispatch reads the whole run before anything received earlier.
    std::vector<uint8_t> run;
    for (const std::vector<uint8_t>& packet : BuildEmblemPackets(guildId, version, answer))
        run.insert(run.end(), packet.begin(), packet.end());
    connection->InjectRecvPacket(static_cast<int32_t>(run.size()), run.data());
}

// Clearing the flag comes ahead of the early returns. If it came after them, one failed transfer
// or unreadable answer would block further uploads for the life of this manager.
void CEmblemDataMgr::OnUploadComplete(const AsyncWorkResult& result, const std::string& answer, uint32_t guildId) {
    // The upload is over whatever its outcome: the next one may go.
    m_uploadPending = false;
    Json::Value root;
    if (!result.success || !web_answer::Parse(answer, root)) return;
    // The fallback 0 lies outside 1 to 4, so an answer without a usable Type neither reports a
    // version nor opens the box.
    const int32_t type = web_answer::Int(web_answer::Member(root, "Type"), 0);
    if (type == kUploadStored) {
        const Json::Value& version = web_answer::Member(root, "version");
        // asUInt raises an error on a value it can't convert, so a missing, negative, fractional
        // or too large version ends here.
        if (!version.isIntegral() || !version.isUInt()) return;
        CMorConnection* const connection = CMorConnection::GetInstance();
        if (connection == nullptr) return;
        platform::ByteWriter writer;
        writer.U16(kEmblemVersionPacket);
        writer.U32(guildId);
        writer.U32(version.asUInt());
        std::vector<uint8_t>& packet = writer.Bytes();
        // Fits the 10 bytes written to the length the connection holds for this packet id, adding
        // zeros if it is longer. The lower bound of 2 keeps the packet id and stops a negative
        // length from turning into a huge size_t.
        packet.resize(static_cast<size_t>(std::max(connection->GetPacketSize(kEmblemVersionPacket), 2)));
        connection->Send(static_cast<int32_t>(packet.size()), packet.data());
    } else if (type >= kUploadRefusedFirst && type <= kUploadRefusedLast) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgUploadRefused), 0, 1, 0, 0, kRefusedBoxTitle, kRefusedBoxWidth,
                                kRefusedBoxHeight);
    }
}

// A body of 2100 bytes leaves 2100 % 1010 = 80, so the pieces are 80, 1010 and 1010 bytes. With
// start and finish that makes five packets of 2100 + 5 * 14 = 2170 bytes in all. An empty body
// gives just start and finish.
std::vector<std::vector<uint8_t>> CEmblemDataMgr::BuildEmblemPackets(uint32_t guildId, uint32_t version,
                                                                     const std::string& body) {
    std::vector<std::vector<uint8_t>> packets;
    packets.push_back(EmblemPacket(kEmblemStart, guildId, version, nullptr, 0));
    // Pieces are cut from the end: the first one holds the rest.
    size_t first = body.size() % kEmblemPieceBytes;
    // A body of 2020 bytes divides evenly and leaves 0, so its first piece is a full one. With a
    // first piece of 0 bytes the loop would never advance.
    if (first == 0 && !body.empty()) first = kEmblemPieceBytes;
    for (size_t offset = 0; offset < body.size();) {
        const size_t size = offset == 0 ? first : kEmblemPieceBytes;
        packets.push_back(EmblemPacket(kEmblemData, guildId, version, body.data() + offset, size));
        offset += size;
    }
    packets.push_back(EmblemPacket(kEmblemFinish, guildId, version, nullptr, 0));
    return packets;
}

bool CEmblemDataMgr::IsEmblemPicture(const std::string& body) {
    // The size is checked before decoding: 51200 bytes still pass, 51201 do not.
    if (body.empty() || body.size() > kMaxEmblemBytes) return false;
    CGifRes picture;
    return picture.LoadFromBuffer(kDownloadedPictureName, reinterpret_cast<const uint8_t*>(body.data()), body.size(),
                                  true);
}

// A path of three characters or fewer is used whole, which keeps the substr start from wrapping
// below zero.
std::string CEmblemDataMgr::ImageTypeOf(const std::string& path) {
    std::string type = path.size() > 3 ? path.substr(path.size() - 3) : path;
    // The cast to unsigned char matters for paths with non-ASCII bytes: toupper is undefined for a
    // negative char other than EOF.
    std::transform(type.begin(), type.end(), type.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return type;
}
