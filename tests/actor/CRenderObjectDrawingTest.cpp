#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CGameActor.h"
#include "actor/CRenderObject.h"
#include "actor/SpriteQuads.h"
#include "mode/CGameMode.h"
#include "platform/RenderStates.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"
#include "world/CView.h"

namespace {

// A live game mode with a view at rest, for as long as it lives: objects
// drawn through the view's matrix keep their projection from draw to draw.
struct LiveViewMode {
    LiveViewMode() {
        mode.m_view = &view;
        SetLiveGameMode(&mode);
        view.Reset();
        view.Update();
    }
    ~LiveViewMode() { SetLiveGameMode(nullptr); }
    LiveViewMode(const LiveViewMode&) = delete;
    LiveViewMode& operator=(const LiveViewMode&) = delete;

    CView view;
    CGameMode mode;
};

using testkit::ActionFileClip;
using testkit::ActionFileMotion;

constexpr int32_t kActions = 16;
constexpr int32_t kMotions = 4;

// A render object that keeps what the drawing leaves behind.
class RecordingObject : public CRenderObject {
public:
    void RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY) override {
        picks.push_back({bounds.left, bounds.top, bounds.right, bounds.bottom});
        CRenderObject::SetScreenPos(screenX, screenY);
    }
    void SetScreenPos(float screenX, float screenY) override {
        ++screenPosCalls;
        CRenderObject::SetScreenPos(screenX, screenY);
    }

    std::vector<std::vector<float>> picks;
    int32_t screenPosCalls = 0;
};

// One clip of a motion: its offset and image, -1 for none.
struct ClipSpec {
    int32_t x = 0;
    int32_t y = 0;
    int32_t image = 0;
    uint8_t alpha = 255;
};

class RenderObjectDrawingTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        m_object.m_pos = C3dVector(0.0f, 0.0f, 100.0f);
        g_renderer->ProjectPoint(m_object.m_pos, C3dMatrix(), m_screenX, m_screenY, m_rhw);
        m_scale = g_renderer->ScaleToScreen(m_rhw);
    }

    void TearDown() override {
        m_object.SetSprRes("");
        m_object.SetActRes("");
        SpriteFilesFixture::TearDown();
    }

    static std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

    // Writes a sprite whose images are `width` pixels wide and 1 + i high,
    // and an action file whose motion m of every action holds `clips` with
    // their images moved on by m; `attach` gives each motion one attach point.
    void WriteSprite(const std::string& diskName, int32_t width, const std::vector<ClipSpec>& clips,
                     const std::vector<CAttachPoint>& attach = {}) {
        testkit::SpriteWriter sprite(0x0101);
        for (int32_t i = 0; i < 8; ++i) {
            const auto w = static_cast<uint16_t>(width);
            const auto h = static_cast<uint16_t>(1 + i);
            sprite.RawImage(w, h, std::vector<uint8_t>(size_t{w} * h, 1));
        }
        sprite.PaletteEntry(1, 200, 100, 50);
        WriteData("sprite/" + diskName + ".spr", sprite.Bytes());

        std::vector<ActionFileMotion> motions;
        for (int32_t m = 0; m < kMotions; ++m) {
            ActionFileMotion motion;
            for (const ClipSpec& spec : clips) {
                ActionFileClip clip;
                clip.clip.x = spec.x;
                clip.clip.y = spec.y;
                clip.clip.spriteIndex = spec.image == -1 ? -1 : spec.image + m;
                clip.clip.colour = {255, 255, 255, spec.alpha};
                clip.width = width;
                clip.height = 1 + clip.clip.spriteIndex;
                motion.clips.push_back(clip);
            }
            motion.attachPoints = attach;
            motions.push_back(motion);
        }
        testkit::ActionWriter action(0x0205);
        for (int32_t a = 0; a < kActions; ++a) action.Action(motions);
        WriteData("sprite/" + diskName + ".act", action.Bytes());
    }

    void GiveSprite(const std::string& name) {
        m_object.SetSprRes((name + ".spr").c_str());
        m_object.SetActRes((name + ".act").c_str());
        ASSERT_NE(m_object.GetSprRes(), nullptr);
        ASSERT_NE(m_object.GetActRes(), nullptr);
    }

    std::vector<const RPRIM*> List(RenderListId list) const {
        std::vector<const RPRIM*> prims;
        for (size_t i = 0; i < g_renderer->GetListSize(list); ++i)
            prims.push_back(g_renderer->GetListEntry(list, i));
        return prims;
    }

    RecordingObject m_object;
    float m_screenX = 0.0f;
    float m_screenY = 0.0f;
    float m_rhw = 0.0f;
    float m_scale = 0.0f;
};

