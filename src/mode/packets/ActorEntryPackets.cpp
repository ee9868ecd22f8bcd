#include "mode/packets/ActorEntryPackets.h"

#include <algorithm>
#include <array>

#include "net/PackedPosition.h"

namespace actorpacket {
namespace {

constexpr EntryField S16(int16_t offset) { return {offset, 2}; }
constexpr EntryField U8(int16_t offset) { return {offset, 1}; }
constexpr EntryField V32(int16_t offset) { return {offset, 4}; }
constexpr EntryField Position(int16_t offset) { return {offset, static_cast<uint8_t>(kPackedPositionSize)}; }
constexpr EntryField Route(int16_t offset) { return {offset, static_cast<uint8_t>(kPackedMoveSize)}; }

// The older stand form that carries an object type and the weapon as 16 bits.
constexpr EntryLayout kStandA = [] {
    EntryLayout layout;
    layout.id = 0x0078;
    layout.form = EntryForm::Stand;
    layout.minimumLength = 55;
    layout.objectType = U8(2);
    layout.id4 = V32(3);
    layout.speed = S16(7);
    layout.bodyState = S16(9);
    layout.healthState = S16(11);
    layout.effectState = S16(13);
    layout.job = S16(15);
    layout.head = S16(17);
    layout.weapon = S16(19);
    layout.headgearBottom = S16(21);
    layout.shield = S16(23);
    layout.headgearTop = S16(25);
    layout.headgearMid = S16(27);
    layout.headPalette = S16(29);
    layout.bodyPalette = S16(31);
    layout.headDir = S16(33);
    layout.guildId = V32(35);
    layout.emblemVersion = S16(39);
    layout.markValue = S16(41);
    layout.markFlags = S16(43);
    layout.entryValueD = U8(45);
    layout.sex = U8(46);
    layout.position = Position(47);
    layout.entryValueA = U8(50);
    layout.entryValueB = U8(51);
    layout.standState = U8(52);
    layout.baseLevel = S16(53);
    return layout;
}();

constexpr EntryLayout kSpawnA = [] {
    EntryLayout layout;
    layout.id = 0x0079;
    layout.form = EntryForm::Stand;
    layout.minimumLength = 53;
    layout.id4 = V32(2);
    layout.speed = S16(6);
    layout.bodyState = S16(8);
    layout.healthState = S16(10);
    layout.effectState = S16(12);
    layout.job = S16(14);
    layout.head = S16(16);
    layout.weapon = S16(18);
    layout.headgearBottom = S16(20);
    layout.shield = S16(22);
    layout.headgearTop = S16(24);
    layout.headgearMid = S16(26);
    layout.headPalette = S16(28);
    layout.bodyPalette = S16(30);
    layout.headDir = S16(32);
    layout.guildId = V32(34);
    layout.emblemVersion = S16(38);
    layout.markValue = S16(40);
    layout.markFlags = S16(42);
    layout.entryValueD = U8(44);
    layout.sex = U8(45);
    layout.position = Position(46);
    layout.entryValueA = U8(49);
    layout.entryValueB = U8(50);
    layout.baseLevel = S16(51);
    return layout;
}();

constexpr EntryLayout kNpcSpawn = [] {
    EntryLayout layout;
    layout.id = 0x007C;
    layout.form = EntryForm::Stand;
    layout.minimumLength = 44;
    layout.objectType = U8(2);
    layout.id4 = V32(3);
    layout.speed = S16(7);
    layout.bodyState = S16(9);
    layout.healthState = S16(11);
    layout.effectState = S16(13);
    layout.job = S16(21);
    layout.head = S16(15);
    layout.weapon = S16(17);
    layout.headgearBottom = S16(19);
    layout.shield = S16(23);
    layout.headgearTop = S16(25);
    layout.headgearMid = S16(27);
    layout.headPalette = S16(29);
    layout.bodyPalette = S16(31);
    layout.headDir = S16(33);
    layout.entryValueD = U8(35);
    layout.sex = U8(36);
    layout.position = Position(37);
    layout.entryValueA = U8(40);
    layout.entryValueB = U8(41);
    layout.baseLevel = S16(42);
    return layout;
}();

constexpr EntryLayout kStandB = [] {
    EntryLayout layout;
    layout.id = 0x01D8;
    layout.form = EntryForm::Stand;
    layout.minimumLength = 58;
    layout.id4 = V32(2);
    layout.speed = S16(6);
    layout.bodyState = S16(8);
    layout.healthState = S16(10);
    layout.effectState = S16(12);
    layout.job = S16(14);
    layout.head = S16(16);
    layout.weapon = V32(18);
    layout.leftHand = V32(22);
    layout.headgearBottom = S16(26);
    layout.headgearTop = S16(28);
    layout.headgearMid = S16(30);
    layout.headPalette = S16(32);
    layout.bodyPalette = S16(34);
    layout.headDir = S16(36);
    layout.guildId = V32(38);
    layout.emblemVersion = S16(42);
    layout.markValue = S16(44);
    layout.markFlags = S16(46);
    layout.entryValueD = U8(48);
    layout.sex = U8(49);
    layout.position = Position(50);
    layout.entryValueA = U8(53);
    layout.entryValueB = U8(54);
    layout.standState = U8(55);
    layout.baseLevel = S16(56);
    return layout;
}();

// Every field of a layout, for the steps that move fields.
template <typename Visit>
constexpr void ForEachField(EntryLayout& layout, Visit visit) {
    for (EntryField* field :
         {&layout.objectType,  &layout.id4,           &layout.speed,         &layout.bodyState,
          &layout.healthState, &layout.effectState,   &layout.job,           &layout.head,
          &layout.weapon,      &layout.leftHand,      &layout.headgearBottom, &layout.moveStartTime,
          &layout.shield,      &layout.headgearTop,   &layout.headgearMid,   &layout.headPalette,
          &layout.bodyPalette, &layout.headDir,       &layout.robe,          &layout.guildId,
          &layout.emblemVersion, &layout.markValue,   &layout.markFlags,     &layout.entryValueD,
          &layout.sex,         &layout.position,      &layout.route,         &layout.entryValueA,
          &layout.entryValueB, &layout.standState,    &layout.baseLevel,     &layout.fontType,
          &layout.charId,      &layout.gaugeMax,      &layout.gaugeValue,    &layout.valueQ,
          &layout.extraWord,   &layout.name})
        visit(*field);
}

// Moves every carried field at or after `from` by `delta` bytes.
constexpr void ShiftFields(EntryLayout& layout, int16_t from, int16_t delta) {
    ForEachField(layout, [from, delta](EntryField& field) {
        if (field.offset != EntryField::kNotCarried && field.offset >= from)
            field.offset = static_cast<int16_t>(field.offset + delta);
    });
}

// The spawn form of a stand layout: the same fields without the stand state.
constexpr EntryLayout SpawnFromStand(EntryLayout layout, uint16_t id, int32_t minimumLength) {
    layout.id = id;
    layout.minimumLength = minimumLength;
    const int16_t standStateAt = layout.standState.offset;
    layout.standState = EntryField{};
    ShiftFields(layout, standStateAt, -1);
    return layout;
}

constexpr EntryLayout kSpawnB = SpawnFromStand(kStandB, 0x01D9, 57);

constexpr EntryLayout kStandC = [] {
    EntryLayout layout;
    layout.id = 0x022A;
    layout.form = EntryForm::Stand;
    layout.minimumLength = 62;
    layout.id4 = V32(2);
    layout.speed = S16(6);
    layout.bodyState = S16(8);
    layout.healthState = S16(10);
    layout.effectState = V32(12);
    layout.job = S16(16);
    layout.head = S16(18);
    layout.weapon = V32(20);
    layout.leftHand = V32(24);
    layout.headgearBottom = S16(28);
    layout.headgearTop = S16(30);
    layout.headgearMid = S16(32);
    layout.headPalette = S16(34);
    layout.bodyPalette = S16(36);
    layout.headDir = S16(38);
    layout.guildId = V32(40);
    layout.emblemVersion = S16(44);
    layout.markValue = S16(46);
    layout.markFlags = V32(48);
    layout.entryValueD = U8(52);
    layout.sex = U8(53);
    layout.position = Position(54);
    layout.entryValueA = U8(57);
    layout.entryValueB = U8(58);
    layout.standState = U8(59);
    layout.baseLevel = S16(60);
    return layout;
}();

constexpr EntryLayout kSpawnC = SpawnFromStand(kStandC, 0x022B, 61);

constexpr EntryLayout WithFontType(EntryLayout layout, uint16_t id, int32_t minimumLength) {
    layout.id = id;
    layout.minimumLength = minimumLength;
    layout.fontType = S16(62);
    return layout;
}

constexpr EntryLayout kStandD = WithFontType(kStandC, 0x02EE, 64);
constexpr EntryLayout kSpawnD = SpawnFromStand(kStandD, 0x02ED, 63);

constexpr EntryLayout kStandE = [] {
    EntryLayout layout;
    layout.id = 0x07F9;
    layout.form = EntryForm::Stand;
    layout.minimumLength = 67;
    layout.variable = true;
    layout.objectType = U8(4);
    layout.id4 = V32(5);
    layout.speed = S16(9);
    layout.bodyState = S16(11);
    layout.healthState = S16(13);
    layout.effectState = V32(15);
    layout.job = S16(19);
    layout.head = S16(21);
    layout.weapon = V32(23);
    layout.leftHand = V32(27);
    layout.headgearBottom = S16(31);
    layout.headgearTop = S16(33);
    layout.headgearMid = S16(35);
    layout.headPalette = S16(37);
    layout.bodyPalette = S16(39);
    layout.headDir = S16(41);
    layout.robe = S16(43);
    layout.guildId = V32(45);
    layout.emblemVersion = S16(49);
    layout.markValue = S16(51);
    layout.markFlags = V32(53);
    layout.entryValueD = U8(57);
    layout.sex = U8(58);
    layout.position = Position(59);
    layout.entryValueA = U8(62);
    layout.entryValueB = U8(63);
    layout.standState = U8(64);
    layout.baseLevel = S16(65);
    layout.fontType = S16(67);
    layout.name = EntryField{69, 0};
    return layout;
}();

constexpr EntryLayout WithId(EntryLayout layout, uint16_t id, int32_t minimumLength) {
    layout.id = id;
    layout.minimumLength = minimumLength;
    return layout;
}

constexpr EntryLayout kStandE2 = WithId(kStandE, 0x0857, 69);
constexpr EntryLayout kSpawnE = SpawnFromStand(kStandE, 0x07F8, 66);
constexpr EntryLayout kSpawnE2 = SpawnFromStand(kStandE, 0x0858, 68);

constexpr EntryLayout kMoveA = [] {
    EntryLayout layout;
    layout.id = 0x007B;
    layout.form = EntryForm::Move;
    layout.minimumLength = 60;
    layout.id4 = V32(2);
    layout.speed = S16(6);
    layout.bodyState = S16(8);
    layout.healthState = S16(10);
    layout.effectState = S16(12);
    layout.job = S16(14);
    layout.head = S16(16);
    layout.weapon = S16(18);
    layout.headgearBottom = S16(20);
    layout.moveStartTime = V32(22);
    layout.shield = S16(26);
    layout.headgearTop = S16(28);
    layout.headgearMid = S16(30);
    layout.headPalette = S16(32);
    layout.bodyPalette = S16(34);
    layout.headDir = S16(36);
    layout.guildId = V32(38);
    layout.emblemVersion = S16(42);
    layout.markValue = S16(44);
    layout.markFlags = S16(46);
    layout.entryValueD = U8(48);
    layout.sex = U8(49);
    layout.route = Route(50);
    layout.baseLevel = S16(58);
    return layout;
}();

constexpr EntryLayout kMoveB = [] {
    EntryLayout layout;
    layout.id = 0x01DA;
    layout.form = EntryForm::Move;
    layout.minimumLength = 64;
    layout.id4 = V32(2);
    layout.speed = S16(6);
    layout.bodyState = S16(8);
    layout.healthState = S16(10);
    layout.effectState = S16(12);
    layout.job = S16(14);
    layout.head = S16(16);
    layout.weapon = V32(18);
    layout.leftHand = V32(22);
    layout.headgearBottom = S16(26);
    layout.moveStartTime = V32(28);
    layout.headgearTop = S16(32);
    layout.headgearMid = S16(34);
    layout.headPalette = S16(36);
    layout.bodyPalette = S16(38);
    layout.headDir = S16(40);
    layout.guildId = V32(42);
    layout.emblemVersion = S16(46);
    layout.markValue = S16(48);
    layout.markFlags = S16(50);
    layout.entryValueD = U8(52);
    layout.sex = U8(53);
    layout.route = Route(54);
    layout.baseLevel = S16(62);
    return layout;
}();

constexpr EntryLayout kMoveC = [] {
    EntryLayout layout;
    layout.id = 0x022C;
    layout.form = EntryForm::Move;
    layout.minimumLength = 69;
    layout.objectType = U8(2);
    layout.id4 = V32(3);
    layout.speed = S16(7);
    layout.bodyState = S16(9);
    layout.healthState = S16(11);
    layout.effectState = V32(13);
    layout.job = S16(17);
    layout.head = S16(19);
    layout.weapon = V32(21);
    layout.leftHand = V32(25);
    layout.headgearBottom = S16(29);
    layout.moveStartTime = V32(31);
    layout.headgearTop = S16(35);
    layout.headgearMid = S16(37);
    layout.headPalette = S16(39);
    layout.bodyPalette = S16(41);
    layout.headDir = S16(43);
    layout.guildId = V32(45);
    layout.emblemVersion = S16(49);
    layout.markValue = S16(51);
    layout.markFlags = V32(53);
    layout.entryValueD = U8(57);
    layout.sex = U8(58);
    layout.route = Route(59);
    layout.baseLevel = S16(67);
    return layout;
}();

constexpr EntryLayout kMoveD = [] {
    EntryLayout layout;
    layout.id = 0x02EC;
    layout.form = EntryForm::Move;
    layout.minimumLength = 71;
    layout.objectType = U8(4);
    layout.id4 = V32(5);
    layout.speed = S16(9);
    layout.bodyState = S16(11);
    layout.healthState = S16(13);
    layout.effectState = V32(15);
    layout.job = S16(19);
    layout.head = S16(21);
    layout.weapon = V32(23);
    layout.leftHand = V32(27);
    layout.headgearBottom = S16(31);
    layout.moveStartTime = V32(33);
    layout.headgearTop = S16(37);
    layout.headgearMid = S16(39);
    layout.headPalette = S16(41);
    layout.bodyPalette = S16(43);
    layout.headDir = S16(45);
    layout.robe = S16(47);
    layout.guildId = V32(49);
    layout.emblemVersion = S16(53);
    layout.markValue = S16(55);
    layout.markFlags = V32(57);
    layout.entryValueD = U8(61);
    layout.sex = U8(62);
    layout.route = Route(63);
    layout.baseLevel = S16(71);
    layout.fontType = S16(73);
    layout.name = EntryField{75, 0};
    return layout;
}();

constexpr EntryLayout Variable(EntryLayout layout, uint16_t id, int32_t minimumLength) {
    layout = WithId(layout, id, minimumLength);
    layout.variable = true;
    return layout;
}

constexpr EntryLayout kMoveD2 = Variable(kMoveD, 0x07F7, 73);
constexpr EntryLayout kMoveD3 = Variable(kMoveD, 0x0856, 75);

// The packets that carry an object type, the small gauge and its one-time
// byte after the font type; the name follows them.
constexpr EntryLayout WithGauge(EntryLayout layout, uint16_t id, int32_t minimumLength) {
    layout = WithId(layout, id, minimumLength);
    layout.variable = true;
    const int16_t at = static_cast<int16_t>(layout.fontType.offset + 2);
    layout.gaugeMax = V32(at);
    layout.gaugeValue = V32(static_cast<int16_t>(at + 4));
    layout.valueQ = U8(static_cast<int16_t>(at + 8));
    layout.name = EntryField{static_cast<int16_t>(at + 9), 0};
    return layout;
}

// The second generation: a character id after the actor id.
constexpr int16_t kCharIdAt = 9;
constexpr EntryLayout WithCharId(EntryLayout layout, uint16_t id, int32_t minimumLength) {
    layout = WithId(layout, id, minimumLength);
    ShiftFields(layout, kCharIdAt, 4);
    layout.charId = V32(kCharIdAt);
    return layout;
}

// The third generation: an extra word before the name.
constexpr EntryLayout WithExtraWord(EntryLayout layout, uint16_t id, int32_t minimumLength) {
    layout = WithId(layout, id, minimumLength);
    layout.extraWord = S16(layout.name.offset);
    layout.name.offset = static_cast<int16_t>(layout.name.offset + 2);
    return layout;
}

constexpr EntryLayout kMoveTyped1 = WithGauge(kMoveD, 0x0914, 84);
constexpr EntryLayout kMoveTyped2 = WithCharId(kMoveTyped1, 0x09DB, 88);
constexpr EntryLayout kMoveTyped3 = WithExtraWord(kMoveTyped2, 0x09FD, 90);
constexpr EntryLayout kStandTyped1 = WithGauge(kStandE, 0x0915, 78);
constexpr EntryLayout kStandTyped2 = WithCharId(kStandTyped1, 0x09DD, 82);
constexpr EntryLayout kStandTyped3 = WithExtraWord(kStandTyped2, 0x09FF, 84);
constexpr EntryLayout kSpawnTyped1 = SpawnFromStand(kStandTyped1, 0x090F, 77);
constexpr EntryLayout kSpawnTyped2 = SpawnFromStand(kStandTyped2, 0x09DC, 81);
constexpr EntryLayout kSpawnTyped3 = SpawnFromStand(kStandTyped3, 0x09FE, 83);

constexpr std::array kLayouts{kStandA,      kSpawnA,      kNpcSpawn,    kStandB,      kSpawnB,      kStandC,
                              kSpawnC,      kStandD,      kSpawnD,      kStandE,      kStandE2,     kSpawnE,
                              kSpawnE2,     kMoveA,       kMoveB,       kMoveC,       kMoveD,       kMoveD2,
                              kMoveD3,      kMoveTyped1,  kMoveTyped2,  kMoveTyped3,  kStandTyped1, kStandTyped2,
                              kStandTyped3, kSpawnTyped1, kSpawnTyped2, kSpawnTyped3};

// Reads the fields of one packet; everything past `end` reads 0.
class EntryReader {
public:
    EntryReader(const uint8_t* bytes, int32_t end) : m_bytes(bytes), m_end(end) {}

