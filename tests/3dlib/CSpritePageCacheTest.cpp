#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CSpritePageCache.h"
#include "3dlib/CTexture.h"
#include "framework/CLanguage.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/GraphicsFixture.h"
#include "support/ManualClock.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

// An indexed image of one colour index, zero-run coded as sprite files keep it.
std::unique_ptr<CSprImage> MakeImage(int32_t width, int32_t height, uint8_t index = 1) {
    auto image = std::make_unique<CSprImage>();
    image->width = static_cast<int16_t>(width);
    image->height = static_cast<int16_t>(height);
    const std::vector<uint8_t> pixels(static_cast<size_t>(width * height), index);
    image->data = CSprRes::EncodeZeroRuns(pixels.data(), width, height);
    return image;
}

// The 16-bit texel at (x, y) of a page texture.
uint16_t Texel(CTexture& texture, int32_t x, int32_t y) {
    platform::Surface* surface = texture.GetDeviceSurface();
    platform::LockedPixels locked;
    if (surface == nullptr || !surface->Lock(nullptr, platform::LockAccess::ReadOnly, locked)) return 0xDEAD;
    const uint8_t* texel = locked.bits + y * locked.pitch + x * 2;
    const auto value = static_cast<uint16_t>(texel[0] | (texel[1] << 8));
    surface->Unlock();
    return value;
}

class CSpritePageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_palette.fill(0);
        m_palette[1] = 0x801F;
        m_palette[5] = 0xFC00;
        m_otherPalette = m_palette;
        GetC3dDevice().SetCalibrationEnabled(false);
        ASSERT_EQ(GetC3dDevice().Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, 0), 0);
        m_pages = std::make_unique<CSpritePageCache>();
        m_pages->CreateSpares();
    }

    void TearDown() override {
        m_pages.reset();
        GetC3dDevice().Release();
        GetLanguageSettings().serviceType = m_savedLanguage;
    }

    // One second into the run: the platform clock starts at 0.
    testkit::ManualClock m_clock{10'000'000, 1000};
    testkit::RecordingMessageBoxes m_boxes;
    platform::RecordingRenderDeviceFactory m_factory;
    testkit::ScopedServices m_services{
        platform::Services{.clock = &m_clock, .messageBoxes = &m_boxes, .renderDevices = &m_factory}};
    int m_savedLanguage = GetLanguageSettings().serviceType;
    std::array<uint32_t, 256> m_palette{};
    std::array<uint32_t, 256> m_otherPalette{};
    std::unique_ptr<CSpritePageCache> m_pages;
    float m_uv[4] = {};
};

struct ClassCase {
    int32_t width;
    int32_t height;
    int32_t sizeClass;
};

TEST(CSpritePageCacheClassTest, SizesFallIntoTwentyFiveClasses) {
    const ClassCase cases[] = {{1, 1, 0},      {32, 32, 0},    {33, 32, 5},    {20, 40, 1},
                               {300, 100, 22}, {256, 257, 19}, {512, 512, 24}, {100, 40, 11}};
    for (const ClassCase& c : cases) {
        EXPECT_EQ(CSpritePageCache::GetSizeClass(c.width, c.height), c.sizeClass)
            << c.width << "x" << c.height;
    }
}

TEST_F(CSpritePageCacheTest, SpareTexturesCountOneUseEach) {
    EXPECT_EQ(m_pages->GetSpareCount(), 50u);
    auto image = MakeImage(20, 40);
    CTexture* page = m_pages->Cache(image.get(), m_palette.data(), m_uv);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetUseCount(), 1);
    EXPECT_EQ(m_pages->GetSpareCount(), 49u);
}

TEST_F(CSpritePageCacheTest, SmallImagesFillSlotsOfA256Page) {
    std::vector<std::unique_ptr<CSprImage>> images;
    CTexture* page = nullptr;
    for (int i = 0; i < 4; ++i) {
        images.push_back(MakeImage(20, 40));
        CTexture* got = m_pages->Cache(images.back().get(), m_palette.data(), m_uv);
        if (i == 0) page = got;
        EXPECT_EQ(got, page);
    }
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetWidth(), 256);
    EXPECT_EQ(m_pages->GetPageCount(1), 1u);
    // The fourth image is in column 3 of the 32 x 64 slots.
    EXPECT_FLOAT_EQ(m_uv[0], 96.0f / 256.0f);
    EXPECT_FLOAT_EQ(m_uv[1], 0.0f);
    EXPECT_FLOAT_EQ(m_uv[2], 116.0f / 256.0f);
    EXPECT_FLOAT_EQ(m_uv[3], 40.0f / 256.0f);
    // Decoded through the palette; the rest of the slot is 0.
    EXPECT_EQ(Texel(*page, 96, 0), 0x801F);
    EXPECT_EQ(Texel(*page, 96 + 19, 39), 0x801F);
    EXPECT_EQ(Texel(*page, 96 + 20, 0), 0);
    EXPECT_EQ(Texel(*page, 96, 40), 0);
}

