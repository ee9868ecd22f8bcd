/*
 * Checks how an npc drawn as a character creates, updates and uses its renderer. Messages carrying
 * a stand or move record go in through SendMsg; some of them create the renderer, others only
 * refresh one that exists, and Render then passes action, frame and pick wish on and takes the
 * pick rectangle and screen point back. A recording renderer is slipped in through the npc's
 * factory method, so no sprite files are needed. The fixture installs an empty client folder after
 * the graphics set-up and removes it in the reverse order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dMath.h"
#include "actor/ActorRecords.h"
#include "actor/CCharacterNpc.h"
#include "actor/CCharacterRender.h"
#include "app/CClientState.h"
#include "platform/PosixFileSystem.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

// A character renderer that records its renders and answers with a fixed
// pick rectangle and screen point.
class CharNpcRecordingRender : public CCharacterRender {
public:
    CharNpcRecordingRender() : CCharacterRender(0, 0) {}
    void RenderLayers(const C3dMatrix&, std::vector<CharLayerRenderItem>& items, bool wantPickRect,
                      bool& anyLayerDrawn) override {
        // No items are handed back, so the npc has nothing to queue for drawing and only the
        // recorded call and the fixed answers count.
        items.clear();
        renders.push_back({m_action, m_motion, wantPickRect ? 1 : 0});
        m_pickRect.Init(10.0f, 20.0f, 30.0f, 40.0f, 0.5f);
        m_screenX = 123.0f;
        m_screenY = 45.0f;
        anyLayerDrawn = drawsLayers;
    }
    std::vector<std::array<int32_t, 3>> renders;  // action, motion, pick wanted
    // Set to false to imitate a frame in which no layer could be drawn.
    bool drawsLayers = true;
};

// Overrides the factory method so that a create message yields the recording renderer instead of
// the real one.
class RecordingCharacterNpc : public CCharacterNpc {
public:
    // The cast holds because MakeCharacterRender supplies this type. The result is null until a
    // create message has arrived.
    CharNpcRecordingRender* Recorder() const { return static_cast<CharNpcRecordingRender*>(m_charRender); }

protected:
    CCharacterRender* MakeCharacterRender() override { return new CharNpcRecordingRender(); }
};

class CCharacterNpcTest : public testkit::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // Installed after the base set-up, so these file services are the ones in force during the
        // test.
        m_charNpcFileServices =
            std::make_unique<testkit::ScopedServices>(platform::Services{.files = &m_charNpcFiles});
        ResetClientStateForTests();
        InitDegreeTables();
    }
    void TearDown() override {
        ResetClientStateForTests();
        // Removed before the base fixture tears down its own set-up, and while m_charNpcFiles,
        // which the services point to, still exists.
        m_charNpcFileServices.reset();
        GraphicsFixture::TearDown();
    }

    // The numbers differ from those in MoveLook field by field, so a value taken from the wrong
    // record or left over from an earlier one is noticed.
    static STAND_ENTRY_INFO StandLook() {
        STAND_ENTRY_INFO entry;
        entry.id = 110000020;
        entry.job = 7;
        entry.sex = 1;
        entry.head = 12;
        entry.headgearBottom = 31;
        entry.headgearTop = 32;
        entry.headgearMid = 33;
        entry.headPalette = 4;
        entry.bodyPalette = 5;
        entry.robe = 6;
        entry.costume = 2;
        return entry;
    }
    // The sex is not set here; the tests therefore compare the renderer's sex with the npc's and
    // not with a number.
    static MOVE_ENTRY_INFO MoveLook() {
        MOVE_ENTRY_INFO entry;
        entry.id = 110000020;
        entry.job = 8;
        entry.head = 13;
        entry.headgearBottom = 41;
        entry.headgearTop = 42;
        entry.headgearMid = 43;
        entry.headPalette = 7;
        entry.bodyPalette = 8;
        entry.robe = 9;
        entry.costume = 3;
        return entry;
    }
    // Messages carry a record as an integer, so the record must stay alive until SendMsg returns.
    static intptr_t Ptr(const void* record) { return reinterpret_cast<intptr_t>(record); }

    // An empty client folder: every sprite load fails quietly.
    testkit::TempFolder m_charNpcClient;
    platform::PosixFileSystem m_charNpcFiles{m_charNpcClient.Path()};
    std::unique_ptr<testkit::ScopedServices> m_charNpcFileServices;
};

// `stand` chooses which record goes with the message; `creates` says whether a renderer must exist
// afterwards.
struct CharNpcMessageCase {
    int32_t message;
    bool stand;
    bool creates;
};

TEST_F(CCharacterNpcTest, OnlyCreateMessagesMakeTheRendererAndUpdatesNeedOne) {
    // Messages 4, 6 and 122 create the renderer; 3, 5 and 123 are updates and leave a new npc
    // without one.
    const std::vector<CharNpcMessageCase> cases = {
        {4, true, true},  {6, false, true},  {122, false, true},
        {3, true, false}, {5, false, false}, {123, false, false},
    };
    const STAND_ENTRY_INFO stand = StandLook();
    const MOVE_ENTRY_INFO move = MoveLook();
    for (const CharNpcMessageCase& c : cases) {
        SCOPED_TRACE(c.message);
        RecordingCharacterNpc npc;
        npc.SendMsg(nullptr, c.message, c.stand ? Ptr(&stand) : Ptr(&move), 0, 0, 0);
        ASSERT_EQ(npc.m_charRender != nullptr, c.creates);
        if (!c.creates) continue;
        const CCharacterRender& render = *npc.m_charRender;
        EXPECT_EQ(render.m_headgearBottom, c.stand ? 31 : 41);
        EXPECT_EQ(render.m_headgearTop, c.stand ? 32 : 42);
        EXPECT_EQ(render.m_headgearMid, c.stand ? 33 : 43);
        EXPECT_EQ(render.m_headPalette, c.stand ? 4 : 7);
        EXPECT_EQ(render.m_bodyPalette, c.stand ? 5 : 8);
        EXPECT_EQ(render.m_robe, c.stand ? 6 : 9);
        EXPECT_EQ(render.m_bodyStyle, c.stand ? 2 : 3);
        // Job, sex, head and position are compared with the npc's own fields, since the renderer
        // must agree with the npc whichever record was sent.
        EXPECT_EQ(render.m_job, npc.m_job);
        EXPECT_EQ(render.m_sex, npc.m_sex);
        EXPECT_EQ(render.m_head, npc.m_entryValue);
        EXPECT_FLOAT_EQ(render.m_pos.x, npc.m_pos.x);
    }
}

TEST_F(CCharacterNpcTest, UpdatesRefreshTheLookButASecondCreateChangesNothing) {
    const STAND_ENTRY_INFO stand = StandLook();
    const MOVE_ENTRY_INFO move = MoveLook();
    RecordingCharacterNpc npc;
    npc.SendMsg(nullptr, 4, Ptr(&stand), 0, 0, 0);
    CCharacterRender* render = npc.m_charRender;
    // Message 6 would create a renderer, but one exists: the pointer and the stand look (32) both
    // remain. Message 5 carries the same record as an update and brings in 42.
    npc.SendMsg(nullptr, 6, Ptr(&move), 0, 0, 0);
    EXPECT_EQ(npc.m_charRender, render);
    EXPECT_EQ(render->m_headgearTop, 32);
    npc.SendMsg(nullptr, 5, Ptr(&move), 0, 0, 0);
    EXPECT_EQ(render->m_headgearTop, 42);
    npc.SendMsg(nullptr, 3, Ptr(&stand), 0, 0, 0);
    EXPECT_EQ(render->m_headgearTop, 32);
}

TEST_F(CCharacterNpcTest, StandEntryShowsTheNpcAndTakesItsId) {
    STAND_ENTRY_INFO stand = StandLook();
    RecordingCharacterNpc npc;
    // Hidden beforehand, so the 1 below can only come from the message.
    npc.m_visible = 0;
    npc.SendMsg(nullptr, 4, Ptr(&stand), 0, 0, 0);
    EXPECT_EQ(npc.m_visible, 1);
    EXPECT_EQ(npc.m_id, 110000020);
}

TEST_F(CCharacterNpcTest, RenderHandsTheFrameToTheRendererAndPicksWhenALayerWasDrawn) {
    const STAND_ENTRY_INFO stand = StandLook();
    RecordingCharacterNpc npc;
    npc.SendMsg(nullptr, 4, Ptr(&stand), 0, 0, 0);
    // Distinct numbers, so the recorded triple shows that the action comes first and the frame
    // second.
    npc.m_curAction = 17;
    npc.m_curFrame = 3;
    npc.Render(C3dMatrix());
    ASSERT_EQ(npc.Recorder()->renders.size(), 1u);
    EXPECT_EQ(npc.Recorder()->renders[0], (std::array<int32_t, 3>{17, 3, npc.m_pickable}));
    EXPECT_TRUE(npc.HasPickRect());
    EXPECT_FLOAT_EQ(npc.GetPickRect().right, 30.0f);
    EXPECT_EQ(npc.m_screenX, 123);
    EXPECT_EQ(npc.m_screenY, 45);

    // With no layer drawn the npc gets no pick rectangle, yet the screen point is still taken
    // over.
    RecordingCharacterNpc bare;
    bare.SendMsg(nullptr, 4, Ptr(&stand), 0, 0, 0);
    bare.Recorder()->drawsLayers = false;
    bare.Render(C3dMatrix());
    EXPECT_FALSE(bare.HasPickRect());
    EXPECT_EQ(bare.m_screenX, 123);
}

TEST_F(CCharacterNpcTest, NothingIsDrawnWithoutRendererOrWhileHidden) {
    const STAND_ENTRY_INFO stand = StandLook();
    RecordingCharacterNpc updatedFirst;
    // A marker no renderer answers with; if it is still there after Render, nothing was copied
    // back.
    updatedFirst.m_screenX = -5;
    updatedFirst.SendMsg(nullptr, 3, Ptr(&stand), 0, 0, 0);
    updatedFirst.Render(C3dMatrix());
    EXPECT_EQ(updatedFirst.m_screenX, -5);

    RecordingCharacterNpc hidden;
    hidden.SendMsg(nullptr, 4, Ptr(&stand), 0, 0, 0);
    hidden.m_screenX = -5;
    // Here a renderer exists, but the npc is not shown, so the renderer must not even be called.
    hidden.m_shown = 0;
    hidden.Render(C3dMatrix());
    EXPECT_TRUE(hidden.Recorder()->renders.empty());
    EXPECT_EQ(hidden.m_screenX, -5);
}

TEST_F(CCharacterNpcTest, BodyByJobLoadsNoSprite) {
    CCharacterNpc npc;
    // The resources held before the job change must be the very same pointers afterwards; only the
    // job number changes.
    CSprRes* const sprite = npc.GetSprRes();
    CActRes* const action = npc.GetActRes();
    npc.SetJob(1002);
    EXPECT_EQ(npc.GetSprRes(), sprite);
    EXPECT_EQ(npc.GetActRes(), action);
    EXPECT_EQ(npc.m_job, 1002);
}

}  // namespace
