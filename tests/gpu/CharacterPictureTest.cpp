#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "actor/CPc.h"
#include "3dlib/LayerDrawing.h"
#include "app/CClientState.h"
#include "platform/RenderDevice.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "resource/SpriteHalving.h"
#include "script/CLuaBridge.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"
#include "support/SpriteFilesFixture.h"
#include "support/LayerPriorityWriter.h"
#include "support/PaletteWriter.h"
#include "support/SpriteWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;
using testkit::LayerPriorityWriter;

constexpr int32_t kCharacterPictureWidth = 640;
constexpr int32_t kCharacterPictureHeight = 480;
constexpr int32_t kCharacterPictureActions = 8;
constexpr uint32_t kCharacterPictureBackground = 0x000000;
// The sprites' own palettes paint index 1 red; the palette files replace it.
constexpr uint32_t kSpriteRed = 0xFF0000;
constexpr uint32_t kBodyGreen = 0x00FF00;
constexpr uint32_t kHeadBlue = 0x0000FF;
// Full channels survive the 16-bit sprite textures unchanged; Mesa may
// round a filtered texel or a blend by a step.
constexpr int32_t kCharacterPictureTolerance = 3;

struct PictureSprite {
    uint16_t width;
    uint16_t height;
    CAttachPoint attach;
};
constexpr PictureSprite kPictureBody{16, 16, {3, -6, 0}};
constexpr PictureSprite kPictureHead{8, 8, {0, 4, 0}};

// The smallest rectangle of the pixels that have one colour.
struct PictureBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;  // inclusive
    int32_t bottom = -1;
    int32_t Width() const { return right - left + 1; }
    int32_t Height() const { return bottom - top + 1; }
    float CentreX() const { return (left + right + 1) / 2.0f; }
    float CentreY() const { return (top + bottom + 1) / 2.0f; }
};

bool ColourNear(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t a = static_cast<int32_t>((actual >> shift) & 0xFF);
        const int32_t e = static_cast<int32_t>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > kCharacterPictureTolerance) return false;
    }
    return true;
}

// True when every channel of `actual` lies on the side of the half that the
// full or empty channel of `expected` lies on.
bool MostlyOf(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        const bool full = ((expected >> shift) & 0xFF) != 0;
        if ((((actual >> shift) & 0xFF) >= 0x80) != full) return false;
    }
    return true;
}

// A character with a body and a head, each with a palette of its own, drawn
// on the OpenGL device at 640 x 480 and read back.
class CharacterPictureTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        testkit::PrepareSpriteDrawing();
        m_lua.Init();
        GetClientState().m_luaState = &m_lua;
        ASSERT_EQ(luaL_dostring(m_lua.GetState(),
                                "function GetLayerPriority(direction, layer, item) return item end"),
                  0);

        C3dDevice& device = GetC3dDevice();
        device.SetCalibrationEnabled(false);
        ASSERT_EQ(device.Open(m_factory,
                              DisplayModeDesc{kCharacterPictureWidth, kCharacterPictureHeight, 32, 0}, 0),
                  0);
        g_renderer = device.CreateRenderer();
        ASSERT_NE(g_renderer, nullptr);

        LayerPriorityWriter imf;
        imf.AddLayer(LayerPriorityWriter::Layer(kCharacterPictureActions, LayerPriorityWriter::Action(1, {1, 0, 0})));
        imf.AddLayer(LayerPriorityWriter::Layer(kCharacterPictureActions, LayerPriorityWriter::Action(1, {0, 0, 0})));
        WriteDataFile("imf/pc.imf", imf.Bytes());
        m_pc.m_imfName = "pc.imf";
        m_pc.m_pos = C3dVector(0.0f, 0.0f, 100.0f);
        GiveLayer(LAYER_BODY, kPictureBody);
        GiveLayer(LAYER_HEAD, kPictureHead);
        WritePalette("body.pal", kBodyGreen);
        WritePalette("head.pal", kHeadBlue);
        m_pc.m_paletteNo = 3;
        m_pc.m_paletteName = "body.pal";
        m_pc.m_headPalette = 2;
        m_pc.m_headPaletteName = "head.pal";
    }

    void TearDown() override {
        GetClientState().m_luaState = nullptr;
        CTextureCache::GetInstance().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        g_windowMgr.TakePendingChatLines();
        C3dDevice& device = GetC3dDevice();
        device.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        device.Release();
        device.SetCalibrationEnabled(true);
    }

    // A sprite of one image filled with index 1, its action with one motion
    // per action that has the sprite's attach point.
    void GiveLayer(int32_t layer, const PictureSprite& sprite) {
        const std::string name = "picture" + std::to_string(layer);
        testkit::SpriteWriter spr(0x0101);
        spr.RawImage(sprite.width, sprite.height, std::vector<uint8_t>(size_t{sprite.width} * sprite.height, 1));
        spr.PaletteEntry(1, (kSpriteRed >> 16) & 0xFF, (kSpriteRed >> 8) & 0xFF, kSpriteRed & 0xFF);
        WriteDataFile("sprite/" + name + ".spr", spr.Bytes());
        ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.width = sprite.width;
        clip.height = sprite.height;
        ActionFileMotion motion;
        // The head draws its second clip.
        motion.clips = {clip};
        if (layer == LAYER_HEAD) motion.clips.push_back(clip);
        motion.attachPoints = {sprite.attach};
        testkit::ActionWriter action(0x0205);
        for (int32_t a = 0; a < kCharacterPictureActions; ++a) action.Action({motion});
        WriteDataFile("sprite/" + name + ".act", action.Bytes());

        CResourceCache& cache = CResourceCache::GetInstance();
        auto* loadedSpr = dynamic_cast<CSprRes*>(cache.GetResStr(name + ".spr"));
        auto* loadedAct = dynamic_cast<CActRes*>(cache.GetResStr(name + ".act"));
        ASSERT_NE(loadedSpr, nullptr);
        ASSERT_NE(loadedAct, nullptr);
        m_pc.SetLayer(layer, loadedSpr, loadedAct);
    }

    void WritePalette(const std::string& name, uint32_t rgb) {
        testkit::PaletteWriter palette;
        palette.Colour(1, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        WriteDataFile("palette/" + name, palette.Bytes());
    }

    void DrawCharacter() {
        platform::RenderDevice& device = *GetC3dDevice().GetRenderDevice();
        ASSERT_TRUE(device.Clear(nullptr, platform::ClearFlags::Target | platform::ClearFlags::ZBuffer,
                                 0xFF000000 | kCharacterPictureBackground, 1.0f, 0));
        m_pc.Render(C3dMatrix());
        ASSERT_TRUE(g_renderer->DrawScene());
        ReadBackBuffer();
    }

    void ReadBackBuffer() {
        platform::Surface& back = GetC3dDevice().GetRenderDevice()->GetBackBuffer();
        platform::LockedPixels locked;
        ASSERT_TRUE(back.Lock(nullptr, platform::LockAccess::ReadOnly, locked));
        m_pixels.assign(size_t{kCharacterPictureWidth} * kCharacterPictureHeight, 0);
        for (int32_t y = 0; y < kCharacterPictureHeight; ++y) {
            std::memcpy(&m_pixels[static_cast<size_t>(y) * kCharacterPictureWidth], locked.bits + y * locked.pitch,
                        size_t{kCharacterPictureWidth} * 4);
        }
        back.Unlock();
        for (uint32_t& pixel : m_pixels) pixel &= 0xFFFFFF;
    }

    uint32_t Pixel(int32_t x, int32_t y) const {
        return m_pixels[static_cast<size_t>(y) * kCharacterPictureWidth + x];
    }

    // The box of the pixels closer to `colour` than to any other full-channel
    // colour: a filtered edge pixel counts when it is more than half covered.
    PictureBox BoxOf(uint32_t colour) const {
        PictureBox box{kCharacterPictureWidth, kCharacterPictureHeight, -1, -1};
        for (int32_t y = 0; y < kCharacterPictureHeight; ++y) {
            for (int32_t x = 0; x < kCharacterPictureWidth; ++x) {
                if (!MostlyOf(Pixel(x, y), colour)) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }

    int32_t CountOf(uint32_t colour) const {
        int32_t count = 0;
        for (uint32_t pixel : m_pixels) count += ColourNear(pixel, colour) ? 1 : 0;
        return count;
    }

    platform::GlRenderDeviceFactory m_factory;
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory}};
    ScopedFullSizeSprites m_fullSize;
    CLuaBridge m_lua;
    CPc m_pc;
    std::vector<uint32_t> m_pixels;
};

