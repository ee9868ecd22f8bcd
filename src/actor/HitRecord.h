#pragma once

#include <cstdint>
#include <vector>

// One due hit queued at its target (actor messages 27, 130 and 133) and
// shown there, as the record's message, once its due tick has passed.
struct HIT_RECORD {
    int32_t targetId = 0;  // the actor that shows the hit
    // The message the record is delivered as: 26, 39, 93, 94, 96, 97, 111,
    // 129, 132 or 148.
    int32_t message = 0;
    // Damage of this hit; a negative value is shown as positive in the
    // special colour, except -29999.
    int32_t damage = 0;
    int32_t dueTick = 0;  // millisecond tick at which the hit is shown
    int32_t attackerId = 0;
    int32_t hitX = -1;  // cell the target is pushed to; -1 for none
    int32_t hitY = -1;
    // Effect launched on the target: -1 none; 1567 is the scattered burst.
    int32_t firstEffect = -1;
    // Effect launched on the target: -2 marks a silent hit (no sound, no
    // fixed colour); 122 turns the target by 90 degrees instead.
    int32_t secondEffect = -1;
    int32_t total = 1;  // running total of a multi-hit sequence
    // Above 1 it becomes the target's hold cycles; otherwise it scales the
    // flinch motion speed.
    float motionFactor = 1.0f;
    uint8_t blue = 0;  // the number is shown in blue
};

// The glyphs of a floating number, lowest digit first, after the suffix
// glyph when there is one (10: thousands, 11: millions). A negative value
// counts as 0. With `abbreviate` 2,100,000,000 and above show 99999 and
// glyph 11, 100,000,000 and above the millions and glyph 11, 1,000,000 and
// above the thousands and glyph 10; without it the value is capped at 999,999.
std::vector<int32_t> MakeNumberGlyphs(int32_t value, bool abbreviate);
