/*
 * Keeps one pet per account and answers the owner's item, hatch, command, rename and evolve
 * packets. A map entry gives a listed owner its egg once; from then on the pet is either asleep in
 * the egg or out as a world actor, and `out` decides which requests are taken. Hatching and
 * evolving both bring the pet out through ComeOut, which finds or makes the actor. The egg item
 * stays in the bag while the pet is out, because evolving looks for it there. Bag changes go
 * through the item game, actors through the server.
 */
#include "server/DemoPetGame.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SamplePets.h"
#include "server/DemoItemGame.h"

namespace demo_server {

namespace {

// Requests the pets answer.
constexpr uint16_t kUseItem = 0x0439;     // u16 index @2, u32 account id @4
constexpr uint16_t kPetCommand = 0x01A1;  // u8 command @2
constexpr uint16_t kPetRename = 0x01A5;   // name[24] @2
constexpr uint16_t kHatch = 0x01A7;       // u16 index @2
constexpr uint16_t kEvolve = 0x09FB;      // u16 length, u32 evolved egg id @4, (u16 index, u16 count) pairs

// Packets it sends.
constexpr uint16_t kEggList = 0x01A6;     // u16 length, u16 indexes @4
constexpr uint16_t kPetStatus = 0x01A2;   // name[24], u8 renamed, i16 level, fullness, intimacy, accessory, class
constexpr uint16_t kPetInfo = 0x01A4;     // u8 kind @2, u32 actor id @3, u32 value @7
constexpr uint16_t kFeedResult = 0x01A3;  // u8 1 fed / 0 not @2, u32 food id @3
constexpr uint16_t kPetNotice = 0x09FC;   // u32 kind @2

// Pet commands.
constexpr uint8_t kFeedCommand = 1;
constexpr uint8_t kReturnToEggCommand = 3;

// Kinds of the pet information packet.
constexpr uint8_t kInfoActor = 0;
constexpr uint8_t kInfoIntimacy = 1;
constexpr uint8_t kInfoFullness = 2;
constexpr uint8_t kInfoEgg = 6;
constexpr uint32_t kEggClosed = 0;
constexpr uint32_t kEggHatched = 1;

// The field counts its closing NUL, so a name has at most 23 bytes.
constexpr size_t kPetNameSize = 24;
constexpr int16_t kPetLevel = 1;
constexpr uint8_t kPetObject = 7;
constexpr uint8_t kVanishOutOfSight = 0;
constexpr uint32_t kFirstPetActorId = 140001;
constexpr size_t kEvolveHeader = 8;

// Reads the low byte first: A7 01 gives 0x01A7. There is no bounds check, so the caller has to
// know that `offset + 1` lies within the packet.
uint16_t PetU16At(const std::vector<uint8_t>& packet, size_t offset) {
    return static_cast<uint16_t>(packet[offset] | packet[offset + 1] << 8);
}

uint32_t PetU32At(const std::vector<uint8_t>& packet, size_t offset) {
    return PetU16At(packet, offset) | static_cast<uint32_t>(PetU16At(packet, offset + 2)) << 16;
}

// Callers other than OnMapLoaded use the result without a null check: a pet is made only from an
// egg found here and evolves only into kEvolvedEggId, which the table must therefore hold.
const sample_world::SamplePet* FindSamplePet(int32_t eggId) {
    for (const sample_world::SamplePet& pet : sample_world::kSamplePets) {
        if (pet.eggId == eggId) return &pet;
    }
    return nullptr;
}

std::vector<uint8_t> PetInfoPacket(uint8_t kind, uint32_t actorId, uint32_t value) {
    platform::ByteWriter writer;
    writer.U16(kPetInfo);
    writer.U8(kind);
    writer.U32(actorId);
    writer.U32(value);
    return std::move(writer.Bytes());
}

// The name is padded with NULs, so the packet has 2 + 24 + 1 + 5 * 2 = 37 bytes whatever the name.
std::vector<uint8_t> PetStatusPacket(const DemoPetGame::Pet& pet, int32_t petClass) {
    platform::ByteWriter writer;
    writer.U16(kPetStatus);
    for (size_t at = 0; at < kPetNameSize; ++at)
        writer.U8(at < pet.name.size() ? static_cast<uint8_t>(pet.name[at]) : 0);
    writer.U8(pet.renamed ? 1 : 0);
    writer.U16(static_cast<uint16_t>(kPetLevel));
    writer.U16(static_cast<uint16_t>(pet.fullness));
    writer.U16(static_cast<uint16_t>(pet.intimacy));
    writer.U16(0);  // no accessory
    writer.U16(static_cast<uint16_t>(petClass));
    return std::move(writer.Bytes());
}

std::vector<uint8_t> FeedResultPacket(bool fed, int32_t foodId) {
    platform::ByteWriter writer;
    writer.U16(kFeedResult);
    writer.U8(fed ? 1 : 0);
    writer.U32(static_cast<uint32_t>(foodId));
    return std::move(writer.Bytes());
}

std::vector<uint8_t> PetNoticePacket(uint32_t kind) {
    platform::ByteWriter writer;
    writer.U16(kPetNotice);
    writer.U32(kind);
    return std::move(writer.Bytes());
}

// Adds in int and caps before narrowing, so the sum cannot wrap: fullness 90 plus 20 gives 100,
// not 110.
int16_t RaisedPetValue(int16_t value, int16_t by, int16_t most) {
    return static_cast<int16_t>(std::min<int32_t>(value + by, most));
}

}  // namespace

// The server and the item game are kept by reference and must outlive this object. The log is
// called without a check for an empty function, so one has to be passed.
DemoPetGame::DemoPetGame(testkit::LoginTestServer& server, DemoItemGame& items, std::vector<DemoPetOwner> owners,
                         LogLine log)
    : m_server(server), m_items(items), m_owners(std::move(owners)), m_log(std::move(log)),
      m_nextActorId(kFirstPetActorId) {}

// Points at the stored record itself, so later meals, renames and evolutions show through it. It
// stays valid while the game lives, since no record is erased.
const DemoPetGame::Pet* DemoPetGame::PetOf(uint32_t accountId) const {
    const auto found = m_pets.find(accountId);
    return found != m_pets.end() ? &found->second : nullptr;
}

void DemoPetGame::OnMapLoaded(uint32_t accountId, const Reply& reply) {
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    const auto found = m_pets.find(accountId);
    if (found != m_pets.end()) {
        // A pet does not follow its owner to another map: it goes back
        // into its egg.
        if (found->second.out) ReturnToEgg(found->second, reply);
        return;
    }
    // The first entry with the character's name and a known egg wins. Entries with an unknown egg
    // are passed over, which lets GiveEgg use the sample pet unchecked.
    for (const DemoPetOwner& owner : m_owners) {
        if (owner.characterName == player->characterName && FindSamplePet(owner.eggId) != nullptr) {
            GiveEgg(*player, owner, reply);
            return;
        }
    }
}

void DemoPetGame::GiveEgg(const MapPlayer& player, const DemoPetOwner& owner, const Reply& reply) {
    // Creating the record starts the pet at fullness 50 and intimacy 850, and also marks the gift
    // as made: the next map entry finds it and gives nothing.
    Pet& pet = m_pets[player.accountId];
    pet.eggId = owner.eggId;
    pet.name = FindSamplePet(owner.eggId)->name;
    m_items.Give(player.accountId, owner.eggId, 1, reply);
    m_items.Give(player.accountId, sample_world::kIncubatorId, 1, reply);
    if (owner.eggId == sample_world::kEvolvingEggId) {
        for (const sample_world::SampleEvolutionMaterial& material : sample_world::kEvolutionMaterials) {
            // Only the shortfall is given: a bag with 1 of a needed 3 gets 2.
            const int32_t held = CountHeld(player.accountId, material.itemId);
            if (held < material.count) m_items.Give(player.accountId, material.itemId, material.count - held, reply);
        }
    }
    m_log(player.characterName + " gets a pet egg and an incubator");
}

void DemoPetGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    if (packet.size() < 2) return;
    const std::optional<MapPlayer> player = m_server.FindMapPlayer(accountId);
    if (!player) return;
    switch (PetU16At(packet, 0)) {
        case kUseItem:
            if (packet.size() >= 4) ListEggs(*player, static_cast<int16_t>(PetU16At(packet, 2)), reply);
            return;
        case kHatch:
            if (packet.size() >= 4) Hatch(*player, static_cast<int16_t>(PetU16At(packet, 2)), reply);
            return;
        case kPetCommand:
            if (packet.size() >= 3) Command(*player, packet[2], reply);
            return;
        case kPetRename:
            Rename(*player, packet, reply);
            return;
        case kEvolve:
            Evolve(*player, packet, reply);
            return;
        default:
            return;
    }
}

