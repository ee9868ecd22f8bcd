/*
 * Builds model files in memory, writes them into a temporary client folder and compares the
 * complete text that DumpResourceFile gives for them. One test covers each of the two model
 * formats and one covers a file that has been cut short. Because the whole text is compared, any
 * change to the order, wording or number format of the dump has to be made here as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "resource/ResourceDump.h"
#include "support/ClientFolderTest.h"
#include "support/Model2Writer.h"
#include "support/ModelWriter.h"

namespace {

using testkit::ModelNodeV1;

// The dump runs without image files for the textures, as the dump tool
// usually does: each slot still names the texture the cache entered for it.
class ModelDumpTest : public testkit::ClientFolderTest {};

TEST_F(ModelDumpTest, ModelListsNodesMeshesKeysAndBoxes) {
    ModelNodeV1 node;
    node.name = "root";
    node.textureIndices = {0};
    // Nine numbers of an identity matrix followed by the translation (0, 5, 0). The dump shows the
    // vertices with this already applied: (0, 1, 0) comes out as "0 6 0". The position below is
    // only listed and does not move them.
    node.offset = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 0};
    node.position = {1, 2, 3};
    node.rotationAngle = 0.5f;
    node.rotationAxis = {0, 1, 0};
    node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    node.texVertices = {{0xFF00FF00, 0.25f, 0.5f}};
    // In order: three vertex indices, three texture vertex indices, the texture slot, the
    // two-sided flag and the group.
    node.faces = {{{0, 1, 2}, {0, 0, 0}, 0, 1, 3}};
    node.rotKeys = {{10, {0, 0, 0, 1}}};
    testkit::ModelWriter writer;
    writer.SetVersion(1, 3).SetAnimLength(10).SetShadeType(1).AddTexture("w.bmp").SetMainNode("root");
    writer.AddNode(node).AddVolumeBox({{1, 1, 1}, {0, 0, 0}, {0, 45, 0}, 1});
    // The file goes into the model folder, but the dump is asked for it by its bare name.
    WriteDataFile("model/m.rsm", writer.Bytes());

    std::string text;
    std::string error;
    ASSERT_TRUE(DumpResourceFile("m.rsm", text, error)) << error;
    EXPECT_EQ(text,
              "kind: model\n"
              "major version: 1\n"
              "animation length: 10\n"
              "shade type: 1\n"
              "alpha: 255\n"
              "root names: \"root\"\n"
              "video textures: \n"
              "nodes: 1\n"
              "node 0\n"
              "  name: \"root\"\n"
              "  parent: \"\"\n"
              "  texture slots: 1 \"w.bmp\"\n"
              "  position: 1 2 3\n"
              "  rotation: 0 1 0 angle 0.5\n"
              "  scale: 1 1 1\n"
              "  vertices: 3\n"
              "  vertex: 0 5 0\n"
              "  vertex: 1 5 0\n"
              "  vertex: 0 6 0\n"
              "  texture vertices: 1\n"
              "  texture vertex: ff00ff00 0.25 0.5\n"
              "  faces: 1\n"
              "  face: vertices 0 1 2 texture vertices 0 0 0 slot 0 two-sided 1 groups 3\n"
              "  rotation keys: 1\n"
              "  rotation key: 10 0 0 0 1\n"
              "volume boxes: 1\n"
              "volume box: size 1 1 1 position 0 0 0 rotation 0 45 0 flag 1\n");
}

TEST_F(ModelDumpTest, ADamagedModelIsRefused) {
    testkit::ModelWriter writer;
    writer.AddTexture("w.bmp").SetMainNode("root");
    const std::string bytes = writer.Bytes();
    // Cuts the last 30 bytes off. The writer must give at least that many, because with fewer the
    // unsigned subtraction would wrap and substr would return the uncut file.
    WriteDataFile("model/m.rsm", bytes.substr(0, bytes.size() - 30));
    std::string text;
    std::string error;
    EXPECT_FALSE(DumpResourceFile("m.rsm", text, error));
    EXPECT_FALSE(error.empty());
    // The caller only learns that something failed; the loader's own message, with the path in
    // backslashes, must appear in exactly one box.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"C3dModelRes::Damaged File : model\\m.rsm"});
}

TEST_F(ModelDumpTest, SecondFormatModelListsMatricesKeyTracksAndTextureAnimations) {
    testkit::Model2Node node;
    node.name = "root";
    // In this format the node names its textures itself instead of giving indices into a list of
    // the model.
    node.textureNames = {"w.bmp"};
    // Here the matrix is listed as it stands and the vertices stay unchanged: the translation (2,
    // 3, 4) does not show in them, unlike the offset in the first format.
    node.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4};
    node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    node.texVertices = {{0xFF00FF00, 0.25f, 0.5f}};
    // The group is a list in this format, so 3 and 4 both appear at the end of the face's line.
    node.faces = {{{0, 1, 2}, {0, 0, 0}, 0, 1, {3, 4}, std::nullopt}};
    node.scaleKeys = {{0, 1, 1, 1}};
    node.rotKeys = {{5, 0, 0, 0, 1}};
    node.posKeys = {{0, 1, 2, 3}, {10, 4, 5, 6}};
    // One animation for slot 0 with two keys, which the dump writes as frame:value pairs, "0:0
    // 10:0.5".
    node.texAnims = {testkit::Model2TexAnim{0, {{kTexAnimOffsetU, {{0, 0.0f}, {10, 0.5f}}}}}};
    testkit::Model2Writer writer(3);
    // The header values show up in the dump as animation length 10, shade type 1, alpha 200 and 20
    // frames per second. The frame rate line is part of this format's dump only; the first
    // format's text above has none.
    writer.SetHeader(10, 1, 200, 20.0f).AddRoot("root").AddNode(node);
    WriteDataFile("model/m.rsm2", writer.Bytes());

    std::string text;
    std::string error;
    ASSERT_TRUE(DumpResourceFile("m.rsm2", text, error)) << error;
    EXPECT_EQ(text,
              "kind: model\n"
              "major version: 2\n"
              "animation length: 10\n"
              "frames per second: 20\n"
              "shade type: 1\n"
              "alpha: 200\n"
              "root names: \"root\"\n"
              "video textures: \n"
              "nodes: 1\n"
              "node 0\n"
              "  name: \"root\"\n"
              "  parent: \"\"\n"
              "  texture slots: 1 \"w.bmp\"\n"
              "  matrix: 1 0 0 0 1 0 0 0 1 2 3 4\n"
              "  vertices: 3\n"
              "  vertex: 0 0 0\n"
              "  vertex: 1 0 0\n"
              "  vertex: 0 1 0\n"
              "  texture vertices: 1\n"
              "  texture vertex: ff00ff00 0.25 0.5\n"
              "  faces: 1\n"
              "  face: vertices 0 1 2 texture vertices 0 0 0 slot 0 two-sided 1 groups 3 4\n"
              "  scale keys: 1\n"
              "  scale key: 0 1 1 1\n"
              "  rotation keys: 1\n"
              "  rotation key: 5 0 0 0 1\n"
              "  position keys: 2\n"
              "  position key: 0 1 2 3\n"
              "  position key: 10 4 5 6\n"
              "  texture animation: slot 0 channel 0 keys 0:0 10:0.5\n"
              "volume boxes: 0\n");
}

}  // namespace
