/*
 * Runs the animation store against a fake model runtime and checks which path it picks for a model
 * number and an index, what a load leaves behind and what is freed again. A test describes a file
 * with AnimationFile, WriteAnimation registers it with the runtime and puts the resulting bytes on
 * disk, and the store then finds it by path like any other data file. The store is one shared
 * instance with a shared job name provider, so TearDown has to clear both before it counts the
 * runtime's live objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource/CGrannyAnimStore.h"
#include "support/ClientFolderTest.h"
#include "support/FakeSkinnedModelRuntime.h"

namespace {

using testkit::FakeSkinnedFileDesc;

// An animation file: a model on a two-bone skeleton with one rigid and one
// skinned mesh, and `animationCount` animations.
FakeSkinnedFileDesc AnimationFile(int32_t animationCount) {
    FakeSkinnedFileDesc file;
    // Each bone gives its parent's index, with -1 for the root: arm hangs on root (0) and hand on
    // arm (1). The largest bone count expected after a load is therefore 3.
    file.skeletons = {{"skeleton", {{"root", -1, {0, 0, 0}}, {"arm", 0, {1, 0, 0}}, {"hand", 1, {1, 0, 0}}}}};
    testkit::FakeSkinnedMeshDesc rigid;
    rigid.name = "shield";
    rigid.boneNames = {"arm"};
    rigid.indices = {0, 1, 2};
    rigid.vertices.resize(3);
    testkit::FakeSkinnedMeshDesc skinned = rigid;
    skinned.name = "cape";
    skinned.rigid = false;
    // More vertices than the rigid mesh's three, so the largest deform size can be told apart: 5
    // vertices count, not 3.
    skinned.vertices.resize(5);
    file.meshes = {rigid, skinned};
    file.models = {{"mob", 0, {0, 1}}};
    for (int32_t i = 0; i < animationCount; ++i) {
        // Each animation moves only the arm bone. The names count up from anim0, which is the name
        // the tests look for.
        file.animations.push_back({"anim" + std::to_string(i), 1.0f, {{"arm", {0, 0, 1}}}});
    }
    return file;
}

class CGrannyAnimStoreTest : public testkit::ClientFolderTest {
protected:
    // The store goes first because it still holds runtime objects; counting before that would
    // report them as leaks. The provider is reset because one test installs a lambda that refers
    // to its own local variables, which must not be called from a later test.
    void TearDown() override {
        CGrannyAnimStore::DestroyInstance();
        CGrannyAnimStore::SetJobNameProvider(nullptr);
        EXPECT_EQ(m_runtime.LiveObjectCount(), 0) << "objects of the runtime were not freed";
    }

    // Writes an animation file below the data folder ("model/3dmob_bone/3_move.gr2").
    void WriteAnimation(const std::string& relative, const FakeSkinnedFileDesc& desc) {
        // RegisterFile returns the bytes to write, so the description is reached only by reading
        // the file from disk.
        WriteDataFile(relative, m_runtime.RegisterFile(desc));
    }

    CGrannyAnimStore& Store() { return CGrannyAnimStore::GetInstance(); }

    // Declared before the services that point to it: members are destroyed in reverse order, so
    // the pointer is withdrawn while the runtime still exists.
    testkit::FakeSkinnedModelRuntime m_runtime;
    testkit::ScopedServices m_runtimeServices{platform::Services{.skinnedModels = &m_runtime}};
};

TEST_F(CGrannyAnimStoreTest, AnIndexAboveZeroTakesTheBoneFolderFile) {
    // Slot 0 is a filler that lets the index address the list directly, as index 0 follows another
    // rule.
    const std::vector<std::string> expected = {
        "", "model\\3dmob_bone\\3_move.gr2", "model\\3dmob_bone\\3_attack.gr2",
        "model\\3dmob_bone\\3_dead.gr2", "model\\3dmob_bone\\3_damage.gr2"};
    for (int32_t index = 1; index < 5; ++index) {
        EXPECT_EQ(Store().GetAnimation(3, index), nullptr);  // no such file
        // The path is kept even though the lookup failed, which lets the test see the choice
        // without any file.
        EXPECT_EQ(Store().GetPath(), expected[static_cast<size_t>(index)]);
    }
    // A missing file is noticed before the runtime is asked to read anything.
    EXPECT_EQ(m_runtime.CountCalls("ReadEntireFileFromMemory"), 0);
}

TEST_F(CGrannyAnimStoreTest, IndexZeroTakesTheJobNameOfTheModelNumber) {
    // The position is the model number: model 2 asks for job 1324, and models 3 to 6 share job
    // 1000.
    const std::vector<int32_t> jobIds = {1288, 722, 1324, 1000, 1000, 1000, 1000, 1286, 1285, 1287};
    std::vector<std::pair<int32_t, int32_t>> asked;
    CGrannyAnimStore::SetJobNameProvider([&](int32_t jobId, int32_t sex) {
        asked.emplace_back(jobId, sex);
        return "job" + std::to_string(jobId) + ".gr2";
    });
    for (int32_t model = 0; model < 10; ++model) {
        Store().GetAnimation(model, 0);
        EXPECT_EQ(Store().GetPath(),
                  "model\\3dmob\\job" + std::to_string(jobIds[static_cast<size_t>(model)]) + ".gr2");
        // The provider is asked with -1 as the sex for each of the ten models.
        EXPECT_EQ(asked.back(), std::make_pair(jobIds[static_cast<size_t>(model)], -1));
    }

    // The loop above already asked for model 2 and found no file. Loading it now shows that a miss
    // is not remembered.
    WriteAnimation("model/3dmob/job1324.gr2", AnimationFile(1));
    ASSERT_NE(Store().GetAnimation(2, 0), nullptr);
    EXPECT_EQ(Store().GetAnimation(2, 0)->name, "anim0");
}

TEST_F(CGrannyAnimStoreTest, WithoutAJobNameIndexZeroFindsNoFile) {
    EXPECT_EQ(Store().GetAnimation(2, 0), nullptr);
    EXPECT_EQ(Store().GetPath(), "");
}

TEST_F(CGrannyAnimStoreTest, ArgumentsOutsideTheTableGiveNoneWithoutLookingForAFile) {
    // The provider and both files are in place, so an empty answer can only come from the range
    // check. Models run from 0 to 9 and indexes from 0 to 4, which makes 10 and 5 the first values
    // outside.
    CGrannyAnimStore::SetJobNameProvider([](int32_t, int32_t) { return std::string("job.gr2"); });
    WriteAnimation("model/3dmob_bone/10_move.gr2", AnimationFile(1));
    WriteAnimation("model/3dmob/job.gr2", AnimationFile(1));
    for (const auto& [model, index] :
         std::vector<std::pair<int32_t, int32_t>>{{10, 1}, {0, 5}, {-1, 1}, {0, -1}}) {
        EXPECT_EQ(Store().GetAnimation(model, index), nullptr);
        EXPECT_EQ(Store().GetPath(), "") << model << "," << index;
    }
    EXPECT_EQ(m_runtime.CountCalls("ReadEntireFileFromMemory"), 0);
}

TEST_F(CGrannyAnimStoreTest, ModelNumberOneNeverLoadsAFile) {
    // The file exists and its path is built, yet the runtime reads nothing: model 1 is turned away
    // between these two steps.
    WriteAnimation("model/3dmob_bone/1_move.gr2", AnimationFile(1));
    EXPECT_EQ(Store().GetAnimation(1, 1), nullptr);
    EXPECT_EQ(Store().GetPath(), "model\\3dmob_bone\\1_move.gr2");
    EXPECT_EQ(m_runtime.CountCalls("ReadEntireFileFromMemory"), 0);
}

TEST_F(CGrannyAnimStoreTest, AnAnimationIsLoadedOnceFromTwoReadsOfItsFile) {
    WriteAnimation("model/3dmob_bone/3_move.gr2", AnimationFile(1));
    const platform::SkinnedAnimation* animation = Store().GetAnimation(3, 1);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->name, "anim0");
    // GetStoredAnimation only looks into the table and starts no load, so it must return the
    // pointer GetAnimation has just stored.
    EXPECT_EQ(Store().GetStoredAnimation(3, 1), animation);
    EXPECT_EQ(Store().GetFileName(), "model\\3dmob_bone\\3_move");
    EXPECT_EQ(m_runtime.CountCalls("ReadEntireFileFromMemory"), 2);
    EXPECT_EQ(Store().GetFieldValue(), 1920.0f);
    EXPECT_EQ(Store().GetModelCount(), 1);
    EXPECT_EQ(Store().GetLargestBoneCount(), 3);
    // The skinned mesh has five vertices of 32 bytes, 160 in all; the rigid one would come to 96.
    EXPECT_EQ(Store().GetLargestDeformSize(), 5 * 32);
    EXPECT_EQ(Store().GetDeformFlag(), 4);
    EXPECT_EQ(m_runtime.CountCalls("NewLocalPose"), 1);
    EXPECT_EQ(m_runtime.CountCalls("FreeFileSection"), 4);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());

    // The instance record holds the meshes, without vertex copies.
    ASSERT_NE(Store().GetInstanceRecord(), nullptr);
    ASSERT_EQ(Store().GetInstanceRecord()->meshes.size(), 2u);
    EXPECT_TRUE(Store().GetInstanceRecord()->meshes[0].rigidVertices.empty());
    EXPECT_NE(Store().GetInstanceRecord()->meshes[1].deformer, nullptr);
    EXPECT_EQ(m_runtime.CountCalls("CopyMeshVerticesPNT332"), 0);

    // The second request is answered from the table, so the read count stays at 2.
    EXPECT_EQ(Store().GetAnimation(3, 1), animation);
    EXPECT_EQ(m_runtime.CountCalls("ReadEntireFileFromMemory"), 2);
}

TEST_F(CGrannyAnimStoreTest, TheStartUpPreloadFillsItsEntry) {
    Store().Init();
    WriteAnimation("model/3dmob/guildflag90_1.gr2", AnimationFile(1));
    // LoadFile takes the path and the table entry separately, so a file whose name follows neither
    // naming rule can fill entry (5, 0).
    EXPECT_TRUE(Store().LoadFile("model\\3dmob\\guildflag90_1.gr2", 5, 0));
    EXPECT_NE(Store().GetStoredAnimation(5, 0), nullptr);
    EXPECT_EQ(Store().GetFileName(), "model\\3dmob\\guildflag90_1");
}

TEST_F(CGrannyAnimStoreTest, AFileWithTwoAnimationsFailsAndIsTriedAgain) {
    WriteAnimation("model/3dmob_bone/3_move.gr2", AnimationFile(2));
    EXPECT_FALSE(Store().LoadFile("model\\3dmob_bone\\3_move.gr2", 3, 1));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"This sample only supports single-animation files"}));
    EXPECT_EQ(Store().GetStoredAnimation(3, 1), nullptr);

    // The failed load left the entry empty, so GetAnimation starts over: a second box, and two
    // more reads for a total of four.
    EXPECT_EQ(Store().GetAnimation(3, 1), nullptr);
    EXPECT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(m_runtime.CountCalls("ReadEntireFileFromMemory"), 4);
}

TEST_F(CGrannyAnimStoreTest, AFileWithoutAnimationsLoadsButStoresNone) {
    WriteAnimation("model/3dmob_bone/3_dead.gr2", AnimationFile(0));
    // The load counts as a success although the entry stays empty. With nothing to fetch, the
    // second read does not happen.
    EXPECT_TRUE(Store().LoadFile("model\\3dmob_bone\\3_dead.gr2", 3, 3));
    EXPECT_EQ(Store().GetStoredAnimation(3, 3), nullptr);
    EXPECT_EQ(m_runtime.CountCalls("ReadEntireFileFromMemory"), 1);
}

TEST_F(CGrannyAnimStoreTest, LoadFailuresAndTheirBoxes) {
    WriteAnimation("model/3dmob_bone/3_move.gr2", AnimationFile(1));
    FakeSkinnedFileDesc noInfo = AnimationFile(1);
    noInfo.withFileInfo = false;
    WriteAnimation("model/3dmob_bone/3_dead.gr2", noInfo);
    WriteDataFile("model/3dmob_bone/3_attack.gr2", "not a model file");

    // The mismatch is switched on for a sound file and off again at once, since it would otherwise
    // hide the reasons the next loads fail.
    m_runtime.SetVersionsMatch(false);
    EXPECT_FALSE(Store().LoadFile("model\\3dmob_bone\\3_move.gr2", 3, 1));
    m_runtime.SetVersionsMatch(true);
    EXPECT_FALSE(Store().LoadFile("model\\3dmob_bone\\3_dead.gr2", 3, 3));
    EXPECT_FALSE(Store().LoadFile("model\\3dmob_bone\\3_attack.gr2", 3, 2));  // silently
    EXPECT_FALSE(Store().LoadFile("model\\3dmob_bone\\3_damage.gr2", 3, 4));  // missing: silently
    // Four failures but two boxes, in the order of the loads.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"doesn't match the .h file used during compilation",
                                                    "Unable to access file data .gr2"}));
    EXPECT_EQ(Store().GetFieldValue(), 1920.0f);
}

TEST_F(CGrannyAnimStoreTest, LoadAnimationCutsTheNameAndReportsAMissingFile) {
    std::string name = "model\\3dmob_bone\\3_gone.gr2";
    GrannyInstanceRecord record;
    // The name is passed by reference and loses its extension even when the load fails. The path
    // is then put together from the cut name, the suffix and the extension: 3_gone, _x, .gr2.
    EXPECT_EQ(Store().LoadAnimation(&record, name, "_x"), nullptr);
    EXPECT_EQ(name, "model\\3dmob_bone\\3_gone");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cannot find File : model\\3dmob_bone\\3_gone_x.gr2"}));
}

TEST_F(CGrannyAnimStoreTest, LoadAnimationNeedsAModelInstance) {
    WriteAnimation("model/3dmob_bone/3_move.gr2", AnimationFile(1));
    std::string name = "model\\3dmob_bone\\3_move.gr2";
    // The file holds exactly one animation, so here the message stems from the record that has no
    // model instance.
    GrannyInstanceRecord empty;
    EXPECT_EQ(Store().LoadAnimation(&empty, name, ""), nullptr);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"This sample only supports single-animation files"}));
}

TEST_F(CGrannyAnimStoreTest, AFileWhoseModelHasNoInstanceStoresNoAnimation) {
    FakeSkinnedFileDesc file = AnimationFile(1);
    // Without a model no instance can be made, and the animation load fails just as it does with
    // an empty record.
    file.models.clear();
    WriteAnimation("model/3dmob_bone/3_move.gr2", file);
    EXPECT_FALSE(Store().LoadFile("model\\3dmob_bone\\3_move.gr2", 3, 1));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"This sample only supports single-animation files"}));
}

TEST_F(CGrannyAnimStoreTest, ADeformerThatCannotBeMadeIsReportedAndTheLoadGoesOn) {
    WriteAnimation("model/3dmob_bone/3_move.gr2", AnimationFile(1));
    // Has to be set before the load, because deformers are made while the file is loaded.
    m_runtime.SetFailDeformers(true);
    EXPECT_TRUE(Store().LoadFile("model\\3dmob_bone\\3_move.gr2", 3, 1));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Granny didn't find a matching deformer for the vertex format used by mesh"}));
    EXPECT_NE(Store().GetStoredAnimation(3, 1), nullptr);
}

TEST_F(CGrannyAnimStoreTest, EachLoadReplacesTheInstanceRecord) {
    WriteAnimation("model/3dmob_bone/3_move.gr2", AnimationFile(1));
    WriteAnimation("model/3dmob_bone/4_move.gr2", AnimationFile(1));
    ASSERT_NE(Store().GetAnimation(3, 1), nullptr);
    ASSERT_NE(Store().GetAnimation(4, 1), nullptr);
    EXPECT_NE(Store().GetStoredAnimation(3, 1), Store().GetStoredAnimation(4, 1));
    // The second load freed the first one's instance and pose, so one of each is left after two
    // loads.
    EXPECT_EQ(m_runtime.LiveCount("instance"), 1);
    EXPECT_EQ(m_runtime.LiveCount("local pose"), 1);
    // The current file and the two files the animations live in.
    EXPECT_EQ(m_runtime.LiveCount("file"), 3);

    // Frees what belongs to the instance record. The animations live in files of their own and
    // stay usable until the store is destroyed.
    Store().FreeInstance();
    EXPECT_EQ(Store().GetInstanceRecord(), nullptr);
    EXPECT_EQ(m_runtime.LiveCount("instance"), 0);
    EXPECT_EQ(m_runtime.LiveCount("binding"), 0);
    EXPECT_EQ(m_runtime.LiveCount("deformer"), 0);
    EXPECT_EQ(m_runtime.LiveCount("world pose"), 0);
    EXPECT_NE(Store().GetStoredAnimation(3, 1), nullptr);  // the animations stay
}

}  // namespace
