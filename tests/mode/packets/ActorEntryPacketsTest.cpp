/*
 * Checks that the parser of actor appearance packets reads each field from the right offset, for
 * 13 standing and 6 moving forms. Each form is a row of offsets and widths; CheckLayout writes
 * distinct values at those places, remembers them, parses the packet and compares. One routine
 * therefore serves all forms, and a new form needs only a row and the new total in the count
 * check. A second test probes the minimum length of the standing forms from both sides.
 */
#include "mode/packets/ActorEntryPackets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/PackedPosition.h"

namespace actorentrytest {

using actorpacket::ActorEntryPacket;
using actorpacket::ParseActorEntry;

// Where a field lies in one packet form: its offset and width in bytes; a
// negative offset for a field the form does not carry. The weapon of the
// forms that give it in 16 bits lends its sign to the left hand (kSign).
struct Field {
    // Counted from the start of the packet, id word included.
    int offset;
    // 0 for a name, whose length follows from the packet's size and not from the row.
    int width;
};
// Put skips it because its offset is negative, and hands back 0 as the value expected from the
// parser.
constexpr Field kNone{-1, 0};
// Also negative, but with an offset of its own, since CheckLayout tells the two markers apart by
// offset alone.
constexpr Field kSign{-2, 0};

// Shorthands for the rows below: one, two and four bytes. The width also picks the kind of value
// Put writes: small positive for one byte, negative for two, large positive for four.
Field B(int offset) { return {offset, 1}; }
Field W(int offset) { return {offset, 2}; }
Field L(int offset) { return {offset, 4}; }

// One appearance packet form, written from the wire format: every field's place.
struct Layout {
    // Names the form in the trace of a failed check.
    const char* label;
    uint16_t id;
    int length;  // the fixed length, or the minimum of a variable form
    // A variable form carries its own total length in the word after the id, which is why its
    // fields start at offset 4 and not 2.
    bool variable;
    // Decides whether the place is a 6-byte move or a 3-byte position, and whether the result is
    // read from the move or the stand record.
    bool moving;
    // The rows fill these by position, so the order here and the order of the columns must change
    // together. Two swapped fields of the same type would still compile.
    Field objectType, id4, speed, bodyState, healthState, effectState, job, head, weapon, leftHand,
        headgearBottom, moveStartTime, shield, headgearTop, headgearMid, headPalette, bodyPalette, headDir, robe,
        guildId, emblemVersion, markValue, markFlags, entryValueD, sex, place, entryValueA, entryValueB,
        standState, baseLevel, fontType, name;
};

// clang-format off
std::vector<Layout> StandLayouts() {
    // name, id, length, variable, moving,
    // object type, id, speed, body, health, effect, job, head, weapon, left hand,
    // headgear bottom, move start, shield, headgear top, headgear mid, head palette, body palette, head dir, robe,
    // guild id, emblem version, mark value, mark flags, value D, sex, position, value A, value B,
    // stand state, base level, font type, name
    return {
        {"0x0078", 0x0078, 55, false, false,
         B(2), L(3), W(7), W(9), W(11), W(13), W(15), W(17), W(19), kSign,
         W(21), kNone, W(23), W(25), W(27), W(29), W(31), W(33), kNone,
         L(35), W(39), W(41), W(43), B(45), B(46), {47, 3}, B(50), B(51),
         B(52), W(53), kNone, kNone},
        {"0x0079", 0x0079, 53, false, false,
         kNone, L(2), W(6), W(8), W(10), W(12), W(14), W(16), W(18), kSign,
         W(20), kNone, W(22), W(24), W(26), W(28), W(30), W(32), kNone,
         L(34), W(38), W(40), W(42), B(44), B(45), {46, 3}, B(49), B(50),
         kNone, W(51), kNone, kNone},
        {"0x007C", 0x007C, 44, false, false,
         B(2), L(3), W(7), W(9), W(11), W(13), W(21), W(15), W(17), kSign,
         W(19), kNone, W(23), W(25), W(27), W(29), W(31), W(33), kNone,
         kNone, kNone, kNone, kNone, B(35), B(36), {37, 3}, B(40), B(41),
         kNone, W(42), kNone, kNone},
        {"0x01D8", 0x01D8, 58, false, false,
         kNone, L(2), W(6), W(8), W(10), W(12), W(14), W(16), L(18), L(22),
         W(26), kNone, kNone, W(28), W(30), W(32), W(34), W(36), kNone,
         L(38), W(42), W(44), W(46), B(48), B(49), {50, 3}, B(53), B(54),
         B(55), W(56), kNone, kNone},
        {"0x01D9", 0x01D9, 57, false, false,
         kNone, L(2), W(6), W(8), W(10), W(12), W(14), W(16), L(18), L(22),
         W(26), kNone, kNone, W(28), W(30), W(32), W(34), W(36), kNone,
         L(38), W(42), W(44), W(46), B(48), B(49), {50, 3}, B(53), B(54),
         kNone, W(55), kNone, kNone},
        {"0x022A", 0x022A, 62, false, false,
         kNone, L(2), W(6), W(8), W(10), L(12), W(16), W(18), L(20), L(24),
         W(28), kNone, kNone, W(30), W(32), W(34), W(36), W(38), kNone,
         L(40), W(44), W(46), L(48), B(52), B(53), {54, 3}, B(57), B(58),
         B(59), W(60), kNone, kNone},
        {"0x022B", 0x022B, 61, false, false,
         kNone, L(2), W(6), W(8), W(10), L(12), W(16), W(18), L(20), L(24),
         W(28), kNone, kNone, W(30), W(32), W(34), W(36), W(38), kNone,
         L(40), W(44), W(46), L(48), B(52), B(53), {54, 3}, B(57), B(58),
         kNone, W(59), kNone, kNone},
        {"0x02EE", 0x02EE, 64, false, false,
         kNone, L(2), W(6), W(8), W(10), L(12), W(16), W(18), L(20), L(24),
         W(28), kNone, kNone, W(30), W(32), W(34), W(36), W(38), kNone,
         L(40), W(44), W(46), L(48), B(52), B(53), {54, 3}, B(57), B(58),
         B(59), W(60), W(62), kNone},
        {"0x02ED", 0x02ED, 63, false, false,
         kNone, L(2), W(6), W(8), W(10), L(12), W(16), W(18), L(20), L(24),
         W(28), kNone, kNone, W(30), W(32), W(34), W(36), W(38), kNone,
         L(40), W(44), W(46), L(48), B(52), B(53), {54, 3}, B(57), B(58),
         kNone, W(59), W(61), kNone},
        {"0x07F9", 0x07F9, 67, true, false,
         B(4), L(5), W(9), W(11), W(13), L(15), W(19), W(21), L(23), L(27),
         W(31), kNone, kNone, W(33), W(35), W(37), W(39), W(41), W(43),
         L(45), W(49), W(51), L(53), B(57), B(58), {59, 3}, B(62), B(63),
         B(64), W(65), W(67), {69, 0}},
        {"0x0857", 0x0857, 69, true, false,
         B(4), L(5), W(9), W(11), W(13), L(15), W(19), W(21), L(23), L(27),
         W(31), kNone, kNone, W(33), W(35), W(37), W(39), W(41), W(43),
         L(45), W(49), W(51), L(53), B(57), B(58), {59, 3}, B(62), B(63),
         B(64), W(65), W(67), {69, 0}},
        {"0x07F8", 0x07F8, 66, true, false,
         B(4), L(5), W(9), W(11), W(13), L(15), W(19), W(21), L(23), L(27),
         W(31), kNone, kNone, W(33), W(35), W(37), W(39), W(41), W(43),
         L(45), W(49), W(51), L(53), B(57), B(58), {59, 3}, B(62), B(63),
         kNone, W(64), W(66), {68, 0}},
        {"0x0858", 0x0858, 68, true, false,
         B(4), L(5), W(9), W(11), W(13), L(15), W(19), W(21), L(23), L(27),
         W(31), kNone, kNone, W(33), W(35), W(37), W(39), W(41), W(43),
         L(45), W(49), W(51), L(53), B(57), B(58), {59, 3}, B(62), B(63),
         kNone, W(64), W(66), {68, 0}},
    };
}

std::vector<Layout> MoveLayouts() {
    // The same columns; "position" is the 6-byte packed move, and the move
    // forms carry no values A and B and no stand state.
    const Layout moveD{"0x02EC", 0x02EC, 71, false, true,
         B(4), L(5), W(9), W(11), W(13), L(15), W(19), W(21), L(23), L(27),
         W(31), L(33), kNone, W(37), W(39), W(41), W(43), W(45), W(47),
         L(49), W(53), W(55), L(57), B(61), B(62), {63, 6}, kNone, kNone,
         kNone, W(71), W(73), {75, 0}};
    // The two variable move forms share every offset with 0x02EC and differ in id, minimum length
    // and having a length word that counts.
    Layout moveD2 = moveD;
    moveD2.label = "0x07F7";
    moveD2.id = 0x07F7;
    // 73 bytes reach past the base level at 71 but stop before the font type at 73; the 75 of the
    // next form takes in both.
    moveD2.length = 73;
    moveD2.variable = true;
    Layout moveD3 = moveD2;
    moveD3.label = "0x0856";
    moveD3.id = 0x0856;
    moveD3.length = 75;
    return {
        {"0x007B", 0x007B, 60, false, true,
         kNone, L(2), W(6), W(8), W(10), W(12), W(14), W(16), W(18), kSign,
         W(20), L(22), W(26), W(28), W(30), W(32), W(34), W(36), kNone,
         L(38), W(42), W(44), W(46), B(48), B(49), {50, 6}, kNone, kNone,
         kNone, W(58), kNone, kNone},
        {"0x01DA", 0x01DA, 64, false, true,
         kNone, L(2), W(6), W(8), W(10), W(12), W(14), W(16), L(18), L(22),
         W(26), L(28), kNone, W(32), W(34), W(36), W(38), W(40), kNone,
         L(42), W(46), W(48), W(50), B(52), B(53), {54, 6}, kNone, kNone,
         kNone, W(62), kNone, kNone},
        {"0x022C", 0x022C, 69, false, true,
         B(2), L(3), W(7), W(9), W(11), L(13), W(17), W(19), L(21), L(25),
         W(29), L(31), kNone, W(35), W(37), W(39), W(41), W(43), kNone,
         L(45), W(49), W(51), L(53), B(57), B(58), {59, 6}, kNone, kNone,
         kNone, W(67), kNone, kNone},
        moveD, moveD2, moveD3,
    };
}
// clang-format on

constexpr char kName[] = "Wanderer";
// Negative, so that the left hand derived from its sign is -1 and differs from the 0 of an absent
// field.
constexpr int32_t kSignedWeapon = -5;

// Writes each carried field with a value of its own and keeps what the
// decoder must give back for it.
class PacketWriter {
public:
    // Bytes that no field claims stay zero, so a value read from a wrong place tends to differ
    // from the one written.
    explicit PacketWriter(size_t size) : bytes(size, 0) {}

