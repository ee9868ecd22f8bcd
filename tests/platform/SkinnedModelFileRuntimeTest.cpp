/*
 * Checks a model runtime from the file image to the posed vertices. A text description is parsed,
 * written to a binary image and loaded, so the parser and the writer take part as well. To
 * animate, a test instantiates a model, plays an animation on it, sets the clock, samples a local
 * pose and builds a world pose, whose composites carry rest positions to posed ones. Meshes find
 * their composites through a binding that maps their bones to skeleton indices. Poses, bindings,
 * instances and files are made and freed by calls on the same runtime, the file last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/SkinnedModelFile.h"
#include "platform/SkinnedModelFileRuntime.h"
#include "platform/SkinnedModelText.h"
#include "support/SourceTree.h"

namespace {

using platform::SkinnedMatrix4;
using platform::SkinnedModelFileRuntime;
using platform::SkinnedVertex;

// Leaves room for single-precision rounding and for the seven decimals of 0.7071068 in the
// description.
constexpr float kTolerance = 1e-5f;
// Sine and cosine of 45 degrees, about 0.7071: both coordinates of (1, 0, 0) after that turn about
// z.
const float kHalfRoot2 = std::sqrt(0.5f);

// Two skeletons that share bone names in different orders, a rigid mesh on
// the arm, a skinned sleeve across root and arm, a mesh on a bone that no
// skeleton has, and animations:
//   bend   puts the arm at (1, 0, 0) turned 90 degrees about z;
//   slide  moves the root along x from 0 to 2 in the first second (turning it
//          90 degrees about z) and scales it from 1 to 2 in the next;
//   turn   turns the root 90 degrees about z, its last key written as the
//          negated quaternion of that turn.
const char* const kDescription = R"(
texture checks.bmp 2 1 FF000080FFFFFFFF
texture opaque.bmp 1 1 102030FF
material skin checks.bmp
material bare -
skeleton body
bone root -     0 0 0   0 0 0 1   1 1 1
bone arm  root  1 0 0   0 0 0 1   1 1 1
skeleton other
bone arm   -    0 0 0   0 0 0 1   1 1 1
bone extra -    0 0 0   0 0 0 1   1 1 1
bone root  -    0 0 0   0 0 0 1   1 1 1
mesh stick rigid
meshbone arm
meshmaterial bare
vertex 2 0 0   1 0 0   0.25 0.75
vertex 1 0 0   1 0 0   0 0
vertex 1 1 0   1 0 0   1 1
triangle 0 1 2
group bare 0 3
mesh sleeve skinned
meshbone arm
meshbone root
meshmaterial skin
meshmaterial bare
vertex 2 0 0   1 0 0   0.5 0.5   arm 0.5 root 0.5
vertex 2 0 0   0 0 1   0 1       arm 1
vertex 0 0 0   0 1 0   1 0       root 1
triangle 0 1 2
triangle 2 1 0
group skin 0 3
group bare 3 3
mesh hat skinned
meshbone head
vertex 0 0 0   0 0 1   0 0   head 1
model body body stick sleeve
model stray other hat
animation bend 2
key arm 0   1 0 0   0 0 0.7071068 0.7071068   1 1 1
animation slide 2
key root 0   0 0 0   0 0 0 1                   1 1 1
key root 1   2 0 0   0 0 0.7071068 0.7071068   1 1 1
key root 2   2 0 0   0 0 0.7071068 0.7071068   2 2 2
animation tail 1
key tail 0   0 0 0   0 0 0 1   1 1 1
animation turn 1
key root 0   0 0 0   0 0 0 1                     1 1 1
key root 1   0 0 0   0 0 -0.7071068 -0.7071068   1 1 1
)";

// Loads the description afresh for each test, so a test may free sections without affecting
// another. The indices passed to the accessors follow the order of the description: animations 0
// to 3 are bend, slide, tail and turn, meshes 0 to 2 are stick, sleeve and hat.
class SkinnedModelFileRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const std::optional<platform::SkinnedModelFile> data =
            platform::ParseSkinnedModelText(kDescription, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_file
        // and m_info without checking them.
        ASSERT_TRUE(data) << error;
        m_image = data->Write();
        m_file = m_runtime.ReadEntireFileFromMemory(m_image.size(), m_image.data());
        ASSERT_NE(m_file, nullptr);
        m_info = m_runtime.GetFileInfo(m_file);
        ASSERT_NE(m_info, nullptr);
    }

    void TearDown() override {
        // TearDown runs even if SetUp stopped before a file was loaded, hence the check.
        if (m_file != nullptr) m_runtime.FreeFile(m_file);
    }

    // at() throws for an index past the end, so a missing record fails the test instead of being
    // read from beyond the vector.
    const platform::SkinnedModel* Model(size_t index) const { return m_info->models.at(index); }
    const platform::SkinnedMesh* Mesh(size_t index) const { return m_info->meshes.at(index); }
    const platform::SkinnedAnimation* Animation(size_t index) const { return m_info->animations.at(index); }
    const platform::SkinnedSkeleton* Skeleton(size_t index) const { return m_info->skeletons.at(index); }

    // Samples and poses every bone of the instance at the model clock `seconds`.
    void Pose(platform::SkinnedModelInstance* instance, float seconds, platform::SkinnedWorldPose* world,
              const SkinnedMatrix4* offset = nullptr) {
        // The order matters: sampling takes its time from the instance, so the clock is set first,
        // and the world pose is built from the local one, so that must be filled before. The local
        // pose is scratch for this call. The world pose belongs to the caller and is overwritten
        // in place.
        const platform::SkinnedSkeleton* skeleton = m_runtime.GetSourceSkeleton(instance);
        platform::SkinnedLocalPose* local = m_runtime.NewLocalPose(skeleton->boneCount);
        m_runtime.SetModelClock(instance, seconds);
        m_runtime.SampleModelAnimations(instance, 0, skeleton->boneCount, local);
        m_runtime.BuildWorldPose(skeleton, 0, skeleton->boneCount, local, offset, world);
        m_runtime.FreeLocalPose(local);
    }

    SkinnedModelFileRuntime m_runtime;
    // Kept after loading so that a test can make a damaged copy of it.
    std::vector<uint8_t> m_image;
    platform::SkinnedFile* m_file = nullptr;
    const platform::SkinnedFileInfo* m_info = nullptr;
};

// A point p carried by a matrix as a row vector.
std::vector<float> Apply(const SkinnedMatrix4& m, float x, float y, float z) {
    std::vector<float> out(3);
    // The translation sits in row 3 and is added as it is, since the point's fourth coordinate
    // counts as 1. A turn of 90 degrees about z has the rows (0, 1, 0) and (-1, 0, 0), so it takes
    // (1, 0, 0) to (0, 1, 0).
    for (int c = 0; c < 3; ++c) out[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + m.m[3][c];
    return out;
}

// Compares as many components as `expected` has, so `actual` must point to at least that many: two
// for a uv, three for a position. Callers may pass data() of a temporary vector, which lives until
// the whole call is done.
void ExpectVector(const float* actual, std::vector<float> expected) {
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << "component " << i;
}

// Each refused call differs from the accepted one in a single number, so all four numbers must
// take part in the match.
TEST_F(SkinnedModelFileRuntimeTest, AcceptsOnlyTheVersionTheGameAsksFor) {
    EXPECT_TRUE(m_runtime.VersionsMatch(2, 1, 0, 5));
    EXPECT_FALSE(m_runtime.VersionsMatch(2, 1, 0, 6));
    EXPECT_FALSE(m_runtime.VersionsMatch(2, 1, 1, 5));
    EXPECT_FALSE(m_runtime.VersionsMatch(2, 2, 0, 5));
    EXPECT_FALSE(m_runtime.VersionsMatch(3, 1, 0, 5));
}

TEST_F(SkinnedModelFileRuntimeTest, FileInfoListsTheRecordsInFileOrder) {
    ASSERT_EQ(m_info->textures.size(), 2u);
    EXPECT_EQ(m_info->textures[0]->fileName, "checks.bmp");
    EXPECT_EQ(m_info->textures[0]->width, 2);
    EXPECT_EQ(m_info->textures[0]->height, 1);
    EXPECT_EQ(m_info->textures[0]->imageCount, 1);
    EXPECT_EQ(m_info->textures[0]->textureType, platform::kSkinnedColourMapTexture);
    ASSERT_EQ(m_info->materials.size(), 2u);
    EXPECT_EQ(m_info->materials[1]->name, "bare");
    ASSERT_EQ(m_info->skeletons.size(), 2u);
    EXPECT_EQ(Skeleton(0)->name, "body");
    EXPECT_EQ(Skeleton(1)->boneCount, 3);
    ASSERT_EQ(m_info->meshes.size(), 3u);
    EXPECT_EQ(Mesh(1)->name, "sleeve");
    ASSERT_EQ(Mesh(1)->materialBindings.size(), 2u);
    // Records refer to one another by pointer, and these are the same pointers as in the file's
    // lists, so comparing addresses is enough.
    EXPECT_EQ(Mesh(1)->materialBindings[0], m_info->materials[0]);
    ASSERT_EQ(Mesh(1)->triangleGroups.size(), 2u);
    EXPECT_EQ(Mesh(1)->triangleGroups[1].materialIndex, 1);
    // Groups count indices, not triangles: the second triangle of the sleeve covers indices 3 to
    // 5.
    EXPECT_EQ(Mesh(1)->triangleGroups[1].firstIndex, 3);
    EXPECT_EQ(Mesh(1)->triangleGroups[1].indexCount, 3);
    ASSERT_EQ(m_info->models.size(), 2u);
    EXPECT_EQ(Model(0)->skeleton, Skeleton(0));
    EXPECT_EQ(Model(0)->meshBindings, (std::vector<const platform::SkinnedMesh*>{Mesh(0), Mesh(1)}));
    ASSERT_EQ(m_info->animations.size(), 4u);
    EXPECT_EQ(Animation(1)->name, "slide");
    EXPECT_EQ(Animation(1)->duration, 2.0f);
}

TEST_F(SkinnedModelFileRuntimeTest, DamagedImagesGiveNoFile) {
    // An empty image, an image without its last byte and plain text each give null rather than a
    // partly filled file.
    EXPECT_EQ(m_runtime.ReadEntireFileFromMemory(0, nullptr), nullptr);
    const std::vector<uint8_t> truncated(m_image.begin(), m_image.end() - 1);
    EXPECT_EQ(m_runtime.ReadEntireFileFromMemory(truncated.size(), truncated.data()), nullptr);
    const std::string garbage = "not a model at all";
    EXPECT_EQ(m_runtime.ReadEntireFileFromMemory(garbage.size(), garbage.data()), nullptr);
}

TEST_F(SkinnedModelFileRuntimeTest, TexturesCopyRowsAtTheCallersStride) {
    const platform::SkinnedTexture* checks = m_info->textures[0];
    // One pixel of checks.bmp has alpha 0x80, while the only pixel of opaque.bmp has 0xFF and so
    // does not count as alpha.
    EXPECT_TRUE(m_runtime.TextureHasAlpha(checks));
    EXPECT_FALSE(m_runtime.TextureHasAlpha(m_info->textures[1]));

    // A row of two pixels takes 2 * 4 = 8 bytes, so a stride of 12 leaves 4 bytes of padding. The
    // fill value 0xEE shows that the copy does not write them.
    std::vector<uint8_t> pixels(12, 0xEE);
    ASSERT_TRUE(m_runtime.CopyTextureImageRgba8888(checks, 0, 0, 2, 1, 12, pixels.data()));
    EXPECT_EQ(pixels,
              (std::vector<uint8_t>{0xFF, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE}));

    // Each call breaks one condition: there is a single image, so a 1 is refused in either index;
    // 4 by 4 is not the texture's size; a stride of 4 is less than the 8 bytes of a row. The wrong
    // size has to be refused before anything is written, because 4 rows of 16 bytes would overrun
    // the 12-byte buffer.
    EXPECT_FALSE(m_runtime.CopyTextureImageRgba8888(checks, 1, 0, 2, 1, 8, pixels.data()));
    EXPECT_FALSE(m_runtime.CopyTextureImageRgba8888(checks, 0, 1, 2, 1, 8, pixels.data()));
    EXPECT_FALSE(m_runtime.CopyTextureImageRgba8888(checks, 0, 0, 4, 4, 16, pixels.data()));
    EXPECT_FALSE(m_runtime.CopyTextureImageRgba8888(checks, 0, 0, 2, 1, 4, pixels.data()));

    EXPECT_EQ(
        m_runtime.GetMaterialTextureByType(m_info->materials[0], platform::kSkinnedDiffuseColourTexture),
        checks);
    // Null stands both for a type the material has no texture for and for a material described
    // with "-", so a caller has to check the result.
    EXPECT_EQ(m_runtime.GetMaterialTextureByType(m_info->materials[0], 0), nullptr);
    EXPECT_EQ(
        m_runtime.GetMaterialTextureByType(m_info->materials[1], platform::kSkinnedDiffuseColourTexture),
        nullptr);
}

TEST_F(SkinnedModelFileRuntimeTest, FreeingThePixelSectionKeepsTheRecords) {
    for (int32_t section : {1, 2, 4, 5}) m_runtime.FreeFileSection(m_file, section);
    const platform::SkinnedTexture* checks = m_info->textures[0];
    EXPECT_EQ(checks->fileName, "checks.bmp");
    EXPECT_EQ(checks->width, 2);
    EXPECT_TRUE(m_runtime.TextureHasAlpha(checks));
    std::vector<uint8_t> pixels(8);
    // Image, size and stride are right here, so it is the freed pixels that make the copy fail.
    // The alpha question above is still answered, so it does not need them.
    EXPECT_FALSE(m_runtime.CopyTextureImageRgba8888(checks, 0, 0, 2, 1, 8, pixels.data()));
    // Meshes and skeletons are still whole.
    EXPECT_EQ(m_runtime.GetMeshIndexCount(Mesh(1)), 6);
    EXPECT_EQ(m_runtime.GetMeshVertexCount(Mesh(1)), 3);
    EXPECT_EQ(Skeleton(0)->boneCount, 2);
}

TEST_F(SkinnedModelFileRuntimeTest, MeshQueries) {
    EXPECT_TRUE(m_runtime.MeshIsRigid(Mesh(0)));
    EXPECT_FALSE(m_runtime.MeshIsRigid(Mesh(1)));
    // An ASSERT, because the buffer below holds six indices and a larger count would make the copy
    // write past its end.
    ASSERT_EQ(m_runtime.GetMeshIndexCount(Mesh(1)), 6);
    std::vector<uint16_t> indices(6);
    m_runtime.CopyMeshIndices(Mesh(1), platform::kSkinnedIndexBytes, indices.data());
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 0}));

    ASSERT_EQ(m_runtime.GetMeshVertexCount(Mesh(0)), 3);
    std::vector<SkinnedVertex> vertices(3);
    m_runtime.CopyMeshVerticesPNT332(Mesh(0), vertices.data());
    ExpectVector(vertices[0].position, {2, 0, 0});
    ExpectVector(vertices[0].normal, {1, 0, 0});
    ExpectVector(vertices[0].uv, {0.25f, 0.75f});
    ExpectVector(vertices[2].position, {1, 1, 0});
}

TEST_F(SkinnedModelFileRuntimeTest, DeformersOnlyForSkinnedPositionNormal) {
    const platform::SkinnedVertexType* skinned = m_runtime.GetMeshVertexType(Mesh(1));
    const platform::SkinnedVertexType* rigid = m_runtime.GetMeshVertexType(Mesh(0));
    EXPECT_NE(skinned, rigid);
    // Null is the answer both for a vertex type without bone weights and for another kind of
    // deformation. Rigid meshes need no deformer, since they follow the composite of one bone.
    EXPECT_EQ(m_runtime.NewMeshDeformer(rigid, platform::kSkinnedDeformPositionNormal), nullptr);
    EXPECT_EQ(m_runtime.NewMeshDeformer(skinned, 1), nullptr);
    platform::SkinnedMeshDeformer* deformer =
        m_runtime.NewMeshDeformer(skinned, platform::kSkinnedDeformPositionNormal);
    EXPECT_NE(deformer, nullptr);
    m_runtime.FreeMeshDeformer(deformer);
}

TEST_F(SkinnedModelFileRuntimeTest, BindingsMapMeshBonesByName) {
    platform::SkinnedMeshBinding* own = m_runtime.NewMeshBinding(Mesh(1), Skeleton(0), Skeleton(0));
    ASSERT_NE(own, nullptr);
    // The table has one entry per bone of the mesh, in the mesh's order (arm, root). Each entry is
    // the index of that bone in the last skeleton passed.
    const int32_t* ownBones = m_runtime.GetMeshBindingToBoneIndices(own);
    EXPECT_EQ(ownBones[0], 1);  // arm
    EXPECT_EQ(ownBones[1], 0);  // root
    m_runtime.FreeMeshBinding(own);

    platform::SkinnedMeshBinding* other = m_runtime.NewMeshBinding(Mesh(1), Skeleton(0), Skeleton(1));
    ASSERT_NE(other, nullptr);
    const int32_t* otherBones = m_runtime.GetMeshBindingToBoneIndices(other);
    // In the second skeleton arm is bone 0, extra bone 1 and root bone 2, so the table reads 0, 2.
    // Using the first skeleton's table of 1, 0 here would move the sleeve by the wrong bones.
    EXPECT_EQ(otherBones[0], 0);
    EXPECT_EQ(otherBones[1], 2);
    m_runtime.FreeMeshBinding(other);

    EXPECT_EQ(m_runtime.NewMeshBinding(Mesh(2), Skeleton(1), Skeleton(1)), nullptr);  // no bone "head"
}

// Root composite after playing "slide" with the loop count and start time
// given, at the model clock given.
struct SamplingCase {
    const char* name;
    // 0 repeats the animation without end.
    int32_t loopCount;
    // The model clock at which the first loop begins, so the animation's own time is the clock
    // minus this.
    float startTime;
    float clock;
    float x;      // root position along x
    float scale;  // root scale
};

// "slide" lasts 2 seconds. Clock 4.5 is 4.5 - 2 * 2 = 0.5 into the third loop, halfway between the
// keys at 0 and 1, so x is 1. With two loops, clock 4.0 is exactly the end and the last key must
// hold; a plain remainder would be 0 and jump back to the first key. Before its start the
// animation shows its first key.
const SamplingCase kSamplingCases[] = {
    {"first key", 1, 0.0f, 0.0f, 0.0f, 1.0f},
    {"between keys", 1, 0.0f, 0.5f, 1.0f, 1.0f},
    {"on a key", 1, 0.0f, 1.0f, 2.0f, 1.0f},
    {"between later keys", 1, 0.0f, 1.5f, 2.0f, 1.5f},
    {"completed holds the end", 1, 0.0f, 5.0f, 2.0f, 2.0f},
    {"forever wraps", 0, 0.0f, 4.5f, 1.0f, 1.0f},
    {"third of three loops", 3, 0.0f, 4.5f, 1.0f, 1.0f},
    {"after two loops", 2, 0.0f, 4.0f, 2.0f, 2.0f},
    {"before the start", 1, 1.0f, 0.5f, 0.0f, 1.0f},
    {"after a late start", 1, 1.0f, 1.5f, 1.0f, 1.0f},
};

TEST_F(SkinnedModelFileRuntimeTest, SamplingFollowsTheControlClock) {
    for (const SamplingCase& sample : kSamplingCases) {
        SCOPED_TRACE(sample.name);
        platform::SkinnedModelInstance* instance = m_runtime.InstantiateModel(Model(0));
        platform::SkinnedControl* control =
            m_runtime.PlayControlledAnimation(sample.startTime, Animation(1), instance);
        ASSERT_NE(control, nullptr);
        // Replaces the single loop that a control plays if no count is set.
        m_runtime.SetControlLoopCount(control, sample.loopCount);
        platform::SkinnedWorldPose* world = m_runtime.NewWorldPose(2);
        Pose(instance, sample.clock, world);
        // The root rests at the origin without turn or scale, so its composite equals its world
        // matrix and its position can be read straight from row 3.
        const SkinnedMatrix4& root = *m_runtime.GetWorldPoseComposite4x4(world, 0);
        EXPECT_NEAR(root.m[3][0], sample.x, kTolerance);
        // A rotation leaves the length of a row unchanged, so with an even scale the length of row
        // 0 is that scale, however far the root has turned.
        const float rowLength = std::hypot(root.m[0][0], root.m[0][1], root.m[0][2]);
        EXPECT_NEAR(rowLength, sample.scale, kTolerance);
        m_runtime.FreeWorldPose(world);
        m_runtime.FreeModelInstance(instance);
    }
}

TEST_F(SkinnedModelFileRuntimeTest, RotationIsBlendedBetweenKeys) {
    platform::SkinnedModelInstance* instance = m_runtime.InstantiateModel(Model(0));
    ASSERT_NE(m_runtime.PlayControlledAnimation(0.0f, Animation(1), instance), nullptr);
    platform::SkinnedWorldPose* world = m_runtime.NewWorldPose(2);
    // At 0.5 the position is halfway as well, at x = 1, which is added to the turned point in the
    // expectation below.
    Pose(instance, 0.5f, world);
    const SkinnedMatrix4& root = *m_runtime.GetWorldPoseComposite4x4(world, 0);
    // Halfway from no turn to 90 degrees about z: (1, 0, 0) turns to 45 degrees.
    ExpectVector(Apply(root, 1, 0, 0).data(), {1.0f + kHalfRoot2, kHalfRoot2, 0});
    m_runtime.FreeWorldPose(world);
    m_runtime.FreeModelInstance(instance);
}

TEST_F(SkinnedModelFileRuntimeTest, RotationTakesTheShorterArc) {
    platform::SkinnedModelInstance* instance = m_runtime.InstantiateModel(Model(0));
    ASSERT_NE(m_runtime.PlayControlledAnimation(0.0f, Animation(3), instance), nullptr);
    platform::SkinnedWorldPose* world = m_runtime.NewWorldPose(2);
    // A quaternion and its negative are the same turn, but the dot product of these two keys is
    // -0.7071. Blended as written, they would meet at -135 degrees and carry (1, 0, 0) to
    // (-0.7071, -0.7071, 0). Negating one of them first gives the 45 degrees expected here.
    Pose(instance, 0.5f, world);
    const SkinnedMatrix4& root = *m_runtime.GetWorldPoseComposite4x4(world, 0);
    ExpectVector(Apply(root, 1, 0, 0).data(), {kHalfRoot2, kHalfRoot2, 0});
    m_runtime.FreeWorldPose(world);
    m_runtime.FreeModelInstance(instance);
}

TEST_F(SkinnedModelFileRuntimeTest, ControlsStopCountingWhenInactiveOrFreed) {
    platform::SkinnedModelInstance* instance = m_runtime.InstantiateModel(Model(0));
    platform::SkinnedControl* control = m_runtime.PlayControlledAnimation(0.0f, Animation(1), instance);
    ASSERT_NE(control, nullptr);
    platform::SkinnedWorldPose* world = m_runtime.NewWorldPose(2);
    // This reference shows each new pose, because the calls below rebuild the same world pose in
    // place.
    const SkinnedMatrix4& root = *m_runtime.GetWorldPoseComposite4x4(world, 0);

    // An inactive control leaves the bones at rest but is not lost: once active again it goes by
    // the clock, without another call to play it.
    m_runtime.SetControlActive(control, false);
    Pose(instance, 0.5f, world);
    EXPECT_NEAR(root.m[3][0], 0.0f, kTolerance);  // rest
    m_runtime.SetControlActive(control, true);
    Pose(instance, 0.5f, world);
    EXPECT_NEAR(root.m[3][0], 1.0f, kTolerance);

    // Not completed yet: freeing completed controls keeps it.
    m_runtime.FreeCompletedModelControls(instance);
    Pose(instance, 1.0f, world);
    EXPECT_NEAR(root.m[3][0], 2.0f, kTolerance);
    // Completed (one loop of 2 seconds): it holds its end until freed, then the rest pose returns.
    Pose(instance, 2.5f, world);
    EXPECT_NEAR(root.m[3][0], 2.0f, kTolerance);
    // The call is given no time, so completion goes by the clock that was set last, here 2.5
    // against an end of 2. The control is gone after this, and `control` must not be used again.
    m_runtime.FreeCompletedModelControls(instance);
    Pose(instance, 2.5f, world);
    EXPECT_NEAR(root.m[3][0], 0.0f, kTolerance);

    platform::SkinnedControl* again = m_runtime.PlayControlledAnimation(0.0f, Animation(1), instance);
    // Freeing a single control does not wait for its end: at clock 0.5 it would still have put the
    // root at x = 1.
    m_runtime.FreeControl(again);
    Pose(instance, 0.5f, world);
    EXPECT_NEAR(root.m[3][0], 0.0f, kTolerance);

    m_runtime.FreeWorldPose(world);
    m_runtime.FreeModelInstance(instance);
}

TEST_F(SkinnedModelFileRuntimeTest, AnimationWithoutBonesOfTheSkeletonDoesNotPlay) {
    platform::SkinnedModelInstance* instance = m_runtime.InstantiateModel(Model(0));
    // "tail" has keys for a bone of that name only, which skeleton body lacks, so there is nothing
    // to play. The instance can still be used and freed afterwards.
    EXPECT_EQ(m_runtime.PlayControlledAnimation(0.0f, Animation(2), instance), nullptr);
    EXPECT_EQ(m_runtime.GetSourceSkeleton(instance), Skeleton(0));
    m_runtime.FreeModelInstance(instance);
}

// The arm rests at (1, 0, 0); "bend" turns it 90 degrees about z where it is,
// so a point at rest (2, 0, 0) on the arm goes to (1, 1, 0).
TEST_F(SkinnedModelFileRuntimeTest, RigidMeshFollowsItsBoneComposite) {
    platform::SkinnedModelInstance* instance = m_runtime.InstantiateModel(Model(0));
    ASSERT_NE(m_runtime.PlayControlledAnimation(0.0f, Animation(0), instance), nullptr);
    platform::SkinnedWorldPose* world = m_runtime.NewWorldPose(2);
    Pose(instance, 0.0f, world);

    platform::SkinnedMeshBinding* binding = m_runtime.NewMeshBinding(Mesh(0), Skeleton(0), Skeleton(0));
    ASSERT_NE(binding, nullptr);
    // The stick lists the arm as its only bone, so entry 0 of the table picks the one composite
    // that moves the whole mesh.
    const int32_t bone = m_runtime.GetMeshBindingToBoneIndices(binding)[0];
    ASSERT_EQ(bone, 1);
    const SkinnedMatrix4& arm = *m_runtime.GetWorldPoseComposite4x4(world, bone);
    // The composites lie in one array in the order of the skeleton's bones, which is what lets
    // entries of a binding index it directly.
    EXPECT_EQ(&arm, m_runtime.GetWorldPoseComposite4x4Array(world) + 1);
    std::vector<SkinnedVertex> vertices(3);
    m_runtime.CopyMeshVerticesPNT332(Mesh(0), vertices.data());
    ExpectVector(Apply(arm, vertices[0].position[0], vertices[0].position[1], vertices[0].position[2]).data(),
                 {1, 1, 0});
    // Seen from the arm's rest origin (1, 0, 0) the point is (0, 1, 0). Turned it becomes (-1, 0,
    // 0), and adding the origin again gives (0, 0, 0).
    ExpectVector(Apply(arm, 1, 1, 0).data(), {0, 0, 0});
    // The pose was made for two bones, so index 2 gives null instead of a pointer past the array.
    EXPECT_EQ(m_runtime.GetWorldPoseComposite4x4(world, 2), nullptr);

    m_runtime.FreeMeshBinding(binding);
    m_runtime.FreeWorldPose(world);
    m_runtime.FreeModelInstance(instance);
}

TEST_F(SkinnedModelFileRuntimeTest, SkinnedMeshDeformsByWeightedComposites) {
    platform::SkinnedModelInstance* instance = m_runtime.InstantiateModel(Model(0));
    ASSERT_NE(m_runtime.PlayControlledAnimation(0.0f, Animation(0), instance), nullptr);
    platform::SkinnedWorldPose* world = m_runtime.NewWorldPose(2);
    SkinnedMatrix4 offset{};
    // The braces above leave all elements 0, so the diagonal is needed to make an identity. Its
    // last 1 carries the translations of the bones through the product.
    for (int i = 0; i < 4; ++i) offset.m[i][i] = 1.0f;
    offset.m[3][2] = 10.0f;  // everything moves 10 along z
    Pose(instance, 0.0f, world, &offset);

    platform::SkinnedMeshBinding* binding = m_runtime.NewMeshBinding(Mesh(1), Skeleton(0), Skeleton(0));
    platform::SkinnedMeshDeformer* deformer = m_runtime.NewMeshDeformer(
        m_runtime.GetMeshVertexType(Mesh(1)), platform::kSkinnedDeformPositionNormal);
    ASSERT_NE(binding, nullptr);
    ASSERT_NE(deformer, nullptr);
    std::vector<SkinnedVertex> target(3);
    // The table is needed because the mesh lists arm first while the composites have root first.
    // Without it the arm's weights would take the root's matrix.
    m_runtime.DeformVertices(deformer, m_runtime.GetMeshBindingToBoneIndices(binding),
                             m_runtime.GetWorldPoseComposite4x4Array(world), 3,
                             m_runtime.GetMeshVertices(Mesh(1)), target.data());

    // Half on the arm ((1, 1, 10)), half on the root ((2, 0, 10)); the normal
    // (1, 0, 0) turns to (0, 1, 0) on the arm and stays on the root.
    ExpectVector(target[0].position, {1.5f, 0.5f, 10});
    // The weighted sum of the two normals is (0.5, 0.5, 0), only 0.7071 long, so it has to be
    // brought back to length 1. The offset's shift along z must not reach normals.
    ExpectVector(target[0].normal, {kHalfRoot2, kHalfRoot2, 0});
    ExpectVector(target[0].uv, {0.5f, 0.5f});
    // Fully on the arm; a normal along the turning axis keeps its direction.
    ExpectVector(target[1].position, {1, 1, 10});
    ExpectVector(target[1].normal, {0, 0, 1});
    ExpectVector(target[1].uv, {0, 1});
    // Fully on the root, which did not move.
    ExpectVector(target[2].position, {0, 0, 10});
    ExpectVector(target[2].normal, {0, 1, 0});

    m_runtime.FreeMeshDeformer(deformer);
    m_runtime.FreeMeshBinding(binding);
    m_runtime.FreeWorldPose(world);
    m_runtime.FreeModelInstance(instance);
}

TEST_F(SkinnedModelFileRuntimeTest, BonesWithoutATrackKeepTheRestPose) {
    platform::SkinnedModelInstance* instance = m_runtime.InstantiateModel(Model(0));
    ASSERT_NE(m_runtime.PlayControlledAnimation(0.0f, Animation(1), instance), nullptr);
    platform::SkinnedWorldPose* world = m_runtime.NewWorldPose(2);
    Pose(instance, 1.0f, world);
    // The root moved to (2, 0, 0) turned 90 degrees; the arm keeps its rest
    // offset from the root, so its rest origin (1, 0, 0) lands on (2, 1, 0).
    const SkinnedMatrix4& arm = *m_runtime.GetWorldPoseComposite4x4(world, 1);
    // Measured from the root, (1, 0, 0) turns to (0, 1, 0), and the root's own (2, 0, 0) is added
    // to that.
    ExpectVector(Apply(arm, 1, 0, 0).data(), {2, 1, 0});
    m_runtime.FreeWorldPose(world);
    m_runtime.FreeModelInstance(instance);
}

TEST_F(SkinnedModelFileRuntimeTest, PosesOnlyTouchTheBonesAsked) {
    platform::SkinnedModelInstance* instance = m_runtime.InstantiateModel(Model(0));
    ASSERT_NE(m_runtime.PlayControlledAnimation(0.0f, Animation(1), instance), nullptr);
    platform::SkinnedLocalPose* local = m_runtime.NewLocalPose(2);
    platform::SkinnedWorldPose* world = m_runtime.NewWorldPose(2);
    m_runtime.SetModelClock(instance, 1.0f);
    // Ranges past the skeleton or the pose are cut to them.
    m_runtime.SampleModelAnimations(instance, 0, 50, local);
    m_runtime.BuildWorldPose(Skeleton(0), 1, 50, local, nullptr, world);
    const SkinnedMatrix4& root = *m_runtime.GetWorldPoseComposite4x4(world, 0);
    EXPECT_NEAR(root.m[3][0], 0.0f, kTolerance);  // bone 0 not built: still the identity
    // The local pose still holds the root's sample, so bone 0 can be built now without sampling
    // again.
    m_runtime.BuildWorldPose(Skeleton(0), 0, 1, local, nullptr, world);
    EXPECT_NEAR(root.m[3][0], 2.0f, kTolerance);
    m_runtime.FreeWorldPose(world);
    m_runtime.FreeLocalPose(local);
    m_runtime.FreeModelInstance(instance);
}

// The example description shipped with the tool stays a model the runtime
// loads, binds and animates.
TEST(SkinnedModelExampleTest, ExampleFlagLoadsAndWaves) {
    // The file is read from the source tree, so a change to the example shows up here. The test
    // relies on its one model with two meshes, one texture and one animation.
    const std::filesystem::path path = testkit::SourcePath("tools/skin/example_flag.txt");
    std::ifstream stream(path, std::ios::binary);
    ASSERT_TRUE(stream) << path;
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::string error;
    const std::optional<platform::SkinnedModelFile> data = platform::ParseSkinnedModelText(text, error);
    ASSERT_TRUE(data) << error;
    const std::vector<uint8_t> image = data->Write();

    SkinnedModelFileRuntime runtime;
    platform::SkinnedFile* file = runtime.ReadEntireFileFromMemory(image.size(), image.data());
    ASSERT_NE(file, nullptr);
    const platform::SkinnedFileInfo& info = *runtime.GetFileInfo(file);
    ASSERT_EQ(info.models.size(), 1u);
    ASSERT_EQ(info.animations.size(), 1u);
    ASSERT_EQ(info.textures.size(), 1u);
    EXPECT_EQ(info.textures[0]->imageCount, 1);
    const platform::SkinnedModel* flag = info.models[0];
    ASSERT_EQ(flag->meshBindings.size(), 2u);
    for (const platform::SkinnedMesh* mesh : flag->meshBindings) {
        platform::SkinnedMeshBinding* binding = runtime.NewMeshBinding(mesh, flag->skeleton, flag->skeleton);
        // An EXPECT lets the loop go on, so each mesh with a bone that the flag's skeleton lacks
        // is named.
        EXPECT_NE(binding, nullptr) << mesh->name;
        runtime.FreeMeshBinding(binding);
    }
    platform::SkinnedModelInstance* instance = runtime.InstantiateModel(flag);
    platform::SkinnedControl* wave = runtime.PlayControlledAnimation(0.0f, info.animations[0], instance);
    ASSERT_NE(wave, nullptr);
    // Needed because clock 2.5 lies past the single loop that a control plays by default; without
    // it the pose would be the end of the first swing.
    runtime.SetControlLoopCount(wave, 0);
    platform::SkinnedLocalPose* local = runtime.NewLocalPose(flag->skeleton->boneCount);
    platform::SkinnedWorldPose* world = runtime.NewWorldPose(flag->skeleton->boneCount);
    runtime.SetModelClock(instance, 2.5f);  // half-way through the third swing: fully turned
    runtime.SampleModelAnimations(instance, 0, flag->skeleton->boneCount, local);
    runtime.BuildWorldPose(flag->skeleton, 0, flag->skeleton->boneCount, local, nullptr, world);
    // The cloth's free corner (1, 2, 0) turns 30 degrees about the pole (the y axis).
    const std::vector<float> corner = Apply(*runtime.GetWorldPoseComposite4x4(world, 1), 1, 2, 0);
    // About (0.8660, 2, -0.5): the height stays 2 because the turn is about the y axis, and the
    // corner swings towards negative z.
    ExpectVector(corner.data(), {std::cos(0.5235988f), 2, -std::sin(0.5235988f)});
    runtime.FreeWorldPose(world);
    runtime.FreeLocalPose(local);
    runtime.FreeModelInstance(instance);
    runtime.FreeFile(file);
}

}  // namespace
