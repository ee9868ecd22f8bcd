#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/PacketHandlerEntry.h"

// What the dispatch does with a received packet of one id.
enum class PacketEntryKind : uint8_t {
    // Resets the connection's queues: every byte received and not yet
    // dispatched is thrown away, and every unsent byte too.
    Default,
    // Calls the entry's handler with the packet.
    Handler,
    // Answers with a 2-byte packet of the id plus kEchoReplyOffset.
    Echo,
    // Takes the packet and does nothing.
    Ignored,
    // A dispatched id for which no handler list gives a handler: its packet
    // is taken (its bytes are framed by the packet-length table) and dropped,
    // so that the rest of the stream stays in step.
    HandlerNotWritten,
};

struct PacketDispatchEntry {
    PacketEntryKind kind = PacketEntryKind::Default;
    PacketHandler handler = nullptr;
};

// The first and last id of a run of ids.
struct PacketIdRange {
    uint16_t first = 0;
    uint16_t last = 0;
};

using PacketHandlerList = std::span<const PacketHandlerEntry>;

// The dispatch table of the game mode: one entry per id from kFirstId to
// kLastId, built once from the dispatched, ignored and echo id lists and
// the handler lists. Ids outside the range (the ids 0x8000 and above among
// them) take the default.
class PacketDispatchTable {
public:
    static constexpr uint16_t kFirstId = 0x0073;
    static constexpr uint16_t kLastId = 0x0B6E;
    static constexpr size_t kEntryCount = kLastId - kFirstId + 1;
    static constexpr uint16_t kEchoReplyOffset = 0x002A;

    // The game's table, built from every handler list on first use.
    static const PacketDispatchTable& GetInstance();

    // A table from these handler lists. A handler for an id that the
    // dispatch does not take is left out.
    explicit PacketDispatchTable(std::span<const PacketHandlerList> handlerLists);

    // The entry of `id`; the default entry for ids outside the range.
    const PacketDispatchEntry& Find(uint16_t id) const;
    size_t CountOfKind(PacketEntryKind kind) const;

private:
    std::array<PacketDispatchEntry, kEntryCount> m_entries{};
};