// The incubator lists the player's egg while its pet sleeps in it.
void DemoPetGame::ListEggs(const MapPlayer& player, int16_t index, const Reply& reply) {
    const DemoBagItem* item = m_items.Held(player.accountId, index);
    if (item == nullptr || item->itemId != sample_world::kIncubatorId) return;
    const auto found = m_pets.find(player.accountId);
    // -1 covers three cases alike: the account has no pet, the pet is out, or its egg is not in
    // the bag.
    const int16_t eggIndex =
        found != m_pets.end() && !found->second.out ? IndexHolding(player.accountId, found->second.eggId, 1) : -1;
    if (eggIndex < 0) {
        m_log(player.characterName + " has no egg to hatch");
        return;
    }
    platform::ByteWriter writer;
    writer.U16(kEggList);
    writer.U16(6);
    writer.U16(static_cast<uint16_t>(eggIndex));
    reply(writer.Bytes());
}

void DemoPetGame::Hatch(const MapPlayer& player, int16_t index, const Reply& reply) {
    const auto found = m_pets.find(player.accountId);
    const DemoBagItem* egg = m_items.Held(player.accountId, index);
    // The index must name this pet's own egg, and a pet already out cannot hatch again. The egg is
    // not taken from the bag.
    if (found == m_pets.end() || found->second.out || egg == nullptr || egg->itemId != found->second.eggId) {
        m_log(player.characterName + " cannot hatch the item at index " + std::to_string(index));
        return;
    }
    Pet& pet = found->second;
    // Goes first because it sets `pet.actorId`, which the next packet carries.
    ComeOut(player, pet, reply);
    reply(PetInfoPacket(kInfoEgg, pet.actorId, kEggHatched));
    m_log(player.characterName + " hatches " + pet.name);
}

