#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "platform/RenderDevice.h"
#include "platform/native/GlRenderDeviceFactory.h"
#include "resource/CResourceCache.h"
#include "resource/SpriteHalving.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"
#include "support/SpriteFilesFixture.h"
#include "support/PaletteWriter.h"
#include "support/SpriteWriter.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIWindowMgr.h"

namespace windowfigurepicturetest {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;

constexpr int32_t kFigurePictureWidth = 640;
constexpr int32_t kFigurePictureHeight = 480;
constexpr int32_t kFigureActions = 8;
constexpr int32_t kFigureJob = 0;
constexpr int32_t kFigureSex = 1;
constexpr int32_t kFigureHair = 1;
constexpr int32_t kFigureHairColour = 2;
// Both sprites paint index 1 red; the hair palette paints the head blue.
constexpr uint32_t kSpriteRed = 0xFF0000;
constexpr uint32_t kHairBlue = 0x0000FF;
constexpr uint32_t kBackground = 0x000000;
// Mesa may round a texel or a blend by a step.
constexpr int32_t kTolerance = 3;

bool ColourNear(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t a = static_cast<int32_t>((actual >> shift) & 0xFF);
        const int32_t e = static_cast<int32_t>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > kTolerance) return false;
    }
    return true;
}

// The character selection's figure as that window hands it to the renderer
// (UICharacterFigure::DrawOnScreen), drawn on the OpenGL device and read
// back: a body of 16 x 16 whose clip lies at (-8, -16) from the feet and a
// head of 8 x 8 drawn from its second clip at (-4, -22), so that its lowest
// two rows lie over the body's top.
class WindowFigurePictureTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        testkit::PrepareSpriteDrawing();
        ResetClientStateForTests();
        CClientState& state = GetClientState();
        state.InitSpriteNameTables();
        ASSERT_TRUE(CUIResourceMgr::CreateInstance());

        C3dDevice& device = GetC3dDevice();
        device.SetCalibrationEnabled(false);
        ASSERT_EQ(device.Open(m_factory, DisplayModeDesc{kFigurePictureWidth, kFigurePictureHeight, 32, 0}, 0), 0);
        g_renderer = device.CreateRenderer();
        ASSERT_NE(g_renderer, nullptr);

        std::string spr;
        std::string act;
        state.GetBodySprName(spr, kFigureJob, kFigureSex, 0, 0);
        state.GetBodyActName(act, kFigureJob, kFigureSex, 0, 0);
        WriteLayer(spr, act, 16, -8, -16, 0);
        int32_t hair = kFigureHair;
        state.GetHeadSprName(spr, kFigureJob, kFigureSex, &hair);
        state.GetHeadActName(act, kFigureJob, kFigureSex, &hair);
        WriteLayer(spr, act, 8, -4, -22, 1);
        std::string palette;
        state.GetHeadPaletteName(palette, kFigureHair, kFigureJob, kFigureSex, kFigureHairColour);
        ASSERT_FALSE(palette.empty());
        WriteGameFile("palette\\" + palette, testkit::PaletteWriter().Colour(1, 0, 0, 255).Bytes());
    }

    void TearDown() override {
        CTextureCache::GetInstance().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        g_windowMgr.TakePendingChatLines();
        CUIResourceMgr::DestroyInstance();
        ResetClientStateForTests();
        C3dDevice& device = GetC3dDevice();
        device.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        device.Release();
        device.SetCalibrationEnabled(true);
    }

    // Writes a file below the data folder by its game name (code page 949,
    // '\' separated) through the client's file system, which finds it again.
    void WriteGameFile(const std::string& name, const std::string& bytes) {
        const std::string path = "data\\" + name;
        ASSERT_TRUE(m_files.CreateDirectories(path.substr(0, path.rfind('\\'))));
        ASSERT_TRUE(m_files.WriteFileAtomically(path, bytes.data(), bytes.size()));
    }

    // A square sprite of `size` filled with index 1 (red in its own palette),
    // and its action: every action's motion shows it as clip `clipIndex`
    // (the clips before it empty) with its top-left corner at (x, y).
    void WriteLayer(const std::string& sprName, const std::string& actName, uint16_t size, int32_t x, int32_t y,
                    int32_t clipIndex) {
        ASSERT_FALSE(sprName.empty());
        ASSERT_FALSE(actName.empty());
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(size, size, std::vector<uint8_t>(size_t{size} * size, 1));
        sprite.PaletteEntry(1, 255, 0, 0);
        WriteGameFile("sprite\\" + sprName, sprite.Bytes());
        ActionFileMotion motion;
        for (int32_t i = 0; i <= clipIndex; ++i) {
            ActionFileClip clip;
            clip.clip.spriteIndex = i == clipIndex ? 0 : -1;
            // The file holds the clip's centre.
            clip.clip.x = x + size / 2;
            clip.clip.y = y + size / 2;
            clip.width = size;
            clip.height = size;
            motion.clips.push_back(clip);
        }
        testkit::ActionWriter action(0x0205);
        for (int32_t a = 0; a < kFigureActions; ++a) action.Action({motion});
        WriteGameFile("sprite\\" + actName, action.Bytes());
    }

    void DrawFigure(int32_t feetX, int32_t feetY) {
        platform::RenderDevice& device = *GetC3dDevice().GetRenderDevice();
        ASSERT_TRUE(device.Clear(nullptr, platform::ClearFlags::Target | platform::ClearFlags::ZBuffer,
                                 0xFF000000 | kBackground, 1.0f, 0));
        CharacterLook look;
        look.job = kFigureJob;
        look.sex = kFigureSex;
        look.hairStyle = kFigureHair;
        look.headPalette = kFigureHairColour;
        UICharacterFigure figure;
        figure.SetLook(look);
        figure.DrawOnScreen(feetX, feetY, 0xFFFFFFFF);
        ASSERT_TRUE(g_renderer->DrawScene());
        platform::Surface& back = device.GetBackBuffer();
        platform::LockedPixels locked;
        ASSERT_TRUE(back.Lock(nullptr, platform::LockAccess::ReadOnly, locked));
        m_pixels.assign(size_t{kFigurePictureWidth} * kFigurePictureHeight, 0);
        for (int32_t y = 0; y < kFigurePictureHeight; ++y) {
            std::memcpy(&m_pixels[static_cast<size_t>(y) * kFigurePictureWidth], locked.bits + y * locked.pitch,
                        size_t{kFigurePictureWidth} * 4);
        }
        back.Unlock();
        for (uint32_t& pixel : m_pixels) pixel &= 0xFFFFFF;
    }

    uint32_t Pixel(int32_t x, int32_t y) const { return m_pixels[static_cast<size_t>(y) * kFigurePictureWidth + x]; }

    platform::GlRenderDeviceFactory m_factory;
    testkit::ScopedServices m_deviceServices{platform::Services{.renderDevices = &m_factory}};
    ScopedFullSizeSprites m_fullSize;
    std::vector<uint32_t> m_pixels;
};

