// The messages between the client and its browser helper, read by either
// side: whatever the other process sends, the reader hands out only
// well-formed messages of its own direction and stays within its caps.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/BrowserMessageCodec.h"

namespace fuzz {

namespace {

using platform::BrowserMessage;
using platform::BrowserMessageCodec;
using platform::BrowserMessageType;

Bytes BrowserSeed(const std::vector<BrowserMessage>& messages) {
    std::string bytes;
    for (const BrowserMessage& message : messages) bytes += BrowserMessageCodec::Encode(message);
    return Bytes(bytes.begin(), bytes.end());
}

// Feeds `bytes` in pieces whose sizes the first byte varies, taking every
// message after each piece; true when at least one message was taken.
bool ReadBrowserMessages(BrowserMessageCodec::Direction direction, const Bytes& bytes) {
    BrowserMessageCodec reader(direction);
    const size_t piece = bytes.empty() ? 1 : 1 + bytes[0] % 64;
    size_t taken = 0;
    for (size_t offset = 0; offset < bytes.size(); offset += piece) {
        const size_t length = std::min(piece, bytes.size() - offset);
        if (!reader.Feed(std::string_view(reinterpret_cast<const char*>(bytes.data() + offset), length))) break;
        BrowserMessage message;
        while (reader.Take(message) == BrowserMessageCodec::Status::Ready) {
            // A message handed out is one that could have been sent.
            if (!BrowserMessageCodec::IsWellFormed(message) || BrowserMessageCodec::DirectionOf(message.type) != direction)
                std::abort();
            ++taken;
        }
    }
    return taken > 0;
}

}  // namespace

std::vector<FuzzTarget> BrowserMessageTargets() {
    return {
        {"browser messages to the helper",
         [] {
             return std::vector<Bytes>{
                 BrowserSeed({BrowserMessageCodec::MakeSize(BrowserMessageType::Create, 716, 537, "Morvania"),
                              {BrowserMessageType::Navigate, "http://127.0.0.1:8080/page"},
                              BrowserMessageCodec::MakeFlag(BrowserMessageType::ShowAddressBar, true),
                              {BrowserMessageType::SetAddressText, "http://127.0.0.1:8080/page"},
                              BrowserMessageCodec::MakeSize(BrowserMessageType::SetSize, 715, 511),
                              BrowserMessageCodec::MakeFlag(BrowserMessageType::SetVisible, false),
                              {BrowserMessageType::Close, ""}}),
             };
         },
         [](const Bytes& bytes) { return ReadBrowserMessages(BrowserMessageCodec::Direction::ToHelper, bytes); }},
        {"browser messages to the client",
         [] {
             return std::vector<Bytes>{
                 BrowserSeed({{BrowserMessageType::Created, ""},
                              {BrowserMessageType::LoadStarted, "http://127.0.0.1:8080/page"},
                              {BrowserMessageType::LocationChanged, "http://127.0.0.1:8080/page"},
                              {BrowserMessageType::TitleChanged, "Page"},
                              {BrowserMessageType::LoadFinished, "http://127.0.0.1:8080/page"},
                              {BrowserMessageType::NewWindowRequested, "http://127.0.0.1:8080/popup"},
                              {BrowserMessageType::PointerEntered, ""},
                              {BrowserMessageType::AddressEntered, "http://typed.example/"},
                              {BrowserMessageType::PointerLeft, ""},
                              {BrowserMessageType::NavigationRefused, "file:///etc/passwd"},
                              {BrowserMessageType::LoadFailed, "http://127.0.0.1:1/"},
                              {BrowserMessageType::CloseRequested, ""}}),
             };
         },
         [](const Bytes& bytes) { return ReadBrowserMessages(BrowserMessageCodec::Direction::ToClient, bytes); }},
    };
}

}  // namespace fuzz
