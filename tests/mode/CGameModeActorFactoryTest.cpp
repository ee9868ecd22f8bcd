#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "actor/CCharacterNpc.h"
#include "actor/CNpc.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"

namespace {

class CGameModeActorFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClientStateForTests();
        std::vector<std::string>& names = GetClientState().m_jobNames;
        if (names.size() < 3000) names.resize(3000);
        names[1002] = "poring";
        names[2900] = "golem.gr2";
    }
    void TearDown() override { ResetClientStateForTests(); }
};

struct ActorFactoryCase {
    int32_t job;
    bool characterNpc;
};

TEST_F(CGameModeActorFactoryTest, PlayerJobsGetCharacterNpcsAndOtherJobsNpcs) {
    const std::vector<ActorFactoryCase> cases = {
        {0, true},    {30, true},    {4001, true},  {5999, true},  {31, false},
        {100, false}, {1002, false}, {6001, false}, {2900, false},
    };
    for (const ActorFactoryCase& c : cases) {
        SCOPED_TRACE(c.job);
        std::unique_ptr<CGameActor> actor(CGameMode::NewNpcActor(c.job));
        ASSERT_NE(dynamic_cast<CNpc*>(actor.get()), nullptr);
        EXPECT_EQ(dynamic_cast<CCharacterNpc*>(actor.get()) != nullptr, c.characterNpc);
    }
}

}  // namespace