TEST_F(CSpritePageCacheTest, AWideImageGetsItsOwnPageSize) {
    auto first = MakeImage(300, 100);
    auto second = MakeImage(300, 100);
    CTexture* page = m_pages->Cache(first.get(), m_palette.data(), m_uv);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetWidth(), 512);
    EXPECT_EQ(page->GetHeight(), 256);
    EXPECT_FLOAT_EQ(m_uv[2], 300.0f / 512.0f);
    EXPECT_EQ(m_pages->Cache(second.get(), m_palette.data(), m_uv), page);
    EXPECT_FLOAT_EQ(m_uv[1], 128.0f / 256.0f);
    EXPECT_FLOAT_EQ(m_uv[3], 228.0f / 256.0f);
    EXPECT_EQ(m_pages->GetPageCount(22), 1u);
    EXPECT_EQ(m_pages->GetSpareCount(), 50u);
}

TEST_F(CSpritePageCacheTest, TwoPalettesTakeTwoSlotsAndTheSamePaletteIsAHit) {
    auto image = MakeImage(20, 20);
    float otherUV[4] = {};
    CTexture* page = m_pages->Cache(image.get(), m_palette.data(), m_uv);
    EXPECT_EQ(m_pages->Cache(image.get(), m_otherPalette.data(), otherUV), page);
    EXPECT_NE(m_uv[0], otherUV[0]);

    float hitUV[4] = {};
    m_clock.AdvanceMilliseconds(100);
    EXPECT_EQ(m_pages->Find(image.get(), m_palette.data(), hitUV), page);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hitUV[i], m_uv[i]);
    auto unknown = MakeImage(20, 20);
    EXPECT_EQ(m_pages->Find(unknown.get(), m_palette.data(), hitUV), nullptr);
}

// More pairs than the finds remembered lately, so that they share entries:
// every find, first or repeated, gives the page and the coordinates the
// pair was cached with.
TEST_F(CSpritePageCacheTest, RepeatedFindsOfManyPairsGiveWhatTheyWereCachedWith) {
    struct Cached {
        const CSprImage* image;
        const uint32_t* palette;
        CTexture* page;
        std::array<float, 4> uv;
    };
    std::vector<std::unique_ptr<CSprImage>> images;
    std::vector<Cached> pairs;
    for (int32_t n = 0; n < 700; ++n) {
        images.push_back(MakeImage(8, 8));
        // Every other image is drawn with both palettes.
        std::vector<const uint32_t*> palettes = {m_palette.data()};
        if (n % 2 == 0) palettes.push_back(m_otherPalette.data());
        for (const uint32_t* palette : palettes) {
            Cached pair{images.back().get(), palette, nullptr, {}};
            pair.page = m_pages->Cache(pair.image, palette, pair.uv.data());
            ASSERT_NE(pair.page, nullptr);
            pairs.push_back(pair);
        }
    }
    for (int32_t round = 0; round < 2; ++round) {
        for (const Cached& pair : pairs) {
            float uv[4] = {};
            ASSERT_EQ(m_pages->Find(pair.image, pair.palette, uv), pair.page);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(uv[i], pair.uv[i]);
        }
    }
}