// Feet at (320, 300), job scale 1: the body's 16 texels cover x 312..328,
// y 284..300 (a quad is one pixel longer than its image each way) in its
// own red; the head's x 316..324, y 278..286 in the hair's blue, in front
// of the body where they meet.
TEST_F(WindowFigurePictureTest, TheSelectionFigureShowsTheHeadInTheHairColourOverTheBody) {
    ASSERT_FLOAT_EQ(GetJobSpriteScale(kFigureJob), 1.0f);
    DrawFigure(320, 300);
    struct Expected {
        int32_t x;
        int32_t y;
        uint32_t colour;
    };
    // Points two pixels or more inside or outside the edges, which the
    // rasteriser may move by half a pixel.
    const Expected expected[] = {
        {314, 297, kSpriteRed}, {326, 288, kSpriteRed}, {314, 286, kSpriteRed}, {320, 292, kSpriteRed},
        {318, 280, kHairBlue},  {321, 282, kHairBlue},  {320, 284, kHairBlue},  {309, 290, kBackground},
        {331, 290, kBackground}, {320, 303, kBackground}, {320, 275, kBackground}, {313, 280, kBackground},
    };
    for (const Expected& e : expected) {
        EXPECT_TRUE(ColourNear(Pixel(e.x, e.y), e.colour))
            << std::hex << Pixel(e.x, e.y) << " at " << std::dec << e.x << ", " << e.y;
    }
}

}  // namespace windowfigurepicturetest