TEST_F(RenderObjectDrawingTest, EveryClipWithAnImageIsPlacedAroundTheScreenPointAndPicked) {
    WriteSprite("body", 10, {{-5, -20, 0}, {0, 0, -1}, {3, -4, 2}});
    GiveSprite("body");
    m_object.m_pickable = 1;
    m_object.DrawSprite(C3dMatrix(), false);

    const std::vector<const RPRIM*> drawn = List(RL_PREALPHA);
    ASSERT_EQ(drawn.size(), 2u);
    // Clip 0 shows image 0 (10 x 1), clip 2 image 2 (10 x 3), each at its
    // offset as the loaded action file gives it.
    const CMotion& motion = m_object.GetActRes()->GetMotion(0, 0);
    const CSprClip* clips[2] = {&motion.GetClip(0), &motion.GetClip(2)};
    const float heights[2] = {1.0f, 3.0f};
    float expected[2][4];
    for (size_t i = 0; i < 2; ++i) {
        expected[i][0] = static_cast<float>(clips[i]->x) * m_scale + m_screenX;
        expected[i][1] = static_cast<float>(clips[i]->y) * m_scale + m_screenY;
        expected[i][2] = static_cast<float>(clips[i]->x + 10) * m_scale + m_screenX + 1.0f;
        expected[i][3] = (static_cast<float>(clips[i]->y) + heights[i]) * m_scale + m_screenY + 1.0f;
        const TLVERTEX* v = drawn[i]->vertices;
        EXPECT_NEAR(v[0].x, expected[i][0] + 0.5f, 1e-3f) << i;
        EXPECT_NEAR(v[0].y, expected[i][1] + 0.5f, 1e-3f) << i;
        EXPECT_NEAR(v[3].x, expected[i][2] + 0.5f, 1e-3f) << i;
        EXPECT_NEAR(v[3].y, expected[i][3] + 0.5f, 1e-3f) << i;
    }
    ASSERT_EQ(m_object.picks.size(), 1u);
    const std::vector<float>& pick = m_object.picks[0];
    EXPECT_NEAR(pick[0], std::min(expected[0][0], expected[1][0]), 1e-3f);
    EXPECT_NEAR(pick[1], std::min(expected[0][1], expected[1][1]), 1e-3f);
    EXPECT_NEAR(pick[2], std::max(expected[0][2], expected[1][2]), 1e-3f);
    EXPECT_NEAR(pick[3], std::max(expected[0][3], expected[1][3]), 1e-3f);
    EXPECT_EQ(m_object.m_drawnFlag, 1);
    EXPECT_FLOAT_EQ(m_object.m_screenScale, m_scale / ScreenSpriteScale);
}

TEST_F(RenderObjectDrawingTest, ClipsOffTheScreenLeaveOnlyTheScreenPosition) {
    WriteSprite("far", 10, {{-2000, 0, 0}, {0, 5000, 1}});
    GiveSprite("far");
    m_object.m_pickable = 1;
    m_object.DrawSprite(C3dMatrix(), false);
    EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), 0u);
    EXPECT_TRUE(m_object.picks.empty());
    EXPECT_EQ(m_object.screenPosCalls, 1);
    EXPECT_EQ(m_object.GetScreenX(), static_cast<int32_t>(m_screenX));
    EXPECT_EQ(m_object.GetScreenY(), static_cast<int32_t>(m_screenY));
    EXPECT_EQ(m_object.m_drawnFlag, 1);
}

// What a drawing leaves behind that later frames read, and what it advances.
struct DrawTrace {
    size_t quads = 0;
    size_t picks = 0;
    int32_t screenPosCalls = 0;
    int32_t screenX = 0;
    int32_t screenY = 0;
    float screenScale = 0.0f;
    uint8_t drawnFlag = 0;
    uint8_t outlinePhase = 0;
    uint8_t ringPhase = 0;
    bool randomDrawn = false;
};

// An object off the screen is only placed: it keeps its screen position, its
// screen scale (before the pulses) and the drawn flag, and neither draws,
// registers a pick, advances the outline or the rings nor draws the random
// numbers of the squash and the jitter. One partly on the screen draws.
TEST_F(RenderObjectDrawingTest, AnObjectOffTheScreenIsOnlyPlacedAndOnePartlyOnItDraws) {
    // Clip 0 straddles the left edge of the screen, half of it inside.
    const auto straddling = static_cast<int32_t>(-m_screenX / m_scale) - 5;
    struct Case {
        const char* name;
        int32_t clipX;
        int32_t clipY;
        float depth;  // z of the object: behind the eye below 0
        bool draws;
    };
    const Case cases[] = {
        {"left", -5000, 0, 100.0f, false},        {"right", 5000, 0, 100.0f, false},
        {"above", 0, -5000, 100.0f, false},       {"below", 0, 5000, 100.0f, false},
        {"behind the eye", 0, 0, -100.0f, false}, {"across the left edge", straddling, 0, 100.0f, true},
    };
    int32_t files = 0;
    for (const Case& c : cases) {
        // A file of its own for every case: the cache keeps what it loaded.
        const std::string name = "placed" + std::to_string(files++);
        WriteSprite(name, 10, {{c.clipX, c.clipY, 0}});
        RecordingObject object;
        object.SetSprRes((name + ".spr").c_str());
        object.SetActRes((name + ".act").c_str());
        object.m_pos = C3dVector(0.0f, 0.0f, c.depth);
        object.m_pickable = 1;
        object.m_drawFlags = CRenderObject::kDrawOutline | CRenderObject::kDrawRings |
                             CRenderObject::kDrawSquash | CRenderObject::kDrawJitter |
                             CRenderObject::kDrawShrinkPulse;
        object.m_effectStep = 10;  // the squash shakes at steps 4 to 33
        object.m_shrinkPulse = 30;
        object.m_outlinePhase = 40;
        object.m_ringPhase = 7;
        object.m_screenScale = 123.0f;
        float screenX = 0.0f;
        float screenY = 0.0f;
        float rhw = 0.0f;
        g_renderer->ProjectPoint(object.m_pos, C3dMatrix(), screenX, screenY, rhw);

        std::srand(77);
        const int nextRandom = std::rand();
        std::srand(77);
        object.DrawSprite(C3dMatrix(), false);
        DrawTrace trace;
        for (int32_t list = 0; list < RL_COUNT; ++list)
            trace.quads += g_renderer->GetListSize(static_cast<RenderListId>(list));
        trace.picks = object.picks.size();
        trace.screenPosCalls = object.screenPosCalls;
        trace.screenX = object.GetScreenX();
        trace.screenY = object.GetScreenY();
        trace.screenScale = object.m_screenScale;
        trace.drawnFlag = object.m_drawnFlag;
        trace.outlinePhase = object.m_outlinePhase;
        trace.ringPhase = object.m_ringPhase;
        trace.randomDrawn = std::rand() != nextRandom;
        g_renderer->ClearRenderLists();
        object.SetSprRes("");
        object.SetActRes("");

        // The screen scale is the projection's, without the shrink pulse.
        EXPECT_FLOAT_EQ(trace.screenScale, g_renderer->ScaleToScreen(rhw) / ScreenSpriteScale) << c.name;
        EXPECT_EQ(trace.drawnFlag, 1) << c.name;
        EXPECT_EQ(trace.randomDrawn, c.draws) << c.name;
        if (c.draws) {
            // The clip, its outline and four rings; the pick stands in for the screen position.
            EXPECT_EQ(trace.quads, 6u) << c.name;
            EXPECT_EQ(trace.picks, 1u) << c.name;
            EXPECT_EQ(trace.screenPosCalls, 0) << c.name;
            EXPECT_EQ(trace.outlinePhase, 41) << c.name;
            EXPECT_EQ(trace.ringPhase, 8) << c.name;
        } else {
            EXPECT_EQ(trace.quads, 0u) << c.name;
            EXPECT_EQ(trace.picks, 0u) << c.name;
            EXPECT_EQ(trace.screenPosCalls, 1) << c.name;
            EXPECT_EQ(trace.screenX, static_cast<int32_t>(screenX)) << c.name;
            EXPECT_EQ(trace.screenY, static_cast<int32_t>(screenY)) << c.name;
            EXPECT_EQ(trace.outlinePhase, 40) << c.name;
            EXPECT_EQ(trace.ringPhase, 7) << c.name;
        }
    }
}

