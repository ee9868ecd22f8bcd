#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class CEffectPrim;
class C3dMatrix;

// The per-frame step of a primitive kind: false ends the primitive at once
// (without counting the frame).
using PrimStep = bool (*)(CEffectPrim&);
// The drawing of a primitive kind, with the frame's view matrix.
using PrimDrawing = void (*)(CEffectPrim&, const C3dMatrix&);

// The step and the drawing of every primitive id 0..173. An id without a
// step only counts its frames and ends with its lifetime; an id without a
// drawing draws nothing. Every primitive family registers its kinds here
// once, when the table is first used.
class PrimKindTable {
public:
    static constexpr int32_t kKindCount = 174;
    // The id reported as illegal even though it lies in the range.
    static constexpr int32_t kIllegalId = 83;

    PrimKindTable() = default;

    void SetStep(int32_t primId, PrimStep step);
    void SetDrawing(int32_t primId, PrimDrawing drawing);
    // Null for an id outside 0..173 or without an entry. The look-ups are
    // inline: every primitive makes them on every frame.
    PrimStep GetStep(int32_t primId) const {
        return InKindRange(primId) ? m_steps[static_cast<size_t>(primId)] : nullptr;
    }
    PrimDrawing GetDrawing(int32_t primId) const {
        return InKindRange(primId) ? m_drawings[static_cast<size_t>(primId)] : nullptr;
    }
    // False for ids outside 0..173 and for id 83: the process step reports them.
    static bool IsLegalId(int32_t primId) { return InKindRange(primId) && primId != kIllegalId; }

private:
    static bool InKindRange(int32_t primId) { return primId >= 0 && primId < kKindCount; }

    std::array<PrimStep, kKindCount> m_steps{};
    std::array<PrimDrawing, kKindCount> m_drawings{};
};

// A table with every primitive family registered.
PrimKindTable BuildPrimKindTable();
// The table of the running program, built on first use. Inline: every
// primitive reaches it on every frame, to step and to draw.
inline const PrimKindTable& GetPrimKindTable() {
    static const PrimKindTable table = BuildPrimKindTable();
    return table;
}
// Calls the registration function of every primitive family on `table`.
void RegisterAllPrimKinds(PrimKindTable& table);
