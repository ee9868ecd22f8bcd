#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class UIWindow;
struct ITEM_RECORD;

// An item's shown name as a row of segments in a fixed text buffer of 256
// bytes. Each write appends a piece and ends a segment there; segment k runs
// from the end of segment k - 1 (the buffer start for k = 0) to ends[k].
// A piece that does not fit is cut at a whole character, so the text always
// stays NUL-terminated inside the buffer.
class ItemTextSegments {
public:
    static constexpr size_t kCapacity = 256;
    static constexpr int32_t kNoSignerSegment = -1;

    // Appends `piece` (as much as fits) and ends a segment after it.
    void Write(std::string_view piece);
    // Ends an empty segment at the current position.
    void RepeatEnd();

    const char* Text() const { return m_text.data(); }
    size_t Length() const { return m_length; }
    const std::vector<size_t>& Ends() const { return m_ends; }
    // The segment texts, one per end.
    std::vector<std::string_view> Segments() const;

    // Where the signer's name starts (a byte offset), or kNoSignerSegment,
    // and the colour it is drawn in (0x00BBGGRR).
    int32_t signerStart = kNoSignerSegment;
    uint32_t signerColour = 0;

private:
    std::array<char, kCapacity> m_text{};
    size_t m_length = 0;
    std::vector<size_t> m_ends;
};

// The signer's colour when the name is known, and when it is not.
inline constexpr uint32_t kSignerNameColour = 0xE04040;
inline constexpr uint32_t kSignerUnknownColour = 0x4040E0;

// Writes the item's shown name into `out` as segments: refine, card words,
// name, signed-item words, the signer's name and the slot count, in the
// order the item's kind and the service type ask. With `extraBreak` an
// empty segment follows the signer of a signed slotted item; with
// `slotCount` the slot count ends the name of an unsigned item. `window`
// is queued for a redraw when the signer's name is not known yet. Always 1.
int32_t ComposeItemText(UIWindow* window, const ITEM_RECORD& item, ItemTextSegments& out, bool extraBreak,
                        bool slotCount);
