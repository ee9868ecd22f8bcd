// The game mode's packet dispatch: received bytes framed into packets and
// handed to the handler of each id, in a game mode with a world.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/CWorld.h"
#include "FuzzTarget.h"
#include "app/CModeHost.h"
#include "data/ItemDesc.h"
#include "data/CRenewQuestMgr.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "net/CMorConnection.h"
#include "net/CPacketLengthTable.h"
#include "platform/ByteStream.h"
#include "platform/Services.h"
#include "support/FakeSocket.h"
#include "support/FakeTextRasterizer.h"
#include "support/ScopedServices.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"
#include "ui/windows/feature1/CRoulletteMgr.h"
#include "ui/windows/guild/CEntryQueueMgr.h"

namespace fuzz {

namespace {

// Ids whose packets end the stream for the game mode (a map switch or a
// closed connection): they go last in a seed.
constexpr uint16_t kStreamEndingIds[] = {0x0073, 0x0081, 0x02EB};
// Dispatch steps per input: enough for every packet of a seed.
constexpr int kDispatchSteps = 4;

bool EndsStream(uint16_t id) {
    for (const uint16_t ending : kStreamEndingIds)
        if (id == ending) return true;
    return false;
}

// One packet of `id` with the length the framing expects, its body a
// pattern of `fill`.
void WritePacket(platform::ByteWriter& writer, uint16_t id, uint8_t fill) {
    const CPacketLengthTable& table = CPacketLengthTable::GetInstance();
    const bool variable = table.Find(id) == nullptr || table.IsVariable(id);
    const int32_t length = variable ? table.MinLength(id) + 6 : table.MinLength(id);
    writer.U16(id);
    int32_t written = 2;
    if (variable) {
        writer.U16(static_cast<uint16_t>(length < 4 ? 4 : length));
        written = 4;
    }
    for (; written < length; ++written) writer.U8(static_cast<uint8_t>(fill + written));
}

// Well-formed packets of the chat ids, kept as data.
constexpr const char* kChatPacketSeeds[] = {
#include "targets/ChatPacketSeeds.inc"
};

// Well-formed packets of the item and equipment answers, kept as data.
constexpr const char* kItemAnswerPacketSeeds[] = {
#include "targets/ItemAnswerPacketSeeds.inc"
};

// Well-formed packets of the item list ids, kept as data.
constexpr const char* kItemListPacketSeeds[] = {
#include "targets/ItemListPacketSeeds.inc"
};
// Well-formed ground item and item packets, kept as data; the item table
// knows the items they name.
constexpr const char* kGroundItemPacketSeeds[] = {
#include "targets/GroundItemPacketSeeds.inc"
};
constexpr int32_t kGroundItemSeedItemIds[] = {501, 502, 503, 4001};
// Well-formed actor appear, full-look, look change and cell fix packets, and
// the newest ground item packet (of an item the table knows), kept as data.
constexpr const char* kActorLookPacketSeeds[] = {
#include "targets/ActorLookPacketSeeds.inc"
};

// Well-formed ground skill unit, skill hit, skill cast and recovery
// packets, kept as data.
constexpr const char* kGroundSkillPacketSeeds[] = {
#include "targets/GroundSkillPacketSeeds.inc"
};

// Well-formed skill-use notices, kept as data.
constexpr const char* kSkillUseNoticePacketSeeds[] = {
#include "targets/SkillUseNoticePacketSeeds.inc"
};

// Well-formed map change and restart answer packets, kept as data.
constexpr const char* kMapMovePacketSeeds[] = {
#include "targets/MapMovePacketSeeds.inc"
};

// Well-formed actor state, effect and value packets and player notices, kept as data.
constexpr const char* kActorStatePacketSeeds[] = {
#include "targets/ActorStatePacketSeeds.inc"
};

// Well-formed NPC dialog, sound, shop, cash shop and pick list packets, kept as data.
constexpr const char* kNpcPacketSeeds[] = {
#include "targets/NpcPacketSeeds.inc"
};

// Well-formed trade, chat room, request, own shop and vending packets, kept as data.
constexpr const char* kTradePacketSeeds[] = {
#include "targets/TradePacketSeeds.inc"
};

// Well-formed cart and storage, box, merge and refine packets, kept as data.
constexpr const char* kStoragePacketSeeds[] = {
#include "targets/StoragePacketSeeds.inc"
};

// Well-formed vending sale, buying store, store title, expanded barter, para
// shop result and shop set-up and list packets, kept as data.
constexpr const char* kVendingPacketSeeds[] = {
#include "targets/VendingPacketSeeds.inc"
};

// Well-formed party, friend, name and chat-room member list packets, kept as data.
constexpr const char* kPartyPacketSeeds[] = {
#include "targets/PartyPacketSeeds.inc"
};

// Well-formed pet, homunculus, mercenary and fourth companion packets, kept as data.
constexpr const char* kCompanionPacketSeeds[] = {
#include "targets/CompanionPacketSeeds.inc"
};

// Well-formed guild result, departure, chat and member packets, clan and
// guild castle packets, kept as data.
constexpr const char* kGuildResultPacketSeeds[] = {
#include "targets/GuildResultPacketSeeds.inc"
};

// Well-formed guild information packets, kept as data.
constexpr const char* kGuildPacketSeeds[] = {
#include "targets/GuildPacketSeeds.inc"
};

// Well-formed quest, memorial dungeon, achievement, name card text and
// attendance packets, kept as data.
constexpr const char* kQuestPacketSeeds[] = {
#include "targets/QuestPacketSeeds.inc"
};

// Well-formed packets of the in-game mail, kept as data.
constexpr const char* kMailPacketSeeds[] = {
#include "targets/MailPacketSeeds.inc"
};

// Well-formed packets of the roulette board, kept as data.
constexpr const char* kRoulettePacketSeeds[] = {
#include "targets/RoulettePacketSeeds.inc"
};

// Well-formed packets of the route guide, kept as data.
constexpr const char* kNaviPacketSeeds[] = {
#include "targets/NaviPacketSeeds.inc"
};

// Well-formed captcha, bot-check and bot report packets, kept as data.
constexpr const char* kCaptchaPacketSeeds[] = {
#include "targets/CaptchaPacketSeeds.inc"
};

// Well-formed bank, guild storage log and other service packets, kept as data.
constexpr const char* kServicePacketSeeds[] = {
#include "targets/ServicePacketSeeds.inc"
};

// Well-formed book, notice, window, package, party list, entry queue and
// window service packets.
constexpr const char* kWindowPacketSeeds[] = {
#include "targets/WindowPacketSeeds.inc"
};

// Well-formed store search and party booking packets, kept as data.
constexpr const char* kStoreSearchPacketSeeds[] = {
#include "targets/StoreSearchPacketSeeds.inc"
};
constexpr const char* kSeekPartyPacketSeeds[] = {
#include "targets/SeekPartyPacketSeeds.inc"
};

uint8_t HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return static_cast<uint8_t>(digit - '0');
    return static_cast<uint8_t>(digit - 'a' + 10);
}

Bytes HexBytes(const char* hex) {
    Bytes bytes;
    for (const char* at = hex; at[0] != 0 && at[1] != 0; at += 2)
        bytes.push_back(static_cast<uint8_t>(HexDigit(at[0]) << 4 | HexDigit(at[1])));
    return bytes;
}

// Seeds: every dispatched id in turn, in groups, with the ids that end the
// stream at the end of the last group.
std::vector<Bytes> DispatchSeeds() {
    std::vector<uint16_t> ids;
    std::vector<uint16_t> endingIds;
    const PacketDispatchTable& dispatch = PacketDispatchTable::GetInstance();
    for (uint32_t id = PacketDispatchTable::kFirstId; id <= PacketDispatchTable::kLastId; ++id) {
        const auto packetId = static_cast<uint16_t>(id);
        if (dispatch.Find(packetId).kind == PacketEntryKind::Default) continue;
        (EndsStream(packetId) ? endingIds : ids).push_back(packetId);
    }
    constexpr size_t kIdsPerSeed = 64;
    std::vector<Bytes> seeds;
    for (size_t first = 0; first < ids.size(); first += kIdsPerSeed) {
        platform::ByteWriter writer;
        for (size_t index = first; index < ids.size() && index < first + kIdsPerSeed; ++index)
            WritePacket(writer, ids[index], static_cast<uint8_t>(index));
        seeds.push_back(writer.Bytes());
    }
    for (const uint16_t id : endingIds) {
        platform::ByteWriter writer;
        WritePacket(writer, 0x007F, 1);
        WritePacket(writer, id, 0);
        seeds.push_back(writer.Bytes());
    }
    for (const char* seed : kChatPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kItemAnswerPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kItemListPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kGroundItemPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kActorLookPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kGroundSkillPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kSkillUseNoticePacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kMapMovePacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kActorStatePacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kNpcPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kTradePacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kStoragePacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kVendingPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kPartyPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kCompanionPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kGuildResultPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kGuildPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kQuestPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kMailPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kRoulettePacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kNaviPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kCaptchaPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kServicePacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kWindowPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kStoreSearchPacketSeeds) seeds.push_back(HexBytes(seed));
    for (const char* seed : kSeekPartyPacketSeeds) seeds.push_back(HexBytes(seed));
    return seeds;
}

// Delivers the bytes to the game mode's connection and runs its dispatch;
// accepted when at least one packet was taken.
bool DispatchStream(const Bytes& bytes) {
    if (bytes.empty()) return false;
    testkit::FakeSocketFactory sockets;
    testkit::FakeTextRasterizer text;
    testkit::ScopedServices services{platform::Services{.text = &text, .sockets = &sockets}};
    if (!CMorConnection::CreateInstance()) return false;
    CRenewQuestMgr::CreateInstance();
    // The mail and roulette packets write their stores.
    CQuoroSystemMgr::CreateInstance();
    CRoulletteMgr::CreateInstance();
    // The entry queue's answers reach its manager.
    CEntryQueueMgr::CreateInstance();
    CMorConnection& connection = *CMorConnection::GetInstance();
    bool taken = false;
    if (connection.Connect({"127.0.0.1", 6900, ""})) {
        sockets.LastPeer()->Deliver(bytes);
        // The items of the ground item seeds are known, so their handlers
        // go past the item check.
        for (const int32_t itemId : kGroundItemSeedItemIds) GetItemDescForUpdate(itemId).identifiedDisplayName = "Seed item";
        CGameMode mode;
        CWorld world(&mode);
        mode.m_world = &world;
        for (int step = 0; step < kDispatchSteps; ++step) {
            mode.DispatchPackets();
            if (step == 0) taken = connection.GetReceivedByteCount() < bytes.size();
        }
        mode.m_world = nullptr;
    }
    CMorConnection::DestroyInstance();
    CRenewQuestMgr::DestroyInstance();
    CQuoroSystemMgr::DestroyInstance();
    CRoulletteMgr::DestroyInstance();
    CEntryQueueMgr::DestroyInstance();
    g_modeHost.Reset();
    g_windowMgr.TakePendingChatLines();
    g_windowMgr.RemoveAllWindows();
    return taken;
}

}  // namespace

std::vector<FuzzTarget> DispatchTargets() { return {{"packet dispatch", DispatchSeeds, DispatchStream}}; }

}  // namespace fuzz
