#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/RenderPrim.h"
#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "script/CLuaBridge.h"
#include "support/ActionWriter.h"
#include "support/FakeTextRasterizer.h"
#include "support/PaletteWriter.h"
#include "support/ScopedServices.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UISwapEquipmentWnd.h"
#include "ui/windows/item/UIEquipWnd.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;

// A small-body job: its sprites are drawn at 0.75 when scaled by the job.
constexpr int32_t kFigureJob = 4023;
constexpr int32_t kFigureSex = 1;
constexpr int32_t kFigureHair = 2;
constexpr int32_t kFigureRobe = 9;
// The figure's hair colour: palette 3 of its hair paints the head yellow.
constexpr int32_t kFigureHairColour = 3;
constexpr int32_t kFigureActions = 8;

// Palette colours as the back buffer holds them after the 15-bit sprite
// pages (the low 3 bits of each channel dropped).
constexpr uint32_t kBodyRed = 0xFFF80000;
constexpr uint32_t kHeadGreen = 0xFF00F800;
constexpr uint32_t kRobeBlue = 0xFF0000F8;
constexpr uint32_t kHairYellow = 0xFFF8F800;
constexpr uint32_t kGround = 0xFFFFFFFF;

constexpr const char* kFigureScript = R"(
function ReqAccName(id) return nil end
function ReqWeaponName(weapon) return nil end
function ReqWeaponHitWaveName(weapon) return "" end
function GetRealWeaponId(id) return id end
function ReqWeaponNameByClassNum(class) return nil end
function ReqRobSprName(id) if id == 9 then return "망토" end return nil end
function GetLayerPriority(direction, layer, item) return -1 end
function DrawOnTop(robe, sex, job, action, motion) return false end
TB_Layer_Priority = {
  IsHelmRobe = function(id) return false end,
  IsIgnoredRidingState = function(id) return false end,
}
)";

