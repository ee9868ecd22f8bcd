#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;

// A character that gets a pet egg (and the incubator that hatches it) at
// its first map entry.
struct DemoPetOwner {
    std::string characterName;
    int32_t eggId = 0;
};

// The pets of the demo world, from the sample pets and their evolution.
//
// An owner gets its egg and an incubator at its first map entry, and the
// materials of the evolution that its bag lacks. Using the incubator lists
// the egg (0x01A6 with its bag index); hatching it (0x01A7) brings the pet's
// actor out beside the owner, tells the owner its actor (0x01A4 kind 0), that
// the egg hatched (kind 6, 1) and its status (0x01A2). Pet commands (0x01A1):
// feed (1) eats one of the pet's food from the bag, raising fullness and
// intimacy (0x01A4 kind 2 and 1, the feed result 0x01A3; without food the
// result says it failed); return to egg (3) takes the actor away (kind 6,
// 0). The pet is renamed once (0x01A5); a later rename is refused and the
// status restores the name. Evolution (0x09FB) needs a loyal pet and the
// recipe's materials: they are used up, the egg becomes the evolved egg and
// the evolved pet comes out in place of the old one; otherwise the pet
// notice 0x09FC says why.
class DemoPetGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // Pet values.
    static constexpr int16_t kHatchFullness = 50;
    static constexpr int16_t kHatchIntimacy = 850;
    static constexpr int16_t kFullnessPerMeal = 20;
    static constexpr int16_t kIntimacyPerMeal = 25;
    static constexpr int16_t kMostFullness = 100;
    static constexpr int16_t kMostIntimacy = 1000;
    static constexpr int16_t kLoyalIntimacy = 900;
    // The pet notice kinds of a refused evolution (0x09FC).
    static constexpr uint32_t kNoticeMaterialsShort = 3;
    static constexpr uint32_t kNoticeNotLoyal = 5;

    DemoPetGame(testkit::LoginTestServer& server, DemoItemGame& items, std::vector<DemoPetOwner> owners,
                LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // A player's pet as the server keeps it.
    struct Pet {
        int32_t eggId = 0;
        std::string name;
        bool renamed = false;
        bool out = false;
        uint32_t actorId = 0;  // its actor while out
        int16_t fullness = kHatchFullness;
        int16_t intimacy = kHatchIntimacy;
    };
    // The pet of the account; null when it has none.
    const Pet* PetOf(uint32_t accountId) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    void GiveEgg(const MapPlayer& player, const DemoPetOwner& owner, const Reply& reply);
    void ListEggs(const MapPlayer& player, int16_t index, const Reply& reply);
    void Hatch(const MapPlayer& player, int16_t index, const Reply& reply);
    void Command(const MapPlayer& player, uint8_t command, const Reply& reply);
    void Feed(const MapPlayer& player, Pet& pet, const Reply& reply);
    void ReturnToEgg(Pet& pet, const Reply& reply);
    void Rename(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    void Evolve(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);

    // Brings the pet's actor out beside the player and tells the player.
    void ComeOut(const MapPlayer& player, Pet& pet, const Reply& reply);
    // The actor of the pet class for the account (made once per class, on
    // the player's map, named as the pet is then).
    uint32_t ActorFor(const MapPlayer& player, const Pet& pet, int32_t petClass);
    // The bag index of the first stack of `itemId` with at least `count`;
    // -1 when none.
    int16_t IndexHolding(uint32_t accountId, int32_t itemId, int32_t count) const;
    int32_t CountHeld(uint32_t accountId, int32_t itemId) const;

    testkit::LoginTestServer& m_server;
    DemoItemGame& m_items;
    std::vector<DemoPetOwner> m_owners;
    LogLine m_log;
    std::map<uint32_t, Pet> m_pets;  // by account id
    std::map<std::pair<uint32_t, int32_t>, uint32_t> m_actors;  // by account id and pet class
    uint32_t m_nextActorId;
};

}  // namespace demo_server
