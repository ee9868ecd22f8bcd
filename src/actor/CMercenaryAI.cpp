#include "actor/CMercenaryAI.h"

#include <cstdlib>
#include <limits>
#include <lua.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actor/BoundedStringLibrary.h"
#include "actor/CGameActor.h"
#include "actor/MercenaryAINatives.h"
#include "app/CClientState.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

uint32_t CMercenaryAI::s_lastAttackTick[2] = {0, 0};
std::string CMercenaryAI::s_lastTracedText;

namespace {

constexpr const char* kErrorTitle = "AI.lua error";
// The error box text is cut to what a buffer of this size holds.
constexpr size_t kErrorTextBuffer = 1024;
// The hook runs once per this many instructions.
constexpr int kInstructionsPerHookCall = 100;

constexpr int32_t kFeedingDone = 29;
constexpr uint32_t kFeedingPauseMs = 3000;
constexpr int32_t kFeedActionOfLateJobs = 48;
constexpr int32_t kFeedAction = 56;

// The base functions a script may keep: everything of the base library but
// the ones that read files or load precompiled code.
// (newproxy too: its userdata could carry a finaliser that runs outside the
// budget).
constexpr const char* kRemovedBaseFunctions[] = {"dofile", "loadfile", "load", "loadstring", "newproxy"};

// loadstring for source text only: a precompiled chunk could break out of
// the Lua machine.
int LoadSourceString(lua_State* state) {
    size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const char* chunkName = luaL_optstring(state, 2, text);
    if (length > 0 && text[0] == LUA_SIGNATURE[0]) {
        lua_pushnil(state);
        lua_pushliteral(state, "precompiled chunks are not accepted");
        return 2;
    }
    if (luaL_loadbuffer(state, text, length, chunkName) == 0) return 1;
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;
}

void OpenLibrary(lua_State* state, lua_CFunction open) {
    lua_pushcfunction(state, open);
    lua_call(state, 0, 0);
}

// Opens the libraries the scripts may use and sets the natives; run protected.
struct OpenRequest {
    int32_t kind;
    ScriptRunBudget* budget;
};

int OpenScriptLibraries(lua_State* state) {
    const auto* request = static_cast<const OpenRequest*>(lua_touserdata(state, 1));
    OpenLibrary(state, luaopen_base);
    OpenLibrary(state, luaopen_table);
    OpenLibrary(state, luaopen_string);
    bounded_strings::Install(state, request->budget);
    OpenLibrary(state, luaopen_math);
    for (const char* name : kRemovedBaseFunctions) {
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, name);
    }
    lua_pushcfunction(state, LoadSourceString);
    lua_setfield(state, LUA_GLOBALSINDEX, "loadstring");
    mercenary_ai::RegisterNatives(state, request->kind);
    return 0;
}

int SetEnemyGlobal(lua_State* state) {
    const auto* id = static_cast<const uint32_t*>(lua_touserdata(state, 1));
    lua_pushnumber(state, static_cast<lua_Number>(*id));
    lua_setfield(state, LUA_GLOBALSINDEX, "MyEnumy");
    return 0;
}

// Calls the script's global `AI` with the unit id; run protected, since even
// reading the global may run the script's own code (a metatable of _G).
int CallAI(lua_State* state) {
    const auto* unitId = static_cast<const uint32_t*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_GLOBALSINDEX, "AI");
    lua_pushnumber(state, static_cast<lua_Number>(*unitId));
    lua_call(state, 1, 0);
    return 0;
}

std::string ReadScript(const char* path, std::string& error) {
    platform::FileSystem* files = platform::GetServices().files;
    std::unique_ptr<platform::HostFile> file =
        files != nullptr ? files->Open(path, platform::FileMode::Read) : nullptr;
    if (file == nullptr) {
        error = std::string("cannot open ") + path;
        return {};
    }
    if (file->Size() > CMercenaryAI::kMaxScriptBytes) {
        error = std::string(path) + ": the script file is too large";
        return {};
    }
    std::string text(static_cast<size_t>(file->Size()), '\0');
    if (file->Read(text.data(), text.size()) != text.size()) {
        error = std::string("cannot read ") + path;
        return {};
    }
    if (!text.empty() && text[0] == LUA_SIGNATURE[0]) {
        error = std::string(path) + ": precompiled chunks are not accepted";
        return {};
    }
    return text;
}

}  // namespace

CMercenaryAI::CMercenaryAI(int32_t kind) : m_kind(kind) {}

CMercenaryAI::~CMercenaryAI() { CloseState(); }

void CMercenaryAI::CloseState() {
    if (m_state == nullptr) return;
    lua_close(m_state);
    m_state = nullptr;
    m_limits = Limits{};
}

void* CMercenaryAI::Allocate(void* userData, void* block, size_t oldSize, size_t newSize) {
    Limits& limits = *static_cast<Limits*>(userData);
    // Lua passes the type tag as the old size of a new block.
    if (block == nullptr) oldSize = 0;
    if (newSize == 0) {
        std::free(block);
        limits.memoryInUse -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > kMemoryCap - limits.memoryInUse) return nullptr;
    void* resized = std::realloc(block, newSize);
    if (resized == nullptr) return nullptr;
    limits.memoryInUse = limits.memoryInUse - oldSize + newSize;
    // A spent budget stops the run at its next instruction hook: the
    // allocation itself still succeeds, so that the stop message can be made.
    if (newSize > oldSize)
        limits.budget.Spend(static_cast<int64_t>((newSize - oldSize) / kAllocatedBytesPerStep));
    return resized;
}

