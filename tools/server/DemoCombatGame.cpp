/*
 * Runs the fight between players and monsters: player requests start attacks, and Tick drives
 * whatever happens over time. OnRequest checks an attack and passes it to Strike, while
 * ContinueAttacks repeats it later from m_attacks. Strike and HitWithSkill both end in Hurt, which
 * lowers HP and hands a dead monster to Kill for its drop and respawn time. In Tick, living
 * monsters hit or chase players, or hit each other through Spar. Positions come from the server's
 * world actors, while HP and timers live in m_monsters, so code that needs both looks up both by
 * monster id.
 */
#include "server/DemoCombatGame.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"

namespace demo_server {

namespace {

// Packets the fight sends.
constexpr uint16_t kActorAction = 0x008A;
constexpr uint16_t kActorVanish = 0x0080;
constexpr uint16_t kOutOfAttackRange = 0x0139;
// Requests it answers.
constexpr uint16_t kActOnTarget = 0x0437;
constexpr uint16_t kWalk = 0x035F;

// Serves both as the action asked for in a request and as the action byte that HitPacket sends.
constexpr uint8_t kActionAttack = 0;
constexpr uint8_t kActionContinuousAttack = 7;
constexpr uint8_t kVanishDied = 1;
// How long an attack swing and the target's flinch take, in milliseconds.
constexpr uint32_t kAttackMotionMs = 500;
constexpr uint32_t kDamageMotionMs = 300;
// The status value of the player's attack (type 41) is the first derived one.
constexpr size_t kAttackValueIndex = 0;

// Subtracts before comparing so that a clock that wraps past 2^32 still works: with `when`
// 0xFFFFFFF0 and `now` 0x10 the difference is 32, so the time has come. With `when` 1500 and `now`
// 1000 it is -500, so it has not. This holds as long as the two times are less than 2^31 ms (about
// 24 days) apart.
bool Reached(uint32_t when, uint32_t now) { return static_cast<int32_t>(now - when) >= 0; }

// The 29-byte action packet: `sourceId` hits `targetId` for `damage`.
std::vector<uint8_t> HitPacket(uint32_t sourceId, uint32_t targetId, uint32_t nowMs, int32_t damage) {
    platform::ByteWriter writer;
    writer.U16(kActorAction);
    writer.U32(sourceId);
    writer.U32(targetId);
    writer.U32(nowMs);
    writer.U32(kAttackMotionMs);
    writer.U32(kDamageMotionMs);
    // The field has 16 bits, so a damage of 40000 is shown as 32767 and a negative one as 0. Only
    // the packet is limited this way; the HP loss is worked out from the unclamped value.
    writer.U16(static_cast<uint16_t>(std::clamp<int32_t>(damage, 0, INT16_MAX)));
    writer.U16(1);  // one hit
    writer.U8(kActionAttack);
    writer.U16(0);  // nothing from the left hand
    return std::move(writer.Bytes());
}

// The 16-byte answer to an attack on a monster out of reach: where the
// server has the monster and the player, and the player's attack range. The
// client puts both there and walks into range before it asks again.
std::vector<uint8_t> OutOfRangePacket(uint32_t monsterId, int32_t monsterX, int32_t monsterY, int32_t playerX,
                                      int32_t playerY) {
    platform::ByteWriter writer;
    writer.U16(kOutOfAttackRange);
    writer.U32(monsterId);
    // Five 16-bit values after the 2-byte packet id and the 4-byte monster id make up the 16
    // bytes; their order is part of the format.
    for (const int32_t value : {monsterX, monsterY, playerX, playerY, kPlayerAttackRange})
        writer.U16(static_cast<uint16_t>(value));
    return std::move(writer.Bytes());
}

// Used for players only: a dying monster is taken off the map through VanishWorldActor with the
// same kind.
std::vector<uint8_t> DiedPacket(uint32_t id) {
    platform::ByteWriter writer;
    writer.U16(kActorVanish);
    writer.U32(id);
    writer.U8(kVanishDied);
    return std::move(writer.Bytes());
}

// Only feeds the log, so an id without a sample item still gets a readable text such as "item
// 501".
std::string ItemNameOf(int32_t itemId) {
    const sample_world::SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    return kind != nullptr ? kind->name : "item " + std::to_string(itemId);
}

// One step from (x, y) toward (toX, toY).
std::pair<int32_t, int32_t> StepToward(int32_t x, int32_t y, int32_t toX, int32_t toY) {
    // Each comparison counts as 0 or 1, so an axis changes by at most one cell and stays put once
    // it matches. From (5, 5) toward (9, 2) the step leads to (6, 4).
    return {x + (toX > x) - (toX < x), y + (toY > y) - (toY < y)};
}

}  // namespace

// The longer axis decides, since diagonal steps cover the shorter one on the way: from (2, 3) to
// (5, 4) it is max(3, 1) = 3.
int32_t CellDistance(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return std::max(std::abs(x1 - x0), std::abs(y1 - y0));
}

DemoCombatGame::DemoCombatGame(testkit::LoginTestServer& server, DemoPlayerGame& players, DemoItemGame& items,
                               const std::vector<DemoMonster>& monsters, std::function<uint32_t()> nowMs,
                               LogLine log)
    : m_server(server), m_players(players), m_items(items), m_nowMs(std::move(nowMs)), m_log(std::move(log)) {
    // The list is filled here and does not grow afterwards, which keeps the MonsterState pointers
    // handed out by the finders valid. Each monster needs a kind, as it is dereferenced without a
    // null check.
    for (const DemoMonster& monster : monsters) {
        MonsterState state;
        state.monster = monster;
        state.hp = monster.kind->maxHp;
        m_monsters.push_back(state);
    }
}

void DemoCombatGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) {
    // A player that comes to a map starts without an attack going on.
    m_attacks.erase(accountId);
}

void DemoCombatGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    if (packet.size() < 2) return;
    // Packet numbers are little-endian: the bytes 37 04 give 0x0437.
    const uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    if (id == kWalk) {
        // Walking away ends a continuous attack.
        m_attacks.erase(accountId);
        return;
    }
    // Seven bytes are the 2-byte packet id, the 4-byte target id and the action at offset 6, so
    // the reads below stay within the packet.
    if (id != kActOnTarget || packet.size() < 7) return;
    const uint8_t action = packet[6];
    if (action != kActionAttack && action != kActionContinuousAttack) return;
    const uint32_t targetId = static_cast<uint32_t>(packet[2]) | (static_cast<uint32_t>(packet[3]) << 8) |
                              (static_cast<uint32_t>(packet[4]) << 16) | (static_cast<uint32_t>(packet[5]) << 24);
    const std::optional<MapPlayer> player = FindPlayer(accountId);
    // Requests from dead players, or on a target that cannot be fought, are dropped without an
    // answer; only a target out of reach gets a reply.
    if (!player || !m_players.IsAlive(accountId)) return;
    MonsterState* monster = FightableMonster(*player, targetId);
    if (monster == nullptr) return;
    if (!InReach(*player, *monster)) return RefuseOutOfReach(*player, *monster, reply);
    const uint32_t now = m_nowMs();
    // A target of 0 means that no further swing follows, which is how a single attack is stored.
    const uint32_t keepOn = action == kActionContinuousAttack ? targetId : 0;
    const auto going = m_attacks.find(accountId);
    // Example: a swing at 1000 sets nextHitAt to 2000. A request at 1400 then deals no damage but
    // replaces the target, and ContinueAttacks lands the next swing from 2000 on. A single attack
    // sent at 1400 stores 0 and so ends a continuous one.
    if (going != m_attacks.end() && !Reached(going->second.nextHitAt, now)) {
        // The last swing is not over: the request only says what comes next.
        going->second.monsterId = keepOn;
        return;
    }
    // A single attack is stored too, so that its period holds back the next request. The entry
    // must exist before Strike: if the blow kills, Kill clears the target in m_attacks, and
    // storing it afterwards would leave the attack aimed at a dead monster.
    m_attacks[accountId] = {keepOn, now + kPlayerAttackPeriodMs};
    Strike(*player, *monster, now);
}

