#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The system's text clipboard. Text is UTF-8; the game converts it to and
// from its code page itself.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Replaces the clipboard's content with the text; false when the
    // clipboard could not be written.
    virtual bool SetText(std::string_view utf8) = 0;
    // The clipboard's text; nothing when it holds no text or cannot be read.
    virtual std::optional<std::string> GetText() const = 0;
};

}  // namespace platform
