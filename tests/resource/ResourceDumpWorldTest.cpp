/*
 * Checks the text DumpResourceFile produces for ground meshes and worlds by building small binary
 * files in memory, storing them through the fixture and comparing the whole dump with an expected
 * string. The testkit writers supply the bytes, so a field that a test leaves unset still appears
 * in the expected text with its default. The last test passes shortened files and expects an error
 * message and no text.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "world/CMapEnvironment.h"
#include "resource/ResourceDump.h"
#include "support/ClientFolderTest.h"
#include "support/GroundMeshWriter.h"
#include "support/WorldFileWriter.h"

namespace {

class ResourceDumpWorldTest : public testkit::ClientFolderTest {
protected:
    // The global outlives the fixture object, so a default-constructed value is assigned after
    // each test. The next test then starts from the same state, whatever this one left there.
    ~ResourceDumpWorldTest() override { g_mapEnvironment = CMapEnvironment(); }

    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed dump is only
    // recorded here and the text still goes back to the caller's comparison.
    std::string Dump(const std::string& name, const std::string& bytes) {
        WriteDataFile(name, bytes);
        std::string text;
        std::string error;
        EXPECT_TRUE(DumpResourceFile(name, text, error)) << error;
        return text;
    }
};

TEST_F(ResourceDumpWorldTest, GroundMeshListsTexturesLightMapsSurfacesAndTiles) {
    testkit::GroundMeshWriter writer(2, 1);
    writer.SetNameLength(8).AddTexture("a.bmp").AddPackedBlock({}).AddLightmapEntry(0, 0, 0, 0);
    writer.AddSurface({.u = {0, 1, 0, 1},
                       .v = {0.5f, 0.5f, 1, 1},
                       .textureIndex = 0,
                       .lightmapIndex = 0,
                       .colour = 0xFF808080});
    // Tile 0 0 is left untouched and must print zero heights and -1 for its three surfaces. Index
    // 5 is printed as stored, although the mesh has a single surface.
    writer.SetTile(1, 0, {1.5f, -2, 0, 3}, 0, -1, 5);
    EXPECT_EQ(Dump("g.gnd", writer.Bytes()),
              "kind: ground mesh\n"
              "version: 1.8\n"
              "size: 2 x 1\n"
              "tile size: 10\n"
              "textures: 1\n"
              "texture 0: \"a.bmp\"\n"
              "light maps: 1\n"
              "light map 0: e6a1d1c5\n"  // 256 zero bytes
              "surfaces: 1\n"
              "surface 0\n"
              "  u: 0 1 0 1\n"
              "  v: 0.5 0.5 1 1\n"
              "  texture: 0\n"
              "  light map: 0\n"
              "  colour: ff808080\n"
              "tile 0 0: heights 0 0 0 0 surfaces -1 -1 -1\n"
              "tile 1 0: heights 1.5 -2 0 3 surfaces 0 -1 5\n");
}

TEST_F(ResourceDumpWorldTest, WorldListsHeaderObjectsAndQuadTree) {
    testkit::WorldFileWriter writer(2, 1);
    writer.Header().waterLevel = -2.5f;
    // Rotation and scale are not given, so the expected 0 0 0 and 1 1 1 are the defaults of the
    // model description.
    writer.AddModel({.name = "m",
                     .modelFileName = "t.rsm",
                     .nodeName = "n",
                     .position = {1, 2, 3},
                     .animationType = 2,
                     .animationSpeed = 0.5f,
                     .furtherValue = 7});
    writer.AddSound({.name = "s",
                     .waveFileName = "w.wav",
                     .volume = 0.5f,
                     .width = 2,
                     .height = 3,
                     .range = 50,
                     .cycle = 6});
    writer.AddEffect({.name = "e", .effectId = 44, .emissionInterval = 0.25f, .params = {1, 2, 3, 4}});
    // The light direction follows from the two angles of 45 degrees: the sine is 0.707107, and
    // 0.707107 times 0.707107 gives the 0.5 of the other two parts. The node count is that of a
    // full quad tree of six levels, 1 + 4 + 16 + 64 + 256 + 1024 = 1365.
    EXPECT_EQ(Dump("w.rsw", writer.Bytes()),
              "kind: world\n"
              "version: 2.1\n"
              "render flag: 0\n"
              "ground file: \"map.gnd\"\n"
              "attribute file: \"map.gat\"\n"
              "fourth name: \"fourth\"\n"
              "water: level -2.5 type 0 animation speed 3\n"
              "waves: height 1 speed 2 pitch 50\n"
              "light: longitude 45 latitude 45 direction 0.5 0.707107 0.5\n"
              "diffuse: 1 1 1\n"
              "ambient: 0.3 0.3 0.3\n"
              "ground extent: -500 500 -500 500\n"
              "models: 1\n"
              "model 0\n"
              "  name: \"m\"\n"
              "  file: \"t.rsm\"\n"
              "  node: \"n\"\n"
              "  position: 1 2 3\n"
              "  rotation: 0 0 0\n"
              "  scale: 1 1 1\n"
              "  animation: type 2 speed 0.5\n"
              "  further value: 7\n"
              "sounds: 1\n"
              "sound 0\n"
              "  name: \"s\"\n"
              "  wave: \"w.wav\"\n"
              "  position: 0 0 0\n"
              "  volume: 0.5\n"
              "  size: 2 x 3\n"
              "  range: 50\n"
              "  cycle: 6\n"
              "effects: 1\n"
              "effect 0\n"
              "  name: \"e\"\n"
              "  position: 0 0 0\n"
              "  effect id: 44\n"
              "  interval: 0.25\n"
              "  params: 1 2 3 4\n"
              "quad tree: 1365 nodes, digest d9a372e8\n");
}

TEST_F(ResourceDumpWorldTest, DamagedGroundAndWorldFilesFail) {
    // The pair type is spelled out because the element type of a braced list in a range-for cannot
    // be deduced from nested braces.
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{
                                          "cut.gnd", testkit::GroundMeshWriter(2, 2).Bytes().substr(0, 40)},
                                      std::pair<std::string, std::string>{
                                          "cut.rsw", testkit::WorldFileWriter(2, 0).Bytes().substr(0, 50)}}) {
        WriteDataFile(name, bytes);
        std::string text;
        std::string error;
        EXPECT_FALSE(DumpResourceFile(name, text, error)) << name;
        EXPECT_EQ(error, "the file is missing or damaged") << name;
        // A failed dump must not hand back the part it had already listed.
        EXPECT_TRUE(text.empty()) << name;
    }
}

}  // namespace