class RenderObjectReachTest : public RenderObjectDrawingTest {
protected:
    // A sprite of one 10 x 4 image and an action file of two actions of one
    // motion each: action 0 holds `first`, action 1 `second`.
    void WriteTwoActionSprite(const std::string& diskName, const std::vector<CSprClip>& first,
                              const std::vector<CSprClip>& second);
};

void RenderObjectReachTest::WriteTwoActionSprite(const std::string& diskName, const std::vector<CSprClip>& first,
                                                 const std::vector<CSprClip>& second) {
    testkit::SpriteWriter sprite(0x0101);
    sprite.RawImage(10, 4, std::vector<uint8_t>(40, 1));
    sprite.PaletteEntry(1, 200, 100, 50);
    WriteData("sprite/" + diskName + ".spr", sprite.Bytes());
    testkit::ActionWriter action(0x0205);
    for (const std::vector<CSprClip>* clips : {&first, &second}) {
        ActionFileMotion motion;
        for (const CSprClip& clip : *clips) motion.clips.push_back({clip, 10, 4});
        action.Action({motion});
    }
    WriteData("sprite/" + diskName + ".act", action.Bytes());
}

// A clip of the 10 x 4 image whose offset, once loaded, is (x, y): the file
// gives the offset of the picture's centre, in zoomed units.
CSprClip ClipAt(int32_t x, int32_t y, float zoomX = 1.0f, uint32_t flags = 0) {
    CSprClip clip;
    clip.x = static_cast<int32_t>(static_cast<float>(x + 5) * zoomX);
    clip.y = y + 2;
    clip.spriteIndex = 0;
    clip.zoomX = zoomX;
    clip.flags = flags;
    clip.colour = {255, 255, 255, 255};
    return clip;
}

// The object placed so that its screen point lies `pixels` left of the
// screen (or above it), at depth 100; its screen point and scale.
struct OffScreenPoint {
    C3dVector position;
    float screenX = 0.0f;
    float screenY = 0.0f;
    float scale = 0.0f;
};

OffScreenPoint PointOffScreen(float leftBy, float aboveBy) {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(C3dVector(0.0f, 0.0f, 100.0f), C3dMatrix(), x0, y0, rhw);
    g_renderer->ProjectPoint(C3dVector(1.0f, 1.0f, 100.0f), C3dMatrix(), x1, y1, rhw);
    OffScreenPoint point;
    point.position = C3dVector(leftBy == 0.0f ? 0.0f : (-leftBy - x0) / (x1 - x0),
                               aboveBy == 0.0f ? 0.0f : (-aboveBy - y0) / (y1 - y0), 100.0f);
    g_renderer->ProjectPoint(point.position, C3dMatrix(), point.screenX, point.screenY, rhw);
    point.scale = g_renderer->ScaleToScreen(rhw);
    return point;
}

