#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/SkillEffectLaunch.h"
#include "data/CChampionMonsterMgr.h"
#include "effect/CEffect.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

namespace {

// Holds just the position, the one thing the recording hook reads from an actor.
struct FakeActor {
    C3dVector position;
};

// The result is only a handle: it is not a real CAbleToMakeEffect and must reach nothing but the
// recording hook, which casts it back before reading it.
CAbleToMakeEffect* AsActor(FakeActor& actor) { return reinterpret_cast<CAbleToMakeEffect*>(&actor); }

// Logs the launches; the effect manager makes nothing for the refused ids.
class RecordingLaunch : public SkillEffectLaunch {
public:
    // Installs itself globally for its own lifetime, so it must be alive while effects are
    // launched and only one should exist at a time.
    RecordingLaunch() { SetSkillEffectLaunch(this); }
    ~RecordingLaunch() override { SetSkillEffectLaunch(nullptr); }

    // Logs the attempt before deciding the result, so refused ids show up too. The position is cut
    // to its whole x; a null return is what makes the manager try the actor.
    CEffect* LaunchManagerEffect(int32_t ownerId, int32_t effectId, const C3dVector& position, int32_t secondId,
                                 int32_t level, int32_t flag) override {
        log.push_back("M " + std::to_string(effectId) + " owner " + std::to_string(ownerId) + " x " +
                      std::to_string(static_cast<int>(position.x)) + " " + std::to_string(secondId) + " " +
                      std::to_string(level) + " " + std::to_string(flag));
        return refused.count(effectId) != 0 ? nullptr : &m_effect;
    }
    C3dVector GetActorPosition(const CAbleToMakeEffect* actor) override {
        return reinterpret_cast<const FakeActor*>(actor)->position;
    }
    // Returning null is enough here, as the tests look only at the log.
    CGameObject* LaunchOnActor(CAbleToMakeEffect* /*actor*/, int32_t effectId) override {
        log.push_back("A " + std::to_string(effectId));
        return nullptr;
    }

    std::vector<std::string> log;
    std::set<int32_t> refused;

private:
    // One effect object serves as the non-null result for each accepted id.
    CEffect m_effect{-1};
};

class CChampionMonsterMgrTest : public testkit::ClientFolderTest {
protected:
    CChampionMonsterMgrTest() { CChampionMonsterMgr::CreateInstance(); }
    ~CChampionMonsterMgrTest() override { CChampionMonsterMgr::DestroyInstance(); }

    static CChampionMonsterMgr& Mgr() { return *CChampionMonsterMgr::GetInstance(); }

    bool Load(const std::string& script) {
        testkit::WriteDiskFile(m_client.File(CChampionMonsterMgr::kScriptName), script);
        return Mgr().LoadScript();
    }
};

TEST_F(CChampionMonsterMgrTest, SecondCreateKeepsTheFirstManager) {
    CChampionMonsterMgr* first = CChampionMonsterMgr::GetInstance();
    EXPECT_FALSE(CChampionMonsterMgr::CreateInstance());
    EXPECT_EQ(CChampionMonsterMgr::GetInstance(), first);
}

TEST_F(CChampionMonsterMgrTest, ScriptFillsScalesAndEffectsInOrder) {
    // AddEffect needs an entry made earlier in the script: 1003 has none, so its effect is dropped
    // and no entry appears. Repeating AddItem for 1002 does not replace the factor 1.5.
    ASSERT_TRUE(Load(R"(
        AddItem(1002, 1.5)
        AddItem(1002, 3)            -- a second entry keeps the first factor
        AddEffect(1002, 40)
        AddEffect(1002, 41.9)       -- truncated
        AddEffect(1003, 50)         -- no entry: ignored
        AddItem("1004", "2.25")     -- numeric texts count as numbers
        function main() return true, "good" end
    )"));
    EXPECT_TRUE(Mgr().HasEntry(1002));
    EXPECT_FLOAT_EQ(Mgr().GetScale(1002), 1.5f);
    EXPECT_EQ(Mgr().GetTable().at(1002).m_effectIds, (std::vector<int32_t>{40, 41}));
    EXPECT_FALSE(Mgr().HasEntry(1003));
    // An absent id gives scale 0, not 1, so a caller has to check for an entry before scaling by
    // it.
    EXPECT_FLOAT_EQ(Mgr().GetScale(1003), 0.0f);
    EXPECT_FLOAT_EQ(Mgr().GetScale(1004), 2.25f);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CChampionMonsterMgrTest, CallbacksAnswerTheirArgumentErrors) {
    struct Case {
        const char* call;
        const char* answer;
    };
    // The arguments are read from the end of the call, last one first. With both wrong, the 2nd is
    // reported; in AddItem(1) the lone value counts as the last argument, so the 1st is missing.
    // AddEffect answers good even when the id has no entry.
    const std::vector<Case> cases = {
        {R"(AddItem(1, 2))", "true good"},
        {R"(AddItem("a", "b"))", "false 2nd argment is must number"},
        {R"(AddItem("a", 2))", "false 1st argment is must number"},
        {R"(AddItem(1))", "false 1st argment is must number"},
        {R"(AddItem())", "false 2nd argment is must number"},
        {R"(AddEffect(9, 9))", "true good"},
        {R"(AddEffect(9, {}))", "false 2nd argment is must number"},
        {R"(AddEffect(nil, 9))", "false 1st argment is must number"},
    };
    std::string script = "answers = {}\n";
    for (const Case& c : cases) {
        // Each call sits in its own block so that its two locals end there, and its answers are
        // stored as one text such as "true good".
        script += "do local ok, text = " + std::string(c.call) +
                  " answers[#answers + 1] = tostring(ok) .. ' ' .. text end\n";
    }
    // Returning false from main is deliberate: the manager then shows main's text in a box, which
    // carries all the answers out of the script at once.
    script += "function main() return false, table.concat(answers, '|') end\n";
    EXPECT_FALSE(Load(script));
    std::string expected = "error found :";
    for (size_t i = 0; i < cases.size(); ++i) expected += (i == 0 ? "" : "|") + std::string(cases[i].answer);
    ASSERT_EQ(m_boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].text, expected);
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "ChampionMonsterMgr");
}

