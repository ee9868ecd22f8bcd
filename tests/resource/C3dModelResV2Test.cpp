/*
 * Checks how C3dModelResV2 reads .rsm2 files of minor versions 1 to 3 and how it refuses damaged
 * or unknown ones. A Model2Writer builds the bytes, the fixture writes them to one fixed file, and
 * a model loads that file. The results are read from the nodes, the texture cache and the message
 * boxes. Box texts add up over a whole test, so some checks look at the last text and others at
 * the full list. Models must be reset before the textures are deleted, because their nodes hold
 * counted uses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/C3dModelResV2.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/Model2Writer.h"

namespace {

using testkit::Model2Face;
using testkit::Model2Node;
using testkit::Model2Writer;

constexpr const char* kC3dModelResV2NotAModelText = "모델파일이 아닙니다. 형식을 다시한번 확인해주세요.";
constexpr const char* kC3dModelResV2UnsupportedText = "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다";
constexpr const char* kC3dModelResV2ModelName = "model\\a.rsm2";
// Contains the model's path, so it has to change together with the name above.
constexpr const char* kC3dModelResV2DamagedText = "C3dModelRes::Damaged File : model\\a.rsm2";

// A node of one triangle pair: four vertices, three texture vertices, two
// faces given slots 1 and 0 (so sorting swaps them).
Model2Node QuadNode(const std::string& name, const std::string& parent) {
    // The node leaves its textures to the caller. Its faces use slots 0 and 1, so the caller has
    // to give two texture indices for minors 1 and 2, or two texture names for minor 3. With
    // fewer, the load fails as damaged.
    Model2Node node;
    node.name = name;
    node.parent = parent;
    // Three basis rows scaling by 1, 2 and 3, then a translation row. The numbers differ so that a
    // swapped row or column shows up in the checks.
    node.matrix = {1, 0, 0, 0, 2, 0, 0, 0, 3, 10, 20, 30};
    node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    node.texVertices = {{0xFF102030, 0.0f, 0.5f}, {0x80FFFFFF, 1.0f, 0.25f}, {0xFFFFFFFF, 0.5f, 1.0f}};
    // After the index triples come slot, two-sided flag, smoothing groups and an optional declared
    // length. Leaving the last one empty lets the writer state the true length.
    node.faces = {Model2Face{{1, 3, 2}, {0, 1, 2}, 1, 1, {4, 8}, {}},
                  Model2Face{{0, 1, 2}, {2, 1, 0}, 0, 0, {}, {}}};
    // The last value of a scale or position key is extra data that the loader has to carry along
    // unchanged.
    node.scaleKeys = {C3dVecKey{0, 1, 1, 1, 0xDEADBEEF}, C3dVecKey{10, 2, 2, 2, 7}};
    node.rotKeys = {C3dRotKey{5, 0, 0, 0.5f, 0.5f}};
    node.posKeys = {C3dVecKey{3, -1, -2, -3, 9}};
    return node;
}

// No image files are written by this fixture. The tests use texture names alone and still expect
// counted entries in the texture cache.
class C3dModelResV2Test : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        GetC3dDevice().SetCalibrationEnabled(false);
        ASSERT_EQ(GetC3dDevice().Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, 0), 0);
    }

    void TearDown() override {
        // Comes first, while the texture cache still has the entries whose uses the nodes give
        // back.
        m_model.Reset();
        Cache().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        GetC3dDevice().Release();
        // Undoes the change made in SetUp, so that the setting doesn't carry over into tests that
        // run later in the same process.
        GetC3dDevice().SetCalibrationEnabled(true);
    }

    static CTextureCache& Cache() { return CTextureCache::GetInstance(); }

    bool Load(const std::string& bytes) {
        WriteDataFile("model/a.rsm2", bytes);
        return m_model.Load(kC3dModelResV2ModelName);
    }

    // Searches the texts of the whole test, so after several loads a match doesn't tell which of
    // them showed the box.
    bool BoxShown(const std::string& text) const {
        for (const std::string& shown : BoxTexts()) {
            if (shown == text) return true;
        }
        return false;
    }

    // A minor-2 model: two textures, two roots, a child node and a box.
    static Model2Writer MinorTwo() {
        Model2Writer writer(2);
        writer.SetHeader(90, 2, 200, 15.0f).AddTexture("wall.bmp").AddTexture("roof.bmp");
        writer.AddRoot("base").AddRoot("flag");
        Model2Node base = QuadNode("base", "");
        // Slot 0 takes the second texture and slot 1 the first, so a loader that ignored the
        // indices would be noticed.
        base.textureIndices = {1, 0};
        Model2Node flag = QuadNode("flag", "base");
        flag.textureIndices = {0, 0};
        writer.AddNode(base).AddNode(flag);
        testkit::Model2VolumeBox box;
        // Each value is its position plus 0.5, which lets a check tell from the number where in
        // the box it was read.
        for (size_t i = 0; i < box.values.size(); ++i) box.values[i] = static_cast<float>(i) + 0.5f;
        box.flag = 6;
        writer.AddVolumeBox(box);
        return writer;
    }

    platform::RecordingRenderDeviceFactory m_factory;
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory}};
    C3dModelResV2 m_model;
};

TEST_F(C3dModelResV2Test, MinorTwoLoadsHeaderRootsNodesMeshesKeysAndBoxes) {
    ASSERT_TRUE(Load(MinorTwo().Bytes()));
    EXPECT_FALSE(BoxShown(kC3dModelResV2DamagedText));
    EXPECT_EQ(m_model.GetMajorVersion(), 2);
    EXPECT_EQ(m_model.GetAnimLength(), 90);
    EXPECT_EQ(m_model.GetShadeType(), 2);
    EXPECT_EQ(m_model.GetAlpha(), 200);
    EXPECT_EQ(m_model.GetFramesPerSecond(), 15.0f);
    EXPECT_EQ(m_model.GetFileName(), kC3dModelResV2ModelName);
    // Root names are kept as the file lists them. "flag" stays a root name although its node is
    // linked under "base".
    EXPECT_EQ(m_model.GetRootNames(), (std::vector<std::string>{"base", "flag"}));
    EXPECT_TRUE(m_model.GetVideoTextures().empty());

    ASSERT_EQ(m_model.GetNodes().size(), 2u);
    // These casts are unchecked and rely on the loader making C3dNodeResV2 nodes.
    const auto& base = static_cast<const C3dNodeResV2&>(*m_model.GetNodes()[0]);
    const auto& flag = static_cast<const C3dNodeResV2&>(*m_model.GetNodes()[1]);
    EXPECT_EQ(flag.m_parent, &base);
    EXPECT_EQ(base.m_children, (std::vector<C3dNodeRes*>{m_model.GetNodes()[1].get()}));
    EXPECT_EQ(base.m_owner, &m_model);
    // The nodes stay at 255 although the header says 200, unlike version 1 nodes, which take over
    // the header's alpha.
    EXPECT_EQ(base.m_alpha, 255);
    EXPECT_EQ(base.m_matrix.m[1][1], 2.0f);
    EXPECT_EQ(base.m_matrix.m[3][2], 30.0f);

    ASSERT_EQ(base.m_textures.size(), 2u);
    EXPECT_EQ(base.m_textures[0], Cache().FindTexture("roof.bmp"));
    EXPECT_EQ(base.m_textures[1], Cache().FindTexture("wall.bmp"));
    // "base" uses the texture in one slot and "flag" in two, so 1 + 2 = 3.
    EXPECT_EQ(Cache().FindTexture("wall.bmp")->GetUseCount(), 3) << "one use per slot";

    const C3dMesh& mesh = *base.m_mesh;
    // Applying the node's matrix would have given (11, 22, 30). The matrix is kept on the node
    // instead.
    EXPECT_EQ(mesh.m_vertices[3], C3dVector(1, 1, 0)) << "vertices stay as stored";
    ASSERT_EQ(mesh.m_texVertices.size(), 3u);
    EXPECT_EQ(mesh.m_texVertices[1].colour, 0x80FFFFFFu);
    EXPECT_EQ(mesh.m_texVertices[1].v, 0.25f);
    ASSERT_EQ(mesh.m_faces.size(), 2u);
    EXPECT_EQ(mesh.m_faces[0].textureSlot, 0) << "faces sorted by texture slot";
    EXPECT_TRUE(mesh.m_faces[0].smoothingGroups.empty()) << "a 20-byte face has no group";
    // Two groups of 4 bytes follow the 20 fixed ones, so this face is 28 bytes long and the group
    // count comes from the length.
    EXPECT_EQ(mesh.m_faces[1].smoothingGroups, (std::vector<int32_t>{4, 8}));
    EXPECT_EQ(mesh.m_faces[1].vertex, (std::array<uint16_t, 3>{1, 3, 2}));
    EXPECT_EQ(mesh.m_faces[1].texVertex, (std::array<uint16_t, 3>{0, 1, 2}));
    EXPECT_EQ(mesh.m_faces[1].twoSided, 1);
    EXPECT_EQ(mesh.m_faceNormals.size(), 2u) << "normals computed";
    EXPECT_EQ(m_model.FindMesh("flag"), flag.m_mesh.get());

    ASSERT_EQ(base.m_scaleKeys.size(), 2u);
    EXPECT_EQ(base.m_scaleKeys[0].extra, 0xDEADBEEFu);
    EXPECT_EQ(base.m_scaleKeys[1].frame, 10);
    ASSERT_EQ(base.m_rotKeys.size(), 1u);
    EXPECT_EQ(base.m_rotKeys[0].w, 0.5f);
    ASSERT_EQ(base.m_posKeys.size(), 1u);
    EXPECT_EQ(base.m_posKeys[0].z, -3.0f);
    EXPECT_TRUE(base.m_texAnims.empty());

    ASSERT_EQ(m_model.GetVolumeBoxes().size(), 1u);
    const C3dVolumeBox& box = *m_model.GetVolumeBoxes()[0];
    // Size, position and rotation take values 0 to 8, the eight corners 9 to 32, the first matrix
    // 33 to 44 and the second 45 to 56. Corner 7 therefore starts at 9 + 7 * 3 = 30, and the last
    // matrix element is value 56, stored as 56.5.
    EXPECT_EQ(box.size, C3dVector(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(box.rotation, C3dVector(6.5f, 7.5f, 8.5f));
    EXPECT_EQ(box.corners[7], C3dVector(30.5f, 31.5f, 32.5f));
    EXPECT_EQ(box.matrix.m[0][0], 33.5f);
    EXPECT_EQ(box.secondMatrix.m[3][2], 56.5f);
    EXPECT_EQ(box.flag, 6);
}

TEST_F(C3dModelResV2Test, MinorOneFacesCarryOneSmoothingGroup) {
    Model2Writer writer(1);
    writer.AddTexture("wall.bmp").AddRoot("base");
    Model2Node node = QuadNode("base", "");
    node.textureIndices = {0, 0};
    writer.AddNode(node);
    ASSERT_TRUE(Load(writer.Bytes()));
    const C3dMesh& mesh = *m_model.GetNodes()[0]->m_mesh;
    ASSERT_EQ(mesh.m_faces.size(), 2u);
    // In this version a face has exactly one group: the face without any gets 0, and the one given
    // 4 and 8 ends up with 4 alone.
    EXPECT_EQ(mesh.m_faces[0].smoothingGroups, (std::vector<int32_t>{0}));
    EXPECT_EQ(mesh.m_faces[1].smoothingGroups, (std::vector<int32_t>{4}));
    EXPECT_TRUE(m_model.GetVolumeBoxes().empty());
}

TEST_F(C3dModelResV2Test, MinorThreeNamesNodeTexturesAndReadsTextureAnimations) {
    Model2Writer writer(3);
    writer.AddRoot("base");
    Model2Node node = QuadNode("base", "");
    // Minor 3 has the names in the node itself, so no AddTexture call is needed.
    node.textureNames = {"water.bmp", "sand.bmp"};
    // Each entry is a slot with its channels, and each channel a number with its keys of frame and
    // value. Slot 1 appears twice on purpose, with different channels.
    node.texAnims = {
        {1, {{0, {{0, 0.0f}, {10, 1.0f}}}, {4, {{2, 3.0f}}}, {0, {{20, 2.0f}}}}},
        {0, {{2, {{1, 9.0f}}}}},
        {1, {{3, {{0, 0.5f}}}}},
    };
    writer.AddNode(node);
    ASSERT_TRUE(Load(writer.Bytes()));
    const auto& loaded = static_cast<const C3dNodeResV2&>(*m_model.GetNodes()[0]);
    ASSERT_EQ(loaded.m_textures.size(), 2u);
    EXPECT_EQ(loaded.m_textures[0], Cache().FindTexture("water.bmp"));
    EXPECT_EQ(loaded.m_textures[1], Cache().FindTexture("sand.bmp"));

    ASSERT_EQ(loaded.m_texAnims.size(), 2u);
    EXPECT_EQ(loaded.m_texAnims.at(0).at(2).size(), 1u);
    // The second entry for slot 1 replaces the first one whole.
    const C3dTexAnimTrack& slotOne = loaded.m_texAnims.at(1);
    // Channels 0 and 4 of the first entry are gone and channel 3 alone is left, so the two entries
    // are not merged.
    ASSERT_EQ(slotOne.size(), 1u);
    EXPECT_EQ(slotOne.at(3)[0].value, 0.5f);
}

TEST_F(C3dModelResV2Test, RepeatedChannelsAppendWithinOneEntry) {
    Model2Writer writer(3);
    Model2Node node = QuadNode("base", "");
    node.textureNames = {"water.bmp", "sand.bmp"};
    // Channel 0 comes twice inside one entry, with channel 4 in between. Its two keys and its one
    // later key join to three, in file order.
    node.texAnims = {{1, {{0, {{0, 0.0f}, {10, 1.0f}}}, {4, {{2, 3.0f}}}, {0, {{20, 2.0f}}}}}};
    writer.AddNode(node);
    ASSERT_TRUE(Load(writer.Bytes()));
    const auto& loaded = static_cast<const C3dNodeResV2&>(*m_model.GetNodes()[0]);
    const std::vector<C3dTexAnimKey>& channel = loaded.m_texAnims.at(1).at(0);
    ASSERT_EQ(channel.size(), 3u);
    EXPECT_EQ(channel[2].frame, 20);
    EXPECT_EQ(channel[2].value, 2.0f);
}

TEST_F(C3dModelResV2Test, ParentLengthOfZeroOrLessReadsNoBytesAndUnknownParentsStayParentless) {
    Model2Writer writer(2);
    writer.AddTexture("wall.bmp").AddRoot("base");
    Model2Node zero = QuadNode("zero", "ignored");
    // The declared length decides what is read, not the text given above. The nodes that follow
    // load correctly only if the reader takes no name bytes here.
    zero.declaredParentLength = 0;
    zero.textureIndices = {0, 0};
    Model2Node negative = QuadNode("negative", "ignored");
    negative.declaredParentLength = -5;
    negative.textureIndices = {0, 0};
    Model2Node orphan = QuadNode("orphan", "nobody");
    orphan.textureIndices = {0, 0};
    writer.AddNode(zero).AddNode(negative).AddNode(orphan);
    ASSERT_TRUE(Load(writer.Bytes()));
    ASSERT_EQ(m_model.GetNodes().size(), 3u);
    for (const auto& node : m_model.GetNodes()) {
        EXPECT_EQ(node->m_parent, nullptr) << node->m_name;
        EXPECT_TRUE(node->m_children.empty()) << node->m_name;
    }
    EXPECT_EQ(m_model.GetNodes()[0]->m_parentName, "");
    EXPECT_EQ(m_model.GetNodes()[1]->m_parentName, "");
    // The name from the file is kept even when no node carries it, and only the link stays null.
    EXPECT_EQ(m_model.GetNodes()[2]->m_parentName, "nobody");
}

TEST_F(C3dModelResV2Test, NamesKeepTheirTextUpToTheFirstZero) {
    Model2Writer writer(3);
    // The explicit length of 8 is needed: 3 letters, the zero and 4 more letters. Without it the
    // string would end at the zero and the test would prove nothing.
    writer.AddRoot(std::string("top\0junk", 8));
    // An empty node, with no textures, vertices or faces, is valid as well.
    Model2Node node;
    node.name = std::string("top\0junk", 8);
    writer.AddNode(node);
    ASSERT_TRUE(Load(writer.Bytes()));
    EXPECT_EQ(m_model.GetRootNames(), (std::vector<std::string>{"top"}));
    EXPECT_EQ(m_model.FindNode("top"), m_model.GetNodes()[0].get());
}

TEST_F(C3dModelResV2Test, AFileEndingBeforeTheBoxCountHasNoBoxes) {
    std::string bytes = Model2Writer(3).AddRoot("base").Bytes();
    // With no boxes added, the last 4 bytes are the box count. Leaving it out altogether is
    // accepted, while a cut inside a box is damage.
    bytes.resize(bytes.size() - 4);
    ASSERT_TRUE(Load(bytes));
    EXPECT_TRUE(m_model.GetVolumeBoxes().empty());
}

TEST_F(C3dModelResV2Test, AMissingFileFailsWithoutABox) {
    EXPECT_FALSE(m_model.Load("model\\missing.rsm2"));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(C3dModelResV2Test, AWrongMagicIsNotAModel) {
    EXPECT_FALSE(Load(Model2Writer(2).SetMagic("VRSN").Bytes()));
    EXPECT_TRUE(BoxShown(kC3dModelResV2NotAModelText));
    // Two bytes are too few for the magic, which counts as a wrong magic and not as a damaged
    // file.
    EXPECT_FALSE(Load("VR"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kC3dModelResV2NotAModelText, kC3dModelResV2NotAModelText}));
}

TEST_F(C3dModelResV2Test, UnknownVersionsAreRefused) {
    struct Case {
        uint8_t major;
        uint8_t minor;
    };
    // Minors 0 and 4 lie just outside the accepted 1 to 3, and the other two have a wrong major.
    for (const Case& version : {Case{2, 0}, Case{2, 4}, Case{1, 2}, Case{3, 1}}) {
        C3dModelResV2 model;
        // The writer takes the minor first, the reverse of the order in Case.
        WriteDataFile("model/a.rsm2", Model2Writer(version.minor, version.major).AddRoot("r").Bytes());
        EXPECT_FALSE(model.Load(kC3dModelResV2ModelName)) << int{version.major} << "." << int{version.minor};
        // The major version is stored even though the file is refused.
        EXPECT_EQ(model.GetMajorVersion(), version.major);
        EXPECT_TRUE(model.GetRootNames().empty());
        EXPECT_EQ(BoxTexts().back(), kC3dModelResV2UnsupportedText);
    }
}

// Files that break the format in one place each.
TEST_F(C3dModelResV2Test, DamagedFilesFailCleanly) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Builds a file that is valid until change breaks one thing. Both indices and names are set
    // because minors 1 and 2 use the first and minor 3 the second. The change has to run before
    // AddNode, which takes the node into the file.
    auto withNode = [](uint8_t minor, const std::function<void(Model2Node&)>& change) {
        Model2Writer writer(minor);
        writer.AddTexture("wall.bmp").AddRoot("base");
        Model2Node node = QuadNode("base", "");
        node.textureIndices = {0, 0};
        node.textureNames = {"wall.bmp", "wall.bmp"};
        change(node);
        writer.AddNode(node);
        return writer.Bytes();
    };
    const std::string whole = MinorTwo().Bytes();
    std::vector<Case> cases = {
        {"only the versions", whole.substr(0, 6)},
        {"header cut", whole.substr(0, 20)},
        {"cut in the first node", whole.substr(0, 120)},
        {"cut inside the box", whole.substr(0, whole.size() - 10)},
        {"texture index too high", withNode(2,
                                            [](Model2Node& n) {
                                                // The file has one texture, which makes 1 the first
                                                // index out of range.
                                                n.textureIndices = {0, 1};
                                            })},
        {"texture index negative", withNode(1,
                                            [](Model2Node& n) {
                                                n.textureIndices = {-1, 0};
                                            })},
        {"vertex index too high", withNode(2, [](Model2Node& n) { n.faces[0].vertex[2] = 4; })},
        {"texture vertex index too high", withNode(3, [](Model2Node& n) { n.faces[1].texVertex[0] = 3; })},
        {"texture slot beyond the node's", withNode(3, [](Model2Node& n) { n.faces[0].textureSlot = 2; })},
        {"face length below 20", withNode(2, [](Model2Node& n) { n.faces[1].declaredLength = 16; })},
        {"face length past the end", withNode(3, [](Model2Node& n) { n.faces[1].declaredLength = 100000; })},
        {"parent length past the end", withNode(3, [](Model2Node& n) { n.declaredParentLength = 1 << 30; })},
        {"node count too high", Model2Writer(3).AddRoot("r").DeclareNodeCount(1000).Bytes()},
        {"node count negative", Model2Writer(3).AddRoot("r").DeclareNodeCount(-1).Bytes()},
    };
    for (const Case& damaged : cases) {
        C3dModelResV2 model;
        WriteDataFile("model/a.rsm2", damaged.bytes);
        EXPECT_FALSE(model.Load(kC3dModelResV2ModelName)) << damaged.what;
        EXPECT_EQ(BoxTexts().back(), kC3dModelResV2DamagedText) << damaged.what;
        // Gives back the texture uses that a partly read file may have taken, before the next case
        // starts.
        model.Reset();
    }
    // Equal counts mean one box for each damaged file: 14 files, 14 boxes.
    EXPECT_EQ(BoxTexts().size(), cases.size());
}

TEST_F(C3dModelResV2Test, ResetAfterAFailedLoadGivesTheTextureUsesBack) {
    Model2Writer writer(3);
    Model2Node good = QuadNode("good", "");
    good.textureNames = {"keep.bmp", "keep.bmp"};
    Model2Node bad = QuadNode("bad", "");
    bad.textureNames = {"keep.bmp", "keep.bmp"};
    // The node has four vertices, so 99 fails the load, but only after the textures of this node
    // have been taken.
    bad.faces[0].vertex[0] = 99;
    writer.AddNode(good).AddNode(bad);
    ASSERT_FALSE(Load(writer.Bytes()));
    // The failing node is in the list too. That matters because Reset finds the textures to
    // release through the nodes.
    EXPECT_EQ(m_model.GetNodes().size(), 2u) << "what was read stays until Reset";
    CTexture* texture = Cache().FindTexture("keep.bmp");
    ASSERT_NE(texture, nullptr);
    // Two nodes with two slots each make four uses of the one texture, including those of the node
    // that failed.
    EXPECT_EQ(texture->GetUseCount(), 4);
    m_model.Reset();
    EXPECT_TRUE(m_model.GetNodes().empty());
    EXPECT_EQ(Cache().FindTexture("keep.bmp"), nullptr) << "released once nobody uses it";
}

TEST_F(C3dModelResV2Test, CloneGivesAnEmptyModelOfTheSameClass) {
    ASSERT_TRUE(Load(MinorTwo().Bytes()));
    // The clone is owned here, and the cast pointer below is valid as long as it lives.
    std::unique_ptr<CRes> clone = m_model.Clone();
    auto* model = dynamic_cast<C3dModelResV2*>(clone.get());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->GetNodes().empty());
    // The version is not copied either: the source has 2 and the clone starts at 0.
    EXPECT_EQ(model->GetMajorVersion(), 0);
}

}  // namespace
