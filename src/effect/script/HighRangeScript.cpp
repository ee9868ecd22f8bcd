/*
 * Builds script steps and plays them on an effect, one pass per frame. Steps whose frames match
 * make their calls in order, and then the last call gives the result.
 */
#include "effect/script/HighRangeScript.h"

#include <algorithm>

#include "effect/CMorEffect.h"

HighRangeCall RisingSound(const char* waveName) {
    // Only the pointer is kept, so the name must outlive the script, as a string literal does.
    return [waveName](CMorEffect& effect) {
        const int32_t frame = effect.m_stateCnt;
        // 5 at frame 0, -45 at frame 50, then -50 from frame 51 on.
        effect.PlayListenerSound(waveName, frame <= 50 ? static_cast<float>(5 - frame) : -50.0f);
        return true;
    };
}

bool HighRangeStep::RunsAt(int32_t frame) const {
    return frames.empty() || std::find(frames.begin(), frames.end(), frame) != frames.end();
}

HighRangeStep Every(std::initializer_list<HighRangeCall> calls) { return HighRangeStep{{}, 1, calls}; }

HighRangeStep At(std::initializer_list<int32_t> frames, std::initializer_list<HighRangeCall> calls) {
    return HighRangeStep{frames, 1, calls};
}

HighRangeStep Repeat(int32_t times, std::initializer_list<HighRangeCall> calls) {
    return HighRangeStep{{}, times, calls};
}

bool HighRangeScript::Run(CMorEffect& effect) const {
    for (const HighRangeStep& step : steps) {
        // Read on each step: a call may move the frame counter.
        if (!step.RunsAt(effect.m_stateCnt)) continue;
        for (int32_t n = 0; n < step.times; ++n) {
            // The answers of these calls are dropped.
            for (const HighRangeCall& call : step.calls) call(effect);
        }
    }
    return last ? last(effect) : true;
}
