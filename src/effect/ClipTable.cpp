/*
 * Turns an effect id into the name of the clip to play. A binary search over the constant rows
 * finds the id's row, and the row's kind then decides between a pattern with a number filled in,
 * the caller's own name and a fixed name. Nothing is kept between calls, so a random row can give
 * another name each time.
 */
#include "effect/ClipTable.h"

#include <algorithm>

#include "app/CClientState.h"
#include "effect/EffectLookups.h"

namespace {

#include "effect/ClipTable.inc"

// The first effect id whose clip carries a two-digit number.
constexpr int32_t kFirstNumberedClipId = 1244;
// Random clip numbers run from 1 to this.
constexpr int kRandomClipCount = 3;

std::string TwoDigits(int number) {
    std::string digits = std::to_string(number);
    return digits.size() < 2 ? "0" + digits : digits;
}

// The pattern with every "%d" replaced by the number and every "%02d" by the
// number written with at least two digits.
std::string FillClipPattern(std::string_view pattern, int number) {
    constexpr std::string_view kPlain = "%d";
    constexpr std::string_view kTwoDigit = "%02d";
    std::string name;
    size_t at = 0;
    while (at < pattern.size()) {
        const std::string_view rest = pattern.substr(at);
        if (rest.starts_with(kPlain)) {
            name += std::to_string(number);
            at += kPlain.size();
        } else if (rest.starts_with(kTwoDigit)) {
            name += TwoDigits(number);
            at += kTwoDigit.size();
        } else {
            // A percent sign that starts neither form is copied like any other character.
            name += pattern[at];
            ++at;
        }
    }
    return name;
}

const ClipTableRow* FindClipTableRow(int32_t effectId) {
    const std::span<const ClipTableRow> rows = GetClipTableRows();
    // Needs the rows sorted by id. The search stops at the first row not below the id, which may
    // belong to a higher id, hence the equality check.
    const auto row = std::lower_bound(rows.begin(), rows.end(), effectId,
                                      [](const ClipTableRow& r, int32_t id) { return r.effectId < id; });
    if (row == rows.end() || row->effectId != effectId) return nullptr;
    return &*row;
}

}  // namespace

std::span<const ClipTableRow> GetClipTableRows() { return kClipTableRows; }

std::optional<std::string> ChooseClipForId(int32_t effectId, std::string_view ownClipName) {
    const ClipTableRow* row = FindClipTableRow(effectId);
    if (row == nullptr) return std::nullopt;
    switch (row->kind) {
        case ClipNameKind::kRandomNumber:
            // A draw of 7 gives 7 % 3 + 1 = 2.
            return FillClipPattern(row->clip, EffectRandom() % kRandomClipCount + 1);
        case ClipNameKind::kEffectNumber:
            // Id 1250 gives 6, which "%02d" writes as 06.
            return FillClipPattern(row->clip, effectId - kFirstNumberedClipId);
        case ClipNameKind::kOwnClipName:
            return std::string(ownClipName);
        case ClipNameKind::kFixed:
            break;
    }
    // Only fixed rows get here; the other kinds have returned.
    const bool reducedEffects = GetClientState().m_minEffect == 1;
    if (reducedEffects && row->reducedClip != nullptr) return std::string(row->reducedClip);
    return std::string(row->clip);
}
