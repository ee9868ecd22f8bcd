#pragma once

#include "platform/Clipboard.h"

namespace platform {

// The system clipboard through SDL; SDL's video subsystem must be running.
class SdlClipboard final : public Clipboard {
public:
    bool SetText(std::string_view utf8) override;
    std::optional<std::string> GetText() const override;
};

}  // namespace platform
