/*
 * Builds model nodes of both kinds from small hand-made resources and checks the matrices,
 * lighting data and render list entries that come out. A test takes its node through Create,
 * Animate, ApplyLight and Render in that order, leaving out steps it does not need. Animate sets
 * the local matrix, ApplyLight fills the corner colours, texture coordinates and ground light of
 * each face, and Render turns those into primitives in the renderer's lists. The scene switches,
 * the scene light, the model light ground and the render lists are global state, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dActor.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/C3dNode.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/LayerDrawing.h"
#include "3dlib/SceneLight.h"
#include "resource/C3dModelResV1.h"
#include "resource/C3dModelResV2.h"
#include "support/GraphicsFixture.h"

namespace {

// A triangle in the z = 0 plane; face 0 winds one way, face 1 the other.
std::unique_ptr<C3dMesh> TwoFacedMesh() {
    auto mesh = std::make_unique<C3dMesh>();
    mesh->m_vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    // Each entry is a colour word followed by u and v. The colour word is 0 here, which leaves lit
    // colours unhalved, and the three corners have different coordinates so that a mixed-up corner
    // shows.
    mesh->m_texVertices = {{0, 0.25f, 0.5f}, {0, 1.0f, 0.0f}, {0, 0.0f, 1.0f}};
    C3dFace clockwise;
    clockwise.vertex = {0, 1, 2};
    clockwise.texVertex = {0, 1, 2};
    C3dFace counter;
    counter.vertex = {0, 2, 1};
    counter.texVertex = {0, 2, 1};
    mesh->m_faces = {clockwise, counter};
    // Normals are derived from the vertices and faces, so this has to come after both are filled
    // in.
    mesh->ComputeNormals();
    return mesh;
}

std::unique_ptr<C3dNodeResV1> ResV1(const std::string& name, std::unique_ptr<C3dMesh> mesh) {
    auto res = std::make_unique<C3dNodeResV1>();
    res->m_name = name;
    res->m_mesh = std::move(mesh);
    // With scale one and no position set, the local matrix of a V1 node is its rotation alone,
    // which the rotation key test relies on.
    res->m_scale = {1, 1, 1};
    return res;
}

std::unique_ptr<C3dNodeResV2> ResV2(const std::string& name, std::unique_ptr<C3dMesh> mesh) {
    auto res = std::make_unique<C3dNodeResV2>();
    res->m_name = name;
    res->m_mesh = std::move(mesh);
    return res;
}

// Compares all four rows of three columns, the last row being the translation. The checks do not
// stop at the first difference, so a failure lists every wrong element.
void ExpectMatrixNear(const C3dMatrix& actual, const C3dMatrix& expected) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5f) << "element " << r << "," << c;
        }
    }
}

// Packs without masking, so each argument must be in 0..255 or it spills into the next channel.
// Argb(102, 51, 102, 153) gives 0x66336699.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// The renderer of the recording device, a view that puts the model 200
// units ahead of the eye, and the scene switches put back after each test.
class C3dNodeTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        m_view.MakeTranslate(0, 0, 200);
        // Ground light would otherwise be used for the drawn colours; a test that wants it
        // switches it on itself.
        BakedLightSwitch = false;
        ClipRectSwitch = 0;
        SceneTintFlag = 0;
        g_sceneLight = SceneLight();
    }

    void TearDown() override {
        BakedLightSwitch = true;
        ClipRectSwitch = 0;
        SceneTintFlag = 0;
        g_sceneLight = SceneLight();
        // The tests register a ground that is a local variable, and it has ended its life by the
        // time this runs, so the global pointer must be dropped here.
        SetModelLightGround(nullptr);
        g_renderer->ClearRenderLists();
        GraphicsFixture::TearDown();
    }

    // The primitives of one render list.
    std::vector<RPRIM*> List(RenderListId list) const {
        // Copies the pointers only; the primitives stay with the renderer. Take what is needed
        // from them before the lists are cleared.
        std::vector<RPRIM*> prims;
        for (size_t i = 0; i < g_renderer->GetListSize(list); ++i)
            prims.push_back(g_renderer->GetListEntry(list, i));
        return prims;
    }

    // Counts over every list, so a test for "nothing drawn" also notices a primitive that was
    // sorted into an unexpected list.
    size_t TotalListed() const {
        size_t total = 0;
        for (int32_t list = 0; list < RL_COUNT; ++list)
            total += g_renderer->GetListSize(static_cast<RenderListId>(list));
        return total;
    }

    // A texture of the device in pixel kind `kind`, not entered in the cache.
    std::unique_ptr<CTexture> MakeTexture(int32_t kind) { return std::make_unique<CTexture>(8, 8, kind); }

    C3dMatrix m_view;
    // Nodes keep a pointer to this owner and read its alpha and position while lighting and
    // drawing, so a test can change them after Create.
    C3dActorV1 m_owner;
};

TEST_F(C3dNodeTest, V1CreateMakesSingleKeysFromThePlacementAndMirrorsTheChildren) {
    auto root = ResV1("root", TwoFacedMesh());
    root->m_alpha = 51;
    root->m_position = {1, 2, 3};
    root->m_scale = {2, 3, 4};
    root->m_rotationAxis = {0, 1, 0};
    root->m_rotationAngle = 0.5f;
    root->m_textures = {nullptr, nullptr};
    auto child = ResV1("child", nullptr);
    auto grandchild = ResV1("leaf", nullptr);
    auto twin = ResV1("leaf", nullptr);
    // The child lists hold plain pointers. The unique_ptrs of the test own the resources and must
    // outlive the Create call that walks them.
    root->m_children = {child.get(), twin.get()};
    child->m_children = {grandchild.get()};

    C3dNodeV1 node(&m_owner, nullptr);
    node.Create(*root);
    EXPECT_EQ(node.GetName(), "root");
    EXPECT_FLOAT_EQ(node.GetAlphaFactor(), 51.0f / 255.0f);
    EXPECT_EQ(node.GetTextures().size(), 2u);
    EXPECT_EQ(node.GetFaceData().size(), 2u);
    // Two faces of three corners with three colour channels each: 2 * 3 * 3 = 18 values.
    EXPECT_EQ(node.GetGroundLight().size(), 18u);
    ASSERT_EQ(node.GetChildren().size(), 2u);
    EXPECT_EQ(node.GetChildren()[0]->GetParent(), &node);
    EXPECT_EQ(node.GetChildren()[0]->GetOwner(), &m_owner);
    // Depth first: the grandchild under the first child comes before the twin.
    EXPECT_EQ(node.FindByName("leaf"), node.GetChildren()[0]->GetChildren()[0].get());
    // The name search distinguishes upper and lower case.
    EXPECT_EQ(node.FindByName("LEAF"), nullptr);

    // Without rotation keys every frame shows the axis-angle rotation.
    for (double frame : {0.0, 7.9, 300.0}) {
        node.Animate(frame);
        C3dMatrix expected;
        expected.MakeScale(2, 3, 4);
        C3dMatrix rotation;
        rotation.MakeAxisRotation({0, 1, 0}, 0.5f);
        C3dMatrix scaleRotation;
        // The scale is the left factor, so it is applied before the rotation. The translation is
        // written in last and therefore stays (1, 2, 3), neither scaled nor turned.
        scaleRotation.MakeProduct(expected, rotation);
        scaleRotation.SetTranslation({1, 2, 3});
        ExpectMatrixNear(node.GetLocalMatrix(), scaleRotation);
    }
    root->m_textures.clear();
}

TEST_F(C3dNodeTest, V1AnimateFollowsTheRotationKeysAtWholeFrames) {
    auto root = ResV1("root", nullptr);
    AddRotKeyAxisAngle(root->m_rotKeys, 0, 0, 0, 1, 0.0f);
    AddRotKeyAxisAngle(root->m_rotKeys, 10, 0, 0, 1, 1.0f);
    C3dNodeV1 node(&m_owner, nullptr);
    node.Create(*root);
    // The fraction is cut off, not rounded: 5.9 evaluates the keys at frame 5, halfway between the
    // keys at 0 and 10.
    node.Animate(5.9);  // frame 5
    C3dMatrix expected;
    EvalRotV1(node.GetRotKeys(), 5, expected);
    ExpectMatrixNear(node.GetLocalMatrix(), expected);
    // Guards the comparison above, which would also hold if both the evaluation and the node had
    // produced no rotation at all.
    EXPECT_FALSE(node.GetLocalMatrix().IsIdentity());
}

TEST_F(C3dNodeTest, V2BaseMatrixIsRelativeToTheParentAndStandsAloneWithoutTracks) {
    auto parentRes = ResV2("parent", nullptr);
    parentRes->m_matrix.MakeTranslate(5, 0, 0);
    parentRes->m_matrix.AppendScale(2, 2, 2);
    auto childRes = ResV2("child", nullptr);
    childRes->m_matrix.MakeRotateZ(0.3f);
    childRes->m_matrix.AppendTranslate({1, 2, 3});
    parentRes->m_children = {childRes.get()};

    C3dNodeV2 node(&m_owner, nullptr);
    node.Create(*parentRes);
    ASSERT_EQ(node.GetChildren().size(), 1u);
    // The cast relies on a V2 node creating its children as V2 nodes, since the child list is
    // typed by the common base class.
    const auto& child = static_cast<const C3dNodeV2&>(*node.GetChildren()[0]);
    ExpectMatrixNear(node.GetBaseMatrix(), parentRes->m_matrix);
    C3dMatrix parentInverse;
    parentInverse.MakeInverse(parentRes->m_matrix);
    C3dMatrix expected;
    // V2 resource matrices are not relative to the parent, so the node has to take the parent's
    // out. Multiplying this base matrix by the parent's matrix gives the child's resource matrix
    // back.
    expected.MakeProduct(childRes->m_matrix, parentInverse);
    ExpectMatrixNear(child.GetBaseMatrix(), expected);

    node.Animate(12.5);
    ExpectMatrixNear(node.GetLocalMatrix(), node.GetBaseMatrix());
    ExpectMatrixNear(child.GetLocalMatrix(), child.GetBaseMatrix());
}

TEST_F(C3dNodeTest, ApplyLightColoursCornersByShadeType) {
    struct Case {
        int32_t shadeType;
        C3dVector lightDir;
        C3dVector diffuse;
        C3dVector ambient;
        uint32_t texColour;
        // Channels are ambient plus diffuse, capped at 1, times 255 and cut off. In the third case
        // red is 0.2 + 0.5 = 0.7, giving 178.5 and so 178, while green is 0.4 + 0.9 = 1.3 and
        // stays at 255. Alpha is the resource's 102 in each case.
        uint32_t expected;
    };
    // The face normal of the mesh below points along -z.
    const Case cases[] = {
        {0, {0, 0, -1}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0, Argb(102, 255, 255, 255)},
        {1, {0, 0, 1}, {1, 1, 1}, {0.2f, 0.4f, 0.6f}, 0, Argb(102, 51, 102, 153)},         // lit from behind
        {1, {0, 0, -1}, {0.5f, 0.9f, 0.1f}, {0.2f, 0.4f, 0}, 0, Argb(102, 178, 255, 25)},  // green clamped
        {1, {0, 0, -1}, {1, 1, 1}, {0, 0, 0}, 0xFF000000, Argb(102, 128, 128, 128)},  // colour word halves
        {2, {0, 0, -1}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0, Argb(102, 127, 127, 127)},
        {7, {0, 0, -1}, {0, 0, 0}, {0, 0, 0}, 0, Argb(102, 255, 255, 255)},  // undefined: flat white
    };
    for (const Case& c : cases) {
        auto mesh = std::make_unique<C3dMesh>();
        mesh->m_vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
        // A single texture vertex is enough to bring in the colour word, the first member. Its
        // value 0 means no colour, and 0xFF000000 takes a fully lit corner from 255 to 128.
        mesh->m_texVertices = {{c.texColour, 0, 0}};
        C3dFace face;
        face.vertex = {0, 1, 2};
        face.smoothingGroups = {1};
        mesh->m_faces = {face};
        mesh->ComputeNormals();
        // The expected colours depend on this normal. A light direction along -z then counts as
        // head-on and one along +z as coming from behind, where only the ambient part is left.
        ASSERT_FLOAT_EQ(mesh->m_faceNormals[0].z, -1.0f);
        auto res = ResV1("n", std::move(mesh));
        res->m_alpha = 102;
        res->m_textures = {nullptr};
        C3dNodeV1 node(&m_owner, nullptr);
        node.Create(*res);
        node.Animate(0);
        node.ApplyLight(C3dMatrix::Identity(), c.lightDir, c.diffuse, c.ambient, c.shadeType);
        for (uint32_t colour : node.GetFaceData()[0].colours) {
            EXPECT_EQ(colour, c.expected)
                << "shade type " << c.shadeType << " texture colour " << c.texColour;
        }
        res->m_textures.clear();
    }
}

TEST_F(C3dNodeTest, ApplyLightScalesTextureCoordinatesToTheUsedAreaAndLightsChildren) {
    std::unique_ptr<CTexture> texture = MakeTexture(PIXELKIND_1555);
    const std::vector<uint32_t> pixels(6 * 4, 0xFFFFFFFF);
    texture->Update(0, 0, 6, 4, pixels.data(), false, 6);
    const float su = static_cast<float>(texture->GetUsedWidth()) / static_cast<float>(texture->GetWidth());
    const float sv = static_cast<float>(texture->GetUsedHeight()) / static_cast<float>(texture->GetHeight());
    // If the whole width were in use the factor would be 1, and coordinates that were not scaled
    // at all would pass the checks below.
    ASSERT_LT(su, 1.0f);

    auto root = ResV1("root", TwoFacedMesh());
    root->AddTexture(texture.get());
    auto bare = std::make_unique<C3dMesh>(*TwoFacedMesh());
    // The faces keep their indices 0 to 2 into the list that is now empty, so the lighting must
    // not look them up.
    bare->m_texVertices.clear();
    auto child = ResV1("child", std::move(bare));
    child->AddTexture(texture.get());
    root->m_children = {child.get()};

    C3dNodeV1 node(&m_owner, nullptr);
    node.Create(*root);
    node.Animate(0);
    // Called on the root only; the child's face data checked below is filled because the call
    // passes on to the children.
    node.ApplyLight(C3dMatrix::Identity(), {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, 0);
    const C3dFaceData& face = node.GetFaceData()[0];
    EXPECT_FLOAT_EQ(face.uv[0][0], 0.25f * su);
    EXPECT_FLOAT_EQ(face.uv[0][1], 0.5f * sv);
    EXPECT_FLOAT_EQ(face.uv[1][0], 1.0f * su);
    // A mesh without texture vertices gives every corner (su, sv).
    const C3dFaceData& childFace = node.GetChildren()[0]->GetFaceData()[1];
    for (const auto& uv : childFace.uv) {
        EXPECT_FLOAT_EQ(uv[0], su);
        EXPECT_FLOAT_EQ(uv[1], sv);
    }
    EXPECT_EQ(childFace.colours[2], 0xFFFFFFFFu);
}

TEST_F(C3dNodeTest, GroundLightAddsTheTileColourUnderEachCornerCappedAt255) {
    C3dGround15 ground;
    ground.SetSize(4, 4);                     // tiles of 10 units, x and z from -20 to 20
    GROUND_TILE* lit = ground.GetTile(3, 2);  // x 10..20, z 0..10
    lit->red = 100;
    lit->green = 20;
    lit->blue = 255;
    SetModelLightGround(&ground);

    auto mesh = std::make_unique<C3dMesh>();
    mesh->m_vertices = {{1, 0, 1}, {2, 0, 1}, {1, 0, 2}};
    C3dFace face;
    face.vertex = {0, 1, 2};
    mesh->m_faces = {face};
    auto res = ResV1("n", std::move(mesh));
    res->m_alpha = 255;
    res->m_textures = {nullptr};
    // The corners are moved twice, by the placement and by the owner's position: x 1..2 becomes
    // 7..8 and then 13..14, z 1..2 ends at 5..6. That is inside the coloured tile. With a single
    // move x 7..8 would lie on the neighbouring tile, so the colours prove the second one.
    m_owner.m_position = {6, 0, 2};
    C3dMatrix placement;
    placement.MakeTranslate(6, 0, 2);  // with the position added once more the corners land at x 13..14
    C3dNodeV1 node(&m_owner, nullptr);
    node.Create(*res);
    node.Animate(0);
    node.ApplyLight(placement, {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, 0);
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(node.GetGroundLight()[static_cast<size_t>(k) * 3 + 0], 255);  // 100 + 255 capped
        EXPECT_EQ(node.GetGroundLight()[static_cast<size_t>(k) * 3 + 1], 255);
        EXPECT_EQ(node.GetGroundLight()[static_cast<size_t>(k) * 3 + 2], 255);
    }

    // Dark corner colours show the tile colour itself.
    node.ApplyLight(placement, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, 1);
    // The same node held 255 here a moment ago. Getting 100 shows that lighting again computes the
    // values afresh from the corner colours and does not add to the old ones.
    EXPECT_EQ(node.GetGroundLight()[0], 100);
    EXPECT_EQ(node.GetGroundLight()[1], 20);
    EXPECT_EQ(node.GetGroundLight()[2], 255);

    // Without the game's ground nothing is baked.
    SetModelLightGround(nullptr);
    // A new node is used because the first one still holds baked values. One face gives 3 * 3 = 9
    // entries, which remain zero.
    C3dNodeV1 unlit(&m_owner, nullptr);
    unlit.Create(*res);
    unlit.Animate(0);
    unlit.ApplyLight(placement, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, 1);
    EXPECT_EQ(unlit.GetGroundLight(), std::vector<int32_t>(9, 0));
    res->m_textures.clear();
}

TEST_F(C3dNodeTest, RenderDrawsFacesByOrientationTwoSidedFlagAndMirroring) {
    struct Case {
        bool v2;
        // The two kinds read this flag differently: V1 draws both sides for 1 and for 5, while V2
        // does so for 1 but not for 5.
        int32_t twoSided;
        bool mirrored;
        size_t expectedVertices;
    };
    const Case cases[] = {
        {false, 0, false, 3}, {false, 0, true, 3}, {false, 1, false, 6}, {false, 5, true, 6},
        {true, 0, false, 3},  {true, 1, true, 6},  {true, 5, false, 3},
    };
    std::unique_ptr<CTexture> texture = MakeTexture(PIXELKIND_1555);
    for (const Case& c : cases) {
        auto mesh = TwoFacedMesh();
        for (C3dFace& face : mesh->m_faces) face.twoSided = c.twoSided;
        std::unique_ptr<C3dNodeRes> res;
        std::unique_ptr<C3dNode> node;
        if (c.v2) {
            res = ResV2("n", std::move(mesh));
            node = std::make_unique<C3dNodeV2>(&m_owner, nullptr);
        } else {
            res = ResV1("n", std::move(mesh));
            node = std::make_unique<C3dNodeV1>(&m_owner, nullptr);
        }
        res->m_textures = {texture.get()};
        node->Create(*res);
        node->Animate(0);
        node->ApplyLight(C3dMatrix::Identity(), {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, 0);
        node->Render(m_view, c.mirrored, true);
        const std::vector<RPRIM*> prims = List(RL_OPAQUE);
        ASSERT_EQ(prims.size(), 1u) << c.v2 << c.twoSided << c.mirrored;
        EXPECT_EQ(static_cast<size_t>(prims[0]->vertexCount), c.expectedVertices)
            << c.v2 << c.twoSided << c.mirrored;
        EXPECT_EQ(prims[0]->texture, texture.get());
        if (c.expectedVertices == 3) {
            // The drawn face is the one whose winding matches the kind and the mirroring.
            const bool firstDrawn = prims[0]->vertices[1].x > prims[0]->vertices[2].x;
            // Face 0 runs through x = 0, 10, 0 and face 1 through 0, 0, 10, so comparing the
            // second and third corner tells which was drawn. Unmirrored, V2 draws face 0 and V1
            // draws face 1; mirroring swaps them.
            EXPECT_EQ(firstDrawn, c.v2 != c.mirrored) << c.v2 << c.mirrored;
        }
        res->m_textures.clear();
        // Each case expects exactly one primitive, so those of the previous case must be gone.
        g_renderer->ClearRenderLists();
    }
}

TEST_F(C3dNodeTest, RenderMakesOnePrimitivePerSlotRunAndNoneForACulledRun) {
    std::unique_ptr<CTexture> first = MakeTexture(PIXELKIND_1555);
    std::unique_ptr<CTexture> second = MakeTexture(PIXELKIND_4444);
    auto mesh = TwoFacedMesh();
    mesh->m_vertices.push_back({5000, 0, 0});  // far off screen to the right
    mesh->m_vertices.push_back({5010, 0, 0});
    mesh->m_vertices.push_back({5000, 10, 0});
    C3dFace offScreen;
    offScreen.vertex = {3, 4, 5};
    offScreen.twoSided = 1;
    offScreen.textureSlot = 1;
    C3dFace broken;  // a vertex index past the mesh: never drawn
    broken.vertex = {0, 1, 99};
    broken.twoSided = 1;
    broken.textureSlot = 2;
    for (C3dFace& face : mesh->m_faces) face.twoSided = 1;
    mesh->m_faces.push_back(offScreen);
    mesh->m_faces.push_back(broken);
    // Copied after the loop above, so it is two-sided as well and is drawn whichever way it winds.
    C3dFace wrapped = mesh->m_faces[0];  // slot 3 is slot 1 modulo the two slots
    wrapped.textureSlot = 3;
    mesh->m_faces.push_back(wrapped);
    auto res = ResV1("n", std::move(mesh));
    res->m_textures = {first.get(), second.get()};
    C3dNodeV1 node(&m_owner, nullptr);
    node.Create(*res);
    node.Animate(0);
    node.ApplyLight(C3dMatrix::Identity(), {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, 0);

    node.Render(m_view, false, true);
    const std::vector<RPRIM*> opaque = List(RL_OPAQUE);
    // The faces form four runs by slot number: 0 with two faces, then 1, 2 and 3 with one each.
    // Slot 1 is off screen and slot 2 has only the broken face, which leaves one opaque run and
    // the one that wraps to the second texture.
    ASSERT_EQ(opaque.size(), 1u);
    EXPECT_EQ(opaque[0]->vertexCount, 6);
    EXPECT_EQ(opaque[0]->texture, first.get());
    // The 4444 texture sorts its run; the culled run and the broken face add nothing.
    ASSERT_EQ(g_renderer->GetListSize(RL_ALPHA), 1u);
    const RPRIM* sorted = g_renderer->GetListEntry(RL_ALPHA, 0);
    EXPECT_EQ(sorted->texture, second.get());
    EXPECT_EQ(sorted->vertexCount, 3);
    // The vertices of the runs lie one behind the other. The first run took 2 * 3 = 6, and the
    // culled run between them left no gap.
    EXPECT_EQ(sorted->vertices, opaque[0]->vertices + 6);
    EXPECT_EQ(TotalListed(), 2u);
    g_renderer->ClearRenderLists();

    // Without culling the off-screen run is drawn as well.
    node.Render(m_view, false, false);
    // Three and not four: the broken face is left out by its index check, which does not depend on
    // culling.
    EXPECT_EQ(TotalListed(), 3u);
    g_renderer->ClearRenderLists();

    // A translucent instance sorts every run.
    m_owner.m_alpha = 200;
    node.Render(m_view, false, true);
    EXPECT_EQ(g_renderer->GetListSize(RL_ALPHA), 2u);
    EXPECT_EQ(g_renderer->GetListSize(RL_OPAQUE), 0u);
    res->m_textures.clear();
}

TEST_F(C3dNodeTest, ClipRectSwitchDropsFacesTouchingTheGuardBand) {
    std::unique_ptr<CTexture> texture = MakeTexture(PIXELKIND_1555);
    auto res = ResV1("n", TwoFacedMesh());
    for (C3dFace& face : res->m_mesh->m_faces) face.twoSided = 1;
    res->m_textures = {texture.get()};
    C3dNodeV1 node(&m_owner, nullptr);
    node.Create(*res);
    node.Animate(0);
    ClipRectSwitch = 1;
    // The projected triangle lies well inside this band, so the first render shows that the switch
    // alone drops nothing.
    g_renderer->SetGuardBand(0, 640, 0, 480);
    node.Render(m_view, false, true);
    EXPECT_EQ(TotalListed(), 1u);
    g_renderer->ClearRenderLists();
    // The triangle starts at the screen centre, on the band's left edge here.
    g_renderer->SetGuardBand(320, 640, 0, 480);
    node.Render(m_view, false, true);
    // Touching the edge already counts as outside. Both faces share the corner at the centre, so
    // both are dropped and their run adds no primitive.
    EXPECT_EQ(TotalListed(), 0u);
    res->m_textures.clear();
}

TEST_F(C3dNodeTest, DrawnColoursFollowTintHighlightBakedLightAndTheSceneMultiplier) {
    std::unique_ptr<CTexture> texture = MakeTexture(PIXELKIND_1555);
    C3dGround15 ground;
    ground.SetSize(2, 2);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 2; ++x) ground.GetTile(x, y)->red = 40;
    }
    SetModelLightGround(&ground);
    auto res = ResV1("n", TwoFacedMesh());
    for (C3dFace& face : res->m_mesh->m_faces) face.twoSided = 1;
    res->m_textures = {texture.get()};
    auto childRes = ResV1("child", TwoFacedMesh());
    childRes->m_textures = {texture.get()};
    res->m_children = {childRes.get()};
    C3dNodeV1 node(&m_owner, nullptr);
    node.Create(*res);
    node.Animate(0);
    // Corner colours (255, 127, 63): diffuse (1, 0.5, 0.25), lit head-on.
    node.ApplyLight(C3dMatrix::Identity(), {0, 0, -1}, {1, 0.5f, 0.25f}, {0, 0, 0}, 1);
    // The light colour and the ambient colour differ in every channel but red, so the multiplier
    // and the tint cannot be mistaken for each other.
    g_sceneLight.m_lightColor = {0.5f, 1.0f, 0.5f};
    g_sceneLight.m_ambient = {0.5f, 0.5f, 1.0f};
    m_owner.m_alpha = 255;

    // Renders afresh for each reading. The highlighted draw is translucent and lands in the sorted
    // list, hence the second place to look.
    auto firstColour = [&]() {
        g_renderer->ClearRenderLists();
        node.Render(m_view, false, true);
        return List(RL_OPAQUE).empty() ? List(RL_ALPHA)[0]->vertices[0].diffuse
                                       : List(RL_OPAQUE)[0]->vertices[0].diffuse;
    };
    // The multiplier is the light colour: 255 * 0.5 = 127, 127 * 1 = 127 and 63 * 0.5 = 31, each
    // cut off.
    EXPECT_EQ(firstColour(), Argb(255, 127, 127, 31));  // multiplier
    BakedLightSwitch = true;
    EXPECT_EQ(firstColour(), Argb(255, 127, 255, 127));  // ground light (255, 255, 255) x multiplier
    node.SetHighlight();
    EXPECT_TRUE(node.GetChildren()[0]->IsHighlighted());
    EXPECT_EQ(firstColour() >> 24, 128u);
    // The highlight lasts for one draw. Rendering clears the mark on the node and on its children,
    // so a caller has to set it again before each frame that should show it.
    EXPECT_FALSE(node.IsHighlighted());
    EXPECT_FALSE(node.GetChildren()[0]->IsHighlighted());
    SceneTintFlag = 1;
    // The tint wins over the baked light, which is still switched on. It multiplies the corner
    // colours: 255 * 0.5 = 127, 127 * 0.5 = 63 and 63 * 1 = 63.
    EXPECT_EQ(firstColour(), Argb(255, 127, 63, 63));  // tint by the ambient colour
    res->m_textures.clear();
    childRes->m_textures.clear();
}

TEST_F(C3dNodeTest, V2TextureAnimationTransformsCoordinatesAndWrapsTheRun) {
    std::unique_ptr<CTexture> texture = MakeTexture(PIXELKIND_1555);
    auto mesh = TwoFacedMesh();
    for (C3dFace& face : mesh->m_faces) face.twoSided = 1;
    mesh->m_faces[1].textureSlot = 1;
    auto res = ResV2("n", std::move(mesh));
    // Both slots share one texture, so the two runs checked below are separated by slot number and
    // not by texture.
    res->m_textures = {texture.get(), texture.get()};
    res->m_texAnims[0][kTexAnimOffsetU] = {{0, 0.25f}};
    res->m_texAnims[0][kTexAnimScaleV] = {{0, 2.0f}};
    C3dNodeV2 node(&m_owner, nullptr);
    node.Create(*res);
    node.Animate(3.0);
    ASSERT_EQ(node.GetTexAnimStates().size(), 1u);
    float u = 0.25f;
    float v = 0.5f;
    node.TransformTexCoord(0, u, v);
    EXPECT_FLOAT_EQ(u, 0.5f);
    // The scale of 2 works about the middle of the texture, so 0.5 stays where it is; scaling from
    // zero would have given 1.0.
    EXPECT_FLOAT_EQ(v, 0.5f);
    float u1 = 0.75f;
    float v1 = 1.0f;
    node.TransformTexCoord(1, u1, v1);  // no state: unchanged
    EXPECT_FLOAT_EQ(u1, 0.75f);
    EXPECT_FLOAT_EQ(v1, 1.0f);

    node.ApplyLight(C3dMatrix::Identity(), {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, 0);
    node.Render(m_view, false, true);
    ASSERT_EQ(g_renderer->GetListSize(RL_OPAQUE_WRAP), 1u);
    ASSERT_EQ(g_renderer->GetListSize(RL_OPAQUE), 1u);
    const RPRIM* wrapped = g_renderer->GetListEntry(RL_OPAQUE_WRAP, 0);
    float expectedU = node.GetFaceData()[0].uv[2][0];
    float expectedV = node.GetFaceData()[0].uv[2][1];
    // The stored face coordinates are left untransformed and the animation is applied while
    // drawing, so the expected values have to go through the same transform.
    node.TransformTexCoord(0, expectedU, expectedV);
    EXPECT_FLOAT_EQ(wrapped->vertices[2].tu, expectedU);
    EXPECT_FLOAT_EQ(wrapped->vertices[2].tv, expectedV);
    const RPRIM* plain = g_renderer->GetListEntry(RL_OPAQUE, 0);
    EXPECT_FLOAT_EQ(plain->vertices[1].tu, node.GetFaceData()[1].uv[1][0]);
    res->m_textures.clear();
}

TEST_F(C3dNodeTest, ANodeWithFacesAndNoTextureSlotDrawsNothing) {
    auto res = ResV1("n", TwoFacedMesh());
    C3dNodeV1 node(&m_owner, nullptr);
    node.Create(*res);
    node.Animate(0);
    node.ApplyLight(C3dMatrix::Identity(), {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, 0);
    // Culling is off, so the empty lists can only come from the missing slots. Slot numbers are
    // taken modulo the number of slots, and with none there is nothing to divide by.
    node.Render(m_view, false, false);
    EXPECT_EQ(TotalListed(), 0u);
}

}  // namespace
