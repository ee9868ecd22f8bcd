#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

// What a demo skill does when it is used.
enum class DemoSkillEffect {
    kHeal,      // gives `power` x level HP back to the caster
    kBolt,      // takes `power` HP from the target monster
    kOpenShop,  // lets the caster set up a vending shop of 2 + level items
};

// A skill the demo characters know.
struct DemoSkill {
    uint16_t id = 0;
    uint32_t type = 0;  // the target kind: 1 an enemy, 4 the caster itself
    int16_t level = 1;
    int16_t maxLevel = 1;
    int16_t spCost = 0;
    int16_t range = 1;
    uint32_t cooldownMs = 0;
    // HP the skill gives back (on the caster) or takes (from the target).
    int32_t power = 0;
    DemoSkillEffect effect = DemoSkillEffect::kHeal;
};

// The items a vending shop set up with the vending skill at `level` may offer.
int16_t VendingShopSize(int16_t level);

// The numbers of one playing character: what the status and skill windows
// show. Stats are indexed 0..5 for the status types 13..18.
struct DemoCharacterSheet {
    int32_t hp = 0;
    int32_t maxHp = 0;
    int32_t sp = 0;
    int32_t maxSp = 0;
    int64_t baseExp = 0;
    int64_t baseExpNeeded = 0;
    int64_t jobExp = 0;
    int64_t jobExpNeeded = 0;
    int32_t money = 0;
    int32_t weight = 0;    // in tenths, as the packets carry it
    int32_t capacity = 0;  // in tenths
    int32_t statusPoints = 0;
    int32_t skillPoints = 0;
    int32_t stats[6] = {};
    int32_t statBonuses[6] = {};
    // Attack, magic attack, defence ... : the status types 41..54.
    int16_t derived[14] = {};
    std::vector<DemoSkill> skills;
    // The server's copy of the shortcut bar: 38 slots of 7 bytes (kind, id, level).
    std::vector<uint8_t> shortcutSlots;
    // When each skill may be used again (server milliseconds), by skill id.
    std::map<uint16_t, uint32_t> readyAt;
    // When HP and SP last came back (server milliseconds).
    uint32_t regeneratedAt = 0;
};

// How fast HP and SP come back; any request of the client (the keep-alive
// among them) brings them up to date.
constexpr uint32_t kRegenPeriodMs = 3000;
constexpr int32_t kRegenHp = 5;
constexpr int32_t kRegenSp = 3;

// The points a stat raise costs at `value`: 2 up to 10, then one more per ten.
int32_t StatRaiseCost(int32_t value);

// The character sheet every demo character starts with.
DemoCharacterSheet StartingSheet();

// What the map server sends when a skill was used: 0x011A, a skill without
// damage (`amount` healed) from `caster` on `target`; 0x01DE, a skill that
// hits `target` at the server time `nowMs`.
std::vector<uint8_t> SkillUsedPacket(const DemoSkill& skill, int32_t amount, uint32_t target,
                                     uint32_t caster);
std::vector<uint8_t> SkillHitPacket(const DemoSkill& skill, uint32_t caster, uint32_t target, uint32_t nowMs);

// The game of the demo map: at map entry it sends the player's status, skill
// list and shortcut bar; it answers stat and skill raises, skill uses (a heal
// on the caster, a bolt on a monster, both with cooldowns) and keeps the
// shortcut slots the client stores. A restart (0x00B2 kind 0) brings HP and
// SP back to full; a player at 0 HP is dead and uses no skill until then.
class DemoPlayerGame : public testkit::LoginTestServer::MapGame {
public:
    // `nowMs` gives the server clock in milliseconds.
    explicit DemoPlayerGame(std::function<uint32_t()> nowMs);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The sheet of a player; created at its first map entry.
    const DemoCharacterSheet* Sheet(uint32_t accountId) const;
    DemoCharacterSheet* Sheet(uint32_t accountId);

    // Gives `amount` HP back to the player, up to its maximum, and reports
    // the new HP. Nothing for a player without a sheet.
    void Heal(uint32_t accountId, int32_t amount, const Reply& reply);
    // Sets the weight the player carries (tenths) and reports it.
    void SetWeight(uint32_t accountId, int32_t weight, const Reply& reply);
    // Takes `amount` HP from a living player, down to 0, and reports the
    // new HP; its HP afterwards. Nothing (and -1) without a sheet.
    int32_t Damage(uint32_t accountId, int32_t amount, const Reply& reply);
    bool IsAlive(uint32_t accountId) const;
    // Adds `amount` (negative: takes it) to the player's money and reports
    // the new sum; false, and nothing changed, without a sheet or when the
    // money would fall below 0 or past the largest sum.
    bool ChangeMoney(uint32_t accountId, int64_t amount, const Reply& reply);

    // Hears each bolt that lands: the caster, the target and its damage.
    using SkillHitHandler = std::function<void(uint32_t caster, uint32_t target, int32_t damage)>;
    void SetSkillHitHandler(SkillHitHandler handler) { m_skillHit = std::move(handler); }
    // Answers the vending skill: lets the caster set up a shop of
    // `shopSize` items and says whether it may (its SP is spent only then).
    using ShopSkillHandler = std::function<bool(uint32_t caster, int16_t shopSize, const Reply& reply)>;
    void SetShopSkillHandler(ShopSkillHandler handler) { m_shopSkill = std::move(handler); }
    // Hears what a skill did to a player's numbers, as a line for the log.
    using LogLine = std::function<void(const std::string&)>;
    void SetLog(LogLine log) { m_log = std::move(log); }

private:
    // Gives back kRegenHp HP and kRegenSp SP per kRegenPeriodMs since the
    // last time, up to the maxima, and reports what changed.
    void Regenerate(DemoCharacterSheet& sheet, const Reply& reply);
    void RaiseStat(DemoCharacterSheet& sheet, const std::vector<uint8_t>& packet, const Reply& reply);
    void RaiseSkill(DemoCharacterSheet& sheet, const std::vector<uint8_t>& packet, const Reply& reply);
    void UseSkill(uint32_t accountId, DemoCharacterSheet& sheet, const std::vector<uint8_t>& packet,
                  const Reply& reply);
    void StoreShortcut(DemoCharacterSheet& sheet, const std::vector<uint8_t>& packet);

    std::function<uint32_t()> m_nowMs;
    SkillHitHandler m_skillHit;
    ShopSkillHandler m_shopSkill;
    LogLine m_log;
    std::map<uint32_t, DemoCharacterSheet> m_sheets;  // by account id
};

}  // namespace demo_server