TEST_F(CSpritePageCacheTest, ASlotIsReusedOnlyAfterItWasNotDrawnForLongEnough) {
    // 300 x 300 images take the one slot of a 512 x 512 page.
    auto first = MakeImage(300, 300);
    auto second = MakeImage(300, 300);
    auto third = MakeImage(300, 300);
    CTexture* firstPage = m_pages->Cache(first.get(), m_palette.data(), m_uv);
    m_clock.AdvanceMilliseconds(3000);
    CTexture* secondPage = m_pages->Cache(second.get(), m_palette.data(), m_uv);
    EXPECT_NE(secondPage, firstPage);
    EXPECT_EQ(m_pages->GetPageCount(24), 2u);

    m_clock.AdvanceMilliseconds(1000);
    EXPECT_EQ(m_pages->Cache(third.get(), m_palette.data(), m_uv), firstPage);
    EXPECT_EQ(m_pages->GetPageCount(24), 2u);
    EXPECT_EQ(m_pages->Find(first.get(), m_palette.data(), m_uv), nullptr);
}

TEST_F(CSpritePageCacheTest, ImagesDrawnInTheFirstSecondsOfARunKeepTheirSlotsAndPages) {
    auto first = MakeImage(300, 300);
    auto second = MakeImage(300, 300);
    CTexture* firstPage = m_pages->Cache(first.get(), m_palette.data(), m_uv);
    CTexture* secondPage = m_pages->Cache(second.get(), m_palette.data(), m_uv);
    ASSERT_NE(firstPage, nullptr);
    EXPECT_NE(secondPage, firstPage);
    EXPECT_EQ(m_pages->GetPageCount(24), 2u);

    m_clock.AdvanceMilliseconds(1000);
    m_pages->Purge();
    EXPECT_EQ(m_pages->GetPageCount(24), 2u);
    EXPECT_EQ(m_pages->Find(first.get(), m_palette.data(), m_uv), firstPage);
    EXPECT_EQ(m_pages->Find(second.get(), m_palette.data(), m_uv), secondPage);
}

TEST_F(CSpritePageCacheTest, SlotAndPageAgesHoldAcrossTheClocksWrap) {
    testkit::ManualClock wrappingClock(10'000'000, 0xFFFFFFFFu - 1000);
    testkit::ScopedServices scoped(platform::Services{.clock = &wrappingClock});
    auto first = MakeImage(300, 300);
    auto second = MakeImage(300, 300);
    auto third = MakeImage(300, 300);
    CTexture* firstPage = m_pages->Cache(first.get(), m_palette.data(), m_uv);
    wrappingClock.AdvanceMilliseconds(2000);  // past the wrap
    CTexture* secondPage = m_pages->Cache(second.get(), m_palette.data(), m_uv);
    EXPECT_NE(secondPage, firstPage);
    m_pages->Purge();
    EXPECT_EQ(m_pages->GetPageCount(24), 2u);

    // The first slot is now 4 s old, past the reuse time; the second is not.
    wrappingClock.AdvanceMilliseconds(2000);
    EXPECT_EQ(m_pages->Cache(third.get(), m_palette.data(), m_uv), firstPage);
    EXPECT_EQ(m_pages->Find(second.get(), m_palette.data(), m_uv), secondPage);

    wrappingClock.AdvanceMilliseconds(kResourceKeepTimeMs + 1);
    m_pages->Purge();
    EXPECT_EQ(m_pages->GetPageCount(24), 0u);
}

TEST_F(CSpritePageCacheTest, LanguageTypeTenInsetsLargeSides) {
    GetLanguageSettings().serviceType = 10;
    auto image = MakeImage(100, 40);
    ASSERT_NE(m_pages->Cache(image.get(), m_palette.data(), m_uv), nullptr);
    EXPECT_FLOAT_EQ(m_uv[2], 100.0f / 256.0f - 0.005f);
    EXPECT_FLOAT_EQ(m_uv[3], 40.0f / 256.0f);

    GetLanguageSettings().serviceType = 0;
    auto plain = MakeImage(100, 40);
    m_pages->Cache(plain.get(), m_palette.data(), m_uv);
    EXPECT_FLOAT_EQ(m_uv[2] - m_uv[0], 100.0f / 256.0f);
}

TEST_F(CSpritePageCacheTest, ImagesThatFitNoSlotAreRefused) {
    auto wide = MakeImage(513, 10);
    auto tall = MakeImage(10, 600);
    auto empty = MakeImage(0, 0);
    auto fine = MakeImage(10, 10);
    EXPECT_EQ(m_pages->Cache(wide.get(), m_palette.data(), m_uv), nullptr);
    EXPECT_EQ(m_pages->Cache(tall.get(), m_palette.data(), m_uv), nullptr);
    EXPECT_EQ(m_pages->Cache(empty.get(), m_palette.data(), m_uv), nullptr);
    EXPECT_EQ(m_pages->Cache(fine.get(), nullptr, m_uv), nullptr);
    EXPECT_EQ(m_pages->Cache(nullptr, m_palette.data(), m_uv), nullptr);
    for (int32_t c = 0; c < CSpritePageCache::kClassCount; ++c) EXPECT_EQ(m_pages->GetPageCount(c), 0u);
}

