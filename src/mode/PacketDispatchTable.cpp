#include "mode/PacketDispatchTable.h"

#include <algorithm>

#include "mode/ActorPacketHandlers.h"

namespace {

#include "mode/PacketDispatchIds.inc"

using HandlerListSource = PacketHandlerList (*)();

// Every group of handlers the game mode dispatches to.
constexpr HandlerListSource kHandlerListSources[] = {
    TimePacketHandlers,
    ZonePacketHandlers,
    ActorPacketHandlers,
    ReplayPacketHandlers,
    StatusPacketHandlers,
    SkillPacketHandlers,
    StatusChangePacketHandlers,
    ChatPacketHandlers,
    WhisperPacketHandlers,
    NoticePacketHandlers,
    RankPacketHandlers,
    ItemAnswerPacketHandlers,
    EquipPacketHandlers,
    ItemListPacketHandlers,
    // Ground items, item gains, trade and item notices, warp choices.
    GroundItemPacketHandlers,
    ItemNoticePacketHandlers,
    // Actors of one object type, full looks, look changes and cell fixes.
    ActorLookPacketHandlers,
    // Ground skill units and ground skills, skill hits, casts and recoveries.
    GroundSkillPacketHandlers,
    SkillHitPacketHandlers,
    SkillCastPacketHandlers,
    // Skill-use notices.
    SkillUseNoticePacketHandlers,
    // Actor states, effects and values; the player's notices and values.
    ActorStatePacketHandlers,
    ActorEffectPacketHandlers,
    ActorValuePacketHandlers,
    PlayerNoticePacketHandlers,
    // NPC dialogs, sounds and music; NPC shops and barter; cash shop; pick lists.
    NpcDialogPacketHandlers,
    NpcShopPacketHandlers,
    CashShopPacketHandlers,
    PickListPacketHandlers,
    // Trades, chat rooms, requests of other players, the own shop and vending.
    TradePacketHandlers,
    ChatRoomPacketHandlers,
    RequestPacketHandlers,
    VendingPacketHandlers,
    // Vending sales, buying stores, shop titles, the expanded barter list and
    // the para shop result.
    BuyingStorePacketHandlers,
    // Storage and cart additions and storage results; box, merge and refine answers.
    StoragePacketHandlers,
    ItemMergePacketHandlers,
    // The party, the friend list, names and name cards.
    PartyPacketHandlers,
    FriendPacketHandlers,
    NamePacketHandlers,
    // The pet, homunculus, mercenary and fourth companion.
    CompanionPacketHandlers,
    // The guild's results, departures, chat and member entries; the clan;
    // the guild's castles.
    GuildResultPacketHandlers,
    ClanPacketHandlers,
    CastlePacketHandlers,
    // The guild's information, members, positions and relations.
    GuildInfoPacketHandlers,
    GuildMemberPacketHandlers,
    // Quests, memorial dungeons, achievements, name card texts and the
    // adventurer agency.
    QuestPacketHandlers,
    MemorialDunPacketHandlers,
    AchievementPacketHandlers,
    AgencyPacketHandlers,
    // The party booking and the store search.
    SeekPartyPacketHandlers,
    StoreSearchPacketHandlers,
    // The in-game mail and the roulette board.
    MailPacketHandlers,
    RoulettePacketHandlers,
    // The route guide's starts, map-move services and warp lists.
    NaviPacketHandlers,
    // The captcha registration and preview, the bot check and the bot report.
    CaptchaPacketHandlers,
    // The bank, the guild storage log and other services.
    ServicePacketHandlers,
    // The open-window request by kind and the attendance answer.
    AttendancePacketHandlers,
    // The service windows the server opens by kind.
    ServiceWindowPacketHandlers,
    // The book, payment plan and balloon notices; windows the server opens
    // or feeds; the package log; the window services; the entry queue.
    BookPacketHandlers,
    WindowPacketHandlers,
    PackageLogPacketHandlers,
    WindowServicePacketHandlers,
    EntryQueuePacketHandlers,
};

constexpr PacketDispatchEntry kDefaultEntry{};

size_t IndexOf(uint16_t id) { return static_cast<size_t>(id - PacketDispatchTable::kFirstId); }

bool InRange(uint16_t id) {
    return id >= PacketDispatchTable::kFirstId && id <= PacketDispatchTable::kLastId;
}

}  // namespace

const PacketDispatchTable& PacketDispatchTable::GetInstance() {
    static const PacketDispatchTable table = [] {
        std::array<PacketHandlerList, std::size(kHandlerListSources)> lists;
        std::transform(std::begin(kHandlerListSources), std::end(kHandlerListSources), lists.begin(),
                       [](HandlerListSource source) { return source(); });
        return PacketDispatchTable(lists);
    }();
    return table;
}

PacketDispatchTable::PacketDispatchTable(std::span<const PacketHandlerList> handlerLists) {
    for (const PacketIdRange& range : kDispatchedIdRanges)
        for (uint32_t id = range.first; id <= range.last; ++id)
            m_entries[IndexOf(static_cast<uint16_t>(id))].kind = PacketEntryKind::HandlerNotWritten;
    for (const uint16_t id : kIgnoredIds) m_entries[IndexOf(id)].kind = PacketEntryKind::Ignored;
    for (const PacketIdRange& range : kEchoIdRanges)
        for (uint32_t id = range.first; id <= range.last; ++id)
            m_entries[IndexOf(static_cast<uint16_t>(id))].kind = PacketEntryKind::Echo;
    for (const PacketHandlerList& list : handlerLists) {
        for (const PacketHandlerEntry& handlerEntry : list) {
            if (!InRange(handlerEntry.id) || handlerEntry.handler == nullptr) continue;
            PacketDispatchEntry& entry = m_entries[IndexOf(handlerEntry.id)];
            if (entry.kind != PacketEntryKind::HandlerNotWritten) continue;
            entry = {PacketEntryKind::Handler, handlerEntry.handler};
        }
    }
}

const PacketDispatchEntry& PacketDispatchTable::Find(uint16_t id) const {
    // The id is switched on as a signed number: 0x8000 and above fall below
    // the range like any other id outside it.
    if (!InRange(id)) return kDefaultEntry;
    return m_entries[IndexOf(id)];
}

size_t PacketDispatchTable::CountOfKind(PacketEntryKind kind) const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [kind](const PacketDispatchEntry& entry) { return entry.kind == kind; }));
}
