/*
 * Checks how a skinned model resource is loaded from a .gr2 file, animated, drawn and picked,
 * using a fake runtime in place of the real one. Small file descriptions are registered with the
 * fake, the returned content is written to a temporary client folder, and the model then loads it
 * through its normal path. Tests usually follow the order load, set a deform target, play, update
 * the pose, draw, because each step uses what the one before left behind. Results are read from
 * the model's getters, from the message boxes shown, and from the fake's call log and count of
 * live objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "platform/PosixFileSystem.h"
#include "resource/C3dGrannyModelRes.h"
#include "resource/CArchiveSet.h"
#include "resource/CGrannyAnimStore.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/FakeSkinnedModelRuntime.h"
#include "support/GraphicsFixture.h"
#include "support/TempFolder.h"

namespace {

using testkit::FakeSkinnedFileDesc;
using testkit::FakeSkinnedMeshDesc;
using testkit::FakeSkinnedVertexDesc;

constexpr int32_t kBody = 0;  // rigid, follows "arm"
constexpr int32_t kSkin = 1;  // skinned over "root" and "arm"

// The bone number is a position in the mesh's own boneNames, not in the skeleton: in RigidMesh 0
// means "arm", which is skeleton bone 1. The u coordinate is a tenth of x, so the vertex at x = 2
// can be recognised by u = 0.2.
FakeSkinnedVertexDesc Vertex(float x, float y, float z, int32_t bone) {
    FakeSkinnedVertexDesc vertex;
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[2] = z;
    vertex.uv[0] = x / 10.0f;
    vertex.bone = bone;
    return vertex;
}

// The rigid flag is left at its default here, whereas SkinnedMesh clears it. The name is a
// parameter because a mesh's name can select it for a role, as the hair pivot test does.
FakeSkinnedMeshDesc RigidMesh(const std::string& name) {
    FakeSkinnedMeshDesc mesh;
    mesh.name = name;
    mesh.boneNames = {"arm"};
    mesh.materials = {0};
    mesh.triangleGroups = {{0, 0, 3}};
    mesh.indices = {0, 1, 2};
    mesh.vertices = {Vertex(1, 0, 0, 0), Vertex(2, 0, 0, 0), Vertex(1, 1, 0, 0)};
    return mesh;
}

FakeSkinnedMeshDesc SkinnedMesh() {
    FakeSkinnedMeshDesc mesh;
    mesh.name = "skin";
    mesh.rigid = false;
    mesh.boneNames = {"root", "arm"};
    mesh.materials = {0};
    mesh.triangleGroups = {{0, 0, 6}};
    // The second triangle is the first in reverse order. That gives 2 triangles over 3 vertices,
    // so a triangle count cannot be mistaken for a vertex count.
    mesh.indices = {0, 1, 2, 2, 1, 0};
    mesh.vertices = {Vertex(0, 0, 0, 0), Vertex(1, 0, 0, 1), Vertex(0, 1, 0, 1)};
    return mesh;
}

// A skeleton of "root" and "arm" (one unit along x), a rigid mesh on the arm
// and a skinned mesh over both bones, and one 2 x 1 texture.
FakeSkinnedFileDesc ModelFile() {
    FakeSkinnedFileDesc file;
    // Both pixels carry alpha 0 while the alpha flag is false. An opaque result therefore proves
    // that the alpha was replaced and not copied.
    file.textures = {{"body.tga",
                      platform::kSkinnedColourMapTexture,
                      2,
                      1,
                      1,
                      false,
                      {0x10, 0x20, 0x30, 0x00, 0xF8, 0x00, 0x08, 0x00}}};
    file.materials = {{"cloth", 0}};
    file.skeletons = {{"skeleton", {{"root", -1, {0, 0, 0}}, {"arm", 0, {1, 0, 0}}}}};
    file.meshes = {RigidMesh("body"), SkinnedMesh()};
    // The mesh list {0, 1} gives the model's mesh numbers their order, which kBody and kSkin rely
    // on.
    file.models = {{"mob", 0, {0, 1}}};
    return file;
}

// An animation file for the store: the same skeleton, one animation moving
// the arm 10 units a second along z.
FakeSkinnedFileDesc AnimationFile() {
    FakeSkinnedFileDesc file;
    file.skeletons = {{"skeleton", {{"root", -1, {0, 0, 0}}, {"arm", 0, {1, 0, 0}}}}};
    file.models = {{"mob", 0, {}}};
    // The animation lasts 10 seconds. At 10 units a second the arm has moved 5 units after half a
    // second, and a single loop is over once the clock passes 10.
    file.animations = {{"move", 10.0f, {{"arm", {0, 0, 10}}}}};
    return file;
}

// Member order matters here. The services hold the addresses of m_files and m_runtime, and the
// model frees its objects through the runtime, so the users are declared after what they use and
// are destroyed before it.
class C3dGrannyModelResTest : public testkit::GraphicsFixture {
protected:
    // Members are destroyed only after this body has run, so the model and the animation store
    // must be released by hand before the runtime's objects are counted. A test that makes runtime
    // objects itself has to free them, or the count fails here.
    void TearDown() override {
        m_model.Reset();
        CGrannyAnimStore::DestroyInstance();
        EXPECT_EQ(m_runtime.LiveObjectCount(), 0) << "objects of the runtime were not freed";
        testkit::GraphicsFixture::TearDown();
    }

    void WriteModel(const std::string& name, const FakeSkinnedFileDesc& desc) {
        // The model name "model\\3dmob\\..." is looked up below the client's data folder with
        // forward slashes, hence this path. RegisterFile returns the content by which the fake
        // runtime later recognises the description.
        testkit::WriteDiskFile(m_client.File("data/model/3dmob/" + name), m_runtime.RegisterFile(desc));
    }

    // Returns the result of the model's Load, so tests can expect failure too. It may be called
    // again on the same model without a Reset, as the tests that loop over cases do.
    bool Load(const FakeSkinnedFileDesc& desc, const std::string& name = "m_3.gr2") {
        WriteModel(name, desc);
        return m_model.Load("model\\3dmob\\" + name);
    }

    // Puts the move animation of model number 3 where the store finds it.
    void WriteMoveAnimation() {
        // The 3 in the file name is the model number taken from "m_3.gr2", so tests that play this
        // animation load the model under the default name. PlayAnimation asks for it as motion 1.
        testkit::WriteDiskFile(m_client.File("data/model/3dmob_bone/3_move.gr2"),
                               m_runtime.RegisterFile(AnimationFile()));
    }

    // The list grows over the whole test. After a second load it still holds the boxes of the
    // first.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.ShownBoxes()) texts.push_back(box.text);
        return texts;
    }

    struct DrawData {
        const platform::SkinnedVertex* vertices = nullptr;
        CTexture* texture = nullptr;
        const uint16_t* indices = nullptr;
        // No mesh has -1 triangles, so a count the model left unwritten can be told from a real 0.
        int32_t triangles = -1;
        C3dMatrix matrix;
    };

    // Without a pose the mesh is drawn from the model's own world pose, so UpdatePose must have
    // run for an animation to show. A skinned mesh also needs SetDeformTarget first, otherwise the
    // returned vertices are null.
    DrawData Draw(int32_t mesh, const platform::SkinnedWorldPose* pose = nullptr) {
        DrawData data;
        data.matrix.m[3][0] = 99.0f;  // so that a matrix left unwritten shows
        data.vertices =
            m_model.GetMeshDrawData(mesh, data.texture, data.indices, data.triangles, data.matrix, pose);
        return data;
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::FakeSkinnedModelRuntime m_runtime;
    testkit::ScopedServices m_services{platform::Services{.files = &m_files, .skinnedModels = &m_runtime}};
    ScopedArchiveSet m_archives;
    C3dGrannyModelRes m_model;
    // Sixteen vertices are more than the three of the skinned mesh, so the target's size is no
    // limit unless a test sets a smaller one.
    std::vector<platform::SkinnedVertex> m_target = std::vector<platform::SkinnedVertex>(16);
};

TEST_F(C3dGrannyModelResTest, LoadsTheFirstModelWithItsMeshesAndLimits) {
    ASSERT_TRUE(Load(ModelFile()));
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(m_model.GetFieldValue(), 1920.0f);
    EXPECT_EQ(m_model.GetModelNumber(), 3);
    EXPECT_EQ(m_model.GetFileName(), "model\\3dmob\\m_3.gr2");
    EXPECT_EQ(m_model.GetModelCount(), 1);
    EXPECT_EQ(m_model.GetMeshCount(), 2);
    EXPECT_EQ(m_model.GetLargestBoneCount(), 2);
    // The size is the vertex count times 32: 3 vertices give 96.
    EXPECT_EQ(m_model.GetLargestDeformSize(), 3 * 32);
    EXPECT_EQ(m_model.GetDeformFlag(), 4);
    EXPECT_EQ(m_model.GetPickBoxOffset(), C3dVector(0, 0, 0));
    EXPECT_EQ(m_model.GetPickNearSize(), 10.0f);
    EXPECT_EQ(m_model.GetPickFarSize(), 10.0f);
    ASSERT_NE(m_model.GetFirstSkeleton(), nullptr);
    EXPECT_EQ(m_model.GetFirstSkeleton()->name, "skeleton");

    const platform::SkinnedVertex* rigid = m_model.GetRigidVertices(kBody);
    ASSERT_NE(rigid, nullptr);
    EXPECT_EQ(rigid[1].position[0], 2.0f);
    EXPECT_EQ(rigid[1].uv[0], 0.2f);
    // Only rigid meshes keep a copy of their vertices. Those of a skinned mesh come into being in
    // the deform target when it is drawn.
    EXPECT_EQ(m_model.GetRigidVertices(kSkin), nullptr);
    EXPECT_EQ(m_model.GetTriangleCount(kSkin), 2);

    // The version check has to come before any other runtime call, because nothing read by a
    // mismatched library could be relied on.
    EXPECT_EQ(m_runtime.Calls().front(), "VersionsMatch(2,1,0,5)");
    std::vector<std::string> sections;
    for (const std::string& call : m_runtime.Calls()) {
        // rfind with position 0 matches only at the start of the string, so this keeps the calls
        // that begin with the name. Their order is checked as well as their number.
        if (call.rfind("FreeFileSection", 0) == 0) sections.push_back(call);
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"FreeFileSection(1)", "FreeFileSection(2)",
                                                  "FreeFileSection(4)", "FreeFileSection(5)"}));
    // One binding and one index copy are made for each of the two meshes, but a single local pose
    // serves the whole model.
    EXPECT_EQ(m_runtime.CountCalls("NewMeshBinding"), 2);
    EXPECT_EQ(m_runtime.CountCalls("CopyMeshIndices"), 2);
    EXPECT_EQ(m_runtime.CountCalls("NewLocalPose"), 1);
}

struct ModelNumberCase {
    const char* name;
    bool loads;
    int32_t modelNumber;
};

class C3dGrannyModelNumberTest : public C3dGrannyModelResTest,
                                 public ::testing::WithParamInterface<ModelNumberCase> {};

TEST_P(C3dGrannyModelNumberTest, TakesUpToFourCharactersAfterTheFirstUnderscore) {
    const ModelNumberCase& item = GetParam();
    EXPECT_EQ(Load(ModelFile(), item.name), item.loads);
    // A name without an underscore fails silently: Load returns false and no box is shown.
    EXPECT_TRUE(BoxTexts().empty());
    if (item.loads) {
        EXPECT_EQ(m_model.GetModelNumber(), item.modelNumber);
    } else {
        EXPECT_EQ(m_runtime.CountCalls("ReadEntireFileFromMemory"), 0);
    }
}

// At most four characters after the first underscore are read as a number, stopping at the first
// non-digit. "m_12345" gives "1234", "m_7_2" gives "7_2." and so 7, and "mob_x" has no digit and
// gives 0 but still loads. "mob12" has no underscore and is refused before the runtime reads
// anything.
INSTANTIATE_TEST_SUITE_P(Names, C3dGrannyModelNumberTest,
                         ::testing::Values(ModelNumberCase{"m_12.gr2", true, 12},
                                           ModelNumberCase{"m_12345.gr2", true, 1234},
                                           ModelNumberCase{"m_7_2.gr2", true, 7},
                                           ModelNumberCase{"mob_x.gr2", true, 0},
                                           ModelNumberCase{"mob12.gr2", false, 0}));

TEST_F(C3dGrannyModelResTest, AVersionMismatchFailsBeforeTheFileIsRead) {
    m_runtime.SetVersionsMatch(false);
    EXPECT_FALSE(Load(ModelFile()));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"doesn't match the .h file used during compilation"}));
    EXPECT_EQ(m_boxes.ShownBoxes()[0].title, "Error");
    EXPECT_EQ(m_runtime.CountCalls("ReadEntireFileFromMemory"), 0);
}

TEST_F(C3dGrannyModelResTest, AMissingFileShowsItsName) {
    EXPECT_FALSE(m_model.Load("model\\3dmob\\m_3.gr2"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cannot find File : model\\3dmob\\m_3.gr2"}));
}

TEST_F(C3dGrannyModelResTest, AFileTheRuntimeCannotReadFails) {
    // The file exists but its content was not registered with the fake, so the failure comes from
    // the runtime's read and not from the file lookup.
    testkit::WriteDiskFile(m_client.File("data/model/3dmob/m_3.gr2"), "not a model");
    EXPECT_FALSE(m_model.Load("model\\3dmob\\m_3.gr2"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unable to load file .gr2 (C3dGrannyModelRes :: Load)"}));
}

TEST_F(C3dGrannyModelResTest, AFileWithoutFileDataOrWithoutAModelFails) {
    FakeSkinnedFileDesc noInfo = ModelFile();
    noInfo.withFileInfo = false;
    EXPECT_FALSE(Load(noInfo));
    // The four sections are freed even though the load fails. What the failed load still holds is
    // given back by Reset, which is why the live objects are counted only after it.
    EXPECT_EQ(m_runtime.CountCalls("FreeFileSection"), 4);
    m_model.Reset();
    EXPECT_EQ(m_runtime.LiveObjectCount(), 0);

    FakeSkinnedFileDesc noModel = ModelFile();
    noModel.models.clear();
    EXPECT_FALSE(Load(noModel));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unable to access file data .gr2",
                                                    "Unable to access file data .gr2"}));
    // The call log was not cleared in between, so this covers both failed loads.
    EXPECT_EQ(m_runtime.CountCalls("InstantiateModel"), 0);
}

TEST_F(C3dGrannyModelResTest, ResetFreesEverythingTheLoadMade) {
    ASSERT_TRUE(Load(ModelFile()));
    EXPECT_GT(m_runtime.LiveObjectCount(), 0);
    m_model.Reset();
    EXPECT_EQ(m_runtime.LiveObjectCount(), 0);
    EXPECT_EQ(m_model.GetMeshCount(), 0);
    EXPECT_EQ(m_model.GetTextureCount(), 0);
    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int32_t triangles = 0;
    C3dMatrix matrix;
    // After Reset the model can still be called: a mesh number that was valid before now yields
    // null instead of stale pointers.
    EXPECT_EQ(m_model.GetMeshDrawData(kBody, texture, indices, triangles, matrix, nullptr), nullptr);
    EXPECT_EQ(m_model.UpdatePose(1.0f, nullptr), nullptr);
}

TEST_F(C3dGrannyModelResTest, TheResourceCacheLoadsItFromTheModelFolder) {
    WriteModel("m_3.gr2", ModelFile());
    // The name given to the cache has no folder; the registration supplies it. ReleaseAll must
    // come before the count, since until then the cache owns the model and its runtime objects.
    CResourceCache cache;
    RegisterGrannyModelResType(cache);
    auto* model = dynamic_cast<C3dGrannyModelRes*>(cache.GetRes("m_3.gr2"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetModelNumber(), 3);
    EXPECT_EQ(model->GetMeshCount(), 2);
    cache.ReleaseAll();
    EXPECT_EQ(m_runtime.LiveObjectCount(), 0);
}

// Texture tests read the made texture's first pixels back.
TEST_F(C3dGrannyModelResTest, AColourMapBecomesAnOpaqueTextureWhenItHasNoAlpha) {
    ASSERT_TRUE(Load(ModelFile()));
    const GrannyTextureRecord* record = m_model.GetTextureRecord(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "body.tga");
    ASSERT_NE(record->texture, nullptr);
    EXPECT_EQ(record->texture->GetPixelKind(), PIXELKIND_1555);
    platform::Surface& surface = *record->texture->GetDeviceSurface();
    // R 0x10 G 0x20 B 0x30 with alpha forced to 255: top five bits of each.
    EXPECT_EQ(ReadPixel(surface, 0, 0), 0x8000u | (0x02u << 10) | (0x04u << 5) | 0x06u);
    // The second pixel is F8 00 08. Red is 0xF8 >> 3 = 0x1F, blue is 0x08 >> 3 = 1, and the top
    // bit is set although the stored alpha is 0.
    EXPECT_EQ(ReadPixel(surface, 1, 0), 0x8000u | (0x1Fu << 10) | 0x01u);
    EXPECT_EQ(Draw(kBody).texture, record->texture.get());
}

TEST_F(C3dGrannyModelResTest, AColourMapWithAlphaKeepsItsAlpha) {
    FakeSkinnedFileDesc file = ModelFile();
    file.textures[0].hasAlpha = true;
    file.textures[0].rgba = {0x10, 0x20, 0x30, 0x80, 0xF0, 0x00, 0x00, 0xF0};
    ASSERT_TRUE(Load(file));
    const GrannyTextureRecord* record = m_model.GetTextureRecord(0);
    ASSERT_NE(record->texture, nullptr);
    EXPECT_EQ(record->texture->GetPixelKind(), PIXELKIND_4444);
    // Four bits of each channel remain, with alpha on top: A 0x80, R 0x10, G 0x20, B 0x30 give 8,
    // 1, 2, 3. The second pixel has only alpha and red at 0xF0, giving 0xFF00.
    EXPECT_EQ(ReadPixel(*record->texture->GetDeviceSurface(), 0, 0), 0x8123u);
    EXPECT_EQ(ReadPixel(*record->texture->GetDeviceSurface(), 1, 0), 0xFF00u);
}

struct UnusableTextureCase {
    int32_t textureType;
    int32_t imageCount;
    int32_t width;
};

class C3dGrannyUnusableTextureTest : public C3dGrannyModelResTest,
                                     public ::testing::WithParamInterface<UnusableTextureCase> {};

TEST_P(C3dGrannyUnusableTextureTest, LeavesTheRecordEmptyWithTheBox) {
    FakeSkinnedFileDesc file = ModelFile();
    file.textures[0].textureType = GetParam().textureType;
    file.textures[0].imageCount = GetParam().imageCount;
    // The pixel bytes stay as they were, 8 for 2 x 1 pixels. A width of 3 would need 3 * 1 * 4 =
    // 12 bytes, so reading by size alone would run past the end.
    file.textures[0].width = GetParam().width;
    // A texture that cannot be used does not fail the load. Its record stays in place without a
    // texture, so the record numbers still match the file.
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "This sample only works with single-image : ColorMapTextureType textures"}));
    EXPECT_EQ(m_model.GetTextureRecord(0)->name, "body.tga");
    EXPECT_EQ(m_model.GetTextureRecord(0)->texture, nullptr);
    const DrawData data = Draw(kBody);
    EXPECT_NE(data.vertices, nullptr);  // drawn untextured
    EXPECT_EQ(data.texture, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Textures, C3dGrannyUnusableTextureTest,
                         ::testing::Values(UnusableTextureCase{1, 1, 2},    // not a colour map
                                           UnusableTextureCase{0, 2, 2},    // two images
                                           UnusableTextureCase{0, 0, 2},    // no image
                                           UnusableTextureCase{0, 1, 0},    // no pixels
                                           UnusableTextureCase{0, 1, 3}));  // fewer pixels than its size

TEST_F(C3dGrannyModelResTest, AMaterialTakesTheFirstTextureOfExactlyItsName) {
    struct Case {
        const char* firstName;
        int32_t expectedRecord;
    };
    // The material's texture is the file's second texture, named "body.tga".
    for (const Case& item : {Case{"Body.tga", 1}, Case{"body.tga", 0}}) {
        FakeSkinnedFileDesc file = ModelFile();
        // The copy is made before the first entry is renamed, so the second keeps the name
        // "body.tga".
        file.textures.push_back(file.textures[0]);
        file.textures[0].fileName = item.firstName;
        file.materials[0].diffuseTexture = 1;
        ASSERT_TRUE(Load(file));
        const GrannyMeshRecord& mesh = m_model.GetInstanceRecord()->meshes[kBody];
        ASSERT_EQ(mesh.materialTextures.size(), 1u);
        // The lookup goes by name and not by texture number, and upper and lower case differ.
        // "Body.tga" is passed over and record 1 is found, but with two equal names record 0 wins
        // although the material points at texture 1.
        EXPECT_EQ(mesh.materialTextures[0], m_model.GetTextureRecord(item.expectedRecord)) << item.firstName;
    }
}

TEST_F(C3dGrannyModelResTest, TheTriangleLimitWarnsButTheModelLoads) {
    for (const int32_t triangles : {10000, 10001}) {
        FakeSkinnedFileDesc file = ModelFile();
        // Three indices make a triangle, so 10001 triangles need 30003. They all name vertex 0,
        // which exists, so only the count is unusual.
        file.meshes[kBody].indices.assign(static_cast<size_t>(triangles) * 3, 0);
        // Boxes from the earlier pass are still in the list, so just those added after this point
        // are compared.
        const size_t before = m_boxes.ShownBoxes().size();
        EXPECT_TRUE(Load(file)) << triangles;
        const std::vector<std::string> texts = BoxTexts();
        const std::vector<std::string> shown(texts.begin() + static_cast<std::ptrdiff_t>(before),
                                             texts.end());
        if (triangles > 10000) {
            EXPECT_EQ(shown, (std::vector<std::string>{"too many vertex granny model!"}));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(m_model.GetTriangleCount(kBody), triangles);
    }
}

TEST_F(C3dGrannyModelResTest, AtRestTheRigidMeshGivesItsCopyAndTheIdentity) {
    ASSERT_TRUE(Load(ModelFile()));
    ASSERT_NE(m_model.UpdatePose(0.0f, m_model.GetModelInstance()), nullptr);
    const DrawData data = Draw(kBody);
    EXPECT_EQ(data.vertices, m_model.GetRigidVertices(kBody));
    EXPECT_EQ(data.triangles, 1);
    ASSERT_NE(data.indices, nullptr);
    EXPECT_EQ(data.indices[2], 2);
    // The arm rests at x = 1, yet the matrix is the identity. It holds the movement away from the
    // rest pose, because the vertices are already stored in their resting place.
    EXPECT_TRUE(data.matrix.IsIdentity());
}

TEST_F(C3dGrannyModelResTest, AnAnimationPosesBothKindsOfMesh) {
    WriteMoveAnimation();
    ASSERT_TRUE(Load(ModelFile()));
    m_model.SetDeformTarget(m_target.data(), m_target.size());
    platform::SkinnedModelInstance* instance = m_model.GetModelInstance();
    platform::SkinnedControl* control = m_model.PlayAnimation(1, instance, nullptr, 0);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(m_runtime.GetControlLoopCount(control), 0);

    // Starting the animation makes calls of its own. Clearing here leaves only those of
    // UpdatePose.
    m_runtime.ClearCalls();
    ASSERT_EQ(m_model.UpdatePose(0.5f, instance), m_model.GetInstanceRecord()->worldPose);
    // The order carries the result: the clock is set before the animations are sampled, and the
    // world pose is built from that sample. The arguments (0,2) cover the two bones from bone 0.
    // Finished controls are freed last, so they are still present during sampling.
    EXPECT_EQ(m_runtime.Calls(),
              (std::vector<std::string>{"SetModelClock(0.500000)", "SampleModelAnimations(0,2)",
                                        "BuildWorldPose(0,2)", "FreeCompletedModelControls()"}));

    // The arm moved 5 units along z.
    const DrawData rigid = Draw(kBody);
    EXPECT_EQ(rigid.matrix.GetTranslation(), C3dVector(0, 0, 5));
    const DrawData skinned = Draw(kSkin);
    ASSERT_EQ(skinned.vertices, m_target.data());
    // The deformed vertices already contain the pose. A matrix other than the identity would move
    // them twice.
    EXPECT_TRUE(skinned.matrix.IsIdentity());
    EXPECT_EQ(skinned.triangles, 2);
    EXPECT_EQ(m_target[0].position[2], 0.0f);  // on the root
    // x stays 1 and does not become 2, because the arm's resting offset of one unit is taken out
    // before the pose is applied.
    EXPECT_EQ(m_target[1].position[0], 1.0f);  // on the arm
    EXPECT_EQ(m_target[1].position[2], 5.0f);
    EXPECT_EQ(m_target[2].position[2], 5.0f);
    EXPECT_EQ(m_target[2].uv[0], 0.0f);
}

TEST_F(C3dGrannyModelResTest, AGivenPoseMovesOnlySkinnedMeshes) {
    ASSERT_TRUE(Load(ModelFile()));
    m_model.SetDeformTarget(m_target.data(), m_target.size());
    m_model.UpdatePose(0.0f, m_model.GetModelInstance());

    // Another pose: every bone lifted 100 units along y.
    platform::SkinnedLocalPose* local = m_runtime.NewLocalPose(2);
    platform::SkinnedWorldPose* pose = m_runtime.NewWorldPose(2);
    platform::SkinnedMatrix4 lift{};
    for (int i = 0; i < 4; ++i) lift.m[i][i] = 1.0f;
    lift.m[3][1] = 100.0f;
    m_runtime.BuildWorldPose(m_model.GetFirstSkeleton(), 0, 2, local, &lift, pose);

    // A rigid mesh ignores the given pose and takes its matrix from the model's own one, which is
    // still at rest.
    EXPECT_TRUE(Draw(kBody, pose).matrix.IsIdentity());
    ASSERT_NE(Draw(kSkin, pose).vertices, nullptr);
    EXPECT_EQ(m_target[0].position[1], 100.0f);
    EXPECT_EQ(m_target[1].position[1], 100.0f);
    // These two poses belong to the test, not to the model, and would be counted as live objects
    // in TearDown.
    m_runtime.FreeWorldPose(pose);
    m_runtime.FreeLocalPose(local);
}

TEST_F(C3dGrannyModelResTest, PlayingWithAControlOnlyReactivatesIt) {
    WriteMoveAnimation();
    ASSERT_TRUE(Load(ModelFile()));
    platform::SkinnedModelInstance* instance = m_model.GetModelInstance();
    platform::SkinnedControl* control = m_model.PlayAnimation(1, instance, nullptr, 3);
    ASSERT_NE(control, nullptr);
    m_runtime.SetControlActive(control, false);

    // When a control is passed in, it is switched on again and returned. The loop count 7 is
    // ignored, so 3 remains, and no second control is made.
    EXPECT_EQ(m_model.PlayAnimation(1, instance, control, 7), control);
    EXPECT_TRUE(m_runtime.IsControlActive(control));
    EXPECT_EQ(m_runtime.GetControlLoopCount(control), 3);
    EXPECT_EQ(m_runtime.CountCalls("PlayControlledAnimation"), 1);

    m_model.StopAnimation(control);
    EXPECT_EQ(m_runtime.LiveCount("control"), 0);
    // Stopping null is allowed, so a caller need not check whether an animation was ever started.
    m_model.StopAnimation(nullptr);
}

TEST_F(C3dGrannyModelResTest, CompletedControlsAreFreedByUpdatePose) {
    WriteMoveAnimation();
    ASSERT_TRUE(Load(ModelFile()));
    platform::SkinnedModelInstance* instance = m_model.GetModelInstance();
    ASSERT_NE(m_model.PlayAnimation(1, instance, nullptr, 1), nullptr);
    // One loop of the 10 second animation is still running at 9.0 and finished at 10.5. The second
    // UpdatePose frees the control, so a pointer kept from PlayAnimation must not be used after
    // that.
    m_model.UpdatePose(9.0f, instance);
    EXPECT_EQ(m_runtime.LiveCount("control"), 1);
    m_model.UpdatePose(10.5f, instance);
    EXPECT_EQ(m_runtime.LiveCount("control"), 0);
}

TEST_F(C3dGrannyModelResTest, WithoutAnAnimationFilePlayGivesNone) {
    ASSERT_TRUE(Load(ModelFile()));
    EXPECT_EQ(m_model.PlayAnimation(2, m_model.GetModelInstance(), nullptr, 0), nullptr);
    EXPECT_EQ(m_model.PlayAnimation(9, m_model.GetModelInstance(), nullptr, 0), nullptr);
    // Play returns null before it reaches the runtime, so no control is left behind to free.
    EXPECT_EQ(m_runtime.CountCalls("PlayControlledAnimation"), 0);
}

TEST_F(C3dGrannyModelResTest, TheHairPivotRecordFollowsItsMesh) {
    WriteMoveAnimation();
    FakeSkinnedFileDesc file = ModelFile();
    file.meshes.push_back(RigidMesh("long_hair_pivot"));
    // The new mesh is third in the file and third in the model, so its number is 2 in both lists.
    file.models[0].meshes.push_back(2);

    ASSERT_TRUE(Load(file));
    EXPECT_FALSE(m_model.FindHairPivot());  // no record yet
    Draw(2);                                // nothing to write into

    GrannyHairPivot pivot;
    pivot.meshIndex = -1;
    // The model writes into this record during later draws, so the record must stay alive as long
    // as meshes are drawn.
    m_model.SetHairPivot(&pivot);
    ASSERT_TRUE(m_model.FindHairPivot());
    EXPECT_EQ(pivot.meshIndex, 2);

    platform::SkinnedModelInstance* instance = m_model.GetModelInstance();
    ASSERT_NE(m_model.PlayAnimation(1, instance, nullptr, 0), nullptr);
    for (const float seconds : {0.2f, 0.4f}) {
        m_model.UpdatePose(seconds, instance);
        // Resetting the matrix before each round keeps a value from the previous draw from passing
        // as a new one.
        pivot.matrix = C3dMatrix();
        Draw(kBody);
        EXPECT_TRUE(pivot.matrix.IsIdentity()) << "only the hair pivot mesh publishes";
        const DrawData data = Draw(2);
        EXPECT_EQ(pivot.matrix, data.matrix);
        EXPECT_FLOAT_EQ(pivot.matrix.GetTranslation().z, seconds * 10.0f);
    }
}

TEST_F(C3dGrannyModelResTest, WithoutAHairPivotMeshNoneIsFound) {
    ASSERT_TRUE(Load(ModelFile()));
    GrannyHairPivot pivot;
    pivot.meshIndex = -1;
    m_model.SetHairPivot(&pivot);
    EXPECT_FALSE(m_model.FindHairPivot());
    // A failed search leaves the record's mesh number as it was.
    EXPECT_EQ(pivot.meshIndex, -1);
}

TEST_F(C3dGrannyModelResTest, BindingToAnotherSkeletonFollowsItsBones) {
    ASSERT_TRUE(Load(ModelFile()));
    C3dGrannyModelRes other;
    FakeSkinnedFileDesc otherFile = ModelFile();
    otherFile.skeletons[0].name = "rider";
    otherFile.skeletons[0].bones.push_back({"saddle", 0, {0, 5, 0}});
    // The bones are now root, saddle, arm. The arm moves from index 1 to 2, so a binding that kept
    // the old numbers would follow the saddle.
    std::swap(otherFile.skeletons[0].bones[1], otherFile.skeletons[0].bones[2]);
    otherFile.skeletons[0].bones[2].parent = 0;
    WriteModel("m_4.gr2", otherFile);
    ASSERT_TRUE(other.Load("model\\3dmob\\m_4.gr2"));

    m_runtime.ClearCalls();
    m_model.BindToSkeletonOf(other);
    EXPECT_EQ(m_runtime.Calls(), (std::vector<std::string>{"NewMeshBinding(body,skeleton,rider)",
                                                           "NewMeshBinding(skin,skeleton,rider)"}));
    platform::SkinnedModelRuntime& runtime = m_runtime;
    const int32_t* bones =
        runtime.GetMeshBindingToBoneIndices(m_model.GetInstanceRecord()->meshes[kBody].binding);
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(bones[0], 2);  // "arm" is the third bone of the rider
    other.Reset();
}

TEST_F(C3dGrannyModelResTest, AMeshWhoseBonesTheOtherSkeletonLacksDrawsNothing) {
    ASSERT_TRUE(Load(ModelFile()));
    C3dGrannyModelRes other;
    FakeSkinnedFileDesc otherFile = ModelFile();
    // The body mesh hangs on "arm" alone. With that name gone from the other skeleton, there is
    // nothing to bind it to.
    otherFile.skeletons[0].bones[1].name = "wing";
    WriteModel("m_4.gr2", otherFile);
    ASSERT_TRUE(other.Load("model\\3dmob\\m_4.gr2"));
    m_model.BindToSkeletonOf(other);
    EXPECT_EQ(Draw(kBody).vertices, nullptr);
    other.Reset();
}

// Damaged data from the file: nothing is read outside the lists.
TEST_F(C3dGrannyModelResTest, IndicesNamingMissingVerticesDrawNothing) {
    FakeSkinnedFileDesc file = ModelFile();
    // Three vertices allow the indices 0 to 2, so 3 is the first one outside. The bad mesh alone
    // is dropped; the skinned mesh still draws.
    file.meshes[kBody].indices = {0, 1, 3};
    ASSERT_TRUE(Load(file));
    m_model.SetDeformTarget(m_target.data(), m_target.size());
    EXPECT_EQ(Draw(kBody).vertices, nullptr);
    EXPECT_NE(Draw(kSkin).vertices, nullptr);
}

TEST_F(C3dGrannyModelResTest, AnIndexCountNotAMultipleOfThreeDrawsWholeTriangles) {
    FakeSkinnedFileDesc file = ModelFile();
    // Four indices make 4 / 3 = 1 whole triangle, and the one left over is ignored.
    file.meshes[kBody].indices = {0, 1, 2, 1};
    ASSERT_TRUE(Load(file));
    const DrawData data = Draw(kBody);
    EXPECT_NE(data.vertices, nullptr);
    EXPECT_EQ(data.triangles, 1);
}

TEST_F(C3dGrannyModelResTest, AMaterialIndexOutsideTheMaterialsGivesNoTexture) {
    // With one material only index 0 is valid, so 1 and -1 are the nearest values outside on
    // either side. The mesh is still drawn, just without a texture.
    for (const int32_t material : {1, -1}) {
        FakeSkinnedFileDesc file = ModelFile();
        file.meshes[kBody].triangleGroups[0].materialIndex = material;
        ASSERT_TRUE(Load(file));
        const DrawData data = Draw(kBody);
        EXPECT_NE(data.vertices, nullptr) << material;
        EXPECT_EQ(data.texture, nullptr) << material;
    }
    FakeSkinnedFileDesc noGroups = ModelFile();
    noGroups.meshes[kBody].triangleGroups.clear();
    ASSERT_TRUE(Load(noGroups));
    EXPECT_EQ(Draw(kBody).texture, nullptr);
}

TEST_F(C3dGrannyModelResTest, ASkinnedMeshLargerThanTheDeformTargetDrawsNothing) {
    ASSERT_TRUE(Load(ModelFile()));
    EXPECT_EQ(Draw(kSkin).vertices, nullptr);  // no target yet
    std::vector<platform::SkinnedVertex> small(2);
    // The size is given in vertices, not bytes. The skinned mesh needs 3: a target of 2 is refused
    // before DeformVertices is called, and one of exactly 3 is enough.
    m_model.SetDeformTarget(small.data(), small.size());
    EXPECT_EQ(Draw(kSkin).vertices, nullptr);
    EXPECT_EQ(m_runtime.CountCalls("DeformVertices"), 0);
    std::vector<platform::SkinnedVertex> exact(3);
    m_model.SetDeformTarget(exact.data(), exact.size());
    EXPECT_EQ(Draw(kSkin).vertices, exact.data());
}

TEST_F(C3dGrannyModelResTest, AMeshWithoutADeformerShowsTheBoxAndDrawsNothing) {
    FakeSkinnedFileDesc file = ModelFile();
    file.meshes[kSkin].deformable = false;
    // The load succeeds although the box is shown. Only drawing the skinned mesh fails, since a
    // rigid mesh needs no deformer.
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Granny didn't find a matching deformer for the vertex format used by mesh"}));
    m_model.SetDeformTarget(m_target.data(), m_target.size());
    EXPECT_EQ(Draw(kSkin).vertices, nullptr);
    EXPECT_NE(Draw(kBody).vertices, nullptr);
}

TEST_F(C3dGrannyModelResTest, AnUnknownMeshIndexGivesNothing) {
    ASSERT_TRUE(Load(ModelFile()));
    for (const int32_t mesh : {-1, 2}) {
        EXPECT_EQ(Draw(mesh).vertices, nullptr);
        EXPECT_EQ(m_model.GetRigidVertices(mesh), nullptr);
        EXPECT_EQ(m_model.GetTriangleCount(mesh), 0);
    }
}

// Screen rectangles: the pick box 100 units in front of the camera.
class C3dGrannyScreenRectTest : public C3dGrannyModelResTest {
protected:
    void SetUp() override {
        // The base set-up has to come first because loading makes textures, which need the
        // graphics device.
        C3dGrannyModelResTest::SetUp();
        ASSERT_TRUE(Load(ModelFile()));
    }

    // The first matrix is the identity, so the box centre is already in camera space and its z is
    // the depth. The eye is passed separately and affects the box's height, not where the box
    // stands.
    bool Rect(const C3dVector& centre, const C3dVector& eye) {
        C3dMatrix place;
        place.MakeTranslate(centre.x, centre.y, centre.z);
        return m_model.GetScreenRect(m_rect, C3dMatrix(), place, eye);
    }

    GrannyScreenRect m_rect;
};

TEST_F(C3dGrannyScreenRectTest, ABoxAheadIsCentredAndVisible) {
    EXPECT_TRUE(Rect({0, 0, 100}, {0, -100, 0}));
    EXPECT_FLOAT_EQ((m_rect.left + m_rect.right) / 2.0f, 320.0f);
    EXPECT_FLOAT_EQ((m_rect.top + m_rect.bottom) / 2.0f, 240.0f);
    // This is one over the depth: 1 / 100.
    EXPECT_FLOAT_EQ(m_rect.oow, 0.01f);
    // Half the side is the square root of size² / 2. With the default size 10 that is sqrt(50),
    // about 7.07, which is then scaled by the projection and by 1 / depth.
    const float halfSide = std::sqrt(50.0f);
    EXPECT_FLOAT_EQ(m_rect.right - m_rect.left, 2.0f * halfSide * g_renderer->GetProjScaleX() * 0.01f);
}

TEST_F(C3dGrannyScreenRectTest, TheHeightBlendsFromFarToNearAsTheEyeRises) {
    // Near size is 10 and far size 30. From the side the half height is sqrt(30² / 2) = sqrt(450),
    // and from above it is sqrt(50).
    m_model.SetPickBox({0, 0, 0}, 10.0f, 30.0f);
    Rect({0, 0, 100}, {100, 0, 0});  // level with the box: the far size
    EXPECT_FLOAT_EQ(m_rect.bottom - m_rect.top,
                    2.0f * std::sqrt(450.0f) * g_renderer->GetProjScaleY() * 0.01f);
    Rect({0, 0, 100}, {0, -100, 0});  // straight above: the near size
    EXPECT_FLOAT_EQ(m_rect.bottom - m_rect.top,
                    2.0f * std::sqrt(50.0f) * g_renderer->GetProjScaleY() * 0.01f);
    EXPECT_TRUE(std::isfinite(m_rect.top));
    // Here the eye vector has length zero. Dividing by that length would give NaN, so the
    // rectangle is checked to be finite.
    Rect({0, 0, 100}, {0, 0, 0});  // the eye at the box itself
    EXPECT_TRUE(std::isfinite(m_rect.top));
}

TEST_F(C3dGrannyScreenRectTest, TheOffsetIsTurnedHalfWayAroundZ) {
    m_model.SetPickBox({5, 0, 0}, 10.0f, 10.0f);
    Rect({0, 0, 100}, {0, -100, 0});
    // Half a turn around z makes the offset +5 into -5, so the centre moves left of 320 by 5 *
    // scale / 100.
    EXPECT_FLOAT_EQ((m_rect.left + m_rect.right) / 2.0f, 320.0f - 5.0f * g_renderer->GetProjScaleX() * 0.01f);
}

struct VisibilityCase {
    C3dVector centre;
    bool visible;
};

class C3dGrannyVisibilityTest : public C3dGrannyScreenRectTest,
                                public ::testing::WithParamInterface<VisibilityCase> {};

// One axis with an edge on screen is enough to count as visible. A box far above the screen is
// therefore kept if its x range is on screen, and is hidden only when x is off as well. A box at
// depth 0 is hidden, since it has no 1 / depth to project with.
TEST_P(C3dGrannyVisibilityTest, OnlyABoxWithEveryEdgeOffScreenIsHidden) {
    EXPECT_EQ(Rect(GetParam().centre, {0, -100, 0}), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, C3dGrannyVisibilityTest,
    ::testing::Values(VisibilityCase{{0, -10000, 100}, true},       // far above, x on screen
                      VisibilityCase{{-10000, 0, 100}, true},       // far left, y on screen
                      VisibilityCase{{10000, -10000, 100}, false},  // off to the upper right
                      VisibilityCase{{-10000, 10000, 100}, false},  // off to the lower left
                      VisibilityCase{{0, 0, 0}, false}));           // at the eye

}  // namespace
