#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/Singletons.h"
#include "app/WinMain.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "data/CChampionMonsterMgr.h"
#include "data/CMapPropertyMgr.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CSpriteParticle.h"
#include "framework/CAsyncWorkMgr.h"
#include "framework/CConfigMgr.h"
#include "framework/NAsyncWork.h"
#include "framework/NAsyncWorkPtr.h"
#include "framework/NRecycleObjectPool.h"
#include "framework/NRecycleObjectPoolMgr.h"
#include "platform/PosixFileSystem.h"
#include "script/CLuaBridge.h"
#include "support/DiskFiles.h"
#include "support/RealThreads.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/SourceTree.h"
#include "support/TempFolder.h"
#include "ui/CTagMgr.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"
#include "ui/windows/feature2/UIRequestJoinPartyMgr.h"

namespace {

class SingletonsTest : public ::testing::Test {
protected:
    SingletonsTest() {
        // No map property table: service type 1 reads it without a box.
        GetClientState().m_serviceType = 1;
        // An empty champion monster script: without one the chain reports it.
        testkit::WriteDiskFile(m_folder.File(CChampionMonsterMgr::kScriptName),
                               "function main() return true, \"good\" end");
        ClearStartupTrace();
    }
    ~SingletonsTest() override {
        DestroySingletons();
        ResetClientStateForTests();
    }

    size_t TraceIndex(const std::string& step) const {
        const std::vector<std::string>& trace = GetStartupTrace();
        return static_cast<size_t>(std::find(trace.begin(), trace.end(), step) - trace.begin());
    }

    testkit::TempFolder m_folder;
    platform::PosixFileSystem m_files{m_folder.Path()};
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{
        platform::Services{.clock = &testkit::RealClock(), .messageBoxes = &m_boxes, .files = &m_files}};
};

TEST_F(SingletonsTest, TheChainMakesEverySingletonAndStartsTheWorkers) {
    testkit::WriteDiskFile(m_folder.File("System/Towninfo.lub"), "function main() return true, 'good' end");
    const SingletonChainResult result = CreateSingletons();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "good");
    EXPECT_NE(InstanceCConfigMgr(), nullptr);
    EXPECT_NE(CMapPropertyMgr::GetInstance(), nullptr);
    EXPECT_NE(InstanceCAsyncWorkMgr(), nullptr);
    EXPECT_NE(UIRequestJoinPartyMgr::GetInstance(), nullptr);
    // The particle pools are ready for the effects.
    CSpriteParticle* particle = GetSpriteParticle(1.0f, 2.0f, 3.0f, 0);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->poolKind, kParticlePoolSprite);
    ReleaseParticle(particle);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    EXPECT_LT(TraceIndex("CAsyncWorkMgr::CreateInstance()"), TraceIndex("InstanceCAsyncWorkMgr()->Start()"));
    EXPECT_EQ(GetStartupTrace().size(), 33u);
}

TEST_F(SingletonsTest, AFailingStepEndsTheChainWithItsTextAndLaterStepsDoNotRun) {
    ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
    const SingletonChainResult result = CreateSingletons();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, "CMapPropertyMgr::CreateInstance()");
    // Earlier singletons stay, later steps did not run.
    EXPECT_NE(InstanceCConfigMgr(), nullptr);
    EXPECT_EQ(CQuoroSystemMgr::GetInstance(), nullptr);
    EXPECT_EQ(InstanceCAsyncWorkMgr(), nullptr);
    EXPECT_EQ(GetStartupTrace().back(), "CMapPropertyMgr::CreateInstance()");
}

TEST_F(SingletonsTest, AChainFailingAfterTheWorkersStartedStopsThem) {
    ASSERT_TRUE(CTagMgr::CreateInstance());
    const SingletonChainResult result = CreateSingletons();
    EXPECT_EQ(result.text, "CTagMgr::CreateInstance()");
    ASSERT_NE(InstanceCAsyncWorkMgr(), nullptr);
    // Stopped workers can be started again; running ones would refuse.
    EXPECT_TRUE(InstanceCAsyncWorkMgr()->Start());
}

// The sample client's headgear effect script, loaded into the main script
// state as the start-up's data scripts load it, sizes the effect manager's
// headgear effect range when the chain makes the manager.
TEST_F(SingletonsTest, TheChainsEffectManagerServesTheHeadgearEffectsOfTheMainScript) {
    constexpr const char* kHatEffectScript = "Lua Files/HatEffectInfo/HatEffectInfo.lua";
    std::filesystem::create_directories(m_folder.File("data/LuaFiles514/Lua Files/HatEffectInfo"));
    std::filesystem::copy_file(
        testkit::SourcePath(std::string("tools/sample-client/data/LuaFiles514/") + kHatEffectScript),
        m_folder.File(std::string("data/LuaFiles514/") + kHatEffectScript));
    auto* lua = new CLuaBridge();
    lua->Init();
    GetClientState().m_luaState = lua;
    ASSERT_TRUE(lua->LoadScript("Lua Files\\HatEffectInfo\\HatEffectInfo", true, false));

    ASSERT_TRUE(CreateSingletons().ok);

    const CEffectMgr* effects = CEffectMgr::GetInstance();
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(effects->IsRegistered(1412));
    EXPECT_TRUE(effects->IsRegistered(1935));
    EXPECT_TRUE(effects->IsRegistered(1936));
    EXPECT_FALSE(effects->IsRegistered(1937));
    EXPECT_FALSE(effects->IsRegistered(1934));
    // The size query answered (other managers of the chain report their missing files).
    for (const auto& box : m_boxes.ShownBoxes()) EXPECT_NE(box.title, "GetTableSizeForC") << box.text;
}

