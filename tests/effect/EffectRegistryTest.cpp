/*
 * Checks how CEffectMgr is filled from the rows of EffectRegistryRows, and how headgear ids from
 * 1935 on are added from a table size that the main Lua script reports. The script is asked while
 * the manager is made, so a test calls UseScript before CreateInstance. The managers and the
 * client state are shared instances, which the fixture clears after each test. Further tests
 * launch effects and look them up again, or pass small tables of their own to see a repeated id
 * refused.
 */
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CEnergyOrbEffect.h"
#include "effect/CStemSpearEffect.h"
#include "effect/CTetraBallEffect.h"
#include "effect/EffectRegistry.h"
#include "platform/PosixFileSystem.h"
#include "resource/CArchiveSet.h"
#include "script/CLuaBridge.h"
#include "support/ExpectedRows.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

// The headgear effect script's size query, as the data scripts define it.
constexpr const char* kEffectRegistrySizeQuery =
    "function GetTableSizeForC(name)\n"
    "  local t = _G[name]\n"
    "  if t == nil then return 0 end\n"
    "  local n = 0\n"
    "  for _ in pairs(t) do n = n + 1 end\n"
    "  return n\n"
    "end\n";

// The effect manager made with the client state's main script state running `script`.
class EffectRegistryTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the installed services and the recorded
    // boxes still exist while the managers go. DestroyInstance is also reached by tests that made
    // no such manager.
    ~EffectRegistryTest() override {
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        ResetClientStateForTests();
    }

    // Gives the client state a main script state that has run `script`.
    void UseScript(const std::string& script) {
        auto* lua = new CLuaBridge();
        lua->Init();
        // A failed assertion leaves only this helper, so m_luaState is set just for a script that
        // ran.
        ASSERT_EQ(luaL_dostring(lua->GetState(), script.c_str()), 0);
        GetClientState().m_luaState = lua;
    }

    // Needs a manager that was made, because GetInstance gives null otherwise; that is why tests
    // assert CreateInstance first.
    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }

    // Records message boxes so that a test can read them, and is declared before m_services, which
    // holds its address.
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{platform::Services{.messageBoxes = &m_boxes}};
};

TEST_F(EffectRegistryTest, TheTableHasItsClassesAndIdsAndNoIdTwice) {
    const std::span<const EffectRegistryRow> rows = EffectRegistryRows();
    EXPECT_EQ(rows.size(), 56u);
    size_t clipIds = 0;
    for (const EffectRegistryRow& row : rows) {
        if (std::string(row.className) != "CEZ2STREffect") continue;
        // Ranges include both ends, so 7 to 9 counts as 9 - 7 + 1 = 3 ids.
        for (const EffectIdRange& range : row.ids)
            clipIds += static_cast<size_t>(range.last - range.first + 1);
    }
    // Equals the row count that ClipTableTest expects, so a clip row added without an id here, or
    // the reverse, shows up in one of the two counts.
    EXPECT_EQ(clipIds, 470u);

    // Without a script the registry holds exactly the table's fixed ids.
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    size_t registered = 0;
    for (int32_t effectId = CEffectMgr::kMinEffectId; effectId <= CEffectMgr::kMaxEffectId; ++effectId) {
        if (Manager().IsRegistered(effectId)) ++registered;
    }
    // Counts registered ids over the whole launchable range. No script state is set in this test,
    // so no headgear id is among them.
    EXPECT_EQ(registered, 606u);
}

// The class name of an object, without namespace or template decoration.
std::string DynamicClassName(const CEffect& effect) {
    int status = 0;
    // The demangler returns memory from malloc, so the pointer frees it with std::free and not
    // with delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(effect).name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name is returned; it won't match the row, and the failure
    // message then shows it.
    return status == 0 && name != nullptr ? std::string(name.get()) : std::string(typeid(effect).name());
}