TEST_F(CharacterPictureTest, HeadLiesOverTheBodyAtItsAttachPointInThePaletteColours) {
    DrawCharacter();

    // Neither layer shows its sprite's own palette.
    EXPECT_EQ(CountOf(kSpriteRed), 0);
    const PictureBox body = BoxOf(kBodyGreen);
    const PictureBox head = BoxOf(kHeadBlue);
    ASSERT_GT(body.Width(), 0) << "no body drawn";
    ASSERT_GT(head.Width(), 0) << "no head drawn";

    // The head sprite is half the body sprite; the scale of the screen is read
    // from the body's drawn height, which the head does not cover.
    const float scale = static_cast<float>(body.Height()) / kPictureBody.height;
    ASSERT_GT(scale, 0.0f);
    EXPECT_NEAR(head.Width(), kPictureHead.width * scale, 1.0f);
    EXPECT_NEAR(head.Height(), kPictureHead.height * scale, 1.0f);

    // The head's centre is moved from the body's by the body's attach point
    // less the head's.
    const int32_t offsetX = kPictureBody.attach.x - kPictureHead.attach.x;
    const int32_t offsetY = kPictureBody.attach.y - kPictureHead.attach.y;
    EXPECT_NEAR(head.CentreX() - body.CentreX(), offsetX * scale, 1.0f);
    EXPECT_NEAR(head.CentreY() - body.CentreY(), offsetY * scale, 1.0f);

    // Where the two overlap, the head is in front.
    ASSERT_LT(head.top, body.top);
    ASSERT_GT(head.bottom, body.top);
    const int32_t overlapY = (body.top + head.bottom) / 2;
    const int32_t overlapX = static_cast<int32_t>(head.CentreX());
    EXPECT_TRUE(ColourNear(Pixel(overlapX, overlapY), kHeadBlue))
        << std::hex << Pixel(overlapX, overlapY) << " at " << std::dec << overlapX << ", " << overlapY;
    // Below the head the body shows, and the background around both.
    EXPECT_TRUE(ColourNear(Pixel(overlapX, head.bottom + 2), kBodyGreen));
    EXPECT_TRUE(ColourNear(Pixel(body.left - 2, body.bottom), kCharacterPictureBackground));
    EXPECT_TRUE(ColourNear(Pixel(head.left, head.top - 2), kCharacterPictureBackground));
}

}  // namespace
