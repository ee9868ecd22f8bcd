#pragma once

#include <optional>
#include <string>

#include "platform/Clipboard.h"

namespace testkit {

// An in-memory clipboard. `broken` makes every access fail, as a clipboard
// that another program holds open.
class FakeClipboard final : public platform::Clipboard {
public:
    bool SetText(std::string_view utf8) override {
        if (broken) return false;
        text = std::string(utf8);
        return true;
    }
    std::optional<std::string> GetText() const override {
        if (broken) return std::nullopt;
        return text;
    }

    std::optional<std::string> text;
    bool broken = false;
};

}  // namespace testkit
