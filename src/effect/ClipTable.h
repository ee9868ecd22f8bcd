#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The ".str" clip that the clip effect plays for each effect id. Names are
// relative to the effect clip folder; a row may also name a lighter clip for
// the reduced-effects option. The rows are constant data compiled into the
// program.

// How a row's clip name is built.
enum class ClipNameKind : uint8_t {
    kFixed,         // the clip as written
    kRandomNumber,  // "%d" filled with a number 1 to 3 drawn at every load
    kEffectNumber,  // each "%02d" filled with the effect id minus 1244
    kOwnClipName,   // the clip effect's own clip name
};

struct ClipTableRow {
    int32_t effectId;
    ClipNameKind kind;
    const char* clip;
    const char* reducedClip;  // played instead while the reduced effects are on; null: none
};

// Every row, sorted by effect id.
std::span<const ClipTableRow> GetClipTableRows();

// The clip for an effect id, or nothing for ids without a row. Reads the
// reduced-effects option at every call (exactly 1: the reduced clip where
// the row has one) and draws from the C runtime's rand() for the rows with a
// random number. `ownClipName` is the clip effect's own clip name, which the
// row of the clip-tool effect plays.
std::optional<std::string> ChooseClipForId(int32_t effectId, std::string_view ownClipName);
