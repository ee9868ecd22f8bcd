#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The messages between the client and its browser helper process. Each
// message on the connection is one type byte, the payload length as an
// unsigned 16-bit little-endian value, then the payload.
enum class BrowserMessageType : uint8_t {
    // The client asks the helper:
    Create = 1,          // i32 width, i32 height (little-endian), then the window title
    Navigate = 2,        // the address
    SetVisible = 3,      // one byte, 0 or 1
    ShowAddressBar = 4,  // one byte, 0 or 1
    SetAddressText = 5,  // the text of the address box
    SetSize = 6,         // i32 width, i32 height
    Close = 7,           // nothing: the helper closes its window and ends
    // The helper tells the client:
    Created = 32,             // nothing: the window is up
    LoadStarted = 33,         // the address being loaded
    LoadFinished = 34,        // the address that finished loading
    LoadFailed = 35,          // the address that could not be loaded
    LocationChanged = 36,     // the page's address now
    TitleChanged = 37,        // the page's title now
    NewWindowRequested = 38,  // the address a page wants to open in a new window
    AddressEntered = 39,      // the text confirmed with Enter in the address box
    PointerEntered = 40,      // nothing: the mouse came over the helper's window
    PointerLeft = 41,         // nothing: the mouse left it
    CloseRequested = 42,      // nothing: the user closed the window
    NavigationRefused = 43,   // an address that is not an http or https page
};

struct BrowserMessage {
    BrowserMessageType type = BrowserMessageType::Close;
    std::string payload;
};

// Writes and reads the messages. A reader accepts the messages of one
// direction only; a message of unknown type, of the other direction, with a
// payload beyond the caps or of the wrong shape for its type breaks the
// connection for good: the reader then hands out nothing more.
class BrowserMessageCodec {
public:
    enum class Direction { ToHelper, ToClient };
    enum class Status { Incomplete, Ready, Broken };

    static constexpr size_t kHeaderSize = 3;
    // The longest payload (addresses, titles, texts).
    static constexpr size_t kMaxPayload = 8192;
    // The longest window title.
    static constexpr size_t kMaxTitle = 256;
    // The largest width or height a window may ask for.
    static constexpr int32_t kMaxWindowSide = 16384;
    // Bytes received but not yet taken; a peer that sends more without the
    // reader taking them breaks the connection.
    static constexpr size_t kMaxBuffered = 4 * (kHeaderSize + kMaxPayload);

    explicit BrowserMessageCodec(Direction incoming) : m_incoming(incoming) {}

    // The bytes of a well-formed message; empty for any other.
    static std::string Encode(const BrowserMessage& message);
    // True when the message has a known type and a payload of its shape.
    static bool IsWellFormed(const BrowserMessage& message);
    static Direction DirectionOf(BrowserMessageType type);

    // Messages with a size (Create, SetSize) and a flag (SetVisible, ShowAddressBar).
    static BrowserMessage MakeSize(BrowserMessageType type, int32_t width, int32_t height,
                                   std::string_view title = {});
    static BrowserMessage MakeFlag(BrowserMessageType type, bool on);
    // The width and height at the start of a size message's payload, and the
    // title after them; false when the payload holds no size.
    static bool ReadSize(const BrowserMessage& message, int32_t& width, int32_t& height, std::string* title = nullptr);
    // The flag of a flag message.
    static bool ReadFlag(const BrowserMessage& message);

    // True for an http:// or https:// address (scheme in any case) with
    // something after the scheme and no blank or control character: the only
    // addresses a browser opens, whether the game or a page asks.
    static bool IsWebPageAddress(std::string_view address);
    // An address typed without a scheme ("example.org/page": the game's chat
    // words end at "//") is a web page: "http://" is put before it. Any other
    // address is returned as it is.
    static std::string CompleteWebAddress(std::string_view address);

    // Adds received bytes; false when the connection is (now) broken.
    bool Feed(std::string_view bytes);
    // The next complete message into `message`.
    Status Take(BrowserMessage& message);
    bool IsBroken() const { return m_broken; }

private:
    Direction m_incoming;
    std::string m_buffer;
    bool m_broken = false;
};

}  // namespace platform
