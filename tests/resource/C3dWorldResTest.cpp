/*
 * Checks how C3dWorldRes turns a world file into header values, object lists, a light direction
 * and a quad tree, and what a refused or damaged file leaves behind. A test builds the bytes with
 * WorldFileWriter, LoadMap stores them as map.rsw in the client folder and loads them into
 * m_world, and the getters are then compared. Several tests load more than once into that object,
 * so old values must not leak into the next result. A successful load writes its colours into two
 * globals, which the fixture resets around each test. Failures are told apart by message box
 * texts.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "3dlib/SceneLight.h"
#include "resource/C3dWorldRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/WorldFileWriter.h"
#include "world/CMapEnvironment.h"

namespace {

using testkit::WorldFileWriter;

// The text ends in the name given to Load, so it fits only the files that go through LoadMap.
constexpr const char* kC3dWorldResDamagedText = "C3dWorldRes :: Damaged File : map.rsw";

class C3dWorldResTest : public testkit::ClientFolderTest {
protected:
    // Both ends reset the globals: the constructor clears what earlier tests in the process left,
    // the destructor what this test's loads wrote.
    C3dWorldResTest() { ResetLight(); }
    ~C3dWorldResTest() override { ResetLight(); }

    static void ResetLight() {
        g_mapEnvironment = CMapEnvironment();
        g_sceneLight = SceneLight();
    }

    // Overwrites the same file and loads into the same m_world on each call, so a second call in
    // one test starts from the state the first one left.
    bool LoadMap(const std::string& content) {
        WriteDataFile("map.rsw", content);
        return m_world.Load("map.rsw");
    }

    // The texts of the boxes shown since the last call.
    std::vector<std::string> TakeBoxTexts() {
        // BoxTexts() holds the texts since the test began, and m_seenBoxes counts those already
        // handed out. With 3 taken and 4 shown, only the fourth is returned. The list must not
        // shrink between calls, or the start would lie past its end.
        const std::vector<std::string> all = BoxTexts();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(m_seenBoxes), all.end());
        m_seenBoxes = all.size();
        return fresh;
    }

    C3dWorldRes m_world;
    size_t m_seenBoxes = 0;
};

// A writer of the version whose header fields all differ from their defaults.
WorldFileWriter FullHeader(uint8_t major, uint8_t minor) {
    // The fields are set whatever the version, so a test can tell a field that the version lacks,
    // and that must answer its default, from one that was read.
    WorldFileWriter writer(major, minor);
    testkit::WorldFileHeader& header = writer.Header();
    header.renderFlag = 1;
    header.waterLevel = -7.5f;
    header.waterType = 4;
    header.waveHeight = 2.5f;
    header.waveSpeed = 3.5f;
    header.wavePitch = 40.0f;
    header.waterAnimationSpeed = 6;
    header.lightLongitude = 90;
    header.lightLatitude = 30;
    header.diffuse = {0.8f, 0.7f, 0.6f};
    header.ambient = {0.1f, 0.2f, 0.4f};
    header.unusedValue = 0x01020304;
    header.groundExtent = {-100, 200, -300, 400};
    return writer;
}

TEST_F(C3dWorldResTest, ReadsEachHeaderFieldFromItsVersion) {
    // A flag is true where a file of that version carries the group of fields, and false where the
    // getters must answer the defaults instead.
    struct Case {
        uint8_t major;
        uint8_t minor;
        bool attributeName;
        bool waterLevel;
        bool light;
        bool extent;
        bool waves;
        bool animationSpeed;
    };
    // Water level joins at 1.3, the attribute name at 1.4, light at 1.5, extent at 1.6, waves at
    // 1.8 and animation speed at 1.9. The row 0.9 has the same minor number as 1.9 but carries
    // none of these, so a reader that compared the minor number alone would fail here.
    const Case cases[] = {
        {0, 9, false, false, false, false, false, false}, {1, 2, false, false, false, false, false, false},
        {1, 3, false, true, false, false, false, false},  {1, 4, true, true, false, false, false, false},
        {1, 5, true, true, true, false, false, false},    {1, 6, true, true, true, true, false, false},
        {1, 7, true, true, true, true, false, false},     {1, 8, true, true, true, true, true, false},
        {1, 9, true, true, true, true, true, true},       {2, 0, true, true, true, true, true, true},
    };
    for (const Case& test : cases) {
        const std::string version = std::to_string(test.major) + "." + std::to_string(test.minor);
        // A failed load ends the test at once, since the getters below would then say nothing
        // about this version.
        ASSERT_TRUE(LoadMap(FullHeader(test.major, test.minor).Bytes())) << version;
        EXPECT_EQ(m_world.GetMajorVersion(), test.major) << version;
        EXPECT_EQ(m_world.GetMinorVersion(), test.minor) << version;
        EXPECT_EQ(m_world.GetGroundFileName(), "map.gnd") << version;
        EXPECT_EQ(m_world.GetFourthName(), "fourth") << version;
        EXPECT_EQ(m_world.GetAttributeFileName(), test.attributeName ? "map.gat" : "") << version;
        EXPECT_EQ(m_world.GetWaterLevel(), test.waterLevel ? -7.5f : 0.0f) << version;
        // Water type, wave height, speed and pitch share one flag because they enter the format
        // together.
        EXPECT_EQ(m_world.GetWaterType(), test.waves ? 4 : 0) << version;
        EXPECT_EQ(m_world.GetWaveHeight(), test.waves ? 2.5f : 1.0f) << version;
        EXPECT_EQ(m_world.GetWaveSpeed(), test.waves ? 3.5f : 2.0f) << version;
        EXPECT_EQ(m_world.GetWavePitch(), test.waves ? 40.0f : 50.0f) << version;
        EXPECT_EQ(m_world.GetWaterAnimationSpeed(), test.animationSpeed ? 6 : 3) << version;
        EXPECT_EQ(m_world.GetLightLongitude(), test.light ? 90 : 45) << version;
        EXPECT_EQ(m_world.GetLightLatitude(), test.light ? 30 : 45) << version;
        EXPECT_EQ(m_world.GetDiffuse(), test.light ? (std::array<float, 3>{0.8f, 0.7f, 0.6f})
                                                   : (std::array<float, 3>{1.0f, 1.0f, 1.0f}))
            << version;
        EXPECT_EQ(m_world.GetAmbient(), test.light ? (std::array<float, 3>{0.1f, 0.2f, 0.4f})
                                                   : (std::array<float, 3>{0.3f, 0.3f, 0.3f}))
            << version;
        EXPECT_EQ(m_world.GetGroundExtent(), test.extent ? (std::array<int32_t, 4>{-100, 200, -300, 400})
                                                         : (std::array<int32_t, 4>{-500, 500, -500, 500}))
            << version;
        // FullHeader asks for render flag 1, yet these versions stop at 2.0 and the flag comes
        // with 2.2, so the default 0 is expected. The quad tree likewise starts later, at 2.1.
        EXPECT_EQ(m_world.GetRenderFlag(), 0) << version;
        EXPECT_FALSE(m_world.HasQuadTree()) << version;
    }
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(C3dWorldResTest, TwoTwoCarriesTheRenderFlagAndTwoOneTheQuadTree) {
    // The effect comes after the header, so a render flag read with the wrong width would shift
    // the effect's bytes and show up in its id.
    ASSERT_TRUE(LoadMap(FullHeader(2, 2).AddEffect({.effectId = 3}).Bytes()));
    EXPECT_EQ(m_world.GetRenderFlag(), 1);
    EXPECT_EQ(m_world.GetGroundExtent(), (std::array<int32_t, 4>{-100, 200, -300, 400}));
    ASSERT_EQ(m_world.GetEffects().size(), 1u);
    EXPECT_EQ(m_world.GetEffects()[0].effectId, 3);

    ASSERT_TRUE(LoadMap(FullHeader(2, 1).Bytes()));
    // The previous load left the flag at 1, so this also proves that a file without the flag sets
    // it back to 0.
    EXPECT_EQ(m_world.GetRenderFlag(), 0);
    ASSERT_TRUE(m_world.HasQuadTree());
    const std::vector<RSW_QUADNODE>& tree = m_world.GetQuadTree();
    // 1365 is 1 + 4 + 16 + 64 + 256 + 1024, the nodes of a full quad tree of six levels.
    ASSERT_EQ(tree.size(), 1365u);
    // Node i holds the floats i x 12 + 0 .. 11: maximum, minimum, half size, centre.
    EXPECT_EQ(tree[0].maximum.x, 0.0f);
    EXPECT_EQ(tree[0].minimum.x, 3.0f);
    EXPECT_EQ(tree[0].halfSize.y, 7.0f);
    EXPECT_EQ(tree[0].centre.z, 11.0f);
    // The last float of the last node is 1364 x 12 + 11 = 16379. A float holds that whole number
    // exactly, so no tolerance is needed, and a match shows that the nodes before it were read at
    // their full size.
    EXPECT_EQ(tree[1364].centre.z, 1364.0f * 12 + 11);
}

TEST_F(C3dWorldResTest, RefusesOtherSignaturesAndVersions) {
    struct Case {
        std::string signature;
        uint8_t major;
        uint8_t minor;
        const char* text;
    };
    // 2.3 lies one step above the highest version loaded here, and 3.0 has an acceptable minor
    // number under a major number that is too high, so both parts of the version must be looked
    // at.
    const Case cases[] = {
        {"VRSX", 2, 0, "Invalid Format"},
        {"RSW", 2, 0, "Invalid Format"},
        {"VRSW", 2, 3, "C3dWorldRes :: Unsupported Version"},
        {"VRSW", 3, 0, "C3dWorldRes :: Unsupported Version"},
    };
    for (const Case& test : cases) {
        TakeBoxTexts();
        EXPECT_FALSE(LoadMap(WorldFileWriter(test.major, test.minor).SetSignature(test.signature).Bytes()))
            << test.signature;
        EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{test.text}) << test.signature;
    }
    TakeBoxTexts();
    // A file that cannot be found makes Load return false without a box, unlike one that was found
    // and then refused.
    EXPECT_FALSE(m_world.Load("none.rsw"));
    EXPECT_TRUE(TakeBoxTexts().empty());
}

TEST_F(C3dWorldResTest, ReadsModelsSoundsAndEffectsInOrder) {
    WorldFileWriter writer(2, 0);
    // The numbers differ from component to component, so one checked axis per vector is enough to
    // expose swapped or shifted fields.
    writer.AddModel({.name = "tree",
                     .modelFileName = "forest\\tree.rsm",
                     .nodeName = "trunk",
                     .position = {1, 2, 3},
                     .rotation = {4, 5, 6},
                     .scale = {7, 8, 9},
                     .animationType = 2,
                     .animationSpeed = 100.0f,
                     .furtherValue = 11});
    // A light source ends up in none of the three lists, but its record must still be consumed in
    // full, or the sound after it would be read from the wrong place.
    writer.AddLightSource();
    writer.AddSound({.name = "bird",
                     .waveFileName = "bird.wav",
                     .position = {10, 20, 30},
                     .volume = 0.5f,
                     .width = 3,
                     .height = 4,
                     .range = 80.0f,
                     .cycle = 9.0f});
    writer.AddEffect({.name = "smoke",
                      .position = {-1, -2, -3},
                      .effectId = 47,
                      .emissionInterval = 0.25f,
                      .params = {5, 6, 7, 8}});
    writer.AddModel({.modelFileName = "rock.rsm", .animationSpeed = 250.0f});
    // Together with the first model's 100 these speeds probe the limits: 100 is kept, while 250,
    // -1 and 0 are replaced.
    writer.AddModel({.modelFileName = "hut.rsm", .animationSpeed = -1.0f});
    writer.AddModel({.modelFileName = "hut.rsm", .animationSpeed = 0.0f});
    ASSERT_TRUE(LoadMap(writer.Bytes()));

    ASSERT_EQ(m_world.GetModels().size(), 4u);
    const RSW_MODEL& tree = m_world.GetModels()[0];
    EXPECT_EQ(tree.name, "tree");
    EXPECT_EQ(tree.modelFileName, "forest\\tree.rsm");
    EXPECT_EQ(tree.nodeName, "trunk");
    EXPECT_EQ(tree.position.z, 3.0f);
    EXPECT_EQ(tree.rotation.x, 4.0f);
    EXPECT_EQ(tree.scale.y, 8.0f);
    EXPECT_EQ(tree.animationType, 2);
    EXPECT_EQ(tree.animationSpeed, 100.0f);
    EXPECT_EQ(tree.furtherValue, 11);
    // Speeds above 100 or not above 0 become 1.
    EXPECT_EQ(m_world.GetModels()[1].animationSpeed, 1.0f);
    EXPECT_EQ(m_world.GetModels()[2].animationSpeed, 1.0f);
    EXPECT_EQ(m_world.GetModels()[3].animationSpeed, 1.0f);

    ASSERT_EQ(m_world.GetSounds().size(), 1u);
    const RSW_SOUND& sound = m_world.GetSounds()[0];
    EXPECT_EQ(sound.name, "bird");
    EXPECT_EQ(sound.waveFileName, "bird.wav");
    EXPECT_EQ(sound.position.y, 20.0f);
    EXPECT_EQ(sound.volume, 0.5f);
    EXPECT_EQ(sound.width, 3);
    EXPECT_EQ(sound.height, 4);
    EXPECT_EQ(sound.range, 80.0f);
    EXPECT_EQ(sound.cycle, 9.0f);

    ASSERT_EQ(m_world.GetEffects().size(), 1u);
    const RSW_EFFECT& effect = m_world.GetEffects()[0];
    EXPECT_EQ(effect.name, "smoke");
    EXPECT_EQ(effect.position.x, -1.0f);
    EXPECT_EQ(effect.effectId, 47);
    EXPECT_EQ(effect.emissionInterval, 0.25f);
    EXPECT_EQ(effect.params, (std::array<int32_t, 4>{5, 6, 7, 8}));
}

TEST_F(C3dWorldResTest, OldRecordsTakeTheirDefaults) {
    // Values are set even for fields that a 1.2 record does not hold. The sound follows the model,
    // so a model read at the size of a newer version would spoil the sound too.
    WorldFileWriter writer(1, 2);
    writer.AddModel({.name = "ignored",
                     .modelFileName = "old.rsm",
                     .nodeName = "n",
                     .scale = {2, 2, 2},
                     .animationType = 2,
                     .animationSpeed = 5.0f,
                     .furtherValue = 9});
    writer.AddSound({.name = std::string(90, 'a'), .waveFileName = "old.wav", .cycle = 9.0f});
    ASSERT_TRUE(LoadMap(writer.Bytes()));
    ASSERT_EQ(m_world.GetModels().size(), 1u);
    const RSW_MODEL& model = m_world.GetModels()[0];
    EXPECT_EQ(model.name, "");
    EXPECT_EQ(model.modelFileName, "old.rsm");
    EXPECT_EQ(model.scale.x, 2.0f);
    EXPECT_EQ(model.animationType, 0);
    EXPECT_EQ(model.animationSpeed, 1.0f);
    EXPECT_EQ(model.furtherValue, 0);
    ASSERT_EQ(m_world.GetSounds().size(), 1u);
    // An old sound has no cycle and its names keep at most 79 characters.
    EXPECT_EQ(m_world.GetSounds()[0].cycle, 4.0f);
    EXPECT_EQ(m_world.GetSounds()[0].name, std::string(79, 'a'));
    // The name before this one was 90 characters long, so an intact file name shows that the
    // excess did not spill into the next field.
    EXPECT_EQ(m_world.GetSounds()[0].waveFileName, "old.wav");
}

// The expected values fit x = sin(latitude) sin(longitude), y = cos(latitude), z = sin(latitude)
// cos(longitude). For longitude 90 and latitude 30 that gives 0.5 x 1, 0.866 and 0.5 x 0. The 45
// and 45 case has equal x and z, so only the second case would reveal the two being swapped.
TEST_F(C3dWorldResTest, TheLightDirectionFollowsLongitudeAndLatitude) {
    ASSERT_TRUE(LoadMap(WorldFileWriter(2, 0).Bytes()));  // 45 and 45
    EXPECT_NEAR(m_world.GetLightDirection().x, 0.5f, 1e-5f);
    EXPECT_NEAR(m_world.GetLightDirection().y, 0.70710678f, 1e-5f);
    EXPECT_NEAR(m_world.GetLightDirection().z, 0.5f, 1e-5f);

    ASSERT_TRUE(LoadMap(FullHeader(2, 0).Bytes()));  // longitude 90, latitude 30
    EXPECT_NEAR(m_world.GetLightDirection().x, 0.5f, 1e-5f);
    EXPECT_NEAR(m_world.GetLightDirection().y, 0.8660254f, 1e-5f);
    EXPECT_NEAR(m_world.GetLightDirection().z, 0.0f, 1e-5f);
}

// One diffuse colour goes to two fields of the map environment, while the ambient colour goes to
// the scene light.
TEST_F(C3dWorldResTest, LoadingHandsTheColoursToTheMapEnvironment) {
    ASSERT_TRUE(LoadMap(FullHeader(2, 0).Bytes()));
    EXPECT_EQ(g_mapEnvironment.m_diffuse, (std::array<float, 3>{0.8f, 0.7f, 0.6f}));
    EXPECT_EQ(g_mapEnvironment.m_mapDiffuse, (std::array<float, 3>{0.8f, 0.7f, 0.6f}));
    EXPECT_EQ(g_sceneLight.m_ambient, (std::array<float, 3>{0.1f, 0.2f, 0.4f}));

    // A file without light values gives the defaults.
    ASSERT_TRUE(LoadMap(WorldFileWriter(1, 4).Bytes()));
    EXPECT_EQ(g_mapEnvironment.m_mapDiffuse, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(g_sceneLight.m_ambient, (std::array<float, 3>{0.3f, 0.3f, 0.3f}));
}

TEST_F(C3dWorldResTest, AnUnknownObjectTypeStopsTheLoad) {
    WorldFileWriter writer(2, 0);
    writer.AddModel({.modelFileName = "a.rsm"}).AddBareType(9).AddModel({.modelFileName = "b.rsm"});
    EXPECT_FALSE(LoadMap(writer.Bytes()));
    EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{"C3dWorldRes :: Unknown Object Type 9 : map.rsw"});
    // The model before the unknown type was well formed, so an empty list shows that a stopped
    // load gives up what it had already read.
    EXPECT_TRUE(m_world.GetModels().empty());
    // The map environment keeps its light.
    EXPECT_EQ(g_mapEnvironment.m_mapDiffuse, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
}

TEST_F(C3dWorldResTest, EveryCutOfTheFileFailsCleanly) {
    WorldFileWriter writer = FullHeader(2, 2);
    writer.AddModel({.modelFileName = "a.rsm"}).AddLightSource().AddSound({}).AddEffect({});
    const std::string whole = writer.Bytes();
    // The bytes up to the quad tree, every length; the tree itself at a few.
    const size_t treeStart = whole.size() - 1365 * 48;
    std::vector<size_t> lengths;
    // Starting at 4 keeps the signature whole, so the damage text is expected and not the one for
    // an invalid format. The last length, treeStart, has all the objects but no byte of the tree.
    for (size_t length = 4; length <= treeStart; ++length) lengths.push_back(length);
    // These cut inside the first node, right after it, and one byte before the end. Trying each
    // length of the tree would take 65520 more loads.
    for (size_t length : {treeStart + 1, treeStart + 48, whole.size() - 1}) lengths.push_back(length);
    for (size_t length : lengths) {
        TakeBoxTexts();
        EXPECT_FALSE(LoadMap(whole.substr(0, length))) << length;
        EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{kC3dWorldResDamagedText}) << length;
        EXPECT_TRUE(m_world.GetModels().empty()) << length;
        EXPECT_FALSE(m_world.HasQuadTree()) << length;
    }
    // Bytes after the tree are ignored, and the object still loads a good file after all the
    // failures.
    EXPECT_TRUE(LoadMap(whole + "tail"));
}

TEST_F(C3dWorldResTest, ObjectCountsPastTheDataFail) {
    // The file holds two effects: 3 is one too many, -1 is no valid count, and the largest int32
    // must be refused without trying to make room for it. Version 2.0 has no quad tree, so no
    // later bytes could pass for a third record.
    for (int32_t count : {3, -1, 0x7FFFFFFF}) {
        TakeBoxTexts();
        WorldFileWriter writer(2, 0);
        writer.AddEffect({}).AddEffect({}).DeclareObjectCount(count);
        EXPECT_FALSE(LoadMap(writer.Bytes())) << count;
        EXPECT_EQ(TakeBoxTexts(), std::vector<std::string>{kC3dWorldResDamagedText}) << count;
    }
}

TEST_F(C3dWorldResTest, ZeroObjectsPutTheQuadTreeRightAfterTheCount) {
    WorldFileWriter writer(2, 1);
    // Node 0 would otherwise start with the float 0. The values 1 to 12 make its first and last
    // float recognisable if the tree is read from a wrong position.
    writer.SetQuadTreeNode(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_TRUE(LoadMap(writer.Bytes()));
    EXPECT_TRUE(m_world.GetModels().empty());
    EXPECT_TRUE(m_world.GetSounds().empty());
    EXPECT_TRUE(m_world.GetEffects().empty());
    ASSERT_TRUE(m_world.HasQuadTree());
    EXPECT_EQ(m_world.GetQuadTree()[0].maximum.x, 1.0f);
    EXPECT_EQ(m_world.GetQuadTree()[0].centre.z, 12.0f);
}

TEST_F(C3dWorldResTest, ResetEmptiesTheListsAndKeepsTheParameters) {
    ASSERT_TRUE(LoadMap(FullHeader(2, 1).AddModel({.modelFileName = "a.rsm"}).Bytes()));
    // Only the lists and the tree are emptied. The header values stay readable until the next load
    // replaces them.
    m_world.Reset();
    EXPECT_TRUE(m_world.GetModels().empty());
    EXPECT_FALSE(m_world.HasQuadTree());
    EXPECT_EQ(m_world.GetGroundFileName(), "map.gnd");
    EXPECT_EQ(m_world.GetWaterLevel(), -7.5f);
}

TEST_F(C3dWorldResTest, TheCacheLoadsWorldFilesWithoutAFolder) {
    WriteDataFile("field.rsw", WorldFileWriter(2, 0).Bytes());
    CResourceCache cache;
    RegisterWorldResType(cache);
    // The name reaches the file in the data root unchanged, as no folder is put before it. The
    // cast gives null both for a failed load and for a resource of another type, so one check
    // covers both.
    auto* world = dynamic_cast<C3dWorldRes*>(cache.GetRes("field.rsw"));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetName(), "field.rsw");
}

}  // namespace
