/*
 * Checks how C3dModelResV1 turns the bytes of an .rsm file into linked nodes, meshes, texture uses
 * and volume boxes, and how it refuses bytes it can't accept. The usual path is that a ModelWriter
 * builds the bytes in memory, the fixture writes them below the client folder, and m_model loads
 * them back from there. The checks then read the model, the use counts in the texture cache and
 * the texts of the message boxes. The device and both caches are reached through global accessors,
 * so SetUp prepares them and TearDown empties them in a fixed order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "framework/CMoviePlayer.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/C3dModelResV1.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"

namespace {

using testkit::ModelFace;
using testkit::ModelNodeV1;
using testkit::ModelVolumeBox;
using testkit::ModelWriter;

constexpr const char* kNotAModelText = "모델파일이 아닙니다. 형식을 다시한번 확인해주세요.";
constexpr const char* kUnsupportedVersionText = "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다";
// The path is part of the text, so this constant and the model name below have to change together.
constexpr const char* kDamagedText = "C3dModelRes::Damaged File : model\\a.rsm";
constexpr const char* kC3dModelResV1ModelName = "model\\a.rsm";

// A node with a triangle pair over two texture slots, faces written with
// the higher slot first.
ModelNodeV1 Node(const std::string& name, const std::string& parent) {
    ModelNodeV1 node;
    node.name = name;
    node.parentName = parent;
    // These are positions in the model's texture list, so a model using this node needs at least
    // two textures. That is why tests with no interest in textures still add "x.bmp".
    node.textureIndices = {0, 1};
    node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    node.texVertices = {{0xFF102030, 0.0f, 0.0f}, {0x80FFFFFF, 1.0f, 0.5f}};
    // The values are vertex indices, texture-vertex indices, texture slot, two-sided flag and
    // smoothing group. Slot, flag and group differ between the two faces, so a check can tell
    // which one it is looking at after loading.
    ModelFace second{{1, 3, 2}, {1, 1, 0}, 1, 1, 4};
    ModelFace first{{0, 1, 2}, {0, 1, 0}, 0, 0, 2};
    node.faces = {second, first};
    return node;
}

// Two textures (one a movie), a root with a child, and two volume boxes.
ModelWriter TwoNodeModel() {
    ModelWriter writer;
    ModelNodeV1 root = Node("root", "");
    // Basis rows swap x and y and double z; the translation row moves by (10, 20, 30).
    root.offset = {0, 1, 0, 1, 0, 0, 0, 0, 2, 10, 20, 30};
    root.vertices = {{1, 2, 3}, {0, 0, 0}, {4, 5, 6}, {7, 8, 9}};
    root.position = {1, 2, 3};
    root.rotationAngle = 0.5f;
    root.rotationAxis = {0, 1, 0};
    root.scale = {2, 2, 2};
    root.rotKeys = {{0, {0, 0, 0, 1}}, {40, {0, 1, 0, 0}}};
    // The boxes differ in their last value, the flag, because 0 and 1 lead to different sizes
    // after loading.
    ModelVolumeBox plain{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 0};
    ModelVolumeBox flagged{{1, 1, 1}, {0, 0, 0}, {0, 90, 0}, 1};
    writer.SetAnimLength(40)
        .SetShadeType(2)
        .SetAlpha(200)
        .AddTexture("wall.bmp")
        .AddTexture("intro.bik")
        .SetMainNode("root")
        .AddNode(root)
        .AddNode(Node("child", "root"))
        .AddVolumeBox(plain)
        .AddVolumeBox(flagged);
    return writer;
}

// Model files below the client folder, the bitmap loader registered for the
// textures, and the device open on a recording device.
class C3dModelResV1Test : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        // Static because the cache is given its address and is still there after this function
        // returns. Later tests register the same object again.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        GetC3dDevice().SetCalibrationEnabled(false);
        // A fatal failure here keeps the test body from running, so no test goes on with a device
        // that did not open.
        ASSERT_EQ(GetC3dDevice().Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, 0), 0);
        // Sixteen pixels fill the 4 by 4 image written below.
        const std::vector<uint32_t> pixels(16, 0xFF336699);
        const std::vector<uint8_t> bmp = testkit::WriteBmp24(4, 4, pixels);
        WriteDataFile("texture/wall.bmp", std::string(bmp.begin(), bmp.end()));
        WriteDataFile("texture/x.bmp", std::string(bmp.begin(), bmp.end()));
    }

    void TearDown() override {
        // Models give their textures back before the textures go.
        m_model.Reset();
        // A model loaded through the cache also holds texture uses, so this step comes before the
        // textures are deleted, just as the reset of m_model does.
        CResourceCache::GetInstance().ReleaseAll();
        CTextureCache::GetInstance().DeleteAllTextures();
        // The device goes last, after the textures that were made while it was open.
        GetC3dDevice().Release();
    }

    void WriteModel(const std::string& content) { WriteDataFile("model/a.rsm", content); }

    // Overwrites the same file on each call, so a test can load many variants in a loop. The file
    // is written with a forward slash and loaded with a backslash, and both have to lead to the
    // same place.
    bool LoadModel(const std::string& content) {
        WriteModel(content);
        return m_model.Load(kC3dModelResV1ModelName);
    }

    // The texts of the boxes shown since the last call.
    std::vector<std::string> NewBoxTexts() {
        const std::vector<std::string> all = BoxTexts();
        // BoxTexts returns the whole list for the test so far, and this copies the tail. With
        // three texts shown and m_boxesSeen at 2, the result is the third text alone. It relies on
        // the list not shrinking during a test, since the start would otherwise lie past the end.
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(m_boxesSeen), all.end());
        m_boxesSeen = all.size();
        return fresh;
    }

    // The cast is unchecked and holds because C3dModelResV1 fills the list with its own node
    // class. An index past the end throws from at() and fails the test.
    C3dNodeResV1& NodeAt(size_t index) { return static_cast<C3dNodeResV1&>(*m_model.GetNodes().at(index)); }

    platform::RecordingRenderDeviceFactory m_factory;
    // Holds the address of m_factory, so it has to be declared after it. Members are destroyed in
    // reverse order, which ends the services before the factory goes.
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory}};
    // Declared after the services, so the model is destroyed while they are still in place.
    C3dModelResV1 m_model;
    size_t m_boxesSeen = 0;
};

TEST_F(C3dModelResV1Test, LoadsTheHeaderTheNodesAndTheBoxes) {
    ASSERT_TRUE(LoadModel(TwoNodeModel().Bytes()));
    EXPECT_TRUE(NewBoxTexts().empty());
    EXPECT_EQ(m_model.GetMajorVersion(), 1);
    EXPECT_EQ(m_model.GetAnimLength(), 40);
    EXPECT_EQ(m_model.GetShadeType(), 2);
    EXPECT_EQ(m_model.GetAlpha(), 200);
    EXPECT_EQ(m_model.GetFileName(), kC3dModelResV1ModelName);
    EXPECT_EQ(m_model.GetRootNames(), std::vector<std::string>{"root"});
    EXPECT_EQ(m_model.GetVideoTextures(), std::vector<std::string>{"intro.bik"});

    ASSERT_EQ(m_model.GetNodes().size(), 2u);
    C3dNodeResV1& root = NodeAt(0);
    EXPECT_EQ(root.m_name, "root");
    // The nodes point back to the model that loaded them, so the model has to stay at its address
    // while they exist.
    EXPECT_EQ(root.m_owner, &m_model);
    // The header's alpha is handed down to the nodes.
    EXPECT_EQ(root.m_alpha, 200);
    EXPECT_EQ(root.m_position, C3dVector(1, 2, 3));
    // The angle comes before the axis in the file.
    EXPECT_EQ(root.m_rotationAngle, 0.5f);
    EXPECT_EQ(root.m_rotationAxis, C3dVector(0, 1, 0));
    EXPECT_EQ(root.m_scale, C3dVector(2, 2, 2));
    ASSERT_EQ(root.m_rotKeys.size(), 2u);
    EXPECT_EQ(root.m_rotKeys[1].frame, 40);
    EXPECT_EQ(root.m_rotKeys[1].y, 1.0f);
    EXPECT_TRUE(root.m_posKeys.empty());

    // Vertices are moved by the offset matrix as row vectors.
    const C3dMesh& mesh = *root.m_mesh;
    ASSERT_EQ(mesh.GetVertexCount(), 4);
    // Vertex (1, 2, 3) gives x = 2 + 10 = 12, y = 1 + 20 = 21 and z = 3 * 2 + 30 = 36. A
    // column-vector reading of the matrix would give other numbers.
    EXPECT_EQ(mesh.m_vertices[0], C3dVector(12, 21, 36));
    EXPECT_EQ(mesh.m_vertices[1], C3dVector(10, 20, 30));
    EXPECT_EQ(mesh.m_texVertices[1].colour, 0x80FFFFFFu);
    EXPECT_EQ(mesh.m_texVertices[1].u, 1.0f);
    ASSERT_EQ(mesh.GetFaceCount(), 2);
    // The faces come out in order of texture slot, not in file order: Node writes the slot 1 face
    // first, and here it is second.
    EXPECT_EQ(mesh.m_faces[0].textureSlot, 0);
    EXPECT_EQ(mesh.m_faces[0].vertex, (std::array<uint16_t, 3>{0, 1, 2}));
    EXPECT_EQ(mesh.m_faces[0].smoothingGroups, std::vector<int32_t>{2});
    EXPECT_EQ(mesh.m_faces[1].textureSlot, 1);
    EXPECT_EQ(mesh.m_faces[1].twoSided, 1);
    EXPECT_EQ(mesh.m_faceNormals.size(), 2u);  // normals are computed

    // Flag 0 widens a box by 3 along x and z; the corners stay zero.
    const auto& boxes = m_model.GetVolumeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Size (1, 2, 3) becomes (1 + 3, 2, 3 + 3). The second box has flag 1 and keeps its (1, 1, 1).
    EXPECT_EQ(boxes[0]->size, C3dVector(4, 2, 6));
    EXPECT_EQ(boxes[0]->position, C3dVector(4, 5, 6));
    EXPECT_EQ(boxes[0]->rotation, C3dVector(7, 8, 9));
    EXPECT_EQ(boxes[0]->corners[7], C3dVector());
    EXPECT_EQ(boxes[1]->size, C3dVector(1, 1, 1));
    EXPECT_EQ(boxes[1]->flag, 1);
}

TEST_F(C3dModelResV1Test, NodesHoldOneUseOfEachTextureUntilReset) {
    ASSERT_TRUE(LoadModel(TwoNodeModel().Bytes()));
    // The lookup takes no use of its own, otherwise the count checked below would be 3.
    CTexture* wall = CTextureCache::GetInstance().FindTexture("wall.bmp");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetUseCount(), 2);  // one slot in each node
    EXPECT_EQ(NodeAt(0).m_textures.at(0), wall);
    EXPECT_EQ(NodeAt(1).m_textures.size(), 2u);
    EXPECT_NE(NodeAt(1).m_textures[1], nullptr);  // the movie name still gets a texture

    m_model.Reset();
    EXPECT_TRUE(m_model.GetNodes().empty());
    EXPECT_TRUE(m_model.GetMeshByName().empty());
    EXPECT_TRUE(m_model.GetVolumeBoxes().empty());
    EXPECT_TRUE(m_model.GetRootNames().empty());
    EXPECT_TRUE(m_model.GetVideoTextures().empty());
    EXPECT_EQ(m_model.GetMajorVersion(), 1);  // kept
    EXPECT_EQ(m_model.GetFileName(), kC3dModelResV1ModelName);
    // Nobody holds the texture any more, so it was unloaded.
    EXPECT_EQ(CTextureCache::GetInstance().FindTexture("wall.bmp"), nullptr);
}

TEST_F(C3dModelResV1Test, EachMinorVersionHasItsOwnLayout) {
    struct Case {
        uint8_t minor;
        uint8_t alpha;
        uint32_t colour;
        int32_t smoothingGroup;
        size_t boxes;
        float boxSizeX;
    };
    // Columns follow the fields of Case. Alpha is taken from the file from minor 4 on and is 255
    // before that. Minor 1 gives white texture vertices and smoothing group 0. Boxes appear from
    // minor 2, and widening from minor 3, so the first box is 1 wide in minor 2 and 1 + 3 = 4 wide
    // later.
    const Case cases[] = {
        {0, 255, 0xFF102030, 2, 0, 0}, {1, 255, 0xFFFFFFFF, 0, 0, 0}, {2, 255, 0xFF102030, 2, 2, 1},
        {3, 255, 0xFF102030, 2, 2, 4}, {4, 200, 0xFF102030, 2, 2, 4}, {5, 200, 0xFF102030, 2, 2, 4},
    };
    for (const Case& test : cases) {
        // Empties the model between versions, so the counts below belong to the file just loaded.
        m_model.Reset();
        ASSERT_TRUE(LoadModel(TwoNodeModel().SetVersion(1, test.minor).Bytes())) << int{test.minor};
        EXPECT_EQ(m_model.GetAlpha(), test.alpha) << int{test.minor};
        // Looks at the second node, which is reached correctly only if the first one was read with
        // the right length for this version.
        EXPECT_EQ(NodeAt(1).m_alpha, test.alpha) << int{test.minor};
        const C3dMesh& mesh = *NodeAt(1).m_mesh;
        EXPECT_EQ(mesh.m_texVertices[0].colour, test.colour) << int{test.minor};
        EXPECT_EQ(mesh.m_faces[0].smoothingGroups, std::vector<int32_t>{test.smoothingGroup})
            << int{test.minor};
        ASSERT_EQ(m_model.GetVolumeBoxes().size(), test.boxes) << int{test.minor};
        if (test.boxes > 0) {
            EXPECT_EQ(m_model.GetVolumeBoxes()[0]->size.x, test.boxSizeX) << int{test.minor};
        }
    }
    // One check after the loop covers all six loads, because the texts have not been fetched since
    // the test began.
    EXPECT_TRUE(NewBoxTexts().empty());
}

TEST_F(C3dModelResV1Test, AWrongSignatureOrVersionShowsItsBoxAndFails) {
    EXPECT_FALSE(LoadModel(TwoNodeModel().SetSignature("VRSX").Bytes()));
    EXPECT_EQ(NewBoxTexts(), std::vector<std::string>{kNotAModelText});

    // The pairs are one minor above the highest accepted, a higher major, and a lower major with a
    // minor that would be fine under major 1.
    for (const auto& [major, minor] : std::vector<std::pair<uint8_t, uint8_t>>{{1, 6}, {2, 0}, {0, 5}}) {
        EXPECT_FALSE(LoadModel(TwoNodeModel().SetVersion(major, minor).Bytes()));
        EXPECT_EQ(NewBoxTexts(), std::vector<std::string>{kUnsupportedVersionText});
        EXPECT_EQ(m_model.GetMajorVersion(), major);  // stored before the check
        EXPECT_TRUE(m_model.GetNodes().empty());
    }
}

TEST_F(C3dModelResV1Test, AMissingFileFailsWithoutABox) {
    EXPECT_FALSE(m_model.Load("model\\none.rsm"));
    EXPECT_TRUE(NewBoxTexts().empty());
}

TEST_F(C3dModelResV1Test, DuplicateNamesAndMissingParentsLinkAsFarAsTheNamesGo) {
    ModelWriter writer;
    writer.AddTexture("wall.bmp").AddTexture("x.bmp").SetMainNode("root");
    // File order matters here: a second "root" stands between the two leaves, and "leaf2" still
    // has to join the first one.
    writer.AddNode(Node("root", "")).AddNode(Node("leaf", "root")).AddNode(Node("root", ""));
    writer.AddNode(Node("lost", "nobody")).AddNode(Node("leaf2", "root"));
    ASSERT_TRUE(LoadModel(writer.Bytes()));

    ASSERT_EQ(m_model.GetNodes().size(), 5u);
    C3dNodeRes* first = m_model.FindNode("root");
    EXPECT_EQ(first, &NodeAt(0));
    // The two lookups settle a duplicate name differently: the node search returns the first
    // match, while the mesh map keeps the last mesh stored under the name.
    EXPECT_EQ(m_model.FindMesh("root"), NodeAt(2).m_mesh.get());  // the later node's mesh
    EXPECT_EQ(m_model.FindNode("roo"), nullptr);
    EXPECT_EQ(first->m_children, (std::vector<C3dNodeRes*>{&NodeAt(1), &NodeAt(4)}));
    EXPECT_EQ(NodeAt(1).m_parent, first);
    EXPECT_EQ(NodeAt(3).m_parent, nullptr);
    EXPECT_TRUE(NodeAt(2).m_children.empty());
}

TEST_F(C3dModelResV1Test, ParentLinksThatWouldCloseALoopAreLeftOut) {
    ModelWriter writer;
    writer.AddTexture("wall.bmp").AddTexture("x.bmp").SetMainNode("a");
    // "a" names a parent that comes later in the file, so linking can't be limited to nodes
    // already read.
    writer.AddNode(Node("a", "b")).AddNode(Node("b", "a")).AddNode(Node("self", "self"));
    ASSERT_TRUE(LoadModel(writer.Bytes()));
    // "a" is linked under "b" first; "b" under "a" would close the loop.
    EXPECT_EQ(NodeAt(0).m_parent, &NodeAt(1));
    EXPECT_EQ(NodeAt(1).m_parent, nullptr);
    EXPECT_EQ(NodeAt(2).m_parent, nullptr);
    EXPECT_TRUE(NodeAt(2).m_children.empty());
}

TEST_F(C3dModelResV1Test, EveryCutOfTheFileFailsCleanly) {
    const std::string full = TwoNodeModel().Bytes();
    // Without its volume boxes the file loads (they are the last part).
    const size_t boxesStart = full.size() - 4 - 2 * 40;
    for (size_t length = 0; length < full.size(); ++length) {
        m_model.Reset();
        const bool loaded = LoadModel(full.substr(0, length));
        if (length == boxesStart) {
            EXPECT_TRUE(loaded);
            // The texts are not fetched on this path. A box wrongly shown here would turn up as a
            // second text in the next pass and fail its size check.
            continue;
        }
        EXPECT_FALSE(loaded) << length;
        // An empty file does not open at all, which shows no box.
        if (length == 0) continue;
        const std::vector<std::string> texts = NewBoxTexts();
        ASSERT_EQ(texts.size(), 1u) << length;
        // Signature and version take 4 + 2 bytes. Shorter files still show one box, but its text
        // is left open here.
        if (length >= 6) {
            EXPECT_EQ(texts[0], kDamagedText) << length;
        }
    }
}

TEST_F(C3dModelResV1Test, IndicesOutsideTheirListsMakeTheFileDamaged) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(ModelNodeV1&);
    };
    // The values that are too high sit exactly one past the end: two textures and two slots allow
    // 0 and 1, four vertices allow 0 to 3, and two texture vertices allow 0 and 1. A check written
    // with > in place of >= would let them through.
    const Case cases[] = {
        {"texture index", [](ModelNodeV1& node) { node.textureIndices[1] = 2; }},
        {"negative texture index", [](ModelNodeV1& node) { node.textureIndices[0] = -1; }},
        {"vertex index", [](ModelNodeV1& node) { node.faces[0].vertex[2] = 4; }},
        {"texture-vertex index", [](ModelNodeV1& node) { node.faces[1].texVertex[0] = 2; }},
        {"texture slot", [](ModelNodeV1& node) { node.faces[0].textureSlot = 2; }},
    };
    for (const Case& test : cases) {
        m_model.Reset();
        ModelNodeV1 node = Node("root", "");
        test.change(node);
        ModelWriter writer;
        writer.AddTexture("wall.bmp").AddTexture("x.bmp").SetMainNode("root").AddNode(node);
        EXPECT_FALSE(LoadModel(writer.Bytes())) << test.what;
        EXPECT_EQ(NewBoxTexts(), std::vector<std::string>{kDamagedText}) << test.what;
        // The nodes read before the damage was found are dropped by the failed load itself.
        EXPECT_TRUE(m_model.GetNodes().empty()) << test.what;
    }
}

TEST_F(C3dModelResV1Test, CountsLargerThanTheFileAreDamaged) {
    // The vertex count of the first node is patched to a value no file holds.
    ModelWriter writer;
    writer.AddTexture("wall.bmp").AddTexture("x.bmp").SetMainNode("root").AddNode(Node("root", ""));
    std::string bytes = writer.Bytes();
    // The terms add up to 339. They depend on the two textures and on the contents of Node, so a
    // change to either moves the count. The assertion below guards this by looking for the 4 of
    // Node's four vertices.
    const size_t vertexCountAt = 4 + 2 + 8 + 1 + 16 + 4 + 2 * 40 + 40 + 4 + 80 + 4 + 8 + 48 + 40;
    ASSERT_EQ(bytes[vertexCountAt], 4);
    // The values are the largest signed 32-bit number, 65537, which is more than 16-bit vertex
    // indices can address, and a pattern that reads as -1 when signed.
    for (const uint32_t count : {0x7FFFFFFFu, 0x10001u, 0xFFFFFFFFu}) {
        std::string damaged = bytes;
        // Writes the count lowest byte first: 0x10001 becomes 01 00 01 00.
        for (int shift = 0; shift < 4; ++shift)
            damaged[vertexCountAt + shift] = static_cast<char>(count >> (8 * shift));
        EXPECT_FALSE(LoadModel(damaged)) << count;
        EXPECT_EQ(NewBoxTexts(), std::vector<std::string>{kDamagedText}) << count;
    }
}

TEST_F(C3dModelResV1Test, PlaceVideoTexturesAddsEachDistinctPositionToTheMovie) {
    ModelWriter writer = TwoNodeModel();
    writer.AddTexture("intro.bik");  // a second occurrence lists the name twice
    ASSERT_TRUE(LoadModel(writer.Bytes()));
    EXPECT_EQ(m_model.GetVideoTextures(), (std::vector<std::string>{"intro.bik", "intro.bik"}));

    CNamedMovieList movies;
    auto entry = std::make_unique<NamedMovie>();
    entry->name = "intro.bik";
    // The list owns the entry after the move, and the returned pointer is the way to reach it from
    // here.
    NamedMovie* movie = movies.Append(std::move(entry));
    m_model.PlaceVideoTextures(&movies, 1.0f, 2.0f, 3.0f);
    m_model.PlaceVideoTextures(&movies, 5.0f, 6.0f, 7.0f);
    // Two calls over two listings of the name make four attempts, but the repeated position within
    // each call is dropped, which leaves two sources.
    ASSERT_EQ(movie->soundSources.size(), 2u);
    EXPECT_EQ(movie->soundSources[1].x, 5.0f);
    // A null list is accepted and changes nothing.
    m_model.PlaceVideoTextures(nullptr, 9.0f, 9.0f, 9.0f);
    EXPECT_EQ(movie->soundSources.size(), 2u);
}

TEST_F(C3dModelResV1Test, TheResourceCacheLoadsRsmFilesFromTheModelFolder) {
    CResourceCache& cache = CResourceCache::GetInstance();
    RegisterModelResV1Type(cache);
    WriteModel(TwoNodeModel().Bytes());
    // The name carries no folder, since the registered type supplies it. The cache keeps the
    // model, so the test doesn't delete it, and TearDown clears the cache.
    auto* model = dynamic_cast<C3dModelResV1*>(cache.GetRes("a.rsm"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetNodes().size(), 2u);
}

}  // namespace
