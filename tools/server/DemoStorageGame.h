#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;

// One entry of a player's storage: its storage index, kind, count and the
// refine level it keeps while stored.
struct DemoStoredItem {
    int16_t index = 0;
    int32_t itemId = 0;
    int32_t count = 0;
    uint8_t refine = 0;
};

// The storage keeper and the refiner of the demo map.
//
// Contacting the storage keeper opens the player's storage: the server sends
// the stored items and the storage's fill, then moves items between the bag
// and the storage on the put and take requests, and closes it on request.
// Contacting the refiner opens the client's refining window: an item offered
// there gets its material list, and a refine with the offered material
// always raises a wearable item by one, up to the highest level.
//
// What the player does not hold (an unknown index, a count above what lies
// there, a worn item, a material it lacks) is refused and changes nothing.
// Taking out more weight than the player can carry is refused with the
// item-obtained packet's "too heavy" result and changes nothing either.
class DemoStorageGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // `items` holds the players' bags.
    DemoStorageGame(testkit::LoginTestServer& server, DemoItemGame& items, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The player's storage; null before its first opening.
    const std::vector<DemoStoredItem>* Storage(uint32_t accountId) const;
    bool IsStorageOpen(uint32_t accountId) const { return m_openStorages.contains(accountId); }
    bool IsAtRefiner(uint32_t accountId) const { return m_atRefiner.contains(accountId); }

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    void Contact(const MapPlayer& player, uint32_t npcId, const Reply& reply);
    void OpenStorage(const MapPlayer& player, const Reply& reply);
    void Put(const MapPlayer& player, int16_t bagIndex, uint32_t amount, const Reply& reply);
    void TakeOut(const MapPlayer& player, int16_t storageIndex, uint32_t amount, const Reply& reply);
    void CloseStorage(const MapPlayer& player, const Reply& reply);
    void OfferMaterials(const MapPlayer& player, int16_t bagIndex, const Reply& reply);
    void Refine(const MapPlayer& player, int16_t bagIndex, int32_t materialId, uint8_t useExtra,
                const Reply& reply);
    void SendStorageFill(uint32_t accountId, const Reply& reply);
    // The entry a put of `itemId` lands on: the stack of that kind, or a new
    // entry (nothing when the storage is full).
    DemoStoredItem* StorageEntryFor(uint32_t accountId, int32_t itemId);
    // The bag index of a stack of `itemId`; -1 when the bag holds none.
    int16_t BagIndexOf(uint32_t accountId, int32_t itemId) const;
    std::vector<DemoStoredItem>& StorageOf(uint32_t accountId) { return m_storages[accountId]; }
    std::optional<MapPlayer> FindPlayer(uint32_t accountId) const;

    testkit::LoginTestServer& m_server;
    DemoItemGame& m_items;
    LogLine m_log;
    std::map<uint32_t, std::vector<DemoStoredItem>> m_storages;  // by account id
    std::set<uint32_t> m_openStorages;
    std::set<uint32_t> m_atRefiner;
};

}  // namespace demo_server
