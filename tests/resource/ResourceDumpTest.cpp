/*
 * Writes one small file of each kind that is not a model into a temporary client folder and checks
 * the text DumpResourceFile makes of it. The fixture's Dump does the usual round trip of writing,
 * dumping by bare name and returning the text; tests for refused files call DumpResourceFile
 * themselves, because they expect false and an error text. Message boxes are recorded instead of
 * shown, which lets the tests tell whether a loader complained. Pixels appear in the dump only as
 * 32-bit FNV-1a digests, so the hash function is tested first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "resource/AniClipLayer.h"
#include "resource/CArchiveSet.h"
#include "resource/CMotion.h"
#include "resource/ResourceDump.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"
#include "support/EffectClipWriter.h"
#include "support/GifWriter.h"
#include "support/GroundAttributeWriter.h"
#include "support/ImageWriter.h"
#include "support/LayerPriorityWriter.h"
#include "support/ManualClock.h"
#include "support/PaletteWriter.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RmaWriter.h"
#include "support/ScopedServices.h"
#include "support/SpriteWriter.h"
#include "support/TempFolder.h"

namespace {

// With no bytes to mix in, the hash is its own start value, 0x811C9DC5, which is what the empty
// text checks.
TEST(Fnv1a32Test, MatchesTheKnownValues) {
    const struct {
        std::string text;
        uint32_t hash;
    } cases[] = {{"", 0x811C9DC5u}, {"a", 0xE40C292Cu}, {"foobar", 0xBF9CF968u}};
    for (const auto& test : cases) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(test.text.data());
        EXPECT_EQ(Fnv1a32(bytes, test.text.size()), test.hash) << test.text;
    }
}

class ResourceDumpTest : public ::testing::Test {
protected:
    // The clock, the boxes and the files are replaced by the fixture's own members; the other
    // services keep their defaults. Only addresses are stored, so those members have to outlive
    // the installed services.
    platform::Services MakeServices() {
        platform::Services services;
        services.clock = &m_clock;
        services.messageBoxes = &m_boxes;
        services.files = &m_files;
        return services;
    }

    // Writes `bytes` as data/<folder>/<name> and dumps the file by its name.
    std::string Dump(const std::string& folder, const std::string& name, const std::string& bytes) {
        // `folder` brings its own trailing slash or is empty, since nothing is put between it and
        // the name.
        testkit::WriteDiskFile(m_client.File("data/" + folder + name), bytes);
        std::string text;
        std::string error;
        // ASSERT_TRUE cannot stand here, because it returns without a value and this function
        // returns a string. After a failure the caller still gets `text`, and its own comparison
        // fails too.
        EXPECT_TRUE(DumpResourceFile(name, text, error)) << error;
        return text;
    }

    // These members are built from top to bottom: m_files needs the folder's path, MakeServices
    // takes the addresses of the clock, the boxes and the files, and the archive set comes when
    // the services are in place. Destruction runs the other way, so the archive set goes first,
    // while the services are still installed.
    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock;
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{MakeServices()};
    ScopedArchiveSet m_archives;
};

TEST_F(ResourceDumpTest, SpriteListsImageSizesAndDigests) {
    // In the coded bytes a zero is followed by the length of its run: 1, 2, 0 3, 4 unfolds to the
    // six pixels 1 2 0 0 0 4 of the 3 x 2 image. The digest 0c7018de is taken over those six
    // unfolded bytes, not over the five coded ones.
    const std::string file = testkit::SpriteWriter(0x0201)
                                 .CodedImage(3, 2, {1, 2, 0, 3, 4})
                                 .TrueColourImage(1, 2, {0xFF102030u, 0x80405060u})
                                 .PaletteEntry(1, 0xFF, 0, 0)
                                 .Bytes();
    EXPECT_EQ(Dump("sprite/", "a.spr", file),
              "kind: sprite\n"
              "indexed count in header: 1\n"
              "indexed images: 1\n"
              "indexed 0\n"
              "  stored size: 3 x 2\n"
              "  drawn size: 3 x 2\n"
              "  halved: 0 0\n"
              "  digest: 0c7018de\n"
              "true colour images: 1\n"
              "true colour 0\n"
              "  stored size: 1 x 2\n"
              "  drawn size: 1 x 2\n"
              "  halved: 0 0\n"
              "  pixels: 1 x 2\n"
              "  digest: c52958a8\n"
              "palette digest: 4e3a0991\n");
}

TEST_F(ResourceDumpTest, ActionListsMotionsClipsAndEvents) {
    testkit::ActionFileClip clip;
    clip.clip.x = -3;
    clip.clip.y = 7;
    clip.clip.spriteIndex = 2;
    clip.clip.spriteType = 1;
    clip.clip.flags = 1;
    // The dump writes the four parts as one hexadecimal number in this order, "10203040".
    clip.clip.colour = {0x10, 0x20, 0x30, 0x40};
    clip.clip.zoomX = 1.5f;
    clip.clip.zoomY = 0.25f;
    clip.clip.angle = 90;
    // Half of this size, 2 and 3, is what separates the image's centre from its top-left corner in
    // the positions below.
    clip.width = 4;
    clip.height = 6;
    testkit::ActionFileMotion first;
    first.rect1 = {1, 2, 3, 4};
    first.clips = {clip};
    first.eventId = 1;
    first.attachPoints = {CAttachPoint{5, -6, 2}};
    // A motion left at its defaults shows how nothing is written: zero rectangles, event -1 and no
    // clips or attach points.
    const testkit::ActionFileMotion empty;
    // Two actions but only one delay: the first is dumped with 2.5 and the second, which has none
    // given, with 4. The quote inside the second event name checks that the dump escapes it as \".
    const std::string file = testkit::ActionWriter(0x0205)
                                 .Action({first, empty})
                                 .Action({})
                                 .EventName("atk")
                                 .EventName("step\"1")
                                 .Delays({2.5f})
                                 .Bytes();
    // The stored offset (-3, 7) is the zoomed centre of a 4 x 6 image; the
    // loader keeps the unzoomed top-left corner: -3 / 1.5 - 2, 7 / 0.25 - 3.
    EXPECT_EQ(Dump("sprite/", "b.act", file),
              "kind: action\n"
              "actions: 2\n"
              "action 0\n"
              "  delay: 2.5\n"
              "  motions: 2\n"
              "  motion 0\n"
              "    rect1: 1 2 3 4\n"
              "    rect2: 0 0 0 0\n"
              "    event: 1\n"
              "    clip count: 1\n"
              "    clip 0\n"
              "      position: -4 25\n"
              "      sprite: 1 2\n"
              "      flags: 00000001\n"
              "      colour: 10203040\n"
              "      zoom: 1.5 0.25\n"
              "      angle: 90\n"
              "    attach count: 1\n"
              "    attach 0: 5 -6 attr 2\n"
              "  motion 1\n"
              "    rect1: 0 0 0 0\n"
              "    rect2: 0 0 0 0\n"
              "    event: -1\n"
              "    clip count: 0\n"
              "    attach count: 0\n"
              "action 1\n"
              "  delay: 4\n"
              "  motions: 0\n"
              "event 0: \"atk\"\n"
              "event 1: \"step\\\"1\"\n"
              "largest clip count: 1\n");
}

TEST_F(ResourceDumpTest, GroundAttributesListEveryCellRowByRow) {
    // Only two of the four cells are set, and with different types, so mixing up the two
    // coordinates would show. The first coordinate runs fastest in the dump: 0 0, 1 0, 0 1, 1 1.
    // The heights are exact in binary, so they print without rounding digits.
    const std::string file = testkit::GroundAttributeWriter(2, 2)
                                 .SetCell(1, 0, {1.5f, -2.0f, 0.0f, 3.25f}, 1)
                                 .SetCell(0, 1, {0.0f, 0.0f, 0.0f, 0.0f}, 5)
                                 .Bytes();
    EXPECT_EQ(Dump("", "c.gat", file),
              "kind: ground attributes\n"
              "size: 2 x 2\n"
              "cell size: 5\n"
              "cell 0 0: type 0 heights 0 0 0 0\n"
              "cell 1 0: type 1 heights 1.5 -2 0 3.25\n"
              "cell 0 1: type 5 heights 0 0 0 0\n"
              "cell 1 1: type 0 heights 0 0 0 0\n");
}

TEST_F(ResourceDumpTest, EffectClipListsLayersTexturesAndKeys) {
    // The fractions used here are exact in binary, so each value prints just as it is written. The
    // spare values are left unset and must still get a line, as four zeros.
    AniClipKey key;
    key.frame = 3;
    key.type = 1;
    key.x = 320.0f;
    key.y = 240.5f;
    key.textureRect = {0.0f, 0.0f, 1.0f, 0.5f};
    key.cornerX = {-8.0f, 8.0f, -8.0f, 8.0f};
    key.cornerY = {-4.0f, -4.0f, 4.0f, 4.0f};
    key.textureFrame = 1.0f;
    key.textureAnimationMode = 2;
    key.textureAnimationStep = 0.5f;
    key.angle = 256.0f;
    key.colour = {255.0f, 128.0f, 0.0f, 64.0f};
    key.sourceBlend = 5;
    key.destinationBlend = 2;
    key.renderValue = 7;
    // The second layer is empty, so the dump must print its zero counts and go on without texture
    // or key lines. The header value and the frame count differ, which would show them being
    // swapped.
    const std::string file = testkit::EffectClipWriter()
                                 .SetHeaderValue(60)
                                 .SetFrameCount(12)
                                 .AddLayer({"spark.bmp", "ring"}, {key})
                                 .AddLayer()
                                 .Bytes();
    EXPECT_EQ(Dump("effect/", "d.str", file),
              "kind: effect clip\n"
              "frames: 12\n"
              "header value: 60\n"
              "layers: 2\n"
              "layer 0\n"
              "  textures: 2\n"
              "  texture 0: \"spark.bmp\"\n"
              "  texture 1: \"ring\"\n"
              "  keys: 1\n"
              "  key 0\n"
              "    frame: 3\n"
              "    type: 1\n"
              "    position: 320 240.5\n"
              "    texture rect: 0 0 1 0.5\n"
              "    spare: 0 0 0 0\n"
              "    corners x: -8 8 -8 8\n"
              "    corners y: -4 -4 4 4\n"
              "    texture frame: 1\n"
              "    texture animation: 2 step 0.5\n"
              "    angle: 256\n"
              "    colour: 255 128 0 64\n"
              "    blend: 5 2\n"
              "    render value: 7\n"
              "layer 1\n"
              "  textures: 0\n"
              "  keys: 0\n");
}

TEST_F(ResourceDumpTest, LayerPriorityListsEveryEntry) {
    // Each motion is given as priority and two offsets, so {0, 2, -3} becomes "priority 0 offset 2
    // -3". The second layer has no actions.
    const std::string file =
        testkit::LayerPriorityWriter().AddLayer({{{1, 0, 0}, {0, 2, -3}}}).AddLayer({}).Bytes();
    EXPECT_EQ(Dump("imf/", "f.imf", file),
              "kind: layer priority\n"
              "layers: 2\n"
              "layer 0\n"
              "  actions: 1\n"
              "  action 0\n"
              "    motions: 2\n"
              "    motion 0: priority 1 offset 0 0\n"
              "    motion 1: priority 0 offset 2 -3\n"
              "layer 1\n"
              "  actions: 0\n");
}

TEST_F(ResourceDumpTest, RmaListsOnlyTheDefinedActionsByNumber) {
    // The actions are written as 3 and then 1, but the dump lists them by number, and numbers 0
    // and 2 get no entry. Of the extra values 7 and 8 only the first is printed; action 1 has none
    // and shows -1. The one rsx name given at the start applies to both actions. The raw line sets
    // only the shadow zoom, so the interior zoom stays at 1.
    const std::string file = testkit::RmaWriter()
                                 .RsxName("door.rsx")
                                 .Action(3, 4, 1, 2, {7, 8})
                                 .Action(1, 5, 6, 7)
                                 .Line("#shadowzoom 0.5")
                                 .Text();
    EXPECT_EQ(Dump("model/", "g.rma", file),
              "kind: rma\n"
              "action 1\n"
              "  params: 5 6 7\n"
              "  first extra value: -1\n"
              "  rsx name: \"door.rsx\"\n"
              "action 3\n"
              "  params: 4 1 2\n"
              "  first extra value: 7\n"
              "  rsx name: \"door.rsx\"\n"
              "interior zoom: 1\n"
              "shadow zoom: 0.5\n"
              "interior offset: 0 0\n"
              "interior frames: 0 0\n");
}

TEST_F(ResourceDumpTest, PictureGivesSizeAlphaAndDigest) {
    // Both pixels are opaque, which fits the answer "alpha: no". The second one is pure magenta
    // and must reach the digest unchanged.
    const std::vector<uint8_t> bmp = testkit::WriteBmp24(2, 1, {0xFF010203u, 0xFFFF00FFu});
    // The digest is FNV-1a of the little-endian bytes of 0xFF010203 and 0xFFFF00FF.
    EXPECT_EQ(Dump("texture/", "h.bmp", std::string(bmp.begin(), bmp.end())),
              "kind: picture\n"
              "size: 2 x 1\n"
              "alpha: no\n"
              "digest: 0e194c11\n");
}

TEST_F(ResourceDumpTest, GifListsItsFramesWithDelaysAndDigests) {
    testkit::GifWriter gif;
    gif.screenWidth = 1;
    gif.screenHeight = 1;
    // The images hold indices into this table: 1 gives white and 0 gives black.
    gif.globalTable = {0x000000, 0xFFFFFF};
    gif.loopCount = 2;
    testkit::GifImage white;
    white.width = 1;
    white.height = 1;
    white.indices = {1};
    // In a GIF the delay is part of the graphic control block, so without that block the 15 would
    // not be in the file.
    white.hasControl = true;
    white.delay = 15;
    // The copy keeps the size and the control block, so only the pixel and the delay differ
    // between the frames. The digest for the whole picture equals that of frame 0, the white one.
    testkit::GifImage black = white;
    black.indices = {0};
    black.delay = 30;
    gif.images = {white, black};
    const std::vector<uint8_t> bytes = gif.Build();
    // Digests of the pixels 0xFFFFFFFF and 0xFF000000; the loop count is the
    // NETSCAPE value plus one.
    EXPECT_EQ(Dump("texture/", "j.gif", std::string(bytes.begin(), bytes.end())),
              "kind: gif\n"
              "size: 1 x 1\n"
              "alpha: no\n"
              "digest: e3160fb1\n"
              "frames: 2\n"
              "loop count: 3\n"
              "frame 0\n"
              "  delay: 15\n"
              "  digest: e3160fb1\n"
              "frame 1\n"
              "  delay: 30\n"
              "  digest: dc954658\n");
}

TEST_F(ResourceDumpTest, PaletteListsAllColoursWithTheirReservedByte) {
    // The last argument is the reserved byte, printed as 07 after the colour aabbcc.
    const std::string text =
        Dump("palette/", "i.pal", testkit::PaletteWriter().Colour(1, 0xAA, 0xBB, 0xCC, 7).Bytes());
    const std::string start =
        "kind: palette\ncolour 0: 000000 00\ncolour 1: aabbcc 07\ncolour 2: 000000 00\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find("colour 255: 000000 00\n"), std::string::npos);
    // One line for the kind and one for each of the 256 colours make 257. Together with the start
    // and the last colour this stands in for comparing the whole text.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 257);
}

TEST_F(ResourceDumpTest, ExtensionIsMatchedWithoutCase) {
    // The file has the same capitals on disk, so only the choice of the loader by extension
    // depends on ignoring case.
    const std::string text = Dump("", "E.GAT", testkit::GroundAttributeWriter(1, 1).Bytes());
    EXPECT_EQ(text, "kind: ground attributes\nsize: 1 x 1\ncell size: 5\ncell 0 0: type 0 heights 0 0 0 0\n");
}

TEST_F(ResourceDumpTest, UnknownExtensionIsRefusedWithoutLoading) {
    // The third name shows that only the part after the last dot counts: "bak" is unknown, even
    // though ".spr" comes before it.
    for (const std::string name : {"notes.txt", "noextension", "a.spr.bak"}) {
        std::string text;
        std::string error;
        EXPECT_FALSE(DumpResourceFile(name, text, error)) << name;
        EXPECT_NE(error.find("unknown file type"), std::string::npos) << name;
        EXPECT_TRUE(text.empty()) << name;
    }
    // A loader that fails puts up a message box, as the next test shows, so an empty list means
    // that none was tried.
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(ResourceDumpTest, DamagedOrMissingFileFailsWithTheLoadersMessage) {
    // A file cut short, a wrong signature and an unsupported version must all end in the same
    // error text; what exactly was wrong is left to the loader's message box.
    const struct {
        const char* what;
        const char* folder;
        const char* name;
        std::string bytes;
    } cases[] = {
        {"sprite cut in its header", "sprite/", "cut.spr",
         testkit::SpriteWriter(0x0100).Bytes().substr(0, 5)},
        {"ground attributes with a wrong signature", "", "bad.gat",
         testkit::GroundAttributeWriter(1, 1).SetSignature("XXXX").Bytes()},
        {"clip of another version", "effect/", "old.str",
         testkit::EffectClipWriter().SetVersion(147).Bytes()},
    };
    for (const auto& test : cases) {
        // The recorder keeps the boxes of the earlier cases, so each case has to compare with the
        // count taken just before it.
        const size_t boxesBefore = m_boxes.ShownBoxes().size();
        testkit::WriteDiskFile(m_client.File(std::string("data/") + test.folder + test.name), test.bytes);
        std::string text;
        std::string error;
        EXPECT_FALSE(DumpResourceFile(test.name, text, error)) << test.what;
        EXPECT_EQ(error, "the file is missing or damaged") << test.what;
        // A failed dump must hand back no partial text.
        EXPECT_TRUE(text.empty()) << test.what;
        EXPECT_GT(m_boxes.ShownBoxes().size(), boxesBefore) << test.what;
    }
    std::string text;
    std::string error;
    // No file of this name was written, and the error text is the same as for a damaged file, so a
    // caller cannot tell the two apart by it.
    EXPECT_FALSE(DumpResourceFile("missing.act", text, error));
    EXPECT_EQ(error, "the file is missing or damaged");
}

}  // namespace
