/*
 * Checks the binary form of a skinned model from both sides: Write turns the struct into bytes,
 * Read turns bytes into a struct or an error text, and Check applies the rules that tie the parts
 * together. The tests start from one small sample or from an empty file, and damage either the
 * struct before writing or single bytes after writing. Byte damage relies on fixed offsets, so a
 * change of the layout moves the numbers used here. The table of struct damage relies in the same
 * way on the sample's counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/SkinnedModelFile.h"
#include "support/SkinnedModelSamples.h"

namespace {

using platform::SkinnedFileVertex;
using platform::SkinnedMeshKind;
using platform::SkinnedModelFile;


// Returns an empty optional when Read refuses the bytes, with the reason left in error. The size
// passed is the vector's own, so a test shortens or extends the input by resizing its vector.
std::optional<SkinnedModelFile> ReadBack(const std::vector<uint8_t>& image, std::string& error) {
    return SkinnedModelFile::Read(image.data(), image.size(), error);
}

TEST(SkinnedModelFileTest, WrittenFileReadsBackUnchanged) {
    const SkinnedModelFile original = testkit::SmallSkinnedModelFile();
    // An empty string means that no rule is broken. It is checked first, so that a refused read
    // further down points at writing or reading and not at the sample.
    ASSERT_EQ(original.Check(), "");
    std::string error;
    // The written image is a temporary that is gone after this statement, so what is compared
    // below must be held by the file itself.
    const std::optional<SkinnedModelFile> file = ReadBack(original.Write(), error);
    ASSERT_TRUE(file) << error;

    ASSERT_EQ(file->textures.size(), 1u);
    EXPECT_EQ(file->textures[0].fileName, "skin.bmp");
    EXPECT_EQ(file->textures[0].width, 2u);
    // Four bytes per pixel: 8 bytes are 2 pixels, which at width 2 is one row.
    EXPECT_EQ(file->textures[0].rgba, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(file->materials.size(), 2u);
    EXPECT_EQ(file->materials[1].diffuseTexture, -1);

    const platform::SkinnedFileBone& arm = file->skeletons.at(0).bones.at(1);
    EXPECT_EQ(arm.name, "arm");
    EXPECT_EQ(arm.parent, 0);
    EXPECT_EQ(arm.rest.position[0], 1.5f);
    EXPECT_EQ(arm.rest.rotation[2], 0.5f);
    EXPECT_EQ(arm.rest.rotation[3], 1.0f);
    EXPECT_EQ(arm.rest.scale[1], 2.0f);

    const platform::SkinnedFileMesh& stick = file->meshes.at(0);
    EXPECT_EQ(stick.kind, SkinnedMeshKind::Rigid);
    EXPECT_EQ(stick.vertices.at(2).position[1], 7.0f);
    EXPECT_EQ(stick.vertices.at(2).uv[0], 0.25f);
    const platform::SkinnedFileMesh& sleeve = file->meshes.at(1);
    EXPECT_EQ(sleeve.kind, SkinnedMeshKind::Skinned);
    EXPECT_EQ(sleeve.boneNames, (std::vector<std::string>{"root", "arm"}));
    EXPECT_EQ(sleeve.indices, (std::vector<uint16_t>{2, 1, 0}));
    ASSERT_EQ(sleeve.groups.size(), 2u);
    EXPECT_EQ(sleeve.groups[0].material, 1);
    // The index list holds 3 entries, so a group that starts at 3 can only be empty. A start equal
    // to the list's size is still valid; the damage table gives this group one index to push it
    // over the end.
    EXPECT_EQ(sleeve.groups[1].firstIndex, 3u);
    EXPECT_EQ(sleeve.vertices.at(1).bones[0], 1);
    EXPECT_EQ(sleeve.vertices.at(1).weights[1], 0.25f);
    EXPECT_EQ(sleeve.vertices.at(1).normal[2], 1.0f);

    EXPECT_EQ(file->models.at(0).meshes, (std::vector<int32_t>{0, 1}));
    const platform::SkinnedFileAnimation& wave = file->animations.at(0);
    EXPECT_EQ(wave.duration, 2.0f);
    EXPECT_EQ(wave.tracks.at(0).boneName, "arm");
    EXPECT_EQ(wave.tracks.at(0).keys.at(1).time, 2.0f);
    EXPECT_EQ(wave.tracks.at(0).keys.at(1).transform.position[2], -3.0f);

    // Comparing bytes also covers fields that have no line of their own above, and needs Write to
    // give the same bytes for equal data.
    EXPECT_EQ(file->Write(), original.Write());
}

TEST(SkinnedModelFileTest, EveryTruncationFailsCleanly) {
    const std::vector<uint8_t> image = testkit::SmallSkinnedModelFile().Write();
    // Starts at 0, the empty input, and stops one short of the full size, since the whole image
    // has to be accepted.
    for (size_t length = 0; length < image.size(); ++length) {
        // A copy of exactly `length` bytes, so that the sanitizer sees any read past it.
        const std::vector<uint8_t> prefix(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
        // Made anew for each length, so that a message from the previous round cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(ReadBack(prefix, error)) << "length " << length;
        EXPECT_FALSE(error.empty()) << "length " << length;
    }
}

TEST(SkinnedModelFileTest, HeaderAndTrailerAreChecked) {
    std::vector<uint8_t> image = testkit::SmallSkinnedModelFile().Write();
    std::string error;

    std::vector<uint8_t> badMagic = image;
    badMagic[0] = 'X';
    EXPECT_FALSE(ReadBack(badMagic, error));
    EXPECT_EQ(error, "not a skinned-model file");

    std::vector<uint8_t> badVersion = image;
    // The version follows the 4-byte magic, lowest byte first, so changing byte 4 alone makes it
    // read as 2.
    badVersion[4] = 2;
    EXPECT_FALSE(ReadBack(badVersion, error));
    EXPECT_EQ(error, "unsupported file version 2");

    // Changes image itself, so it has to come after the copies above. One spare byte is enough:
    // Read must end exactly at the last byte of the input.
    image.push_back(0);
    EXPECT_FALSE(ReadBack(image, error));
    EXPECT_EQ(error, "unexpected data after the animations");
}

// Offsets of counts inside the image of an empty file: the six section counts
// follow the 8-byte header.
TEST(SkinnedModelFileTest, CountLargerThanTheDataFails) {
    const std::vector<uint8_t> empty = SkinnedModelFile{}.Write();
    ASSERT_EQ(empty.size(), 8u + 6u * 4u);
    // Sections before the damaged one keep a count of 0, so the reader walks on to it. For section
    // 2 the bytes 16 to 19 become 0xFF, a count of 4294967295 with only 12 bytes left.
    for (size_t section = 0; section < 6; ++section) {
        std::vector<uint8_t> image = empty;
        for (size_t i = 0; i < 4; ++i) image[8 + section * 4 + i] = 0xFF;
        std::string error;
        EXPECT_FALSE(ReadBack(image, error)) << "section " << section;
        EXPECT_EQ(error, "a count is larger than the data left") << "section " << section;
    }
}

TEST(SkinnedModelFileTest, TextureSizeThatOverflowsTheDataFails) {
    SkinnedModelFile file;
    file.textures.push_back({"big.bmp", 1, 1, {0, 0, 0, 0}});
    std::vector<uint8_t> image = file.Write();
    // width sits after "MVSK", version, texture count and "big.bmp\0".
    const size_t widthOffset = 4 + 4 + 4 + 8;
    std::string error;
    // This is the second byte of the width, so the width becomes 1 + 16 * 256 = 4097. Its pixels
    // would need 16388 bytes, and the file holds 4.
    image[widthOffset + 1] = 0x10;  // 4097 wide: within the limit, but the pixels are not there
    EXPECT_FALSE(ReadBack(image, error));
    EXPECT_NE(error.find("pixels of texture \"big.bmp\""), std::string::npos) << error;
    // The earlier damage stays, so the width is now 0x80001001. Four times that, cut to 32 bits,
    // would be just 16388 again, so the limit has to be tested before a byte count is worked out
    // from the width.
    image[widthOffset + 3] = 0x80;  // far beyond the limit
    EXPECT_FALSE(ReadBack(image, error));
    EXPECT_EQ(error, "texture \"big.bmp\" has a bad size");
}

// One broken rule: damage edits a fresh sample, and message is the exact text that both Check and
// Read have to give.
struct DamageCase {
    const char* name;
    std::function<void(SkinnedModelFile&)> damage;
    const char* message;
};

// Many of the bad indices are the first value past the end, such as vertex index 3 in a mesh of 3
// vertices, so a bound that is off by one shows. A changed sample can make an entry valid again or
// trip another rule first.
const DamageCase kDamageCases[] = {
    {"material texture out of range", [](SkinnedModelFile& f) { f.materials[0].diffuseTexture = 1; },
     "material \"skin\" names a texture that does not exist"},
    {"bone parent is a later bone", [](SkinnedModelFile& f) { f.skeletons[0].bones[0].parent = 1; },
     "bone \"root\" of skeleton \"body\" has a parent that is not an earlier bone"},
    {"bone parent is itself", [](SkinnedModelFile& f) { f.skeletons[0].bones[1].parent = 1; },
     "bone \"arm\" of skeleton \"body\" has a parent that is not an earlier bone"},
    {"bone scale 0", [](SkinnedModelFile& f) { f.skeletons[0].bones[1].rest.scale[2] = 0.0f; },
     "bone \"arm\" has a scale of 0"},
    {"rigid mesh with two bones", [](SkinnedModelFile& f) { f.meshes[0].boneNames.push_back("root"); },
     "mesh \"stick\": a rigid mesh follows exactly one bone"},
    {"mesh material out of range", [](SkinnedModelFile& f) { f.meshes[0].materials[0] = 2; },
     "mesh \"stick\": material index out of range"},
    {"group material out of range", [](SkinnedModelFile& f) { f.meshes[0].groups[0].material = 1; },
     "mesh \"stick\": triangle group material out of range"},
    {"group past the indices", [](SkinnedModelFile& f) { f.meshes[1].groups[1].indexCount = 1; },
     "mesh \"sleeve\": triangle group runs past the index list"},
    {"group start past the indices",
     [](SkinnedModelFile& f) { f.meshes[1].groups[1].firstIndex = 0xFFFFFFFF; },
     "mesh \"sleeve\": triangle group runs past the index list"},
    {"index past the vertices", [](SkinnedModelFile& f) { f.meshes[1].indices[0] = 3; },
     "mesh \"sleeve\": vertex index out of range"},
    {"vertex bone out of range", [](SkinnedModelFile& f) { f.meshes[1].vertices[2].bones[3] = 2; },
     "mesh \"sleeve\": vertex bone index out of range"},
    {"model skeleton out of range", [](SkinnedModelFile& f) { f.models[0].skeleton = 1; },
     "model \"body\" has a bad skeleton index"},
    {"model mesh negative", [](SkinnedModelFile& f) { f.models[0].meshes[1] = -1; },
     "model \"body\" has a bad mesh index"},
    {"negative duration", [](SkinnedModelFile& f) { f.animations[0].duration = -1.0f; },
     "animation \"wave\": bad duration"},
    {"keys out of order",
     [](SkinnedModelFile& f) {
         // Both times lie inside the duration of 2 seconds, so only their order is wrong.
         f.animations[0].tracks[0].keys[0].time = 1.0f;
         f.animations[0].tracks[0].keys[1].time = 0.5f;
     },
     "animation \"wave\": keys of bone \"arm\" are not in time order inside the duration"},
    {"key past the duration", [](SkinnedModelFile& f) { f.animations[0].tracks[0].keys[1].time = 2.5f; },
     "animation \"wave\": keys of bone \"arm\" are not in time order inside the duration"},
    {"track without keys", [](SkinnedModelFile& f) { f.animations[0].tracks[0].keys.clear(); },
     "animation \"wave\": track of bone \"arm\" has no keys"},
};

TEST(SkinnedModelFileTest, BrokenRulesFailWithTheirMessage) {
    for (const DamageCase& damageCase : kDamageCases) {
        SCOPED_TRACE(damageCase.name);
        SkinnedModelFile file = testkit::SmallSkinnedModelFile();
        damageCase.damage(file);
        EXPECT_EQ(file.Check(), damageCase.message);
        std::string error;
        // Write does not refuse broken data: the damage travels through the bytes, and Read has to
        // find it with the same wording as Check.
        EXPECT_FALSE(ReadBack(file.Write(), error));
        EXPECT_EQ(error, damageCase.message);
    }
}

TEST(SkinnedModelFileTest, UnknownMeshKindFails) {
    SkinnedModelFile file;
    file.meshes.push_back({});
    file.meshes[0].name = "m";
    std::vector<uint8_t> image = file.Write();
    // The kind byte follows the header, the texture, material, skeleton and mesh
    // counts, and "m\0".
    const size_t kindOffset = 8 + 4 * 4 + 2;
    // The offset comes to 26. This helps to notice a moved layout before the test overwrites some
    // other byte.
    ASSERT_EQ(image[kindOffset], 0);
    // 2 is neither rigid nor skinned, and the reader must refuse it instead of passing it on as a
    // kind.
    image[kindOffset] = 2;
    std::string error;
    EXPECT_FALSE(ReadBack(image, error));
    EXPECT_EQ(error, "mesh \"m\" has an unknown kind");
}

}  // namespace
