/*
 * Checks which actor class CGameMode::NewNpcActor builds for a job number, by creating one actor
 * per case and asking its dynamic type, with job names put into the client state before the test
 * and reset after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "actor/C3dGrannyGameActor.h"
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
        // Indexes 1002 and 2900 must exist before they are written; a longer table keeps its size.
        if (names.size() < 3000) names.resize(3000);
        names[1002] = "blobby";
        names[2900] = "golem.gr2";
    }
    void TearDown() override { ResetClientStateForTests(); }
};

enum class FactoryActorKind { CharacterNpc, ModelActor, Npc };

struct ActorFactoryCase {
    int32_t job;
    FactoryActorKind kind;
};

FactoryActorKind KindOfFactoryActor(CGameActor* actor) {
    if (dynamic_cast<CCharacterNpc*>(actor) != nullptr) return FactoryActorKind::CharacterNpc;
    if (dynamic_cast<C3dGrannyGameActor*>(actor) != nullptr) return FactoryActorKind::ModelActor;
    // A null or unrelated actor fails here but still comes back as Npc.
    EXPECT_NE(dynamic_cast<CNpc*>(actor), nullptr);
    return FactoryActorKind::Npc;
}

TEST_F(CGameModeActorFactoryTest, PlayerJobsGetCharacterNpcsModelJobsModelActorsAndOtherJobsNpcs) {
    using enum FactoryActorKind;
    // Jobs 30 and 31 pin the upper edge of the low player range.
    const std::vector<ActorFactoryCase> cases = {
        {0, CharacterNpc}, {30, CharacterNpc}, {4001, CharacterNpc}, {5999, CharacterNpc}, {31, Npc},
        {100, Npc},        {1002, Npc},        {6001, Npc},          {2900, ModelActor},
    };
    for (const ActorFactoryCase& c : cases) {
        SCOPED_TRACE(c.job);
        std::unique_ptr<CGameActor> actor(CGameMode::NewNpcActor(c.job));
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(KindOfFactoryActor(actor.get()), c.kind);
    }
}

}  // namespace