// Every row of tests/expected/effect_registry.tsv: its class serves exactly
// its ids, in the manager the program makes and in the table it is made from.
TEST_F(EffectRegistryTest, EveryRowOfTheRegistryServesItsIdsWithItsClass) {
    std::map<int32_t, std::string> expectedClassOf;
    std::vector<std::string> expectedClasses;
    for (const std::vector<std::string>& row : testkit::ReadExpectedRows("effect_registry.tsv")) {
        ASSERT_EQ(row.size(), 2u);
        expectedClasses.push_back(row[0]);
        // emplace reports false for an id that is already in the map, so the expected file itself
        // is checked for an id listed twice.
        for (const int32_t effectId : testkit::ExpandIdList(row[1]))
            EXPECT_TRUE(expectedClassOf.emplace(effectId, row[0]).second) << "id " << effectId << " twice";
    }
    ASSERT_EQ(expectedClasses.size(), 56u);

    std::map<int32_t, std::string> classOf;
    std::vector<std::string> classes;
    for (const EffectRegistryRow& row : EffectRegistryRows()) {
        classes.push_back(row.className);
        for (const EffectIdRange& range : row.ids) {
            for (int32_t effectId = range.first; effectId <= range.last; ++effectId) {
                classOf.emplace(effectId, row.className);
                // Makes a real effect for each single id and compares its dynamic type with the
                // name in the row, so the name can't drift from the class that the allocator
                // creates.
                const std::unique_ptr<CAllocator> allocator = row.makeAllocator(effectId);
                const std::unique_ptr<CEffect> effect = allocator->Create();
                ASSERT_NE(effect, nullptr) << effectId;
                EXPECT_EQ(DynamicClassName(*effect), row.className) << "effect " << effectId;
            }
        }
    }
    // Comparing the vectors also fixes the order of the rows. The maps then show any id that is
    // lost, added or given to another class.
    EXPECT_EQ(classes, expectedClasses);
    EXPECT_EQ(classOf, expectedClassOf);

    // The manager the program makes (no headgear script) serves those ids and no other.
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    // Stops before the headgear ids, whose registration depends on the script and not on the
    // table.
    for (int32_t effectId = CEffectMgr::kMinEffectId; effectId < kFirstHeadgearEffectId; ++effectId)
        EXPECT_EQ(Manager().IsRegistered(effectId), expectedClassOf.count(effectId) != 0) << effectId;
}

struct EffectRegistryIdCase {
    int32_t effectId;
    bool registered;
};

// Three entries in hatEffectTable serve 1935 to 1937, so 1938 is the first id past them and 1934
// the last one before. The entries' values don't matter, as the script only reports their number.
TEST_F(EffectRegistryTest, FixedIdsAndTheHeadgearRangeAreServedAndNothingBetween) {
    UseScript(std::string(kEffectRegistrySizeQuery) + "hatEffectTable = { 'a', 'b', 'c' }\n");
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    const std::vector<EffectRegistryIdCase> cases = {
        {44, true},  {200, true},  {1412, true},  {1731, true},  {1935, true},  {1937, true},
        {1, false},  {0, false},   {1732, false}, {1800, false}, {1934, false}, {1938, false},
        {974, true}, {1025, true}, {1039, true},  {1073, true},  {1657, true},  {1709, false},
    };
    for (const EffectRegistryIdCase& c : cases) {
        EXPECT_EQ(Manager().IsRegistered(c.effectId), c.registered) << c.effectId;
    }
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

struct EffectRegistryHeadgearCase {
    const char* what;
    std::string script;
};

// Zero, a negative number and no result all count as no entries. The manager is still made and
// keeps its fixed ids, as 1731 shows.
TEST_F(EffectRegistryTest, WithoutHeadgearEntriesNoIdFrom1935OnIsServed) {
    const std::vector<EffectRegistryHeadgearCase> cases = {
        {"empty table", std::string(kEffectRegistrySizeQuery) + "hatEffectTable = {}\n"},
        {"missing table", kEffectRegistrySizeQuery},
        {"a negative size", "function GetTableSizeForC(name) return -4 end\n"},
        {"no answer", "function GetTableSizeForC(name) end\n"},
    };
    for (const EffectRegistryHeadgearCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The old manager has to go first, because the table size is read only while a manager is
        // being made.
        CEffectMgr::DestroyInstance();
        ResetClientStateForTests();
        UseScript(c.script);
        ASSERT_TRUE(CEffectMgr::CreateInstance());
        EXPECT_TRUE(Manager().IsRegistered(1731));
        EXPECT_FALSE(Manager().IsRegistered(1935));
        EXPECT_FALSE(Manager().IsRegistered(1936));
    }
}

// A missing function, unlike a missing table, is an error: one message box names the function, yet
// the manager is still made.
TEST_F(EffectRegistryTest, AScriptWithoutTheSizeQueryIsReportedAndRegistersNoHeadgearEffect) {
    UseScript("hatEffectTable = { 'a' }\n");
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    EXPECT_FALSE(Manager().IsRegistered(1935));
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "GetTableSizeForC");
}

// A reported size of a billion is cut off at kMaxEffectId, so that id is served and the next one
// is not.
TEST_F(EffectRegistryTest, AHugeHeadgearTableStopsAtTheHighestLaunchableId) {
    UseScript("function GetTableSizeForC(name) return 1e9 end\n");
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    EXPECT_TRUE(Manager().IsRegistered(1935));
    EXPECT_TRUE(Manager().IsRegistered(CEffectMgr::kMaxEffectId));
    EXPECT_FALSE(Manager().IsRegistered(CEffectMgr::kMaxEffectId + 1));
}