void DemoCombatGame::Tick() {
    const uint32_t now = m_nowMs();
    // Players swing first, so a monster killed here is already at 0 HP when its turn comes below
    // and does not hit back.
    ContinueAttacks(now);
    // Taken once for all monsters. Death during the tick is still noticed, because ActMonster asks
    // IsAlive again for each player.
    const std::vector<MapPlayer> players = m_server.MapPlayers();
    for (MonsterState& monster : m_monsters) {
        if (monster.hp <= 0) {
            // A monster that respawns takes its first turn on the next tick, since the loop moves
            // on either way.
            if (Reached(monster.respawnAt, now)) Respawn(monster);
            continue;
        }
        ActMonster(monster, players, now);
    }
}

// Skips the reach check and the swing timer of a normal attack and sends no hit packet, but goes
// through Hurt, so chasing, death, drops and kill listeners work the same.
void DemoCombatGame::HitWithSkill(uint32_t attackerId, uint32_t monsterId, int32_t damage) {
    const std::optional<MapPlayer> player = FindPlayer(attackerId);
    MonsterState* monster = FindMonster(monsterId);
    if (!player || monster == nullptr || monster->hp <= 0 || monster->monster.mapName != player->mapName) return;
    Hurt(*player, *monster, damage, m_nowMs());
}

std::optional<int32_t> DemoCombatGame::MonsterHp(uint32_t monsterId) const {
    for (const MonsterState& monster : m_monsters) {
        if (monster.monster.id == monsterId) return monster.hp;
    }
    return std::nullopt;
}

DemoCombatGame::MonsterState* DemoCombatGame::FindMonster(uint32_t monsterId) {
    for (MonsterState& monster : m_monsters) {
        if (monster.monster.id == monsterId) return &monster;
    }
    return nullptr;
}

std::optional<DemoCombatGame::MapPlayer> DemoCombatGame::FindPlayer(uint32_t accountId) const {
    for (const MapPlayer& player : m_server.MapPlayers()) {
        if (player.accountId == accountId) return player;
    }
    return std::nullopt;
}

// Also requires a world actor for the monster. InReach and RefuseOutOfReach look up the same actor
// again, and the latter relies on this check having passed.
DemoCombatGame::MonsterState* DemoCombatGame::FightableMonster(const MapPlayer& player, uint32_t monsterId) {
    MonsterState* monster = FindMonster(monsterId);
    const testkit::LoginTestServer::WorldActor* actor = m_server.FindWorldActor(monsterId);
    if (monster == nullptr || actor == nullptr || monster->hp <= 0 || monster->monster.mapName != player.mapName)
        return nullptr;
    return monster;
}

// The client measures its reach from where it draws the two, up to the range
// and a cell more in a straight line; the server takes that cell too, so
// that an attack the client sends from there is not refused over and over.
bool DemoCombatGame::InReach(const MapPlayer& player, const MonsterState& monster) const {
    const testkit::LoginTestServer::WorldActor* actor = m_server.FindWorldActor(monster.monster.id);
    // With a range of 1 the limit is 2 cells: from (10, 10) a monster at (12, 11) can be hit, one
    // at (13, 10) cannot.
    return actor != nullptr && CellDistance(player.x, player.y, actor->x, actor->y) <= kPlayerAttackRange + 1;
}

DemoCombatGame::MonsterState* DemoCombatGame::MonsterInReach(const MapPlayer& player, uint32_t monsterId) {
    MonsterState* monster = FightableMonster(player, monsterId);
    return monster != nullptr && InReach(player, *monster) ? monster : nullptr;
}