// An object whose screen point lies off the screen still draws a clip that
// reaches back onto it by less than a unit, whichever way the clip is turned;
// one that stops short of the screen is not drawn.
TEST_F(RenderObjectReachTest, AClipReachingTheScreenFromAPointOffItIsDrawn) {
    const OffScreenPoint left = PointOffScreen(300.0f, 0.0f);
    const OffScreenPoint above = PointOffScreen(0.0f, 300.0f);
    ASSERT_LT(left.screenX, -299.0f);
    ASSERT_LT(above.screenY, -299.0f);
    // The clip units between the point and the screen's edge, rounded down:
    // a clip whose far side lies one unit further reaches onto the screen.
    const auto unitsLeft = static_cast<int32_t>(std::floor(-left.screenX / left.scale));
    const auto unitsAbove = static_cast<int32_t>(std::floor(-above.screenY / above.scale));
    struct Case {
        const char* name;
        OffScreenPoint point;
        CSprClip clip;
        bool draws;
    };
    const Case cases[] = {
        {"reaching right", left, ClipAt(unitsLeft + 1 - 10, 0), true},
        {"mirrored, reaching right", left, ClipAt(unitsLeft + 1 - 10, 0, 1.0f, 1u), true},
        {"turned round by its zoom", left, ClipAt(-(unitsLeft + 1), 0, -1.0f), true},
        {"stopping short on the left", left, ClipAt(unitsLeft - 12, 0), false},
        {"reaching down", above, ClipAt(0, unitsAbove + 1 - 4), true},
        {"stopping short above", above, ClipAt(0, unitsAbove - 6), false},
    };
    int32_t files = 0;
    for (const Case& c : cases) {
        const std::string name = "reach" + std::to_string(files++);
        WriteTwoActionSprite(name, {c.clip}, {c.clip});
        RecordingObject object;
        object.SetSprRes((name + ".spr").c_str());
        object.SetActRes((name + ".act").c_str());
        object.m_pos = c.point.position;
        object.m_pickable = 1;
        object.DrawSprite(C3dMatrix(), false);
        EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), c.draws ? 1u : 0u) << c.name;
        EXPECT_EQ(object.picks.size(), c.draws ? 1u : 0u) << c.name;
        EXPECT_EQ(object.screenPosCalls, c.draws ? 0 : 1) << c.name;
        EXPECT_EQ(object.m_drawnFlag, 1) << c.name;
        g_renderer->ClearRenderLists();
        object.SetSprRes("");
        object.SetActRes("");
    }
}

// What the clips of an action can cover is kept between draws: a change of
// action, or files loaded again after the cache let them go, must be seen.
TEST_F(RenderObjectReachTest, WhatTheClipsCoverFollowsTheActionAndTheReloadedFiles) {
    const OffScreenPoint left = PointOffScreen(300.0f, 0.0f);
    const auto unitsLeft = static_cast<int32_t>(std::floor(-left.screenX / left.scale));
    const CSprClip shortOfTheScreen = ClipAt(-20, 0);
    const CSprClip ontoTheScreen = ClipAt(unitsLeft + 5, 0);
    WriteTwoActionSprite("kept", {shortOfTheScreen}, {ontoTheScreen});
    GiveSprite("kept");
    m_object.m_pos = left.position;

    m_object.DrawSprite(C3dMatrix(), false);
    EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), 0u);
    m_object.m_curAction = 1;
    m_object.DrawSprite(C3dMatrix(), false);
    EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), 1u) << "the new action";
    g_renderer->ClearRenderLists();
    m_object.m_curAction = 0;
    m_object.DrawSprite(C3dMatrix(), false);
    EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), 0u);

    // The same names, now with action 0 reaching the screen, loaded again
    // after the cache let the old files go (they may come back at the same
    // addresses).
    m_object.SetSprRes("");
    m_object.SetActRes("");
    CResourceCache::GetInstance().ReleaseAll();
    WriteTwoActionSprite("kept", {ontoTheScreen}, {ontoTheScreen});
    GiveSprite("kept");
    m_object.DrawSprite(C3dMatrix(), false);
    EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), 1u) << "the reloaded files";
}

// Through the live view's matrix the projection is kept from draw to draw,
// and with it the answer for a screen point off the screen: a change of the
// zoom, of the action or of the place must each be seen.
TEST_F(RenderObjectReachTest, AnAnswerKeptOffTheScreenFollowsTheZoomTheActionAndThePlace) {
    LiveViewMode live;
    CView& view = live.view;
    const C3dMatrix& matrix = view.GetViewMatrix();
    const auto screenWidth = static_cast<float>(g_renderer->GetWidth());
    const auto screenHeight = static_cast<float>(g_renderer->GetHeight());
    // Walking along x (either way), the last place whose point is on the
    // screen and the first one more than 200 pixels right of it.
    C3dVector inside;
    C3dVector outside;
    float pointX = 0.0f;
    float scale = 0.0f;
    bool found = false;
    for (const float way : {1.0f, -1.0f}) {
        for (float step = 0.0f; step < 4000.0f && !found; step += 2.0f) {
            const C3dVector place(way * step, -10.0f, 0.0f);
            float x = 0.0f;
            float y = 0.0f;
            float rhw = 0.0f;
            if (!g_renderer->ProjectPoint(place, matrix, x, y, rhw) || y < 0.0f || y >= screenHeight) break;
            if (x < screenWidth) inside = place;
            if (x > screenWidth + 200.0f) {
                outside = place;
                pointX = x;
                scale = g_renderer->ScaleToScreen(rhw);
                found = true;
            }
        }
    }
    ASSERT_TRUE(found);
    // Clips reaching left of the point by 0.7 and by 1.5 times the distance
    // to the screen's right edge.
    const float beyond = pointX - screenWidth;
    WriteTwoActionSprite("keptanswer", {ClipAt(-static_cast<int32_t>(0.7f * beyond / scale), 0)},
                         {ClipAt(-static_cast<int32_t>(1.5f * beyond / scale), 0)});
    GiveSprite("keptanswer");
    m_object.m_pos = outside;
    const auto quadsDrawn = [this, &matrix] {
        g_renderer->ClearRenderLists();
        m_object.DrawSprite(matrix, false);
        return g_renderer->GetListSize(RL_PREALPHA);
    };

    EXPECT_EQ(quadsDrawn(), 0u) << "short of the screen";
    EXPECT_EQ(quadsDrawn(), 0u) << "again";
    m_object.m_zoom = 2.0f;
    EXPECT_EQ(quadsDrawn(), 1u) << "twice the size";
    m_object.m_zoom = 1.0f;
    EXPECT_EQ(quadsDrawn(), 0u) << "the size again";
    m_object.m_curAction = 1;
    EXPECT_EQ(quadsDrawn(), 1u) << "the longer reach";
    m_object.m_curAction = 0;
    EXPECT_EQ(quadsDrawn(), 0u) << "the shorter reach again";
    m_object.m_pos = inside;
    EXPECT_EQ(quadsDrawn(), 1u) << "the point on the screen";
    EXPECT_EQ(m_object.m_drawnFlag, 1);
    g_renderer->ClearRenderLists();
}

