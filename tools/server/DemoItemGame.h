#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sample_data/SampleWorld.h"
#include "support/LoginTestServer.h"

namespace demo_server {

class DemoPlayerGame;

// The heal burst a healing item shows on its user.
constexpr uint32_t kHealBurstEffect = 313;
// The effect `effectId` shown on the actor `accountId` (0x01F3).
std::vector<uint8_t> ActorEffectPacket(uint32_t accountId, uint32_t effectId);

// One item in a player's bag: its index (the key the client names it by),
// kind, count, the location mask it is worn in (0: not worn) and how far a
// refiner raised it.
struct DemoBagItem {
    int16_t index = 0;
    int32_t itemId = 0;
    int32_t count = 0;
    uint32_t wornAt = 0;
    uint8_t refine = 0;
};

// An item lying on a map.
struct DemoGroundItem {
    std::string mapName;
    uint32_t groundId = 0;
    int32_t itemId = 0;
    int32_t count = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t subX = 0;
    uint8_t subY = 0;
};

// The items of the demo map: every character gets a bag of the sample items
// at its first map entry (a tunic worn); the game answers use, wear, take
// off, drop and pick-up, keeps the weight status right, and shows the items
// on the ground to the players of their map.
class DemoItemGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // `players` heals and weighs the characters.
    DemoItemGame(testkit::LoginTestServer& server, DemoPlayerGame& players, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // Puts `count` of `itemId` on the ground at the cell of `mapName` and
    // shows it to the players there (a monster's drop, the item of the start).
    void PlaceOnGround(int32_t itemId, int32_t count, int32_t x, int32_t y,
                       const std::string& mapName = sample_world::kMapName);

    const std::vector<DemoBagItem>* Bag(uint32_t accountId) const;

    // What the player holds at `index` of its bag; null when nothing.
    const DemoBagItem* Held(uint32_t accountId, int16_t index);
    // Whether `count` more of `itemId` fit into the player's bag (a stack of
    // the kind, or a free entry).
    bool HasRoomFor(uint32_t accountId, int32_t itemId);
    // Whether the player can carry `addedWeight` (tenths) more than its bag
    // holds now, within its weight limit; false without a sheet.
    bool CanCarry(uint32_t accountId, int64_t addedWeight);
    // Tells the client that `count` of `itemId` did not come into its bag
    // because they weigh too much (the item-obtained packet, result 2).
    void RefuseTooHeavy(int32_t itemId, int32_t count, const Reply& reply);
    // Puts `count` of `itemId` into the player's bag and tells its client
    // (the item-obtained packet and the weight) through `reply`.
    void Give(uint32_t accountId, int32_t itemId, int32_t count, const Reply& reply);
    // Takes `count` of the item at `index` out of the player's bag; false
    // (and nothing taken) when it holds fewer or wears it. `tell`: the
    // client hears of it (the count-lowered packet); a client that already
    // took the item off its list (a traded item) is not told again. The
    // weight is always sent.
    bool Take(uint32_t accountId, int16_t index, int32_t count, bool tell, const Reply& reply);
    // Puts `count` of `itemId` back at `index` of the bag, where the client
    // has put it back on its own list (a mail attachment it got back), and
    // sends the weight.
    void PutBack(uint32_t accountId, int16_t index, int32_t itemId, int32_t count, const Reply& reply);

    // Refined equipment (the storage and the refiner): gives one wearable
    // `itemId` raised to `refine` and tells the client as Give does; sets
    // the refine level of the item at `index` (false when there is none).
    void GiveRefined(uint32_t accountId, int32_t itemId, uint8_t refine, const Reply& reply);
    bool SetRefine(uint32_t accountId, int16_t index, uint8_t refine);
    const std::vector<DemoGroundItem>& GroundItems() const { return m_ground; }

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    std::vector<DemoBagItem>& BagOf(uint32_t accountId);
    DemoBagItem* FindInBag(uint32_t accountId, int16_t index);
    void Use(const MapPlayer& player, int16_t index, const Reply& reply);
    void Wear(const MapPlayer& player, int16_t index, const Reply& reply);
    void TakeOff(const MapPlayer& player, int16_t index, const Reply& reply);
    void Drop(const MapPlayer& player, int16_t index, int32_t count, const Reply& reply);
    void PickUp(const MapPlayer& player, uint32_t groundId, const Reply& reply);
    // Adds to the stack of the same kind, or to a new index; the entry.
    DemoBagItem& AddToBag(uint32_t accountId, int32_t itemId, int32_t count);
    void SendWeight(uint32_t accountId, const Reply& reply);
    void ShowOnMap(const std::string& mapName, const std::vector<uint8_t>& packet);
    std::optional<MapPlayer> FindPlayer(uint32_t accountId) const;

    testkit::LoginTestServer& m_server;
    DemoPlayerGame& m_players;
    LogLine m_log;
    std::map<uint32_t, std::vector<DemoBagItem>> m_bags;  // by account id
    std::vector<DemoGroundItem> m_ground;
    uint32_t m_nextGroundId = 0;
    uint32_t m_dropCount = 0;
};

}  // namespace demo_server