    bool Holds(const EntryField& field) const {
        return field.offset != EntryField::kNotCarried && field.offset + field.width <= m_end;
    }

    int32_t Value(const EntryField& field) const {
        if (!Holds(field)) return 0;
        const uint8_t* at = m_bytes + field.offset;
        switch (field.width) {
            case 1:
                return at[0];
            case 2:
                return static_cast<int16_t>(at[0] | (at[1] << 8));
            default:
                return static_cast<int32_t>(
                    static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
                    (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24));
        }
    }

    // The bytes from the field's offset to the end, up to the first zero.
    std::string TextToEnd(const EntryField& field) const {
        if (field.offset == EntryField::kNotCarried || field.offset >= m_end) return {};
        const uint8_t* begin = m_bytes + field.offset;
        const uint8_t* end = std::find(begin, m_bytes + m_end, uint8_t{0});
        return std::string(begin, end);
    }

    const uint8_t* At(const EntryField& field) const { return m_bytes + field.offset; }

private:
    const uint8_t* m_bytes;
    int32_t m_end;
};

// The fields both records share, written through a record of either kind.
template <typename Record>
void FillCommonFields(const EntryLayout& layout, const EntryReader& reader, Record& record) {
    record.id = reader.Value(layout.id4);
    record.speed = reader.Value(layout.speed);
    record.bodyState = reader.Value(layout.bodyState);
    record.healthState = reader.Value(layout.healthState);
    record.effectState = reader.Value(layout.effectState);
    record.job = reader.Value(layout.job);
    record.head = reader.Value(layout.head);
    record.weapon = reader.Value(layout.weapon);
    record.leftHand = layout.leftHand.offset == EntryField::kNotCarried ? (record.weapon < 0 ? -1 : 0)
                                                                        : reader.Value(layout.leftHand);
    record.headgearBottom = reader.Value(layout.headgearBottom);
    record.shield = reader.Value(layout.shield);
    record.headgearTop = reader.Value(layout.headgearTop);
    record.headgearMid = reader.Value(layout.headgearMid);
    record.headPalette = reader.Value(layout.headPalette);
    record.bodyPalette = reader.Value(layout.bodyPalette);
    record.headDir = reader.Value(layout.headDir);
    record.robe = reader.Value(layout.robe);
    record.guildId = reader.Value(layout.guildId);
    record.emblemVersion = reader.Value(layout.emblemVersion);
    record.markValue = reader.Value(layout.markValue);
    record.markFlags = reader.Value(layout.markFlags);
    record.entryValueD = reader.Value(layout.entryValueD);
    record.sex = reader.Value(layout.sex);
    record.charId = reader.Value(layout.charId);
    record.costume = reader.Value(layout.extraWord);
}

int32_t PacketEnd(const EntryLayout& layout, const uint8_t* packet, int32_t length) {
    if (length < layout.minimumLength) return -1;
    if (!layout.variable) return length;
    const int32_t word = packet[2] | (packet[3] << 8);
    if (word < layout.minimumLength || word > length) return -1;
    return word;
}

}  // namespace

const EntryLayout* FindEntryLayout(uint16_t id) {
    for (const EntryLayout& layout : kLayouts) {
        if (layout.id == id) return &layout;
    }
    return nullptr;
}

std::optional<ActorEntryPacket> ParseActorEntry(const uint8_t* packet, int32_t length) {
    if (packet == nullptr || length < 2) return std::nullopt;
    const EntryLayout* layout = FindEntryLayout(static_cast<uint16_t>(packet[0] | (packet[1] << 8)));
    if (layout == nullptr) return std::nullopt;
    const int32_t end = PacketEnd(*layout, packet, length);
    if (end < 0) return std::nullopt;
    const EntryReader reader(packet, end);

    ActorEntryPacket entry;
    entry.layout = layout;
    entry.objectType =
        layout->objectType.offset == EntryField::kNotCarried ? -1 : reader.Value(layout->objectType);
    entry.baseLevel = reader.Value(layout->baseLevel);
    entry.fontType = reader.Value(layout->fontType);
    entry.gaugeMax = static_cast<uint32_t>(reader.Value(layout->gaugeMax));
    entry.gaugeValue = static_cast<uint32_t>(reader.Value(layout->gaugeValue));
    entry.valueQ = reader.Value(layout->valueQ);
    entry.carriesName = layout->name.offset != EntryField::kNotCarried;
    entry.hasNameBytes = entry.carriesName && layout->name.offset < end;
    entry.name = reader.TextToEnd(layout->name);
    if (layout->form == EntryForm::Stand) {
        STAND_ENTRY_INFO& stand = entry.stand;
        FillCommonFields(*layout, reader, stand);
        if (reader.Holds(layout->position)) {
            const PackedPosition position = UnpackPosition(reader.At(layout->position));
            stand.x = position.x;
            stand.y = position.y;
            stand.dir = position.direction;
        }
        stand.entryValueA = reader.Value(layout->entryValueA);
        stand.entryValueB = reader.Value(layout->entryValueB);
        stand.standState = reader.Value(layout->standState);
    } else {
        MOVE_ENTRY_INFO& move = entry.move;
        FillCommonFields(*layout, reader, move);
        move.moveStartTime = reader.Value(layout->moveStartTime);
        if (reader.Holds(layout->route)) {
            const PackedMove route = UnpackMove(reader.At(layout->route));
            move.srcX = route.x0;
            move.srcY = route.y0;
            move.dstX = route.x1;
            move.dstY = route.y1;
            move.subX = route.sx;
            move.subY = route.sy;
        }
    }
    return entry;
}

namespace {
bool IsStand(const ActorEntryPacket& entry) { return entry.layout->form == EntryForm::Stand; }
}  // namespace

int32_t ActorEntryPacket::Id() const { return IsStand(*this) ? stand.id : move.id; }
int32_t ActorEntryPacket::Job() const { return IsStand(*this) ? stand.job : move.job; }
int32_t ActorEntryPacket::Head() const { return IsStand(*this) ? stand.head : move.head; }
int32_t ActorEntryPacket::HeadgearBottom() const {
    return IsStand(*this) ? stand.headgearBottom : move.headgearBottom;
}
int32_t ActorEntryPacket::HeadgearTop() const {
    return IsStand(*this) ? stand.headgearTop : move.headgearTop;
}
int32_t ActorEntryPacket::HeadgearMid() const {
    return IsStand(*this) ? stand.headgearMid : move.headgearMid;
}
int32_t ActorEntryPacket::Shield() const { return IsStand(*this) ? stand.shield : move.shield; }
int32_t ActorEntryPacket::GuildId() const { return IsStand(*this) ? stand.guildId : move.guildId; }
int32_t ActorEntryPacket::EmblemVersion() const {
    return IsStand(*this) ? stand.emblemVersion : move.emblemVersion;
}
int32_t ActorEntryPacket::EffectState() const {
    return IsStand(*this) ? stand.effectState : move.effectState;
}
int32_t ActorEntryPacket::MarkFlags() const { return IsStand(*this) ? stand.markFlags : move.markFlags; }
int32_t ActorEntryPacket::Sex() const { return IsStand(*this) ? stand.sex : move.sex; }
int32_t ActorEntryPacket::CharId() const { return IsStand(*this) ? stand.charId : move.charId; }
void ActorEntryPacket::SetSex(int32_t sex) {
    if (IsStand(*this)) {
        stand.sex = sex;
    } else {
        move.sex = sex;
    }
}

int32_t SexForJob(int32_t job, int32_t sexByte) {
    switch (job) {
        case 19:
        case 4020:
        case 4042:
        case 4068:
        case 4075:
        case 4104:
            return 1;
        case 20:
        case 4021:
        case 4043:
        case 4069:
        case 4076:
        case 4105:
            return 0;
        default:
            return sexByte;
    }
}

}  // namespace actorpacket
