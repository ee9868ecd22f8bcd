/*
 * Runs the Lua hosts of the homunculus and the mercenary and checks what comes out of them:
 * packets at a fake server, messages to a recording game mode, chat lines and message boxes. A
 * test writes a script into a temporary client folder and loads it into a host; then it calls
 * Think, which runs AI(id), or evaluates an expression directly in the host's Lua state. Client
 * state, live mode, chat queue and last attack ticks are shared between tests, so the fixture
 * resets them. Time comes from a manual clock, which makes intervals and delays testable to the
 * millisecond.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "actor/CMercenaryAI.h"
#include "actor/CPlayer.h"
#include "actor/MercenaryAINatives.h"
#include "app/CClientState.h"
#include "data/CSkillInfo.h"
#include "mode/CGameMode.h"
#include "platform/PosixFileSystem.h"
#include "support/DiskFiles.h"
#include "support/FakeServerConnection.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"

namespace {

using MercenaryAIModeMsg = std::tuple<int32_t, intptr_t, intptr_t, intptr_t>;
using MercenaryAIPacket = std::vector<uint8_t>;

// A game mode that records the messages the scripts send and answers the
// cell questions from a set of refused cells.
class MercenaryAIRecordingMode : public CGameMode {
public:
    intptr_t SendMsg(int32_t message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
        // The request is handed over as a pointer, so it is copied while the call lasts. The
        // recorded argument becomes 0, because an address could not be compared with an expected
        // message.
        if (message == kMsgSkillOnCell) {
            groundRequests.push_back(*reinterpret_cast<const GroundSkillRequest*>(a));
            a = 0;
        }
        sent.emplace_back(message, a, b, c);
        return 0;
    }
    bool IsValidMoveCell(int32_t x, int32_t y) override { return refusedCells.count({x, y}) == 0; }
    bool AdjustMoveCell(int32_t& x, int32_t& y) override {
        if (!adjustTo) return false;
        x = adjustTo->first;
        y = adjustTo->second;
        return true;
    }
    int32_t GetSkillAttackRange(int32_t, int32_t) override { return skillRange; }

    std::vector<MercenaryAIModeMsg> sent;
    std::vector<GroundSkillRequest> groundRequests;
    std::set<std::pair<int32_t, int32_t>> refusedCells;
    std::optional<std::pair<int32_t, int32_t>> adjustTo;
    int32_t skillRange = 0;
};

// Spells out the expected bytes by hand. The command 0x0232 and the unit id go low byte first. The
// cell takes three bytes: ten bits of x, ten bits of y and four zero bits. Cell 12, 12 gives 12 >>
// 2 = 0x03, then 0x00, since the low two bits of x and the high six of y are zero, then 12 << 4 =
// 0xC0.
MercenaryAIPacket MoveUnitPacket(uint32_t unit, int32_t x, int32_t y) {
    return {0x32,
            0x02,
            static_cast<uint8_t>(unit),
            static_cast<uint8_t>(unit >> 8),
            static_cast<uint8_t>(unit >> 16),
            static_cast<uint8_t>(unit >> 24),
            static_cast<uint8_t>(x >> 2),
            static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3f)),
            static_cast<uint8_t>(y << 4)};
}

// Command 0x0233, the unit and the target, each low byte first, and one closing zero byte: 11
// bytes together.
MercenaryAIPacket AttackPacket(uint32_t unit, uint32_t target) {
    return {0x33,
            0x02,
            static_cast<uint8_t>(unit),
            static_cast<uint8_t>(unit >> 8),
            static_cast<uint8_t>(unit >> 16),
            static_cast<uint8_t>(unit >> 24),
            static_cast<uint8_t>(target),
            static_cast<uint8_t>(target >> 8),
            static_cast<uint8_t>(target >> 16),
            static_cast<uint8_t>(target >> 24),
            0};
}

MercenaryAIPacket ToOwnerPacket(uint32_t unit) {
    return {0x34,
            0x02,
            static_cast<uint8_t>(unit),
            static_cast<uint8_t>(unit >> 8),
            static_cast<uint8_t>(unit >> 16),
            static_cast<uint8_t>(unit >> 24)};
}

// The world of a player (id 1000) with a homunculus (2000) and a mercenary
// (3000) standing in it, a client folder for the scripts and a fake server.
class MercenaryAIFixture : public ::testing::Test {
protected:
    static constexpr int32_t kPlayerId = 1000;
    static constexpr int32_t kHomunId = 2000;
    static constexpr int32_t kMercenaryId = 3000;
    static constexpr int32_t kStrangerId = 4000;

    MercenaryAIFixture() {
        ResetClientStateForTests();
        CClientState& client = GetClientState();
        client.m_aid = kPlayerId;
        client.m_homunId = kHomunId;
        client.m_mercenaryId = kMercenaryId;
        // These ticks are static and outlive a host. The clock of each test starts again at
        // 100000, so a tick left by an earlier test could hold back the first attack of this one.
        CMercenaryAI::s_lastAttackTick[0] = 0;
        CMercenaryAI::s_lastAttackTick[1] = 0;
        // A text equal to the last traced one is not written again, so a leftover could swallow
        // the first line of a trace test.
        CMercenaryAI::s_lastTracedText.clear();
        m_mode.m_world = &m_world;
        m_savedMode = g_liveGameMode;
        SetLiveGameMode(&m_mode);
        m_world.CreatePlayer();
        m_world.GetPlayer()->m_id = kPlayerId;
        m_homun = AddActor(kHomunId);
        m_mercenary = AddActor(kMercenaryId);
        g_windowMgr.TakePendingChatLines();
    }
    ~MercenaryAIFixture() override {
        // Runs before the members are destroyed, so the live pointer leaves m_mode while that
        // object still exists.
        SetLiveGameMode(m_savedMode);
        g_windowMgr.TakePendingChatLines();
        ResetClientStateForTests();
    }

    // Marks an actor as the player does while the tracking flag is on.
    void Track(uint32_t id) {
        TrackingFlag = 1;
        m_world.AddTrackedId(id);
        TrackingFlag = 0;
    }

    CGameActor* AddActor(int32_t id) {
        auto* actor = new CGameActor();
        actor->m_id = id;
        m_world.AddActor(actor);
        return actor;
    }

    void WriteScript(const std::string& name, const std::string& text) {
        testkit::WriteDiskFile(m_client.File(name), text);
    }

    // A host of `kind` that has loaded `text`.
    std::unique_ptr<CMercenaryAI> LoadedHost(int32_t kind, const std::string& text) {
        WriteScript("AI_vantor/AI.lua", text);
        auto host = std::make_unique<CMercenaryAI>(kind);
        // EXPECT and not ASSERT, since a fatal check cannot be used in a function that returns a
        // value. A failed load is therefore reported, and the caller still gets the host.
        EXPECT_EQ(host->LoadScript("./AI_vantor/AI.lua"), CMercenaryAI::kLoaded);
        return host;
    }

    // Evaluates `expression` in the host's state and shows its results:
    // numbers as integers, strings quoted, arrays as {a,b}, nil as nil.
    static std::string Eval(CMercenaryAI& host, const std::string& expression) {
        return EvalIn(host.GetState(), expression);
    }

    // Runs the expression as a chunk with return in front and joins the results it leaves above
    // the saved stack top, so two results read like 3, 4. An error becomes text too, which lets
    // tests compare messages. No result and a single nil both read as nil. The stack goes back to
    // its old height on both ways out, so one state can serve many calls.
    static std::string EvalIn(lua_State* state, const std::string& expression) {
        const int base = lua_gettop(state);
        const std::string chunk = "return " + expression;
        if (luaL_dostring(state, chunk.c_str()) != 0) {
            std::string error = std::string("error: ") + lua_tostring(state, -1);
            lua_settop(state, base);
            return error;
        }
        std::string shown;
        for (int index = base + 1; index <= lua_gettop(state); ++index) {
            if (!shown.empty()) shown += ", ";
            shown += Show(state, index);
        }
        lua_settop(state, base);
        return shown.empty() ? "nil" : shown;
    }

    static std::string Show(lua_State* state, int index) {
        switch (lua_type(state, index)) {
            case LUA_TNUMBER:
                return std::to_string(static_cast<int64_t>(lua_tonumber(state, index)));
            case LUA_TSTRING:
                return std::string("'") + lua_tostring(state, index) + "'";
            case LUA_TTABLE: {
                std::string shown = "{";
                for (int i = 1; i <= static_cast<int>(lua_objlen(state, index)); ++i) {
                    lua_rawgeti(state, index, i);
                    // The element's absolute index is passed, not -1, because a nested table
                    // pushes its own elements and would shift a relative one.
                    shown += (i > 1 ? "," : "") + Show(state, lua_gettop(state));
                    lua_pop(state, 1);
                }
                return shown + "}";
            }
            case LUA_TNIL:
                return "nil";
            default:
                return lua_typename(state, lua_type(state, index));
        }
    }

    static double GlobalNumber(CMercenaryAI& host, const char* name) {
        lua_getglobal(host.GetState(), name);
        // A global that does not exist reads as 0, because lua_tonumber gives 0 for nil.
        const double value = lua_tonumber(host.GetState(), -1);
        lua_pop(host.GetState(), 1);
        return value;
    }

    std::vector<std::string> BoxTitles() const {
        std::vector<std::string> titles;
        for (const auto& box : m_boxes.ShownBoxes()) titles.push_back(box.title);
        return titles;
    }

    std::vector<uint32_t> ChatColours() {
        std::vector<uint32_t> colours;
        for (const auto& line : g_windowMgr.TakePendingChatLines()) colours.push_back(line.colour);
        return colours;
    }

    const std::vector<MercenaryAIPacket>& Sent() { return m_server.SentPackets(); }

    testkit::TempFolder m_client;
    // The order of the members matters: the file system needs the folder's path, the services need
    // the clock, boxes and files, and the world needs the mode. They are built in this order and
    // destroyed in reverse.
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock{10'000'000, 100'000};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{
        platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes, .files = &m_files}};
    testkit::FakeServerConnection m_server;
    MercenaryAIRecordingMode m_mode;
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    CGameActor* m_homun = nullptr;
    CGameActor* m_mercenary = nullptr;
};

// ---- Loading and running ----

TEST_F(MercenaryAIFixture, AScriptMovesAttacksAndCallsItsUnitBackThroughTheNatives) {
    GetClientState().m_homunAiStatus.attackDelay = 500;
    // The homunculus attacks just the actors the player has marked; without this the Attack packet
    // would be missing.
    Track(kStrangerId);
    AddActor(kStrangerId);
    auto host = LoadedHost(CMercenaryAI::kHomunculus, R"(
        function AI(id)
            Move(id, 12, 12)
            Attack(id, 4000)
            MoveToOwner(id)
        end)");
    EXPECT_EQ(host->Think(kHomunId), 0);
    EXPECT_EQ(Sent(),
              (std::vector<MercenaryAIPacket>{MoveUnitPacket(kHomunId, 12, 12),
                                              AttackPacket(kHomunId, kStrangerId), ToOwnerPacket(kHomunId)}));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(MercenaryAIFixture, TheScriptRunsAtMostOnceEvery140Milliseconds) {
    auto host = LoadedHost(CMercenaryAI::kMercenary, "calls = 0\nfunction AI(id) calls = calls + 1 end");
    host->Think(kMercenaryId);
    // 139 ms after the first run is too early; the next millisecond makes it 140, which is enough.
    // The refused call at 139 does not restart the interval, or the run at 140 would fail too.
    m_clock.AdvanceMilliseconds(139);
    host->Think(kMercenaryId);
    EXPECT_EQ(GlobalNumber(*host, "calls"), 1);
    m_clock.AdvanceMilliseconds(1);
    host->Think(kMercenaryId);
    EXPECT_EQ(GlobalNumber(*host, "calls"), 2);
}

TEST_F(MercenaryAIFixture, TheUnitIdReachesTheScriptUnsigned) {
    // As a signed number this id is -2147483647. The client keeps it signed, but the script gets
    // 2147483649.
    const uint32_t bigId = 0x80000001u;
    GetClientState().m_homunId = static_cast<int32_t>(bigId);
    AddActor(static_cast<int32_t>(bigId));
    auto host = LoadedHost(CMercenaryAI::kHomunculus, "function AI(id) seen = id end");
    host->Think(bigId);
    EXPECT_EQ(GlobalNumber(*host, "seen"), 2147483649.0);
}

TEST_F(MercenaryAIFixture, NothingRunsForAUnitOutsideTheWorld) {
    auto host = LoadedHost(CMercenaryAI::kHomunculus, "calls = 0\nfunction AI(id) calls = calls + 1 end");
    // 4000 was not added to the world, so the call ends before AI and does not count as a failure.
    EXPECT_EQ(host->Think(kStrangerId), 0);
    EXPECT_EQ(GlobalNumber(*host, "calls"), 0);
}

struct MercenaryAIFailureCase {
    const char* name;
    const char* script;
    const char* messagePart;
};

TEST_F(MercenaryAIFixture, AFailingOrEndlessCallStopsTheScriptWithABox) {
    // Each script loads and then fails in its call. The missing AI function is noticed when it is
    // called, not at load. A pcall inside the script must not swallow the stop, or the loop around
    // it would go on. The memory case makes each string one character longer, because Lua keeps
    // equal short-lived copies of a string as one; the case that repeats a single size therefore
    // meets the work limit and not the memory limit.
    const MercenaryAIFailureCase cases[] = {
        {"error", "function AI(id) error('broken on purpose') end", "broken on purpose"},
        {"no AI function", "x = 1", "attempt to call a nil value"},
        {"wrong argument", "function AI(id) Move(id, 'here') end", "bad argument #2 to 'Move'"},
        {"endless loop", "function AI(id) while true do end end", "ran too long"},
        {"loop that catches errors",
         "function AI(id) while true do pcall(function() while true do end end) end end", "ran too long"},
        {"runaway memory",
         "function AI(id) local t = {} while true do t[#t + 1] = string.rep('x', 65536 + #t) end end",
         "not enough memory"},
        // Work inside single library calls, where no instruction is counted.
        {"pattern that backtracks", "function AI(id) string.find(('a'):rep(15), ('a-'):rep(15) .. 'b') end",
         "ran too long"},
        {"lazy pattern over a long subject", "function AI(id) ('a'):rep(1e5):find('.-b') end",
         "ran too long"},
        {"backtracking caught by pcall",
         "function AI(id) while true do pcall(string.find, ('a'):rep(1e5), '.-b') end end", "ran too long"},
        {"plain find of a long near miss",
         "function AI(id) local s = ('a'):rep(1e6) while true do s:find(('a'):rep(5e5) .. 'b', 1, true) end "
         "end",
         "ran too long"},
        {"the same big string again and again",
         "function AI(id) local t = {} while true do t[#t + 1] = string.rep('x', 1048576) end end",
         "ran too long"},
        {"repeat beyond the size limit", "function AI(id) local s = string.rep('x', 1e9) end",
         "result too long"},
        {"pattern nested too deep", "function AI(id) string.find(('a'):rep(300), ('a?'):rep(300)) end",
         "pattern too complex"},
    };
    for (const MercenaryAIFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_clock.AdvanceMilliseconds(1000);
        auto host = LoadedHost(CMercenaryAI::kHomunculus, c.script);
        const size_t boxesBefore = m_boxes.ShownBoxes().size();
        EXPECT_EQ(host->Think(kHomunId), 1);
        // A failed call closes the Lua state, so the host has to load a script again before it can
        // run.
        EXPECT_FALSE(host->HasState());
        ASSERT_EQ(m_boxes.ShownBoxes().size(), boxesBefore + 1);
        const auto& box = m_boxes.ShownBoxes().back();
        EXPECT_EQ(box.title, "AI.lua error");
        EXPECT_NE(box.text.find(c.messagePart), std::string::npos) << box.text;
        EXPECT_EQ(box.text.back(), '\n');
    }
}

int AdvanceTestClock(lua_State* state) {
    // The clock comes in as the closure's upvalue, so the function needs no global. Each call
    // moves time by 1 ms and returns nothing to the script.
    static_cast<testkit::ManualClock*>(lua_touserdata(state, lua_upvalueindex(1)))->AdvanceMilliseconds(1);
    return 0;
}

TEST_F(MercenaryAIFixture, ARunIsStoppedOnceItTookItsTimeWhateverItSpentItOn) {
    auto host = LoadedHost(CMercenaryAI::kHomunculus, "function AI(id) while true do AdvanceClock() end end");
    // Registered after the load, which works because Lua looks the global name up when AI runs.
    // lua_pushcclosure takes the pointer off the stack and keeps it as the upvalue.
    lua_pushlightuserdata(host->GetState(), &m_clock);
    lua_pushcclosure(host->GetState(), AdvanceTestClock, 1);
    lua_setglobal(host->GetState(), "AdvanceClock");
    const uint32_t start = m_clock.TimeGetTime();
    EXPECT_EQ(host->Think(kHomunId), 1);
    ASSERT_FALSE(m_boxes.ShownBoxes().empty());
    EXPECT_NE(m_boxes.ShownBoxes().back().text.find("ran too long"), std::string::npos);
    // The clock is read every hundred steps, and a call of the loop takes
    // a few: the stop comes soon after the limit (the step budget would
    // have allowed more than a million calls).
    const uint32_t spent = m_clock.TimeGetTime() - start;
    EXPECT_GE(spent, CMercenaryAI::kRunTimeLimit);
    EXPECT_LT(spent, CMercenaryAI::kRunTimeLimit + 100);
}

// The pattern functions are the host's own; they must answer as the
// stock string library of the same Lua does, results and errors alike.
TEST_F(MercenaryAIFixture, ThePatternFunctionsAnswerAsTheStockLibrary) {
    // Covers plain finds, start positions, anchors, captures, balanced and frontier patterns,
    // sets, the replacement kinds of gsub, gmatch, rep, and toward the end malformed patterns and
    // missing arguments. For example, ('hello'):find('l', -3) starts at the third character and
    // gives 3, 3.
    const char* expressions[] = {
        "('hello world'):find('o w')",
        "('hello world'):find('o', 6)",
        "('hello world'):find('l', -3)",
        "('hello'):find('l', -100)",
        "('a.b'):find('.', 1, true)",
        "('a.b'):find('.')",
        "('hello'):find('')",
        "('hello'):find('', 10)",
        "('hello'):find('l+')",
        "('hello'):find('(l)(l)')",
        "('hello'):find('()ll()')",
        "('hello'):find('xyz')",
        "('  trim me  '):match('^%s*(.-)%s*$')",
        "('key = value'):match('(%w+)%s*=%s*(%w+)')",
        "('THE (quick) fox'):find('%((%a+)%)')",
        "('f(a(b)c)d'):match('%b()')",
        "('f(a(b'):match('%b()')",
        "('THE (quick) fox'):gsub('%f[%a]%a+', 'X')",
        "('hello world'):gsub('o', '0', 1)",
        "('hello'):gsub('', '-')",
        "('abc'):gsub('%w', '%0%0')",
        "('abc'):gsub('(%w)', '%1-')",
        "('abc'):gsub('b', '%%')",
        "('hello world'):gsub('%w+', {hello = 'HI'})",
        "('hello world'):gsub('%w+', function(w) return #w end)",
        "('hello world'):gsub('%w+', function(w) return false end)",
        "('x=1, y=2'):gsub('(%w+)=(%w+)', '%2=%1')",
        "('abc'):gsub('^a', 'A')",
        "('aaa'):gsub('^a', 'A')",
        "('abc'):gsub('c$', 'C')",
        "('aaa'):match('^(a-)a$')",
        "('[[x]]'):match('%[(.*)%]')",
        "('a1b2c3'):gsub('%d', '')",
        "('a1b2c3'):gsub('%D+', 7)",
        "('hello'):match('h(.)(.)')",
        "('x'):match('()')",
        "('abcabc'):match('(a)(b)c%1%2')",
        "('date 2024-01-02'):match('(%d+)-(%d+)-(%d+)')",
        "('^caret'):find('^^')",
        "('a$b'):find('a$b')",
        "('ab'):find('b$')",
        "('ABC def'):gsub('[%u]', '_')",
        "('a-z'):find('[a%-z]', 2)",
        "('hello'):find('[^hel]')",
        "('az09_'):gsub('[a-z0-9]', '.')",
        "('path/to/file.txt'):match('([^/]+)$')",
        "('a]b'):find('[]]')",
        "('a\\0b'):find('%z')",
        "('tab\\there'):find('%c')",
        "('x y'):find('%S+', 2)",
        "('colou?r'):find('colou?r')",
        "('color'):find('colou?r')",
        "('aaab'):match('a*')",
        "('aaab'):match('a+b')",
        "('b'):match('a+b')",
        "(function() local r = {} for k, v in ('a=1, b=2'):gmatch('(%w+)=(%w+)') do r[#r + 1] = k .. v end "
        "return r end)()",
        "(function() local r = {} for w in ('one two  three'):gmatch('%a+') do r[#r + 1] = w end return r "
        "end)()",
        "(function() local r = {} for w in ('^a^b'):gmatch('^%a') do r[#r + 1] = w end return r end)()",
        "(function() local r = {} for w in ('abc'):gmatch('x*') do r[#r + 1] = '<' .. w .. '>' end "
        "return r end)()",
        "(function() local r = {} for p in ('abc'):gmatch('()') do r[#r + 1] = p end return r end)()",
        "('x'):rep(3)",
        "(''):rep(5)",
        "('ab'):rep(0)",
        "('ab'):rep(-1)",
        "('x'):find('%')",
        "('x'):find('[a')",
        "('x'):find('%f')",
        "('x'):find('(')",
        "('x'):find(')')",
        "('x'):find('%1')",
        "('x'):find('%b')",
        "('x'):gsub('x', '%2')",
        "('x'):gsub('x', {x = {}})",
        "('x'):gsub('x', true)",
        "string.find()",
        "string.gsub('x')",
        "string.rep('x')",
    };
    auto host = LoadedHost(CMercenaryAI::kHomunculus, "function AI(id) end");
    // A plain Lua state with its standard library gives the expected answers. Both states run the
    // same chunk text, so the chunk name inside error messages is equal as well and errors can be
    // compared word for word.
    lua_State* stock = luaL_newstate();
    ASSERT_NE(stock, nullptr);
    luaL_openlibs(stock);
    for (const char* expression : expressions) {
        EXPECT_EQ(Eval(*host, expression), EvalIn(stock, expression)) << expression;
    }
    lua_close(stock);
}

TEST_F(MercenaryAIFixture, ACommonScriptUsesTheStringFunctionsWithinItsBudget) {
    // The captures 42 and 100 are strings that Lua adds up to 142. The words become
    // MOVE,ATTACK,FOLLOW, and gsub lowers each A, giving aTTaCK; the parentheses around that call
    // drop the count it returns second. Two letters repeated 1000 times have length 2000.
    auto host = LoadedHost(CMercenaryAI::kHomunculus, R"(
        function AI(id)
            local line = string.format('%s: %d/%d', 'hp', 42, 100)
            local name, now, most = line:match('^(%a+): (%d+)/(%d+)$')
            local words = {}
            for word in ('move attack  follow'):gmatch('%a+') do words[#words + 1] = word:upper() end
            local joined = (table.concat(words, ',')):gsub('A', function(a) return a:lower() end)
            result = name .. ' ' .. (now + most) .. ' ' .. joined .. ' ' .. #(('ab'):rep(1000))
        end)");
    EXPECT_EQ(host->Think(kHomunId), 0);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    EXPECT_EQ(Eval(*host, "result"), "'hp 142 MOVE,aTTaCK,FOLLOW 2000'");
}

TEST_F(MercenaryAIFixture, ALoadFailureShowsABoxAndKeepsTheState) {
    const MercenaryAIFailureCase cases[] = {
        {"syntax error", "function AI(", "AI.lua"},
        {"main chunk error", "error('at load')", "at load"},
        {"endless main chunk", "while true do end", "ran too long"},
        {"precompiled chunk", "\x1bLuaQ compiled", "precompiled chunks are not accepted"},
    };
    for (const MercenaryAIFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteScript("AI_vantor/AI.lua", c.script);
        CMercenaryAI host(CMercenaryAI::kHomunculus);
        EXPECT_EQ(host.LoadScript("./AI_vantor/AI.lua"), CMercenaryAI::kScriptFailed);
        // Unlike a failed call, a failed load leaves the state open.
        EXPECT_TRUE(host.HasState());
        ASSERT_FALSE(m_boxes.ShownBoxes().empty());
        EXPECT_EQ(m_boxes.ShownBoxes().back().title, "AI.lua error");
        EXPECT_NE(m_boxes.ShownBoxes().back().text.find(c.messagePart), std::string::npos)
            << m_boxes.ShownBoxes().back().text;
    }
    CMercenaryAI host(CMercenaryAI::kHomunculus);
    EXPECT_EQ(host.LoadScript(nullptr), CMercenaryAI::kNoPath);
    EXPECT_EQ(host.LoadScript("./AI_vantor/missing.lua"), CMercenaryAI::kScriptFailed);
}

TEST_F(MercenaryAIFixture, TheScriptCannotReachFilesCommandsOrTheDebugger) {
    WriteScript("secret.txt", "secret");
    // Collects the type of each name while the script loads: ten names that must be nil, then nil
    // from loadstring for a compiled chunk, then 7 from loadstring for source text, which stays
    // allowed. That makes eleven 'nil' entries in the expected list.
    auto host = LoadedHost(CMercenaryAI::kHomunculus, R"(
        reach = {}
        for _, name in ipairs({'os', 'io', 'require', 'package', 'debug', 'dofile', 'loadfile', 'load',
                               'module', 'newproxy'}) do
            reach[#reach + 1] = type(_G[name])
        end
        local compiled = string.dump(function() return 1 end)
        reach[#reach + 1] = type(loadstring(compiled))
        reach[#reach + 1] = loadstring('return 7')()
        function AI(id) os.execute('touch escaped') end)");
    EXPECT_EQ(Eval(*host, "reach"), "{'nil','nil','nil','nil','nil','nil','nil','nil','nil','nil','nil',7}");
    EXPECT_EQ(host->Think(kHomunId), 1);
    EXPECT_NE(m_boxes.ShownBoxes().back().text.find("attempt to index global 'os'"), std::string::npos);
    EXPECT_FALSE(m_files.Exists("escaped"));
}

// ---- The unit's actor drives its host ----

TEST_F(MercenaryAIFixture, TheUnitLoadsTheShippedScriptOnItsSecondFrameAndRunsItAfterwards) {
    WriteScript("AI_vantor/AI.lua", "function AI(id) MoveToOwner(id) end");
    // The unit needs three frames to act: the first makes the host without a state, the second
    // loads the script, the third calls AI. That is why nothing has been sent after the second.
    m_homun->ProcessUnitAI();
    ASSERT_NE(m_homun->m_aiHosts[0], nullptr);
    EXPECT_FALSE(m_homun->m_aiHosts[0]->HasState());
    m_homun->ProcessUnitAI();
    EXPECT_TRUE(m_homun->m_aiHosts[0]->HasState());
    EXPECT_TRUE(Sent().empty());
    m_homun->ProcessUnitAI();
    EXPECT_EQ(Sent(), std::vector<MercenaryAIPacket>{ToOwnerPacket(kHomunId)});
    EXPECT_EQ(m_mercenary->m_aiHosts[0], nullptr);
}

TEST_F(MercenaryAIFixture, ABrokenScriptIsLoadedAgainAfterItsCallFails) {
    WriteScript("AI_vantor/AI_M.lua", "x = 1");
    // Two frames make the host and load the script, which succeeds since x = 1 is valid Lua. The
    // third calls the missing AI and closes the state. Once the file is rewritten, the fourth
    // frame loads it and the fifth, 200 ms later and so past the 140 ms interval, runs it.
    m_mercenary->ProcessUnitAI();
    m_mercenary->ProcessUnitAI();
    ASSERT_TRUE(m_mercenary->m_aiHosts[1]->HasState());
    m_mercenary->ProcessUnitAI();
    EXPECT_FALSE(m_mercenary->m_aiHosts[1]->HasState());
    EXPECT_EQ(BoxTitles(), std::vector<std::string>{"AI.lua error"});
    WriteScript("AI_vantor/AI_M.lua", "function AI(id) MoveToOwner(id) end");
    m_mercenary->ProcessUnitAI();
    m_clock.AdvanceMilliseconds(200);
    m_mercenary->ProcessUnitAI();
    EXPECT_EQ(Sent(), std::vector<MercenaryAIPacket>{ToOwnerPacket(kMercenaryId)});
}

TEST_F(MercenaryAIFixture, TheCustomSwitchCopiesTheShippedScriptOnceAndRunsTheUserCopy) {
    GetClientState().m_homunCustomAI = 1;
    WriteScript("AI_vantor/AI.lua", "kind = 'shipped'\nfunction AI(id) end");
    // By the second frame AI.lua has been copied into USER_AI, where no copy was yet, and the host
    // has loaded its script.
    m_homun->ProcessUnitAI();
    m_homun->ProcessUnitAI();
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("AI_vantor/USER_AI/AI.lua")),
              "kind = 'shipped'\nfunction AI(id) end");
    EXPECT_EQ(Eval(*m_homun->m_aiHosts[0], "kind"), "'shipped'");

    // An existing user copy is kept.
    WriteScript("AI_vantor/USER_AI/AI.lua", "kind = 'mine'\nfunction AI(id) end");
    // Closing the state makes the next frame load again. The user's file now differs from the
    // shipped one, so the answer 'mine' shows that it was neither overwritten nor passed over.
    m_homun->m_aiHosts[0]->CloseState();
    m_homun->ProcessUnitAI();
    EXPECT_EQ(Eval(*m_homun->m_aiHosts[0], "kind"), "'mine'");
}

TEST_F(MercenaryAIFixture, AFeedingPausesTheScriptForThreeSeconds) {
    auto host = LoadedHost(CMercenaryAI::kHomunculus, "calls = 0\nfunction AI(id) calls = calls + 1 end");
    // A feed value on the client starts the feeding on the next Think: value 29 with job 6001
    // gives base action 56, and that call does not reach AI. The state is held through 3000 ms and
    // let go at 3001. That last Think comes 1 ms after a run, so the end of the feeding does not
    // wait for the 140 ms interval.
    GetClientState().m_homunFeedValue = 29;
    GetClientState().m_homunAiStatus.job = 6001;
    m_homun->m_state = 1;
    EXPECT_EQ(host->Think(kHomunId), 0);
    EXPECT_EQ(m_homun->m_baseAction, 56);
    EXPECT_EQ(GlobalNumber(*host, "calls"), 0);
    m_clock.AdvanceMilliseconds(3000);
    host->Think(kHomunId);
    EXPECT_EQ(GlobalNumber(*host, "calls"), 1);  // the pause does not hold the script
    EXPECT_EQ(m_homun->m_state, 1);
    m_clock.AdvanceMilliseconds(1);
    host->Think(kHomunId);
    EXPECT_EQ(m_homun->m_state, 0);
    EXPECT_EQ(GetClientState().m_homunFeedValue, 0);
}

// ---- The natives ----

// A host whose script only defines an empty AI, for calling natives directly.
class MercenaryAINativesTest : public MercenaryAIFixture {
protected:
    std::unique_ptr<CMercenaryAI> Host(int32_t kind) { return LoadedHost(kind, "function AI(id) end"); }
};

TEST_F(MercenaryAINativesTest, GetActorsListsTheWorldThenThePlayer) {
    auto host = Host(CMercenaryAI::kHomunculus);
    // Actors come in the order the fixture added them, and the player last. The player is listed
    // even when the world has no other actor.
    EXPECT_EQ(Eval(*host, "GetActors()"), "{2000,3000,1000}");
    m_world.RemoveActor(kHomunId);
    m_world.RemoveActor(kMercenaryId);
    EXPECT_EQ(Eval(*host, "GetActors()"), "{1000}");
}

TEST_F(MercenaryAINativesTest, SmallNativesAnswerAsScriptsExpect) {
    auto host = Host(CMercenaryAI::kHomunculus);
    EXPECT_EQ(Eval(*host, "GetTick()"), "100000");
    EXPECT_EQ(Eval(*host, "Trace('x')"), "nil");
    EXPECT_EQ(Eval(*host, "TraceValue(5)"), "'5'");
    // One line is pending, the one from TraceValue: Trace('x') returns nothing and writes nothing
    // to the chat.
    const auto lines = g_windowMgr.TakePendingChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "5");
    EXPECT_EQ(lines[0].colour, 0xffffu);
    EXPECT_EQ(Eval(*host, "Trace({})"),
              "error: [string \"return Trace({})\"]:1: bad argument #1 to 'Trace' "
              "(string expected, got table)");
}

struct MercenaryAICommandCase {
    const char* name;
    AI_COMMAND command;
    const char* table;
    size_t refusalLines;
};

TEST_F(MercenaryAINativesTest, GetMsgTurnsTheCommandIntoATableAndClearsIt) {
    Track(kStrangerId);
    // Read against the expected tables, a command holds its type, a cell x and y, the level and id
    // of a skill, and a target. An attack or skill on an untracked target is refused: the table
    // keeps its type and length, the other entries become 0, and one line goes to the chat. The
    // ground skill is refused as well when no target is set, although it aims at a cell. Hold
    // passes with an untracked id.
    const MercenaryAICommandCase cases[] = {
        {"move", {1, 5, 6, 0, 0, 0}, "{1,5,6}", 0},
        {"stop", {2, 5, 6, 0, 0, 0}, "{2}", 0},
        {"attack a tracked actor", {3, 0, 0, 0, 0, kStrangerId}, "{3,4000}", 0},
        {"attack a stranger", {3, 0, 0, 0, 0, 4001}, "{3,0}", 1},
        {"skill on a tracked actor", {7, 0, 0, 5, 8010, kStrangerId}, "{7,5,8010,4000}", 0},
        {"skill on a stranger", {7, 0, 0, 5, 8010, 4001}, "{7,0,0,0}", 1},
        {"ground skill without target", {8, 9, 10, 5, 8010, 0}, "{8,0,0,0,0}", 1},
        {"hold", {4, 9, 10, 0, 0, kPlayerId}, "{4,9,10}", 0},
        {"other", {9, 9, 10, 0, 0, 0}, "{9}", 0},
    };
    auto host = Host(CMercenaryAI::kHomunculus);
    for (const MercenaryAICommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_homun->SetAICommand(c.command, 0);
        EXPECT_EQ(Eval(*host, "GetMsg(2000)"), c.table);
        const std::vector<uint32_t> colours = ChatColours();
        EXPECT_EQ(colours.size(), c.refusalLines);
        for (uint32_t colour : colours) EXPECT_EQ(colour, 0xffu);
        // Reading a command also clears it, so a second read answers 0, which stands for no
        // command.
        EXPECT_EQ(Eval(*host, "GetMsg(2000)"), "{0}");
    }
    // The reserved command is a record of its own; the mercenary's is never refused.
    m_homun->SetReservedAICommand({3, 0, 0, 0, 0, 4001}, 0);
    m_mercenary->SetAICommand({3, 0, 0, 0, 0, 4001}, 1);
    EXPECT_EQ(Eval(*host, "GetMsg(2000)"), "{0}");
    EXPECT_EQ(Eval(*host, "GetResMsg(2000)"), "{3,0}");
    EXPECT_EQ(Eval(*host, "GetMsg(3000)"), "{3,4001}");
    EXPECT_EQ(Eval(*host, "GetMsg(4000)"), "nil");
}

struct MercenaryAIGetVCase {
    const char* expression;
    const char* homunculus;
    const char* mercenary;
};

TEST_F(MercenaryAINativesTest, GetVAnswersPerPropertyAndKind) {
    CClientState& client = GetClientState();
    client.m_playerAiStatus = {100, 200, 30, 40, 0, 0, 0};
    client.m_homunAiStatus = {11, 12, 13, 14, 500, 2, 6001};
    client.m_mercenaryAiStatus = {21, 22, 23, 24, 700, 0, 6018};
    m_mercenary->m_job = 6018;
    m_homun->m_job = 6005;
    m_homun->m_state = 4;
    m_homun->m_targetId = 77;
    m_mercenary->m_state = 3;
    m_mercenary->m_targetId = 88;
    CGameActor* hidden = AddActor(kStrangerId);
    hidden->m_effectState = 0x40;  // bit 6
    // In the status records, property 8 reads the first number, 10 the second, 9 the third and 11
    // the fourth. Both hosts answer the player's status, but of the two units just their own:
    // GetV(9, 2000) is 13 for the homunculus host and -1 for the mercenary host. A property that a
    // kind does not serve gives nil, while an id without an actor gives -1. Property 7 turns the
    // actor's job 6005 into 5. The actor with effect bit 6 answers as if it had no place.
    const MercenaryAIGetVCase cases[] = {
        {"GetV(0, 1)", "1000", "1000"},        {"GetV(1, 9999)", "-1, -1", "-1, -1"},
        {"GetV(1, 4000)", "-1, -1", "-1, -1"}, {"GetV(1, 1000)", "0, 0", "0, 0"},
        {"GetV(2, 3000)", "3000", "3000"},     {"GetV(3, 2000)", "4", "4"},
        {"GetV(3, 9999)", "-1", "-1"},         {"GetV(4, 2000)", "2", "-1"},
        {"GetV(5, 2000)", "77", "77"},         {"GetV(5, 3000)", "88", "-1"},
        {"GetV(7, 2000)", "5", "nil"},         {"GetV(8, 1000)", "100", "100"},
        {"GetV(9, 2000)", "13", "-1"},         {"GetV(10, 3000)", "-1", "22"},
        {"GetV(11, 3000)", "-1", "24"},        {"GetV(12, 3000)", "nil", "2"},
        {"GetV(12, 2000)", "nil", "1"},        {"GetV(12, 9999)", "nil", "-1"},
        {"GetV(15, 2000)", "nil", "nil"},
    };
    auto homunculus = Host(CMercenaryAI::kHomunculus);
    auto mercenary = Host(CMercenaryAI::kMercenary);
    for (const MercenaryAIGetVCase& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(Eval(*homunculus, c.expression), c.homunculus);
        EXPECT_EQ(Eval(*mercenary, c.expression), c.mercenary);
    }
}

TEST_F(MercenaryAINativesTest, GetVSkillRangesComeFromTheUnitsSkillList) {
    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = 8010;
    skill.m_range = 3;
    // Property 6 reads the range stored in the unit's own skill list and falls back to 1 for a
    // skill that is not there. Property 14 takes a level too and asks the game mode, which answers
    // 6 here.
    GetClientState().AddHomunSkill(skill, false);
    m_mode.skillRange = 6;
    auto host = Host(CMercenaryAI::kHomunculus);
    EXPECT_EQ(Eval(*host, "GetV(6, 2000, 8010)"), "3");
    EXPECT_EQ(Eval(*host, "GetV(6, 2000, 8011)"), "1");
    EXPECT_EQ(Eval(*host, "GetV(14, 2000, 8010, 5)"), "6");
}

TEST_F(MercenaryAINativesTest, MoveSendsOnlyToAReachableCellWithin24Cells) {
    auto host = Host(CMercenaryAI::kMercenary);
    // The unit stands on cell 0, 0, and the distance is the sum of both axes: 12 + 12 = 24 is
    // allowed, 13 + 12 = 25 is not. Unit 4000 is not in the world and sends nothing either.
    Eval(*host, "Move(3000, 12, 12)");
    Eval(*host, "Move(3000, 13, 12)");
    Eval(*host, "Move(4000, 1, 1)");
    m_mode.refusedCells = {{2, 2}};
    Eval(*host, "Move(3000, 2, 2)");
    // With a replacement cell the same call goes through, but the packet names 3, 4 and not the
    // refused 2, 2.
    m_mode.adjustTo = std::make_pair(3, 4);
    Eval(*host, "Move(3000, 2, 2)");
    EXPECT_EQ(Sent(), (std::vector<MercenaryAIPacket>{MoveUnitPacket(kMercenaryId, 12, 12),
                                                      MoveUnitPacket(kMercenaryId, 3, 4)}));
}

TEST_F(MercenaryAINativesTest, AttacksWaitForTheUnitsAttackDelay) {
    GetClientState().m_mercenaryAiStatus.attackDelay = 500;
    AddActor(kStrangerId);
    auto host = Host(CMercenaryAI::kMercenary);
    Eval(*host, "Attack(3000, 4000)");
    // Exactly 500 ms is still too early, since more than the delay must have passed; one
    // millisecond later the attack goes out. The refused try does not restart the wait.
    m_clock.AdvanceMilliseconds(500);
    Eval(*host, "Attack(3000, 4000)");
    m_clock.AdvanceMilliseconds(1);
    Eval(*host, "Attack(3000, 4000)");
    Eval(*host, "Attack(3000, 2000)");  // the homunculus is never the mercenary's target
    EXPECT_EQ(Sent(), (std::vector<MercenaryAIPacket>{AttackPacket(kMercenaryId, kStrangerId),
                                                      AttackPacket(kMercenaryId, kStrangerId)}));
}

TEST_F(MercenaryAINativesTest, TheHomunculusAttacksOnlyTargetsThePlayerMarked) {
    AddActor(kStrangerId);
    CGameActor* hidden = AddActor(4001);
    // This actor is marked but has effect bit 1, which shows that the mark alone does not make a
    // target; 4000 lacks the bit but is not marked yet.
    hidden->m_effectState = 0x2;  // bit 1
    Track(4001);
    auto host = Host(CMercenaryAI::kHomunculus);
    Eval(*host, "Attack(2000, 4000)");
    Eval(*host, "Attack(2000, 4001)");
    Eval(*host, "Attack(3000, 4000)");
    EXPECT_TRUE(Sent().empty());
    Track(kStrangerId);
    Eval(*host, "Attack(2000, 4000)");
    EXPECT_EQ(Sent(), std::vector<MercenaryAIPacket>{AttackPacket(kHomunId, kStrangerId)});
}

TEST_F(MercenaryAINativesTest, SkillsOnActorsAndCellsBecomeGameModeMessages) {
    CSkillInfo skill = CSkillInfo::MakeFull();
    skill.m_id = 8021;
    GetClientState().AddHomunSkill(skill, false);
    skill.m_id = 8001;
    GetClientState().AddHomunSkill(skill, false);
    auto host = Host(CMercenaryAI::kHomunculus);

    EXPECT_EQ(Eval(*host, "SkillObject(2000, 3, 8021, 1000)"), "1");  // a Shift-target skill
    EXPECT_EQ(Eval(*host, "SkillObject(2000, 3, 8001, 1000)"), "nil");
    EXPECT_EQ(Eval(*host, "SkillObject(2000, 3, 8030, 1000)"), "nil");  // no record
    EXPECT_EQ(Eval(*host, "SkillObject(2000, 3, 8001, 4000)"), "nil");  // a stranger
    // Each skill that goes out is followed by message 26. The native takes the level before the
    // skill, while the message carries skill, target, level. 8030 has no record and 4000 is not
    // marked, so those calls add nothing; 8021 and 8001 are both sent, but just 8021 answers 1.
    EXPECT_EQ(m_mode.sent,
              (std::vector<MercenaryAIModeMsg>{{CGameMode::kMsgSkillOnTarget, 8021, kPlayerId, 3},
                                               {26, 0, 0, 0},
                                               {CGameMode::kMsgSkillOnTarget, 8001, kPlayerId, 3},
                                               {26, 0, 0, 0}}));
    m_mode.sent.clear();

    // A ground skill of the homunculus needs a marked target first.
    Eval(*host, "SkillGround(2000, 2, 8001, 7, 8)");
    EXPECT_EQ(ChatColours(), std::vector<uint32_t>{0xff});
    EXPECT_TRUE(m_mode.sent.empty());
    Track(kStrangerId);
    Eval(*host, "SkillGround(2000, 2, 8001, 7, 8)");
    // In state 2 the cell request is left out and message 26 still goes, so three messages are
    // recorded but one ground request.
    m_homun->m_state = 2;
    Eval(*host, "SkillGround(2000, 2, 8001, 7, 8)");
    EXPECT_EQ(m_mode.sent, (std::vector<MercenaryAIModeMsg>{
                               {CGameMode::kMsgSkillOnCell, 0, 0, 0}, {26, 0, 0, 0}, {26, 0, 0, 0}}));
    ASSERT_EQ(m_mode.groundRequests.size(), 1u);
    EXPECT_EQ(m_mode.groundRequests[0].skillId, 8001);
    EXPECT_EQ(m_mode.groundRequests[0].x, 7);
    EXPECT_EQ(m_mode.groundRequests[0].y, 8);
    EXPECT_EQ(m_mode.groundRequests[0].level, 2);
}

TEST_F(MercenaryAINativesTest, IsMonsterTellsHostileActors) {
    // The actors differ in one point each: a monster job alone counts, the same job with object
    // type 7 or effect bit 2 does not, and neither does job 1. An id without an actor answers 0.
    CGameActor* monster = AddActor(5001);
    monster->m_job = 1002;
    CGameActor* pet = AddActor(5002);
    pet->m_job = 1002;
    pet->m_objectType = 7;
    CGameActor* hiddenMonster = AddActor(5003);
    hiddenMonster->m_job = 1002;
    hiddenMonster->m_effectState = 0x4;  // bit 2
    CGameActor* character = AddActor(5004);
    character->m_job = 1;
    auto host = Host(CMercenaryAI::kHomunculus);
    EXPECT_EQ(Eval(*host, "IsMonster(5001), IsMonster(5002), IsMonster(5003), IsMonster(5004), IsMonster(9)"),
              "1, 0, 0, 0, 0");
    m_world.m_isPvpMap = 1;
    EXPECT_EQ(Eval(*host, "IsMonster(5004)"), "1");
}

TEST_F(MercenaryAINativesTest, SkillRangePullsTheTargetCellTowardTheUnit) {
    CGameActor* target = AddActor(kStrangerId);
    // The cell is both input and output of the call. The unit stands on 0, 0 and the target cell
    // is 10 away, so a range of 3 pulls it to 10 - 3 = 7 on the same line.
    m_mode.skillRange = 3;
    int32_t x = 10;
    int32_t y = 0;
    mercenary_ai::ApplySkillRangeToPosition(kHomunId, target, x, y, 8001, 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(7, 0));

    // A cell that cannot be walked to and has no replacement gives the unit's own cell.
    m_mode.refusedCells = {{7, 0}};
    x = 10;
    y = 0;
    // adjustTo is unset, so the refused cell 7, 0 has no replacement and the unit's cell 0, 0 is
    // the result.
    mercenary_ai::ApplySkillRangeToPosition(kHomunId, target, x, y, 8001, 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));

    // A target on the unit's own cell stays where it is; the player is never moved.
    x = 0;
    y = 0;
    mercenary_ai::ApplySkillRangeToPosition(kHomunId, target, x, y, 8001, 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
    x = 10;
    mercenary_ai::ApplySkillRangeToPosition(kHomunId, m_world.GetPlayer(), x, y, 8001, 1);
    EXPECT_EQ(x, 10);
}

// ---- The trace file ----

TEST_F(MercenaryAINativesTest, TraceAIWritesEachNewLineOnceWhileTracingIsOn) {
    auto host = Host(CMercenaryAI::kHomunculus);
    Eval(*host, "TraceAI('off')");
    EXPECT_FALSE(m_files.Exists("TraceAI.txt"));
    GetClientState().m_aiTraceOn = 1;
    Eval(*host, "TraceAI('first')");
    // The same text twice in a row is written once; the comparison is with the last traced text.
    Eval(*host, "TraceAI('first')");
    Eval(*host, "TraceAI('second')");
    const std::string text = testkit::ReadDiskFile(m_client.File("TraceAI.txt"));
    const size_t first = text.find("first\r\n");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("first", first + 1), std::string::npos);
    EXPECT_NE(text.find("second\r\n"), std::string::npos);
    // The last 8 characters are six letters and the line end, so nothing follows the newest line.
    EXPECT_EQ(text.compare(text.size() - 8, 8, "second\r\n"), 0);
}

TEST_F(MercenaryAINativesTest, TheTraceFileStopsGrowingAtItsCap) {
    GetClientState().m_aiTraceOn = 1;
    // Leaves 10 bytes below the cap. The text alone has 26 characters, so the line does not fit
    // and is dropped whole, not cut: the size stays the same.
    testkit::WriteDiskFile(m_client.File("TraceAI.txt"), std::string(mercenary_ai::kTraceFileCap - 10, 'x'));
    auto host = Host(CMercenaryAI::kHomunculus);
    Eval(*host, "TraceAI('a line that no longer fits')");
    EXPECT_EQ(*m_files.FileSize("TraceAI.txt"), mercenary_ai::kTraceFileCap - 10);
}

}  // namespace
