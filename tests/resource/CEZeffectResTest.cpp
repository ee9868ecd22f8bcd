/*
 * Checks how CEZeffectRes reads an effect clip, and how the clip's layers name their textures and
 * take them from the texture cache. EffectClipWriter builds the bytes, with counts that can be
 * declared apart from the data; the first fixture writes them below data/ and loads them through
 * m_clip. Its tests cover good clips, the size limits and damaged files. The second fixture adds
 * an open recording device and follows the use counts: a layer's slot takes one use when it is
 * first filled, and Reset, a new Load or deleting the clip gives it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "platform/ByteStream.h"
#include "platform/MessageBoxes.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/AniClipLayer.h"
#include "resource/CBitmapRes.h"
#include "resource/CEZeffectRes.h"
#include "resource/CResourceCache.h"
#include "support/ClientFolderTest.h"
#include "support/EffectClipWriter.h"
#include "support/ImageWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

// A key whose every field holds a different value.
AniClipKey DistinctKey(int32_t frame) {
    AniClipKey key;
    // The frame comes from the caller, so that keys of one layer can be told apart.
    key.frame = frame;
    key.type = 1;
    key.x = 320.5f;
    key.y = -240.25f;
    key.textureRect = {0.1f, 0.2f, 0.3f, 0.4f};
    key.spare = {5, 6, 7, 8};
    key.cornerX = {-10, 10, -10, 10};
    key.cornerY = {-20, -20, 20, 20};
    key.textureFrame = 2.5f;
    key.textureAnimationMode = 3;
    key.textureAnimationStep = 0.75f;
    key.angle = 512;
    key.colour = {255, 128, 64, 32};
    key.sourceBlend = 5;
    key.destinationBlend = 2;
    key.renderValue = 9;
    return key;
}

// Compares member by member so that a failure names the field. Floats are compared for exact
// equality, since a loaded value has to be the one that was written. A field added to AniClipKey
// has to be added here and in DistinctKey, or an error in reading it would go unseen.
void ExpectSameKey(const AniClipKey& actual, const AniClipKey& expected) {
    EXPECT_EQ(actual.frame, expected.frame);
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.textureRect, expected.textureRect);
    EXPECT_EQ(actual.spare, expected.spare);
    EXPECT_EQ(actual.cornerX, expected.cornerX);
    EXPECT_EQ(actual.cornerY, expected.cornerY);
    EXPECT_EQ(actual.textureFrame, expected.textureFrame);
    EXPECT_EQ(actual.textureAnimationMode, expected.textureAnimationMode);
    EXPECT_EQ(actual.textureAnimationStep, expected.textureAnimationStep);
    EXPECT_EQ(actual.angle, expected.angle);
    EXPECT_EQ(actual.colour, expected.colour);
    EXPECT_EQ(actual.sourceBlend, expected.sourceBlend);
    EXPECT_EQ(actual.destinationBlend, expected.destinationBlend);
    EXPECT_EQ(actual.renderValue, expected.renderValue);
}

class CEZeffectResTest : public testkit::ClientFolderTest {
protected:
    // The default name is the disk form of the path LoadClip uses: data/ goes in front, and
    // forward slashes stand for the backslashes.
    void WriteClip(const std::string& content, const std::string& name = "texture/effect/clip.str") {
        testkit::WriteDiskFile(m_client.File("data/" + name), content);
    }

    // A clip of two layers: textures and keys, then nothing at all.
    static testkit::EffectClipWriter TwoLayers() {
        // The writer is returned by value, so each test can change the version or a declared count
        // on a copy of its own.
        testkit::EffectClipWriter writer;
        writer.SetHeaderValue(60).SetFrameCount(45);
        // The names cover three ways to form a path: without an extension, with one, and with
        // characters outside ASCII.
        writer.AddLayer({"spark", "ring.tga", "불꽃"}, {DistinctKey(0), DistinctKey(7)});
        writer.AddLayer();
        return writer;
    }

    bool LoadClip() { return m_clip.Load("texture\\effect\\clip.str"); }

    CEZeffectRes m_clip;
};

TEST_F(CEZeffectResTest, LoadsTheHeaderLayersNamesAndKeyFrames) {
    WriteClip(TwoLayers().Bytes());
    ASSERT_TRUE(LoadClip());
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
    EXPECT_EQ(m_clip.GetHeaderValue(), 60);
    EXPECT_EQ(m_clip.GetFrameCount(), 45);
    ASSERT_EQ(m_clip.GetLayerCount(), 2);
    EXPECT_EQ(m_clip.GetLayer(2), nullptr);
    EXPECT_EQ(m_clip.GetLayer(-1), nullptr);
    ASSERT_EQ(m_clip.GetLayers().size(), 2u);
    // Both accessors must lead to the same object and not to a copy, because a layer carries state
    // of its own: the textures in its slots.
    EXPECT_EQ(&m_clip.GetLayers()[1], m_clip.GetLayer(1));

    const AniClipLayer& layer = *m_clip.GetLayer(0);
    EXPECT_EQ(layer.GetTextureCount(), 3);
    EXPECT_EQ(layer.GetTextureName(0), "spark");
    EXPECT_EQ(layer.GetTextureName(1), "ring.tga");
    EXPECT_EQ(layer.GetTextureName(2), "불꽃");
    // Indexes 3 and 109 are unused slots below the limit of 110 textures, and 110 is the first
    // index past it; all of them read as an empty name.
    EXPECT_EQ(layer.GetTextureName(3), "");
    EXPECT_EQ(layer.GetTextureName(109), "");
    EXPECT_EQ(layer.GetTextureName(110), "");

    ASSERT_EQ(layer.GetKeyFrameCount(), 2);
    ASSERT_TRUE(layer.GetKeyFrame(1).has_value());
    // Comparing the second key also checks the step from one key to the next.
    ExpectSameKey(*layer.GetKeyFrame(1), DistinctKey(7));
    EXPECT_EQ(layer.GetKeyFrame(0)->frame, 0);
    EXPECT_FALSE(layer.GetKeyFrame(2).has_value());
    EXPECT_FALSE(layer.GetKeyFrame(-1).has_value());
}

TEST_F(CEZeffectResTest, ALayerWithoutTexturesOrKeysHasNoNamesAndOnlyTheDefaultTexture) {
    WriteClip(TwoLayers().Bytes());
    ASSERT_TRUE(LoadClip());
    const AniClipLayer& empty = *m_clip.GetLayer(1);
    EXPECT_EQ(empty.GetTextureCount(), 0);
    EXPECT_EQ(empty.GetTextureName(0), "");
    EXPECT_EQ(empty.GetKeyFrameCount(), 0);
    EXPECT_FALSE(empty.GetKeyFrame(0).has_value());
    // A missing path is the sign to take the default texture, whereas a missing name is an empty
    // string.
    EXPECT_FALSE(empty.GetTexturePath(0).has_value()) << "the default texture";
}

TEST_F(CEZeffectResTest, TexturePathsGetBmpOnlyWhenThePathHasNoDot) {
    WriteClip(TwoLayers().Bytes());
    ASSERT_TRUE(LoadClip());
    const AniClipLayer& layer = *m_clip.GetLayer(0);

    EXPECT_EQ(layer.GetTexturePath(0), "effect\\spark.bmp");
    EXPECT_EQ(layer.GetTexturePath(1), "effect\\ring.tga");
    EXPECT_EQ(layer.GetTexturePath(2), "effect\\불꽃.bmp");
    EXPECT_EQ(layer.GetTexturePathInFolder(0, "fire\\"), "effect\\fire\\spark.bmp");
    EXPECT_EQ(layer.GetTexturePathInFolder(1, "fire\\"), "effect\\fire\\ring.tga");
    // Past the layer's textures (or before them) the caller takes the default texture.
    EXPECT_FALSE(layer.GetTexturePath(3).has_value());
    EXPECT_FALSE(layer.GetTexturePath(-1).has_value());
    EXPECT_FALSE(layer.GetTexturePathInFolder(3, "fire\\").has_value());
}

TEST_F(CEZeffectResTest, ANameFillingItsWholeFieldStaysInsideIt) {
    // A name field is 128 bytes. A name of 200 characters leaves no zero in it, so reading has to
    // stop at the field's end; otherwise the text would run on into the field that holds next.
    const std::string longName(200, 'a');
    testkit::EffectClipWriter writer;
    writer.AddLayer({longName, "next"});
    WriteClip(writer.Bytes());
    ASSERT_TRUE(LoadClip());
    EXPECT_EQ(m_clip.GetLayer(0)->GetTextureName(0), std::string(128, 'a'));
    EXPECT_EQ(m_clip.GetLayer(0)->GetTextureName(1), "next");
}

TEST_F(CEZeffectResTest, ClipsWithoutLayersLoad) {
    // A negative layer count loads as none, and the frame count in the header is still read.
    // m_clip is reused, so the second pass also loads over an earlier clip.
    for (int32_t declared : {0, -3}) {
        testkit::EffectClipWriter writer;
        writer.SetFrameCount(12).DeclareLayerCount(declared);
        WriteClip(writer.Bytes());
        ASSERT_TRUE(LoadClip()) << declared;
        EXPECT_EQ(m_clip.GetLayerCount(), 0);
        EXPECT_EQ(m_clip.GetFrameCount(), 12);
        EXPECT_EQ(m_clip.GetLayer(0), nullptr);
        EXPECT_TRUE(m_clip.GetLayers().empty());
    }
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

TEST_F(CEZeffectResTest, NegativeCountsInALayerReadAsNone) {
    testkit::EffectClipWriter writer;
    // Negative counts take up no data, so the second layer has to be found directly after the
    // first one's two count fields. A reader that skipped by a negative size would miss the name
    // after.
    writer.AddLayer().DeclareTextureCount(-1).DeclareKeyCount(-5);
    writer.AddLayer({"after"});
    WriteClip(writer.Bytes());
    ASSERT_TRUE(LoadClip());
    EXPECT_EQ(m_clip.GetLayer(0)->GetTextureCount(), 0);
    EXPECT_EQ(m_clip.GetLayer(0)->GetKeyFrameCount(), 0);
    EXPECT_EQ(m_clip.GetLayer(1)->GetTextureName(0), "after");
}

TEST_F(CEZeffectResTest, TheLargestClipLoads) {
    testkit::EffectClipWriter writer;
    // 60 layers and 110 textures in a layer are the largest accepted counts; 61 and 111 are among
    // the unusable clips below. The full layer comes last, so reaching it means that the 59 empty
    // ones were stepped over correctly.
    for (int i = 0; i < 59; ++i) writer.AddLayer();
    writer.AddLayer(std::vector<std::string>(110, "t"), {DistinctKey(3)});
    WriteClip(writer.Bytes());
    ASSERT_TRUE(LoadClip());
    EXPECT_EQ(m_clip.GetLayerCount(), 60);
    EXPECT_EQ(m_clip.GetLayer(59)->GetTextureCount(), 110);
    EXPECT_EQ(m_clip.GetLayer(59)->GetTexturePath(109), "effect\\t.bmp");
    EXPECT_EQ(m_clip.GetLayer(59)->GetKeyFrame(0)->frame, 3);
}

// A layer read again from data that ends within its key frames keeps none of
// the keys it had: it counts none and hands none out.
TEST_F(CEZeffectResTest, ALayerReadAgainFromCutKeysHasNoKeys) {
    // The clip header takes 36 bytes, and a layer read on its own has to start right after it.
    constexpr size_t kClipHeaderSize = 36;
    const std::string clip = TwoLayers().Bytes();
    // This points into clip's own storage, so the string has to outlive both readers and stay
    // unchanged.
    const auto* firstLayer = reinterpret_cast<const uint8_t*>(clip.data()) + kClipHeaderSize;
    AniClipLayer layer;
    platform::ByteReader whole(firstLayer, clip.size() - kClipHeaderSize);
    ASSERT_TRUE(layer.LoadFrom(whole));
    ASSERT_EQ(layer.GetKeyFrameCount(), 2);
    ASSERT_NE(layer.KeyFrameAt(1), nullptr);

    // The texture count, three name fields, the key count and a key and a half.
    platform::ByteReader cut(firstLayer, 4 + 3 * 128 + 4 + 124 + 62);
    // The cut leaves 124 + 62 bytes of keys, so the first key is complete. It is dropped as well,
    // along with both keys from the earlier load, instead of leaving a layer with one key.
    EXPECT_FALSE(layer.LoadFrom(cut));
    EXPECT_EQ(layer.GetKeyFrameCount(), 0);
    EXPECT_EQ(layer.KeyFrameAt(0), nullptr);
    EXPECT_FALSE(layer.GetKeyFrame(1).has_value());
}

// Every unusable clip fails with an "Error" box and leaves the resource reset,
// even when it held a clip before.
TEST_F(CEZeffectResTest, UnusableClipsFailAndLeaveTheResourceReset) {
    const std::string good = TwoLayers().Bytes();
    const std::string damaged = "Str::Damaged File : texture\\effect\\clip.str";
    const std::string version = "LoadAniClip: Version is incorrect";
    // This clip and the one with 111 textures hold all the data they declare, so they fail on the
    // limit and not for lack of bytes.
    testkit::EffectClipWriter sixtyOne;
    for (int i = 0; i < 61; ++i) sixtyOne.AddLayer();
    struct Case {
        const char* what;
        std::string content;  // empty: no file
        std::string box;
    };
    // The cuts follow the layout: 36 header bytes, then for each layer 4 bytes of texture count,
    // 128 per name, 4 of key count and 124 per key. So 36 + 4 + 200 ends 72 bytes into the second
    // name, and the key frame cut ends 24 bytes short of the second key's end. A count of
    // 0x7fffffff times 124 bytes does not fit in 32 bits, so that case also fails if the size
    // wraps.
    const std::vector<Case> cases = {
        {"missing file", "", "Str::Cannot find File : texture\\effect\\clip.str"},
        {"version 147", TwoLayers().SetVersion(147).Bytes(), version},
        {"version 149", TwoLayers().SetVersion(149).Bytes(), version},
        {"shorter than the version", good.substr(0, 6), damaged},
        {"header cut short", good.substr(0, 30), damaged},
        {"61 layers", sixtyOne.Bytes(), damaged},
        {"more layers declared", TwoLayers().DeclareLayerCount(3).Bytes(), damaged},
        {"name fields cut short", good.substr(0, 36 + 4 + 200), damaged},
        {"key frames cut short", good.substr(0, 36 + 4 + 3 * 128 + 4 + 124 + 100), damaged},
        {"111 textures", testkit::EffectClipWriter().AddLayer(std::vector<std::string>(111, "t")).Bytes(),
         damaged},
        {"more key frames declared",
         testkit::EffectClipWriter().AddLayer({}, {AniClipKey{}}).DeclareKeyCount(2).Bytes(), damaged},
        {"key frame count at the limit",
         testkit::EffectClipWriter().AddLayer().DeclareKeyCount(0x7fffffff).Bytes(), damaged},
        {"no key frame count", good.substr(0, 36 + 4 + 3 * 128 + 2), damaged},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good clip is loaded first, so the zeros checked below are the work of the failed load
        // and not of a resource that was empty anyway.
        WriteClip(good);
        ASSERT_TRUE(LoadClip());
        // Without this the case with empty content would find the good clip still on disk instead
        // of a missing file.
        std::filesystem::remove(m_client.File("data/texture/effect/clip.str"));
        if (!c.content.empty()) WriteClip(c.content);
        // Boxes add up over the cases, so each one is held to exactly one more than before.
        const size_t boxesBefore = m_boxes.ShownBoxes().size();

        EXPECT_FALSE(LoadClip());
        ASSERT_EQ(m_boxes.ShownBoxes().size(), boxesBefore + 1);
        EXPECT_EQ(m_boxes.ShownBoxes().back().text, c.box);
        EXPECT_EQ(m_boxes.ShownBoxes().back().title, "Error");
        EXPECT_EQ(m_clip.GetLayerCount(), 0);
        EXPECT_EQ(m_clip.GetFrameCount(), 0);
        EXPECT_EQ(m_clip.GetHeaderValue(), 0);
        EXPECT_EQ(m_clip.GetLayer(0), nullptr);
    }
}

TEST_F(CEZeffectResTest, TheResourceCacheLoadsClipsFromTheEffectFolder) {
    // The window manager is global, so chat lines waiting from elsewhere are taken out first, and
    // those of this test at its end.
    g_windowMgr.TakePendingChatLines();
    // The prototype is declared before the cache that is given its address, so it is destroyed
    // after the cache.
    CEZeffectRes prototype;
    CResourceCache cache;
    cache.RegisterType("str", "texture\\effect\\", &prototype);
    WriteClip(TwoLayers().Bytes(), "texture/effect/Burst.str");

    // The request is in lower case while the file is Burst.str, so the lookup has to ignore case.
    // The folder comes from RegisterType, not from the request.
    auto* clip = dynamic_cast<CEZeffectRes*>(cache.GetRes("burst.str"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetLayer(0)->GetTextureName(0), "spark");
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());

    cache.ReleaseAll();  // resets the clip, closing its image, before deleting it
    g_windowMgr.TakePendingChatLines();
}

// --- layer textures ---------------------------------------------------------

// Clips whose layers take their textures from the texture cache: bitmaps
// below "data/texture/effect", the resource cache knowing "bmp" and "tga",
// and the device open on a recording device.
class CEZeffectResTextureTest : public CEZeffectResTest {
protected:
    void SetUp() override {
        // Static, because the shared resource cache is given its address and outlives the fixture;
        // a member would be gone after its test.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        CResourceCache::GetInstance().RegisterType("tga", "texture\\", &bitmapType);
        // The device is shared between tests as well, so TearDown turns calibration on again.
        GetC3dDevice().SetCalibrationEnabled(false);
        // Open reports success as 0. The ASSERT ends the set-up on failure, and the test body is
        // then not run.
        ASSERT_EQ(GetC3dDevice().Open(m_factory, DisplayModeDesc{640, 480, 32, 0}, 0), 0);
    }

    // The clip gives its uses back before the textures and the device go.
    void TearDown() override {
        m_clip.Reset();
        Cache().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        // The device is released here and not left to destructors: TearDown runs before the
        // members are destroyed, so the m_factory it was opened with still exists.
        GetC3dDevice().Release();
        GetC3dDevice().SetCalibrationEnabled(true);
    }

    static CTextureCache& Cache() { return CTextureCache::GetInstance(); }

    void WriteBmp(const std::string& name) {
        const std::vector<uint8_t> bytes = testkit::WriteBmp24(2, 2, std::vector<uint32_t>(4, 0xFF336699));
        WriteDataFile("texture/effect/" + name, std::string(bytes.begin(), bytes.end()));
    }

    platform::RecordingRenderDeviceFactory m_factory;
    // Holds the address of m_factory, so it has to be declared after it.
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory}};
};

TEST_F(CEZeffectResTextureTest, ATextureLoadsOnFirstUseAndTheLayerHoldsOneUse) {
    WriteBmp("spark.bmp");
    WriteClip(TwoLayers().Bytes());
    ASSERT_TRUE(LoadClip());
    AniClipLayer& layer = *m_clip.GetLayer(0);
    EXPECT_EQ(Cache().FindTexture("effect\\spark.bmp"), nullptr) << "nothing loads with the clip";

    // Moves the clock away from its start, so that the recorded last use of 2500 can only come
    // from the call below.
    m_clock.AdvanceMilliseconds(2500);
    CTexture* texture = layer.GetTexture(0);
    ASSERT_NE(texture, Cache().GetDefaultTexture());
    EXPECT_EQ(Cache().FindTexture("effect\\spark.bmp"), texture);
    EXPECT_EQ(texture->GetUsedWidth(), 2u);
    EXPECT_TRUE(texture->GetBlackKey());
    EXPECT_EQ(texture->GetUseCount(), 1);
    EXPECT_EQ(texture->GetLastUse(), 2500u);

    EXPECT_EQ(layer.GetTexture(0), texture);
    EXPECT_EQ(layer.GetTextureInFolder(0, "fire\\"), texture) << "the slot is filled already";
    EXPECT_EQ(texture->GetUseCount(), 1);
    EXPECT_EQ(Cache().GetTextureCount(), 1u);
}

TEST_F(CEZeffectResTextureTest, ALoadedTextureIsFoundOnlyOnceItsSlotIsFilled) {
    WriteBmp("spark.bmp");
    WriteClip(TwoLayers().Bytes());
    ASSERT_TRUE(LoadClip());
    AniClipLayer& layer = *m_clip.GetLayer(0);
    // Null stands both for a slot not yet filled and for an index out of range. Unlike GetTexture,
    // this call neither loads a texture nor falls back to the default one.
    EXPECT_EQ(layer.GetLoadedTexture(0), nullptr) << "an empty slot";
    EXPECT_EQ(Cache().GetTextureCount(), 0u) << "asking loads nothing";

    CTexture* texture = layer.GetTextureInFolder(0, "");
    EXPECT_EQ(Cache().FindTexture("effect\\spark.bmp"), texture) << "an empty folder is the plain path";
    EXPECT_EQ(layer.GetLoadedTexture(0), texture);
    EXPECT_EQ(layer.GetLoadedTexture(1), nullptr) << "another slot stays empty";
    EXPECT_EQ(layer.GetLoadedTexture(-1), nullptr);
    EXPECT_EQ(layer.GetLoadedTexture(3), nullptr) << "outside the textures, although GetTexture gives the default";
    EXPECT_EQ(texture->GetUseCount(), 1);
}

TEST_F(CEZeffectResTextureTest, TexturesAreLookedUpByTheirEffectPath) {
    WriteClip(TwoLayers().Bytes());
    ASSERT_TRUE(LoadClip());
    AniClipLayer& layer = *m_clip.GetLayer(0);
    // A missing file still gets an entry of its own (the cache's fallback).
    const struct {
        int32_t index;
        const char* folder;  // null: GetTexture
        const char* path;
    } cases[] = {
        {0, nullptr, "effect\\spark.bmp"},
        {1, nullptr, "effect\\ring.tga"},
        {2, "fire\\", "effect\\fire\\불꽃.bmp"},
    };
    // Each case has an index of its own, because a slot filled by one case would answer for any
    // folder in the next.
    for (const auto& test : cases) {
        CTexture* texture = test.folder == nullptr ? layer.GetTexture(test.index)
                                                   : layer.GetTextureInFolder(test.index, test.folder);
        EXPECT_EQ(Cache().FindTexture(test.path), texture) << test.path;
        EXPECT_EQ(texture->GetUseCount(), 1) << test.path;
    }
}

TEST_F(CEZeffectResTextureTest, IndexesOutsideTheTexturesGiveTheDefaultTexture) {
    WriteClip(TwoLayers().Bytes());
    ASSERT_TRUE(LoadClip());
    CTexture* fallback = Cache().GetDefaultTexture();
    // The count is taken first and compared afterwards: handing out the default texture adds no
    // use, so a layer has none to give back for it.
    const int32_t useCount = fallback->GetUseCount();
    EXPECT_EQ(m_clip.GetLayer(0)->GetTexture(3), fallback);
    EXPECT_EQ(m_clip.GetLayer(0)->GetTexture(-1), fallback);
    EXPECT_EQ(m_clip.GetLayer(0)->GetTexture(110), fallback);
    EXPECT_EQ(m_clip.GetLayer(0)->GetTextureInFolder(3, "fire\\"), fallback);
    EXPECT_EQ(m_clip.GetLayer(1)->GetTexture(0), fallback) << "a layer without textures";
    EXPECT_EQ(fallback->GetUseCount(), useCount);
    EXPECT_EQ(Cache().GetTextureCount(), 0u);
}

TEST_F(CEZeffectResTextureTest, ResetAndReloadGiveTheUsesBack) {
    WriteBmp("spark.bmp");
    WriteClip(TwoLayers().Bytes());
    ASSERT_TRUE(LoadClip());
    CTexture* spark = m_clip.GetLayer(0)->GetTexture(0);
    CTexture* ring = m_clip.GetLayer(0)->GetTexture(1);
    m_clip.Reset();
    // The textures stay in the cache without uses, so both pointers are still good after the
    // reset, and the next load finds the same spark again.
    EXPECT_EQ(spark->GetUseCount(), 0);
    EXPECT_EQ(ring->GetUseCount(), 0);

    // Loading again starts from empty slots: the texture counts one use again.
    ASSERT_TRUE(LoadClip());
    EXPECT_EQ(m_clip.GetLayer(0)->GetTexture(0), spark);
    EXPECT_EQ(spark->GetUseCount(), 1);
    // This load replaces a clip whose slot still holds spark, with no Reset by the caller. The use
    // is given back all the same, and the new slot stays empty until it is asked for.
    ASSERT_TRUE(LoadClip());
    EXPECT_EQ(spark->GetUseCount(), 0);
}

TEST_F(CEZeffectResTextureTest, DeletingTheClipGivesTheUsesBack) {
    WriteBmp("spark.bmp");
    WriteClip(TwoLayers().Bytes());
    // A clip of its own instead of m_clip, because the test has to destroy it while the cache and
    // the device are still there.
    auto clip = std::make_unique<CEZeffectRes>();
    ASSERT_TRUE(clip->Load("texture\\effect\\clip.str"));
    CTexture* spark = clip->GetLayer(0)->GetTexture(0);
    ASSERT_EQ(spark->GetUseCount(), 1);
    clip.reset();
    EXPECT_EQ(spark->GetUseCount(), 0);
    // Unused now, the texture leaves the cache at its purge.
    m_clock.AdvanceMilliseconds(kResourceKeepTimeMs + 1);
    // One millisecond past the keep time makes the unused texture due. After the purge spark may
    // no longer be read, so the last check goes by path.
    Cache().PurgeTextures();
    EXPECT_EQ(Cache().FindTexture("effect\\spark.bmp"), nullptr);
}

}  // namespace