// The figure's files: a body of 20 x 6 red pixels whose clip lies at
// (-10, -40) from the feet, its anchor at (0, -30); a head of 12 x 6 green
// pixels drawn from its second clip at (-6, -8), its anchor at (0, 4), so
// that it is moved by (0, -34) onto the body: at (-6, -42), over the body's
// top rows. A robe of 30 x 4 blue pixels at (-15, -36) lies behind the body.
// Hair colour 3 of the head paints it yellow.
class UICharacterFigureTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        ResetClientStateForTests();
        m_lua.Init();
        ASSERT_EQ(luaL_dostring(m_lua.GetState(), kFigureScript), 0);
        CClientState& state = GetClientState();
        state.m_luaState = &m_lua;
        state.m_serviceType = 1;
        state.InitSpriteNameTables();
        ASSERT_TRUE(CUIResourceMgr::CreateInstance());
        ASSERT_FLOAT_EQ(GetJobSpriteScale(kFigureJob), 0.75f);
        WriteFigureFiles(20);
        WriteHairPalette();
    }

    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        CUIResourceMgr::DestroyInstance();
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        SpriteFilesFixture::TearDown();
    }

    void WriteLayer(const std::string& sprName, const std::string& actName, uint16_t width, uint16_t height,
                    uint8_t red, uint8_t green, uint8_t blue, int32_t x, int32_t y,
                    const CAttachPoint* anchor, int32_t clipIndex) {
        ASSERT_FALSE(sprName.empty());
        ASSERT_FALSE(actName.empty());
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(width, height, std::vector<uint8_t>(size_t{width} * height, 1));
        sprite.PaletteEntry(1, red, green, blue);
        WriteSpriteFile(sprName, sprite.Bytes());
        ActionFileMotion motion;
        for (int32_t i = 0; i <= clipIndex; ++i) {
            ActionFileClip clip;
            clip.clip.spriteIndex = i == clipIndex ? 0 : -1;
            // The file holds the clip's centre; it loads as its top-left corner.
            clip.clip.x = x + width / 2;
            clip.clip.y = y + height / 2;
            clip.width = width;
            clip.height = height;
            motion.clips.push_back(clip);
        }
        if (anchor != nullptr) motion.attachPoints.push_back(*anchor);
        testkit::ActionWriter action(0x0205);
        for (int32_t a = 0; a < kFigureActions; ++a) action.Action({motion});
        WriteSpriteFile(actName, action.Bytes());
    }

    // Writes a sprite folder file by its game name (code page 949, '\'
    // separated) through the client's file system, which finds it again.
    void WriteSpriteFile(const std::string& name, const std::string& bytes) {
        // Robe names carry their folder already.
        const std::string folder = "sprite\\";
        const std::string path = "data\\" + (name.rfind(folder, 0) == 0 ? name : folder + name);
        ASSERT_TRUE(m_files.CreateDirectories(path.substr(0, path.rfind('\\'))));
        ASSERT_TRUE(m_files.WriteFileAtomically(path, bytes.data(), bytes.size()));
    }

    void WriteHairPalette() {
        std::string name;
        GetClientState().GetHeadPaletteName(name, kFigureHair, kFigureJob, kFigureSex, kFigureHairColour);
        ASSERT_FALSE(name.empty());
        const std::string path = "data\\palette\\" + name;
        ASSERT_TRUE(m_files.CreateDirectories(path.substr(0, path.rfind('\\'))));
        const std::string bytes = testkit::PaletteWriter().Colour(1, 255, 255, 0).Bytes();
        ASSERT_TRUE(m_files.WriteFileAtomically(path, bytes.data(), bytes.size()));
    }

    void WriteFigureFiles(uint16_t bodyWidth) {
        CClientState& state = GetClientState();
        std::string spr;
        std::string act;
        const CAttachPoint bodyAnchor{0, -30, 0};
        const CAttachPoint headAnchor{0, 4, 0};
        state.GetBodySprName(spr, kFigureJob, kFigureSex, 0, 0);
        state.GetBodyActName(act, kFigureJob, kFigureSex, 0, 0);
        WriteLayer(spr, act, bodyWidth, 6, 255, 0, 0, -10, -40, &bodyAnchor, 0);
        int32_t hair = kFigureHair;
        state.GetHeadSprName(spr, kFigureJob, kFigureSex, &hair);
        state.GetHeadActName(act, kFigureJob, kFigureSex, &hair);
        WriteLayer(spr, act, 12, 6, 0, 255, 0, -6, -8, &headAnchor, 1);
        state.GetRobeSprName(spr, kFigureJob, kFigureSex, kFigureRobe, 0);
        state.GetRobeActName(act, kFigureJob, kFigureSex, kFigureRobe, 0);
        WriteLayer(spr, act, 30, 4, 0, 0, 255, -15, -36, nullptr, 0);
    }

    static CharacterLook FigureLook(int32_t robe = 0) {
        CharacterLook look;
        look.job = kFigureJob;
        look.sex = kFigureSex;
        look.hairStyle = kFigureHair;
        look.robe = robe;
        return look;
    }

    // A 100 x 100 window filled white.
    static UIFrameWnd& Canvas() {
        auto* window = new UIFrameWnd();
        window->Create(100, 100);
        window->ClearDC(0xFFFFFFFF);
        g_windowMgr.AddWindow(window);
        return *window;
    }

    static uint32_t PixelAt(const UIWindow& window, int32_t x, int32_t y) {
        const CDCBitmap* surface = window.GetSurface();
        return surface->GetPixels()[static_cast<size_t>(y) * surface->GetWidth() + static_cast<size_t>(x)];
    }

    static std::vector<const RPRIM*> ScreenPrims() {
        std::vector<const RPRIM*> prims;
        for (size_t i = 0; i < g_renderer->GetListSize(RL_SCREEN); ++i)
            prims.push_back(g_renderer->GetListEntry(RL_SCREEN, i));
        return prims;
    }

    CLuaBridge m_lua;
};

// Feet at (50, 80): the body covers x 40..59, y 40..45; the head x 44..55,
// y 38..43 over it. Both unscaled, although the job's sprites are small.
TEST_F(UICharacterFigureTest, InTheBackBufferEachLayerIsCopiedUnscaledFromTheFeet) {
    UIFrameWnd& canvas = Canvas();
    UICharacterFigure figure;
    figure.SetLook(FigureLook());
    figure.DrawIntoSurface(canvas, 50, 80);

    struct Expected {
        int32_t x;
        int32_t y;
        uint32_t colour;
    };
    const Expected expected[] = {
        {40, 45, kBodyRed},   {59, 40, kBodyRed}, {43, 44, kBodyRed},   {39, 42, kGround},
        {60, 42, kGround},    {50, 46, kGround},  {44, 38, kHeadGreen}, {55, 43, kHeadGreen},
        {50, 41, kHeadGreen}, {56, 39, kGround},  {50, 37, kGround},    {43, 39, kGround},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "(" << e.x << ", " << e.y << ")");
        EXPECT_EQ(PixelAt(canvas, e.x, e.y), e.colour);
    }
}