    // The next distinct value that fits the width, written at the field.
    int32_t Put(const Field& field) {
        // An absent field does not use up a serial number, and the 0 returned doubles as the
        // expected value, because the parser leaves fields its form lacks at 0.
        if (field.offset < 0 || field.width == 0) return 0;
        ++m_serial;
        int32_t value = 0;
        switch (field.width) {
            case 1:
                // The longest form writes 28 fields, so the serial stays small and the sum fits
                // one byte.
                value = 100 + m_serial;  // one byte, unsigned
                break;
            case 2:
                // The first field would get -1037, bytes f3 fb. Read as unsigned it would come
                // back as 64499, so a lost sign shows at once.
                value = -1000 - 37 * m_serial;  // two bytes, signed
                break;
            default:
                // The upper bytes 01 02 03 differ, so a wrong byte order or a read of only two
                // bytes gives another number.
                value = 0x01020300 + m_serial;
                break;
        }
        // Low byte first. The checked access throws if a row places a field beyond the packet,
        // instead of writing outside the buffer.
        for (int i = 0; i < field.width; ++i) bytes.at(static_cast<size_t>(field.offset + i)) = Byte(value, i);
        return value;
    }
    // Writes a given value without using a serial number: the id, the length word and the signed
    // weapon.
    void PutWord(int offset, int32_t value) {
        bytes.at(static_cast<size_t>(offset)) = Byte(value, 0);
        bytes.at(static_cast<size_t>(offset + 1)) = Byte(value, 1);
    }

