/*
 * Renders a layered character from small sprite, action, palette and priority files and checks
 * order, position, depth and visibility of the resulting quads. The fixture loads a script that
 * supplies names and priorities, writes the files under the names the client state gives, and
 * clears the shared state again afterwards. Each layer's image has its own width, so Describe can
 * turn quads back into layers and clip pixels measured from the feet. Tests change the script, the
 * files or the look and render again; files that were already loaded need a cache release before a
 * change is seen. The last tests call the viewport, quad, depth and riding helpers directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <lua.hpp>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "world/CWorld.h"
#include "3dlib/RenderPrim.h"
#include "actor/ActorRecords.h"
#include "actor/CCharacterNpc.h"
#include "actor/CCharacterRender.h"
#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "data/ItemDesc.h"
#include "mode/CGameMode.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "script/CLuaBridge.h"
#include "support/ActionWriter.h"
#include "support/LayerPriorityWriter.h"
#include "support/PaletteWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;

// The look of the test character: a male novice with three headgears.
constexpr int32_t kCharRenderJob = 0;
constexpr int32_t kCharRenderSex = 1;
constexpr int32_t kCharRenderHair = 2;
constexpr int32_t kBottomRibbon = 5;
constexpr int32_t kTopHat = 6;
constexpr int32_t kMiddleGlasses = 7;
// The script's IsHelmRobe accepts this id, so it is worn as a robe item but gets its name and
// priority like a headgear.
constexpr int32_t kHelmRobeCape = 8;
// Known only to the script's robe name function, so it takes the ordinary robe path.
constexpr int32_t kRobeWings = 9;
// Worn in the bottom slot it makes the head invisible; its image has the ribbon's width.
constexpr int32_t kHeadHidingMask = 331;
// Covers the highest action rendered here, 66.
constexpr int32_t kCharRenderActions = 72;

// Every layer's image has its own width, so a quad tells which layer it shows.
constexpr int32_t kCharPartBody = 20;
constexpr int32_t kCharPartHead = 12;
constexpr int32_t kCharPartBottom = 14;
constexpr int32_t kCharPartTop = 16;
constexpr int32_t kCharPartMiddle = 18;
constexpr int32_t kCharPartHelmRobe = 22;
constexpr int32_t kCharPartRobe = 24;
constexpr int32_t kCharPartShadow = 26;

// The name scripts and layer scripts of the data folder, reduced to the test's items.
constexpr const char* kCharRenderScript = R"(
function ReqAccName(id)
  if id == 5 then return "_리본" end
  if id == 6 then return "_모자" end
  if id == 7 then return "_안경" end
  if id == 8 then return "_망토" end
  if id == 331 then return "_가면" end
  return nil
end
function ReqWeaponName(weapon) return nil end
function ReqWeaponHitWaveName(weapon) return "" end
function GetRealWeaponId(id) return id end
function ReqWeaponNameByClassNum(class) return nil end
function ReqRobSprName(id) if id == 9 then return "날개" end return nil end
priorities = { [5] = 30, [6] = 10, [7] = 20, [8] = 40, [331] = 50 }
function GetLayerPriority(direction, layer, item)
  asked[#asked + 1] = direction
  return priorities[item] or -1
end
asked = {}
robeOnTop = true
function DrawOnTop(robe, sex, job, action, motion) return robeOnTop end
TB_Layer_Priority = {
  IsHelmRobe = function(id) return id == 8 end,
  IsIgnoredRidingState = function(id) return id == 77 end,
}
)";

// One drawn quad as the tests compare it: the layer it shows, its render
// flags, its edges in clip pixels from the feet and its depths.
struct CharRenderDrawnQuad {
    // The width of the image in clip pixels, which is one of the kCharPart values.
    int32_t part = 0;
    uint32_t flags = 0;
    double left = 0.0;
    double top = 0.0;
    // Reciprocal depths of the upper and lower edge; a larger value lies nearer to the viewer.
    float rhwUpper = 0.0f;
    float rhwLower = 0.0f;
    uint32_t color = 0;
};

class CharacterRenderTest : public testkit::SpriteFilesFixture {
protected:
    // The order matters: the script must be loaded and known to the client state before headgear
    // and robe names can be asked for, and WriteCharacterFiles comes last because it asks for
    // them.
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        ResetClientStateForTests();
        ClearItemDescs();
        m_lua.Init();
        ASSERT_EQ(luaL_dostring(m_lua.GetState(), kCharRenderScript), 0);
        CClientState& state = GetClientState();
        state.m_luaState = &m_lua;
        state.m_serviceType = 1;
        state.InitSpriteNameTables();
        ASSERT_TRUE(CUIResourceMgr::CreateInstance());
        // These offsets are shared by all characters, so a head drawn in an earlier test would
        // otherwise still place headgears here.
        CCharacterRender::s_worldHeadOffsetX = 0;
        CCharacterRender::s_worldHeadOffsetY = 0;

        // At distance 100 the reciprocal depth is 0.01, the number used in Scale and expected in
        // the pick rectangle.
        m_render.m_pos = C3dVector(0.0f, 0.0f, 100.0f);
        m_render.m_job = kCharRenderJob;
        m_render.m_sex = kCharRenderSex;
        m_render.m_head = kCharRenderHair;
        m_render.m_headgearBottom = kBottomRibbon;
        m_render.m_headgearTop = kTopHat;
        m_render.m_headgearMid = kMiddleGlasses;
        WriteCharacterFiles();
    }

    void TearDown() override {
        CUIResourceMgr::DestroyInstance();
        // The client state holds a plain pointer to the bridge, which is a member of the fixture
        // and is destroyed after this method.
        GetClientState().m_luaState = nullptr;
        ResetClientStateForTests();
        ClearItemDescs();
        SpriteFilesFixture::TearDown();
    }

    // Writes a file under the client's data folder by its game name (code
    // page 949, '\' separated) below `folder`.
    void WriteGameFile(const std::string& folder, const std::string& name, const std::string& bytes) {
        // An empty name would mean that the client state found no name for the item, and the file
        // would land on a folder path.
        ASSERT_FALSE(name.empty());
        // Some names already begin with the folder and others do not; the prefix test keeps it
        // from being added twice. "shadow.spr" becomes data\sprite\shadow.spr.
        const std::string path = "data\\" + (name.rfind(folder, 0) == 0 ? name : folder + name);
        ASSERT_TRUE(m_files.CreateDirectories(path.substr(0, path.rfind('\\'))));
        ASSERT_TRUE(m_files.WriteFileAtomically(path, bytes.data(), bytes.size()));
    }

    // A sprite with one image `part` pixels wide and the action file whose
    // every action shows it through clip `clipIndex` at (x, y), with one
    // attach point when `attach` is set.
    void WriteLayerFiles(const std::string& sprName, const std::string& actName, int32_t part, int32_t x,
                         int32_t y, const CAttachPoint* attach, int32_t clipIndex = 0) {
        const auto width = static_cast<uint16_t>(part);
        testkit::SpriteWriter sprite(0x0101);
        // Six rows of pixels that all use colour 1, the entry a palette must change for a test to
        // see a difference.
        sprite.RawImage(width, 6, std::vector<uint8_t>(size_t{width} * 6, 1));
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteGameFile("sprite\\", sprName, sprite.Bytes());
        ActionFileMotion motion;
        // Clips before `clipIndex` get sprite index -1 and show no image. The head is written with
        // index 1, so its image is found only if the second clip is used.
        for (int32_t i = 0; i <= clipIndex; ++i) {
            ActionFileClip clip;
            clip.clip.spriteIndex = i == clipIndex ? 0 : -1;
            // The file holds the clip's centre; it loads as its top-left corner.
            clip.clip.x = x + width / 2;
            // Half the height of 6: the body's top of -40 is stored as -37.
            clip.clip.y = y + 3;
            clip.width = width;
            clip.height = 6;
            motion.clips.push_back(clip);
        }
        if (attach != nullptr) motion.attachPoints.push_back(*attach);
        testkit::ActionWriter action(0x0205);
        // The same motion in each action, so facing and pose do not move the layers.
        for (int32_t a = 0; a < kCharRenderActions; ++a) action.Action({motion});
        WriteGameFile("sprite\\", actName, action.Bytes());
    }

    // Body (clip at -10, -40, anchor at (0, -30)), head (its second clip at
    // -6, -8, anchor at (0, 4)), the three headgears (clip at -7, -12, anchor
    // at (0, 2)), a helm robe without an anchor and the robe.
    void WriteCharacterFiles() {
        CClientState& state = GetClientState();
        // Sprite and action name are needed in the same call, so each has its own string.
        std::string spr;
        std::string act;
        const CAttachPoint bodyAnchor{0, -30, 0};
        const CAttachPoint headAnchor{0, 4, 0};
        const CAttachPoint headgearAnchor{0, 2, 0};
        WriteLayerFiles(state.GetBodySprName(spr, kCharRenderJob, kCharRenderSex, 0, 0),
                        state.GetBodyActName(act, kCharRenderJob, kCharRenderSex, 0, 0), kCharPartBody, -10,
                        -40, &bodyAnchor);
        // The head names are looked up first, by the address of `hair`; the headgear names below
        // use the value it holds after that.
        int32_t hair = kCharRenderHair;
        state.GetHeadSprName(spr, kCharRenderJob, kCharRenderSex, &hair);
        state.GetHeadActName(act, kCharRenderJob, kCharRenderSex, &hair);
        // Kept so that a test can delete this file later.
        m_headSprName = spr;
        WriteLayerFiles(spr, act, kCharPartHead, -6, -8, &headAnchor, 1);
        const std::pair<int32_t, int32_t> headgears[] = {{kBottomRibbon, kCharPartBottom},
                                                         {kTopHat, kCharPartTop},
                                                         {kMiddleGlasses, kCharPartMiddle},
                                                         {kHeadHidingMask, kCharPartBottom}};
        // The mask is written with the ribbon's width, so tests see either of them as
        // kCharPartBottom.
        for (const auto& [item, part] : headgears) {
            WriteLayerFiles(state.GetAccessorySprName(spr, kCharRenderJob, kCharRenderSex, hair, item),
                            state.GetAccessoryActName(act, kCharRenderJob, kCharRenderSex, hair, item), part,
                            -7, -12, &headgearAnchor);
        }
        WriteLayerFiles(state.GetAccessorySprName(spr, kCharRenderJob, kCharRenderSex, hair, kHelmRobeCape),
                        state.GetAccessoryActName(act, kCharRenderJob, kCharRenderSex, hair, kHelmRobeCape),
                        kCharPartHelmRobe, -11, 0, nullptr);
        WriteLayerFiles(state.GetRobeSprName(spr, kCharRenderJob, kCharRenderSex, kRobeWings, 0),
                        state.GetRobeActName(act, kCharRenderJob, kCharRenderSex, kRobeWings, 0),
                        kCharPartRobe, -12, -35, nullptr);
    }

    // The layer-priority file: the body has priority `bodyPriority`, the head the other one.
    void WritePriorityFile(int32_t bodyPriority) {
        testkit::LayerPriorityWriter imf;
        // The two priorities are opposites. A body priority of 1 gives the head 0 and the body is
        // drawn first; 0 gives the head 1 and the head is drawn first.
        const testkit::LayerPriorityWriter::Action body(1, {bodyPriority, 0, 0});
        const testkit::LayerPriorityWriter::Action head(1, {1 - bodyPriority, 0, 0});
        imf.AddLayer(testkit::LayerPriorityWriter::Layer(kCharRenderActions, body));
        imf.AddLayer(testkit::LayerPriorityWriter::Layer(kCharRenderActions, head));
        std::string name;
        GetClientState().GetImfName(name, kCharRenderJob, kCharRenderSex, kCharRenderHair);
        WriteGameFile("imf\\", name, imf.Bytes());
    }

    // The code is added to the message so that a script error shows which snippet failed. What it
    // changes stays in force until the test ends.
    void RunLua(const char* code) { ASSERT_EQ(luaL_dostring(m_lua.GetState(), code), 0) << code; }

    // Renders the character once in the world with the plain view (its feet
    // at the screen centre, 100 units away).
    std::vector<CharRenderDrawnQuad> Render(bool wantPickRect = true) {
        std::vector<CharLayerRenderItem> items;
        // Reset first, so that a true afterwards comes from this call and not from an earlier
        // frame.
        m_anyDrawn = false;
        m_render.RenderLayers(C3dMatrix(), items, wantPickRect, m_anyDrawn);
        return Describe(items);
    }

    // Screen pixels per clip pixel for something 100 units away, given as its reciprocal depth 1 /
    // 100.
    static double Scale() { return g_renderer->ScaleToScreen(0.01f); }

    // Undoes the projection so that tests can compare in clip pixels. The results hold only for a
    // character at distance 100 with its feet at the screen centre.
    static std::vector<CharRenderDrawnQuad> Describe(const std::vector<CharLayerRenderItem>& items) {
        std::vector<CharRenderDrawnQuad> quads;
        const double scale = Scale();
        for (const CharLayerRenderItem& item : items) {
            const TLVERTEX* v = item.prim->vertices;
            EXPECT_NE(item.prim->texture, nullptr);
            CharRenderDrawnQuad quad;
            // A quad is one screen pixel wider than its scaled image, so that pixel is taken off
            // before dividing; rounding then gives the exact width, such as 20 for the body.
            quad.part = static_cast<int32_t>(std::lround((v[1].x - v[0].x - 1.0) / scale));
            quad.flags = item.flags;
            // Vertices are shifted by half a pixel and the feet are at (320, 240), so the body's
            // left edge comes back as -10.
            quad.left = (v[0].x - 0.5 - 320.0) / scale;
            quad.top = (v[0].y - 0.5 - 240.0) / scale;
            quad.rhwUpper = v[0].rhw;
            // Vertex 0 lies on the upper edge and vertex 2 on the lower one.
            quad.rhwLower = v[2].rhw;
            quad.color = v[0].diffuse;
            quads.push_back(quad);
        }
        return quads;
    }

    static std::vector<int32_t> Parts(const std::vector<CharRenderDrawnQuad>& quads) {
        std::vector<int32_t> parts;
        for (const CharRenderDrawnQuad& quad : quads) parts.push_back(quad.part);
        return parts;
    }

    CLuaBridge m_lua;
    CCharacterRender m_render{0, 0};
    bool m_anyDrawn = false;
    std::string m_headSprName;
};

struct CharRenderExpectedQuad {
    int32_t part;
    uint32_t flags;
    double left;
    double top;
};

TEST_F(CharacterRenderTest, EachFacingDrawsBodyHeadThenTheHeadgearsInPriorityOrder) {
    WritePriorityFile(1);
    // The head sits 34 clip pixels up (body anchor -30, head anchor 4), the
    // headgears two further down on it; the script's priorities put the hat
    // (10) before the glasses (20) and the ribbon (30).
    const std::vector<CharRenderExpectedQuad> expected = {
        {kCharPartBody, 0x101, -10.0, -40.0}, {kCharPartHead, 0x101, -6.0, -42.0},
        {kCharPartTop, 1, -7.0, -44.0},       {kCharPartMiddle, 1, -7.0, -44.0},
        {kCharPartBottom, 1, -7.0, -44.0},
    };
    // These actions face in different directions, and the expected quads are the same for each
    // because the files hold one motion throughout.
    for (const int32_t action : {0, 3, 4, 7, 9, 14}) {
        SCOPED_TRACE(action);
        m_render.m_action = action;
        const std::vector<CharRenderDrawnQuad> quads = Render();
        ASSERT_EQ(quads.size(), expected.size());
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_EQ(quads[i].part, expected[i].part) << i;
            EXPECT_EQ(quads[i].flags, expected[i].flags) << i;
            EXPECT_NEAR(quads[i].left, expected[i].left, 1e-3) << i;
            EXPECT_NEAR(quads[i].top, expected[i].top, 1e-3) << i;
        }
        EXPECT_TRUE(m_anyDrawn);
    }
    // The script is asked with the direction of the action.
    lua_State* l = m_lua.GetState();
    // The script notes the direction of each question; the last entry belongs to the final action
    // of the loop, 14, whose direction is 6.
    ASSERT_EQ(luaL_dostring(l, "return asked[#asked]"), 0);
    EXPECT_EQ(lua_tointeger(l, -1), 14 % 8);
}

TEST_F(CharacterRenderTest, LaterLayersLieInFrontAndTheHeadgearsFormOneGroupInFront) {
    WritePriorityFile(1);
    const std::vector<CharRenderDrawnQuad> quads = Render();
    ASSERT_EQ(Parts(quads), (std::vector<int32_t>{kCharPartBody, kCharPartHead, kCharPartTop, kCharPartMiddle,
                                                  kCharPartBottom}));
    // The body is the first quad: three depth steps plus the scale's share,
    // over the reciprocal depth of its lower edge leaning toward the viewer.
    const float sy = 240.0f;
    // The lower edge is the clip's top of -40 plus its height of 6, scaled, plus the one extra
    // pixel of a quad.
    const auto bodyBottom = static_cast<float>((-40.0 + 6.0) * Scale() + sy + 1.0);
    const float k = 3.0f * 0.000009f + static_cast<float>(Scale()) / ScreenSpriteScale * 0.000036f;
    // Each screen pixel relative to the feet changes the distance by 0.16. The body's lower edge
    // is above them, so it counts as nearer than 100: at a scale of 1 it would be 33 pixels up and
    // 100 - 5.28 = 94.72 away.
    EXPECT_NEAR(quads[0].rhwLower, 1.0f / ((bodyBottom - sy) * 0.16f + 100.0f) + k, 1e-7);
    EXPECT_GT(quads[1].rhwLower, quads[0].rhwLower);
    // The group shares the largest depths of its members, one millionth apart.
    for (size_t i = 2; i < quads.size(); ++i) {
        EXPECT_GT(quads[i].rhwLower, quads[1].rhwLower);
        // The first headgear has no group member before it and is only compared with the head.
        if (i > 2) {
            EXPECT_NEAR(quads[i].rhwLower - quads[i - 1].rhwLower, 0.000001f, 2e-8);
            EXPECT_NEAR(quads[i].rhwUpper - quads[i - 1].rhwUpper, 0.000001f, 2e-8);
        }
    }
}

TEST_F(CharacterRenderTest, AHeadFirstInThePriorityFileIsDrawnBeforeTheBody) {
    WritePriorityFile(0);
    EXPECT_EQ(Parts(Render()), (std::vector<int32_t>{kCharPartHead, kCharPartBody, kCharPartTop,
                                                     kCharPartMiddle, kCharPartBottom}));
}

TEST_F(CharacterRenderTest, WithoutAPriorityFileTheBodyIsDrawnBeforeTheHead) {
    EXPECT_EQ(Parts(Render()), (std::vector<int32_t>{kCharPartBody, kCharPartHead, kCharPartTop,
                                                     kCharPartMiddle, kCharPartBottom}));
}

struct CharRenderPriorityCase {
    const char* name;
    const char* script;
    // Headgear layers expected after body and head, in drawing order.
    std::vector<int32_t> headgears;
};

TEST_F(CharacterRenderTest, HeadgearPrioritiesDecideWhichHeadgearsShow) {
    WritePriorityFile(1);
    // The headgears are visited middle, top, bottom: the first to take a priority keeps it.
    const CharRenderPriorityCase cases[] = {
        {"top and bottom share",
         "priorities = { [5] = 10, [6] = 10, [7] = 20 }",
         {kCharPartTop, kCharPartMiddle}},
        {"middle and top share",
         "priorities = { [5] = 30, [6] = 20, [7] = 20 }",
         {kCharPartMiddle, kCharPartBottom}},
        {"hidden", "priorities = { [5] = 30, [6] = -1, [7] = 20 }", {kCharPartMiddle, kCharPartBottom}},
        {"script missing", "GetLayerPriority = nil", {}},
    };
    // The scripts build on each other. The case that removes GetLayerPriority stands last because
    // the function would stay missing for later ones.
    for (const CharRenderPriorityCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunLua(c.script);
        // Body and head do not depend on the script's priorities, so they are expected in each
        // case. When top and bottom share 10, the top is visited first and keeps it, the bottom is
        // left out, and the glasses follow with 20.
        std::vector<int32_t> expected = {kCharPartBody, kCharPartHead};
        expected.insert(expected.end(), c.headgears.begin(), c.headgears.end());
        EXPECT_EQ(Parts(Render()), expected);
    }
}

TEST_F(CharacterRenderTest, MissingFilesLeaveTheirLayersOutAndDrawTheRest) {
    WritePriorityFile(1);
    // The helm robe has the largest priority of the worn items, 40, so it is expected last.
    m_render.SetRobeItem(kHelmRobeCape);
    ASSERT_EQ(m_render.m_isHelmRobe, 1);
    EXPECT_EQ(Parts(Render()), (std::vector<int32_t>{kCharPartBody, kCharPartHead, kCharPartTop,
                                                     kCharPartMiddle, kCharPartBottom, kCharPartHelmRobe}));
    // Without a head no head-place headgear is drawn; the helm robe still is.
    ASSERT_TRUE(m_files.RemoveFile("data\\sprite\\" + m_headSprName));
    // Without this the head sprite loaded by the previous render would still be used and the
    // deleted file would go unnoticed.
    CResourceCache::GetInstance().ReleaseAll();
    EXPECT_EQ(Parts(Render()), (std::vector<int32_t>{kCharPartBody, kCharPartHelmRobe}));
    EXPECT_TRUE(m_anyDrawn);
    // A look whose files are all missing draws nothing and leaves the pick rectangle empty.
    m_render.m_job = 4001;
    m_render.m_sex = 0;
    m_render.m_headgearBottom = 0;
    m_render.m_headgearTop = 0;
    m_render.m_headgearMid = 0;
    m_render.SetRobeItem(0);
    EXPECT_TRUE(Render().empty());
    EXPECT_FALSE(m_anyDrawn);
    // An empty pick rectangle is turned inside out: its left edge 640 lies to the right of its
    // right edge 0, so no point falls within it.
    EXPECT_EQ(m_render.m_pickRect.left, 640.0f);
    EXPECT_EQ(m_render.m_pickRect.top, 480.0f);
    EXPECT_EQ(m_render.m_pickRect.right, 0.0f);
    EXPECT_EQ(m_render.m_pickRect.bottom, 0.0f);
}

TEST_F(CharacterRenderTest, AHeadHidingBottomHeadgearHidesOnlyTheHead) {
    WritePriorityFile(1);
    // The mask takes the ribbon's place and, by its width, appears as kCharPartBottom, while the
    // head is missing from the list.
    m_render.m_headgearBottom = kHeadHidingMask;
    const std::vector<CharRenderDrawnQuad> quads = Render();
    EXPECT_EQ(Parts(quads),
              (std::vector<int32_t>{kCharPartBody, kCharPartTop, kCharPartMiddle, kCharPartBottom}));
    // The headgears still sit where the head would be.
    EXPECT_NEAR(quads[1].top, -44.0, 1e-3);
}

TEST_F(CharacterRenderTest, ThePickRectangleCoversBodyAndHeadOnly) {
    WritePriorityFile(1);
    Render();
    const double scale = Scale();
    const LayerDrawParam& pick = m_render.m_pickRect;
    // Body: x -10 .. 10, y -40 .. -34; head: x -6 .. 6, y -42 .. -36.
    EXPECT_NEAR(pick.left, 320.0 - 10.0 * scale, 1e-3);
    // Left and right come from the wider body; the top comes from the head at -42 and the bottom
    // from the body at -34. The far edges include the extra pixel of a quad.
    EXPECT_NEAR(pick.right, 320.0 + 10.0 * scale + 1.0, 1e-3);
    EXPECT_NEAR(pick.top, 240.0 - 42.0 * scale, 1e-3);
    EXPECT_NEAR(pick.bottom, 240.0 - 34.0 * scale + 1.0, 1e-3);
    // The reciprocal of the distance of 100.
    EXPECT_FLOAT_EQ(pick.depth, 0.01f);
    EXPECT_FLOAT_EQ(m_render.m_screenX, 320.0f);
    EXPECT_FLOAT_EQ(m_render.m_screenY, 240.0f);
    // Not asked for, it stays empty.
    Render(false);
    // The same empty value as for a character that draws nothing, so the rectangle of the render
    // before is not kept.
    EXPECT_EQ(m_render.m_pickRect.left, 640.0f);
}

TEST_F(CharacterRenderTest, TheRobeAppearsFromTheSecondFrameOnTheSideTheScriptGives) {
    WritePriorityFile(1);
    // Bare-headed, so that the lists below show nothing but body, head and robe.
    m_render.m_headgearBottom = 0;
    m_render.m_headgearTop = 0;
    m_render.m_headgearMid = 0;
    m_render.SetRobeItem(kRobeWings);
    ASSERT_EQ(m_render.m_isHelmRobe, 0);
    // On top: the first frame already draws it after the body.
    const std::vector<CharRenderDrawnQuad> onTop = Render();
    // On top means above the body but still before the head.
    ASSERT_EQ(Parts(onTop), (std::vector<int32_t>{kCharPartBody, kCharPartRobe, kCharPartHead}));
    EXPECT_EQ(onTop[1].flags, 1u);
    EXPECT_NEAR(onTop[1].left, -12.0, 1e-3);
    // The top eight bits of the colour are its opacity: the robe is fully opaque.
    EXPECT_EQ(onTop[1].color >> 24, 255u);

    // Behind: nothing before the body has been drawn once, then first of all.
    RunLua("robeOnTop = false");
    // A new character is needed because m_render has already drawn its body, and the first frame
    // is the one in question.
    CCharacterRender fresh(0, 0);
    fresh.m_pos = m_render.m_pos;
    fresh.m_job = kCharRenderJob;
    fresh.m_sex = kCharRenderSex;
    fresh.m_head = kCharRenderHair;
    fresh.SetRobeItem(kRobeWings);
    // One vector serves all three frames; the expected lists show that each call starts it afresh.
    std::vector<CharLayerRenderItem> items;
    bool any = false;
    fresh.RenderLayers(C3dMatrix(), items, true, any);
    EXPECT_EQ(Parts(Describe(items)), (std::vector<int32_t>{kCharPartBody, kCharPartHead}));
    fresh.RenderLayers(C3dMatrix(), items, true, any);
    EXPECT_EQ(Parts(Describe(items)), (std::vector<int32_t>{kCharPartRobe, kCharPartBody, kCharPartHead}));
    // Dead characters wear no robe.
    fresh.m_action = 66;
    fresh.RenderLayers(C3dMatrix(), items, true, any);
    EXPECT_EQ(Parts(Describe(items)), (std::vector<int32_t>{kCharPartBody, kCharPartHead}));
}

TEST_F(CharacterRenderTest, HeadgearsOfAHeadThatMissesItsBodyKeepTheLastHeadOffset) {
    WritePriorityFile(1);
    m_render.m_headgearBottom = 0;
    m_render.m_headgearMid = 0;
    Render();
    EXPECT_EQ(CCharacterRender::s_worldHeadOffsetX, 0);
    // Body anchor -30 minus head anchor 4. Both anchors have x 0, so the other offset stays 0.
    EXPECT_EQ(CCharacterRender::s_worldHeadOffsetY, -34);
    // A body without an anchor: the head stays where its clip is, and the
    // hat sits where the last head that met its body was, whichever
    // character that was.
    std::string act;
    GetClientState().GetBodyActName(act, kCharRenderJob, kCharRenderSex, 0, 0);
    std::string spr;
    GetClientState().GetBodySprName(spr, kCharRenderJob, kCharRenderSex, 0, 0);
    // The body was loaded with its anchor by the render above; releasing it makes the rewritten
    // file count.
    CResourceCache::GetInstance().ReleaseAll();
    WriteLayerFiles(spr, act, kCharPartBody, -10, -40, nullptr);
    // Unlikely numbers standing in for the offset of some other character's head.
    CCharacterRender::s_worldHeadOffsetX = 3;
    CCharacterRender::s_worldHeadOffsetY = -20;
    const std::vector<CharRenderDrawnQuad> quads = Render();
    ASSERT_EQ(Parts(quads), (std::vector<int32_t>{kCharPartBody, kCharPartHead, kCharPartTop}));
    // The head's own clip position, not moved by any anchor.
    EXPECT_NEAR(quads[1].left, -6.0, 1e-3);
    EXPECT_NEAR(quads[1].top, -8.0, 1e-3);
    // The hat's clip at -7 plus the kept offset 3 gives -4. Vertically it is -12 - 20, plus the
    // head anchor 4, minus the headgear anchor 2, which is -30.
    EXPECT_NEAR(quads[2].left, -4.0, 1e-3);
    EXPECT_NEAR(quads[2].top, -30.0, 1e-3);
    // A head that finds no anchor on its body does not overwrite the shared offset.
    EXPECT_EQ(CCharacterRender::s_worldHeadOffsetY, -20);
}

TEST_F(CharacterRenderTest, AnchorsOfDamagedFilesAtTheEndsOfTheRangeDrawWithoutOverflow) {
    WritePriorityFile(1);
    CClientState& state = GetClientState();
    std::string spr;
    std::string act;
    // The two anchors sit at opposite ends, so their difference on either axis does not fit in 32
    // bits.
    const CAttachPoint farBody{INT32_MAX, INT32_MIN, 0};
    const CAttachPoint farHead{INT32_MIN, INT32_MAX, 0};
    WriteLayerFiles(state.GetBodySprName(spr, kCharRenderJob, kCharRenderSex, 0, 0),
                    state.GetBodyActName(act, kCharRenderJob, kCharRenderSex, 0, 0), kCharPartBody, -10, -40,
                    &farBody);
    int32_t hair = kCharRenderHair;
    WriteLayerFiles(state.GetHeadSprName(spr, kCharRenderJob, kCharRenderSex, &hair),
                    state.GetHeadActName(act, kCharRenderJob, kCharRenderSex, &hair), kCharPartHead, -6, -8,
                    &farHead, 1);
    // The head lands far off the screen; the body stays where it is.
    const std::vector<CharRenderDrawnQuad> quads = Render();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].part, kCharPartBody);
    // The body is placed by its clip alone, so its own wild anchor does not move it.
    EXPECT_NEAR(quads[0].left, -10.0, 1e-3);
    for (const CharRenderDrawnQuad& quad : quads) EXPECT_NE(quad.part, kCharPartHead);
}

TEST_F(CharacterRenderTest, BodyAndHeadWearTheirPalettesAndFallBackToTheSpritesOwn) {
    WritePriorityFile(1);
    m_render.m_headgearBottom = 0;
    m_render.m_headgearTop = 0;
    m_render.m_headgearMid = 0;
    // Where the body's and the head's images were placed in the sprite pages.
    const auto pageSlots = [this] {
        std::vector<CharLayerRenderItem> items;
        bool any = false;
        m_render.RenderLayers(C3dMatrix(), items, false, any);
        std::vector<std::pair<const void*, float>> slots;
        for (const CharLayerRenderItem& item : items) {
            // Texture and a single number made of both texture coordinates identify a place in the
            // pages; the factor 7 keeps places that merely swap the two coordinates apart.
            slots.emplace_back(item.prim->texture,
                               item.prim->vertices[0].tu + 7.0f * item.prim->vertices[0].tv);
        }
        return slots;
    };
    // Taken before any palette is set, as the reference for both comparisons below.
    const auto own = pageSlots();
    ASSERT_EQ(own.size(), 2u);

    std::string name;
    GetClientState().GetBodyPaletteName(name, kCharRenderJob, kCharRenderSex, 3, 0, 0);
    // Changes colour 1, the one each pixel of the image uses.
    WriteGameFile("palette\\", name, testkit::PaletteWriter().Colour(1, 9, 9, 9).Bytes());
    GetClientState().GetHeadPaletteName(name, kCharRenderHair, kCharRenderJob, kCharRenderSex, 4);
    WriteGameFile("palette\\", name, testkit::PaletteWriter().Colour(1, 7, 7, 7).Bytes());
    m_render.m_bodyPalette = 3;
    m_render.m_headPalette = 4;
    const auto dressed = pageSlots();
    ASSERT_EQ(dressed.size(), 2u);
    // The same image in other colours needs its own place, so a changed slot shows that the
    // palette was applied.
    EXPECT_NE(dressed[0], own[0]);
    EXPECT_NE(dressed[1], own[1]);
    // Palettes without a file leave the sprite's own colours.
    m_render.m_bodyPalette = 5;
    m_render.m_headPalette = 6;
    // Exact equality: the character returns to the very places its undyed images had.
    EXPECT_EQ(pageSlots(), own);
}

TEST_F(CharacterRenderTest, AShadowLiesUnderTheFeetFirstWhenAWorldIsLoaded) {
    WritePriorityFile(1);
    testkit::SpriteWriter sprite(0x0101);
    sprite.RawImage(kCharPartShadow, 4, std::vector<uint8_t>(size_t{kCharPartShadow} * 4, 1));
    WriteGameFile("sprite\\", "shadow.spr", sprite.Bytes());
    ActionFileMotion motion;
    ActionFileClip clip;
    clip.clip.spriteIndex = 0;
    // Half of the 26 by 4 pixel image, which centres the shadow on the feet. Width and height of
    // the clip are left at their defaults, and the x is expected to load as written.
    clip.clip.x = -13;
    clip.clip.y = -2;
    motion.clips.push_back(clip);
    WriteGameFile("sprite\\", "shadow.act", testkit::ActionWriter(0x0205).Action({motion}).Bytes());

    // Without a world there is no ground to lie on.
    EXPECT_EQ(Render().front().part, kCharPartBody);

    CGameMode mode;
    CWorld world(&mode);
    mode.m_world = &world;
    // The live mode is global, so it is put back after the two renders and before the assertions;
    // a failing assertion would leave the function with the global still pointing at a local
    // object.
    CGameMode* saved = g_liveGameMode;
    SetLiveGameMode(&mode);
    const std::vector<CharRenderDrawnQuad> quads = Render();
    // The world is still loaded in this render, so the missing shadow comes from the switch alone.
    m_render.m_drawShadow = 0;
    const std::vector<CharRenderDrawnQuad> withoutShadow = Render();
    SetLiveGameMode(saved);
    // `world` is destroyed before `mode`, so the mode must not keep pointing to it.
    mode.m_world = nullptr;

    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].part, kCharPartShadow);
    // The same flags as body and head, not the plain 1 of headgears and robe.
    EXPECT_EQ(quads[0].flags, 0x101u);
    EXPECT_NEAR(quads[0].left, -13.0, 1e-3);
    EXPECT_EQ(Parts(withoutShadow).front(), kCharPartBody);
}

TEST_F(CharacterRenderTest, ACharacterNpcHandsItsLayersToTheRenderer) {
    WritePriorityFile(1);
    STAND_ENTRY_INFO entry;
    entry.id = 110000031;
    entry.job = kCharRenderJob;
    entry.sex = kCharRenderSex;
    entry.head = kCharRenderHair;
    entry.headgearBottom = kBottomRibbon;
    entry.headgearTop = kTopHat;
    entry.headgearMid = kMiddleGlasses;
    CCharacterNpc npc;
    npc.SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&entry), 0, 0, 0);
    ASSERT_NE(npc.m_charRender, nullptr);
    npc.m_pos = C3dVector(0.0f, 0.0f, 100.0f);
    // The renderer was created with the npc's earlier position, so both are moved to the place
    // that the fixture's scale is based on.
    npc.m_charRender->m_pos = npc.m_pos;
    npc.m_visible = 1;
    npc.m_shown = 1;
    npc.m_pickable = 1;
    npc.Render(C3dMatrix());
    // Body and head in the list before the translucent ones, the headgears in the translucent list.
    EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), 2u);
    // The split follows the flags seen in the drawing order test: 0x101 for body and head, 1 for
    // the three headgears.
    EXPECT_EQ(g_renderer->GetListSize(RL_ALPHA), 3u);
    EXPECT_TRUE(npc.HasPickRect());
    EXPECT_NEAR(npc.GetPickRect().left, 320.0 - 10.0 * Scale(), 1e-3);
    // The frame draws the five textured quads on the device.
    Device().TakeDraws();
    ASSERT_TRUE(g_renderer->DrawScene());
    const std::vector<platform::RecordedDraw> draws = Device().TakeDraws();
    // Two quads from one list and three from the other, each drawn on its own with four vertices.
    ASSERT_EQ(draws.size(), 5u);
    for (const platform::RecordedDraw& draw : draws) {
        EXPECT_EQ(draw.vertexCount, 4);
        EXPECT_NE(draw.textures[0], 0);
    }
}

TEST_F(CharacterRenderTest, AViewportCharacterStandsBelowTheViewportCentre) {
    WritePriorityFile(1);
    // A viewport of 160 by 120 has its centre at (80, 60); the feet are expected 40 pixels below
    // it, at (80, 100).
    CCharacterRender viewport(160, 120);
    viewport.m_job = kCharRenderJob;
    viewport.m_baseJob = kCharRenderJob;
    viewport.m_sex = kCharRenderSex;
    viewport.m_head = kCharRenderHair;
    // With no shadow and no headgears set, body and head are the two primitives expected.
    viewport.m_drawShadow = 0;
    std::vector<RPRIM*> prims;
    viewport.RenderInViewport(prims);
    ASSERT_EQ(prims.size(), 2u);
    // The body clip starts 10 pixels left and 40 up of the feet at (80, 100).
    const TLVERTEX* body = prims[0]->vertices;
    // The viewport has a scale of its own, so it is measured from the body's drawn width instead
    // of taken from Scale.
    const double bodyScale = (body[1].x - body[0].x - 1.0) / kCharPartBody;
    EXPECT_NEAR(body[0].x - 0.5 + 10.0 * bodyScale, 80.0, 1e-3);
    EXPECT_NEAR(body[0].y - 0.5 + 40.0 * bodyScale, 100.0, 1e-3);
}

struct CharRenderQuadCase {
    const char* name;
    int32_t x;
    uint32_t mirror;
    // Nonzero for an image stored at half size, which has to be drawn twice as large.
    int16_t halved;
    float expectedX0;
    float expectedX1;
    bool onScreen;
};

// Calls the quad builder at scale 1 around the point (100, 200), so the edges can be worked out by
// hand. The plain clip runs from 100 + 3 = 103 to 103 + 10 + 1 = 114. Mirrored, left and right
// change places but the extra pixel stays with the right: 113 and 104. Halved, the width is 20 and
// the right edge 124.
TEST_F(CharacterRenderTest, LayerQuadsMirrorDoubleHalvedImagesAndDropWhatIsOffScreen) {
    CSprImage image;
    image.width = 10;
    image.height = 5;
    const CharRenderQuadCase cases[] = {
        {"plain", 3, 0, 0, 103.0f, 114.0f, true},
        {"mirrored", 3, 1, 0, 113.0f, 104.0f, true},
        {"halved draws twice as wide", 3, 0, 1, 103.0f, 124.0f, true},
        {"off the right edge", 600, 0, 0, 0.0f, 0.0f, false},
        {"mirrored, right edge left of the screen", -200, 1, 0, 0.0f, 0.0f, false},
    };
    for (const CharRenderQuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        image.halvedX = c.halved;
        image.halvedY = c.halved;
        CSprClip clip;
        clip.spriteIndex = 0;
        clip.x = c.x;
        clip.y = -5;
        clip.flags = c.mirror;
        clip.colour = {10, 20, 30, 40};
        CharLayerQuad quad;
        ASSERT_EQ(m_render.BuildLayerQuad(0, 1.0f, clip, image, 100.0f, 200.0f, 50.0f, 0, 0, quad),
                  c.onScreen);
        // A refused quad is not looked at; its expected edges are only placeholders.
        if (!c.onScreen) continue;
        EXPECT_FLOAT_EQ(quad.left, c.expectedX0);
        EXPECT_FLOAT_EQ(quad.right, c.expectedX1);
        EXPECT_FLOAT_EQ(quad.top, 195.0f);
        // From the top at 195 the image's 5 rows and the extra pixel reach 201; a halved image has
        // 10 rows and reaches 206.
        EXPECT_FLOAT_EQ(quad.bottom, c.halved != 0 ? 206.0f : 201.0f);
        // Opacity comes first, then red, green and blue: 40, 10, 20, 30 are 28, 0A, 14, 1E in
        // hexadecimal.
        EXPECT_EQ(quad.color, 0x280A141Eu);
    }
}

struct CharRenderNudgeCase {
    int32_t layer;
    int32_t topHeadgear;
    // Amounts added to the reciprocal depth of each edge; a positive one brings the layer nearer.
    float lower;
    float upper;
};

TEST_F(CharacterRenderTest, DepthNudgesByLayerAtTheStartDistance) {
    // Without a game the camera is at its start distance, 300: near.
    const CharRenderNudgeCase cases[] = {
        {LAYER_BODY, 0, 0.0f, 0.0f},
        {LAYER_HEAD, 0, 0.000025f, 0.000025f},
        {LAYER_HEAD, 1095, -0.0000005f, -0.0000005f},
        {LAYER_HEADGEAR1, 0, 0.000027f, 0.000027f},
        {LAYER_HEADGEAR2, 0, 0.00004f, 0.0001f},
        {LAYER_HEADGEAR3, 0, 0.00003f, 0.00003f},
        {LAYER_ROBE, 0, 0.0f, 0.0f},
    };
    for (const CharRenderNudgeCase& c : cases) {
        SCOPED_TRACE(c.layer);
        // Only the head's nudge is checked against this id: with 1095 on top the head moves
        // slightly back and no longer forward.
        m_render.m_headgearTop = c.topHeadgear;
        CharLayerQuad quad;
        // Headgear layers have their own function; the others, body and robe included, go through
        // the one for the head.
        if (c.layer >= LAYER_HEADGEAR1) {
            m_render.ApplyHeadgearDepthBias(c.layer, quad, 0.5f, 0.25f);
        } else {
            m_render.ApplyHeadDepthBias(c.layer, quad, 0.5f, 0.25f);
        }
        // The bases 0.5 and 0.25 differ so that swapped edges are noticed. Even the smallest
        // nudge, 0.0000005, is about twice the tolerance of this comparison near 0.5.
        EXPECT_FLOAT_EQ(quad.rhwBottom, 0.5f + c.lower);
        EXPECT_FLOAT_EQ(quad.rhwTop, 0.25f + c.upper);
    }
}

// One pose, the layer asked about and the middle headgear worn; the top headgear is the same in
// each case.
struct CharRenderRidingCase {
    int32_t action;
    int32_t layer;
    int32_t middle;
    bool ignored;
};

TEST_F(CharacterRenderTest, HeadgearsLeftOutOfTheRidingPoses) {
    const CharRenderRidingCase cases[] = {
        {0, LAYER_HEADGEAR2, 0, true},       // the script names the top headgear 77
        {24, LAYER_HEADGEAR2, 0, false},     // not a riding pose
        {10, LAYER_HEADGEAR3, 1582, true},   // listed middle headgear while walking
        {65, LAYER_HEADGEAR3, 1582, false},  // dead, but not exactly action 64
        {64, LAYER_HEADGEAR3, 1582, true},  {0, LAYER_HEADGEAR1, 1582, false},
    };
    // The id the script's IsIgnoredRidingState accepts. It stays on throughout, so the cases for
    // the middle and bottom layers also show that it affects only the top one.
    m_render.m_headgearTop = 77;
    for (const CharRenderRidingCase& c : cases) {
        m_render.m_action = c.action;
        m_render.m_headgearMid = c.middle;
        // The action is part of the rule: the top headgear is left out at action 0 but not at 24,
        // and the middle one at 64 but not at 65.
        EXPECT_EQ(m_render.IsIgnoredRiding(c.layer), c.ignored) << c.action << " " << c.layer;
    }
}

}  // namespace
