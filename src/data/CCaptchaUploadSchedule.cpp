/*
 * Uploads an image piece by piece, one packet per scheduled run, with the sent size as the
 * position in the private copy.
 */
#include "data/CCaptchaUploadSchedule.h"

#include <algorithm>

#include "net/CMorConnection.h"
#include "platform/ByteStream.h"

namespace {
// Two bytes of id, two of length and four of key.
constexpr int32_t kHeaderSize = 8;
}  // namespace

CCaptchaUploadSchedule::CCaptchaUploadSchedule(int64_t startTime, const uint8_t* uploadKey, int32_t size,
                                               const uint8_t* data)
    : CSchedule(startTime, 1, kRepeating) {
    if (uploadKey != nullptr) std::copy(uploadKey, uploadKey + kKeySize, m_uploadKey.begin());
    if (data != nullptr && size > 0) {
        m_data.assign(data, data + size);
        m_totalSize = size;
    }
}

void CCaptchaUploadSchedule::Run(int64_t /*now*/) {
    // Ends an empty image on its first run without sending a packet.
    if (m_sentSize >= m_totalSize) {
        m_alive = false;
        return;
    }
    // An image of 2500 bytes goes out as 1024, 1024 and 452 bytes; the last packet states a length
    // of 460.
    const int32_t pieceSize = std::min(kPieceSize, m_totalSize - m_sentSize);
    platform::ByteWriter packet;
    packet.U16(kPacketUpload);
    packet.U16(static_cast<uint16_t>(pieceSize + kHeaderSize));
    packet.Append(std::vector<uint8_t>(m_uploadKey.begin(), m_uploadKey.end()));
    const auto pieceStart = m_data.begin() + m_sentSize;
    packet.Append(std::vector<uint8_t>(pieceStart, pieceStart + pieceSize));
    if (CMorConnection* connection = CMorConnection::GetInstance()) {
        connection->Send(static_cast<int32_t>(packet.Bytes().size()), packet.Bytes().data());
    }
    m_sentSize += pieceSize;
    // Ends the task in the run that takes the last piece, sparing another run.
    if (m_sentSize == m_totalSize) m_alive = false;
}
