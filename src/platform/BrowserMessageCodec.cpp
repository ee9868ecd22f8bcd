/*
 * Frames typed messages into bytes and cuts them back out of a byte stream that may arrive in
 * pieces. One table maps each message type to a payload shape, and the same shape check guards
 * both sides: Encode refuses to write what Take would reject as malformed. On the reading side,
 * Feed collects bytes in a buffer and Take removes one message at a time from its front. Both
 * share a broken flag that nothing here clears once it is set. The address helpers stand apart and
 * use no reader state.
 */
#include "platform/BrowserMessageCodec.h"

namespace platform {

namespace {

enum class BrowserPayloadShape { Unknown, Empty, Flag, Size, SizeAndTitle, Text };

BrowserPayloadShape ShapeOfBrowserMessage(BrowserMessageType type) {
    switch (type) {
        case BrowserMessageType::Close:
        case BrowserMessageType::Created:
        case BrowserMessageType::PointerEntered:
        case BrowserMessageType::PointerLeft:
        case BrowserMessageType::CloseRequested:
            return BrowserPayloadShape::Empty;
        case BrowserMessageType::SetVisible:
        case BrowserMessageType::ShowAddressBar:
            return BrowserPayloadShape::Flag;
        case BrowserMessageType::SetSize:
            return BrowserPayloadShape::Size;
        case BrowserMessageType::Create:
            return BrowserPayloadShape::SizeAndTitle;
        case BrowserMessageType::Navigate:
        case BrowserMessageType::SetAddressText:
        case BrowserMessageType::LoadStarted:
        case BrowserMessageType::LoadFinished:
        case BrowserMessageType::LoadFailed:
        case BrowserMessageType::LocationChanged:
        case BrowserMessageType::TitleChanged:
        case BrowserMessageType::NewWindowRequested:
        case BrowserMessageType::AddressEntered:
        case BrowserMessageType::NavigationRefused:
            return BrowserPayloadShape::Text;
    }
    // Take casts a raw byte to the enum, so a value outside the listed ones, such as 8 or 31, can
    // get here. A new message type needs a case above, or it is refused in both directions.
    return BrowserPayloadShape::Unknown;
}

constexpr size_t kBrowserSizeBytes = 8;

// Lowest byte first, whatever the host's byte order: 800 (0x320) becomes 20 03 00 00 in hex.
void AppendBrowserInt32(std::string& bytes, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// Starts at the highest byte and shifts it up. The caller must make sure that four bytes exist at
// `offset`.
int32_t ReadBrowserInt32(std::string_view bytes, size_t offset) {
    uint32_t bits = 0;
    for (int index = 3; index >= 0; --index)
        bits = (bits << 8) | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(index)]);
    return static_cast<int32_t>(bits);
}

bool IsBrowserWindowSide(int32_t value) { return value >= 1 && value <= BrowserMessageCodec::kMaxWindowSide; }

// Looks at the first eight bytes only; what may follow them is for the caller to check.
bool HasValidBrowserSize(std::string_view payload) {
    if (payload.size() < kBrowserSizeBytes) return false;
    return IsBrowserWindowSide(ReadBrowserInt32(payload, 0)) && IsBrowserWindowSide(ReadBrowserInt32(payload, 4));
}

// Only the address is folded, so `scheme` must be given in lower case.
bool StartsWithBrowserScheme(std::string_view address, std::string_view scheme) {
    if (address.size() < scheme.size()) return false;
    for (size_t index = 0; index < scheme.size(); ++index) {
        char c = address[index];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[index]) return false;
    }
    return true;
}

}  // namespace

bool BrowserMessageCodec::IsWellFormed(const BrowserMessage& message) {
    const std::string& payload = message.payload;
    if (payload.size() > kMaxPayload) return false;
    switch (ShapeOfBrowserMessage(message.type)) {
        case BrowserPayloadShape::Unknown:
            return false;
        case BrowserPayloadShape::Empty:
            return payload.empty();
        case BrowserPayloadShape::Flag:
            return payload.size() == 1 && (payload[0] == 0 || payload[0] == 1);
        case BrowserPayloadShape::Size:
            return payload.size() == kBrowserSizeBytes && HasValidBrowserSize(payload);
        case BrowserPayloadShape::SizeAndTitle:
            // The size check comes first because it guarantees eight bytes, without which the
            // subtraction would wrap. The longest payload accepted here is 8 + 256 = 264 bytes.
            return HasValidBrowserSize(payload) && payload.size() - kBrowserSizeBytes <= kMaxTitle &&
                   payload.find('\0', kBrowserSizeBytes) == std::string::npos;
        case BrowserPayloadShape::Text:
            return payload.find('\0') == std::string::npos;
    }
    return false;
}

