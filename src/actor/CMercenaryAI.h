#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "actor/ScriptRunBudget.h"

struct lua_Debug;
struct lua_State;
class CGameActor;

// The host of one player-written AI script: the homunculus's ("AI.lua",
// kind 0) or the mercenary's ("AI_M.lua", kind 1). It owns a Lua state of
// its own and calls the script's global function `AI` with the unit's id at
// most once every 140 ms. The script sees the world only through the
// fourteen natives that RegisterFuncs sets, and acts only through them: every
// action ends as a request packet or a game mode message.
//
// The scripts are user files, so they run sandboxed: the state holds the
// base, string, table, math and coroutine libraries only (no os, io,
// package, require, debug, dofile, loadfile or load, and loadstring takes
// source text only), a precompiled chunk is refused, memory is capped and
// every run (the main chunk and each `AI` call) has a budget that the
// script cannot catch: steps (instructions, the string patterns' work and
// the bytes allocated) and a time limit. A script that fails or runs too
// long is stopped with a message; the client goes on.
class CMercenaryAI {
public:
    static constexpr int32_t kHomunculus = 0;
    static constexpr int32_t kMercenary = 1;

    // LoadScript results.
    static constexpr int32_t kLoaded = 0;
    static constexpr int32_t kNoPath = 1;
    static constexpr int32_t kNoState = 2;
    static constexpr int32_t kScriptFailed = 3;

    // The shortest time between two calls of `AI`, in ms.
    static constexpr uint32_t kThinkInterval = 140;
    // Steps one run of the script may take before it is stopped: one per Lua
    // instruction, per step of a string pattern, and per kAllocatedBytesPerStep
    // bytes the run allocates.
    static constexpr int32_t kInstructionBudget = 5'000'000;
    static constexpr size_t kAllocatedBytesPerStep = 64;
    // Milliseconds one run may take, whatever it spends them on.
    static constexpr uint32_t kRunTimeLimit = 250;
    // Bytes the script's state may hold.
    static constexpr size_t kMemoryCap = 32u * 1024 * 1024;
    // Bytes a script file may have.
    static constexpr size_t kMaxScriptBytes = 4u * 1024 * 1024;

    explicit CMercenaryAI(int32_t kind);
    virtual ~CMercenaryAI();

    CMercenaryAI(const CMercenaryAI&) = delete;
    CMercenaryAI& operator=(const CMercenaryAI&) = delete;

    // Closes any open state, opens a new one with the natives and runs the
    // script file (a game path of the client folder). kLoaded on success;
    // kNoPath for a null path; kNoState when no state could be made;
    // kScriptFailed after an "AI.lua error" box (the state stays open, so
    // that the next Think fails and closes it).
    int32_t LoadScript(const char* path);
    // One step for the unit: the end of a finished motion, the feeding pause
    // and, every 140 ms, the script's `AI`. 1 after a script error (the state
    // is then closed), else 0.
    int32_t Think(uint32_t unitId);
    void CloseState();
    // Sets the script global `MyEnumy`.
    void SetMyEnumy(uint32_t id);
    // Sets the natives as script globals (GetV and Attack by kind).
    void RegisterFuncs();

    int32_t GetKind() const { return m_kind; }
    bool HasState() const { return m_state != nullptr; }
    lua_State* GetState() const { return m_state; }

    // The values shared by every host: the last attack request tick per kind
    // and the text TraceAI wrote last.
    static uint32_t s_lastAttackTick[2];
    static std::string s_lastTracedText;

private:
    // Run the compiled main chunk on top of the stack, or the script's `AI`
    // with the unit's id, protected and under the instruction budget. On an
    // error they show the box and answer false.
    bool RunChunkWithinBudget();
    bool CallAIWithinBudget(uint32_t unitId);
    void StartBudget();
    bool FinishRun(int status);
    void ShowError(const char* message) const;
    void RunFeedingPause(CGameActor& actor, uint32_t now, bool& skipScript);

    static void* Allocate(void* userData, void* block, size_t oldSize, size_t newSize);
    static void CountInstructions(lua_State* state, lua_Debug* debug);

    lua_State* m_state = nullptr;
    uint32_t m_pauseStart = 0;
    uint32_t m_pauseLength = 0;
    int32_t m_kind = 0;
    uint32_t m_lastRun = 0;
    // What the allocator and the instruction hook of m_state count; reached
    // through the allocator's user data.
    struct Limits {
        size_t memoryInUse = 0;
        ScriptRunBudget budget;
    };
    Limits m_limits;
};
