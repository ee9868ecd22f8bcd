#pragma once

#include <cstdint>

class CActRes;
class CLuaBridge;
class CMotion;

// The client state: what the client knows about the player and the tables
// other code looks things up in. Only the queries that the character layer
// drawing uses live here so far; the rest of the client state joins this
// class as it is built.
class CClientState {
public:
    // True when the first headgear value is 331 or 1931 (the head image is
    // then not drawn). The second and third values are not examined.
    bool IsSpecialLayerId(int32_t headgear2, int32_t headgear3, int32_t headgear1) const;
    // True for the Doram jobs 4217 to 4221.
    bool IsDoramJob(int32_t job) const;
    // For a layer whose action has k times as many motions as the head's
    // (k a whole number above 1): the layer motion of head motion `motion` at
    // the current time, one of its k frames, stepping every delay x 24 ms
    // since `startTime`. The frame is stored through `outFrame`. Null when
    // either resource is missing or the counts do not fit.
    const CMotion* GetLayerMotion(const CActRes* headAct, const CActRes* layerAct, int32_t action,
                                  int32_t motion, uint32_t startTime, int32_t* outFrame) const;

    // True when the current map has map property 19 (the team score board
    // is shown only then). Set when the map's properties arrive.
    bool IsMapProperty19() const { return m_mapProperty19; }
    bool m_mapProperty19 = false;
    // The two team scores of the score board, written by the server's team
    // score packet; a negative value hides the board.
    int32_t m_teamScoreA = -1;
    int32_t m_teamScoreB = -1;

    // The player's account id (the id of the player's own actor).
    int32_t m_aid = 0;
    // The cell at which the map server placed the player on the current map.
    int32_t m_playerStartCellX = 0;
    int32_t m_playerStartCellY = 0;
    // Raised by an actor-effect packet of kind 4; the map load clears it.
    int32_t m_actorEffectFlag = 0;

    // The main script state; null until the data scripts are loaded. Not
    // owned here yet: start-up will create it when it loads the data scripts.
    CLuaBridge* m_luaState = nullptr;
};

// The one client state of the process.
CClientState& GetClientState();

// The body sprite scale of a job.
float GetJobSpriteScale(int32_t job);
// True while the player's timed view effect of kind 2 runs.
bool IsTimedViewEffectKind2();
// Bit 11 of an effect-state word (the actor's head is then drawn as an orc face).
bool TestEffectStateBit11(uint32_t effectState);
