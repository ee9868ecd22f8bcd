#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/Singletons.h"
#include "app/WinMain.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "data/CChampionMonsterMgr.h"
#include "data/CMapPropertyMgr.h"
#include "framework/CAsyncWorkMgr.h"
#include "framework/CConfigMgr.h"
#include "platform/PosixFileSystem.h"
#include "support/DiskFiles.h"
#include "support/RealThreads.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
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

TEST_F(SingletonsTest, AnOutstandingSaveDelaysTheEndByAtMostThirtyPasses) {
    ASSERT_TRUE(CreateSingletons().ok);
    CAccountLinkedUserDataMgr::GetInstance()->RequestSave();
    const uint32_t start = testkit::RealClock().TimeGetTime();
    DestroySingletons();
    const uint32_t spent = testkit::RealClock().TimeGetTime() - start;
    EXPECT_GE(spent, 2900u);
    EXPECT_LT(spent, 6000u);
}

}  // namespace
