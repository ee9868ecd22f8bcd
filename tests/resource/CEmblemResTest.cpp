/*
 * Checks how packed guild emblem files become 24 x 24 pictures, still or animated, and what
 * happens to data that cannot be used. A test typically writes a file into a temporary client
 * folder, loads it by name through the resource cache or by path into its own CEmblemRes, and
 * compares the pixels. The fixture installs a fake guild, a manual clock and recording message
 * boxes, so the size limit, frame timing and reports can be controlled or observed. Unusable data
 * still loads, as a blank picture whose name joins the installed guild's bad set, while a missing
 * file fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "resource/CEmblemRes.h"
#include "resource/CResourceCache.h"
#include "support/DiskFiles.h"
#include "support/EmblemWriter.h"
#include "support/GifWriter.h"
#include "support/ImageWriter.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The guild manager's bad-emblem set and size limit, as the emblem loader sees them.
class FakeGuild : public EmblemGuildServices {
public:
    bool IsBadEmblem(const std::string& path) const override { return badEmblems.count(LastPart(path)) != 0; }
    void AddBadEmblem(const std::string& path) override { badEmblems.insert(LastPart(path)); }
    uint32_t GetEmblemBufferBase() const override { return bufferBase; }

    std::set<std::string> badEmblems;
    // Scales the unpack limit, which is 1.2 times this value; tests lower it to move the limit.
    uint32_t bufferBase = kDefaultEmblemBufferBase;

private:
    // Both set operations go through here, so "..\_tmpEmblem\guild.ebm" and "guild.ebm" are one
    // entry. Without a backslash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    static std::string LastPart(const std::string& path) { return path.substr(path.rfind('\\') + 1); }
};

// Installs a guild for the life of the object.
class ScopedGuild {
public:
    explicit ScopedGuild(EmblemGuildServices* guild) { SetEmblemGuildServices(guild); }
    // Installs null rather than whatever guild was there before, so after a nested guard ends no
    // guild is installed.
    ~ScopedGuild() { SetEmblemGuildServices(nullptr); }

    ScopedGuild(const ScopedGuild&) = delete;
    ScopedGuild& operator=(const ScopedGuild&) = delete;
};

std::vector<uint32_t> Solid(uint32_t pixel, size_t count = 24 * 24) {
    return std::vector<uint32_t>(count, pixel);
}

// A size of 24 gives a usable emblem, and tests pass 32 to get a well-formed bitmap that is
// refused for its dimensions.
std::vector<uint8_t> EmblemBmp(int32_t size, uint32_t pixel) {
    return testkit::WriteBmp24(size, size,
                               Solid(pixel, static_cast<size_t>(size) * static_cast<size_t>(size)));
}

// A 24 x 24 GIF of two frames: red for 100 ms, then blue for 200 ms.
std::vector<uint8_t> TwoFrameGif() {
    testkit::GifWriter writer;
    writer.screenWidth = 24;
    writer.screenHeight = 24;
    writer.globalTable = {0xFF0000, 0x0000FF};
    // GIF delays count hundredths of a second, so 10 and 20 are the 100 ms and 200 ms above. The
    // index picks the colour from the global table.
    for (const auto& [index, delay] : {std::pair<uint8_t, uint16_t>{0, 10}, {1, 20}}) {
        testkit::GifImage image;
        image.width = 24;
        image.height = 24;
        image.indices.assign(24 * 24, index);
        image.hasControl = true;
        image.delay = delay;
        writer.images.push_back(image);
    }
    return writer.Build();
}

// Members are built in declaration order, and that order matters: the folder comes before the file
// system rooted in it, the clock, boxes and files before the services that point at them, and the
// guild before its guard. Destruction runs in reverse, so the cache and its emblems go while the
// services are still installed.
class CEmblemResTest : public ::testing::Test {
protected:
    CEmblemResTest() {
        // The window manager is global, so lines left by an earlier test are dropped here;
        // otherwise the check for no chat lines could fail.
        g_windowMgr.TakePendingChatLines();
        RegisterEmblemResType(m_cache);
    }
    ~CEmblemResTest() override { g_windowMgr.TakePendingChatLines(); }

    platform::Services MakeServices() {
        platform::Services services;
        services.clock = &m_clock;
        services.messageBoxes = &m_boxes;
        services.files = &m_files;
        return services;
    }

    // Writes an emblem file into the cache folder beside the data folder.
    void WriteEmblem(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The iterator pair keeps zero bytes, which packed data may contain.
        testkit::WriteDiskFile(m_client.File("_tmpEmblem/" + name), std::string(bytes.begin(), bytes.end()));
    }

    // Goes through the cache, unlike the tests that call Load themselves. A failed lookup stays
    // null through the cast, so callers check before use.
    CEmblemRes* Get(const std::string& name) { return static_cast<CEmblemRes*>(m_cache.GetResStr(name)); }

    // Blank means a full-size, opaque white picture, not an empty one; an empty pixel list is what
    // Reset leaves.
    static void ExpectBlank(const CEmblemRes& emblem) {
        EXPECT_EQ(emblem.GetPicture().GetWidth(), 24);
        EXPECT_EQ(emblem.GetPicture().GetHeight(), 24);
        EXPECT_EQ(emblem.GetPicture().GetPixels(), Solid(kWhite));
    }

    testkit::TempFolder m_client;
    platform::PosixFileSystem m_files{m_client.Path()};
    testkit::ManualClock m_clock;
    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_services{MakeServices()};
    ScopedArchiveSet m_archives;
    FakeGuild m_guild;
    ScopedGuild m_scopedGuild{&m_guild};
    CResourceCache m_cache;
};

TEST_F(CEmblemResTest, APackedBmpLoadsAsAStillPicture) {
    WriteEmblem("world_7_2147483648.ebm", testkit::PackEmblem(EmblemBmp(24, 0xFF112233)));

    CEmblemRes* emblem = Get("world_7_2147483648.ebm");
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->GetPicture().GetPixels(), Solid(0xFF112233));
    EXPECT_FALSE(emblem->IsAnimated());
    EXPECT_TRUE(m_guild.badEmblems.empty());
}

TEST_F(CEmblemResTest, APackedGifAnimatesThroughTheCache) {
    WriteEmblem("anim.ebm", testkit::PackEmblem(TwoFrameGif()));

    CEmblemRes* emblem = Get("anim.ebm");
    ASSERT_NE(emblem, nullptr);
    EXPECT_TRUE(emblem->IsAnimated());
    EXPECT_EQ(emblem->GetPicture().GetPixels(), Solid(0xFFFF0000));

    // One millisecond short of the first delay keeps red, and the next one, at exactly 100 ms,
    // brings blue. Another 200 ms ends the second frame and wraps round to red. The picture is
    // refreshed by UpdateAnimated, so it is called after each clock step.
    m_clock.AdvanceMilliseconds(99);
    m_cache.UpdateAnimated();
    EXPECT_EQ(emblem->GetPicture().GetPixels(), Solid(0xFFFF0000));
    m_clock.AdvanceMilliseconds(1);
    m_cache.UpdateAnimated();
    EXPECT_EQ(emblem->GetPicture().GetPixels(), Solid(0xFF0000FF));
    m_clock.AdvanceMilliseconds(200);
    m_cache.UpdateAnimated();
    EXPECT_EQ(emblem->GetPicture().GetPixels(), Solid(0xFFFF0000));
}

struct BadEmblemCase {
    const char* what;
    std::vector<uint8_t> file;
};

class CEmblemResBadDataTest : public CEmblemResTest, public ::testing::WithParamInterface<BadEmblemCase> {};

TEST_P(CEmblemResBadDataTest, BadDataGivesABlankEmblemAndIsRememberedAsBad) {
    WriteEmblem("bad.ebm", GetParam().file);

    CEmblemRes* emblem = Get("bad.ebm");
    ASSERT_NE(emblem, nullptr) << GetParam().what;
    ExpectBlank(*emblem);
    EXPECT_FALSE(emblem->IsAnimated());
    // Compares the whole set, so a second entry or one stored with its folder would fail too.
    EXPECT_EQ(m_guild.badEmblems, std::set<std::string>{"bad.ebm"}) << "the name without its folder";
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

// Takes a copy and keeps the first half, leaving a valid start with no end.
std::vector<uint8_t> CutShort(std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Each entry fails for a different reason: wrong dimensions in either format, no packing, damaged
// packing, one byte over the 61440-byte limit, no content, or an unknown format. The expected
// outcome is the same for all of them.
INSTANTIATE_TEST_SUITE_P(
    Files, CEmblemResBadDataTest,
    ::testing::Values(BadEmblemCase{"32 x 32 BMP", testkit::PackEmblem(EmblemBmp(32, 0xFF00FF00))},
                      BadEmblemCase{"32 x 32 GIF",
                                    [] {
                                        testkit::GifWriter writer;
                                        writer.screenWidth = 32;
                                        writer.screenHeight = 32;
                                        writer.images.push_back({});
                                        return testkit::PackEmblem(writer.Build());
                                    }()},
                      BadEmblemCase{"not packed", EmblemBmp(24, 0xFF00FF00)},
                      BadEmblemCase{"packed data cut short", CutShort(testkit::PackEmblem(EmblemBmp(24, 0)))},
                      BadEmblemCase{"unpacks beyond 61440 bytes",
                                    testkit::PackEmblem(std::vector<uint8_t>(61441, 'B'))},
                      BadEmblemCase{"unpacks to nothing", testkit::PackEmblem({})},
                      BadEmblemCase{"unpacks to neither GIF nor BMP",
                                    testkit::PackEmblem(std::vector<uint8_t>{'P', 'N', 'G', 0})}));

TEST_F(CEmblemResTest, UnpackedDataOfExactlyTheBufferSizeStillUnpacks) {
    // A BMP padded with trailing bytes to 61440 bytes: unpacks, decodes.
    std::vector<uint8_t> bitmap = EmblemBmp(24, 0xFF445566);
    // Together with the 61441-byte case this fixes the limit as inclusive. The added zeros lie
    // after the pixel data and leave the picture unchanged.
    bitmap.resize(61440, 0);
    WriteEmblem("full.ebm", testkit::PackEmblem(bitmap));

    CEmblemRes* emblem = Get("full.ebm");
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->GetPicture().GetPixels(), Solid(0xFF445566));
    EXPECT_TRUE(m_guild.badEmblems.empty());
}

TEST_F(CEmblemResTest, AKnownBadEmblemIsBlankWithoutReadingTheFile) {
    WriteEmblem("guild.ebm", testkit::PackEmblem(EmblemBmp(32, 0xFF00FF00)));
    // Separate objects are loaded directly, so a repeated result cannot come from the resource
    // cache.
    CEmblemRes first;
    ASSERT_TRUE(first.Load("..\\_tmpEmblem\\guild.ebm"));
    ExpectBlank(first);
    ASSERT_EQ(m_guild.badEmblems, std::set<std::string>{"guild.ebm"});

    // A good file under the same name is not decoded again, nor is a missing one looked for.
    WriteEmblem("guild.ebm", testkit::PackEmblem(EmblemBmp(24, 0xFF00FF00)));
    CEmblemRes second;
    ASSERT_TRUE(second.Load("..\\_tmpEmblem\\guild.ebm"));
    ExpectBlank(second);
    CEmblemRes missing;
    // Marked by hand with no such file on disk: Load still succeeds, whereas an unmarked missing
    // name fails.
    m_guild.badEmblems.insert("gone.ebm");
    EXPECT_TRUE(missing.Load("..\\_tmpEmblem\\gone.ebm"));
    ExpectBlank(missing);
}

TEST_F(CEmblemResTest, TheUnpackBufferFollowsTheGuildManagersSizeLimit) {
    const std::vector<uint8_t> bitmap = EmblemBmp(24, 0xFF445566);  // 1782 bytes
    WriteEmblem("small.ebm", testkit::PackEmblem(bitmap));

    // The bitmap is 54 header bytes plus 24 rows of 72, which fits exactly.
    m_guild.bufferBase = 1485;  // 1.2 x 1485 = 1782 bytes
    CEmblemRes fits;
    ASSERT_TRUE(fits.Load("..\\_tmpEmblem\\small.ebm"));
    EXPECT_EQ(fits.GetPicture().GetPixels(), Solid(0xFF445566));

    // 1.2 x 1484 is 1780.8, just under the 1782 bytes needed. This half must come second, because
    // the refusal marks the name as bad and later loads would be blank whatever the limit.
    m_guild.bufferBase = 1484;
    CEmblemRes tooLarge;
    ASSERT_TRUE(tooLarge.Load("..\\_tmpEmblem\\small.ebm"));
    ExpectBlank(tooLarge);
}

TEST_F(CEmblemResTest, AMissingFileFailsWithoutAnyReport) {
    EXPECT_EQ(Get("missing.ebm"), nullptr);
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    EXPECT_TRUE(g_windowMgr.TakePendingChatLines().empty());
    // Absence is not treated as bad data, so the name stays unmarked.
    EXPECT_TRUE(m_guild.badEmblems.empty());
}

TEST_F(CEmblemResTest, WithoutAGuildManagerBadDataStillGivesABlankEmblem) {
    // Replaces the fixture's guild with none for the rest of the test.
    ScopedGuild none{nullptr};
    WriteEmblem("bad.ebm", testkit::PackEmblem(EmblemBmp(32, 0)));
    CEmblemRes emblem;
    ASSERT_TRUE(emblem.Load("..\\_tmpEmblem\\bad.ebm"));
    ExpectBlank(emblem);

    // With no guild to supply a size limit, a good emblem must still find enough buffer to unpack.
    WriteEmblem("good.ebm", testkit::PackEmblem(EmblemBmp(24, 0xFF010203)));
    CEmblemRes good;
    ASSERT_TRUE(good.Load("..\\_tmpEmblem\\good.ebm"));
    EXPECT_EQ(good.GetPicture().GetPixels(), Solid(0xFF010203));
}

TEST_F(CEmblemResTest, ResetEmptiesThePicture) {
    // An animated emblem is used so that both the pixels and the animation state have something to
    // clear.
    WriteEmblem("anim.ebm", testkit::PackEmblem(TwoFrameGif()));
    CEmblemRes emblem;
    ASSERT_TRUE(emblem.Load("..\\_tmpEmblem\\anim.ebm"));
    emblem.Reset();
    EXPECT_TRUE(emblem.GetPicture().GetPixels().empty());
    EXPECT_FALSE(emblem.IsAnimated());
}

}  // namespace