// Compares numbers only, so an unlisted value gets a direction too; Take therefore tests for a
// known type separately.
BrowserMessageCodec::Direction BrowserMessageCodec::DirectionOf(BrowserMessageType type) {
    return static_cast<uint8_t>(type) < static_cast<uint8_t>(BrowserMessageType::Created) ? Direction::ToHelper
                                                                                           : Direction::ToClient;
}

std::string BrowserMessageCodec::Encode(const BrowserMessage& message) {
    if (!IsWellFormed(message)) return {};
    std::string bytes;
    bytes.reserve(kHeaderSize + message.payload.size());
    bytes.push_back(static_cast<char>(message.type));
    // The payload cap of 8192 (0x2000) fits the two length bytes, which are then 00 and 20 in hex.
    bytes.push_back(static_cast<char>(message.payload.size() & 0xFF));
    bytes.push_back(static_cast<char>((message.payload.size() >> 8) & 0xFF));
    bytes += message.payload;
    return bytes;
}

// Nothing is checked here: a side of 0 or an overlong title is caught only when Encode returns no
// bytes.
BrowserMessage BrowserMessageCodec::MakeSize(BrowserMessageType type, int32_t width, int32_t height,
                                             std::string_view title) {
    BrowserMessage message{type, {}};
    AppendBrowserInt32(message.payload, width);
    AppendBrowserInt32(message.payload, height);
    message.payload += title;
    return message;
}

BrowserMessage BrowserMessageCodec::MakeFlag(BrowserMessageType type, bool on) {
    return BrowserMessage{type, std::string(1, on ? '\1' : '\0')};
}

// Checks the length but not the range of the sides. On failure the outputs keep their values; a
// payload of exactly eight bytes gives an empty title.
bool BrowserMessageCodec::ReadSize(const BrowserMessage& message, int32_t& width, int32_t& height,
                                   std::string* title) {
    if (message.payload.size() < kBrowserSizeBytes) return false;
    width = ReadBrowserInt32(message.payload, 0);
    height = ReadBrowserInt32(message.payload, 4);
    if (title != nullptr) *title = message.payload.substr(kBrowserSizeBytes);
    return true;
}

// A payload of the wrong length also reads as false, just like a flag that is off.
bool BrowserMessageCodec::ReadFlag(const BrowserMessage& message) {
    return message.payload.size() == 1 && message.payload[0] == 1;
}

bool BrowserMessageCodec::IsWebPageAddress(std::string_view address) {
    size_t schemeLength = 0;
    if (StartsWithBrowserScheme(address, "http://")) {
        schemeLength = 7;
    } else if (StartsWithBrowserScheme(address, "https://")) {
        schemeLength = 8;
    } else {
        return false;
    }
    if (address.size() == schemeLength) return false;
    for (char c : address) {
        // Unsigned, so that bytes from 0x80 up do not turn negative where char is signed and get
        // refused as control characters.
        const auto byte = static_cast<uint8_t>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::string BrowserMessageCodec::CompleteWebAddress(std::string_view address) {
    if (address.empty() || address.find("://") != std::string_view::npos) return std::string(address);
    return "http://" + std::string(address);
}

bool BrowserMessageCodec::Feed(std::string_view bytes) {
    if (m_broken) return false;
    // The buffer never exceeds the cap, so this subtraction cannot wrap, while adding the two
    // sizes might. Input that fills the buffer exactly is still accepted.
    if (bytes.size() > kMaxBuffered - m_buffer.size()) {
        m_broken = true;
        m_buffer.clear();
        return false;
    }
    m_buffer.append(bytes);
    return true;
}

// One Feed may complete several messages, so call this until it returns something other than
// Ready. `message` is written only on Ready.
BrowserMessageCodec::Status BrowserMessageCodec::Take(BrowserMessage& message) {
    if (m_broken) return Status::Broken;
    if (m_buffer.size() < kHeaderSize) return Status::Incomplete;
    const auto type = static_cast<BrowserMessageType>(static_cast<uint8_t>(m_buffer[0]));
    const size_t length = static_cast<uint8_t>(m_buffer[1]) | (static_cast<size_t>(static_cast<uint8_t>(m_buffer[2])) << 8);
    const bool known = ShapeOfBrowserMessage(type) != BrowserPayloadShape::Unknown;
    // Judged from the header alone, before the payload is complete, so a bad type or length breaks
    // the connection at once instead of waiting for bytes that may never come.
    if (!known || DirectionOf(type) != m_incoming || length > kMaxPayload) {
        m_broken = true;
        m_buffer.clear();
        return Status::Broken;
    }
    // The header stays in the buffer and is parsed again on the next call.
    if (m_buffer.size() < kHeaderSize + length) return Status::Incomplete;
    BrowserMessage taken{type, m_buffer.substr(kHeaderSize, length)};
    m_buffer.erase(0, kHeaderSize + length);
    if (!IsWellFormed(taken)) {
        m_broken = true;
        m_buffer.clear();
        return Status::Broken;
    }
    message = std::move(taken);
    return Status::Ready;
}

}  // namespace platform