// The robe's script puts it behind the body: already on the first picture
// it shows where the body does not cover it (x 35..39 and 60..64, y 44..47).
TEST_F(UICharacterFigureTest, ARobeBehindTheBodyIsOnTheFirstPicture) {
    UIFrameWnd& canvas = Canvas();
    UICharacterFigure figure;
    figure.SetLook(FigureLook(kFigureRobe));
    figure.DrawIntoSurface(canvas, 50, 80);
    EXPECT_EQ(PixelAt(canvas, 35, 44), kRobeBlue);
    EXPECT_EQ(PixelAt(canvas, 64, 47), kRobeBlue);
    EXPECT_EQ(PixelAt(canvas, 45, 44), kBodyRed);  // the body lies over the robe
    EXPECT_EQ(PixelAt(canvas, 50, 47), kRobeBlue);
    EXPECT_EQ(PixelAt(canvas, 34, 44), kGround);
}

// Over the windows each clip is scaled by the job (0.75) from the feet at
// (300, 200), drawn in the window's colour, the body before the head.
TEST_F(UICharacterFigureTest, OnTheScreenTheClipsAreScaledByTheJobInTheWindowsColour) {
    UICharacterFigure figure;
    figure.SetLook(FigureLook());
    figure.DrawOnScreen(300, 200, 0x80FFFFFF);
    const std::vector<const RPRIM*> prims = ScreenPrims();
    ASSERT_EQ(prims.size(), 2u);
    struct Expected {
        float left;
        float top;
        float width;
    };
    // Body: (-10, -40) x 0.75, 20 wide; head: (-6, -42) x 0.75, 12 wide.
    const Expected expected[] = {{292.5f, 170.0f, 15.0f}, {295.5f, 168.5f, 9.0f}};
    for (size_t i = 0; i < prims.size(); ++i) {
        SCOPED_TRACE(i);
        const TLVERTEX* v = prims[i]->vertices;
        EXPECT_NEAR(v[0].x, expected[i].left, 0.6f);
        EXPECT_NEAR(v[0].y, expected[i].top, 0.6f);
        EXPECT_NEAR(v[1].x - v[0].x, expected[i].width, 1.01f);
        EXPECT_EQ(v[0].diffuse, 0x80FFFFFFu);
        EXPECT_NE(prims[i]->texture, nullptr);
    }
}

// A figure drawn every frame keeps its layers; once the cache has unloaded
// its files it reads them again and never draws from the freed images.
TEST_F(UICharacterFigureTest, AfterTheCacheUnloadsTheFilesTheFigureIsComposedAgain) {
    UIFrameWnd& canvas = Canvas();
    UICharacterFigure figure;
    figure.SetLook(FigureLook());
    figure.DrawIntoSurface(canvas, 50, 80);
    ASSERT_EQ(figure.GetLayers().size(), 2u);
    ASSERT_EQ(PixelAt(canvas, 60, 42), kGround);

    // The sprite pages go with the sprites, as they would after a purge.
    CResourceCache::GetInstance().ReleaseAll();
    g_renderer->ReleaseSpritePages();
    WriteFigureFiles(24);  // the body now reaches x 63
    canvas.ClearDC(0xFFFFFFFF);
    figure.DrawIntoSurface(canvas, 50, 80);
    EXPECT_EQ(PixelAt(canvas, 63, 42), kBodyRed);
    EXPECT_EQ(PixelAt(canvas, 64, 42), kGround);
}

