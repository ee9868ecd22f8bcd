#pragma once

#include <cstdint>
#include <vector>

#include "mode/CGameMode.h"

namespace listtest {

// A game mode that writes down the windows asked for by kind instead of
// opening them, so that a link test sees the call its click makes.
class OpenUIRecordingGameMode : public CGameMode {
public:
    struct Request {
        int32_t kind = 0;
        int32_t value = 0;
    };

    void OpenUIByKind(int32_t kind, int32_t value) override { requests.push_back({kind, value}); }

    std::vector<Request> requests;
};

}  // namespace listtest