    // Public because the packed position and the name are copied in directly, without Put.
    std::vector<uint8_t> bytes;

private:
    static uint8_t Byte(int32_t value, int index) {
        // Shifting the unsigned copy avoids relying on how a negative number shifts. For -5 the
        // low two bytes are fb and ff.
        return static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * index));
    }
    int32_t m_serial = 0;
};

// The packet's size: the fixed length, or room for the name of a variable form.
size_t PacketSize(const Layout& layout) {
    if (!layout.variable) return static_cast<size_t>(layout.length);
    // The terminating zero of the name is left out, so the name ends where the packet ends: for
    // 0x07F9 that is 69 + 8 = 77 bytes.
    return static_cast<size_t>(layout.name.offset) + sizeof(kName) - 1;
}

// Builds the packet of a layout with every field set and checks that each
// decoded field holds the value written at its offset.
void CheckLayout(const Layout& layout) {
    SCOPED_TRACE(layout.label);
    const size_t size = PacketSize(layout);
    PacketWriter w(size);
    w.PutWord(0, layout.id);
    // The length word has to hold the real size, name included, and must be in place before
    // parsing.
    if (layout.variable) w.PutWord(2, static_cast<int32_t>(size));

    // Each result is kept under its own name for the comparison below. The order of the calls only
    // decides which serial a field gets.
    const int32_t objectType = w.Put(layout.objectType);
    const int32_t id = w.Put(layout.id4);
    const int32_t speed = w.Put(layout.speed);
    const int32_t body = w.Put(layout.bodyState);
    const int32_t health = w.Put(layout.healthState);
    const int32_t effect = w.Put(layout.effectState);
    const int32_t job = w.Put(layout.job);
    const int32_t head = w.Put(layout.head);
    int32_t weapon = 0;
    int32_t leftHand = 0;
    // A 16-bit weapon has no left hand beside it. The parser is expected to return the weapon as
    // -5 and its sign, -1, as the left hand.
    if (layout.leftHand.offset == kSign.offset) {
        w.PutWord(layout.weapon.offset, kSignedWeapon);
        weapon = kSignedWeapon;
        leftHand = -1;
    } else {
        weapon = w.Put(layout.weapon);
        leftHand = w.Put(layout.leftHand);
    }
    const int32_t headgearBottom = w.Put(layout.headgearBottom);
    const int32_t moveStart = w.Put(layout.moveStartTime);
    const int32_t shield = w.Put(layout.shield);
    const int32_t headgearTop = w.Put(layout.headgearTop);
    const int32_t headgearMid = w.Put(layout.headgearMid);
    const int32_t headPalette = w.Put(layout.headPalette);
    const int32_t bodyPalette = w.Put(layout.bodyPalette);
    const int32_t headDir = w.Put(layout.headDir);
    const int32_t robe = w.Put(layout.robe);
    const int32_t guildId = w.Put(layout.guildId);
    const int32_t emblem = w.Put(layout.emblemVersion);
    const int32_t markValue = w.Put(layout.markValue);
    const int32_t markFlags = w.Put(layout.markFlags);
    const int32_t valueD = w.Put(layout.entryValueD);
    const int32_t sex = w.Put(layout.sex);
    if (layout.moving) {
        // Six different numbers, so swapped coordinates or a swap of start and destination cannot
        // go unnoticed.
        const auto route = PackMove(PackedMove{101, 202, 303, 404, 5, 11});
        std::copy(route.begin(), route.end(), w.bytes.begin() + layout.place.offset);
    } else {
        const auto position = PackPosition(123, 321, 6);
        std::copy(position.begin(), position.end(), w.bytes.begin() + layout.place.offset);
    }
    const int32_t valueA = w.Put(layout.entryValueA);
    const int32_t valueB = w.Put(layout.entryValueB);
    const int32_t standState = w.Put(layout.standState);
    int32_t baseLevel = 0;
    int32_t fontType = 0;
    // 0x02EC lists its base level at 71 but is only 71 bytes long, so the field lies wholly
    // outside. It is then not written and must read as 0, where writing it would throw.
    if (static_cast<size_t>(layout.baseLevel.offset + 2) <= size) baseLevel = w.Put(layout.baseLevel);
    if (layout.fontType.offset >= 0 && static_cast<size_t>(layout.fontType.offset + 2) <= size)
        fontType = w.Put(layout.fontType);
    // Copies exactly the bytes left after the name's offset, 8 for a variable form. In 0x02EC the
    // name would start at 75, past the end, so nothing is copied.
    if (layout.name.offset >= 0 && static_cast<size_t>(layout.name.offset) < size)
        std::copy(kName, kName + (size - static_cast<size_t>(layout.name.offset)),
                  w.bytes.begin() + layout.name.offset);

    const std::optional<ActorEntryPacket> parsed = ParseActorEntry(w.bytes.data(), static_cast<int32_t>(size));
    ASSERT_TRUE(parsed.has_value());
    const ActorEntryPacket& e = *parsed;
    // The object type is the exception among absent fields: it reads -1, since 0 could be a real
    // type.
    EXPECT_EQ(e.objectType, layout.objectType.offset < 0 ? -1 : objectType);
    EXPECT_EQ(e.baseLevel, baseLevel);
    EXPECT_EQ(e.fontType, fontType);
    // Tells whether the form has a place for a name, not whether one arrived: 0x02EC reports true
    // with an empty name.
    EXPECT_EQ(e.carriesName, layout.name.offset >= 0);
    EXPECT_EQ(e.name, layout.variable ? std::string(kName) : std::string());

    // Generic because the move and the stand record are separate types that share these field
    // names. Fields found in only one of them are compared in the branches below.
    const auto expectCommon = [&](const auto& r) {
        EXPECT_EQ(r.id, id);
        EXPECT_EQ(r.speed, speed);
        EXPECT_EQ(r.bodyState, body);
        EXPECT_EQ(r.healthState, health);
        EXPECT_EQ(r.effectState, effect);
        EXPECT_EQ(r.job, job);
        EXPECT_EQ(r.head, head);
        EXPECT_EQ(r.weapon, weapon);
        EXPECT_EQ(r.leftHand, leftHand);
        EXPECT_EQ(r.headgearBottom, headgearBottom);
        EXPECT_EQ(r.shield, shield);
        EXPECT_EQ(r.headgearTop, headgearTop);
        EXPECT_EQ(r.headgearMid, headgearMid);
        EXPECT_EQ(r.headPalette, headPalette);
        EXPECT_EQ(r.bodyPalette, bodyPalette);
        EXPECT_EQ(r.headDir, headDir);
        EXPECT_EQ(r.robe, robe);
        EXPECT_EQ(r.guildId, guildId);
        EXPECT_EQ(r.emblemVersion, emblem);
        EXPECT_EQ(r.markValue, markValue);
        EXPECT_EQ(r.markFlags, markFlags);
        EXPECT_EQ(r.entryValueD, valueD);
        EXPECT_EQ(r.sex, sex);
    };
    if (layout.moving) {
        const MOVE_ENTRY_INFO& r = e.move;
        expectCommon(r);
        // Forms without a start time would expect 0 here, but all six move forms carry one.
        EXPECT_EQ(r.moveStartTime, moveStart);
        EXPECT_EQ(r.srcX, 101);
        EXPECT_EQ(r.srcY, 202);
        EXPECT_EQ(r.dstX, 303);
        EXPECT_EQ(r.dstY, 404);
        EXPECT_EQ(r.subX, 5);
        EXPECT_EQ(r.subY, 11);
    } else {
        const STAND_ENTRY_INFO& r = e.stand;
        expectCommon(r);
        EXPECT_EQ(r.x, 123);
        EXPECT_EQ(r.y, 321);
        EXPECT_EQ(r.dir, 6);
        EXPECT_EQ(r.entryValueA, valueA);
        EXPECT_EQ(r.entryValueB, valueB);
        EXPECT_EQ(r.standState, standState);
    }
}