// The class comes from the current egg id, so Evolve has to change the egg before it calls this.
// The actor id is stored before the packets that name it are built.
void DemoPetGame::ComeOut(const MapPlayer& player, Pet& pet, const Reply& reply) {
    const int32_t petClass = FindSamplePet(pet.eggId)->petClass;
    pet.actorId = ActorFor(player, pet, petClass);
    pet.out = true;
    m_server.ShowWorldActor(pet.actorId, player.x + 1, player.y);
    reply(PetInfoPacket(kInfoActor, pet.actorId, 0));
    reply(PetStatusPacket(pet, petClass));
}

uint32_t DemoPetGame::ActorFor(const MapPlayer& player, const Pet& pet, int32_t petClass) {
    // try_emplace offers the next id but keeps one stored earlier for this account and class, so
    // hatching again reuses the same actor. The counter moves only for a new pair: the first gets
    // 140001, the second 140002. An evolved pet of another class thus gets its own actor.
    const auto [found, isNew] = m_actors.try_emplace({player.accountId, petClass}, m_nextActorId);
    if (isNew) {
        ++m_nextActorId;
        testkit::LoginTestServer::WorldActor actor;
        actor.id = found->second;
        actor.name = pet.name;
        actor.objectType = kPetObject;
        actor.job = static_cast<int16_t>(petClass);
        actor.mapName = player.mapName;
        actor.vanished = true;
        m_server.AddWorldActor(actor);
    }
    return found->second;
}

void DemoPetGame::Command(const MapPlayer& player, uint8_t command, const Reply& reply) {
    const auto found = m_pets.find(player.accountId);
    // Feed and ReturnToEgg count on this check for a valid actor id.
    if (found == m_pets.end() || !found->second.out) {
        m_log(player.characterName + " has no pet out");
        return;
    }
    switch (command) {
        case kFeedCommand:
            Feed(player, found->second, reply);
            return;
        case kReturnToEggCommand:
            ReturnToEgg(found->second, reply);
            m_log(player.characterName + "'s pet returns to its egg");
            return;
        default:
            m_log("the demo pets do not take command " + std::to_string(command));
            return;
    }
}

void DemoPetGame::Feed(const MapPlayer& player, Pet& pet, const Reply& reply) {
    const int32_t foodId = FindSamplePet(pet.eggId)->foodId;
    const int16_t foodIndex = IndexHolding(player.accountId, foodId, 1);
    // If no food is found or the bag refuses to give it, the pet's values stay as they are and the
    // owner gets the failed result.
    if (foodIndex < 0 || !m_items.Take(player.accountId, foodIndex, 1, true, reply)) {
        m_log(player.characterName + " has no food for the pet");
        reply(FeedResultPacket(false, foodId));
        return;
    }
    // From the hatch values two meals lead over 70 to 90 fullness and over 875 to 900 intimacy,
    // which just reaches the loyal limit that Evolve asks for.
    pet.fullness = RaisedPetValue(pet.fullness, kFullnessPerMeal, kMostFullness);
    pet.intimacy = RaisedPetValue(pet.intimacy, kIntimacyPerMeal, kMostIntimacy);
    // The fullness first: the feed result reads how hungry the pet was.
    reply(PetInfoPacket(kInfoFullness, pet.actorId, static_cast<uint32_t>(pet.fullness)));
    reply(FeedResultPacket(true, foodId));
    reply(PetInfoPacket(kInfoIntimacy, pet.actorId, static_cast<uint32_t>(pet.intimacy)));
    m_log(player.characterName + " feeds the pet: fullness " + std::to_string(pet.fullness) + ", intimacy " +
          std::to_string(pet.intimacy));
}