TEST_F(SingletonsTest, ShutDownRemovesTheSingletonsInItsOwnOrderAndTheSoundManagerLast) {
    ASSERT_TRUE(CreateSingletons().ok);
    ClearStartupTrace();
    DestroySingletons();
    EXPECT_LT(TraceIndex("CPlayerNameDictionary::DestroyInstance"), TraceIndex("NAsyncWorkMgr::Stop"));
    EXPECT_LT(TraceIndex("NAsyncWorkMgr::Stop"), TraceIndex("CWhisperBlockMgr::DestroyInstance"));
    EXPECT_LT(TraceIndex("CConfigMgr::DestroyInstance"), TraceIndex("CAdventurerAgencyMgr::DestroyInstance"));
    EXPECT_EQ(GetStartupTrace().front(), "CSignBoardMgr::DestroyInstance");
    EXPECT_EQ(GetStartupTrace().back(), "CSoundMgr::DestroyInstance");
    EXPECT_EQ(InstanceCConfigMgr(), nullptr);
    EXPECT_EQ(InstanceCAsyncWorkMgr(), nullptr);
    EXPECT_EQ(CMapPropertyMgr::GetInstance(), nullptr);
}

// A save's work on the workers: it runs for `runMs` (for ever when 0),
// asking to run again every few milliseconds, and counts its completions.
class SingletonsSaveWork final : public NAsyncWork {
public:
    static constexpr const char* kClassName = "SingletonsSaveWork";

    SingletonsSaveWork() : NAsyncWork(kClassName) {}

    void Reset() override {
        runMs = 0;
        firstRun.reset();
        completions = 0;
    }
    bool Process() override {
        const uint32_t now = testkit::RealClock().TimeGetTime();
        if (!firstRun) firstRun = now;
        testkit::RealClock().Sleep(5);
        return runMs == 0 || now - *firstRun < runMs;
    }
    void OnComplete() override { ++completions; }

    uint32_t runMs = 0;
    std::optional<uint32_t> firstRun;
    int completions = 0;
};

class SingletonsSavePools final : public NRecycleObjectPoolMgr {
public:
    SingletonsSavePools() { registered = RegisterPool(SingletonsSaveWork::kClassName, &pool); }

    NRecycleObjectPool<SingletonsSaveWork> pool{1};
    bool registered = false;
};

// The milliseconds the shut-down of the singletons takes.
uint32_t TimeDestroySingletons() {
    const uint32_t start = testkit::RealClock().TimeGetTime();
    DestroySingletons();
    return testkit::RealClock().TimeGetTime() - start;
}

// Asks for an account save and posts its work, which runs `runMs` (for ever
// when 0); null when the work could not be made.
SingletonsSaveWork* PostAccountSave(SingletonsSavePools& pools, uint32_t runMs) {
    // The save is counted as the manager counts a queued one; the test's own
    // work stands for its transfer.
    ++CAccountLinkedUserDataMgr::GetInstance()->m_pendingSaves;
    NAsyncWorkPtr work(&pools, SingletonsSaveWork::kClassName);
    auto* const save = static_cast<SingletonsSaveWork*>(work.Get());
    if (save == nullptr) return nullptr;
    save->runMs = runMs;
    InstanceCAsyncWorkMgr()->PostRequest(std::move(work));
    return save;
}

TEST_F(SingletonsTest, ASaveWithoutWorkOnTheWorkersDoesNotDelayTheEnd) {
    ASSERT_TRUE(CreateSingletons().ok);
    ++CAccountLinkedUserDataMgr::GetInstance()->m_pendingSaves;
    // The drain would sleep 100 ms a pass, 3 s in all, if it waited.
    EXPECT_LT(TimeDestroySingletons(), 1000u);
}

TEST_F(SingletonsTest, AnOutstandingSaveIsCompletedBeforeTheEnd) {
    SingletonsSavePools pools;
    ASSERT_TRUE(pools.registered);
    ASSERT_TRUE(CreateSingletons().ok);
    SingletonsSaveWork* const save = PostAccountSave(pools, 500);
    ASSERT_NE(save, nullptr);

    const uint32_t spent = TimeDestroySingletons();
    EXPECT_EQ(save->completions, 1);
    EXPECT_GE(spent, 500u);
    EXPECT_LT(spent, 2900u) << "the end came once the save was completed";
}

TEST_F(SingletonsTest, ASaveThatNeverFinishesDelaysTheEndByAtMostThirtyPasses) {
    SingletonsSavePools pools;
    ASSERT_TRUE(pools.registered);
    ASSERT_TRUE(CreateSingletons().ok);
    SingletonsSaveWork* const save = PostAccountSave(pools, 0);
    ASSERT_NE(save, nullptr);

    const uint32_t spent = TimeDestroySingletons();
    EXPECT_EQ(save->completions, 0);
    EXPECT_GE(spent, 2900u);
    EXPECT_LT(spent, 6000u);
}

}  // namespace