TEST(ActorEntryPacketsTest, EveryFieldOfEveryAppearanceFormComesFromItsOffset) {
    std::vector<Layout> layouts = StandLayouts();
    for (const Layout& layout : MoveLayouts()) layouts.push_back(layout);
    // 13 standing and 6 moving rows. The count keeps a row from dropping out of the tables
    // unnoticed.
    ASSERT_EQ(layouts.size(), 19u);
    // A fatal check inside CheckLayout ends only that call, so the remaining forms are still
    // tested after a failure.
    for (const Layout& layout : layouts) CheckLayout(layout);
}

TEST(ActorEntryPacketsTest, APacketShorterThanItsFormIsRefused) {
    for (const Layout& layout : StandLayouts()) {
        SCOPED_TRACE(layout.label);
        // One byte less than the minimum, all zero apart from the id and, in a variable form, the
        // length.
        std::vector<uint8_t> bytes(static_cast<size_t>(layout.length - 1), 0);
        bytes[0] = static_cast<uint8_t>(layout.id);
        bytes[1] = static_cast<uint8_t>(layout.id >> 8);
        // The length word matches the bytes given, so the refusal must come from the form's
        // minimum and not from a mismatch. One byte is enough, as the longest minimum here is 69.
        if (layout.variable) bytes[2] = static_cast<uint8_t>(bytes.size());
        EXPECT_FALSE(ParseActorEntry(bytes.data(), static_cast<int32_t>(bytes.size())).has_value());
        bytes.push_back(0);
        if (layout.variable) bytes[2] = static_cast<uint8_t>(bytes.size());
        // The minimum itself is enough even where later fields are cut off: 0x07F9 is accepted at
        // 67 bytes although its font type starts at 67 and its name at 69.
        EXPECT_TRUE(ParseActorEntry(bytes.data(), static_cast<int32_t>(bytes.size())).has_value());
    }
}

}  // namespace actorentrytest
