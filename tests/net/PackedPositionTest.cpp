/*
 * Checks the bit layout of a packed map position (3 bytes) and a packed move (6 bytes) by running
 * the encoder and the decoder against literal bytes and against each other. The tables pin the
 * layout in both directions, since a round trip alone would also pass if both sides shared the
 * same wrong bit order. The loops then cover ranges that the tables only sample. Fields follow one
 * another most significant bit first with no padding, so a field may cross a byte boundary.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "net/PackedPosition.h"

namespace {

struct PositionCase {
    const char* name;
    std::array<uint8_t, 3> bytes;
    PackedPosition position;
};

// In the first row 1F 45 26 reads as 0001111101 0001010010 0110 in binary: x takes the first byte
// and the top two bits of the second (125), y the next ten bits (82) and the direction the last
// four (6). Rows with one field at its limit show that it does not spill into a neighbour.
const PositionCase kPositionCases[] = {
    {"a cell with direction 6", {0x1F, 0x45, 0x26}, {125, 82, 6}},
    {"all zero", {0x00, 0x00, 0x00}, {0, 0, 0}},
    {"all bits set", {0xFF, 0xFF, 0xFF}, {1023, 1023, 15}},
    {"x 1", {0x00, 0x40, 0x00}, {1, 0, 0}},
    {"y 1", {0x00, 0x00, 0x10}, {0, 1, 0}},
    {"direction 1", {0x00, 0x00, 0x01}, {0, 0, 1}},
    {"x 1023 alone", {0xFF, 0xC0, 0x00}, {1023, 0, 0}},
    {"y 1023 alone", {0x00, 0x3F, 0xF0}, {0, 1023, 0}},
    {"direction 15 alone", {0x00, 0x00, 0x0F}, {0, 0, 15}},
    {"x 512, y 512, direction 8", {0x80, 0x20, 0x08}, {512, 512, 8}},
};

TEST(PackedPositionTest, DecodesAndEncodesTheThreeBytes) {
    for (const PositionCase& c : kPositionCases) {
        const PackedPosition decoded = UnpackPosition(c.bytes.data());
        EXPECT_EQ(decoded.x, c.position.x) << c.name;
        EXPECT_EQ(decoded.y, c.position.y) << c.name;
        EXPECT_EQ(decoded.direction, c.position.direction) << c.name;
        EXPECT_EQ(PackPosition(c.position.x, c.position.y, c.position.direction), c.bytes) << c.name;
    }
}

TEST(PackedPositionTest, EveryDirectionSitsInTheLastFourBitsAlone) {
    for (int32_t direction = 0; direction < 8; ++direction) {
        const std::array<uint8_t, 3> bytes = PackPosition(1023, 0, direction);
        EXPECT_EQ(bytes, (std::array<uint8_t, 3>{0xFF, 0xC0, static_cast<uint8_t>(direction)})) << direction;
        const PackedPosition decoded = UnpackPosition(bytes.data());
        EXPECT_EQ(decoded.x, 1023) << direction;
        EXPECT_EQ(decoded.y, 0) << direction;
        EXPECT_EQ(decoded.direction, direction);
    }
}

TEST(PackedPositionTest, EveryCellRoundTrips) {
    for (int32_t x = 0; x < 1024; ++x) {
        for (int32_t y = 0; y < 1024; ++y) {
            // Ties the direction to the cell, so it runs through all sixteen values and differs
            // between adjacent cells.
            const int32_t direction = (x + y) & 0x0F;
            const std::array<uint8_t, 3> bytes = PackPosition(x, y, direction);
            const PackedPosition decoded = UnpackPosition(bytes.data());
            // FAIL returns from the test, so out of 1,048,576 cells only the first wrong one is
            // reported.
            if (decoded.x != x || decoded.y != y || decoded.direction != direction) {
                FAIL() << "cell " << x << ", " << y << " came back as " << decoded.x << ", " << decoded.y
                       << " facing " << decoded.direction;
            }
        }
    }
}

// Out-of-range input is cut to the field width, not clamped or refused: 1024 + 82 is 1106, whose
// low ten bits are 82, and 0x16 keeps 6.
TEST(PackedPositionTest, EncodingKeepsOnlyTheFieldWidths) {
    // 1024 has no bit inside a 10-bit field; direction 0x1F keeps its low four bits.
    EXPECT_EQ(PackPosition(1024, 1024 + 82, 0x16), PackPosition(0, 82, 6));
    // -1 has all its bits set, so the low ten give 1023; the higher ones must not leak into the
    // other fields.
    EXPECT_EQ(PackPosition(-1, 0, 0), PackPosition(1023, 0, 0));
}

struct MoveCase {
    const char* name;
    std::array<uint8_t, 6> bytes;
    PackedMove move;
};

// In the first row x1 takes the low four bits of byte 2 and the top six of byte 3 (0010 000010,
// 130), and y1 the last two bits of byte 3 and all of byte 4 (90).
const MoveCase kMoveCases[] = {
    {"a move to the north-east", {0x1F, 0x45, 0x22, 0x08, 0x5A, 0x88}, {125, 82, 130, 90, 8, 8}},
    {"all zero", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    {"all bits set", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {1023, 1023, 1023, 1023, 15, 15}},
    {"x0 1", {0x00, 0x40, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
    {"y0 1", {0, 0, 0x10, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
    {"x1 1", {0, 0, 0, 0x04, 0, 0}, {0, 0, 1, 0, 0, 0}},
    {"y1 1", {0, 0, 0, 0, 0x01, 0}, {0, 0, 0, 1, 0, 0}},
    {"sx 1", {0, 0, 0, 0, 0, 0x10}, {0, 0, 0, 0, 1, 0}},
    {"sy 1", {0, 0, 0, 0, 0, 0x01}, {0, 0, 0, 0, 0, 1}},
    {"x1 1023 alone", {0, 0, 0x0F, 0xFC, 0, 0}, {0, 0, 1023, 0, 0, 0}},
    {"y1 1023 alone", {0, 0, 0, 0x03, 0xFF, 0}, {0, 0, 0, 1023, 0, 0}},
    {"sub-cells 15 and 0", {0, 0, 0, 0, 0, 0xF0}, {0, 0, 0, 0, 15, 0}},
    {"sub-cells 0 and 15", {0, 0, 0, 0, 0, 0x0F}, {0, 0, 0, 0, 0, 15}},
};

// Compares field by field, so a failure shows which field differs; the name tells which case it
// was.
void ExpectMove(const PackedMove& actual, const PackedMove& expected, const char* name) {
    EXPECT_EQ(actual.x0, expected.x0) << name;
    EXPECT_EQ(actual.y0, expected.y0) << name;
    EXPECT_EQ(actual.x1, expected.x1) << name;
    EXPECT_EQ(actual.y1, expected.y1) << name;
    EXPECT_EQ(actual.sx, expected.sx) << name;
    EXPECT_EQ(actual.sy, expected.sy) << name;
}

TEST(PackedMoveTest, DecodesAndEncodesTheSixBytes) {
    for (const MoveCase& c : kMoveCases) {
        ExpectMove(UnpackMove(c.bytes.data()), c.move, c.name);
        EXPECT_EQ(PackMove(c.move), c.bytes) << c.name;
    }
}

// Each single bit of each field lands on its own bit of the 48-bit string,
// most significant first, in field order.
TEST(PackedMoveTest, EachFieldBitHasItsOwnPlace) {
    struct Field {
        int32_t PackedMove::*member;
        int32_t firstBit;
        int32_t width;
    };
    const Field fields[] = {{&PackedMove::x0, 0, 10},  {&PackedMove::y0, 10, 10}, {&PackedMove::x1, 20, 10},
                            {&PackedMove::y1, 30, 10}, {&PackedMove::sx, 40, 4},  {&PackedMove::sy, 44, 4}};
    for (const Field& field : fields) {
        for (int32_t bit = 0; bit < field.width; ++bit) {
            // The expected bytes hold a single set bit, so this relies on a default PackedMove
            // having all its fields zero.
            PackedMove move;
            move.*field.member = 1 << bit;
            const std::array<uint8_t, 6> bytes = PackMove(move);
            // Turns a bit counted from the field's low end into a position counted from the start
            // of the string. For x1 and bit 0 this is 20 + 10 - 1 - 0 = 29, which is byte 3 and
            // mask 0x80 >> 5 = 0x04, as in the "x1 1" row.
            const int32_t stringBit = field.firstBit + field.width - 1 - bit;
            std::array<uint8_t, 6> expected{};
            expected[static_cast<size_t>(stringBit / 8)] = static_cast<uint8_t>(0x80 >> (stringBit % 8));
            EXPECT_EQ(bytes, expected) << "field at " << field.firstBit << ", bit " << bit;
            EXPECT_EQ(UnpackMove(expected.data()).*field.member, 1 << bit) << "field at " << field.firstBit;
        }
    }
}

TEST(PackedMoveTest, MovesRoundTripOverTheWholeRange) {
    for (int32_t a = 0; a < 1024; a += 7) {
        for (int32_t sub = 0; sub < 16; ++sub) {
            // The masks keep x1 and y1 within ten bits, as an oversized value would not come back
            // unchanged. The different factors make the fields differ: a = 7 and sub = 2 give 7,
            // 1016, 35, 79, 2, 13.
            const PackedMove move{a, 1023 - a, (a * 5) & 0x3FF, (a * 11 + sub) & 0x3FF, sub, 15 - sub};
            const std::array<uint8_t, 6> bytes = PackMove(move);
            const PackedMove decoded = UnpackMove(bytes.data());
            ExpectMove(decoded, move, "round trip");
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
