#pragma once

#include <cstdint>
#include <vector>

class CMorEffect;

// One row of an effect script table: the effect ids that run one case, the
// case as the table writes it, and the code that runs it. The code returns
// false when the case ends the effect.
struct EffectCaseRow {
    std::vector<int32_t> ids;
    const char* script = "";
    bool (*run)(CMorEffect& effect) = nullptr;
};
