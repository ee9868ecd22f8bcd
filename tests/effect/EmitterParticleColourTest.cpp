#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effect/EmitterParticleColour.h"

namespace {

// Writes a component or the alpha the way one writer does.
enum class Writer { kSetAlpha, kSetColor, kSetColorAndAlpha, kSetWholeColourAndAlpha };

struct ColourWrite {
    Writer writer;
    int32_t r, g, b, alpha;
    // What the components read afterwards, and the word worked out by hand:
    // the alpha's low byte on top, then the low byte of red, green, blue.
    int16_t red, green, blue;
    int32_t alphaAfter;
    uint32_t argb;
};

void Apply(EmitterParticleColour& colour, const ColourWrite& write) {
    switch (write.writer) {
        case Writer::kSetAlpha:
            colour.SetAlpha(write.alpha);
            break;
        case Writer::kSetColor:
            colour.SetColor(write.r, write.g, write.b);
            break;
        case Writer::kSetColorAndAlpha:
            colour.SetColorAndAlpha(write.r, write.g, write.b, write.alpha);
            break;
        case Writer::kSetWholeColourAndAlpha:
            colour.SetWholeColourAndAlpha(EmitterParticleColour::MakeWholeColour(write.r, write.g, write.b),
                                          write.alpha);
            break;
    }
}

// One particle's colour through a run of writes: after each, the word the
// drawing stores is the one its components make, never the one before.
TEST(EmitterParticleColourTest, EveryWriterLeavesTheWordOfTheComponents) {
    EmitterParticleColour colour;
    EXPECT_EQ(colour.GetArgb(), 0xFFFFFFFFu);
    const std::vector<ColourWrite> writes = {
        {Writer::kSetAlpha, 0, 0, 0, 0, 255, 255, 255, 0, 0x00FFFFFFu},
        {Writer::kSetColor, 10, -1, 30, 0, 10, 255, 30, 0, 0x000AFF1Eu},
        {Writer::kSetColor, -1, -1, -1, 0, 10, 255, 30, 0, 0x000AFF1Eu},
        {Writer::kSetAlpha, 0, 0, 0, 90, 10, 255, 30, 90, 0x5A0AFF1Eu},
        {Writer::kSetColorAndAlpha, -1, 20, 300, 128, 10, 20, 300, 128, 0x800A142Cu},
        {Writer::kSetWholeColourAndAlpha, 200, 120, 40, 7, 200, 120, 40, 7, 0x07C87828u},
        // Out of byte range: only the low bits reach the word, the components keep the whole values.
        {Writer::kSetWholeColourAndAlpha, 300, -2, 256, 255, 300, -2, 256, 255, 0xFF2CFE00u},
        {Writer::kSetColorAndAlpha, 1, 2, 3, 0, 1, 2, 3, 0, 0x00010203u},
        {Writer::kSetAlpha, 0, 0, 0, 511, 1, 2, 3, 511, 0xFF010203u},
    };
    for (size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "write " << i);
        const ColourWrite& write = writes[i];
        Apply(colour, write);
        EXPECT_EQ(colour.GetRed(), write.red);
        EXPECT_EQ(colour.GetGreen(), write.green);
        EXPECT_EQ(colour.GetBlue(), write.blue);
        EXPECT_EQ(colour.GetAlpha(), write.alphaAfter);
        EXPECT_EQ(colour.GetArgb(), write.argb);
    }
}

}  // namespace
