/*
 * Checks the parser that turns a line-based text description into the file data that the binary
 * format also uses. One long description covers the normal path, where names of textures,
 * materials, meshes and the like become indices, so such a name has to be defined before it is
 * used. A table of short texts covers the mistakes, each with its exact message. Mesh, bone and
 * key lines do not name their owner, so they go to the latest mesh, skeleton or animation. A
 * broken rule that only the whole text can show comes without a line number.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/SkinnedModelText.h"

namespace {

using platform::ParseSkinnedModelText;
using platform::SkinnedMeshKind;
using platform::SkinnedModelFile;

// Names are looked up in what came before: the bone arm can name root as its parent because root
// is on the line above. The text also holds a blank line, runs of spaces, a comment after an item
// and hex digits in both cases, and it uses - where there is no texture or no parent.
const char* const kSkinnedModelTextDescription = R"(# a comment line

texture checks.bmp 2 1 FF0000800aBbCcFF   # trailing comment
material skin checks.bmp
material bare -
skeleton body
bone root -    0 0 0   0 0 0 1   1 1 1
bone arm  root 1 2 3   0 0 0.5 0.5   1 2 3
mesh stick rigid
meshbone arm
meshmaterial bare
vertex 1 0 0   0 0 1   0.25 0.75
vertex 2 0 0   0 0 1   0 0
vertex 2 1 0   0 0 1   1 1
triangle 0 1 2
group bare 0 3
mesh sleeve skinned
meshbone root
meshbone arm
meshmaterial bare
meshmaterial skin
vertex 0 0 0   1 0 0   0 0   arm 0.75 root 0.25
vertex 1 0 0   1 0 0   1 0   root 1
triangle 1 0 1
group skin 0 3
model body body stick sleeve
animation wave 2
key arm  0   0 0 0  0 0 0 1  1 1 1
key root 0.5 4 5 6  0 0 0 1  1 1 1
key arm  2   7 8 9  0 0 0 1  1 1 1
)";

TEST(SkinnedModelTextTest, DescriptionBecomesFileData) {
    std::string error;
    const std::optional<SkinnedModelFile> file = ParseSkinnedModelText(kSkinnedModelTextDescription, error);
    ASSERT_TRUE(file) << error;

    ASSERT_EQ(file->textures.size(), 1u);
    EXPECT_EQ(file->textures[0].fileName, "checks.bmp");
    // Each pair of hex digits is one byte, kept in the order written: FF 00 00 80 is the first
    // pixel and 0A BB CC FF the second. Letter case does not matter.
    EXPECT_EQ(file->textures[0].rgba, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0x80, 0x0A, 0xBB, 0xCC, 0xFF}));
    ASSERT_EQ(file->materials.size(), 2u);
    EXPECT_EQ(file->materials[0].diffuseTexture, 0);
    // The - in the text becomes -1, the mark for no texture.
    EXPECT_EQ(file->materials[1].diffuseTexture, -1);

    const platform::SkinnedFileSkeleton& body = file->skeletons.at(0);
    ASSERT_EQ(body.bones.size(), 2u);
    EXPECT_EQ(body.bones[0].parent, -1);
    EXPECT_EQ(body.bones[1].parent, 0);
    EXPECT_EQ(body.bones[1].rest.position[2], 3.0f);
    EXPECT_EQ(body.bones[1].rest.rotation[3], 0.5f);
    EXPECT_EQ(body.bones[1].rest.scale[1], 2.0f);

    const platform::SkinnedFileMesh& stick = file->meshes.at(0);
    EXPECT_EQ(stick.kind, SkinnedMeshKind::Rigid);
    EXPECT_EQ(stick.boneNames, (std::vector<std::string>{"arm"}));
    // A mesh's material list holds indices into the file's materials, where bare comes second.
    EXPECT_EQ(stick.materials, (std::vector<int32_t>{1}));
    EXPECT_EQ(stick.vertices.at(0).uv[1], 0.75f);

    const platform::SkinnedFileMesh& sleeve = file->meshes.at(1);
    EXPECT_EQ(sleeve.kind, SkinnedMeshKind::Skinned);
    // The mesh lists bare and then skin, the reverse of the file's order, so a mix-up of the two
    // lists shows. A group's index goes through this list: 1 leads to the entry 0, which is skin
    // in the file.
    EXPECT_EQ(sleeve.materials, (std::vector<int32_t>{1, 0}));
    ASSERT_EQ(sleeve.groups.size(), 1u);
    EXPECT_EQ(sleeve.groups[0].material, 1);  // "skin" is the mesh's second material
    EXPECT_EQ(sleeve.groups[0].indexCount, 3u);
    EXPECT_EQ(sleeve.indices, (std::vector<uint16_t>{1, 0, 1}));
    const platform::SkinnedFileVertex& first = sleeve.vertices.at(0);
    EXPECT_EQ(first.bones[0], 1);  // "arm" is the mesh's second bone
    EXPECT_EQ(first.weights[0], 0.75f);
    EXPECT_EQ(first.bones[1], 0);
    EXPECT_EQ(first.weights[1], 0.25f);
    // Two pairs were given; a slot without a pair keeps the weight 0.
    EXPECT_EQ(first.weights[2], 0.0f);

    // The model and its skeleton are both called body and do not clash, so names need to differ
    // only among items of one kind.
    EXPECT_EQ(file->models.at(0).skeleton, 0);
    EXPECT_EQ(file->models.at(0).meshes, (std::vector<int32_t>{0, 1}));

    // Keys are gathered per bone in order of first mention.
    const platform::SkinnedFileAnimation& wave = file->animations.at(0);
    EXPECT_EQ(wave.duration, 2.0f);
    ASSERT_EQ(wave.tracks.size(), 2u);
    EXPECT_EQ(wave.tracks[0].boneName, "arm");
    // The key of root stands between the two keys of arm in the text, yet both arm keys land in
    // one track.
    ASSERT_EQ(wave.tracks[0].keys.size(), 2u);
    // A key exactly at the duration still counts as inside the animation.
    EXPECT_EQ(wave.tracks[0].keys[1].time, 2.0f);
    EXPECT_EQ(wave.tracks[0].keys[1].transform.position[0], 7.0f);
    EXPECT_EQ(wave.tracks[1].boneName, "root");
    EXPECT_EQ(wave.tracks[1].keys.at(0).transform.position[2], 6.0f);
}

// Blank lines, comments and lines of spaces are not items, and a text without items is valid, not
// an error.
TEST(SkinnedModelTextTest, EmptyDescriptionIsAnEmptyFile) {
    std::string error;
    const std::optional<SkinnedModelFile> file = ParseSkinnedModelText("\n# nothing here\n   \n", error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(file->meshes.empty());
    EXPECT_TRUE(file->animations.empty());
}

// text is a whole description and error the full message expected for it, line number included.
struct ErrorCase {
    const char* text;
    const char* error;
};

// Lines count from 1 and blank ones count too. A missing meshbone is noticed only later, but is
// reported on the line of the mesh itself. Texture digits are width * height * 4 bytes * 2, so 2
// by 1 needs 16. Where a text breaks more than one rule, the first one met is reported: a triangle
// 0 0 -1 in a mesh without vertices complains about 0, not about -1.
const ErrorCase kErrorCases[] = {
    {"shape cube", "line 1: unknown item \"shape\""},
    {"texture t 2 1 FF0000FF", "line 1: texture needs 16 hex digits, not 8"},
    {"texture t 1 1 FF0000GG", "line 1: texture pixels hold a character that is not a hex digit"},
    {"texture t 0 1 ", "line 1: \"texture\" takes 4 values, not 3"},
    {"texture t 0 1 00", "line 1: texture size must be 1..8192 by 1..8192"},
    {"texture t 1 1 000000FF\ntexture t 1 1 000000FF", "line 2: texture \"t\" is defined twice"},
    {"material m missing.bmp", "line 1: no texture named \"missing.bmp\""},
    {"bone b - 0 0 0 0 0 0 1 1 1 1", "line 1: \"bone\" belongs to a skeleton: put a \"skeleton\" line first"},
    {"skeleton s\nbone b c 0 0 0 0 0 0 1 1 1 1", "line 2: no earlier bone named \"c\""},
    {"skeleton s\nbone b - 0 0 0 0 0 0 1 1 1", "line 2: \"bone\" takes 12 values, not 11"},
    {"skeleton s\n\nbone b - 0 0 x 0 0 0 1 1 1 1", "line 3: \"x\" is not a number"},
    {"skeleton s\nbone b - 0 0 0 0 0 0 1 1 0 1", "line 2: a bone's scale must not be 0"},
    {"meshbone b", "line 1: this item belongs to a mesh: put a \"mesh\" line first"},
    {"mesh m soft", "line 1: a mesh is \"rigid\" or \"skinned\""},
    {"mesh m rigid\nmeshbone a\nmeshbone b", "line 3: a rigid mesh follows exactly one bone"},
    {"mesh m skinned\nmeshbone a\nmeshbone a", "line 3: bone \"a\" is already a bone of this mesh"},
    {"mesh m rigid\nvertex 0 0 0 0 0 1 0 0 a 1", "line 2: a rigid vertex has 8 numbers"},
    {"mesh m skinned\nmeshbone a\nvertex 0 0 0 0 0 1 0 0",
     "line 3: a skinned vertex has 8 numbers and 1 to 4 pairs of bone and weight"},
    {"mesh m skinned\nmeshbone a\nvertex 0 0 0 0 0 1 0 0 a 1 a 1 a 1 a 1 a 1",
     "line 3: a skinned vertex has 8 numbers and 1 to 4 pairs of bone and weight"},
    {"mesh m skinned\nmeshbone a\nvertex 0 0 0 0 0 1 0 0 b 1",
     "line 3: \"b\" is not a meshbone of this mesh"},
    {"mesh m skinned\nmeshbone a\nvertex 0 0 0 0 0 1 0 0 a w", "line 3: \"w\" is not a number"},
    {"mesh m rigid\nmeshbone a\nvertex 0 0 0 0 0 1 0 0\ntriangle 0 0 1",
     "line 4: \"1\" is not the index of a vertex given before"},
    {"mesh m rigid\nmeshbone a\ntriangle 0 0 -1", "line 3: \"0\" is not the index of a vertex given before"},
    {"material x -\nmesh m rigid\ngroup x 0 0", "line 3: material \"x\" is not a meshmaterial of this mesh"},
    {"material x -\nmesh m rigid\nmeshmaterial x\ngroup x 0 -3",
     "line 4: a group's first index and index count are whole numbers of 0 or more"},
    {"\n\nmesh m rigid\nmesh n rigid\nmeshbone a", "line 3: rigid mesh \"m\" needs one \"meshbone\" line"},
    {"model m s", "line 1: no skeleton named \"s\""},
    {"skeleton s\nmodel m s nomesh", "line 2: no mesh named \"nomesh\""},
    {"model m", "line 1: \"model\" takes a name, a skeleton and meshes"},
    {"animation a -1", "line 1: an animation's duration is 0 or more seconds"},
    {"key b 0 0 0 0 0 0 0 1 1 1 1",
     "line 1: \"key\" belongs to an animation: put an \"animation\" line first"},
    {"animation a 1\nkey b 1.5 0 0 0 0 0 0 1 1 1 1", "line 2: a key's time lies outside the animation"},
    {"animation a 1\nkey b 0.5 0 0 0 0 0 0 1 1 1 1\nkey c 0 0 0 0 0 0 0 1 1 1 1\nkey b 0.25 0 0 0 0 0 0 1 1 "
     "1 1",
     "line 4: keys of bone \"b\" must come in time order"},
    // Only the whole description can tell that a group runs past the index list.
    {"material x -\nmesh m rigid\nmeshbone a\nmeshmaterial x\ngroup x 0 3",
     "mesh \"m\": triangle group runs past the index list"},
};

TEST(SkinnedModelTextTest, MistakesAreReportedWithTheirLine) {
    for (const ErrorCase& errorCase : kErrorCases) {
        // The text itself labels a failure, as the cases have no names.
        SCOPED_TRACE(errorCase.text);
        std::string error;
        EXPECT_FALSE(ParseSkinnedModelText(errorCase.text, error));
        // Compared whole, so a change of wording in the parser has to be made in the table too.
        EXPECT_EQ(error, errorCase.error);
    }
}

TEST(SkinnedModelTextTest, MeshItemsGoToTheLastMesh) {
    std::string error;
    // The bones x and y belong to no skeleton and the text is still accepted, so meshbone names
    // are not looked up there. The triangle of b uses vertex 1, counted from the start of b's own
    // vertices; mesh a has only vertex 0.
    const std::optional<SkinnedModelFile> file = ParseSkinnedModelText(
        "mesh a rigid\nmeshbone x\nvertex 0 0 0 0 0 1 0 0\n"
        "mesh b rigid\nmeshbone y\nvertex 1 0 0 0 0 1 0 0\nvertex 2 0 0 0 0 1 0 0\ntriangle 1 0 1\n",
        error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->meshes.at(0).vertices.size(), 1u);
    // A mesh without triangles is valid.
    EXPECT_TRUE(file->meshes.at(0).indices.empty());
    EXPECT_EQ(file->meshes.at(1).boneNames, (std::vector<std::string>{"y"}));
    EXPECT_EQ(file->meshes.at(1).vertices.size(), 2u);
    // One triangle adds 3 indices, even though it names vertex 1 twice.
    EXPECT_EQ(file->meshes.at(1).indices.size(), 3u);
}

}  // namespace
