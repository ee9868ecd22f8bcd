#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "actor/ActorRecords.h"

namespace actorpacket {

// The appearance packets of actors that come into view: a standing (or just
// spawned) actor fills a STAND_ENTRY_INFO, a walking one a MOVE_ENTRY_INFO.
// Older and newer packet forms carry the same fields at different offsets and
// widths; one layout per packet id says where each field lies.

enum class EntryForm { Stand, Move };

// A field's place in a packet: its offset (kNotCarried when the packet does
// not carry it) and width in bytes. Two-byte fields are signed, one-byte
// fields unsigned, four-byte fields taken as they stand.
struct EntryField {
    static constexpr int16_t kNotCarried = -1;
    int16_t offset = kNotCarried;
    uint8_t width = 2;
};

struct EntryLayout {
    uint16_t id = 0;
    EntryForm form = EntryForm::Stand;
    // The packet-length table's length (fixed) or minimum (variable).
    int32_t minimumLength = 0;
    bool variable = false;
    EntryField objectType;
    EntryField id4;
    EntryField speed;
    EntryField bodyState;
    EntryField healthState;
    EntryField effectState;
    EntryField job;
    EntryField head;
    EntryField weapon;
    // Not carried while the packet gives the weapon as a 16-bit value: the
    // left hand is then the weapon's sign (0, or -1 for a negative weapon).
    EntryField leftHand;
    EntryField headgearBottom;
    EntryField moveStartTime;
    EntryField shield;
    EntryField headgearTop;
    EntryField headgearMid;
    EntryField headPalette;
    EntryField bodyPalette;
    EntryField headDir;
    EntryField robe;
    EntryField guildId;
    EntryField emblemVersion;
    EntryField markValue;
    EntryField markFlags;
    EntryField entryValueD;
    EntryField sex;
    EntryField position;  // 3-byte packed position (stand)
    EntryField route;     // 6-byte packed move (move)
    EntryField entryValueA;
    EntryField entryValueB;
    EntryField standState;
    EntryField baseLevel;
    EntryField fontType;
    // The packets of one object type: the character id, the small gauge
    // (value and maximum), the value Q that the actor takes once, and the
    // extra word (the body style).
    EntryField charId;
    EntryField gaugeMax;
    EntryField gaugeValue;
    EntryField valueQ;
    EntryField extraWord;
    EntryField name;  // from here to the end of the packet
};

// One decoded appearance packet. The records hold the packet's values as
// they are (the sex byte is not yet adjusted by job).
struct ActorEntryPacket {
    const EntryLayout* layout = nullptr;
    STAND_ENTRY_INFO stand;
    MOVE_ENTRY_INFO move;
    // The object type byte; -1 for the packets that carry none.
    int32_t objectType = -1;
    int32_t baseLevel = 0;
    int32_t fontType = 0;
    uint32_t gaugeMax = 0;
    uint32_t gaugeValue = 0;
    int32_t valueQ = 0;
    bool carriesName = false;
    // The packet holds at least one byte of name (it may be a zero byte).
    bool hasNameBytes = false;
    std::string name;

    int32_t Id() const;
    int32_t Job() const;
    int32_t Head() const;
    int32_t HeadgearBottom() const;
    int32_t HeadgearTop() const;
    int32_t HeadgearMid() const;
    int32_t Shield() const;
    int32_t GuildId() const;
    int32_t EmblemVersion() const;
    int32_t EffectState() const;
    int32_t MarkFlags() const;
    int32_t Sex() const;
    int32_t CharId() const;
    void SetSex(int32_t sex);
};

// The sex an actor of `job` is drawn with: the jobs that exist for one sex
// only take theirs, every other job the packet's sex byte.
int32_t SexForJob(int32_t job, int32_t sexByte);

// The layout of an appearance packet id; null for any other id.
const EntryLayout* FindEntryLayout(uint16_t id);

// Decodes the appearance packet at `packet` of `length` bytes (the whole
// packet as framed). Nothing when the id has no layout or the packet is
// shorter than its layout's minimum; a variable packet's length word must lie
// between the minimum and `length` and is then taken as its end. A field that
// lies past the end reads 0 (and the name is empty).
std::optional<ActorEntryPacket> ParseActorEntry(const uint8_t* packet, int32_t length);

}  // namespace actorpacket