TEST_F(CChampionMonsterMgrTest, ScriptFailuresAreReportedAndKeepWhatWasAdded) {
    struct Case {
        std::string script;  // empty: no file
        std::string boxStart;
    };
    // The cases follow the stages of loading: opening, compiling, running, calling main, then
    // checking its two results. In the last one nil counts as false, and the number 7 is accepted
    // as text.
    const std::vector<Case> cases = {
        {"", "cannot open System/monster_size_effect_van_new.lub"},
        {"AddItem(5, 2) this is not lua", "System/monster_size_effect_van_new.lub:1: '=' expected"},
        {"AddItem(5, 2) error('broken')", "System/monster_size_effect_van_new.lub:1: broken"},
        {"AddItem(5, 2)", "attempt to call"},
        {"AddItem(5, 2) function main() error('inside') end", "System/monster_size_effect_van_new.lub:1: inside"},
        {"AddItem(5, 2) function main() return true end", "second return value is not string..."},
        {"AddItem(5, 2) function main() return true, {} end", "second return value is not string..."},
        {"AddItem(5, 2) function main() return nil, 7 end", "error found :7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new manager and no leftover file keep an entry 5 or a script from an earlier case from
        // affecting this one.
        CChampionMonsterMgr::DestroyInstance();
        CChampionMonsterMgr::CreateInstance();
        std::filesystem::remove(m_client.File(CChampionMonsterMgr::kScriptName));
        // Boxes pile up over the whole test, so each case checks that exactly one was added.
        const size_t before = m_boxes.ShownBoxes().size();
        const bool loaded = c.script.empty() ? Mgr().LoadScript() : Load(c.script);
        EXPECT_FALSE(loaded);
        ASSERT_EQ(m_boxes.ShownBoxes().size(), before + 1);
        const auto& box = m_boxes.ShownBoxes().back();
        EXPECT_EQ(box.title, "ChampionMonsterMgr");
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the rest of a Lua message open.
        EXPECT_EQ(box.text.rfind(c.boxStart, 0), 0u) << box.text;
        // A script that ran its first line keeps the entry it added.
        const bool ranFirstLine = c.script.find("not lua") == std::string::npos && !c.script.empty();
        // Lua compiles the whole chunk before running it, so a syntax error adds nothing, while an
        // error raised later leaves entry 5 in place.
        EXPECT_EQ(Mgr().HasEntry(5), ranFirstLine);
    }
}

TEST_F(CChampionMonsterMgrTest, LaunchEffectsFallsBackToTheActorWhenTheManagerMakesNothing) {
    ASSERT_TRUE(Load(R"(
        AddItem(7, 2) AddEffect(7, 100) AddEffect(7, 200) AddEffect(7, 300)
        AddItem(8, 2)
        function main() return true, "" end
    )"));
    RecordingLaunch launch;
    launch.refused = {200};
    FakeActor actor{C3dVector{12.0f, 0.0f, 3.0f}};
    // The answer is -1 even though effects were launched, so it cannot be used to tell success
    // from failure.
    EXPECT_EQ(Mgr().LaunchEffects(7, AsActor(actor), 4321), -1);
    // Effect 200 is tried through the manager first and then on the actor, before 300 is started;
    // one refusal does not stop the list. The x of 12 shows that the position came through the
    // hook.
    EXPECT_EQ(launch.log, (std::vector<std::string>{"M 100 owner 4321 x 12 0 -1 0", "M 200 owner 4321 x 12 0 -1 0",
                                                    "A 200", "M 300 owner 4321 x 12 0 -1 0"}));
    launch.log.clear();
    EXPECT_EQ(Mgr().LaunchEffects(8, AsActor(actor), 1), -1);  // no effects
    EXPECT_EQ(Mgr().LaunchEffects(9, AsActor(actor), 1), -1);  // no entry
    EXPECT_TRUE(launch.log.empty());
}

}  // namespace
