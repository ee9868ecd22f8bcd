/*
 * Loads animated model files that a writer helper builds in memory, and checks the nodes, textures
 * and header values that come out, or the message box shown on failure. The fixture opens a render
 * device on a recording factory, because loading a model also loads its textures. The device and
 * the two caches are reached through global accessors, so each test sets them up and clears them
 * again. Most tests start from one good model with two nodes and change a single thing in it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/C3dAnimModelRes.h"
#include "resource/CResourceCache.h"
#include "support/AnimModelWriter.h"
#include "support/ClientFolderTest.h"

namespace {

using testkit::AnimModelNode;
using testkit::AnimModelWriter;

constexpr const char* kCorruptText = "data corrupt";
constexpr const char* kUnsupportedText = "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다";
constexpr const char* kModelName = "model\\a.rsx";

// A node of two frames of three vertices and one face.
AnimModelNode TriangleNode(const std::string& name, const std::string& parent, bool shared) {
    // With `shared` set the node has one set of texture vertices for both frames, otherwise one
    // set for each. Texture index 1 means the second texture of the model's list, so the model
    // needs two textures for the node to load.
    AnimModelNode node;
    node.name = name;
    node.parent = parent;
    node.textureIndices = {1};
    // The second frame is the first one moved by 5 along z, which tells the frames apart.
    node.vertexFrames = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}};
    node.sharedTexVertices = shared;
    const std::vector<C3dTexVertex> texVertices = {{0xFF000001, 0, 0}, {0xFF000002, 1, 0}};
    node.texVertexFrames = {texVertices};
    if (!shared) node.texVertexFrames.push_back(texVertices);
    // Marks the last set only. A shared node therefore has u = 0.75 in its first frame; an
    // unshared one has 0 in the first and 0.75 in the second.
    node.texVertexFrames.back()[0].u = 0.75f;
    // The texture vertex indices stop at 1 because there are just two texture vertices. The
    // padding is not zero, so a test can see that it is taken over from the file.
    node.faces = {C3dAnimFace{{0, 1, 2}, {0, 1, 1}, 3, 0xABCD, 1, 7}};
    return node;
}

class C3dAnimModelResTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        GetC3dDevice().SetCalibrationEnabled(false);
        // A fatal failure in SetUp keeps the test body from running without a device.
        ASSERT_EQ(GetC3dDevice().Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, 0), 0);
    }

    void TearDown() override {
        // The nodes hold plain pointers to cached textures, so the model lets go of them before
        // the cache deletes them. The device is released after both caches have been cleared, and
        // calibration is switched on again for later tests.
        m_model.Reset();
        CTextureCache::GetInstance().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        GetC3dDevice().Release();
        GetC3dDevice().SetCalibrationEnabled(true);
    }

    bool Load(const std::string& bytes) {
        WriteDataFile("model/a.rsx", bytes);
        return m_model.Load(kModelName);
    }

    static AnimModelWriter TwoNodes() {
        AnimModelWriter writer(1, 3);
        // The header values all differ, so two fields read in the wrong order would be noticed.
        writer.SetHeaderFloats(2.5f, {1, 2, 3}).SetThirdHeaderValue(77).SetHeaderValues(11, 12);
        // The frame count has to agree with the two vertex frames that TriangleNode makes.
        writer.SetFrameCount(2).AddTexture("skin.bmp").AddTexture("cloth.bmp").SetMainNode("body");
        writer.AddNode(TriangleNode("body", "", true)).AddNode(TriangleNode("arm", "body", false));
        return writer;
    }

    // m_deviceServices keeps the address of the factory, so the factory is declared first and
    // destroyed last.
    platform::RecordingRenderDeviceFactory m_factory;
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory}};
    C3dAnimModelRes m_model;
};

TEST_F(C3dAnimModelResTest, LoadsHeaderFramesFacesTexturesAndTree) {
    ASSERT_TRUE(Load(TwoNodes().Bytes()));
    EXPECT_EQ(m_model.GetHeaderFloat(), 2.5f);
    EXPECT_EQ(m_model.GetHeaderFloats(), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(m_model.GetThirdHeaderValue(), 77);
    EXPECT_EQ(m_model.GetHeaderValue(), 11);
    EXPECT_EQ(m_model.GetFrameCount(), 2);
    EXPECT_EQ(m_model.GetSecondHeaderValue(), 12);
    EXPECT_EQ(m_model.GetRootNames(), (std::vector<std::string>{"body"}));

    ASSERT_EQ(m_model.GetNodes().size(), 2u);
    const C3dAnimNode& body = *m_model.GetNodes()[0];
    const C3dAnimNode& arm = *m_model.GetNodes()[1];
    // Files name the parent of a node. After loading, the name has become a pointer to a node that
    // the model's own list holds.
    EXPECT_EQ(arm.m_parent, &body);
    EXPECT_EQ(body.m_children, (std::vector<C3dAnimNode*>{m_model.GetNodes()[1].get()}));
    EXPECT_EQ(body.m_owner, &m_model);

    ASSERT_EQ(body.m_frames.size(), 2u);
    EXPECT_EQ(body.m_vertexCount, 3);
    EXPECT_EQ(body.m_frames[1].vertices[2], C3dVector(0, 1, 5));
    // Shared texture vertices live in the first frame only.
    EXPECT_EQ(body.m_sharedTexVertices, 1);
    EXPECT_EQ(body.m_frames[0].texVertices.size(), 2u);
    EXPECT_EQ(body.m_frames[0].texVertices[0].u, 0.75f);
    EXPECT_TRUE(body.m_frames[1].texVertices.empty());
    EXPECT_EQ(arm.m_frames[1].texVertices.size(), 2u);
    EXPECT_EQ(arm.m_frames[0].texVertices[0].u, 0.0f);
    EXPECT_EQ(arm.m_frames[1].texVertices[0].u, 0.75f);

    ASSERT_EQ(body.m_faceCount, 1);
    EXPECT_EQ(body.m_faces[0].textureSlot, 3);
    EXPECT_EQ(body.m_faces[0].padding, 0xABCD);
    EXPECT_EQ(body.m_faces[0].smoothingGroup, 7);
    // One colour belongs to each face.
    EXPECT_EQ(body.m_faceColours.size(), 1u);

    CTexture* cloth = CTextureCache::GetInstance().FindTexture("cloth.bmp");
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(body.m_textures, (std::vector<CTexture*>{cloth}));
    // Both nodes use texture index 1, which is "cloth.bmp", and each counts as one use.
    EXPECT_EQ(cloth->GetUseCount(), 2);
    CTexture* skin = CTextureCache::GetInstance().FindTexture("skin.bmp");
    ASSERT_NE(skin, nullptr) << "every listed texture is loaded";
    EXPECT_EQ(skin->GetUseCount(), 0);

    // Reset gives up the uses of both nodes, after which the cache no longer finds the texture.
    m_model.Reset();
    EXPECT_TRUE(m_model.GetNodes().empty());
    EXPECT_EQ(CTextureCache::GetInstance().FindTexture("cloth.bmp"), nullptr);
}

TEST_F(C3dAnimModelResTest, MinorOneHasNoHeaderFloatsAndNoThirdValue) {
    AnimModelWriter writer(1, 1);
    // None of the 9s may come back: the model reports 1.0 and 255 in their place. That 4 and 5 are
    // still right shows that the reader did not skip bytes for the absent fields.
    writer.SetHeaderFloats(9.0f, {9, 9, 9}).SetThirdHeaderValue(9).SetHeaderValues(4, 5).SetMainNode("m");
    ASSERT_TRUE(Load(writer.Bytes()));
    EXPECT_EQ(m_model.GetHeaderFloat(), 1.0f);
    EXPECT_EQ(m_model.GetThirdHeaderValue(), 255);
    EXPECT_EQ(m_model.GetHeaderValue(), 4);
    EXPECT_EQ(m_model.GetSecondHeaderValue(), 5);
}

TEST_F(C3dAnimModelResTest, FrameCountZeroCarriesNoVertexData) {
    AnimModelWriter writer(1, 2);
    AnimModelNode node;
    node.name = "still";
    // The count is kept as the file declares it, although no vertices follow and the frame list
    // stays empty.
    node.declaredVertexCount = 50;
    writer.SetMainNode("still").AddNode(node);
    ASSERT_TRUE(Load(writer.Bytes()));
    ASSERT_EQ(m_model.GetNodes().size(), 1u);
    EXPECT_TRUE(m_model.GetNodes()[0]->m_frames.empty());
    EXPECT_EQ(m_model.GetNodes()[0]->m_vertexCount, 50);
}

TEST_F(C3dAnimModelResTest, AWrongSanityWordIsDataCorruptAndKeepsEarlierNodes) {
    AnimModelWriter writer = TwoNodes();
    AnimModelNode bad = TriangleNode("leg", "body", false);
    // This word is read after the data of the node, so the node has already joined the list when
    // the load fails. That makes three nodes: two good ones and the bad one. A failed load does
    // not empty the model.
    bad.closingWord = 0x12345679;
    writer.AddNode(bad);
    EXPECT_FALSE(Load(writer.Bytes()));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kCorruptText}));
    EXPECT_EQ(m_model.GetNodes().size(), 3u);
}

TEST_F(C3dAnimModelResTest, UnknownVersionsAreRefused) {
    // 2.1 differs in the major version, while 1.4 is one minor version above the 1.3 used by the
    // good model.
    EXPECT_FALSE(Load(AnimModelWriter(2, 1).Bytes()));
    EXPECT_FALSE(Load(AnimModelWriter(1, 4).Bytes()));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kUnsupportedText, kUnsupportedText}));
}

TEST_F(C3dAnimModelResTest, DamagedFilesFailCleanly) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Adds a third node to the good model. It is a root and valid until `change` spoils it, so the
    // case fails because of that change.
    auto withNode = [](const std::function<void(AnimModelNode&)>& change) {
        AnimModelWriter writer = TwoNodes();
        AnimModelNode node = TriangleNode("leg", "", false);
        change(node);
        writer.AddNode(node);
        return writer.Bytes();
    };
    const std::string whole = TwoNodes().Bytes();
    // Shared texture vertices are kept in the first frame, and here there is no frame to keep them
    // in.
    AnimModelNode sharedWithoutFrames = TriangleNode("n", "", true);
    sharedWithoutFrames.vertexFrames.clear();
    // The index cases use the first value past the end: 2 for two textures, 3 for three vertices,
    // 2 for two texture vertices. The huge counts promise far more data than the file has, and
    // must be refused rather than believed.
    const std::vector<Case> cases = {
        {"versions cut", whole.substr(0, 5)},
        {"header cut", whole.substr(0, 30)},
        {"cut in a node", whole.substr(0, whole.size() - 30)},
        {"texture index too high", withNode([](AnimModelNode& n) { n.textureIndices = {2}; })},
        {"vertex count past the end", withNode([](AnimModelNode& n) { n.declaredVertexCount = 1 << 28; })},
        {"vertex count negative", withNode([](AnimModelNode& n) { n.declaredVertexCount = -1; })},
        {"more frames than the file holds",
         AnimModelWriter(1, 3).SetFrameCount(1 << 16).SetMainNode("n").AddNode({}).Bytes()},
        {"vertex index too high", withNode([](AnimModelNode& n) { n.faces[0].vertex[1] = 3; })},
        {"texture vertex index too high", withNode([](AnimModelNode& n) { n.faces[0].texVertex[1] = 2; })},
        {"opening word", withNode([](AnimModelNode& n) { n.openingWord = 0; })},
        {"shared texture vertices without a frame",
         AnimModelWriter(1, 3).SetMainNode("n").AddNode(sharedWithoutFrames).Bytes()},
    };
    for (const Case& damaged : cases) {
        // A new model for each case, since a failed load can leave nodes behind.
        C3dAnimModelRes model;
        WriteDataFile("model/a.rsx", damaged.bytes);
        EXPECT_FALSE(model.Load(kModelName)) << damaged.what;
        ASSERT_FALSE(BoxTexts().empty()) << damaged.what;
        // The list of boxes grows from case to case, so the newest is at the back.
        EXPECT_EQ(BoxTexts().back(), kCorruptText) << damaged.what;
        model.Reset();
    }
}

TEST_F(C3dAnimModelResTest, AMissingFileFailsWithoutABox) {
    EXPECT_FALSE(m_model.Load("model\\missing.rsx"));
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