// The outline width and the palette are found once the first clip is drawn:
// a clip off the screen before it must not leave them unset.
TEST_F(RenderObjectDrawingTest, AClipAfterOneOffTheScreenGetsItsPaletteAndOutline) {
    WriteSprite("late", 10, {{-2000, 0, 0}, {0, 0, 1}});
    GiveSprite("late");
    m_object.m_drawFlags = CRenderObject::kDrawOutline;
    m_object.m_outlinePhase = 89;  // advances to 90: sin 90 x 1.5 + 5 = 6.5 units
    m_object.DrawSprite(C3dMatrix(), false);

    const std::vector<const RPRIM*> clips = List(RL_PREALPHA);
    const std::vector<const RPRIM*> outlines = List(RL_CUSTOM);
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(m_object.m_outlinePhase, 90);
    // Without a game camera the distance is its start, 300: a unit of 400 / 300.
    const float amount = 6.5f * 400.0f / 300.0f;
    EXPECT_NEAR(clips[0]->vertices[0].x - outlines[0]->vertices[0].x, amount, 1e-3f);
    EXPECT_NEAR(outlines[0]->vertices[3].y - clips[0]->vertices[3].y, amount, 1e-3f);
}

TEST_F(RenderObjectDrawingTest, ClipAlphaAndOwnerFlagsChooseTheBlendAndTheFrameChoosesTheImages) {
    WriteSprite("clear", 10, {{0, 0, 0, 128}});
    GiveSprite("clear");
    m_object.m_curFrame = 2;
    m_object.DrawSprite(C3dMatrix(), false);
    const std::vector<const RPRIM*> drawn = List(RL_ALPHA);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->vertices[0].diffuse >> 24, 128u);
    // Motion 2 shows image 2, three pixels high.
    EXPECT_NEAR(drawn[0]->vertices[2].y - drawn[0]->vertices[0].y, 3.0f * m_scale + 1.0f, 1e-3f);
}

// A clip of an owner without shaping flags is drawn by a shorter path than
// one of an owner with them; a white flag past its last step (it draws no
// flash) sends the same clips down the longer path. Both must hand the
// renderer the very same records, in the same lists, and pick the same
// rectangle.
TEST_F(RenderObjectDrawingTest, ClipsDrawnAsPlacedGetTheRecordsTheFlaggedDrawingGivesThem) {
    WriteSprite("same", 10, {{-5, -20, 0, 128}, {3, -4, 2}});
    GiveSprite("same");
    struct Case {
        const char* name;
        void (*setUp)(CRenderObject&);
    };
    const Case cases[] = {
        {"plain", [](CRenderObject&) {}},
        {"turned", [](CRenderObject& o) { o.m_rotationOffset = 30; }},
        {"tinted", [](CRenderObject& o) { o.m_color = 0x80FF8040; }},
        {"lying", [](CRenderObject& o) { o.m_lyingDepth = 1; }},
        {"screen layer", [](CRenderObject& o) { o.m_screenLayer = 1; }},
        {"shifted and zoomed", [](CRenderObject& o) {
             o.m_xShift = 3;
             o.m_zoom = 2.0f;
         }},
        {"picked", [](CRenderObject& o) { o.m_pickable = 1; }},
    };
    struct Drawn {
        std::vector<std::vector<uint8_t>> records;
        std::vector<std::vector<float>> picks;
    };
    const auto draw = [&](const Case& c, uint32_t flags) {
        RecordingObject object;
        object.m_pos = m_object.m_pos;
        object.SetSprRes("same.spr");
        object.SetActRes("same.act");
        c.setUp(object);
        object.m_drawFlags = flags;
        object.m_effectStep = 20;
        object.DrawSprite(C3dMatrix(), false);
        Drawn drawn;
        for (int32_t list = 0; list < RL_COUNT; ++list) {
            const auto id = static_cast<RenderListId>(list);
            if (id == RL_GROUND_MT || id == RL_MT_PARTICLE) continue;
            for (const RPRIM* prim : List(id)) {
                std::vector<uint8_t> record(sizeof(int32_t));
                std::copy_n(reinterpret_cast<const uint8_t*>(&list), sizeof(int32_t), record.begin());
                const auto* vertices = reinterpret_cast<const uint8_t*>(prim->vertices);
                record.insert(record.end(), vertices, vertices + prim->vertexCount * sizeof(TLVERTEX));
                const uintptr_t fields[] = {reinterpret_cast<uintptr_t>(prim->texture),
                                            static_cast<uintptr_t>(prim->srcBlend),
                                            static_cast<uintptr_t>(prim->destBlend),
                                            static_cast<uintptr_t>(prim->firstPass),
                                            static_cast<uintptr_t>(prim->primType)};
                const auto* bytes = reinterpret_cast<const uint8_t*>(fields);
                record.insert(record.end(), bytes, bytes + sizeof(fields));
                drawn.records.push_back(record);
            }
        }
        drawn.picks = object.picks;
        g_renderer->ClearRenderLists();
        object.SetSprRes("");
        object.SetActRes("");
        return drawn;
    };
    for (const Case& c : cases) {
        const Drawn plain = draw(c, 0);
        const Drawn flagged = draw(c, CRenderObject::kDrawWhiteFlash);
        ASSERT_EQ(plain.records.size(), 2u) << c.name;
        EXPECT_EQ(plain.records, flagged.records) << c.name;
        EXPECT_EQ(plain.picks, flagged.picks) << c.name;
    }
}

