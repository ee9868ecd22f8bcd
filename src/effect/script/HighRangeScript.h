#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <vector>

class CMorEffect;

// One call of a high-range script: a routine of the effect with the
// arguments the script passes. It answers the routine's result, or true for
// a routine that has none.
using HighRangeCall = std::function<bool(CMorEffect& effect)>;

// The call of `routine` with the values of `bound`.
template <typename Routine, typename Bound>
HighRangeCall BindCall(Routine routine, const Bound& bound) {
    return [routine, bound](CMorEffect& effect) {
        const auto invoke = [&](const auto&... values) { return (effect.*routine)(values...); };
        if constexpr (std::is_void_v<decltype(std::apply(invoke, bound))>) {
            std::apply(invoke, bound);
            return true;
        } else {
            return static_cast<bool>(std::apply(invoke, bound));
        }
    };
}

// Binds `routine` to `args`, converted once to the routine's parameter types
// as a direct call would convert them.
template <typename Result, typename... Params, typename... Args>
HighRangeCall Call(Result (CMorEffect::*routine)(Params...), Args... args) {
    return BindCall(routine, std::tuple<std::decay_t<Params>...>(args...));
}

template <typename Result, typename... Params, typename... Args>
HighRangeCall Call(Result (CMorEffect::*routine)(Params...) const, Args... args) {
    return BindCall(routine, std::tuple<std::decay_t<Params>...>(args...));
}

// The rising whoosh: `waveName` at the listener, heard from above it and
// lower with every frame up to frame 50, then from 50 below.
HighRangeCall RisingSound(const char* waveName);

// Calls made in order, `times` times over, at the frames named (on every
// frame when none is named).
struct HighRangeStep {
    std::vector<int32_t> frames;
    int32_t times = 1;
    std::vector<HighRangeCall> calls;

    bool RunsAt(int32_t frame) const;
};

// Every frame: the calls, once.
HighRangeStep Every(std::initializer_list<HighRangeCall> calls);
// At each frame of `frames`: the calls, once.
HighRangeStep At(std::initializer_list<int32_t> frames, std::initializer_list<HighRangeCall> calls);
// Every frame: the calls, `times` times over.
HighRangeStep Repeat(int32_t times, std::initializer_list<HighRangeCall> calls);

// The script of one or more effect ids of 491 to 1709, as its table row
// writes it: the steps, run in order on each frame, then the last call,
// whose result the script answers (true when there is none). A last call
// that returns false ends the effect.
struct HighRangeScript {
    std::vector<int32_t> ids;
    const char* text = "";
    std::vector<HighRangeStep> steps;
    HighRangeCall last = nullptr;

    bool Run(CMorEffect& effect) const;
};
