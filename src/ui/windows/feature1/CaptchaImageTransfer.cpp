/*
 * Collects a compressed captcha picture piece by piece, then unpacks and decodes it. Begin sets
 * the size, Add fills the buffer until it reports Complete, and DecodeCaptchaImage turns such a
 * buffer into a bitmap.
 */
#include "ui/windows/feature1/CaptchaImageTransfer.h"

#include <zlib.h>

#include <algorithm>

#include "resource/CBitmapRes.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kDamagedImageText = "The captcha image is damaged.";
constexpr intptr_t kDamagedImageColour = 0x0000FF;

}  // namespace

void CaptchaImageTransfer::Begin(uint16_t total) {
    m_buffer.assign(total, 0);
    m_total = total;
    m_received = 0;
    m_spoiled = false;
}

CaptchaImageTransfer::ChunkResult CaptchaImageTransfer::Add(const uint8_t* data, size_t length) {
    if (m_spoiled) return ChunkResult::Ignored;
    // m_received never exceeds m_total, so the subtraction cannot wrap. With 1500 announced and
    // 1024 received, 476 bytes complete the picture and 477 spoil it.
    if (length > kMaxChunk || length > m_total - m_received || (length > 0 && data == nullptr)) {
        m_buffer.clear();
        m_received = 0;
        m_spoiled = true;
        return ChunkResult::Spoiled;
    }
    std::copy_n(data, length, m_buffer.begin() + m_received);
    m_received += static_cast<uint32_t>(length);
    return m_received == m_total ? ChunkResult::Complete : ChunkResult::Partial;
}

void CaptchaImageTransfer::Reset() {
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_total = 0;
    m_received = 0;
    m_key = Key{};
    m_spoiled = false;
}

bool DecodeCaptchaImage(const std::vector<uint8_t>& compressed, CBitmapRes& image) {
    // Clearing first leaves no old picture behind when a later step fails.
    image.Reset();
    if (compressed.empty()) return false;
    std::vector<uint8_t> picture(CaptchaImageTransfer::kImageSize);
    // Holds the room available going in and the unpacked length coming out, so the loader sees
    // just the bytes written.
    uLongf pictureSize = static_cast<uLongf>(picture.size());
    // A stream that is damaged, cut short or unpacks to more than fits fails here.
    if (uncompress(picture.data(), &pictureSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK)
        return false;
    return image.LoadFromBuffer("captcha.bmp", picture.data(), pictureSize, false);
}

void ReportDamagedCaptchaImage() {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, kDamagedImageText, kDamagedImageColour);
}