// Raises once the budget is spent, and from then on at every instruction,
// so that a pcall inside the script cannot swallow the stop.
void CMercenaryAI::CountInstructions(lua_State* state, lua_Debug* /*debug*/) {
    void* userData = nullptr;
    lua_getallocf(state, &userData);
    Limits& limits = *static_cast<Limits*>(userData);
    if (limits.budget.Spend(kInstructionsPerHookCall)) return;
    lua_sethook(state, CountInstructions, LUA_MASKCOUNT, 1);
    luaL_error(state, "%s", ScriptRunBudget::kStoppedMessage);
}

void CMercenaryAI::RegisterFuncs() {
    if (m_state != nullptr) mercenary_ai::RegisterNatives(m_state, m_kind);
}

void CMercenaryAI::SetMyEnumy(uint32_t id) {
    if (m_state != nullptr) lua_cpcall(m_state, SetEnemyGlobal, &id);
}

void CMercenaryAI::ShowError(const char* message) const {
    std::string text = message != nullptr ? message : "";
    text += "\n";
    if (text.size() > kErrorTextBuffer - 1) text.resize(kErrorTextBuffer - 1);
    if (platform::MessageBoxes* boxes = platform::GetServices().messageBoxes)
        boxes->Show(text, kErrorTitle, platform::MB_OK);
}

void CMercenaryAI::StartBudget() {
    m_limits.budget.Start(kInstructionBudget, kRunTimeLimit);
    lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, kInstructionsPerHookCall);
}

bool CMercenaryAI::FinishRun(int status) {
    lua_sethook(m_state, nullptr, 0, 0);
    m_limits.budget.Stop();
    if (status == 0) return true;
    ShowError(lua_tostring(m_state, -1));
    lua_pop(m_state, 1);
    return false;
}

bool CMercenaryAI::RunChunkWithinBudget() {
    StartBudget();
    return FinishRun(lua_pcall(m_state, 0, 0, 0));
}

bool CMercenaryAI::CallAIWithinBudget(uint32_t unitId) {
    StartBudget();
    return FinishRun(lua_cpcall(m_state, CallAI, &unitId));
}

int32_t CMercenaryAI::LoadScript(const char* path) {
    if (path == nullptr) return kNoPath;
    CloseState();
    m_limits = Limits{};
    m_state = lua_newstate(Allocate, &m_limits);
    if (m_state == nullptr) return kNoState;
    OpenRequest request{m_kind, &m_limits.budget};
    if (lua_cpcall(m_state, OpenScriptLibraries, &request) != 0) {
        CloseState();
        return kNoState;
    }
    std::string error;
    const std::string text = ReadScript(path, error);
    if (!error.empty()) {
        ShowError(error.c_str());
        return kScriptFailed;
    }
    const std::string chunkName = std::string("@") + path;
    if (luaL_loadbuffer(m_state, text.data(), text.size(), chunkName.c_str()) != 0) {
        ShowError(lua_tostring(m_state, -1));
        lua_pop(m_state, 1);
        return kScriptFailed;
    }
    return RunChunkWithinBudget() ? kLoaded : kScriptFailed;
}

void CMercenaryAI::RunFeedingPause(CGameActor& actor, uint32_t now, bool& skipScript) {
    CClientState& client = GetClientState();
    if (m_pauseStart != 0) {
        if (now - m_pauseStart > m_pauseLength) {
            actor.ChangeState(0, 1);
            if (m_kind == kHomunculus) client.m_homunFeedValue = 0;
            m_pauseStart = 0;
            m_pauseLength = 0;
        }
        return;
    }
    if (m_kind != kHomunculus || client.m_homunFeedValue == 0) return;
    m_pauseStart = now;
    if (client.m_homunFeedValue == kFeedingDone) {
        const int32_t job = client.m_homunAiStatus.job;
        actor.SetAction(job >= 6048 && job <= 6052 ? kFeedActionOfLateJobs : kFeedAction, 4, 0);
        m_pauseLength = kFeedingPauseMs;
    }
    skipScript = true;
}

int32_t CMercenaryAI::Think(uint32_t unitId) {
    CWorld* world = LiveWorld();
    CGameActor* actor = world != nullptr ? world->GetActor(unitId) : nullptr;
    if (actor == nullptr) return 0;
    if (actor->m_state == 2 || actor->m_state == 7) {
        if (actor->m_motionFinished == 0) return 0;
        actor->ChangeState(0, 1);
    }
    const uint32_t now = GetObjectTime();
    bool skipScript = false;
    RunFeedingPause(*actor, now, skipScript);
    if (skipScript) return 0;
    if (now - m_lastRun < kThinkInterval) return 0;
    m_lastRun = now;
    if (m_state == nullptr) return 0;
    if (CallAIWithinBudget(unitId)) return 0;
    CloseState();
    return 1;
}