// The player stays where it is: the answer tells the client where the server
// has both, and the client walks into range itself.
void DemoCombatGame::RefuseOutOfReach(const MapPlayer& player, const MonsterState& monster, const Reply& reply) {
    // Dereferenced without a null check: OnRequest gets here only with a monster that
    // FightableMonster has accepted.
    const testkit::LoginTestServer::WorldActor* actor = m_server.FindWorldActor(monster.monster.id);
    reply(OutOfRangePacket(monster.monster.id, actor->x, actor->y, player.x, player.y));
    m_log(player.characterName + " is too far from " + MonsterName(monster) + " to hit it");
}

// A swing of the player at the monster, for the player's attack value.
void DemoCombatGame::Strike(const MapPlayer& player, MonsterState& monster, uint32_t nowMs) {
    const DemoCharacterSheet* sheet = m_players.Sheet(player.accountId);
    // A player without a character sheet still hits, for 1.
    const int32_t damage = sheet != nullptr ? sheet->derived[kAttackValueIndex] : 1;
    // The hit goes out before Hurt, so that the map sees the blow before the death it may cause.
    m_server.SendToMap(player.mapName, HitPacket(player.accountId, monster.monster.id, nowMs, damage));
    Hurt(player, monster, damage, nowMs);
}

// Callers pass a living monster, so the death branch below runs once per life.
void DemoCombatGame::Hurt(const MapPlayer& attacker, MonsterState& monster, int32_t damage, uint32_t nowMs) {
    // Negative damage counts as 0 and HP stops at 0: 45 damage to a monster with 30 HP leaves 0,
    // not -15.
    monster.hp = std::max(monster.hp - std::max(damage, 0), 0);
    // Set even when the damage is 0, so any hit draws the monster to its latest attacker; Kill
    // clears it again if the monster dies.
    monster.chasing = attacker.accountId;
    m_log(attacker.characterName + " hits " + MonsterName(monster) + " for " + std::to_string(damage) + ", " +
          std::to_string(monster.hp) + " HP left");
    if (monster.hp > 0) return;
    Kill(monster, nowMs);
    // Listeners run after Kill, when the drop has been placed and the respawn time is set.
    // Sparring calls Kill directly and so does not reach them.
    for (const KillListener& listener : m_killListeners) listener(attacker.accountId, monster.monster);
}

void DemoCombatGame::Kill(MonsterState& monster, uint32_t nowMs) {
    const testkit::LoginTestServer::WorldActor* actor = m_server.FindWorldActor(monster.monster.id);
    // The cell is read before the actor vanishes, because the drop belongs where the monster fell;
    // without an actor it falls at home.
    const int32_t x = actor != nullptr ? actor->x : monster.monster.homeX;
    const int32_t y = actor != nullptr ? actor->y : monster.monster.homeY;
    m_server.VanishWorldActor(monster.monster.id, kVanishDied);
    monster.chasing.reset();
    monster.respawnAt = nowMs + monster.monster.kind->respawnMs;
    m_log(MonsterName(monster) + " dies");
    // Clears targets instead of erasing entries: ContinueAttacks may be looping over this map when
    // a swing kills, and erasing its current entry would break that loop. Keeping the entry also
    // preserves nextHitAt.
    for (auto& [attackerId, attack] : m_attacks) {
        if (attack.monsterId == monster.monster.id) attack.monsterId = 0;
    }
    const DemoMonsterKind& kind = *monster.monster.kind;
    // A kind without a drop count leaves nothing on the ground.
    if (kind.dropCount <= 0) return;
    m_items.PlaceOnGround(kind.dropItemId, kind.dropCount, x, y, monster.monster.mapName);
    m_log(MonsterName(monster) + " drops " + std::to_string(kind.dropCount) + " x " + ItemNameOf(kind.dropItemId) +
          " at " + std::to_string(x) + "," + std::to_string(y));
}

void DemoCombatGame::Respawn(MonsterState& monster) {
    monster.hp = monster.monster.kind->maxHp;
    monster.nextAttackAt = 0;
    monster.chasing.reset();
    m_server.ShowWorldActor(monster.monster.id, monster.monster.homeX, monster.monster.homeY);
    m_log(MonsterName(monster) + " respawns at " + std::to_string(monster.monster.homeX) + "," +
          std::to_string(monster.monster.homeY));
}