TEST_F(CSpritePageCacheTest, APageTextureThatCannotBeMadeGivesNull) {
    auto image = MakeImage(300, 300);
    m_factory.GetLastDevice()->FailNextCreateTexture();
    EXPECT_EQ(m_pages->Cache(image.get(), m_palette.data(), m_uv), nullptr);
    EXPECT_EQ(m_pages->Find(image.get(), m_palette.data(), m_uv), nullptr);
    EXPECT_EQ(m_pages->GetPageCount(24), 1u);
}

TEST_F(CSpritePageCacheTest, PurgeGivesSparesBackAndDeletesOtherPages) {
    auto small = MakeImage(20, 20);
    auto big = MakeImage(300, 300);
    auto recent = MakeImage(40, 40);
    m_pages->Cache(small.get(), m_palette.data(), m_uv);
    m_pages->Cache(big.get(), m_palette.data(), m_uv);
    m_clock.AdvanceMilliseconds(kResourceKeepTimeMs - 1000);
    m_pages->Cache(recent.get(), m_palette.data(), m_uv);
    EXPECT_EQ(m_pages->GetSpareCount(), 48u);

    m_clock.AdvanceMilliseconds(1001);
    m_pages->Purge();
    EXPECT_EQ(m_pages->GetPageCount(0), 0u);
    EXPECT_EQ(m_pages->GetPageCount(24), 0u);
    EXPECT_EQ(m_pages->GetPageCount(CSpritePageCache::GetSizeClass(40, 40)), 1u);
    EXPECT_EQ(m_pages->GetSpareCount(), 49u);
    // The images of the released pages are found no more; the kept page's still is.
    EXPECT_EQ(m_pages->Find(small.get(), m_palette.data(), m_uv), nullptr);
    EXPECT_EQ(m_pages->Find(big.get(), m_palette.data(), m_uv), nullptr);
    EXPECT_NE(m_pages->Find(recent.get(), m_palette.data(), m_uv), nullptr);

    m_pages->ReleaseAll();
    EXPECT_EQ(m_pages->GetPageCount(CSpritePageCache::GetSizeClass(40, 40)), 0u);
    EXPECT_EQ(m_pages->GetSpareCount(), 50u);
    EXPECT_EQ(m_pages->Find(recent.get(), m_palette.data(), m_uv), nullptr);
}

// A sprite unloaded and another loaded in its memory: the new image at the
// old image's address is not the old one, and its page slot is not found.
TEST_F(CSpritePageCacheTest, AnImageAtTheAddressOfAnUnloadedOneIsNotFound) {
    auto storage = std::make_unique<std::optional<CSprImage>>();
    std::optional<CSprImage>& image = *storage;
    image.emplace();
    image->width = 8;
    image->height = 8;
    const std::vector<uint8_t> pixels(64, 1);
    image->data = CSprRes::EncodeZeroRuns(pixels.data(), 8, 8);
    ASSERT_NE(m_pages->Cache(&*image, m_palette.data(), m_uv), nullptr);
    ASSERT_NE(m_pages->Find(&*image, m_palette.data(), m_uv), nullptr);

    const CSprImage* oldAddress = &*image;
    image.reset();
    image.emplace();
    ASSERT_EQ(&*image, oldAddress);
    EXPECT_EQ(m_pages->Find(&*image, m_palette.data(), m_uv), nullptr);
}