TEST_F(RenderObjectDrawingTest, BackdropJobIsPulledBehindAndCastsNoShadow) {
    WriteSprite("body", 10, {{0, 0, 0}});
    WriteSprite("shadow", 12, {{-6, -2, 0}});
    GiveSprite("body");
    m_object.m_hasShadow = 1;
    m_object.Render(C3dMatrix());
    ASSERT_EQ(g_renderer->GetListSize(RL_PREALPHA), 2u);  // shadow, then sprite
    const float plainRhw = List(RL_PREALPHA)[1]->vertices[0].rhw;
    g_renderer->ClearRenderLists();

    m_object.m_spriteJob = 565;
    m_object.Render(C3dMatrix());
    ASSERT_EQ(g_renderer->GetListSize(RL_PREALPHA), 1u);
    EXPECT_NEAR(List(RL_PREALPHA)[0]->vertices[0].rhw, plainRhw - 0.0000003f, 1e-9f);
}

TEST_F(RenderObjectDrawingTest, ShadowLiesOnTheGroundWithItsOwnDepthSlope) {
    WriteSprite("shadow", 12, {{-6, -2, 0}});
    m_object.m_hasShadow = 1;
    m_object.m_shadowFactor = 2.0f;
    m_object.DrawShadow(C3dMatrix(), 1.5f);
    const std::vector<const RPRIM*> drawn = List(RL_PREALPHA);
    ASSERT_EQ(drawn.size(), 1u);
    const TLVERTEX* v = drawn[0]->vertices;
    const float size = m_scale * 1.5f * 2.0f;
    const CSprClip& clip = dynamic_cast<CActRes*>(CResourceCache::GetInstance().GetRes("shadow.act"))
                               ->GetMotion(0, 0)
                               .GetClip(0);
    const float top = static_cast<float>(clip.y) * size + m_screenY;
    const float bottom = static_cast<float>(clip.y + 1) * size + m_screenY + 1.0f;
    EXPECT_NEAR(v[0].x, static_cast<float>(clip.x) * size + m_screenX + 0.5f, 1e-3f);
    EXPECT_NEAR(v[0].y, top + 0.5f, 1e-3f);
    EXPECT_NEAR(v[3].x, static_cast<float>(clip.x + 12) * size + m_screenX + 1.5f, 1e-3f);
    EXPECT_NEAR(v[3].y, bottom + 0.5f, 1e-3f);
    const float viewZ = 100.0f;
    EXPECT_NEAR(v[0].rhw, 1.0f / (viewZ - (top - m_screenY) * 0.16f) + 0.00001f, 1e-7f);
    EXPECT_NEAR(v[3].rhw, 1.0f / (viewZ - (bottom - m_screenY) * 0.16f) + 0.00001f, 1e-7f);
}

TEST_F(RenderObjectDrawingTest, NoShadowWithoutTheFlagTheFactorOrTheScaleAndNothingWhileInvisible) {
    WriteSprite("body", 10, {{0, 0, 0}});
    WriteSprite("shadow", 12, {{-6, -2, 0}});
    GiveSprite("body");
    struct Case {
        uint8_t hasShadow;
        float factor;
        float zoom;
        uint8_t visible;
        size_t quads;
    };
    // A zero zoom casts no shadow; the sprite shrinks to a one-pixel quad.
    const Case cases[] = {{1, 1.0f, 1.0f, 1, 2},
                          {0, 1.0f, 1.0f, 1, 1},
                          {1, 0.0f, 1.0f, 1, 1},
                          {1, 1.0f, 0.0f, 1, 1},
                          {1, 1.0f, 1.0f, 0, 0}};
    for (const Case& c : cases) {
        m_object.m_hasShadow = c.hasShadow;
        m_object.m_shadowFactor = c.factor;
        m_object.m_zoom = c.zoom;
        m_object.m_visible = c.visible;
        m_object.Render(C3dMatrix());
        EXPECT_EQ(g_renderer->GetListSize(RL_PREALPHA), c.quads)
            << int{c.hasShadow} << " " << c.factor << " " << c.zoom << " " << int{c.visible};
        g_renderer->ClearRenderLists();
    }
}

// Mercenaries: every layer's images have a width of their own so that a
// drawn quad tells its layer.
class MercenaryDrawingTest : public RenderObjectDrawingTest {
protected:
    static constexpr int32_t kBodyWidth = 10;
    static constexpr int32_t kHeadWidth = 11;
    static constexpr int32_t kWeaponWidth = 12;
    static constexpr int32_t kGlowWidth = 13;
    static constexpr int32_t kAccessoryWidth = 14;

    void SetUp() override {
        RenderObjectDrawingTest::SetUp();
        WriteSprite("merc", kBodyWidth, {{0, 0, 0}}, {{0, -30, 1}});
        GiveSprite("merc");
        m_object.m_pickable = 1;
    }

    int32_t Width(const RPRIM* prim) const {
        return static_cast<int32_t>(
            std::lround((prim->vertices[1].x - prim->vertices[0].x - 1.0f) / m_scale));
    }