TEST_F(UICharacterFigureTest, AnotherLookIsComposedAgainAndMissingFilesDrawNothing) {
    UIFrameWnd& canvas = Canvas();
    UICharacterFigure figure;
    figure.SetLook(FigureLook());
    figure.DrawIntoSurface(canvas, 50, 80);
    ASSERT_EQ(figure.GetLayers().size(), 2u);

    CharacterLook bald = FigureLook();
    bald.hairStyle = kFigureHair + 1;  // no head files for this hair
    figure.SetLook(bald);
    canvas.ClearDC(0xFFFFFFFF);
    figure.DrawIntoSurface(canvas, 50, 80);
    EXPECT_EQ(figure.GetLayers().size(), 1u);
    EXPECT_EQ(PixelAt(canvas, 50, 40), kBodyRed);
    EXPECT_EQ(PixelAt(canvas, 50, 38), kGround);

    CharacterLook nobody = FigureLook();
    nobody.job = 4024;  // no body files either
    nobody.hairStyle = kFigureHair + 1;
    figure.SetLook(nobody);
    canvas.ClearDC(0xFFFFFFFF);
    figure.DrawIntoSurface(canvas, 50, 80);
    EXPECT_TRUE(figure.GetLayers().empty());
    EXPECT_EQ(PixelAt(canvas, 50, 40), kGround);
}

// The swap panel draws the player from the client state with the swap
// set's headgears, its feet at (width / 2 + 1, height - 53) = (141, 126),
// the head in the player's hair colour.
TEST_F(UICharacterFigureTest, TheSwapPanelShowsThePlayerAboveItsButtons) {
    CClientState& state = GetClientState();
    state.m_job = kFigureJob;
    state.m_sex = kFigureSex;
    state.m_headType = kFigureHair;
    state.m_headPalette = kFigureHairColour;
    // The panel writes its title and captions.
    testkit::FakeTextRasterizer rasterizer;
    testkit::ScopedServices text{platform::Services{.text = &rasterizer}};
    auto* panel = new UISwapEquipmentWnd();
    panel->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
    panel->m_mode = UISwapEquipmentWnd::kNormalMode;
    g_windowMgr.AddWindow(panel);
    panel->Invalidate();
    panel->UpdateSurface(1);

    CharacterLook look = FigureLook();
    look.headPalette = kFigureHairColour;
    EXPECT_EQ(panel->GetFigure().GetLook(), look);
    // Body x 131..150, y 86..91; head x 135..146, y 84..89.
    EXPECT_EQ(PixelAt(*panel, 131, 91), kBodyRed);
    EXPECT_EQ(PixelAt(*panel, 150, 86), kBodyRed);
    EXPECT_EQ(PixelAt(*panel, 141, 84), kHairYellow);
    EXPECT_EQ(PixelAt(*panel, 146, 89), kHairYellow);
    EXPECT_NE(PixelAt(*panel, 141, 83), kHairYellow);
    EXPECT_NE(PixelAt(*panel, 147, 87), kHairYellow);
    EXPECT_NE(PixelAt(*panel, 130, 91), kBodyRed);
    g_windowMgr.RemoveAllWindows();
}

// The equipment window draws the player with its feet at
// (width / 2 + 1, 149) = (141, 149): the body covers x 131..150, y 109..114,
// the head over it x 135..146, y 107..112 in the hair colour.
TEST_F(UICharacterFigureTest, TheEquipmentWindowShowsThePlayerWithItsHead) {
    CClientState& state = GetClientState();
    state.m_job = kFigureJob;
    state.m_sex = kFigureSex;
    state.m_headType = kFigureHair;
    state.m_headPalette = kFigureHairColour;
    testkit::FakeTextRasterizer rasterizer;
    testkit::ScopedServices text{platform::Services{.text = &rasterizer}};
    auto* window = dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(UIEquipWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_width, 280);
    window->Invalidate();
    window->UpdateSurface(1);

    struct Expected {
        int32_t x;
        int32_t y;
        uint32_t colour;
    };
    const Expected expected[] = {
        {131, 114, kBodyRed},    {150, 109, kBodyRed},    {134, 113, kBodyRed},    {147, 113, kBodyRed},
        {141, 113, kBodyRed},    {135, 107, kHairYellow}, {146, 112, kHairYellow}, {141, 109, kHairYellow},
        {141, 112, kHairYellow},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "(" << e.x << ", " << e.y << ")");
        EXPECT_EQ(PixelAt(*window, e.x, e.y), e.colour);
    }
    // Around the figure: neither body nor head.
    for (const auto& [x, y] : {std::pair{130, 111}, std::pair{151, 111}, std::pair{141, 106}, std::pair{141, 115},
                               std::pair{134, 108}, std::pair{147, 108}}) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        EXPECT_NE(PixelAt(*window, x, y), kBodyRed);
        EXPECT_NE(PixelAt(*window, x, y), kHairYellow);
    }
}

}  // namespace