// With the frame clock on, every use of a frame is stamped with the reading
// taken at the frame's first use, however long the frame takes.
TEST_F(CSpritePageCacheTest, WithTheFrameClockAFramesUsesShareItsFirstReading) {
    m_pages->SetFrameClock(true);
    auto first = MakeImage(300, 300);
    auto second = MakeImage(300, 300);
    auto third = MakeImage(300, 300);
    CTexture* firstPage = m_pages->Cache(first.get(), m_palette.data(), m_uv);  // the frame's reading: 1 s
    ASSERT_NE(firstPage, nullptr);

    // 4 s later in the same frame the first slot is no older than the frame:
    // the second image takes a page of its own.
    m_clock.AdvanceMilliseconds(4000);
    CTexture* secondPage = m_pages->Cache(second.get(), m_palette.data(), m_uv);
    EXPECT_NE(secondPage, firstPage);
    // This find stamps the first slot with 1 s again, not with 5 s.
    EXPECT_EQ(m_pages->Find(first.get(), m_palette.data(), m_uv), firstPage);

    // The next frame reads the clock again (5 s): both slots are 4 s old, and
    // the first of them is taken.
    m_pages->EndFrame();
    EXPECT_EQ(m_pages->Cache(third.get(), m_palette.data(), m_uv), firstPage);
    EXPECT_EQ(m_pages->GetPageCount(24), 2u);
}

TEST_F(CSpritePageCacheTest, PurgeMeasuresFromAFreshReadingAndEndsTheFrame) {
    m_pages->SetFrameClock(true);
    auto first = MakeImage(300, 300);
    auto second = MakeImage(300, 300);
    auto third = MakeImage(300, 300);
    ASSERT_NE(m_pages->Cache(first.get(), m_palette.data(), m_uv), nullptr);  // the frame's reading: 1 s

    // Not by the frame's reading: the page was last used more than the keep time ago.
    m_clock.AdvanceMilliseconds(kResourceKeepTimeMs + 1);
    m_pages->Purge();
    EXPECT_EQ(m_pages->GetPageCount(24), 0u);

    // The use after the purge starts a frame of its own (16.001 s): one
    // second on, its slot is not old enough to be taken.
    CTexture* secondPage = m_pages->Cache(second.get(), m_palette.data(), m_uv);
    ASSERT_NE(secondPage, nullptr);
    m_pages->EndFrame();
    m_clock.AdvanceMilliseconds(1000);
    EXPECT_NE(m_pages->Cache(third.get(), m_palette.data(), m_uv), secondPage);
    EXPECT_EQ(m_pages->GetPageCount(24), 2u);
}

// The renderer's cache: a frame lasts until the render lists are cleared.
class RendererSpritePagesTest : public testkit::GraphicsFixture {
protected:
    std::array<uint32_t, 256> m_palette{};
    float m_uv[4] = {};
};

TEST_F(RendererSpritePagesTest, TheDrawsBetweenTwoListClearingsShareOneClockReading) {
    m_palette.fill(0x801F);
    auto first = MakeImage(300, 300);
    auto second = MakeImage(300, 300);
    auto third = MakeImage(300, 300);
    CTexture* firstPage = g_renderer->CacheSpriteImage(first.get(), m_palette.data(), m_uv);
    ASSERT_NE(firstPage, nullptr);
    m_clock.AdvanceMilliseconds(4000);
    EXPECT_NE(g_renderer->CacheSpriteImage(second.get(), m_palette.data(), m_uv), firstPage);

    g_renderer->ClearRenderLists();
    EXPECT_EQ(g_renderer->CacheSpriteImage(third.get(), m_palette.data(), m_uv), firstPage);
}

// An image remembers the slot it was last handed out from: the next find
// goes there while the slot still holds the image with that palette.
TEST_F(RendererSpritePagesTest, AnImagesHintGivesItsSlotUntilAnotherImageTakesIt) {
    m_palette.fill(0x801F);
    std::array<uint32_t, 256> otherPalette = m_palette;
    // 300 x 300 images take the one slot of a 512 x 512 page.
    auto first = MakeImage(300, 300);
    auto second = MakeImage(300, 300);
    CTexture* page = g_renderer->CacheSpriteImage(first.get(), m_palette.data(), m_uv);
    ASSERT_NE(page, nullptr);

    float hintUV[4] = {};
    EXPECT_EQ(CSpritePageCache::FindHinted(*first, m_palette.data(), hintUV), page);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hintUV[i], m_uv[i]);
    EXPECT_EQ(CSpritePageCache::FindHinted(*first, otherPalette.data(), hintUV), nullptr);
    EXPECT_EQ(CSpritePageCache::FindHinted(*first, nullptr, hintUV), nullptr);
    EXPECT_EQ(CSpritePageCache::FindHinted(*second, m_palette.data(), hintUV), nullptr);

    // Long enough unused, the slot goes to the second image.
    m_clock.AdvanceMilliseconds(4000);
    g_renderer->ClearRenderLists();
    ASSERT_EQ(g_renderer->CacheSpriteImage(second.get(), m_palette.data(), m_uv), page);
    EXPECT_EQ(CSpritePageCache::FindHinted(*first, m_palette.data(), hintUV), nullptr);
    EXPECT_EQ(CSpritePageCache::FindHinted(*second, m_palette.data(), hintUV), page);
}

