/*
 * Runs the texture cache against real image files in a test data folder and a recording render
 * device. GetTexture looks a name up, loads the file on a miss and stamps the time of use;
 * PurgeTextures and ReleaseTexture then drop entries by age, use count and identity. Time comes
 * from a manual clock, so ages are exact. The caches and the device are singletons shared between
 * tests, so TearDown has to empty them and put the divisor back to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/ImageWriter.h"

namespace {

// Builds the string from iterators, so zero bytes inside the image are kept.
std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Image files below the data folder, the resource cache knowing "bmp" and
// "tga", and the device open on a recording device.
class CTextureCacheTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        // Static because its address is registered with a resource cache that outlives the fixture
        // object.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        CResourceCache::GetInstance().RegisterType("tga", "texture\\", &bitmapType);
        m_clock.AdvanceMilliseconds(1000);  // one second into the run: the clock starts at 0
        GetC3dDevice().SetCalibrationEnabled(false);
        // A failed assertion here also keeps the test body from running, so no test works without
        // an open device.
        ASSERT_EQ(GetC3dDevice().Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, 0), 0);
    }

    // Textures go first, while the device that made their surfaces is still open, and the device
    // is released last. The divisor would otherwise carry over into the next test.
    void TearDown() override {
        Cache().DeleteAllTextures();
        Cache().SetTextureDivisor(1);
        CResourceCache::GetInstance().ReleaseAll();
        GetC3dDevice().Release();
    }

    static CTextureCache& Cache() { return CTextureCache::GetInstance(); }

    // The file lands in the folder registered for "bmp", so tests pass GetTexture the bare name. A
    // 24-bit file has no alpha channel, so the alpha of the colour is not stored.
    void WriteBmp(const std::string& name, int32_t width, int32_t height, uint32_t colour = 0xFF336699) {
        const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), colour);
        WriteDataFile("texture/" + name, AsText(testkit::WriteBmp24(width, height, pixels)));
    }

    platform::RecordingRenderDeviceFactory m_factory;
    // Declared after m_factory, whose address it takes, and so destroyed before it.
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory}};
};

// The first load is stamped 1000, the time set in SetUp. A hit returns the same pointer, moves the
// stamp to 1500 and adds no entry. An image without alpha gets kind 1555.
TEST_F(CTextureCacheTest, TheSameNameTwiceGivesTheSameTextureAndStampsItsLastUse) {
    WriteBmp("a.bmp", 8, 4);
    CTexture* first = Cache().GetTexture("a.bmp", false, false);
    ASSERT_NE(first, Cache().GetDefaultTexture());
    EXPECT_STREQ(first->GetName(), "a.bmp");
    EXPECT_EQ(first->GetLastUse(), 1000u);
    EXPECT_EQ(first->GetPixelKind(), PIXELKIND_1555);
    EXPECT_EQ(first->GetUsedWidth(), 8u);
    EXPECT_EQ(first->GetUsedHeight(), 4u);

    m_clock.AdvanceMilliseconds(500);
    EXPECT_EQ(Cache().GetTexture("a.bmp", false, false), first);
    EXPECT_EQ(first->GetLastUse(), 1500u);
    EXPECT_EQ(Cache().GetTextureCount(), 1u);
}

// Names are compared with their case. The count is 2 whether or not the file system finds "A.bmp",
// because a name whose file is missing is entered too.
TEST_F(CTextureCacheTest, NamesThatDifferOnlyInCaseAreTwoEntries) {
    WriteBmp("a.bmp", 8, 8);
    CTexture* lower = Cache().GetTexture("a.bmp", false, false);
    CTexture* upper = Cache().GetTexture("A.bmp", false, false);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(Cache().GetTextureCount(), 2u);
}

TEST_F(CTextureCacheTest, AnImageWithAlphaBecomesKind4444) {
    const std::vector<uint32_t> pixels(16, 0x80FF0000);
    WriteDataFile("texture/alpha.tga", AsText(testkit::WriteTga(4, 4, pixels, 32, false)));
    EXPECT_EQ(Cache().GetTexture("alpha.tga", false, false)->GetPixelKind(), PIXELKIND_4444);
}

// A failed load is remembered as an ordinary entry, separate from the shared default texture, so a
// missing file costs one attempt and not one per request.
TEST_F(CTextureCacheTest, AMissingFileIsEnteredAsOneTransparentTexelAndAskedForOnlyOnce) {
    CTexture* missing = Cache().GetTexture("missing.bmp", false, false);
    ASSERT_NE(missing, Cache().GetDefaultTexture());
    EXPECT_EQ(missing->GetWidth(), 1);
    EXPECT_EQ(missing->GetHeight(), 1);
    EXPECT_FALSE(missing->IsExactSize());
    EXPECT_EQ(Cache().FindTexture("missing.bmp"), missing);

    // The file appearing later changes nothing: the name is not loaded again.
    WriteBmp("missing.bmp", 8, 8);
    EXPECT_EQ(Cache().GetTexture("missing.bmp", false, false), missing);
    EXPECT_EQ(missing->GetWidth(), 1);
}

// The movie name is entered as a 1 x 1 fallback without a message box, and ages like other
// entries.
TEST_F(CTextureCacheTest, AMovieNameOutsideTheGameGetsTheFallbackUntilAPurge) {
    CTexture* movie = Cache().GetTexture("intro.bik", false, false);
    ASSERT_NE(movie, Cache().GetDefaultTexture());
    EXPECT_EQ(movie->GetWidth(), 1);
    EXPECT_TRUE(BoxTexts().empty());

    // At one millisecond under the keep time the entry stays; two milliseconds later it is one
    // over and goes. The FindTexture call in between does not renew the stamp, or the second purge
    // would keep it.
    m_clock.AdvanceMilliseconds(kResourceKeepTimeMs - 1);
    Cache().PurgeTextures();
    EXPECT_EQ(Cache().FindTexture("intro.bik"), movie);
    m_clock.AdvanceMilliseconds(2);
    Cache().PurgeTextures();
    EXPECT_EQ(Cache().FindTexture("intro.bik"), nullptr);
}

// With ".bmp" added, the longest name has exactly kMaxNameLength characters and is accepted, while
// the other has one more and is refused. Refused, null and empty names share the default texture
// and leave the count at 0. The accepted name has no file, so its entry is a fallback.
TEST_F(CTextureCacheTest, NamesTooLongForTheNameFieldGetTheDefaultTextureAndEnterNothing) {
    const std::string longest(CTextureCache::kMaxNameLength - 4, 'n');
    const std::string tooLong(CTextureCache::kMaxNameLength - 3, 'n');
    EXPECT_EQ(Cache().GetTexture((tooLong + ".bmp").c_str(), false, false), Cache().GetDefaultTexture());
    EXPECT_EQ(Cache().GetTexture(nullptr, false, false), Cache().GetDefaultTexture());
    EXPECT_EQ(Cache().GetTexture("", false, false), Cache().GetDefaultTexture());
    EXPECT_EQ(Cache().GetTextureCount(), 0u);

    CTexture* entered = Cache().GetTexture((longest + ".bmp").c_str(), false, false);
    EXPECT_NE(entered, Cache().GetDefaultTexture());
    EXPECT_STREQ(entered->GetName(), (longest + ".bmp").c_str());
}

// Reloading works in place, so pointers that callers hold stay valid. Divisor 2 turns 256 into 128
// for the ordinary texture. The one asked for with the exact-size flag keeps 256, and the fallback
// for the missing file stays at 1.
TEST_F(CTextureCacheTest, ReloadAfterTheDivisorChangeHalvesTexturesExceptExactSizeOnes) {
    WriteBmp("big.bmp", 256, 256);
    WriteBmp("exact.bmp", 256, 256);
    CTexture* big = Cache().GetTexture("big.bmp", false, false);
    CTexture* exact = Cache().GetTexture("exact.bmp", false, true);
    CTexture* missing = Cache().GetTexture("missing.bmp", false, false);
    ASSERT_EQ(big->GetWidth(), 256);

    Cache().SetTextureDivisor(2);
    Cache().ReloadAllTextures();
    EXPECT_EQ(Cache().GetTexture("big.bmp", false, false), big);
    EXPECT_EQ(big->GetWidth(), 128);
    EXPECT_EQ(big->GetHeight(), 128);
    EXPECT_EQ(big->GetUsedWidth(), 128u);
    EXPECT_EQ(exact->GetWidth(), 256);
    EXPECT_EQ(missing->GetWidth(), 1);
}

// These textures are not entered in the cache, so the caller owns them and deletes them. Divisor 4
// gives 64 / 4 = 16 by 32 / 4 = 8.
TEST_F(CTextureCacheTest, TexturesFromPixelsFollowTheDivisorUnlessExactSize) {
    Cache().SetTextureDivisor(4);
    const std::vector<uint32_t> pixels(64 * 32, 0xFFFFFFFF);
    std::unique_ptr<CTexture> divided(
        Cache().CreateTextureFromPixels(64, 32, pixels.data(), PIXELKIND_1555, false, false));
    std::unique_ptr<CTexture> exact(
        Cache().CreateTextureFromPixels(64, 32, pixels.data(), PIXELKIND_1555, false, true));
    EXPECT_EQ(divided->GetWidth(), 16);
    EXPECT_EQ(divided->GetHeight(), 8);
    EXPECT_FALSE(divided->IsExactSize());
    EXPECT_EQ(exact->GetWidth(), 64);
    EXPECT_TRUE(exact->IsExactSize());
    EXPECT_EQ(Cache().GetTextureCount(), 0u);

    // 3 is not accepted: the divisor becomes 1 and does not stay at 4.
    Cache().SetTextureDivisor(3);
    EXPECT_EQ(Cache().GetTextureDivisor(), 1);
}

// While the use count is above zero, neither age nor an explicit ReleaseTexture removes the entry.
// Dropping the use with Release does not remove it either; the ReleaseTexture call after it does.
// From then on the pointer must not be used, so the last check goes by name.
TEST_F(CTextureCacheTest, ATextureThatCountsAUseSurvivesPurgesAndRelease) {
    WriteBmp("held.bmp", 8, 8);
    CTexture* held = Cache().GetTexture("held.bmp", false, false);
    held->AddRef();
    for (int i = 0; i < 3; ++i) {
        m_clock.AdvanceMilliseconds(kResourceKeepTimeMs * 2);
        Cache().PurgeTextures();
    }
    Cache().ReleaseTexture(held);
    EXPECT_EQ(Cache().FindTexture("held.bmp"), held);

    held->Release();
    Cache().ReleaseTexture(held);
    EXPECT_EQ(Cache().FindTexture("held.bmp"), nullptr);
}

// At the purge the clock stands at 17000: the old texture was used at 1000 and is 16 s old, the
// new one at 11000 and is 6 s old.
TEST_F(CTextureCacheTest, PurgeKeepsRecentTexturesAndLetsTheDeviceEvict) {
    WriteBmp("old.bmp", 8, 8);
    WriteBmp("new.bmp", 8, 8);
    Cache().GetTexture("old.bmp", false, false);
    m_clock.AdvanceMilliseconds(10000);
    CTexture* recent = Cache().GetTexture("new.bmp", false, false);
    m_clock.AdvanceMilliseconds(6000);
    // Clears the calls made while loading, so an eviction found in the trace must come from the
    // purge.
    m_factory.GetLastDevice()->ClearTrace();

    Cache().PurgeTextures();
    EXPECT_EQ(Cache().FindTexture("old.bmp"), nullptr);
    EXPECT_EQ(Cache().FindTexture("new.bmp"), recent);
    const auto& trace = m_factory.GetLastDevice()->GetTrace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "EvictManagedTextures"), trace.end());
}

// The clock reads 2000 here, less than the keep time. Computing "now minus keep time" in unsigned
// numbers would wrap to a huge limit and drop the texture; its age, 2000 - 1000, is small and
// keeps it.
TEST_F(CTextureCacheTest, PurgeInTheFirstSecondsOfARunKeepsTexturesJustUsed) {
    WriteBmp("a.bmp", 8, 8);
    CTexture* texture = Cache().GetTexture("a.bmp", false, false);
    m_clock.AdvanceMilliseconds(1000);
    Cache().PurgeTextures();
    EXPECT_EQ(Cache().FindTexture("a.bmp"), texture);
}

TEST_F(CTextureCacheTest, PurgeMeasuresAgesAcrossTheClocksWrap) {
    // The clock starts at 0xFFFFFC17, the stamp of the first texture. After 2000 ms it reads 999,
    // the stamp of the second, and after 1000 more it reads 1999. Unsigned subtraction still gives
    // the first an age of 3000, although its stamp is the larger number.
    testkit::ManualClock wrappingClock(10'000'000, 0xFFFFFFFFu - 1000);
    testkit::ScopedServices scoped(platform::Services{.clock = &wrappingClock});
    WriteBmp("before.bmp", 8, 8);
    WriteBmp("after.bmp", 8, 8);
    CTexture* before = Cache().GetTexture("before.bmp", false, false);
    wrappingClock.AdvanceMilliseconds(2000);  // past the wrap
    CTexture* after = Cache().GetTexture("after.bmp", false, false);
    wrappingClock.AdvanceMilliseconds(1000);
    Cache().PurgeTextures();
    EXPECT_EQ(Cache().FindTexture("before.bmp"), before);
    EXPECT_EQ(Cache().FindTexture("after.bmp"), after);

    wrappingClock.AdvanceMilliseconds(kResourceKeepTimeMs - 2000);  // before: 16 s, after: 14 s
    Cache().PurgeTextures();
    EXPECT_EQ(Cache().FindTexture("before.bmp"), nullptr);
    EXPECT_EQ(Cache().FindTexture("after.bmp"), after);
}

// ReleaseTexture goes by the pointer and not by the name. The loose texture belongs to its
// unique_ptr, so deleting it in the cache would free it twice, and removing the entry of the same
// name would take away another user's texture.
TEST_F(CTextureCacheTest, ReleaseIgnoresTheDefaultTextureAndTexturesNotEntered) {
    WriteBmp("a.bmp", 8, 8);
    CTexture* entered = Cache().GetTexture("a.bmp", false, false);
    std::unique_ptr<CTexture> loose(Cache().CreateTexture(8, 8, PIXELKIND_1555));
    loose->SetName("a.bmp");  // same name, but not the entered texture
    Cache().ReleaseTexture(loose.get());
    Cache().ReleaseTexture(Cache().GetDefaultTexture());
    Cache().ReleaseTexture(nullptr);
    EXPECT_EQ(Cache().FindTexture("a.bmp"), entered);
    EXPECT_EQ(Cache().GetDefaultTexture()->GetWidth(), 1);
}

// One thread walks the names upwards and the other downwards, so they meet on the same names while
// loading. Both must end up with one shared texture per name.
TEST_F(CTextureCacheTest, TwoThreadsLoadingTheSameNamesShareOneTexturePerName) {
    constexpr int kNames = 24;
    for (int i = 0; i < kNames; ++i) WriteBmp("t" + std::to_string(i) + ".bmp", 4, 4);

    std::vector<CTexture*> seen[2];
    auto load = [&seen](int thread) {
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < kNames; ++i) {
                const int index = thread == 0 ? i : kNames - 1 - i;
                const std::string name = "t" + std::to_string(index) + ".bmp";
                CTexture* texture = Cache().GetTexture(name.c_str(), false, false);
                // Records the last round, when the names have been loaded. Each thread fills its
                // own vector, so no lock is needed, and the vectors are read after the join.
                if (round == 2) seen[thread].push_back(texture);
            }
        }
    };
    std::thread other(load, 1);
    load(0);
    other.join();

    ASSERT_EQ(Cache().GetTextureCount(), static_cast<size_t>(kNames));
    for (int i = 0; i < kNames; ++i) {
        const std::string name = "t" + std::to_string(i) + ".bmp";
        CTexture* entered = Cache().FindTexture(name.c_str());
        EXPECT_EQ(seen[0][static_cast<size_t>(i)], entered) << name;
        // The second thread went backwards, so name i is at position kNames - 1 - i: name 0 is its
        // last, at 23.
        EXPECT_EQ(seen[1][static_cast<size_t>(kNames - 1 - i)], entered) << name;
        EXPECT_STREQ(entered->GetName(), name.c_str());
    }
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