// Fullness, intimacy and name are kept, so the next hatching goes on with the same pet. Logging is
// left to Command, since a map change comes through here too.
void DemoPetGame::ReturnToEgg(Pet& pet, const Reply& reply) {
    m_server.VanishWorldActor(pet.actorId, kVanishOutOfSight);
    reply(PetInfoPacket(kInfoEgg, pet.actorId, kEggClosed));
    pet.out = false;
}

void DemoPetGame::Rename(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    if (packet.size() < 2 + kPetNameSize) return;
    const auto found = m_pets.find(player.accountId);
    if (found == m_pets.end() || !found->second.out) return;
    Pet& pet = found->second;
    const auto first = packet.begin() + 2;
    // Without a NUL in the field the name comes out 24 bytes long, and the size check below
    // refuses it.
    const auto end = std::find(first, first + kPetNameSize, uint8_t{0});
    const std::string name(first, end);
    // A name fills at most its field less the NUL.
    if (pet.renamed || name.empty() || name.size() >= kPetNameSize) {
        m_log(player.characterName + " cannot rename the pet");
    } else {
        pet.name = name;
        pet.renamed = true;
        m_log(player.characterName + " names the pet " + name);
    }
    // The client shows the new name before the answer; the status puts the
    // kept one back when the rename was refused.
    reply(PetStatusPacket(pet, FindSamplePet(pet.eggId)->petClass));
}

void DemoPetGame::Evolve(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    if (packet.size() < kEvolveHeader) return;
    const auto found = m_pets.find(player.accountId);
    if (found == m_pets.end() || !found->second.out) return;
    Pet& pet = found->second;
    const auto evolvedEgg = static_cast<int32_t>(PetU32At(packet, 4));
    // Another egg or target gets only a log line; the notice packet is for the two refusals that
    // follow.
    if (pet.eggId != sample_world::kEvolvingEggId || evolvedEgg != sample_world::kEvolvedEggId) {
        m_log(player.characterName + "'s pet cannot evolve into " + std::to_string(evolvedEgg));
        return;
    }
    if (pet.intimacy < kLoyalIntimacy) {
        reply(PetNoticePacket(kNoticeNotLoyal));
        return;
    }
    // Everything is checked before anything is taken, so a refused evolution costs nothing. Each
    // material must lie in one unworn stack: with 5 needed, stacks of 3 and 2 do not count.
    const int16_t eggIndex = IndexHolding(player.accountId, pet.eggId, 1);
    const bool materialsHeld =
        std::all_of(sample_world::kEvolutionMaterials.begin(), sample_world::kEvolutionMaterials.end(),
                    [&](const sample_world::SampleEvolutionMaterial& material) {
                        return IndexHolding(player.accountId, material.itemId, material.count) >= 0;
                    });
    if (eggIndex < 0 || !materialsHeld) {
        m_log(player.characterName + " lacks what the evolution needs");
        reply(PetNoticePacket(kNoticeMaterialsShort));
        return;
    }
    // Each material is looked up again right before it is taken, while the egg index from above is
    // reused, so taking materials must leave that index unchanged.
    for (const sample_world::SampleEvolutionMaterial& material : sample_world::kEvolutionMaterials)
        m_items.Take(player.accountId, IndexHolding(player.accountId, material.itemId, material.count),
                     material.count, true, reply);
    // The old actor has to go before ComeOut overwrites its id in the record.
    m_server.VanishWorldActor(pet.actorId, kVanishOutOfSight);
    m_items.Take(player.accountId, eggIndex, 1, true, reply);
    m_items.Give(player.accountId, evolvedEgg, 1, reply);
    pet.eggId = evolvedEgg;
    // A name the player chose survives the evolution; only the sample name is replaced.
    if (!pet.renamed) pet.name = FindSamplePet(evolvedEgg)->name;
    ComeOut(player, pet, reply);
    m_log(player.characterName + "'s pet evolves into " + pet.name);
}

// An account without a bag gives -1 too. Worn items never match, so they are neither fed to the
// pet nor used up.
int16_t DemoPetGame::IndexHolding(uint32_t accountId, int32_t itemId, int32_t count) const {
    if (const std::vector<DemoBagItem>* bag = m_items.Bag(accountId)) {
        for (const DemoBagItem& item : *bag) {
            if (item.itemId == itemId && item.wornAt == 0 && item.count >= count) return item.index;
        }
    }
    return -1;
}

// Adds up all stacks, worn items included; an account without a bag holds 0.
int32_t DemoPetGame::CountHeld(uint32_t accountId, int32_t itemId) const {
    int32_t count = 0;
    if (const std::vector<DemoBagItem>* bag = m_items.Bag(accountId)) {
        for (const DemoBagItem& item : *bag) {
            if (item.itemId == itemId) count += item.count;
        }
    }
    return count;
}

}  // namespace demo_server