    // The widths of the drawn quads in drawing order, over both lists.
    std::vector<int32_t> DrawnWidths() const {
        std::vector<int32_t> widths;
        for (const RPRIM* prim : List(RL_PREALPHA)) widths.push_back(Width(prim));
        for (const RPRIM* prim : List(RL_ALPHA)) widths.push_back(Width(prim));
        return widths;
    }
};

TEST_F(MercenaryDrawingTest, SwordMercenaryWearsHeadSwordGlowAndItsAccessory) {
    WriteSprite(Utf8(u8"인간족/머리통/남/15_남"), kHeadWidth, {{0, 0, 0}}, {{0, 5, 1}});  // 6040 % 23 + 1
    WriteSprite(Utf8(u8"인간족/용병/검용병_검"), kWeaponWidth, {{0, 0, 0}});
    WriteSprite(Utf8(u8"인간족/용병/검용병_검_검광"), kGlowWidth, {{0, 0, 0}});
    WriteSprite(Utf8(u8"악세사리/남/남_야구모자"), kAccessoryWidth, {{0, 0, 0}}, {{2, 1, 1}});
    m_object.DrawMercenarySprite(C3dMatrix(), 6040);
    EXPECT_EQ(DrawnWidths(),
              (std::vector<int32_t>{kBodyWidth, kHeadWidth, kWeaponWidth, kGlowWidth, kAccessoryWidth}));
    EXPECT_EQ(m_object.picks.size(), 5u);
    EXPECT_EQ(m_object.m_drawnFlag, 1);

    const std::vector<const RPRIM*> opaque = List(RL_PREALPHA);
    const RPRIM* accessory = List(RL_ALPHA).at(0);
    // The head sits 35 pixels up (body point -30, head point 5); the
    // accessory on the head point moved by (5 - 1) and (0 - 2).
    EXPECT_NEAR(opaque[1]->vertices[0].y - opaque[0]->vertices[0].y, -35.0f * m_scale, 1e-3f);
    EXPECT_NEAR(accessory->vertices[0].y - opaque[0]->vertices[0].y, -31.0f * m_scale, 1e-3f);
    // Sideways the accessory's wider image also starts 2 pixels further left.
    EXPECT_NEAR(accessory->vertices[0].x - opaque[0]->vertices[0].x, (-2.0f - 2.0f) * m_scale, 1e-3f);
    // Accessories lie 0.0001 in front of where their place alone puts them.
    const auto bias = [this](const RPRIM* prim) {
        const TLVERTEX& top = prim->vertices[0];
        return top.rhw - 1.0f / (100.0f + (top.y - 0.5f - m_screenY) * kStandingDepthSlope);
    };
    EXPECT_NEAR(bias(accessory) - bias(opaque[0]), 0.0001f, 1e-6f);
}

TEST_F(MercenaryDrawingTest, ArcherHasNoGlowAndMissingLayersDrawNothing) {
    WriteSprite(Utf8(u8"인간족/머리통/여/18_여"), kHeadWidth, {{0, 0, 0}});  // 6020 % 23 + 1
    WriteSprite(Utf8(u8"인간족/용병/활용병_활"), kWeaponWidth, {{0, 0, 0}});
    m_object.DrawMercenarySprite(C3dMatrix(), 6020);
    EXPECT_EQ(DrawnWidths(), (std::vector<int32_t>{kBodyWidth, kHeadWidth, kWeaponWidth}));
}

TEST_F(MercenaryDrawingTest, StandingMercenaryShowsFrameZeroButItsWeaponFollowsTheFrame) {
    WriteSprite(Utf8(u8"인간족/머리통/남/15_남"), kHeadWidth, {{0, 0, 0}});
    WriteSprite(Utf8(u8"인간족/용병/검용병_검"), kWeaponWidth, {{0, 0, 0}});
    const auto heights = [this] {
        std::vector<float> result;
        for (const RPRIM* prim : List(RL_PREALPHA)) {
            result.push_back(std::round((prim->vertices[2].y - prim->vertices[0].y - 1.0f) / m_scale));
        }
        return result;
    };
    m_object.m_curAction = 3;  // a stand action
    m_object.m_curFrame = 2;
    m_object.DrawMercenarySprite(C3dMatrix(), 6040);
    EXPECT_EQ(heights(), (std::vector<float>{1.0f, 1.0f, 3.0f}));
    g_renderer->ClearRenderLists();

    m_object.m_curAction = 9;  // walking
    m_object.DrawMercenarySprite(C3dMatrix(), 6040);
    EXPECT_EQ(heights(), (std::vector<float>{3.0f, 3.0f, 3.0f}));
}

// A game mode that keeps the file names a corpse is made from.
class CorpseNamesMode : public CGameMode {
public:
    CRenderObject* MakeCorpse(float, float, float, const char* actName, const char* sprName, int32_t, int32_t,
                              float) override {
        corpseAct = actName != nullptr ? actName : "";
        corpseSpr = sprName != nullptr ? sprName : "";
        return nullptr;
    }

    std::string corpseAct;
    std::string corpseSpr;
};

TEST_F(RenderObjectDrawingTest, ACorpseIsMadeFromTheActorsOwnFilesInTheirFolder) {
    WriteSprite("monsters/slime", 4, {{0, 0, 0}});
    CGameActor actor;
    actor.SetSprRes("monsters\\slime.spr");
    actor.SetActRes("monsters\\slime.act");
    ASSERT_NE(actor.GetActRes(), nullptr);
    CorpseNamesMode mode;
    CGameMode* const savedMode = g_liveGameMode;
    SetLiveGameMode(&mode);
    actor.MakeCorpse();
    SetLiveGameMode(savedMode);

    CResourceCache& cache = CResourceCache::GetInstance();
    EXPECT_EQ(cache.GetRes(mode.corpseAct.c_str()), actor.GetActRes()) << mode.corpseAct;
    EXPECT_EQ(cache.GetRes(mode.corpseSpr.c_str()), actor.GetSprRes()) << mode.corpseSpr;
    actor.SetSprRes("");
    actor.SetActRes("");
}

