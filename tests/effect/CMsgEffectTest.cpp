/*
 * Drives message effects through the messages actors send them and then through OnProcess,
 * checking position, zoom, alpha, frame and return value as the clock is moved by hand. Make and
 * MakeDigit send the master message first, since the kind it carries decides how the later set-up,
 * digit and attach messages act. Timing runs in ticks of 24 ms from the start stamped at set-up,
 * and a false return from OnProcess means the effect has ended. An attached effect holds a plain
 * pointer to the fixture's m_master and messages it on destruction, which Detach prevents.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/CMsgEffect.h"
#include "mode/CGameMode.h"
#include "resource/CActRes.h"
#include "support/ActionWriter.h"
#include "support/ClientFolderTest.h"

namespace {

using testkit::ActionFileClip;
using testkit::ActionFileMotion;
using testkit::ActionWriter;

// The fixture stores this as the client's own m_aid. The emotion test gives the master either this
// id or 7 to tell the player's own effect from somebody else's.
constexpr int32_t kMsgEffectPlayerAid = 100;

// A render object standing in for the master: it records the messages it gets.
class MsgEffectMaster : public CRenderObject {
public:
    // Both vectors grow by one entry per message, so senders[i] is the sender of received[i]. The
    // base class is not called, so a message has no effect beyond being noted.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        received.push_back(message);
        senders.push_back(sender);
        return 0;
    }
    int32_t Count(int32_t message) const {
        int32_t count = 0;
        for (int32_t entry : received) count += entry == message ? 1 : 0;
        return count;
    }
    std::vector<int32_t> received;
    std::vector<CGameObject*> senders;
};

// A game mode that records the messages it is sent.
class MsgEffectMode : public CGameMode {
public:
    // Replaces the game mode's own handling, so an effect's message to the mode is noted and
    // starts nothing else.
    intptr_t SendMsg(int32_t message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        messages.push_back(message);
        return 0;
    }
    std::vector<int32_t> messages;
};

// Googletest builds a new fixture for each test, so clock moves and changes to the master do not
// carry over. The client state and the live game mode are global and have to be put back by the
// destructor.
class MsgEffectTest : public testkit::ClientFolderTest {
protected:
    MsgEffectTest() {
        // The reset has to come before m_aid is written, or it would undo it.
        ResetClientStateForTests();
        InitDegreeTables();
        GetClientState().m_aid = kMsgEffectPlayerAid;
        m_clock.AdvanceMilliseconds(50000);
        m_savedMode = g_liveGameMode;
        // The live mode is a global pointer to a member of this fixture. The earlier value is kept
        // so that the destructor can put it back before m_mode is destroyed.
        SetLiveGameMode(&m_mode);
        m_mode.m_world = &m_world;
        m_master.m_pos = C3dVector{10.0f, -4.0f, 20.0f};
        // An act file of 40 actions with 10 frames each, 4 ticks a frame.
        ActionWriter writer(0x0205);
        // Ten frames of 4 ticks at 24 ms make one pass of an action last 960 ms. The play-once,
        // emotion and looping tests build their clock steps on that number.
        for (int32_t action = 0; action < 40; ++action) writer.Action(std::vector<ActionFileMotion>(10));
        WriteDataFile("sprite/tenframes.act", writer.Bytes());
        // An EXPECT and not an ASSERT, because the ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(m_act.Load("sprite\\tenframes.act"));
    }
    ~MsgEffectTest() override {
        SetLiveGameMode(m_savedMode);
        ResetClientStateForTests();
    }

    // A new object of `kind` set up at `point` with `action` (message 22,
    // then 14), following m_master when `follow` is set.
    std::unique_ptr<CMsgEffect> Make(int32_t kind, const C3dVector& point, bool follow, int32_t action = 0) {
        auto object = std::make_unique<CMsgEffect>();
        // Swapping m_actRes later therefore needs a matching Release of m_act, as the
        // mirrored-clip test does.
        m_act.AddRef();  // the object gives its use back
        object->m_actRes = &m_act;
        object->SendMsg(nullptr, CMsgEffect::kMsgMaster, m_master.m_id, kind, 0, 0);
        // The point travels as an address inside an integer argument, so it must be alive for the
        // length of this call. The action number goes in the third argument.
        object->SendMsg(nullptr, CMsgEffect::kMsgSetUp, reinterpret_cast<intptr_t>(&point), 0, action, 0);
        // Attaching takes the master from the sender argument, not from the id sent earlier.
        // Without this message the effect knows its master's id but runs without a master.
        if (follow) object->SendMsg(&m_master, CMsgEffect::kMsgAttach, 0, 0, 0, 0);
        return object;
    }
    // A digit object of `kind` the way the actors make them.
    std::unique_ptr<CMsgEffect> MakeDigit(int32_t kind, int32_t digit, int32_t offset) {
        // No action file is given here, so digit kinds have to work without one; the frame they
        // show is the digit itself. Digits are attached in every case, so a test must call Detach
        // unless it wants the leaving message sent or has already reported the master gone.
        auto object = std::make_unique<CMsgEffect>();
        object->SendMsg(nullptr, CMsgEffect::kMsgMaster, m_master.m_id, kind, 0, 0);
        object->SendMsg(nullptr, CMsgEffect::kMsgDigit, reinterpret_cast<intptr_t>(&m_master.m_pos), digit,
                        offset, 0);
        object->SendMsg(&m_master, CMsgEffect::kMsgAttach, 0, 0, 0, 0);
        return object;
    }
    // Lets the object go without telling the master, for objects whose
    // master is a local of the test.
    static void Detach(CMsgEffect& object) { object.m_master = nullptr; }

    MsgEffectMode m_mode;
    // Takes the address of m_mode, so it has to stay declared after it: members are built in
    // declaration order.
    CWorld m_world{&m_mode};
    CGameMode* m_savedMode = nullptr;
    MsgEffectMaster m_master;
    CActRes m_act;
};

// ---- Timed kinds: one process call after `ms`, from a fresh object ----

struct MsgEffectTimedCase {
    const char* name;
    int32_t kind;
    bool digit;  // made through message 64, else message 14
    // Time since set-up; 24 ms are one tick, so 1944 is tick 81, the first whole tick past a limit
    // of 80.
    double ms;
    float rise;  // expected baseY - y
    float zoom;
    int32_t alpha;
    // Expected result of OnProcess. The limit tick itself still counts as alive: kind 13 is kept
    // at 80 ticks and ends at 81.
    bool kept;
};

// The rows follow straight lines in the tick count t. Kind 13 rises 0.54 t and fades as 250 - 3 t:
// at t = 10 that is 5.4 and 220. Kind 22 rises 0.1 t and its alpha fits 250 - 8 (t - 90) late on:
// 170 at t = 100 and 2 at t = 121. Kind 114 rises 0.18 t, fades as 250 - 2 t and shrinks from 5 by
// 0.24 a tick, giving 2.6 at t = 10, with a floor of 1.
TEST_F(MsgEffectTest, TimedKindsRiseFadeAndEndOnTheirTickCount) {
    // y grows downward: `rise` is how far above its start the sprite is.
    const std::vector<MsgEffectTimedCase> cases = {
        {"13 start", 13, false, 0.0, 0.0f, 1.0f, 250, true},
        {"13 at 10 ticks", 13, false, 240.0, 5.4f, 1.0f, 220, true},
        {"13 at 80 ticks", 13, false, 1920.0, 43.2f, 1.0f, 10, true},
        {"13 after 80 ticks", 13, false, 1944.0, 43.74f, 1.0f, 7, false},
        {"22 at 50 ticks", 22, true, 1200.0, 5.0f, 3.0f, 250, true},
        {"22 at 100 ticks", 22, true, 2400.0, 10.0f, 3.0f, 170, true},
        {"22 after 120 ticks", 22, true, 2904.0, 12.1f, 3.0f, 2, false},
        // 250 - 320 is below 0: the alpha stays at 0 instead of wrapping.
        {"22 late call at 130 ticks", 22, true, 3120.0, 13.0f, 3.0f, 0, false},
        {"114 at 10 ticks", 114, true, 240.0, 1.8f, 2.6f, 230, true},
        {"114 at 50 ticks", 114, true, 1200.0, 9.0f, 1.0f, 150, true},
        {"114 after 120 ticks", 114, true, 2904.0, 21.78f, 1.0f, 8, false},
        {"25 at 100 ticks", 25, false, 2400.0, 25.0f, 2.0f, 130, true},
        {"25 at 120 ticks", 25, false, 2880.0, 27.0f, 2.0f, 0, true},
        {"25 after 120 ticks", 25, false, 2904.0, 27.1f, 2.0f, 0, false},
    };
    for (const MsgEffectTimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const C3dVector point{0.0f, 0.0f, 0.0f};
        std::unique_ptr<CMsgEffect> object = c.digit ? MakeDigit(c.kind, 3, 0) : Make(c.kind, point, false);
        if (c.kind == 22) object->m_zoom = 0.5f;  // as the actor shows running totals
        // Read after set-up, so the lift that set-up adds above the point is not part of the
        // measured rise.
        const float baseY = object->m_baseY;
        m_clock.AdvanceMilliseconds(c.ms);
        // This call does the work that the next three checks read, so it must come first. The
        // final call still updates the sprite before returning false: kind 13 shows alpha 7 on the
        // call that ends it.
        EXPECT_EQ(object->OnProcess(), c.kept);
        EXPECT_NEAR(baseY - object->m_pos.y, c.rise, 1e-3f);
        EXPECT_NEAR(object->m_zoom, c.zoom, 1e-4f);
        EXPECT_EQ(object->GetAlpha(), c.alpha);
        // Winds the clock back so that the next case is set up at the same time as this one.
        m_clock.AdvanceMilliseconds(-c.ms);
        Detach(*object);
    }
}

TEST_F(MsgEffectTest, SetUpPlacesEachKindAboveThePointAndStampsTheStart) {
    struct SetUpCase {
        int32_t kind;
        // Expected lift above the point; y grows downward, so a lift of 12 turns y = -30 into -42.
        // A value of -1 marks a kind whose position set-up leaves at 0.
        float rise;
        float zoom;
        int32_t depthBias;
        int32_t frame;
        uint8_t visible;
        uint32_t colour;
    };
    const std::vector<SetUpCase> cases = {
        {13, 12.0f, 5.0f, -5, 0, 1, 0xFFFFFFFF}, {15, 12.0f, 3.0f, -5, 1, 1, 0xFFAAAAAA},
        {25, 12.0f, 3.0f, -5, 1, 1, 0xFFAAAAAA}, {19, 12.0f, 1.0f, -5, 0, 1, 0xFFFFFFFF},
        {24, 2.0f, 1.0f, -5, 0, 1, 0xFFFFFFFF},  {6, 0.0f, 1.0f, 5, 0, 1, 0xFFFFFFFF},
        {0, 20.0f, 1.0f, -1, 0, 1, 0xFFFFFFFF},  {11, -1.0f, 1.0f, -1, 1, 0, 0xFFFFFFFF},
    };
    const C3dVector point{1.0f, -30.0f, 2.0f};
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CMsgEffect> object = Make(c.kind, point, false);
        if (c.rise >= 0.0f) {
            EXPECT_FLOAT_EQ(object->m_pos.y, point.y - c.rise);
        } else {
            EXPECT_FLOAT_EQ(object->m_pos.y, 0.0f);  // timers are not placed
        }
        EXPECT_FLOAT_EQ(object->m_zoom, c.zoom);
        EXPECT_EQ(object->m_depthBias, c.depthBias);
        EXPECT_EQ(object->m_curFrame, c.frame);
        EXPECT_EQ(object->m_visible, c.visible);
        EXPECT_EQ(object->m_color, c.colour);
        // Exact equality holds because the clock moves only when a test advances it. The tick
        // counts in the other tests are measured from this stamp.
        EXPECT_EQ(object->m_actionStartTime, GetObjectTime());
    }
}

TEST_F(MsgEffectTest, MasterMessageSetsTheLookOfEachKind) {
    struct LookCase {
        int32_t kind;
        uint8_t flat;
        int32_t depthBias;
        uint8_t shadow;
        float shadowScale;
        uint32_t colour;
    };
    const std::vector<LookCase> cases = {
        {3, 0, 0, 1, 1.0f, 0xFFFFFFFF},  {31, 0, 0, 1, 1.0f, 0xFFFFFFFF},  {27, 0, 0, 1, 2.0f, 0xFFFFFFFF},
        {4, 1, -1, 0, 1.0f, 0x7FFF0000}, {7, 0, 5, 0, 1.0f, 0x7FFFFFFF},   {5, 0, 5, 0, 1.0f, 0xFFFFFFFF},
        {18, 0, 0, 0, 1.0f, 0xFFFFFFFF}, {16, 1, -1, 0, 1.0f, 0xFFFFFFFF},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // A bare object without an action file or a set-up message, so the values checked below
        // come from the constructor and the master message alone.
        CMsgEffect object;
        // Starting from a known 1 shows which kinds touch the factor: kind 27 ends at 2, while the
        // other kinds listed are expected to still read 1.
        object.m_shadowFactor = 1.0f;
        object.SendMsg(nullptr, CMsgEffect::kMsgMaster, 55, c.kind, 0, 0);
        EXPECT_EQ(object.m_masterId, 55);
        EXPECT_EQ(object.m_kind, c.kind);
        EXPECT_EQ(object.m_lyingDepth, c.flat);
        EXPECT_EQ(object.m_depthBias, c.depthBias);
        EXPECT_EQ(object.m_hasShadow, c.shadow);
        EXPECT_FLOAT_EQ(object.m_shadowFactor, c.shadowScale);
        EXPECT_EQ(object.m_color, c.colour);
    }
}

// The digits, the rising and bouncing messages and the falcon play no
// frame sounds; the digits, the messages and the flash are drawn over the
// actors.
TEST_F(MsgEffectTest, EachKindPlaysFrameSoundsAndIsDrawnOverTheActorsByItsOwnRule) {
    const struct {
        int32_t kind;
        bool playsSounds;
        bool overActors;
    } cases[] = {
        {0, true, false},   {1, true, false},   {3, true, false},   {4, true, false},   {6, true, false},
        {11, true, false},  {12, true, false},  {13, false, true},  {14, false, true},  {15, false, true},
        {16, false, true},  {17, false, true},  {18, false, false}, {19, true, false},  {21, false, true},
        {22, false, true},  {23, true, false},  {24, true, true},   {25, false, true},  {26, true, false},
        {27, true, false},  {33, true, false},  {113, true, false}, {114, false, false}, {115, true, false},
    };
    for (const auto& test : cases) {
        std::unique_ptr<CMsgEffect> object = Make(test.kind, C3dVector{1.0f, 2.0f, 3.0f}, false);
        // With -1 as the starting mark, a kind that handles frame sounds has to overwrite it in a
        // single call, even at tick 0, and the other kinds must leave it alone.
        object->m_soundFrame = -1;
        object->OnProcess();
        EXPECT_EQ(object->m_soundFrame != -1, test.playsSounds) << "kind " << test.kind;
        // Compares the whole flag word, so a kind that sets a further bit fails here as well.
        EXPECT_EQ(object->m_renderFlags, test.overActors ? 0x200 : 0) << "kind " << test.kind;
    }
}

TEST_F(MsgEffectTest, BouncingDigitDriftsAwayFromTheMastersFacingAndPeaksAfterThirtyTicks) {
    m_master.m_rotation = 100.0f;
    // Kind 16 showing digit 4 with a sideways shift of 8. The shift is kept in m_xShift and does
    // not enter m_pos, whose x below is the master's x plus drift alone.
    std::unique_ptr<CMsgEffect> digit = MakeDigit(16, 4, 8);
    EXPECT_EQ(digit->m_curFrame, 4);
    EXPECT_EQ(digit->m_xShift, 8);
    const float baseY = digit->m_baseY;
    EXPECT_FLOAT_EQ(baseY, m_master.m_pos.y - 12.0f);

    EXPECT_TRUE(digit->OnProcess());
    // Rotation 100 lies in the quarter from 90 to 180, which drifts towards negative x and
    // negative z at 0.5.
    EXPECT_FLOAT_EQ(digit->m_driftX, -0.5f);
    EXPECT_FLOAT_EQ(digit->m_driftZ, -0.5f);
    // At tick 0 the offset is already three times the drift, 3 * 0.5 = 1.5. It then grows by a
    // third of the drift per tick, so at tick 30 it is 1.5 + 0.5 * 10 = 6.5.
    EXPECT_FLOAT_EQ(digit->m_pos.x, m_master.m_pos.x - 1.5f);
    // Eight units below the base, because y grows downward; the climb starts from there.
    EXPECT_FLOAT_EQ(digit->m_pos.y, baseY + 8.0f);
    EXPECT_EQ(digit->m_renderFlags, 0x200);

    // The bounce term is 4/3 from the second call on.
    m_clock.AdvanceMilliseconds(30 * 24.0);
    EXPECT_TRUE(digit->OnProcess());
    EXPECT_NEAR(digit->m_pos.x, m_master.m_pos.x - 6.5f, 1e-4f);
    EXPECT_NEAR(digit->m_pos.z, m_master.m_pos.z - 6.5f, 1e-4f);
    const float peak = digit->m_pos.y;
    // The climb is (2 - t/30) t, which is 30 at t = 30, its highest value. The bounce term then
    // puts the sprite 4/3 lower.
    EXPECT_NEAR(peak, baseY + 8.0f - 30.0f + 4.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(digit->m_zoom, 1.3f);
    // 250 - 3.4 * 30 = 148.
    EXPECT_EQ(digit->GetAlpha(), 148);
    // The steps are relative, so the calls fall on ticks 29 and 31. The climb there is about 29.97
    // instead of 30, a larger y and so a lower sprite. The clock is left at tick 31, which the
    // later sum relies on.
    for (double ms : {-24.0, 48.0}) {  // one tick before and after: lower on both sides
        m_clock.AdvanceMilliseconds(ms);
        digit->OnProcess();
        EXPECT_GT(digit->m_pos.y, peak);
    }
    // The anchor follows the master while it lives.
    m_master.m_pos.x += 10.0f;
    digit->OnProcess();
    EXPECT_FLOAT_EQ(digit->m_move.x, m_master.m_pos.x);

    // Takes the clock from tick 31 to exactly 1680 ms, or 70 ticks, after set-up. That moment is
    // still alive, and one millisecond more ends the digit.
    m_clock.AdvanceMilliseconds(1680.0 - 31 * 24.0);
    EXPECT_TRUE(digit->OnProcess());
    m_clock.AdvanceMilliseconds(1.0);
    EXPECT_FALSE(digit->OnProcess());
    Detach(*digit);
}

// The quarters from 0 give the signs (-, +), (-, -), (+, -) and (+, +) for x and z. The rows at
// 89.9 and 90 pin the border between the first two, and the one at 270 shows that a border belongs
// to the upper quarter. Kinds 14 and 21 drift at 0.8, kind 15 at 0.5.
TEST_F(MsgEffectTest, DriftDirectionFollowsTheQuarterOfTheMastersRotation) {
    struct DriftCase {
        int32_t kind;
        float rotation;
        float x;
        float z;
    };
    const std::vector<DriftCase> cases = {
        {14, 0.0f, -0.8f, 0.8f},   {14, 89.9f, -0.8f, 0.8f}, {21, 90.0f, -0.8f, -0.8f},
        {14, 200.0f, 0.8f, -0.8f}, {14, 270.0f, 0.8f, 0.8f}, {15, 300.0f, 0.5f, 0.5f},
    };
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(c.rotation);
        m_master.m_rotation = c.rotation;
        const C3dVector point{};
        // Kind 15 is not a digit kind, so it goes through the set-up message and is attached by
        // the follow argument.
        std::unique_ptr<CMsgEffect> object =
            c.kind == 15 ? Make(c.kind, point, true) : MakeDigit(c.kind, 1, 0);
        object->OnProcess();
        EXPECT_FLOAT_EQ(object->m_driftX, c.x);
        EXPECT_FLOAT_EQ(object->m_driftZ, c.z);
        Detach(*object);
    }
}

TEST_F(MsgEffectTest, BouncingKindsShrinkFadeAndAnimateByKind) {
    // One call on a fresh object after `ticks`, the master facing 0 degrees
    // (drift -v on x, +v on z). Digits start at zoom 5, kind 15 at zoom 3
    // with frame 1; y = baseY + 8 - (2 - t/30) t on a first call.
    struct BounceCase {
        int32_t kind;
        double ticks;
        float dx;  // x - master x
        float zoom;
        int32_t alpha;
        int32_t frame;
    };
    // Worked for kind 14 at t = 20: the zoom 5 - 4.8 = 0.2 is raised to the floor 1.2, and the
    // alpha is 250 - 68 = 182. For kind 15 at t = 18: 255 - 62.1 = 192.9 is cut to 192, and
    // trunc(9) gives frame 9.
    const std::vector<BounceCase> cases = {
        // 14: v 0.8; zoom 5 - 0.24 t down to 1.2; alpha 250 - 3.4 t.
        {14, 10.0, -0.8f * (10.0f / 3.0f) - 2.4f, 2.6f, 216, 3},
        {14, 20.0, -0.8f * (20.0f / 3.0f) - 2.4f, 1.2f, 182, 3},
        // 21: as 14.
        {21, 20.0, -0.8f * (20.0f / 3.0f) - 2.4f, 1.2f, 182, 3},
        // 16: v 0.5; zoom floor 1.3.
        {16, 10.0, -0.5f * (10.0f / 3.0f) - 1.5f, 2.6f, 216, 3},
        {16, 20.0, -0.5f * (20.0f / 3.0f) - 1.5f, 1.3f, 182, 3},
        // 15: v 0.5; zoom 3 - 0.144 t down to 1.0; alpha 255 - 3.45 t;
        // frame trunc(0.5 t) mod 10.
        {15, 10.0, -0.5f * (10.0f / 3.0f) - 1.5f, 1.56f, 220, 5},
        {15, 18.0, -0.5f * 6.0f - 1.5f, 1.0f, 192, 9},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.ticks);
        m_master.m_rotation = 0.0f;
        const C3dVector point{};
        std::unique_ptr<CMsgEffect> object = c.kind == 15 ? Make(c.kind, point, true) : MakeDigit(c.kind, 3, 0);
        m_clock.AdvanceMilliseconds(24.0 * c.ticks);
        EXPECT_TRUE(object->OnProcess());
        const float t = static_cast<float>(c.ticks);
        EXPECT_NEAR(object->m_pos.x - m_master.m_pos.x, c.dx, 1e-4f);
        // In the first quarter z drifts by the same amount as x with the opposite sign, so one
        // expected value serves both.
        EXPECT_NEAR(object->m_pos.z - m_master.m_pos.z, -c.dx, 1e-4f);
        // The bounce term of 4/3 is absent because this is the object's first call; a second call
        // at the same tick would not match.
        EXPECT_NEAR(object->m_pos.y, object->m_baseY + 8.0f - (2.0f - t / 30.0f) * t, 1e-3f);
        EXPECT_NEAR(object->m_zoom, c.zoom, 1e-4f);
        EXPECT_EQ(object->GetAlpha(), c.alpha);
        EXPECT_EQ(object->m_curFrame, c.frame);
        m_clock.AdvanceMilliseconds(-24.0 * c.ticks);
        Detach(*object);
    }

    // Kind 15 holds its last frame once reached: at tick 20 trunc(0.5 t) mod 10 would be 0.
    const C3dVector point{};
    std::unique_ptr<CMsgEffect> message = Make(15, point, true);
    // Tick 18 reaches frame 9, the last of the ten. The call has to be made there, since holding
    // the frame depends on it having been reached.
    m_clock.AdvanceMilliseconds(24.0 * 18);
    message->OnProcess();
    m_clock.AdvanceMilliseconds(24.0 * 2);
    message->OnProcess();
    EXPECT_EQ(message->m_curFrame, 9);
    Detach(*message);
}

TEST_F(MsgEffectTest, MasterGoneKeepsOnlyTheKindsThatLiveWithoutAMaster) {
    const std::vector<int32_t> keptKinds = {6, 13, 14, 15, 16, 17, 21, 22, 25};
    const std::vector<int32_t> endedKinds = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 18, 19, 20, 23,
                                             24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 114};
    const C3dVector point{};
    for (bool kept : {true, false}) {
        for (int32_t kind : kept ? keptKinds : endedKinds) {
            SCOPED_TRACE(kind);
            std::unique_ptr<CMsgEffect> object = Make(kind, point, true);
            // It is the loss that ends a kind, not the lack of a master: kind 4, for one, keeps
            // running in the looping test, where it was never attached. The clock stands still
            // here, so a false result cannot come from a played-out action.
            object->SendMsg(nullptr, CMsgEffect::kMsgMasterGone, 0, 0, 0, 0);
            EXPECT_EQ(object->m_master, nullptr);
            EXPECT_EQ(object->OnProcess(), kept);
        }
    }
    // Checked after the objects have been destroyed, so it also shows that the destructor sends
    // nothing once the master has been reported gone.
    EXPECT_TRUE(m_master.received.empty());
}

TEST_F(MsgEffectTest, FlyToIsOnlyForTheFlierAndTheWolves) {
    const C3dVector point{};
    const C3dVector target{100.0f, 0.0f, 0.0f};
    for (int32_t kind : {16, 3, 27}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CMsgEffect> object = Make(kind, point, false);
        // A non-zero count makes the reset visible: a kind that accepts the message restarts at 0,
        // one that ignores it keeps 5.
        object->m_stepCount = 5;
        object->SendMsg(nullptr, CMsgEffect::kMsgFlyTo, reinterpret_cast<intptr_t>(&target), 0, 0, 0);
        EXPECT_EQ(object->m_moving, kind == 27 ? 1 : 0);
        EXPECT_EQ(object->m_stepCount, kind == 27 ? 0 : 5);
    }
}

TEST_F(MsgEffectTest, DigitMessageTakesOnlyDigitKindsAndKnownDigits) {
    // Digit 12 is out of range and leaves frame 0, while 11 is still accepted as a frame.
    std::unique_ptr<CMsgEffect> outside = MakeDigit(14, 12, 0);
    EXPECT_EQ(outside->m_curFrame, 0);
    std::unique_ptr<CMsgEffect> sign = MakeDigit(14, 11, 0);
    EXPECT_EQ(sign->m_curFrame, 11);
    std::unique_ptr<CMsgEffect> total = MakeDigit(22, 5, 0);
    // Kind 22 is lifted 27 above the point, against 12 for kind 16.
    EXPECT_FLOAT_EQ(total->m_pos.y, m_master.m_pos.y - 27.0f);
    // Kind 13 does not take digits: the object becomes visible, but neither the digit 5 nor the
    // shift of 12 is stored.
    std::unique_ptr<CMsgEffect> other = MakeDigit(13, 5, 12);
    EXPECT_EQ(other->m_visible, 1);
    EXPECT_EQ(other->m_xShift, 0);
    EXPECT_EQ(other->m_curFrame, 0);
    for (CMsgEffect* object : {outside.get(), sign.get(), total.get(), other.get()}) Detach(*object);
}

TEST_F(MsgEffectTest, PlayOnceKindsEndAfterTheirLastFrame) {
    const C3dVector point{};
    std::unique_ptr<CMsgEffect> once = Make(0, point, false);
    // An ASSERT, because the sums below mean nothing unless a frame lasts 4 ticks.
    ASSERT_FLOAT_EQ(once->m_motionSpeed, 4.0f);
    m_clock.AdvanceMilliseconds(24.0 * 4 * 7);
    EXPECT_TRUE(once->OnProcess());
    EXPECT_EQ(once->m_curFrame, 7);
    // Brings the total to 959 ms, one short of the full pass, so frame 9 still shows. The next
    // millisecond makes 960 and ends the effect.
    m_clock.AdvanceMilliseconds(24.0 * 4 * 3 - 1.0);
    EXPECT_TRUE(once->OnProcess());
    EXPECT_EQ(once->m_curFrame, 9);
    m_clock.AdvanceMilliseconds(1.0);
    EXPECT_FALSE(once->OnProcess());

    // Kind 6 runs 1.2 frames a tick whatever the action's delay: ten frames in 200 ms.
    std::unique_ptr<CMsgEffect> smoke = Make(6, point, false);
    // At 1.2 frames a tick a frame lasts 20 ms, so 199 ms is frame 9.95, shown as 9. The 2 ms that
    // follow pass the end at 200.
    m_clock.AdvanceMilliseconds(199.0);
    EXPECT_TRUE(smoke->OnProcess());
    EXPECT_EQ(smoke->m_curFrame, 9);
    m_clock.AdvanceMilliseconds(2.0);
    EXPECT_FALSE(smoke->OnProcess());
}

// The looping kinds show frame (ticks / 4) mod 10 of the fixture's action
// and never end by themselves, with or without a master; the kinds around
// them in number step otherwise.
TEST_F(MsgEffectTest, LoopingKindsWrapTheirFramesWithoutAMaster) {
    const C3dVector point{};
    const struct {
        int32_t kind;
        bool loops;
    } cases[] = {
        {3, false},  {4, true},   {5, true},   {6, false},  {7, true},   {8, true},   {9, true},
        {10, true},  {11, false}, {19, false}, {23, false}, {26, true},  {27, false}, {28, true},
        {29, true},  {30, true},  {31, false}, {32, true},  {33, true},  {34, true},  {35, true},
        {36, true},  {37, true},  {38, false}, {113, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CMsgEffect> object = Make(c.kind, point, false);
        // A stale frame of 5 makes sure that reading 3 afterwards means OnProcess worked it out on
        // this call.
        object->m_curFrame = 5;
        m_clock.AdvanceMilliseconds(24.0 * 4 * 13);  // frame 13 of 10 wraps to 3
        const bool kept = object->OnProcess();
        if (c.loops) {
            EXPECT_TRUE(kept);
            EXPECT_EQ(object->m_curFrame, 3);
        } else {
            EXPECT_NE(object->m_curFrame, 3);
        }
    }
}

TEST_F(MsgEffectTest, TheOwnEmotionTellsTheGameModeWhenItEnds) {
    const C3dVector point{};
    for (int32_t masterId : {kMsgEffectPlayerAid, 7}) {
        SCOPED_TRACE(masterId);
        m_mode.messages.clear();
        // Has to be set before Make, which sends this id to the effect in the master message.
        m_master.m_id = masterId;
        std::unique_ptr<CMsgEffect> emotion = Make(1, point, true);
        // 40 ticks are ten frames of 4, the whole action, so this first call already ends the
        // emotion. The mode hears of it only when the id equals the client's own m_aid.
        m_clock.AdvanceMilliseconds(24.0 * 40);
        EXPECT_FALSE(emotion->OnProcess());
        EXPECT_EQ(m_mode.messages.size(), masterId == kMsgEffectPlayerAid ? 1u : 0u);
        if (!m_mode.messages.empty()) {
            EXPECT_EQ(m_mode.messages[0], CMsgEffect::kModeMsgEmotionEnded);
        }
        Detach(*emotion);
    }
}

TEST_F(MsgEffectTest, HeldEmotionIsRedOnFrameFifteenAndNeverEndsByItself) {
    const C3dVector point{};
    // The requested action is a marker and not the one that gets played: set-up turns it into base
    // action 10 together with a state of its own and a red colour.
    std::unique_ptr<CMsgEffect> emotion = Make(1, point, true, CMsgEffect::kHeldEmotionAction);
    EXPECT_EQ(emotion->m_baseAction, 10);
    EXPECT_EQ(emotion->m_state, CMsgEffect::kHeldEmotionState);
    EXPECT_EQ(emotion->m_color, 0xFFFF0000u);
    m_clock.AdvanceMilliseconds(60000.0);
    EXPECT_TRUE(emotion->OnProcess());
    // The frame is fixed at 15 and does not follow the clock or the frame count; the fixture's
    // actions have ten frames.
    EXPECT_EQ(emotion->m_curFrame, 15);
    EXPECT_EQ(emotion->m_color, 0xFFFA5050u);
    // It sits 10 above its master instead of 20.
    EXPECT_FLOAT_EQ(emotion->m_pos.y, m_master.m_pos.y - 10.0f);
    // The end message is what stops a held emotion, as a minute on the clock did not.
    emotion->SendMsg(nullptr, CMsgEffect::kMsgEnd, 0, 0, 0, 0);
    EXPECT_FALSE(emotion->OnProcess());
    Detach(*emotion);
}

TEST_F(MsgEffectTest, HeldEmotionShowsFrameFifteenUnmirrored) {
    // Action 10 with 16 frames; frame 15 holds two mirrored clips.
    ActionFileClip mirrored;
    mirrored.clip.spriteIndex = 0;
    mirrored.clip.flags = 1;
    std::vector<ActionFileMotion> frames(16);
    frames[15].clips = {mirrored, mirrored};
    ActionWriter writer(0x0205);
    // Ten one-frame fillers, so that the next action written gets index 10, the base action of a
    // held emotion.
    for (int32_t action = 0; action < 10; ++action) writer.Action(std::vector<ActionFileMotion>(1));
    writer.Action(frames);
    WriteDataFile("sprite/heldemotion.act", writer.Bytes());
    // Declared before the emotion, so it is destroyed after it and still exists when the emotion
    // gives back its use.
    CActRes act;
    ASSERT_TRUE(act.Load("sprite\\heldemotion.act"));
    // Confirms that the file was read with the mirror bit set; otherwise the cleared bit below
    // would prove nothing.
    ASSERT_EQ(act.GetMotion(10, 15).GetClip(0).flags & 1u, 1u);

    const C3dVector point{};
    std::unique_ptr<CMsgEffect> emotion = Make(1, point, true, CMsgEffect::kHeldEmotionAction);
    act.AddRef();  // the object gives its use back
    emotion->m_actRes = &act;
    // Gives back the use that Make took, since the emotion no longer points at m_act and cannot do
    // it.
    m_act.Release();
    EXPECT_TRUE(emotion->OnProcess());
    EXPECT_EQ(emotion->m_curFrame, 15);
    // The bit is cleared in the loaded resource itself, not in a copy, so whoever else uses the
    // same action file sees the clip unmirrored too.
    EXPECT_EQ(act.GetMotion(10, 15).GetClip(0).flags & 1u, 0u);
    EXPECT_EQ(act.GetMotion(10, 15).GetClip(1).flags & 1u, 1u);  // only the first clip
    Detach(*emotion);
}

TEST_F(MsgEffectTest, MasterGoingEndsAttachedKindsButDigitsBounceOn) {
    const C3dVector point{};
    std::unique_ptr<CMsgEffect> icon = Make(8, point, true);
    std::unique_ptr<CMsgEffect> digit = MakeDigit(16, 2, 0);
    // One call while the master is there fixes the drift and the anchor that the digit goes on
    // using alone.
    digit->OnProcess();
    const float x = digit->m_pos.x;
    for (CMsgEffect* object : {icon.get(), digit.get()})
        object->SendMsg(nullptr, CMsgEffect::kMsgMasterGone, 0, 0, 0, 0);
    EXPECT_EQ(icon->m_master, nullptr);
    EXPECT_FALSE(icon->OnProcess());
    m_clock.AdvanceMilliseconds(24.0 * 3);
    EXPECT_TRUE(digit->OnProcess());
    EXPECT_NE(digit->m_pos.x, x);  // still drifting from where the master was
    EXPECT_TRUE(m_master.received.empty());
}

TEST_F(MsgEffectTest, DestructorTellsTheMasterThatTheObjectGoes) {
    const C3dVector point{};
    // Kept for comparing addresses only; the object is already destroyed when it is used and must
    // not be dereferenced.
    CGameObject* sent = nullptr;
    {
        std::unique_ptr<CMsgEffect> icon = Make(9, point, true);
        sent = icon.get();
    }
    ASSERT_EQ(m_master.Count(CMsgEffect::kMsgLeaving), 1);
    EXPECT_EQ(m_master.senders.back(), sent);
}

TEST_F(MsgEffectTest, TimersPokeTheirMasterOncePerPeriodEvenWhenAFrameSkipsTheTick) {
    const C3dVector point{};
    // The period is 34 ticks. The calls below fall in periods 0, 0, 0, 1, 1, 2 and 2, three
    // different ones, hence three pokes although no call lands on tick 34 or 68.
    std::unique_ptr<CMsgEffect> timer = Make(11, point, true);
    // Calls at ticks 0, 0.5, 20, 35 (past 34), 36, 70 (past 68), 80.
    for (double ms : {0.0, 12.0, 468.0, 360.0, 24.0, 816.0, 240.0}) {
        m_clock.AdvanceMilliseconds(ms);
        EXPECT_TRUE(timer->OnProcess());
    }
    EXPECT_EQ(m_master.Count(CMsgEffect::kMsgTimerPoke), 3);
    Detach(*timer);
}

TEST_F(MsgEffectTest, FlashPlaysThroughItsFramesAndEndsAfterTenTicks) {
    const C3dVector point{};
    std::unique_ptr<CMsgEffect> flash = Make(24, point, false);
    // The flash moves one frame per call and not by time, as the clock stands still here. Calls 1
    // to 9 show frames 1 to 9, and later calls stay on 9.
    for (int32_t call = 1; call <= 12; ++call) {
        EXPECT_TRUE(flash->OnProcess());
        EXPECT_EQ(flash->m_curFrame, std::min(call, 9));
    }
    EXPECT_EQ(flash->GetAlpha(), 250);
    EXPECT_FLOAT_EQ(flash->m_zoom, 1.2f);
    // One millisecond past 10 ticks. Its end depends on the clock, not on having shown the last
    // frame.
    m_clock.AdvanceMilliseconds(241.0);
    EXPECT_FALSE(flash->OnProcess());
}

TEST_F(MsgEffectTest, PushcartIsPlacedBehindItsMasterAndTrailsFiveUnitsBehind) {
    m_master.m_rotation = 90.0f;
    const C3dVector point{};
    std::unique_ptr<CMsgEffect> cart = Make(3, point, true);
    // At rotation 90 behind means towards negative x, so z stays equal to the master's.
    EXPECT_NEAR(cart->m_pos.x, m_master.m_pos.x - 5.0f, 1e-4f);
    EXPECT_NEAR(cart->m_pos.z, m_master.m_pos.z, 1e-4f);
    m_master.m_pos.x += 3.0f;  // the cart is now 8 away
    // The cart is pulled in until it is 5 away again, which moves it 8 - 5 = 3 units. That
    // distance is added to m_travelled.
    EXPECT_TRUE(cart->OnProcess());
    EXPECT_NEAR(cart->m_pos.x, m_master.m_pos.x - 5.0f, 1e-4f);
    EXPECT_NEAR(cart->m_travelled, 3.0f, 1e-4f);
    // trunc(3 * 0.23 * 4 / 4) = 0; after 10 more units, trunc(13 * 0.23) = 2.
    m_master.m_pos.x += 10.0f;
    // The frame comes from the distance travelled, not from the time, which has not moved: 13 *
    // 0.23 = 2.99, cut to 2.
    cart->OnProcess();
    EXPECT_EQ(cart->m_curFrame, 2);
    Detach(*cart);
}

TEST_F(MsgEffectTest, WolfClosesInWalkingAndStandsOnceNearerThanSixteen) {
    m_master.m_state = 0;
    const C3dVector point{};
    std::unique_ptr<CMsgEffect> wolf = Make(27, point, true);
    // With a base action of 0 the standing actions are 0 to 7, one per direction, and the walking
    // ones start at 8, which the test below uses to tell them apart.
    wolf->m_baseAction = 0;
    // Set after Make, because set-up and attaching have already given the wolf a place of its own.
    // Only x differs from the master, so the difference in x is the whole distance.
    wolf->m_pos = C3dVector{m_master.m_pos.x + 20.0f, 0.0f, m_master.m_pos.z};
    std::vector<float> distances;
    std::vector<bool> walking;
    for (int32_t call = 0; call < 7; ++call) {
        // Every call closes 0.7: 20 becomes 19.3 on the first call and 15.8 on the sixth.
        wolf->OnProcess();
        distances.push_back(wolf->m_pos.x - m_master.m_pos.x);
        walking.push_back(wolf->m_curAction >= 8);
    }
    EXPECT_NEAR(distances[0], 19.3f, 1e-4f);
    EXPECT_NEAR(distances[5], 15.8f, 1e-4f);
    EXPECT_NEAR(distances[6], 15.1f, 1e-4f);
    // The standing test takes the distance found before the step: 16.5 on the
    // sixth call (walking on to 15.8), 15.8 on the seventh (standing).
    EXPECT_EQ(walking, (std::vector<bool>{true, true, true, true, true, true, false}));
    Detach(*wolf);
}

TEST_F(MsgEffectTest, FalconFliesToAPointAndReturnsToItsMaster) {
    const C3dVector point{};
    std::unique_ptr<CMsgEffect> falcon = Make(18, point, true);
    const C3dVector start = falcon->m_pos;
    const C3dVector target{start.x + 100.0f, start.y, start.z};
    falcon->SendMsg(nullptr, CMsgEffect::kMsgFlyTo, reinterpret_cast<intptr_t>(&target), 0, 0, 0);
    EXPECT_EQ(falcon->m_moving, 1);
    EXPECT_EQ(falcon->m_arrived, 0);
    // A tenth of the 100 units to the target, so ten steps of 10 bring it there.
    EXPECT_FLOAT_EQ(falcon->m_move.x, 10.0f);
    for (int32_t step = 0; step < 10; ++step) EXPECT_TRUE(falcon->OnProcess());
    EXPECT_NEAR(falcon->m_pos.x, target.x, 1e-3f);
    // It flies on until its 36th step, then hovers back to its master.
    int32_t steps = 10;
    // The bound of 100 keeps a falcon that does not stop moving from hanging the test; the check
    // on 37 would then fail instead.
    while (falcon->m_moving != 0 && steps < 100) {
        EXPECT_TRUE(falcon->OnProcess());
        ++steps;
    }
    EXPECT_EQ(steps, 37);
    EXPECT_EQ(falcon->m_finished, 0);
    // Taken before the next call, which must already bring the falcon nearer to its master.
    const float before = falcon->GetDistanceTo(m_master.m_pos.x, m_master.m_pos.z);
    EXPECT_TRUE(falcon->OnProcess());
    EXPECT_LT(falcon->GetDistanceTo(m_master.m_pos.x, m_master.m_pos.z), before);
    EXPECT_EQ(falcon->m_curFrame, 8);
    Detach(*falcon);
}

TEST_F(MsgEffectTest, EndMessageEndsAnyKindOnItsNextStep) {
    const C3dVector point{};
    for (int32_t kind : {4, 13, 16, 27}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CMsgEffect> object = Make(kind, point, false);
        // Shows that the kind is alive before the end message, so the false result below is the
        // message's doing; the clock does not move in between.
        EXPECT_TRUE(object->OnProcess());
        object->SendMsg(nullptr, CMsgEffect::kMsgEnd, 0, 0, 0, 0);
        EXPECT_FALSE(object->OnProcess());
    }
}

TEST_F(MsgEffectTest, AttachedKindsSitAboveTheirMasterAndLoopTheirFrames) {
    // Offsets from the master's position: dx is added to x, and rise is taken from y because y
    // grows downward. Kinds 28 and 36 sit 3 to the side.
    struct FollowCase {
        int32_t kind;
        float dx;
        float rise;
    };
    const std::vector<FollowCase> cases = {
        {1, 0.0f, 20.0f},   {2, 0.0f, 20.0f},   {8, 0.0f, 20.0f},  {37, 0.0f, 20.0f}, {4, 0.0f, 15.0f},
        {11, 0.0f, 15.0f},  {5, 0.0f, 0.0f},    {12, 0.0f, 20.0f}, {26, 0.0f, 20.0f}, {32, 0.0f, 25.0f},
        {28, -3.0f, 20.0f}, {36, -3.0f, 20.0f}, {33, 0.0f, 10.0f}, {7, 0.0f, 15.0f},
    };
    const C3dVector point{};
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CMsgEffect> object = Make(c.kind, point, true);
        m_clock.AdvanceMilliseconds(24.0 * 44);  // 11 frames of 4 ticks
        const bool playsOnce = c.kind == 1 || c.kind == 2;
        // Kinds 1 and 2 end on this call, yet their position is still updated by it, so the checks
        // below hold for them too.
        EXPECT_EQ(object->OnProcess(), !playsOnce);  // the 10 frames of kinds 1 and 2 have played
        EXPECT_FLOAT_EQ(object->m_pos.x, m_master.m_pos.x + c.dx);
        EXPECT_FLOAT_EQ(object->m_pos.y, m_master.m_pos.y - c.rise);
        EXPECT_FLOAT_EQ(object->m_pos.z, m_master.m_pos.z);
        if (!playsOnce && c.kind != 11 && c.kind != 12) {
            EXPECT_EQ(object->m_curFrame, 1);  // looping: frame 11 of 10 wraps to 1
        }
        Detach(*object);
    }
}

TEST_F(MsgEffectTest, StatusIconTurnsWithItsMasterAndDrawsInFrontOrBehind) {
    const C3dVector point{};
    std::unique_ptr<CMsgEffect> icon = Make(7, point, true);
    // With a base action of 0 the current action equals the direction index, so the two can be
    // compared directly.
    icon->m_baseAction = 0;
    m_master.m_rotation = 200.0f;
    icon->OnProcess();
    EXPECT_FLOAT_EQ(icon->m_rotation, 200.0f);
    const int32_t direction = icon->GetDirIndex(200.0f);
    EXPECT_EQ(icon->m_curAction, direction);
    // Directions 2 to 5 give a depth bias of 3 and the others -3, so the icon's depth changes side
    // as the master turns.
    EXPECT_EQ(icon->m_depthBias, direction >= 2 && direction <= 5 ? 3 : -3);
    Detach(*icon);
}

}  // namespace
