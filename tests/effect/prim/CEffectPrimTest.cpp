#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrimFixture.h"
#include "actor/CGameActor.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/PrimKindTable.h"

namespace {

using EffectPrimObjectTest = primtest::PrimTest;

// What the recording steps and drawings of a test table saw.
struct EffectPrimTrace {
    std::vector<int32_t> stepFrames;
    std::vector<C3dVector> stepPositions;
    int32_t drawings = 0;
    bool stepResult = true;
};
EffectPrimTrace g_effectPrimTrace;

bool EffectPrimRecordingStep(CEffectPrim& prim) {
    g_effectPrimTrace.stepFrames.push_back(prim.m_frame);
    g_effectPrimTrace.stepPositions.push_back(prim.m_pos);
    prim.m_pos.x += 1.0f;  // a step that moves the primitive
    return g_effectPrimTrace.stepResult;
}

void EffectPrimRecordingDrawing(CEffectPrim& /*prim*/, const C3dMatrix& /*view*/) {
    g_effectPrimTrace.drawings += 1;
}

// A table where every legal id has the recording step and drawing.
PrimKindTable EffectPrimRecordingTable() {
    g_effectPrimTrace = EffectPrimTrace{};
    PrimKindTable table;
    for (int32_t id = 0; id < PrimKindTable::kKindCount; ++id) {
        table.SetStep(id, EffectPrimRecordingStep);
        table.SetDrawing(id, EffectPrimRecordingDrawing);
    }
    return table;
}

bool EffectPrimListed(const CWorld::ObjectList& objects, const CEffectPrim* prim) {
    return std::find(objects.begin(), objects.end(), prim) != objects.end();
}

TEST_F(EffectPrimObjectTest, LaunchAddsTheOffsetAndStartsAtTheOwnersPosition) {
    m_effect->m_pos = C3dVector{10.0f, -5.0f, 30.0f};
    CEffectPrim* prim = MakePrim(23, C3dVector{1.0f, 2.0f, 3.0f});
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(prim->m_owner, m_effect);
    EXPECT_EQ(prim->m_primId, 23);
    EXPECT_FLOAT_EQ(prim->m_offset.x, 1.0f);
    EXPECT_FLOAT_EQ(prim->m_offset.y, 2.0f);
    EXPECT_FLOAT_EQ(prim->m_offset.z, 3.0f);
    EXPECT_FLOAT_EQ(prim->m_pos.z, 30.0f);
    EXPECT_FLOAT_EQ(prim->m_origin.y, -5.0f);
    EXPECT_EQ(m_effect->GetPrimList().size(), 1u);
    EXPECT_TRUE(EffectPrimListed(m_world.GetObjects(), prim));

    // A second Init adds to the offset rather than replacing it.
    prim->m_phase = 3;
    prim->Init(m_effect, 24, 1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(prim->m_offset.x, 2.0f);
    EXPECT_EQ(prim->m_phase, 0);
    EXPECT_TRUE(prim->m_texture.empty());
}

TEST_F(EffectPrimObjectTest, DefaultLifetimeGivesOneHundredFramesThenEnds) {
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    for (int32_t frame = 0; frame < 100; ++frame) ASSERT_TRUE(prim->OnProcess()) << "frame " << frame;
    EXPECT_FALSE(prim->OnProcess());
    EXPECT_EQ(prim->m_frame, 101);
}

TEST_F(EffectPrimObjectTest, StepRunsAfterTheOwnerFollowAndAFalseStepEndsWithoutCountingTheFrame) {
    const PrimKindTable table = EffectPrimRecordingTable();
    m_effect->m_pos = C3dVector{50.0f, 0.0f, 0.0f};
    CEffectPrim* follower = MakePrim(23);
    CEffectPrim* mover = MakePrim(24);
    ASSERT_TRUE(follower != nullptr && mover != nullptr);
    m_effect->m_pos = C3dVector{70.0f, 0.0f, 0.0f};

    ASSERT_TRUE(follower->ProcessWith(table));
    ASSERT_TRUE(mover->ProcessWith(table));
    ASSERT_EQ(g_effectPrimTrace.stepPositions.size(), 2u);
    // Id 23 stands where its effect stands before its step; id 24 keeps its own place.
    EXPECT_FLOAT_EQ(g_effectPrimTrace.stepPositions[0].x, 70.0f);
    EXPECT_FLOAT_EQ(g_effectPrimTrace.stepPositions[1].x, 50.0f);
    EXPECT_FLOAT_EQ(follower->m_pos.x, 71.0f);
    EXPECT_EQ(follower->m_frame, 1);

    g_effectPrimTrace.stepResult = false;
    EXPECT_FALSE(mover->ProcessWith(table));
    EXPECT_EQ(mover->m_frame, 1);
}

TEST_F(EffectPrimObjectTest, OwnerGoneEndsTheNextFrameWithoutRunningTheStep) {
    const PrimKindTable table = EffectPrimRecordingTable();
    CEffectPrim* prim = MakePrim(30);
    ASSERT_NE(prim, nullptr);
    prim->m_lifeTime = 1000;
    ASSERT_TRUE(prim->ProcessWith(table));

    prim->OnOwnerMsg(nullptr, CEffectPrim::kMsgOwnerGone,
                     1);  // a non-zero flag is not the owner-gone message
    EXPECT_EQ(prim->m_owner, m_effect);
    prim->OnOwnerMsg(nullptr, CEffectPrim::kMsgOwnerGone, 0);
    EXPECT_EQ(prim->m_owner, nullptr);
    EXPECT_FALSE(prim->ProcessWith(table));
    EXPECT_EQ(prim->m_frame, 1);
    EXPECT_EQ(g_effectPrimTrace.stepFrames.size(), 1u);
}

TEST_F(EffectPrimObjectTest, IllegalIdsAreReportedOnceRunOutTheirLifetimeAndDrawNothing) {
    for (const int32_t id : {200, 83, -1, 174}) {
        const PrimKindTable table = EffectPrimRecordingTable();
        const size_t boxesBefore = m_boxes.ShownBoxes().size();
        CEffectPrim* prim = MakePrim(id);
        ASSERT_NE(prim, nullptr);
        int32_t trueFrames = 0;
        while (prim->ProcessWith(table) && trueFrames < 1000) {
            prim->RenderWith(table, View());
            ++trueFrames;
        }
        EXPECT_EQ(trueFrames, 100) << id;
        EXPECT_TRUE(g_effectPrimTrace.stepFrames.empty()) << id;
        EXPECT_EQ(g_effectPrimTrace.drawings, 0) << id;
        ASSERT_EQ(m_boxes.ShownBoxes().size(), boxesBefore + 1) << id;
        EXPECT_EQ(m_boxes.ShownBoxes().back().text, "Illegal Effect PrimitiveId " + std::to_string(id));
        EXPECT_EQ(m_boxes.ShownBoxes().back().title, "Error");
    }
}

TEST_F(EffectPrimObjectTest, RenderDrawsOnlyVisiblePrimitives) {
    const PrimKindTable table = EffectPrimRecordingTable();
    CEffectPrim* prim = MakePrim(40);
    ASSERT_NE(prim, nullptr);
    prim->RenderWith(table, View());
    EXPECT_EQ(g_effectPrimTrace.drawings, 1);
    prim->m_visible = 0;
    prim->RenderWith(table, View());
    EXPECT_EQ(g_effectPrimTrace.drawings, 1);
    prim->m_visible = 1;
    GetClientState().m_isEffectOn = 0;  // effects switched off: the gate hides it
    prim->RenderWith(table, View());
    EXPECT_EQ(g_effectPrimTrace.drawings, 1);
}

TEST_F(EffectPrimObjectTest, APrimitiveThatEndsFirstLeavesItsEffectsList) {
    CEffectPrim* shortLived = MakePrim(17);
    CEffectPrim* longLived = MakePrim(17);
    ASSERT_TRUE(shortLived != nullptr && longLived != nullptr);
    shortLived->m_lifeTime = 0;
    longLived->m_lifeTime = 10;
    ProcessWorld();  // shortLived: frame 1 > lifetime 0, deleted by the world
    EXPECT_FALSE(EffectPrimListed(m_world.GetObjects(), shortLived));
    ASSERT_EQ(m_effect->GetPrimList().size(), 1u);
    EXPECT_EQ(m_effect->GetPrimList().front(), longLived);
}

TEST_F(EffectPrimObjectTest, EffectMessage25WithAValueTellsEveryPrimitiveThatTheEffectIsGone) {
    CEffectPrim* first = MakePrim(17);
    CEffectPrim* second = MakePrim(17);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    m_effect->SendMsg(first, CMorEffect::kMsgPrimGone, 1, 0, 0, 0);
    EXPECT_TRUE(m_effect->GetPrimList().empty());
    EXPECT_EQ(first->m_owner, nullptr);
    EXPECT_EQ(second->m_owner, nullptr);
}

// The world's object list owns the primitives: it processes them, draws
// them with the camera and deletes them; an effect that goes first tells
// its primitives, which end on their next frame without messaging it.
TEST_F(EffectPrimObjectTest, TheWorldProcessesDrawsAndDeletesPrimitivesAfterTheirEffectGoes) {
    CEffectPrim* prim = MakePrim(17);
    ASSERT_NE(prim, nullptr);
    prim->m_lifeTime = 1000;
    ProcessWorld();
    EXPECT_EQ(prim->m_frame, 1);

    // The camera's draw pass reaches the primitive; id 17 draws nothing.
    m_view.SetWorld(&m_world);
    m_view.Render();
    EXPECT_TRUE(SubmittedFaces().empty());
    g_renderer->ClearRenderLists();

    // The owner of the effect goes: the effect ends and is deleted, telling
    // its primitive, which comes later in the list and ends in the same pass.
    m_world.GetPlayer()->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    ProcessWorld();
    const CWorld::ObjectList& objects = m_world.GetObjects();
    EXPECT_FALSE(EffectPrimListed(objects, prim));
    EXPECT_EQ(std::find(objects.begin(), objects.end(), m_effect), objects.end());
    m_effect = nullptr;
}

// ---- Render gate ----

class EffectPrimGateTest : public primtest::PrimTest {
protected:
    static constexpr int32_t kGateActorId = 7001;
    static constexpr int32_t kGateSecondId = 7002;

    void SetUp() override {
        PrimTest::SetUp();
        m_actor = AddGateActor(kGateActorId);
        CMorEffect* effect = m_actor->LaunchEffect(kOwnerEffectId, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(effect, nullptr);
        m_prim = effect->LaunchPrim(17, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(m_prim, nullptr);
    }

    CGameActor* AddGateActor(int32_t id) {
        auto* actor = new CGameActor;
        actor->m_id = id;
        actor->m_objectType = 0;  // a player character
        m_world.AddActor(actor);
        return actor;
    }
    static void AddPartyMember(int32_t id, int32_t offline) {
        PARTY_MEMBER_RECORD member{};
        member.m_aid = id;
        member.m_offline = offline;
        GetClientState().m_partyList.push_back(member);
    }

    CGameActor* m_actor = nullptr;
    CEffectPrim* m_prim = nullptr;
};

TEST_F(EffectPrimGateTest, EffectsSwitchedOffShowOnlyForcedEffects) {
    GetClientState().m_isEffectOn = 0;
    EXPECT_FALSE(m_prim->IsShown());
    m_prim->m_owner->m_forceRender = 2;  // any non-zero value forces while effects are off
    EXPECT_TRUE(m_prim->IsShown());
    // The player's own effects obey the switch too.
    CEffectPrim* own = MakePrim(17);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsShown());
    own->m_owner = nullptr;  // an ownerless primitive is always drawn
    EXPECT_TRUE(own->IsShown());
}

TEST_F(EffectPrimGateTest, HiddenCharactersHideTheirPrimitives) {
    struct Case {
        const char* name;
        uint8_t visible;
        uint8_t shown;
        uint32_t effectState;
        uint8_t objectType;
        uint8_t forceRender;
        bool expected;
    };
    const Case cases[] = {
        {"visible", 1, 1, 0, 0, 0, true},
        {"not visible", 0, 1, 0, 0, 0, false},
        {"second byte clear", 1, 0, 0, 0, 0, false},
        {"state bit 2", 1, 1, 0x4, 0, 0, false},
        {"other state bits", 1, 1, 0xFFFFFFFBu, 0, 0, true},
        {"not a player character", 0, 1, 0, 4, 0, true},
        {"forced with 1", 0, 1, 0, 0, 1, true},
        {"forced with 2 is not forced while on", 0, 1, 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        m_actor->m_visible = c.visible;
        m_actor->m_shown = c.shown;
        m_actor->m_effectState = c.effectState;
        m_actor->m_objectType = c.objectType;
        m_prim->m_owner->m_forceRender = c.forceRender;
        EXPECT_EQ(m_prim->IsShown(), c.expected) << c.name;
    }
}

TEST_F(EffectPrimGateTest, PartyMembersStayVisibleOnMarkedMapsOnly) {
    m_actor->m_visible = 0;
    AddPartyMember(kGateActorId, 0);
    EXPECT_FALSE(m_prim->IsShown());
    m_world.m_isSecondPvpMap = 1;
    EXPECT_TRUE(m_prim->IsShown());
    m_world.m_isSecondPvpMap = 0;
    m_world.m_isPvpMap = 1;
    EXPECT_TRUE(m_prim->IsShown());
    GetClientState().m_partyList.front().m_offline = 1;  // offline members do not count
    EXPECT_FALSE(m_prim->IsShown());
}

TEST_F(EffectPrimGateTest, EffectsOfTheOwnPlayerOrOfUnknownActorsAreShown) {
    m_actor->m_visible = 0;
    m_actor->m_id = 0;
    EXPECT_TRUE(m_prim->IsShown());
    m_actor->m_id = kPlayerAid;
    EXPECT_TRUE(m_prim->IsShown());
    m_actor->m_id = 9999;  // not in the world's actor list under this id
    EXPECT_TRUE(m_prim->IsShown());
}

TEST_F(EffectPrimGateTest, Effect232AlsoHidesForItsSecondCharacter) {
    CGameActor* second = AddGateActor(kGateSecondId);
    CMorEffect* owner = m_prim->m_owner;
    owner->m_effectId = 232;
    owner->m_param.y = static_cast<float>(kGateSecondId);
    EXPECT_TRUE(m_prim->IsShown());
    second->m_effectState = 0x4;
    EXPECT_FALSE(m_prim->IsShown());
    owner->m_effectId = 231;  // only effect 232 looks at the second character
    EXPECT_TRUE(m_prim->IsShown());
    owner->m_effectId = 232;
    for (const float idValue : {-5.0f, 1.0e12f, static_cast<float>(kPlayerAid), 12345.0f}) {
        owner->m_param.y = idValue;  // no account id, the player's own, not found
        EXPECT_TRUE(m_prim->IsShown()) << idValue;
    }
}

// The gate asks the world for the character every frame; whatever happens
// to the entries under the character's id in between, it must see the
// world's answer of that moment.
TEST_F(EffectPrimGateTest, TheGateSeesTheCharacterTheWorldListsUnderTheIdNow) {
    m_actor->m_visible = 0;
    EXPECT_FALSE(m_prim->IsShown());
    m_world.UnlinkActor(m_actor);  // the character leaves the list
    EXPECT_TRUE(m_prim->IsShown());
    CGameActor* standIn = AddGateActor(kGateActorId);  // another takes the id
    standIn->m_visible = 0;
    EXPECT_FALSE(m_prim->IsShown());
    standIn->SetId(kGateSecondId);  // and gives it up again
    EXPECT_TRUE(m_prim->IsShown());
    CGameActor* newcomer = AddGateActor(kGateActorId);
    EXPECT_TRUE(m_prim->IsShown());
    newcomer->m_visible = 0;  // its state is read afresh each time
    EXPECT_FALSE(m_prim->IsShown());
    newcomer->m_visible = 1;
    standIn->SetId(kGateActorId);  // listed before the newcomer, so it answers
    EXPECT_FALSE(m_prim->IsShown());
}

}  // namespace