// The handler lists of the game mode, one per group of packets.
PacketHandlerList TimePacketHandlers();
PacketHandlerList ZonePacketHandlers();
PacketHandlerList ReplayPacketHandlers();
PacketHandlerList StatusPacketHandlers();
PacketHandlerList SkillPacketHandlers();
// The timed statuses (0x0983, 0x0984) and the status toggle (0x0196).
PacketHandlerList StatusChangePacketHandlers();
// The chat, whisper, broadcast and notice packets.
PacketHandlerList ChatPacketHandlers();
PacketHandlerList WhisperPacketHandlers();
PacketHandlerList NoticePacketHandlers();
// The rank lists and points, and the status print.
PacketHandlerList RankPacketHandlers();
// The answers to using, identifying, refining and producing items, and the
// server's item removals, rental and switch notices.
PacketHandlerList ItemAnswerPacketHandlers();
// The answers to wearing and taking off items and to the swap-equipment set.
PacketHandlerList EquipPacketHandlers();
// The inventory, equipment, cart and storage lists with their single
// changes, the inspected character's equipment and the list frame.
PacketHandlerList ItemListPacketHandlers();
// The ground item and item gain packets, the party and list item notices.
PacketHandlerList GroundItemPacketHandlers();
// The trade, item change, item notice and special shop packets, the warp
// destination list and the no-pick-up flag.
PacketHandlerList ItemNoticePacketHandlers();
// The appear packets of actors of one object type, the full-look entries,
// the look value changes and the actor cell fixes.
PacketHandlerList ActorLookPacketHandlers();
// Ground skill units, ground skills, skill hits, skill casts and the
// player's recovery notices.
PacketHandlerList GroundSkillPacketHandlers();
PacketHandlerList SkillHitPacketHandlers();
PacketHandlerList SkillCastPacketHandlers();
// The skill-use notices (0x011A, 0x09CB).
PacketHandlerList SkillUseNoticePacketHandlers();
// The actor state, effect and value packets and the player notice packets.
PacketHandlerList ActorStatePacketHandlers();
PacketHandlerList ActorEffectPacketHandlers();
PacketHandlerList ActorValuePacketHandlers();
PacketHandlerList PlayerNoticePacketHandlers();
// The NPC dialog, sound and music packets; the NPC shop, barter and cash
// shop packets; the item pick lists.
PacketHandlerList NpcDialogPacketHandlers();
PacketHandlerList NpcShopPacketHandlers();
PacketHandlerList CashShopPacketHandlers();
PacketHandlerList PickListPacketHandlers();
// Trades, chat rooms, requests of other players, the own shop and vending.
PacketHandlerList TradePacketHandlers();
PacketHandlerList ChatRoomPacketHandlers();
PacketHandlerList RequestPacketHandlers();
PacketHandlerList VendingPacketHandlers();
// Vending sales, buying stores, shop titles, the expanded barter list and the
// para shop result.
PacketHandlerList BuyingStorePacketHandlers();
// Storage and cart additions and storage results; box, merge and refine answers.
PacketHandlerList StoragePacketHandlers();
PacketHandlerList ItemMergePacketHandlers();
// The party, its members and the answers to invitations; the friend list;
// the names behind ids and the name cards.
PacketHandlerList PartyPacketHandlers();
PacketHandlerList FriendPacketHandlers();
PacketHandlerList NamePacketHandlers();
// The pet, homunculus, mercenary and fourth companion packets.
PacketHandlerList CompanionPacketHandlers();
// The guild's results, departures, chat and member entries; the clan; the
// guild's castles.
PacketHandlerList GuildResultPacketHandlers();
PacketHandlerList ClanPacketHandlers();
PacketHandlerList CastlePacketHandlers();
// The guild's identity, information, notice, emblem and skills; its
// members, positions, relations and expelled members.
PacketHandlerList GuildInfoPacketHandlers();
PacketHandlerList GuildMemberPacketHandlers();
// Quests, memorial dungeons, achievements, name card texts and the adventurer agency.
PacketHandlerList QuestPacketHandlers();
PacketHandlerList MemorialDunPacketHandlers();
PacketHandlerList AchievementPacketHandlers();
PacketHandlerList AgencyPacketHandlers();
// The party booking answers and bookings; the store search window, pages
// and failures.
PacketHandlerList SeekPartyPacketHandlers();
PacketHandlerList StoreSearchPacketHandlers();
// The in-game mail: list pages, contents, answers and attachments.
PacketHandlerList MailPacketHandlers();
// The route guide: a guide the server starts, map-move services and warp lists.
PacketHandlerList NaviPacketHandlers();
// The roulette board and its answers.
PacketHandlerList RoulettePacketHandlers();
// The captcha registration and preview, the bot check and the bot report.
PacketHandlerList CaptchaPacketHandlers();
// The bank, the guild storage log, the conversion list, id markers and the
// ranking display.
PacketHandlerList ServicePacketHandlers();
// The open-window request by kind and the attendance answer.
PacketHandlerList AttendancePacketHandlers();
// The service windows the server opens by kind.
PacketHandlerList ServiceWindowPacketHandlers();
// The book, payment plan and balloon notices.
PacketHandlerList BookPacketHandlers();
// Windows the server opens or feeds, fixed notices, answers and the
// connection entry reset; the log of a package's items.
PacketHandlerList WindowPacketHandlers();
PacketHandlerList PackageLogPacketHandlers();
// The limited tool, spell list, talk, mail box, cash shop, taming,
// collection and merge windows.
PacketHandlerList WindowServicePacketHandlers();
// The entry queue's answers.
PacketHandlerList EntryQueuePacketHandlers();
