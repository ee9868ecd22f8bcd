/*
 * Draws a character through FuncRenderBodyLayer and checks which layers appear, in what order, and
 * with which offsets, depths, palettes and render modes. The fixture writes small sprite, action
 * and layer-priority files and gives them to a recording actor. That actor notes a quad once when
 * it is prepared and again when it is really drawn, so a layer that is computed but then hidden
 * can be told apart from one that is skipped. Image sizes carry the information: the width names
 * the layer kind and the height the image number. Records pile up over several renders of one
 * test, so a test that renders again clears them when it needs a fresh look.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <lua.hpp>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/CRenderer.h"
#include "actor/CPc.h"
#include "app/CClientState.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "actor/FuncRenderBodyLayer.h"
#include "script/CLuaBridge.h"
#include "support/ActionWriter.h"
#include "support/LayerPriorityWriter.h"
#include "support/PaletteWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;
using testkit::ActionWriter;
using testkit::LayerPriorityWriter;

// Must exceed the highest action index the tests set, which is 96.
constexpr int32_t kActions = 100;
// Image i is 1 + i pixels high, so heights run from 1 to 16 and a drawn height minus one gives the
// image number.
constexpr int32_t kImages = 16;

// What a layer's files hold: every motion j of every action shows image j
// (clips 0 and 1, so the head's clip 1 exists too) with one attach point.
struct LayerFiles {
    int32_t motions = 8;
    // Holds x, y and the attribute. Two layers are aligned only if their attributes are equal.
    CAttachPoint attach{0, 0, 0};
    float zoomX = 1.0f;
    uint8_t alpha = 255;
    int32_t spriteIndex = -1;  // -1: image j for motion j
    // Index into events, or -1 for motions that raise no event.
    int32_t eventId = -1;
    std::vector<std::string> events;
};

// The quads the layer drawing hands to the actor.
struct Prepared {
    // One entry per clip handed to DrawLayerEffects, including clips of layers that are hidden
    // later. The palette is a borrowed pointer, kept so that a test can compare identity.
    int32_t kind;
    uint32_t renderMode;
    int32_t offsetX;
    int32_t offsetY;
    const uint32_t* palette;
};
// One entry per quad that reaches the final drawing step, in drawing order. The kind is worked out
// from the image width because that step is not told it.
struct Drawn {
    int32_t kind;
    int32_t imageHeight;
    float depth1;
    float depth2;
    const uint32_t* palette;
};

// Every layer kind k has images 10 + k pixels wide, so a drawn quad tells its kind.
int32_t KindOfImage(const CSprImage* image) { return image == nullptr ? -1 : image->width - 10; }

// DrawLayerEffects and ApplyHeadgearDepth run the base version and add to it. The other overrides
// replace it, so robes, overlays, messages and the disguised body are recorded or counted without
// being carried out.
class RecordingPc : public CPc {
public:
    void DrawLayerEffects(ScreenQuad& quad, const CSprClip& clip, int32_t kind, const uint32_t* palette,
                          uint32_t* renderMode, int32_t offsetX, int32_t offsetY) override {
        // The base call comes first because it may change the render mode through the pointer, and
        // the record should hold the mode as it stands afterwards.
        CPc::DrawLayerEffects(quad, clip, kind, palette, renderMode, offsetX, offsetY);
        prepared.push_back({kind, *renderMode, offsetX, offsetY, palette});
    }
    void DrawStateOverlays(const ScreenQuad& quad, const uint32_t* palette) override {
        drawn.push_back({KindOfImage(quad.image), quad.image->height, quad.rhwBottom, quad.rhwTop, palette});
    }
    // A bias per headgear kind, so that the deferred layers start at different depths.
    void ApplyHeadgearDepth(int32_t kind, ScreenQuad& quad, float depthA, float depthB) override {
        // Kinds 2, 3 and 4 get 0.02, 0.03 and 0.04, far more than the base biases. The largest
        // depth therefore belongs to kind 4 without doubt.
        CPc::ApplyHeadgearDepth(kind, quad, depthA + 0.01f * kind, depthB + 0.01f * kind);
    }
    void DrawRobe(int32_t phase, const C3dMatrix&, int32_t* drawnCount, const C3dVector&, float, float, float,
                  float, float) override {
        // Reads the counter at the moment of the call, which shows how many layers were queued
        // before this phase.
        robeCalls.push_back({phase, *drawnCount});
    }
    intptr_t SendMsg(CGameObject*, int32_t message, intptr_t value1, intptr_t, intptr_t, intptr_t) override {
        // value1 carries a pointer to an int32_t. The number is copied at once, since the record
        // must not rely on the pointed-at variable outliving the call.
        messages.push_back({message, *reinterpret_cast<const int32_t*>(value1)});
        return 0;
    }
    void DrawDisguisedBody(const C3dMatrix&, int32_t, const C3dVector&, float, float, float, float,
                           float) override {
        ++disguisedBodies;
    }

    std::vector<int32_t> PreparedKinds() const {
        std::vector<int32_t> kinds;
        for (const Prepared& entry : prepared) kinds.push_back(entry.kind);
        return kinds;
    }
    std::vector<int32_t> DrawnKinds() const {
        std::vector<int32_t> kinds;
        for (const Drawn& entry : drawn) kinds.push_back(entry.kind);
        return kinds;
    }
    // Returns the first entry of the kind, or null if there is none. The pointer leads into the
    // vector, so another render or a clear makes it invalid.
    const Prepared* PreparedOf(int32_t kind) const {
        for (const Prepared& entry : prepared) {
            if (entry.kind == kind) return &entry;
        }
        return nullptr;
    }
    // After a second render without a clear this still finds the entry of the first one.
    const Drawn* DrawnOf(int32_t kind) const {
        for (const Drawn& entry : drawn) {
            if (entry.kind == kind) return &entry;
        }
        return nullptr;
    }

    std::vector<Prepared> prepared;
    std::vector<Drawn> drawn;
    int32_t disguisedBodies = 0;
    std::vector<std::pair<int32_t, int32_t>> robeCalls;  // (phase, layers queued so far)
    std::vector<std::pair<int32_t, int32_t>> messages;   // (message, value pointed at)
};

class FuncRenderBodyLayerTest : public testkit::SpriteFilesFixture {
protected:
    // Sets up a plain standing character: body in front of the head in visiting order, three
    // headgears with distinct values and files for every layer kind. Tests then change single
    // details before they render.
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        // The bridge must be ready before Script runs text in its state.
        m_lua.Init();
        GetClientState().m_luaState = &m_lua;
        // Headgear priorities are the item values unless a test says otherwise.
        Script(
            "priorities = {}\n"
            "function GetLayerPriority(direction, kind, value)\n"
            "  local p = priorities[value]\n"
            "  if p == nil then return value end\n"
            "  return p\n"
            "end\n"
            "function OffsetItemPos_GetOffsetForDoram(value, direction, sex)\n"
            "  return value + direction, sex\n"
            "end\n");

        // The distance of 100 gives the depth 1/100 that the pick rectangle test relies on.
        m_actor.m_pos = C3dVector(0.0f, 0.0f, 100.0f);
        // With the default script the value is also the priority, so kind 2 (bottom) comes before
        // kind 3 (top) and kind 4 (mid).
        m_actor.m_headgearBottom = 10;
        m_actor.m_headgearTop = 20;
        m_actor.m_headgearMid = 30;
        m_actor.m_imfName = "pc.imf";
        WriteImf(1, 0);
        for (int32_t kind = 0; kind < LAYER_COUNT; ++kind) SetLayer(kind, LayerFiles{});
    }

    void TearDown() override {
        // The global state must drop its pointer before the fixture and its m_lua member are
        // destroyed.
        GetClientState().m_luaState = nullptr;
        SpriteFilesFixture::TearDown();
    }

    // Runs in the bridge of the fixture directly, so it does not depend on m_luaState. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Script(const char* text) { ASSERT_EQ(luaL_dostring(m_lua.GetState(), text), 0); }

    // The layer-priority file: body and head with the given priorities in every action and motion.
    void WriteImf(int32_t bodyPriority, int32_t headPriority) {
        // Sixteen motions cover the longest layer used here, so a motion index of the tests finds
        // an entry.
        const LayerPriorityWriter::Action bodyAction(16, {bodyPriority, 0, 0});
        const LayerPriorityWriter::Action headAction(16, {headPriority, 0, 0});
        LayerPriorityWriter writer;
        writer.AddLayer(LayerPriorityWriter::Layer(kActions, bodyAction));
        writer.AddLayer(LayerPriorityWriter::Layer(kActions, headAction));
        WriteData("imf/pc.imf", writer.Bytes());
    }

    // Writes the sprite and action file of a layer kind and gives them to the actor.
    void SetLayer(int32_t kind, const LayerFiles& files) {
        // The running number gives each call fresh file names. Giving a layer new content under an
        // old name could return the resource the cache already holds.
        const std::string name = "k" + std::to_string(kind) + "_" + std::to_string(m_fileCount++);
        testkit::SpriteWriter sprite(0x0101);
        const auto width = static_cast<uint16_t>(10 + kind);
        for (int32_t i = 0; i < kImages; ++i) {
            const auto height = static_cast<uint16_t>(1 + i);
            // Every pixel uses palette index 1, the one entry that is given a colour below.
            sprite.RawImage(width, height, std::vector<uint8_t>(size_t{width} * height, 1));
        }
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/" + name + ".spr", sprite.Bytes());

        std::vector<ActionFileMotion> motions;
        for (int32_t j = 0; j < files.motions; ++j) {
            ActionFileClip clip;
            // With the default, motion 6 shows image 6, which is 7 pixels high. A fixed index is
            // passed on unchecked, so a test can name an image that does not exist.
            clip.clip.spriteIndex = files.spriteIndex == -1 ? j % kImages : files.spriteIndex;
            clip.clip.zoomX = files.zoomX;
            clip.clip.colour = {255, 255, 255, files.alpha};
            clip.width = width;
            clip.height = 1 + j % kImages;
            ActionFileMotion motion;
            // The clip is doubled because the head draws its second one. The third hand layer
            // draws both and therefore appears twice in the records.
            motion.clips = {clip, clip};
            motion.eventId = files.eventId;
            motion.attachPoints = {files.attach};
            motions.push_back(motion);
        }
        ActionWriter action(0x0205);
        // All actions hold the same motions, so changing the action or the facing changes
        // visibility and order but not the image.
        for (int32_t a = 0; a < kActions; ++a) action.Action(motions);
        for (const std::string& event : files.events) action.EventName(event);
        WriteData("sprite/" + name + ".act", action.Bytes());

        CResourceCache& cache = CResourceCache::GetInstance();
        // The cast gives null if the file is missing or loaded as another type, and the ASSERTs
        // below stop before the actor receives it.
        auto* spr = dynamic_cast<CSprRes*>(cache.GetResStr(name + ".spr"));
        auto* act = dynamic_cast<CActRes*>(cache.GetResStr(name + ".act"));
        ASSERT_NE(spr, nullptr);
        ASSERT_NE(act, nullptr);
        m_actor.SetLayer(kind, spr, act);
    }

    // The facing is the distance between the two actions: base 32 with action 39 is facing 7.
    void SetAction(int32_t baseAction, int32_t action, int32_t motion = 0) {
        m_actor.m_baseAction = baseAction;
        m_actor.m_curAction = action;
        m_actor.m_curFrame = motion;
    }

    // Builds a new drawer for each call, so what carries over between renders lives in the actor.
    // Nothing recorded earlier is cleared here.
    void Render(int32_t mode = 0, int8_t subMode = 0) {
        FuncRenderBodyLayer layers(&m_actor);
        layers.DrawLayers(C3dMatrix(), mode, subMode);
    }

    // Referenced by the global client state from SetUp to TearDown.
    CLuaBridge m_lua;
    RecordingPc m_actor;
    int32_t m_fileCount = 0;
};

using Kinds = std::vector<int32_t>;

// Separates two orders: prepared is the order in which the slots are visited, drawn the order
// after the headgears were held back and sorted.
TEST_F(FuncRenderBodyLayerTest, BodyBehindHeadThenHeadgearsInScriptPriority) {
    Render();
    // Positions 8..2: body, head, first headgear slot (third headgear), second, third slot (first headgear).
    EXPECT_EQ(m_actor.PreparedKinds(), (Kinds{0, 1, 4, 3, 2}));
    // Headgears wait and come last, ascending by their priority (the item values 10, 20, 30).
    EXPECT_EQ(m_actor.DrawnKinds(), (Kinds{0, 1, 2, 3, 4}));
    // Stays 1 although five layers were drawn: it says that something was drawn and does not
    // count.
    EXPECT_EQ(m_actor.m_layersDrawn, 1);
}

// With the head at the higher priority it is visited first, and the body moves back by two slots,
// behind the third headgear.
TEST_F(FuncRenderBodyLayerTest, HeadBeforeBodySwapsBodyIntoTheFirstHeadgearSlot) {
    WriteImf(0, 1);
    Render();
    // The body's slot draws the third headgear; the first headgear's slot draws the body.
    EXPECT_EQ(m_actor.PreparedKinds(), (Kinds{1, 4, 0, 3, 2}));
    // The body still comes second on screen, because the headgear visited before it is deferred.
    EXPECT_EQ(m_actor.DrawnKinds(), (Kinds{1, 0, 2, 3, 4}));
}

// Two ways to lose a headgear: the value 0 means none is worn, and a priority of -1 from the
// script hides one that is. Only kind 4 with its value 30 is left.
TEST_F(FuncRenderBodyLayerTest, HeadgearWithoutValueOrWithHiddenPriorityIsNotDrawn) {
    m_actor.m_headgearBottom = 0;
    m_actor.m_headgearTop = 7;
    Script("priorities[7] = -1");
    Render();
    EXPECT_EQ(m_actor.DrawnKinds(), (Kinds{0, 1, 4}));
}

// Deferred layers are kept by priority, so one priority holds one layer. Kind 4 is visited first
// and takes the place at 5; kinds 3 and 2 are prepared but find it occupied.
TEST_F(FuncRenderBodyLayerTest, SamePriorityKeepsTheFirstHandledHeadgear) {
    Script("priorities[10] = 5; priorities[20] = 5; priorities[30] = 5");
    Render();
    EXPECT_EQ(m_actor.PreparedKinds(), (Kinds{0, 1, 4, 3, 2}));
    EXPECT_EQ(m_actor.DrawnKinds(), (Kinds{0, 1, 4}));
}

// Headgear priorities come from the script alone. Body and head take theirs from the
// layer-priority file and are unaffected.
TEST_F(FuncRenderBodyLayerTest, WithoutScriptStateHeadgearsStayHidden) {
    GetClientState().m_luaState = nullptr;
    Render();
    EXPECT_EQ(m_actor.DrawnKinds(), (Kinds{0, 1}));
}

// baseAction and action differ by the facing. A garmentOption of 1 hides the weapons even in an
// action that would show them.
struct WeaponCase {
    int32_t baseAction;
    int32_t action;
    int32_t garmentOption;
    bool weaponsDrawn;
};

class FuncRenderBodyLayerWeaponTest : public FuncRenderBodyLayerTest,
                                      public ::testing::WithParamInterface<WeaponCase> {};

// The body check makes sure that a missing weapon is due to the rule and not to an empty render.
TEST_P(FuncRenderBodyLayerWeaponTest, WeaponLayersShowOnlyInWeaponActions) {
    const WeaponCase& c = GetParam();
    SetAction(c.baseAction, c.action);
    m_actor.m_garmentOption = c.garmentOption;
    Render();
    EXPECT_EQ(m_actor.DrawnOf(LAYER_WEAPON) != nullptr, c.weaponsDrawn);
    EXPECT_EQ(m_actor.DrawnOf(LAYER_WEAPON2) != nullptr, c.weaponsDrawn);
    EXPECT_NE(m_actor.DrawnOf(LAYER_BODY), nullptr);
}

// The values sit at the edges of the ranges: 39 still shows the weapons and 40 does not, 79 does
// not, 95 does and 96 does not.
INSTANTIATE_TEST_SUITE_P(Actions, FuncRenderBodyLayerWeaponTest,
                         ::testing::Values(WeaponCase{40, 40, 0, false}, WeaponCase{32, 32, 0, true},
                                           WeaponCase{32, 39, 0, true}, WeaponCase{80, 85, 0, true},
                                           WeaponCase{88, 95, 0, true}, WeaponCase{72, 79, 0, false},
                                           WeaponCase{96, 96, 0, false}, WeaponCase{32, 32, 1, false}));

// Draws once with the default job first, which proves that the action itself shows the layer and
// that the job makes the difference.
TEST_F(FuncRenderBodyLayerTest, ThirdHandLayerIsHiddenForListedJobs) {
    SetAction(32, 32);
    Render();
    EXPECT_NE(m_actor.DrawnOf(LAYER_HAND3), nullptr);
    // Without this the entry of the first render would be found again and the second check would
    // fail.
    m_actor.drawn.clear();
    m_actor.m_job = 4087;
    Render();
    EXPECT_EQ(m_actor.DrawnOf(LAYER_HAND3), nullptr);
}

// With 16 motions against the head's 8, the headgear has two frames for each head motion. Motion 3
// starts at frame 2 x 3 = 6, and the clock chooses between 6 and 7.
TEST_F(FuncRenderBodyLayerTest, HeadgearWithTwiceTheHeadMotionsFollowsTheHeadAndTheClock) {
    LayerFiles headgear;
    headgear.motions = 16;
    SetLayer(LAYER_HEADGEAR1, headgear);
    SetAction(0, 0, 3);
    // Starting the action at the current time makes the elapsed time 0, so the first of the two
    // frames is due.
    m_actor.m_actionStartTime = m_clock.TimeGetTime();
    Render();
    ASSERT_NE(m_actor.DrawnOf(LAYER_HEADGEAR1), nullptr);
    EXPECT_EQ(m_actor.DrawnOf(LAYER_HEADGEAR1)->imageHeight, 1 + 6);  // motion 2 x 3

    // One delay step (4 x 24 ms) later the headgear shows the second of its two frames.
    m_actor.drawn.clear();
    m_clock.AdvanceMilliseconds(96);
    Render();
    ASSERT_NE(m_actor.DrawnOf(LAYER_HEADGEAR1), nullptr);
    EXPECT_EQ(m_actor.DrawnOf(LAYER_HEADGEAR1)->imageHeight, 1 + 7);
}

// The offset is the body's attach point minus the layer's own: 5 - 1 = 4 and -20 - 2 = -22. The
// head must still be prepared when hidden, because the headgears are placed relative to it.
TEST_F(FuncRenderBodyLayerTest, HiddenHeadStillAnchorsTheHeadgears) {
    LayerFiles body;
    body.attach = {5, -20, 0};
    LayerFiles head;
    head.attach = {1, 2, 0};
    SetLayer(LAYER_BODY, body);
    SetLayer(LAYER_HEAD, head);
    SetLayer(LAYER_HEADGEAR1, head);
    // This headgear value hides the head. The headgear itself has the head's attach point and so
    // ends at the same offset.
    m_actor.m_headgearBottom = 331;
    Render();

    EXPECT_EQ(m_actor.DrawnOf(LAYER_HEAD), nullptr);
    ASSERT_NE(m_actor.PreparedOf(LAYER_HEAD), nullptr);
    EXPECT_EQ(m_actor.PreparedOf(LAYER_HEAD)->offsetX, 4);
    EXPECT_EQ(m_actor.PreparedOf(LAYER_HEAD)->offsetY, -22);
    ASSERT_NE(m_actor.DrawnOf(LAYER_HEADGEAR1), nullptr);
    EXPECT_EQ(m_actor.PreparedOf(LAYER_HEADGEAR1)->offsetX, 4);
    EXPECT_EQ(m_actor.PreparedOf(LAYER_HEADGEAR1)->offsetY, -22);
}

// The attach difference is 7 minus headgearAttachX, before the division by the zoom of 2.
struct ZoomCase {
    int32_t headgearAttachX;
    int32_t expectedOffsetX;
};

class FuncRenderBodyLayerZoomTest : public FuncRenderBodyLayerTest,
                                    public ::testing::WithParamInterface<ZoomCase> {};

// 7 / 2 = 3.5 becomes 3, and (7 - 14) / 2 = -3.5 becomes -3. Rounding down would give -4, so the
// negative case tells the two apart.
TEST_P(FuncRenderBodyLayerZoomTest, HeadgearOffsetIsDividedByItsZoomTowardZero) {
    LayerFiles anchor;
    anchor.attach = {7, 0, 0};
    SetLayer(LAYER_BODY, anchor);
    SetLayer(LAYER_HEAD, anchor);
    LayerFiles headgear;
    headgear.attach = {GetParam().headgearAttachX, 0, 0};
    headgear.zoomX = 2.0f;
    SetLayer(LAYER_HEADGEAR1, headgear);
    Render();
    ASSERT_NE(m_actor.PreparedOf(LAYER_HEADGEAR1), nullptr);
    EXPECT_EQ(m_actor.PreparedOf(LAYER_HEADGEAR1)->offsetX, GetParam().expectedOffsetX);
}

INSTANTIATE_TEST_SUITE_P(Offsets, FuncRenderBodyLayerZoomTest,
                         ::testing::Values(ZoomCase{0, 3}, ZoomCase{14, -3}, ZoomCase{7, 0}));

// The points differ, but attribute 1 on the body does not match 0 on the head, so the head stays
// at offset 0 instead of moving to 4 and -22.
TEST_F(FuncRenderBodyLayerTest, AttachPointsOfDifferentAttrDoNotAnchor) {
    LayerFiles body;
    body.attach = {5, -20, 1};
    LayerFiles head;
    head.attach = {1, 2, 0};
    SetLayer(LAYER_BODY, body);
    SetLayer(LAYER_HEAD, head);
    Render();
    ASSERT_NE(m_actor.PreparedOf(LAYER_HEAD), nullptr);
    EXPECT_EQ(m_actor.PreparedOf(LAYER_HEAD)->offsetX, 0);
    EXPECT_EQ(m_actor.PreparedOf(LAYER_HEAD)->offsetY, 0);
}

// The script returns value + direction as x and the sex as y. The body passes the value 0, so it
// moves by 0 + 7 = 7 and by 1.
TEST_F(FuncRenderBodyLayerTest, DoramLayersTakeTheScriptOffsetByItemDirectionAndSex) {
    m_actor.m_job = 4218;
    m_actor.m_sex = 1;
    m_actor.m_headTurn = 2;  // direction 0 - 1 wraps to 7
    Render();
    ASSERT_NE(m_actor.PreparedOf(LAYER_BODY), nullptr);
    EXPECT_EQ(m_actor.PreparedOf(LAYER_BODY)->offsetX, 7);
    EXPECT_EQ(m_actor.PreparedOf(LAYER_BODY)->offsetY, 1);
    ASSERT_NE(m_actor.PreparedOf(LAYER_HEADGEAR2), nullptr);
    // Its own shift (value 20 + direction 7) and the head's, which the headgears follow.
    EXPECT_EQ(m_actor.PreparedOf(LAYER_HEADGEAR2)->offsetX, 20 + 7 + 7);
}

// An alpha of 255 is fully opaque; 128 stands for a translucent clip, which does not get the
// special mode of the effect passes.
struct ModeCase {
    int32_t mode;
    int8_t subMode;
    uint8_t alpha;
    int32_t kind;
    uint32_t renderMode;
};

class FuncRenderBodyLayerModeTest : public FuncRenderBodyLayerTest,
                                    public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FuncRenderBodyLayerModeTest, RenderModeFollowsKindModeAndOpacity) {
    const ModeCase& c = GetParam();
    LayerFiles files;
    files.alpha = c.alpha;
    // Replaces the layer under test only; the other kinds keep their opaque default files.
    SetLayer(c.kind, files);
    // A weapon action is needed so that the weapon kinds are prepared at all.
    SetAction(32, 32);
    // This item value gives the third headgear a render mode of its own: 17 in the last case,
    // where the second headgear has 1.
    m_actor.m_headgearMid = 185;
    Render(c.mode, c.subMode);
    ASSERT_NE(m_actor.PreparedOf(c.kind), nullptr);
    EXPECT_EQ(m_actor.PreparedOf(c.kind)->renderMode, c.renderMode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FuncRenderBodyLayerModeTest,
    ::testing::Values(ModeCase{0, 0, 255, LAYER_BODY, 257}, ModeCase{1, 1, 255, LAYER_BODY, 257},
                      ModeCase{1, 1, 255, LAYER_WEAPON, 5}, ModeCase{1, 1, 128, LAYER_WEAPON, 257},
                      ModeCase{1, 1, 255, LAYER_WEAPON2, 257}, ModeCase{1, 2, 255, LAYER_BODY, 17},
                      ModeCase{1, 2, 255, LAYER_HEAD, 17}, ModeCase{1, 2, 255, LAYER_WEAPON, 257},
                      ModeCase{1, 2, 128, LAYER_HEAD, 257}, ModeCase{1, 1, 255, LAYER_HEADGEAR1, 1},
                      ModeCase{0, 0, 255, LAYER_HEADGEAR2, 1}, ModeCase{0, 0, 255, LAYER_HEADGEAR3, 17}));

// The largest depth among the held-back layers is used for them all, whatever bias each brought
// along. This keeps the priority order visible in depth.
TEST_F(FuncRenderBodyLayerTest, DeferredLayersTakeTheLargestDepthsInPriorityOrder) {
    Render();
    const Drawn* body = m_actor.DrawnOf(LAYER_BODY);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(m_actor.DrawnKinds(), (Kinds{0, 1, 2, 3, 4}));
    // The third headgear carries the largest bias (0.04) of the recording
    // actor: every held-back layer takes its depths, one step more each.
    const float maxA = m_actor.drawn[2].depth1;
    const float maxB = m_actor.drawn[2].depth2;
    // The limit 0.035 lies between the biases of kinds 3 and 4 (0.03 and 0.04), so it is passed
    // only if the depth of kind 4 was applied to the first drawn headgear.
    EXPECT_GT(maxA, body->depth1 + 0.035f);
    EXPECT_GT(maxB, body->depth2 + 0.035f);
    // The bias is summed step by step in float, giving 0, 1e-6 and 2e-6. The comparison is exact,
    // so a differently rounded bias could fail it.
    float bias = 0.0f;
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(m_actor.drawn[i].depth1, maxA + bias) << i;
        EXPECT_EQ(m_actor.drawn[i].depth2, maxB + bias) << i;
        bias += 0.000001f;
    }
    // Confirms that the tiny steps survive float rounding and really separate the layers.
    EXPECT_GT(m_actor.drawn[4].depth1, m_actor.drawn[2].depth1);
}

// Covers both outcomes in one render: the body's palette file exists, while the head's does not
// and the sprite's own palette stays in use.
TEST_F(FuncRenderBodyLayerTest, BodyPaletteReplacesTheSpritePaletteWhenItLoads) {
    testkit::PaletteWriter palette;
    palette.Colour(1, 0, 255, 0);
    WriteData("palette/body.pal", palette.Bytes());
    m_actor.m_paletteNo = 3;
    m_actor.m_paletteName = "body.pal";
    m_actor.m_headPalette = 2;
    m_actor.m_headPaletteName = "missing.pal";
    Render();

    auto* bodyPalette = dynamic_cast<CPaletteRes*>(CResourceCache::GetInstance().GetRes("body.pal"));
    ASSERT_NE(bodyPalette, nullptr);
    ASSERT_NE(m_actor.DrawnOf(LAYER_BODY), nullptr);
    // Compares addresses, not colours. This works because the cache hands out the same resource
    // object that the drawing used.
    EXPECT_EQ(m_actor.DrawnOf(LAYER_BODY)->palette, bodyPalette->GetColours().data());
    ASSERT_NE(m_actor.DrawnOf(LAYER_HEAD), nullptr);
    EXPECT_EQ(m_actor.DrawnOf(LAYER_HEAD)->palette, m_actor.GetLayerSpr(LAYER_HEAD)->GetPalette().data());
}

// An ordinary robe is left to DrawRobe and never queued as a layer. As a helm robe it is held back
// like a headgear and sorted by its value, so 40 puts it after 30.
TEST_F(FuncRenderBodyLayerTest, HelmRobeIsDeferredAndTheRobeIsDrawnAroundTheBody) {
    m_actor.m_robe = 40;
    Render();
    EXPECT_EQ(m_actor.PreparedOf(LAYER_ROBE), nullptr);
    // Phase 0 before any layer, phase 1 right after the body.
    EXPECT_EQ(m_actor.robeCalls, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}}));
    // Every queued clip tells the actor with message 120 and the value 166.
    EXPECT_EQ(m_actor.messages.size(), m_actor.prepared.size());
    // The first number is the message and the second the value that its pointer led to during the
    // call.
    for (const auto& message : m_actor.messages) EXPECT_EQ(message, (std::pair<int32_t, int32_t>{120, 166}));

    m_actor.m_isHelmRobe = 1;
    m_actor.drawn.clear();
    Render();
    ASSERT_NE(m_actor.DrawnOf(LAYER_ROBE), nullptr);
    EXPECT_EQ(m_actor.DrawnKinds(), (Kinds{0, 1, 2, 3, 4, 8}));  // priorities 10, 20, 30, 40
}

TEST_F(FuncRenderBodyLayerTest, ClipNamingAMissingImageIsSkipped) {
    LayerFiles body;
    // Index 19 lies past the last image, 15. The clip is dropped, while the other layers still
    // draw.
    body.spriteIndex = kImages + 3;
    SetLayer(LAYER_BODY, body);
    Render();
    EXPECT_EQ(m_actor.DrawnKinds(), (Kinds{1, 2, 3, 4}));
}

// Body and head have no priority without the file and are left out. The hand layers do not depend
// on it, and the weapon action makes them visible.
TEST_F(FuncRenderBodyLayerTest, WithoutLayerPriorityFileBodyAndHeadAreNotDrawn) {
    m_actor.m_imfName = "none.imf";
    SetAction(32, 32);
    Render();
    // Without the head no headgear shows; the hand-held layers do (the third
    // with each of its two clips).
    EXPECT_EQ(m_actor.DrawnKinds(), (Kinds{5, 6, 7, 7}));
}

TEST_F(FuncRenderBodyLayerTest, MotionBeyondTheLayerActionIsSkipped) {
    // The layers have motions 0 to 7, so 8 is the first index past the end. With nothing drawn, no
    // pick rectangle is set either.
    SetAction(0, 0, 8);
    Render();
    EXPECT_TRUE(m_actor.drawn.empty());
    EXPECT_FALSE(m_actor.HasPickRect());
}

// The disguise is handled before any layer is prepared: the actor's own method is called once and
// the drawn flag stays 0.
TEST_F(FuncRenderBodyLayerTest, BodyReplacementHandsTheWholeDrawToTheActor) {
    m_actor.m_disguiseJob = 2;
    Render();
    EXPECT_EQ(m_actor.disguisedBodies, 1);
    EXPECT_TRUE(m_actor.prepared.empty());
    EXPECT_EQ(m_actor.m_layersDrawn, 0);
}

// Every pickable character (another player among them) can be clicked
// where its body and head are drawn.
TEST_F(FuncRenderBodyLayerTest, PickRectangleCoversBodyAndHeadOfAPickableActor) {
    // Must be set before the render, since the rectangle is collected while body and head are
    // drawn.
    m_actor.m_pickable = 1;
    Render();
    ASSERT_TRUE(m_actor.HasPickRect());
    const LayerDrawParam& rect = m_actor.GetPickRect();
    EXPECT_LT(rect.left, rect.right);
    EXPECT_LT(rect.top, rect.bottom);
    EXPECT_LE(rect.left, m_actor.GetScreenX());
    // The actor stands at distance 100, and the rectangle keeps that plain depth without a layer
    // bias.
    EXPECT_EQ(rect.depth, 1.0f / 100.0f);
    // The head images are one pixel wider than the body's: the rectangle is as
    // wide as the head's quad, which reaches one pixel past the image.
    const float layerScale = g_renderer->ScaleToScreen(1.0f / 100.0f);
    // The head's images are 10 + 1 = 11 pixels wide. They are scaled for the distance first, and
    // the extra screen pixel is added unscaled.
    EXPECT_NEAR(rect.right - rect.left, 11.0f * layerScale + 1.0f, 0.01f);
}

// Event id 0 selects the first name in the action file. The text is copied to the actor only for a
// plain name, while the flag is raised for a .wav name as well.
TEST_F(FuncRenderBodyLayerTest, SecondWeaponEventSetsTheActorEventText) {
    LayerFiles weapon;
    weapon.eventId = 0;
    weapon.events = {"swing"};
    SetLayer(LAYER_WEAPON2, weapon);
    SetAction(32, 32);
    Render();
    EXPECT_EQ(m_actor.m_layerSoundPending, 1);
    EXPECT_STREQ(m_actor.m_layerSoundName.data(), "swing");

    // A sound event raises the flag but keeps the text.
    weapon.events = {"hit.wav"};
    SetLayer(LAYER_WEAPON2, weapon);
    // The flag is still 1 from the first render and would make the next check pass without a new
    // event.
    m_actor.m_layerSoundPending = 0;
    Render();
    EXPECT_EQ(m_actor.m_layerSoundPending, 1);
    EXPECT_STREQ(m_actor.m_layerSoundName.data(), "swing");
}

// Gives the other layers a sound event too and expects no reaction, so the actor's sound fields
// belong to the second weapon layer.
TEST_F(FuncRenderBodyLayerTest, EventsOfTheOtherLayersSetNoSound) {
    for (int32_t kind : {LAYER_BODY, LAYER_HEAD, LAYER_HEADGEAR1, LAYER_WEAPON, LAYER_HAND3}) {
        LayerFiles files;
        files.eventId = 0;
        files.events = {"swing.wav"};
        SetLayer(kind, files);
    }
    SetAction(32, 32);
    Render();
    // Guards against a hollow pass: without any prepared layer the sound fields would be empty as
    // well.
    ASSERT_FALSE(m_actor.prepared.empty());
    EXPECT_EQ(m_actor.m_layerSoundPending, 0);
    EXPECT_STREQ(m_actor.m_layerSoundName.data(), "");
}

TEST_F(FuncRenderBodyLayerTest, OrcFaceStateDrawsTheHeadFromTheEffectSprite) {
    LayerFiles face;
    face.attach = {0, 0, 0};
    testkit::SpriteWriter sprite(0x0101);
    sprite.RawImage(10 + 1, 5, std::vector<uint8_t>(11 * 5, 1));  // a head-sized image of height 5
    // Eight motions, like the default head, so the normal motion index is valid in the replacement
    // too.
    std::vector<ActionFileMotion> motions(8);
    for (ActionFileMotion& motion : motions) {
        ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.width = 11;
        clip.height = 5;
        motion.clips = {clip, clip};
    }
    ActionWriter action(0x0205);
    for (int32_t a = 0; a < kActions; ++a) action.Action(motions);
    // The folder name is the Korean word for "effect", in UTF-8 on disk.
    const std::string folder = reinterpret_cast<const char*>(u8"sprite/이팩트/");
    WriteData(folder + "orcface.spr", sprite.Bytes());
    WriteData(folder + "orcface.act", action.Bytes());

    // This state bit makes the head layer take its files from the effect folder.
    m_actor.m_effectState = 0x800;
    Render();
    ASSERT_NE(m_actor.DrawnOf(LAYER_HEAD), nullptr);
    // The usual head shows an image of height 1 at motion 0, so 5 proves the swap. The width of 11
    // keeps the quad recognisable as the head.
    EXPECT_EQ(m_actor.DrawnOf(LAYER_HEAD)->imageHeight, 5);
}

// Enters through the actor's own Render instead of the helper, so it also covers the way from the
// actor to the layer drawing and on to the render lists.
TEST_F(FuncRenderBodyLayerTest, CharacterDrawsItsLayersIntoTheRenderer) {
    m_actor.Render(C3dMatrix());
    EXPECT_EQ(m_actor.DrawnKinds(), (Kinds{0, 1, 2, 3, 4}));
    // Body and head in the pre-alpha list, the headgears in the plain translucent one.
    EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), 2u);
    // Two and three entries account for the five drawn layers, so none was submitted twice or
    // lost.
    EXPECT_EQ(g_renderer->GetListSize(RL_ALPHA), 3u);
}

}  // namespace