// Hits the nearest living player in range when its attack is ready; else
// steps toward the player it chases.
void DemoCombatGame::ActMonster(MonsterState& monster, const std::vector<MapPlayer>& players, uint32_t nowMs) {
    const testkit::LoginTestServer::WorldActor* actor = m_server.FindWorldActor(monster.monster.id);
    if (actor == nullptr || actor->vanished) return;
    // Decided before any player is looked at, so a sparring monster neither hits nor chases
    // players.
    if (monster.monster.kind->spars) return Spar(monster, nowMs);
    std::optional<MapPlayer> nearest;
    int32_t nearestDistance = 0;
    for (const MapPlayer& player : players) {
        // A player still walking is not there yet.
        if (player.mapName != monster.monster.mapName || !m_players.IsAlive(player.accountId) ||
            !Reached(player.arrivesAtMs, nowMs))
            continue;
        const int32_t distance = CellDistance(actor->x, actor->y, player.x, player.y);
        if (distance > monster.monster.kind->attackRange) continue;
        // On equal distance the player earlier in the list stays the target.
        if (!nearest || distance < nearestDistance) {
            nearest = player;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        // With a player in range the monster stands still even while its attack is not ready. The
        // target is the nearest player, who need not be the one it chases.
        if (Reached(monster.nextAttackAt, nowMs)) AttackPlayer(monster, *nearest, nowMs);
        return;
    }
    ChaseStep(monster, nowMs);
}

void DemoCombatGame::AttackPlayer(MonsterState& monster, const MapPlayer& player, uint32_t nowMs) {
    const int32_t damage = monster.monster.kind->damage;
    monster.nextAttackAt = nowMs + monster.monster.kind->attackPeriodMs;
    m_server.SendToMap(player.mapName, HitPacket(monster.monster.id, player.accountId, nowMs, damage));
    const uint32_t accountId = player.accountId;
    // Packets that Damage produces go to the hit player alone, while the blow itself was shown to
    // the whole map.
    const int32_t hp = m_players.Damage(
        accountId, damage, [this, accountId](const std::vector<uint8_t>& packet) {
            m_server.SendToMapPlayer(accountId, packet);
        });
    m_log(MonsterName(monster) + " hits " + player.characterName + " for " + std::to_string(damage) + ", " +
          std::to_string(std::max(hp, 0)) + " HP left");
    // Only a result of exactly 0 counts as a death; a negative result is logged as 0 HP and kills
    // nobody.
    if (hp == 0) KillPlayer(player);
}

void DemoCombatGame::Spar(MonsterState& monster, uint32_t nowMs) {
    if (!Reached(monster.nextAttackAt, nowMs)) return;
    MonsterState* partner = SparringPartner(monster);
    // The timer is left alone when there is no partner, so the monster can strike on the first
    // tick that one is available.
    if (partner == nullptr) return;
    const DemoMonsterKind& kind = *monster.monster.kind;
    monster.nextAttackAt = nowMs + kind.attackPeriodMs;
    m_server.SendToMap(monster.monster.mapName,
                       HitPacket(monster.monster.id, partner->monster.id, nowMs, kind.damage));
    partner->hp = std::max(partner->hp - std::max(kind.damage, 0), 0);
    // Goes to Kill without passing through Hurt: no player earned this kill, so nobody is chased
    // and no listener is told.
    if (partner->hp == 0) Kill(*partner, nowMs);
}

// Sparring monsters stay at home: their home cells are where they stand.
DemoCombatGame::MonsterState* DemoCombatGame::SparringPartner(const MonsterState& monster) {
    const DemoMonster& self = monster.monster;
    MonsterState* partner = nullptr;
    int32_t partnerDistance = 0;
    for (MonsterState& other : m_monsters) {
        const DemoMonster& candidate = other.monster;
        if (&other == &monster || other.hp <= 0 || !candidate.kind->spars ||
            std::string_view(candidate.mapName) != self.mapName)
            continue;
        const int32_t distance = CellDistance(self.homeX, self.homeY, candidate.homeX, candidate.homeY);
        // The range is that of the attacker alone, so sparring can be one-sided: at distance 2 a
        // monster with range 3 hits one with range 1 but is not hit back by it. Equal distances
        // keep the earlier candidate.
        if (distance > self.kind->attackRange || (partner != nullptr && distance >= partnerDistance))
            continue;
        partner = &other;
        partnerDistance = distance;
    }
    return partner;
}

// One cell toward the player it chases, when that player is alive on its
// map, the next cell lies in its meadow and its last step is over.
void DemoCombatGame::ChaseStep(MonsterState& monster, uint32_t nowMs) {
    if (!monster.chasing || !Reached(monster.nextStepAt, nowMs)) return;
    const std::optional<MapPlayer> player = FindPlayer(*monster.chasing);
    // The chase is given up for good here; a new hit is needed to start it again.
    if (!player || player->mapName != monster.monster.mapName || !m_players.IsAlive(player->accountId)) {
        monster.chasing.reset();
        return;
    }
    const testkit::LoginTestServer::WorldActor* actor = m_server.FindWorldActor(monster.monster.id);
    // ActMonster has already made sure that the actor exists.
    const auto [x, y] = StepToward(actor->x, actor->y, player->x, player->y);
    const int32_t reach = monster.monster.kind->meadowReach;
    // Measured from home to the next cell: with home (50, 50) and a reach of 5, a monster at x 55
    // does not step to 56. It keeps its target and follows again once a step stays inside.
    if (CellDistance(monster.monster.homeX, monster.monster.homeY, x, y) > reach) return;
    // The step timer starts only when the server accepts the move; a refused step is tried again
    // on the next tick.
    if (m_server.MoveWorldActor(monster.monster.id, x, y, nowMs))
        monster.nextStepAt = nowMs + static_cast<uint32_t>(monster.monster.kind->msPerCell);
}

void DemoCombatGame::KillPlayer(const MapPlayer& player) {
    m_server.SendToMap(player.mapName, DiedPacket(player.accountId));
    // Erasing is allowed here because KillPlayer runs on the monsters' turn, after ContinueAttacks
    // has finished its loop over m_attacks.
    m_attacks.erase(player.accountId);
    for (MonsterState& monster : m_monsters) {
        // An empty `chasing` does not equal any account id, so idle monsters are left as they are.
        if (monster.chasing == player.accountId) monster.chasing.reset();
    }
    m_log(player.characterName + " dies");
}

void DemoCombatGame::ContinueAttacks(uint32_t nowMs) {
    for (auto& [accountId, attack] : m_attacks) {
        // Entries with target 0 stay in the map, because OnRequest still needs their nextHitAt to
        // hold back an early swing.
        if (attack.monsterId == 0 || !Reached(attack.nextHitAt, nowMs)) continue;
        const std::optional<MapPlayer> player = FindPlayer(accountId);
        // Everything is checked again for each swing, since player or monster may have died, moved
        // or left since the last one. A failed check ends the attack without telling the client.
        MonsterState* monster = player && m_players.IsAlive(accountId) ? MonsterInReach(*player, attack.monsterId)
                                                                       : nullptr;
        if (monster == nullptr) {
            attack.monsterId = 0;
            continue;
        }
        // Counted from the tick and not from the time the swing was due: due at 2000 but handled
        // at 2030, the next one follows at 3030.
        attack.nextHitAt = nowMs + kPlayerAttackPeriodMs;
        Strike(*player, *monster, nowMs);
    }
}

std::string DemoCombatGame::MonsterName(const MonsterState& monster) const {
    return std::string(monster.monster.kind->name) + " " + std::to_string(monster.monster.id);
}

}  // namespace demo_server