TEST_F(EffectRegistryTest, IdsOfOneClassMakeSeparateEffectsThatKnowTheirIds) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    CEffect* first = Manager().LaunchEffect(7, 1022, 0.0f, 0.0f, 0.0f, 0, -1, false);
    CEffect* second = Manager().LaunchEffect(7, 978, 0.0f, 0.0f, 0.0f, 0, -1, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_effectId, 1022);
    EXPECT_EQ(second->m_effectId, 978);
    // Owner 7 has both effects, so the lookup must use the id together with the owner to tell them
    // apart.
    EXPECT_EQ(Manager().FindEffect(7, 1022), first);
    EXPECT_EQ(Manager().FindEffect(7, 978), second);
    EXPECT_EQ(Manager().GetLiveEffectCount(), 2u);
}

// A client folder for the clips the balls ask for; empty, so the balls have no clip to play.
struct RegistryClipFolder {
    // The order of these members matters: the file system is built from the folder's path, and the
    // services take the file system's address.
    testkit::TempFolder folder;
    platform::PosixFileSystem files{folder.Path()};
    testkit::ScopedServices services{platform::Services{.files = &files}};
    ScopedArchiveSet archives;
};

TEST_F(EffectRegistryTest, RowsWithTheirOwnClassesMakeThoseClasses) {
    const RegistryClipFolder clipFolder;
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());  // the balls' clips
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    auto* balls =
        dynamic_cast<CTetraBallEffect*>(Manager().LaunchEffect(7, 1264, 0.0f, 0.0f, 0.0f, 0, -1, 0));
    // The cast gives null both when nothing was launched and when the effect has another class, so
    // this one check covers both.
    ASSERT_NE(balls, nullptr);
    // The launched id becomes the kind of the first ball, and a single launch starts with one
    // ball.
    EXPECT_EQ(balls->GetBallKind(0), 1264);
    EXPECT_EQ(balls->CountBalls(), 1);
    EXPECT_NE(dynamic_cast<CEnergyOrbEffect*>(Manager().LaunchEffect(7, 735, 0.0f, 0.0f, 0.0f, 0, -1, 0)),
              nullptr);
    auto* spears =
        dynamic_cast<CStemSpearEffect*>(Manager().LaunchEffect(7, 1100, 0.0f, 0.0f, 0.0f, 0, -1, 0));
    ASSERT_NE(spears, nullptr);
    EXPECT_EQ(spears->m_effectId, 1100);
}

// Id 8 lies inside the range 7 to 9 of the first row, so an overlap counts as a repeat even when
// the written numbers differ.
TEST_F(EffectRegistryTest, AnIdInTwoRowsIsRefusedAndTheManagerIsNotMade) {
    const std::vector<EffectRegistryRow> twice = {
        {"First", MakePlaceholderAllocator, {5, {7, 9}}},
        {"Second", MakePlaceholderAllocator, {8}},
    };
    EXPECT_FALSE(CEffectMgr::CreateInstance(twice));
    EXPECT_EQ(CEffectMgr::GetInstance(), nullptr);
    // Built directly, the object exists but reports that it isn't ready, whereas CreateInstance
    // leaves no instance behind.
    CEffectMgr direct(twice);
    EXPECT_FALSE(direct.IsReady());

    // Here 10 is the first id after the range, so the rows only touch; 6 lies between 5 and 7 and
    // stays free.
    const std::vector<EffectRegistryRow> apart = {
        {"First", MakePlaceholderAllocator, {5, {7, 9}}},
        {"Second", MakePlaceholderAllocator, {10}},
    };
    ASSERT_TRUE(CEffectMgr::CreateInstance(apart));
    EXPECT_TRUE(Manager().IsRegistered(8));
    EXPECT_FALSE(Manager().IsRegistered(6));
    // Registering the table a second time is refused at its first id.
    EXPECT_FALSE(Manager().RegisterAll(apart));
}

TEST_F(EffectRegistryTest, AnUnknownIdIsLoggedOnceAndLaunchesNothing) {
    ASSERT_TRUE(CEffectMgr::CreateInstance());
    // Capturing starts once the manager exists, so the text compared below holds only what the
    // launches print.
    testing::internal::CaptureStderr();
    CEffect* first = Manager().LaunchEffect(7, 1800, 0.0f, 0.0f, 0.0f, 0, -1, false);
    CEffect* second = Manager().LaunchEffect(8, 1800, 0.0f, 0.0f, 0.0f, 0, -1, false);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Manager().GetLiveEffectCount(), 0u);
    // Two launches for different owners give a single line, so the message is kept to one per id
    // and not one per owner.
    EXPECT_EQ(log, "effect 1800 has no effect class; nothing is launched\n");
}

}  // namespace