// A find through the hint is a use of the slot: the slot is not taken by
// another image while the image is drawn.
TEST_F(RendererSpritePagesTest, AFindThroughTheHintKeepsTheSlot) {
    m_palette.fill(0x801F);
    auto first = MakeImage(300, 300);
    auto second = MakeImage(300, 300);
    CTexture* page = g_renderer->CacheSpriteImage(first.get(), m_palette.data(), m_uv);
    ASSERT_NE(page, nullptr);
    m_clock.AdvanceMilliseconds(3000);
    g_renderer->ClearRenderLists();
    ASSERT_EQ(CSpritePageCache::FindHinted(*first, m_palette.data(), m_uv), page);

    // 1 s after that find the slot is too young to be taken, 4 s after the cache.
    m_clock.AdvanceMilliseconds(1000);
    g_renderer->ClearRenderLists();
    EXPECT_NE(g_renderer->CacheSpriteImage(second.get(), m_palette.data(), m_uv), page);
    EXPECT_EQ(CSpritePageCache::FindHinted(*first, m_palette.data(), m_uv), page);
}

// Released pages take their slots with them: the hints into them answer no more.
TEST_F(RendererSpritePagesTest, NoHintAnswersOnceItsPageIsReleased) {
    m_palette.fill(0x801F);
    auto purged = MakeImage(300, 300);
    auto released = MakeImage(20, 20);
    ASSERT_NE(g_renderer->CacheSpriteImage(purged.get(), m_palette.data(), m_uv), nullptr);
    m_clock.AdvanceMilliseconds(kResourceKeepTimeMs + 1);
    g_renderer->ClearRenderLists();
    ASSERT_NE(g_renderer->CacheSpriteImage(released.get(), m_palette.data(), m_uv), nullptr);
    g_renderer->PurgeSpritePages();
    EXPECT_EQ(CSpritePageCache::FindHinted(*purged, m_palette.data(), m_uv), nullptr);
    EXPECT_EQ(g_renderer->FindCachedSprite(purged.get(), m_palette.data(), m_uv), nullptr);
    // The kept page's image is still found by the look-up, which hints it again.
    CTexture* kept = g_renderer->FindCachedSprite(released.get(), m_palette.data(), m_uv);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(CSpritePageCache::FindHinted(*released, m_palette.data(), m_uv), kept);

    g_renderer->ReleaseSpritePages();
    EXPECT_EQ(CSpritePageCache::FindHinted(*released, m_palette.data(), m_uv), nullptr);
    // Cached again, the image is found through its new hint.
    CTexture* page = g_renderer->CacheSpriteImage(released.get(), m_palette.data(), m_uv);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CSpritePageCache::FindHinted(*released, m_palette.data(), m_uv), page);
}

// A hint may lead into any cache; while a second one lives the hints are
// not trusted, and those into a cache that is gone never again.
TEST_F(RendererSpritePagesTest, HintsAnswerOnlyWhileTheRenderersCacheIsTheOnlyOne) {
    m_palette.fill(0x801F);
    auto image = MakeImage(20, 20);
    auto other = std::make_unique<CSpritePageCache>();
    ASSERT_NE(other->Cache(image.get(), m_palette.data(), m_uv), nullptr);
    EXPECT_EQ(CSpritePageCache::FindHinted(*image, m_palette.data(), m_uv), nullptr);
    other.reset();
    EXPECT_EQ(CSpritePageCache::FindHinted(*image, m_palette.data(), m_uv), nullptr);

    CTexture* page = g_renderer->CacheSpriteImage(image.get(), m_palette.data(), m_uv);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CSpritePageCache::FindHinted(*image, m_palette.data(), m_uv), page);
    other = std::make_unique<CSpritePageCache>();
    EXPECT_EQ(CSpritePageCache::FindHinted(*image, m_palette.data(), m_uv), nullptr);
}

}  // namespace
