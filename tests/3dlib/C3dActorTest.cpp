/*
 * Checks how model instances are placed, animated, hit by sight rays and drawn, for both model
 * formats. Each test writes a small model file into a temp folder, loads it through the resource
 * classes and creates an actor from it. Time comes from the fixture's clock, which moves only when
 * a test advances it, so frame numbers and ticks are exact. Drawing is judged by the entries left
 * in the renderer's lists, which therefore have to be cleared between measurements.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dActor.h"
#include "3dlib/C3dNode.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "platform/PosixFileSystem.h"
#include "resource/C3dModelResV1.h"
#include "resource/C3dModelResV2.h"
#include "resource/CArchiveSet.h"
#include "support/DiskFiles.h"
#include "support/GraphicsFixture.h"
#include "support/Model2Writer.h"
#include "support/ModelWriter.h"
#include "support/TempFolder.h"

namespace {

using testkit::Model2Face;
using testkit::Model2Node;
using testkit::Model2Writer;
using testkit::ModelFace;
using testkit::ModelNodeV1;
using testkit::ModelVolumeBox;
using testkit::ModelWriter;

// Compares each axis with an absolute tolerance, because the values have passed through float
// matrix products.
void ExpectVectorNear(const C3dVector& actual, const C3dVector& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A first-format node: one triangle spanning x 0..10, y -20..0 (up is -y), z 0..4.
ModelNodeV1 TriangleNode(const std::string& name, const std::string& parent) {
    ModelNodeV1 node;
    node.name = name;
    node.parentName = parent;
    node.textureIndices = {0};
    node.vertices = {{0, 0, 0}, {10, 0, 0}, {0, -20, 4}};
    node.texVertices = {{0, 0, 0}};
    node.faces = {ModelFace{{0, 1, 2}, {0, 0, 0}, 0, 0, 1}};
    return node;
}

// A second-format node with one triangle spanning x 0..10 and y 0..10 at z 0. An empty parent name
// puts it at the top level.
Model2Node Node2(const std::string& name, const std::string& parent) {
    Model2Node node;
    node.name = name;
    node.parent = parent;
    node.textureIndices = {0};
    node.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    node.texVertices = {{0, 0, 0}};
    Model2Face face;
    face.vertex = {0, 1, 2};
    node.faces = {face};
    return node;
}

// Model files in a temp client folder read through the file system, on the
// recording device's renderer; textures name missing files and come back as
// the default texture.
class C3dActorTest : public testkit::GraphicsFixture {
protected:
    // The models and the queued primitives are released while the renderer still exists; as plain
    // members the models would otherwise outlive the base class's TearDown.
    void TearDown() override {
        m_modelV1.Reset();
        m_modelV2.Reset();
        g_renderer->ClearRenderLists();
        GraphicsFixture::TearDown();
    }

    // The file is written under data/ with slashes but loaded by its client name, with a backslash
    // and without that folder. The result refers to the fixture's single model, so a test that
    // loads again resets it first.
    C3dModelResV1& LoadV1(const ModelWriter& writer) {
        testkit::WriteDiskFile(m_client.File("data/model/a.rsm"), writer.Bytes());
        // An EXPECT is used because the ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(m_modelV1.Load("model\\a.rsm"));
        return m_modelV1;
    }

    C3dModelResV2& LoadV2(const Model2Writer& writer) {
        testkit::WriteDiskFile(m_client.File("data/model/b.rsm2"), writer.Bytes());
        EXPECT_TRUE(m_modelV2.Load("model\\b.rsm2"));
        return m_modelV2;
    }

    // A one-triangle first-format model of `length` frames.
    C3dModelResV1& LoadTriangleV1(int32_t length) {
        ModelWriter writer;
        writer.SetAnimLength(length)
            .AddTexture("missing.bmp")
            .SetMainNode("root")
            .AddNode(TriangleNode("root", ""));
        return LoadV1(writer);
    }

    // A second-format model of 10 frames at 10 per second: 1000 ms.
    C3dModelResV2& LoadSecondOfAnimationV2() {
        Model2Writer writer(2);
        writer.SetHeader(10, 0, 255, 10.0f)
            .AddTexture("missing.bmp")
            .AddRoot("root")
            .AddNode(Node2("root", ""));
        return LoadV2(writer);
    }

    // The order of these members matters: the file system needs the folder's path and the services
    // need the file system, and destruction runs in reverse.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ScopedServices m_fileServices{platform::Services{.files = &m_files}};
    ScopedArchiveSet m_archives;
    C3dModelResV1 m_modelV1;
    C3dModelResV2 m_modelV2;
};

// The triangle's x range 0..10 and z range 0..4 are centred and its foot at y 0 is kept, hence the
// offset (-5, 0, -2).
TEST_F(C3dActorTest, V1CreateCentresTheModelOnItsFootAndBoundsThePlacement) {
    C3dActorV1 actor;
    actor.SetPosition({100, 0, 50});
    actor.Create(LoadTriangleV1(40));
    ASSERT_NE(actor.GetRootNode(), nullptr);
    EXPECT_EQ(actor.GetAnimLength(), 40);
    ExpectVectorNear(actor.m_offset, {-5, 0, -2});
    // Each bound is vertex plus offset plus position: x is 0 - 5 + 100 = 95 and z is 0 - 2 + 50 =
    // 48.
    ExpectVectorNear(actor.GetLowerBound(), {95, -20, 48});
    ExpectVectorNear(actor.GetUpperBound(), {105, 0, 52});
    ExpectVectorNear(actor.m_corners[3], {105, 0, 48});  // max x, max y, min z
    ExpectVectorNear(actor.GetBox().centre, {100, -10, 50});
    // The extents are half the sizes 10, 20 and 4.
    EXPECT_FLOAT_EQ(actor.GetBox().e0, 5.0f);
    EXPECT_FLOAT_EQ(actor.GetBox().e1, 10.0f);
    EXPECT_FLOAT_EQ(actor.GetBox().e2, 2.0f);
    // Create leaves the placement matrix marked as out of date; UpdateMatrix clears the mark, as
    // the next test shows.
    EXPECT_EQ(actor.m_dirty, 1);
}

TEST_F(C3dActorTest, PlacementMatrixChainsOffsetScaleRotationsAndPosition) {
    C3dActorV1 actor;
    actor.Create(LoadTriangleV1(0));
    actor.SetScale({2, 3, -1});
    actor.SetRotation({30, 90, 45});
    actor.SetPosition({1, 2, 3});
    actor.UpdateMatrix();
    EXPECT_EQ(actor.m_dirty, 0);
    C3dMatrix expected;
    // The steps are listed in the order they act on a vertex. The rotations run Y, X, Z, and with
    // three non-zero angles another order would give another matrix.
    expected.MakeTranslate(-5, 0, -2);
    expected.AppendScale(2, 3, -1);
    expected.AppendRotateY(90.0f / 180.0f * kPi);
    expected.AppendRotateX(30.0f / 180.0f * kPi);
    expected.AppendRotateZ(45.0f / 180.0f * kPi);
    expected.AppendTranslate({1, 2, 3});
    // The comparison is exact, so the expected matrix has to be built by the same operations in
    // the same order, down to the rounding.
    EXPECT_EQ(actor.m_matrix, expected);
    C3dMatrix product;
    product.MakeProduct(actor.m_matrix, actor.m_inverseMatrix);
    EXPECT_TRUE(product.IsIdentity());
    // The box axes are unit rows of scale and rotation.
    EXPECT_NEAR(actor.GetBox().a0.Length(), 1.0f, 1e-5f);

    // Even without a model or a scale, a second-format actor flips the y axis, while x stays as it
    // is.
    C3dActorV2 mirrored;
    mirrored.UpdateMatrix();
    EXPECT_FLOAT_EQ(mirrored.m_matrix.m[1][1], -1.0f);
    EXPECT_FLOAT_EQ(mirrored.m_matrix.m[0][0], 1.0f);
}

// A node without vertices gives nothing to measure, so the bounds keep their start values of
// -100000 and 100000 and half of that span is the extent.
TEST_F(C3dActorTest, ABoundlessModelKeepsTheStartBounds) {
    ModelNodeV1 empty;
    empty.name = "root";
    ModelWriter writer;
    writer.SetMainNode("root").AddNode(empty);
    C3dActorV1 actor;
    actor.Create(LoadV1(writer));
    EXPECT_FLOAT_EQ(actor.GetBox().e0, 100000.0f);
    EXPECT_FLOAT_EQ(actor.GetBox().e1, 100000.0f);
    EXPECT_FLOAT_EQ(actor.GetLowerBound().z, -100000.0f);
    EXPECT_FLOAT_EQ(actor.GetUpperBound().z, 100000.0f);
}

// Covers wrapping, holding and standing still, with the frame checked after every tick.
TEST_F(C3dActorTest, V1ClockAdvancesSpeedTimesHundredFramesOncePerNewTick) {
    struct Case {
        int32_t mode;
        float speed;
        int32_t length;
        std::vector<int32_t> frames;  // after each new tick
    };
    // Speed 3 steps 100 frames per tick. At length 250 the third step would reach 300: looping
    // restarts at 0 and not at the remainder 50, while playing once stops at the last frame, 249.
    // Length 0 makes that last frame -1, and mode 3 does not advance.
    const Case cases[] = {
        {C3dActor::kLoop, 3.0f, 250, {100, 200, 0, 100}},
        {C3dActor::kPlayOnce, 3.0f, 250, {100, 200, 249, 249}},
        {C3dActor::kLoop, 0.0f, 250, {0, 0}},
        {C3dActor::kPlayOnce, 0.0f, 0, {-1, -1}},
        {3, 3.0f, 250, {0, 0}},
    };
    for (const Case& c : cases) {
        // The fixture has one first-format model, so it is emptied before the next length is
        // loaded; the previous actor is already gone by then.
        m_modelV1.Reset();
        C3dActorV1 actor;
        actor.SetAnimSpeed(c.speed);
        actor.m_animMode = c.mode;
        actor.Create(LoadTriangleV1(c.length));
        for (int32_t expected : c.frames) {
            m_clock.AdvanceMilliseconds(1.0);
            actor.Animate();
            actor.Animate();  // same tick: no step
            EXPECT_EQ(actor.GetCurrentFrame(), expected) << "mode " << c.mode << " speed " << c.speed;
        }
    }
}

// Watches the start tick, which moves only when a looping animation wraps.
TEST_F(C3dActorTest, V2ClockPlaysInScaledMillisecondsAndRestartsFromTheWrapTick) {
    // Begins away from zero, so that a start tick left at 0 would not pass for a correct one.
    m_clock.AdvanceMilliseconds(5000.0);
    C3dActorV2 actor;
    actor.SetAnimSpeed(1.0f);
    EXPECT_FLOAT_EQ(actor.m_animSpeed, 1.0f);  // no division for the second format
    actor.Create(LoadSecondOfAnimationV2());
    EXPECT_DOUBLE_EQ(actor.GetDuration(), 1000.0);
    const uint32_t start = actor.GetStartTick();

    ASSERT_EQ(actor.GetRootNodes().size(), 1u);
    // 999 ms is still inside the 1000 ms animation, so the start tick stays.
    m_clock.AdvanceMilliseconds(999.0);
    actor.Animate();
    EXPECT_EQ(actor.GetStartTick(), start);
    m_clock.AdvanceMilliseconds(3.0);
    actor.Animate();
    // After 1002 ms the clock restarts from the current tick, so the 2 ms of overshoot are dropped
    // and not carried over.
    EXPECT_EQ(actor.GetStartTick(), start + 1002);
    m_clock.AdvanceMilliseconds(500.0);
    actor.Animate();
    // Only 500 ms have passed since the wrap, so nothing restarts.
    EXPECT_EQ(actor.GetStartTick(), start + 1002);

    C3dActorV2 once;
    once.m_animMode = C3dActor::kPlayOnce;
    once.SetAnimSpeed(2.0f);
    once.Create(m_modelV2);
    const uint32_t onceStart = once.GetStartTick();
    m_clock.AdvanceMilliseconds(800.0);  // 1600 scaled ms: held, start kept
    once.Animate();
    EXPECT_EQ(once.GetStartTick(), onceStart);
}

// Reads the animated x from the translation row of the node's local matrix.
TEST_F(C3dActorTest, V2FramesFollowTheTracksInMilliseconds) {
    Model2Node root = Node2("root", "");
    // The track runs from x 0 at frame 0 to x 10 at frame 10, so at 10 frames per second x equals
    // the elapsed milliseconds divided by 100.
    root.posKeys = {{0, 0, 0, 0, 0}, {10, 10, 0, 0, 0}};  // x = frame
    Model2Writer writer(2);
    writer.SetHeader(10, 0, 255, 10.0f).AddTexture("missing.bmp").AddRoot("root").AddNode(root);
    C3dActorV2 actor;
    actor.SetAnimSpeed(1.0f);
    actor.Create(LoadV2(writer));
    const C3dNode& node = *actor.GetRootNodes()[0];
    const struct {
        // The advances add up: 500 ms gives 5 and 999 ms gives 9.99, then 1000 ms wraps to 0 and
        // 300 ms after that gives 3.
        double advance;
        float x;
    } steps[] = {{500.0, 5.0f}, {499.0, 9.99f}, {1.0, 0.0f}, {300.0, 3.0f}};
    for (const auto& step : steps) {
        m_clock.AdvanceMilliseconds(step.advance);
        actor.Animate();
        EXPECT_NEAR(node.GetLocalMatrix().m[3][0], step.x, 1e-3f) << step.advance;
    }
}

// The roots are named in the order b, nowhere, a, while the file holds a before b, so the expected
// order can only come from the root names.
TEST_F(C3dActorTest, V2RootNodesFollowTheRootNamesAndSkipMissingNodes) {
    Model2Writer writer(2);
    writer.SetHeader(10, 0, 255, 10.0f)
        .AddTexture("missing.bmp")
        .AddRoot("b")
        .AddRoot("nowhere")
        .AddRoot("a")
        .AddNode(Node2("a", ""))
        .AddNode(Node2("x", "a"))
        .AddNode(Node2("b", ""))
        .AddNode(Node2("x", "b"));
    C3dActorV2 actor;
    actor.Create(LoadV2(writer));
    ASSERT_EQ(actor.GetRootNodes().size(), 2u);
    EXPECT_EQ(actor.GetRootNodes()[0]->GetName(), "b");
    EXPECT_EQ(actor.GetRootNodes()[1]->GetName(), "a");
    // Both roots have a child x. The search goes through the roots in order and so finds the one
    // below b, although the file lists the other first.
    C3dNode* found = actor.FindNode("x");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetParent(), actor.GetRootNodes()[0].get());
    EXPECT_EQ(actor.FindNode("y"), nullptr);
}

// Negating an odd number of axes turns the triangle's winding around, so the one-sided face has to
// be drawn with the opposite orientation.
TEST_F(C3dActorTest, RenderMirrorsWhenAnOddNumberOfScalesIsNegative) {
    struct Case {
        C3dVector scale;
        bool mirrored;
    };
    const Case cases[] = {
        {{1, 1, 1}, false}, {{-1, 1, 1}, true},   {{-1, -1, 1}, false},
        {{1, 1, -1}, true}, {{-1, -1, -1}, true},
    };
    C3dMatrix view;
    // Moves the model 200 units in front of the camera so that it can be drawn.
    view.MakeTranslate(0, 0, 200);
    for (const Case& c : cases) {
        C3dActorV1 actor;
        actor.SetScale(c.scale);
        // The file is loaded in the first round only; later rounds reuse the model.
        actor.Create(m_modelV1.GetNodes().empty() ? LoadTriangleV1(0) : m_modelV1);
        actor.ApplyLight({0, 0, 1}, {1, 1, 1}, {0, 0, 0});
        actor.Render(view, false);
        const size_t drawnByActor = g_renderer->GetListSize(RL_OPAQUE);
        g_renderer->ClearRenderLists();
        C3dMatrix toCamera;
        // Rebuilds the actor's own transform to draw the root node directly, as a reference with
        // the expected mirror flag.
        toCamera.MakeProduct(actor.m_matrix, view);
        actor.GetRootNode()->Render(toCamera, c.mirrored, false);
        EXPECT_EQ(g_renderer->GetListSize(RL_OPAQUE), drawnByActor) << c.scale.x << c.scale.y << c.scale.z;
        // The list is not cleared before this draw, so the count below is the sum of both
        // orientations.
        actor.GetRootNode()->Render(toCamera, !c.mirrored, false);
        // Exactly one of the two orientations shows the one-sided triangle.
        EXPECT_EQ(g_renderer->GetListSize(RL_OPAQUE), 1u) << c.scale.x << c.scale.y << c.scale.z;
        g_renderer->ClearRenderLists();
    }
}

// Follows the sight flag and the alpha through a full fade and back.
TEST_F(C3dActorTest, SightRayFadesASeeThroughInstanceAndItRecovers) {
    C3dActorV1 actor;
    actor.Create(LoadTriangleV1(0));
    C3dRay through;
    // The ray runs along z at x 0, y -10, which is within the bounds of x -5..5 and y -20..0.
    through.origin = {0, -10, -100};
    through.direction = {0, 0, 1};
    through.length = 1000.0f;
    actor.TestSightRay(through);
    EXPECT_EQ(actor.m_sightHit, 0);  // not see-through

    actor.m_seeThrough = 1;
    C3dRay miss = through;
    miss.origin = {500, 500, -100};
    actor.TestSightRay(miss);
    EXPECT_EQ(actor.m_sightHit, 0);
    actor.TestSightRay(through);
    EXPECT_EQ(actor.m_sightHit, 1);
    actor.TestSightRay(miss);
    EXPECT_EQ(actor.m_sightHit, 1);  // a miss does not clear it

    C3dMatrix view;
    view.MakeTranslate(0, 0, 200);
    int32_t frames = 0;
    // The limit of 100 frames ends the loop even if the flag never clears.
    while (actor.m_sightHit == 1 && frames < 100) {
        actor.Render(view, true);
        g_renderer->ClearRenderLists();
        ++frames;
    }
    // 255 minus 33 steps of 5 is 90, the lowest alpha reached.
    EXPECT_EQ(actor.m_alpha, 90);
    EXPECT_EQ(frames, 34);  // 33 steps of 5 from 255, then the stop
    // With the flag cleared, each render gives back 5, so 33 renders lead from 90 to 255 again.
    for (int32_t i = 0; i < 33; ++i) {
        actor.Render(view, true);
        g_renderer->ClearRenderLists();
    }
    EXPECT_EQ(actor.m_alpha, 255);
    // One render more checks that the alpha stops at 255 and does not run past it.
    actor.Render(view, true);
    EXPECT_EQ(actor.m_alpha, 255);
}

// The boxes are copied before Create and come out of it with world corners.
TEST_F(C3dActorTest, VolumeBoxesAreCopiedAndPlacedWithTheInstance) {
    ModelWriter writer;
    writer.AddTexture("missing.bmp")
        .SetMainNode("root")
        .AddNode(TriangleNode("root", ""))
        .AddVolumeBox(ModelVolumeBox{{1, 2, 3}, {10, 0, 0}, {0, 0, 0}, 1});
    C3dModelResV1& model = LoadV1(writer);
    C3dActorV1 actor;
    actor.CopyVolumeBoxes(model.GetVolumeBoxes());
    actor.SetPosition({100, 0, 0});
    actor.Create(model);
    ASSERT_EQ(actor.m_volumeBoxes.size(), 1u);
    // The instance must own its boxes: placing a shared one would move it for every other instance
    // of the model.
    EXPECT_NE(actor.m_volumeBoxes[0].get(), model.GetVolumeBoxes()[0].get());
    // Box at +10 in model space, then the offset (-5, 0, -2) and the position.
    ExpectVectorNear(actor.m_volumeBoxes[0]->corners[0], {104, -2, -5});
    ExpectVectorNear(actor.m_volumeBoxes[0]->corners[6], {106, 2, 1});
    C3dMatrix product;
    // An identity product shows that the second matrix undoes the first.
    product.MakeProduct(actor.m_volumeBoxes[0]->matrix, actor.m_volumeBoxes[0]->secondMatrix);
    EXPECT_TRUE(product.IsIdentity());
}

// Checks the count, kind, texture and colour of the strips, and then one projected vertex.
TEST_F(C3dActorTest, DrawBoundsAddsSixWhiteLineStripsWithTheDefaultTexture) {
    C3dActorV1 actor;
    actor.Create(LoadTriangleV1(0));
    C3dMatrix view;
    view.MakeTranslate(0, 0, 200);
    actor.DrawBounds(view);
    ASSERT_EQ(g_renderer->GetListSize(RL_OPAQUE), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const RPRIM* prim = g_renderer->GetListEntry(RL_OPAQUE, i);
        EXPECT_EQ(prim->primType, platform::PrimitiveType::LineStrip);
        EXPECT_EQ(prim->vertexCount, 4);
        EXPECT_EQ(prim->texture, CTextureCache::GetInstance().GetDefaultTexture());
        EXPECT_EQ(prim->vertices[0].diffuse, 0xFFFFFFFFu);
    }
    // Strip 4 runs over corners 0, 4, 1, 5.
    TLVERTEX corner4;
    // The corners are already in world space, so the view alone projects them. Vertex 1 of strip 4
    // has to match corner 4.
    g_renderer->ProjectVertex(actor.m_corners[4], view, corner4);
    EXPECT_FLOAT_EQ(g_renderer->GetListEntry(RL_OPAQUE, 4)->vertices[1].x, corner4.x);
}

}  // namespace
