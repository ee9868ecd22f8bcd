/*
 * Checks how an actor's sprite layers are ordered and how a single sprite image reaches the
 * renderer's lists. The first part writes small action and priority files into the client folder,
 * loads them through CActRes and CImfRes, and passes the results to the layer and actor functions.
 * The second part keeps its image, palette and screen quad in memory, draws once and reads the
 * primitive back from the one list expected to hold it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "actor/CGameActor.h"
#include "3dlib/LayerDrawing.h"
#include "actor/SpriteQuads.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"
#include "support/GraphicsFixture.h"
#include "support/LayerPriorityWriter.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;
using testkit::ActionWriter;
using testkit::LayerPriorityWriter;

class LayerFilesTest : public testkit::ClientFolderTest {
protected:
    // A layer-priority file for action 0-7 and one motion: body and head with the given priorities.
    void LoadImf(int32_t bodyPriority, int32_t headPriority) {
        LayerPriorityWriter writer;
        // Layers are numbered in the order they are added: body becomes layer 0 and head layer 1,
        // the numbers the draw order tests expect.
        writer.AddLayer(LayerPriorityWriter::Layer(8, {{bodyPriority, 0, 0}}));
        writer.AddLayer(LayerPriorityWriter::Layer(8, {{headPriority, 0, 0}}));
        WriteDataFile("imf/a.imf", writer.Bytes());
        ASSERT_TRUE(m_imf.Load("imf\\a.imf"));
    }

    // An action file with one action of the given motions.
    void LoadAct(CActRes& act, const std::vector<ActionFileMotion>& motions,
                 const std::vector<std::string>& events) {
        ActionWriter writer(0x0205);
        writer.Action(motions);
        for (const std::string& event : events) writer.EventName(event);
        // The counter gives each action file of a test its own name (a0.act, a1.act), so a later
        // load does not overwrite an earlier file.
        const std::string name = "a" + std::to_string(m_files++) + ".act";
        WriteDataFile("sprite/" + name, writer.Bytes());
        ASSERT_TRUE(act.Load("sprite\\" + name));
    }

    CImfRes m_imf;
    int32_t m_files = 0;
};

using Order = std::vector<int32_t>;

// Lists the layers for motion 0 from position 8 down to 0, so the first element of the result
// belongs to position 8 and the last to position 0.
Order DrawOrder(const CImfRes* imf, int32_t baseAction, int32_t action) {
    Order order;
    for (int32_t position = 8; position >= 0; --position) {
        order.push_back(GetLayerDrawOrder(imf, position, baseAction, action, 0));
    }
    return order;
}

// The direction is action minus base action, and the file settles how body and head stand to each
// other. With body 1 and head 0, position 8 holds layer 0 and position 7 holds layer 1. Directions
// 2 and 5 put layer 7 at position 8 instead and push the other layers one place along.
TEST_F(LayerFilesTest, DrawOrderDependsOnDirectionAndPriorityFile) {
    LoadImf(1, 0);
    EXPECT_EQ(DrawOrder(&m_imf, 0, 0), (Order{0, 1, 2, 3, 4, 8, 5, 6, 7}));
    EXPECT_EQ(DrawOrder(&m_imf, 0, 7), (Order{0, 1, 2, 3, 4, 8, 5, 6, 7}));
    EXPECT_EQ(DrawOrder(&m_imf, 0, 2), (Order{7, 0, 1, 2, 3, 4, 8, 5, 6}));
    EXPECT_EQ(DrawOrder(&m_imf, 0, 5), (Order{7, 0, 1, 2, 3, 4, 8, 5, 6}));
    // Loading into the same m_imf has to replace the earlier priorities, or the order below would
    // still start with the body.
    LoadImf(0, 1);
    EXPECT_EQ(DrawOrder(&m_imf, 0, 1), (Order{1, 0, 2, 3, 4, 8, 5, 6, 7}));
}

TEST_F(LayerFilesTest, DrawOrderHasNoLayerOutsideItsRange) {
    LoadImf(1, 0);
    EXPECT_EQ(GetLayerDrawOrder(&m_imf, 8, 0, 8, 0), LAYER_NONE);  // direction 8
    EXPECT_EQ(GetLayerDrawOrder(&m_imf, 8, 4, 3, 0), LAYER_NONE);  // negative direction
    EXPECT_EQ(GetLayerDrawOrder(&m_imf, 9, 0, 0, 0), LAYER_NONE);
    EXPECT_EQ(GetLayerDrawOrder(&m_imf, -1, 0, 0, 0), LAYER_NONE);
    EXPECT_EQ(GetLayerDrawOrder(&m_imf, 8, 0, 0, 5), LAYER_NONE);  // a motion the file lacks
    // Without a file the two positions it decides have no layer; the rest stay.
    EXPECT_EQ(DrawOrder(nullptr, 0, 0), (Order{9, 9, 2, 3, 4, 8, 5, 6, 7}));
}

TEST(LayerDrawingTest, HeadAndWeaponActionPredicates) {
    EXPECT_EQ(IsHeadLayer(1), 1);
    EXPECT_EQ(IsHeadLayer(0), 0);
    EXPECT_EQ(IsHeadLayer(2), 0);
    // The values sit on both edges of the two accepted ranges, 32 to 39 and 80 to 95; the next
    // line takes their outside neighbours.
    for (int32_t action : {32, 39, 80, 95}) EXPECT_TRUE(IsWeaponLayerAction(action)) << action;
    for (int32_t action : {0, 31, 40, 79, 96}) EXPECT_FALSE(IsWeaponLayerAction(action)) << action;
}

// The id is an index into the event names of the same file; -1 leaves the motion without an event.
ActionFileMotion MotionWithEvent(int32_t eventId) {
    ActionFileMotion motion;
    motion.eventId = eventId;
    return motion;
}

TEST_F(LayerFilesTest, AttackFrameIsTheFirstAtkEventOrNearTheEnd) {
    CActRes withAtk;
    // Name 0 is "atk", so motion 2 is the answer: motion 1 refers to "step.wav", and motion 3
    // repeats the event too late to count.
    LoadAct(withAtk, {MotionWithEvent(-1), MotionWithEvent(1), MotionWithEvent(0), MotionWithEvent(0)},
            {"atk", "step.wav"});
    CGameActor actor;
    actor.m_actRes = &withAtk;
    EXPECT_EQ(actor.FindAttackFrame(), 2);

    CActRes withoutAtk;
    LoadAct(withoutAtk,
            {MotionWithEvent(-1), MotionWithEvent(0), MotionWithEvent(-1), MotionWithEvent(-1),
             MotionWithEvent(-1)},
            {"step.wav"});
    actor.m_actRes = &withoutAtk;
    // With no "atk" among five motions the result is the last but one, 5 - 2 = 3.
    EXPECT_EQ(actor.FindAttackFrame(), 3);

    CActRes single;
    LoadAct(single, {MotionWithEvent(-1)}, {});
    actor.m_actRes = &single;
    // The same subtraction would give 1 - 2 = -1 for a single motion, so the result has to stop at
    // 0.
    EXPECT_EQ(actor.FindAttackFrame(), 0);
    // Two of the resources are declared after the actor and are destroyed before it, so the
    // pointer must be cleared while they still exist.
    actor.m_actRes = nullptr;  // the test's resources are not the actor's to give back
}

ActionFileMotion MotionWithPoint(CAttachPoint point) {
    ActionFileMotion motion;
    motion.attachPoints = {point};
    return motion;
}

// The offset is the mount's y minus the head's y, here -40 - (-10) = -30, and it counts only when
// both attach points carry the same attr. A missing mount, a different attr or a head without
// attach points gives 0.
TEST_F(LayerFilesTest, MountHeadOffsetNeedsAMountAndMatchingAttr) {
    CActRes mount;
    LoadAct(mount, {MotionWithPoint({3, -40, 2})}, {});
    CMotion head;
    head.attachPoints = {{1, -10, 2}};
    CGameActor actor;
    EXPECT_EQ(actor.GetMountHeadOffsetY(head), 0);
    actor.m_mountAct = &mount;
    EXPECT_EQ(actor.GetMountHeadOffsetY(head), -30);
    head.attachPoints[0].attr = 1;
    EXPECT_EQ(actor.GetMountHeadOffsetY(head), 0);
    head.attachPoints.clear();
    EXPECT_EQ(actor.GetMountHeadOffsetY(head), 0);
}

// Sprite quads on the recording device's renderer.
class SpriteQuadTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        const std::vector<uint8_t> pixels(4 * 2, 1);
        m_image.width = 4;
        m_image.height = 2;
        m_image.data = CSprRes::EncodeZeroRuns(pixels.data(), 4, 2);
        m_palette.fill(0x7C00);
        // The quad is 8 x 4 on screen for a 4 x 2 image, so the sprite is drawn at twice its size.
        m_quad.left = 10.0f;
        m_quad.top = 20.0f;
        m_quad.right = 18.0f;
        m_quad.bottom = 24.0f;
        m_quad.rhwTop = 0.02f;
        m_quad.rhwBottom = 0.02f;
        m_quad.color = 0x80FFFFFF;
        m_quad.image = &m_image;
    }

    // Returns null when the count is wrong, so that the caller's ASSERT_NE ends the test before an
    // entry is read. ASSERT macros cannot be used here because they return no value.
    const RPRIM* OnlyEntry(RenderListId list) const {
        EXPECT_EQ(g_renderer->GetListSize(list), 1u);
        return g_renderer->GetListSize(list) == 1 ? g_renderer->GetListEntry(list, 0) : nullptr;
    }

    CSprImage m_image;
    std::array<uint32_t, 256> m_palette{};
    ScreenQuad m_quad;
    CGameActor m_actor;
};

// The first three fields are input: the caller's flags, the renderer's two-pass switch and the
// actor's own flags. The last three are what the primitive must show.
struct BlendCase {
    uint32_t flags;
    uint8_t twoPass;
    uint32_t extraFlags;
    RenderListId list;
    uint32_t destBlend;
    uint8_t firstPass;
};

class SpriteQuadBlendTest : public SpriteQuadTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SpriteQuadBlendTest, FlagsChooseListBlendAndPass) {
    const BlendCase& c = GetParam();
    g_renderer->SetTwoPassAlpha(c.twoPass);
    m_actor.m_renderFlags = static_cast<int32_t>(c.extraFlags);
    DrawSpriteImageQuad(m_actor, m_quad, m_palette.data(), c.flags, 0.0f, 0.0f);
    const RPRIM* prim = OnlyEntry(c.list);
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(prim->srcBlend, platform::Blend::SrcAlpha);
    EXPECT_EQ(prim->destBlend, c.destBlend);
    EXPECT_EQ(prim->firstPass, c.firstPass);
    EXPECT_NE(prim->texture, nullptr);
}

// Flag 1 alone goes to RL_ALPHA. Adding 4 selects RL_CUSTOM with destination blend One, adding 16
// selects RL_ALPHAREF and adding 256 selects RL_PREALPHA. Turning two-pass alpha on moves the
// plain case to RL_ALPHA_SECOND and clears firstPass.
INSTANTIATE_TEST_SUITE_P(
    Flags, SpriteQuadBlendTest,
    ::testing::Values(BlendCase{5, 0, 0, RL_CUSTOM, platform::Blend::One, 1},
                      BlendCase{257, 0, 0, RL_PREALPHA, platform::Blend::InvSrcAlpha, 1},
                      BlendCase{17, 0, 0, RL_ALPHAREF, platform::Blend::InvSrcAlpha, 1},
                      BlendCase{1, 0, 0, RL_ALPHA, platform::Blend::InvSrcAlpha, 1},
                      BlendCase{1, 1, 0, RL_ALPHA_SECOND, platform::Blend::InvSrcAlpha, 0},
                      // The actor's own flags join the caller's; the blend follows the caller's alone.
                      BlendCase{5, 0, RPF_EARLY, RL_CUSTOM_EARLY, platform::Blend::One, 1},
                      BlendCase{1, 0, RPF_NOZ, RL_SCREEN, platform::Blend::InvSrcAlpha, 1}));

}  // namespace
