#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/DemoWorld.h"
#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;
class DemoPlayerGame;

// How often a player's continuous attack lands, and the attack range of a
// player (cells).
constexpr uint32_t kPlayerAttackPeriodMs = 1000;
constexpr int32_t kPlayerAttackRange = 1;

// The fight of the demo maps. A player's attack request (0x0437) on a
// monster in reach (the attack range and a cell) hits for the player's attack
// value, once (action 0) or every kPlayerAttackPeriodMs while it stays in
// reach (action 7, ended by a walk request); a request on a monster out of
// reach gets the out-of-range answer (0x0139) and moves nobody;
// the player's bolt hits too. Everyone on the map sees each hit (0x008A). A
// monster at 0 HP dies (0x0080 kind 1), leaves its drop on the ground and
// comes back at home after its kind's respawn time. A living monster hits
// the nearest player within its range (once its walk there is over) every
// attack period (0x008A, and the
// player's new HP 0x00B0 type 5); it walks toward the player that hit it
// last while that player stays within its meadow. A monster of a sparring
// kind leaves players alone: it hits the nearest living sparring monster
// within its range of its home cell every attack period (0x008A), which
// dies at 0 HP and comes back like any other. A player at 0 HP dies
// (0x0080 kind 1 to everyone on the map, the player included) until it
// restarts.
class DemoCombatGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    // `monsters` must be among the server's world actors. `nowMs` gives the
    // server clock in milliseconds.
    DemoCombatGame(testkit::LoginTestServer& server, DemoPlayerGame& players, DemoItemGame& items,
                   const std::vector<DemoMonster>& monsters, std::function<uint32_t()> nowMs, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // Lets the monsters and the continuous attacks act, and brings back the
    // monsters whose respawn time has come.
    void Tick();

    // `damage` from the player `attackerId` to the monster `monsterId`, as a
    // skill does it (the skill's own packet shows the hit); nothing when
    // there is no such living monster on the player's map.
    void HitWithSkill(uint32_t attackerId, uint32_t monsterId, int32_t damage);

    // A monster's HP (0 while it is dead); nothing for an unknown id.
    std::optional<int32_t> MonsterHp(uint32_t monsterId) const;

    // Hears each monster a player kills: the player's account and the monster.
    using KillListener = std::function<void(uint32_t accountId, const DemoMonster& monster)>;
    void AddKillListener(KillListener listener) { m_killListeners.push_back(std::move(listener)); }

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    struct MonsterState {
        DemoMonster monster;
        int32_t hp = 0;
        uint32_t nextAttackAt = 0;
        uint32_t nextStepAt = 0;
        uint32_t respawnAt = 0;
        // The player that hit it last, which it chases.
        std::optional<uint32_t> chasing;
    };
    struct ContinuousAttack {
        uint32_t monsterId = 0;
        uint32_t nextHitAt = 0;
    };

    MonsterState* FindMonster(uint32_t monsterId);
    std::optional<MapPlayer> FindPlayer(uint32_t accountId) const;
    // The living monster `monsterId` on the player's map; null otherwise.
    MonsterState* FightableMonster(const MapPlayer& player, uint32_t monsterId);
    bool InReach(const MapPlayer& player, const MonsterState& monster) const;
    // The living monster `monsterId` on the player's map within the player's
    // reach; null otherwise.
    MonsterState* MonsterInReach(const MapPlayer& player, uint32_t monsterId);
    // Answers an attack on a monster out of reach with the out-of-range packet.
    void RefuseOutOfReach(const MapPlayer& player, const MonsterState& monster, const Reply& reply);
    void Strike(const MapPlayer& player, MonsterState& monster, uint32_t nowMs);
    void Hurt(const MapPlayer& attacker, MonsterState& monster, int32_t damage, uint32_t nowMs);
    void Kill(MonsterState& monster, uint32_t nowMs);
    void Respawn(MonsterState& monster);
    // `players`: the players on the maps as the tick started.
    void ActMonster(MonsterState& monster, const std::vector<MapPlayer>& players, uint32_t nowMs);
    void AttackPlayer(MonsterState& monster, const MapPlayer& player, uint32_t nowMs);
    void Spar(MonsterState& monster, uint32_t nowMs);
    // The living sparring monster nearest to `monster`'s home within its
    // range; null when there is none.
    MonsterState* SparringPartner(const MonsterState& monster);
    void ChaseStep(MonsterState& monster, uint32_t nowMs);
    void KillPlayer(const MapPlayer& player);
    void ContinueAttacks(uint32_t nowMs);
    std::string MonsterName(const MonsterState& monster) const;

    testkit::LoginTestServer& m_server;
    DemoPlayerGame& m_players;
    DemoItemGame& m_items;
    std::function<uint32_t()> m_nowMs;
    LogLine m_log;
    std::vector<MonsterState> m_monsters;
    std::map<uint32_t, ContinuousAttack> m_attacks;  // by the attacker's account id
    std::vector<KillListener> m_killListeners;
};

// The distance of two cells in steps (a diagonal step is one).
int32_t CellDistance(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

}  // namespace demo_server