// The corners of the one quad a drawing leaves in the alpha list.
std::vector<TLVERTEX> DrawnQuad(CRenderObject& object, const C3dMatrix& viewMatrix) {
    g_renderer->ClearRenderLists();
    object.DrawSprite(viewMatrix, false);
    if (g_renderer->GetListSize(RL_PREALPHA) != 1) return {};
    const RPRIM* prim = g_renderer->GetListEntry(RL_PREALPHA, 0);
    return std::vector<TLVERTEX>(prim->vertices, prim->vertices + prim->vertexCount);
}

bool SameVertices(const std::vector<TLVERTEX>& a, const std::vector<TLVERTEX>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(TLVERTEX)) == 0;
}

// An object drawn again through the live view's matrix lands where the
// projection of its place through the matrix of now puts it, bit for bit as
// an object drawing for the first time does: after it moved, after the
// camera moved (the same matrix object, set again), after the screen size
// changed, and through a matrix that is not the live view's.
TEST_F(RenderObjectDrawingTest, ADrawAfterAChangeLandsWhereAFirstDrawDoes) {
    WriteSprite("kept", 10, {{-5, -20, 0}});
    LiveViewMode live;
    CView& view = live.view;
    const auto giveKeptSprite = [](CRenderObject& object, const C3dVector& pos) {
        object.SetSprRes("kept.spr");
        object.SetActRes("kept.act");
        object.m_pos = pos;
    };
    // Where a first draw of the sprite at `pos` through `matrix` puts its
    // top-left corner: the clip's offset scaled about the projected point.
    const auto expectAt = [this](const std::vector<TLVERTEX>& quad, const C3dVector& pos,
                                 const C3dMatrix& matrix, const char* step) {
        float x = 0.0f;
        float y = 0.0f;
        float rhw = 0.0f;
        ASSERT_TRUE(g_renderer->ProjectPoint(pos, matrix, x, y, rhw)) << step;
        const float scale = g_renderer->ScaleToScreen(rhw);
        const CSprClip& clip = m_object.GetActRes()->GetMotion(0, 0).GetClip(0);
        ASSERT_EQ(quad.size(), 4u) << step;
        EXPECT_NEAR(quad[0].x, static_cast<float>(clip.x) * scale + x + 0.5f, 1e-3f) << step;
        EXPECT_NEAR(quad[0].y, static_cast<float>(clip.y) * scale + y + 0.5f, 1e-3f) << step;
        EXPECT_FLOAT_EQ(m_object.m_screenScale, scale / ScreenSpriteScale) << step;
    };
    const auto firstDraw = [&](const C3dMatrix& matrix) {
        RecordingObject fresh;
        giveKeptSprite(fresh, m_object.m_pos);
        std::vector<TLVERTEX> quad = DrawnQuad(fresh, matrix);
        fresh.SetSprRes("");
        fresh.SetActRes("");
        return quad;
    };

    giveKeptSprite(m_object, C3dVector(0.0f, -10.0f, 0.0f));
    const std::vector<TLVERTEX> before = DrawnQuad(m_object, view.GetViewMatrix());
    expectAt(before, m_object.m_pos, view.GetViewMatrix(), "first");
    EXPECT_TRUE(SameVertices(DrawnQuad(m_object, view.GetViewMatrix()), before)) << "nothing changed";

    m_object.m_pos = C3dVector(6.0f, -10.0f, 4.0f);
    const std::vector<TLVERTEX> moved = DrawnQuad(m_object, view.GetViewMatrix());
    EXPECT_FALSE(SameVertices(moved, before));
    expectAt(moved, m_object.m_pos, view.GetViewMatrix(), "moved");
    EXPECT_TRUE(SameVertices(moved, firstDraw(view.GetViewMatrix()))) << "moved";

    view.SetDestLatitude(-60.0f);
    view.Update();
    const std::vector<TLVERTEX> turned = DrawnQuad(m_object, view.GetViewMatrix());
    EXPECT_FALSE(SameVertices(turned, moved));
    expectAt(turned, m_object.m_pos, view.GetViewMatrix(), "camera moved");
    EXPECT_TRUE(SameVertices(turned, firstDraw(view.GetViewMatrix()))) << "camera moved";

    g_renderer->SetScreenSize(800, 600);
    const std::vector<TLVERTEX> resized = DrawnQuad(m_object, view.GetViewMatrix());
    EXPECT_FALSE(SameVertices(resized, turned));
    expectAt(resized, m_object.m_pos, view.GetViewMatrix(), "screen resized");
    EXPECT_TRUE(SameVertices(resized, firstDraw(view.GetViewMatrix()))) << "screen resized";
    g_renderer->SetScreenSize(kScreenWidth, kScreenHeight);

    C3dMatrix other = view.GetViewMatrix();
    other.m[3][0] += 7.0f;
    const std::vector<TLVERTEX> elsewhere = DrawnQuad(m_object, other);
    EXPECT_FALSE(SameVertices(elsewhere, DrawnQuad(m_object, view.GetViewMatrix())));
    expectAt(elsewhere, m_object.m_pos, other, "another matrix");
    EXPECT_TRUE(SameVertices(elsewhere, firstDraw(other))) << "another matrix";
}

}  // namespace
