/*
 * Checks the sprite kinds that CMorEffect::PlaySpriteKind can launch against one table of expected
 * values. The table feeds two tests: one calls the routine directly and compares the resulting
 * primitive field by field, the other lets OnProcess pick the kind from the effect id. The
 * remaining tests cover what a table row cannot hold: values that depend on random draws, actions
 * chosen from the camera angle, the launch frame with its restart marker, and kind numbers that
 * launch nothing. Sprite files, and the waves where sounds are counted, are written before the
 * effects that use them are launched, and the random script is set before the call that draws from
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "support/DiskFiles.h"
#include "support/WaveWriter.h"

namespace {

// Action 0 is a real action that many rows start, so "no action" needs a value outside the range.
constexpr int32_t kNoAction = -1;
// Common flags: the new primitive's 1 with bit 0x200 added.
constexpr int32_t kCommonRenderFlags = 0x201;

// One kind as the kind table gives it, with every rand() returning 0 and the
// target on the effect (the facing angle is then 180).
struct SpriteKindCase {
    // Not unique: 921 has two rows, kinds 64 and 65, because that effect launches both.
    int32_t effectId;
    int32_t kind;
    const char* sprite;  // folder and name
    float followY;
    // Compared with m_renderFlags. Rows hold 1 (nothing added), 0x201 (the common case) or 5,
    // which is 1 with bit 4 added.
    int32_t renderFlags;
    // Compared with m_flags, a different field from the render flags. The 0x200 found here and the
    // 0x200 inside 0x201 are therefore checked separately.
    uint32_t motionFlags;
    // The m_animDelay expected when the draw is 0. For kinds with a random interval this is the
    // lowest value: kind 19 has 3 here and reaches 7 with a draw of 4.
    int32_t interval;
    uint8_t loop;
    float alpha;
    float scale;
    int32_t red, green, blue;
    // The action expected in m_baseAction, or kNoAction when the kind must leave the play mode at
    // 0.
    int32_t action;
    // Null for a silent kind. Several rows may name the same wave.
    const char* sound;
};

// The rows run in order of kind, with gaps at 40 to 49, 55 to 59, 62, 66 to 69 and 89. A new kind
// needs a row here to be covered by both table tests, and a kind that fills a gap must also leave
// the list of unknown kinds further down.
std::vector<SpriteKindCase> SpriteKindCases() {
    // Short name that keeps a row on one line. It stands in the render flag column only.
    const int32_t f = kCommonRenderFlags;
    return {
        {570, 0, "이팩트\\캐슬링", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {571, 1, "이팩트\\블러드러스트", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, kNoAction,
         "effect\\h_blood_lust.wav"},
        {576, 2, "이팩트\\item_thunder", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {577, 3, "이팩트\\item_cloud", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {578, 4, "이팩트\\item_curse", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {579, 5, "이팩트\\item_zzz", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {580, 6, "이팩트\\item_rain", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {583, 7, "이팩트\\m_ef01", 0, f, 0, 3, 0, 220, 1, 255, 255, 255, kNoAction, "effect\\ef_firehit.wav"},
        {584, 8, "이팩트\\m_ef02", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 2, nullptr},
        {585, 9, "이팩트\\m_ef03", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {586, 10, "이팩트\\m_ef04", 0, f, 0x200, 4, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {587, 11, "이팩트\\m_ef05", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {588, 12, "이팩트\\m_ef06", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {589, 13, "이팩트\\m_ef07", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {612, 14, "이팩트\\합격_", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {630, 15, "이팩트\\그림자베기", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 4, nullptr},
        {631, 16, "이팩트\\다다미", -6, 1, 0x200, 6, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {632, 17, "이팩트\\안개베기", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 2, nullptr},
        {633, 18, "이팩트\\일섬", -6, f, 0x200, 2, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {634, 19, "이팩트\\화염진", -1, 1, 0x200, 3, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {637, 20, "이팩트\\데스페라도", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {638, 21, "이팩트\\라이트닝스피어", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {639, 22, "이팩트\\블라인드스피어", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {640, 23, "이팩트\\포이즌스피어", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {641, 24, "이팩트\\프리징스피어", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {642, 25, "이팩트\\플레어스피어", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {643, 26, "이팩트\\래피드샤워", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {644, 27, "이팩트\\매지컬불릿", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {645, 28, "이팩트\\스프레드", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 4, nullptr},
        {647, 29, "이팩트\\트래킹", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {648, 30, "이팩트\\트리플액션", 0, f, 0x200, 2, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {666, 31, "이팩트\\어스퀘이크", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {682, 32, "이팩트\\폭죽_러브", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0, "effect\\itempokjuk.wav"},
        {683, 33, "이팩트\\폭죽_화이트데이", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0,
         "effect\\itempokjuk.wav"},
        {684, 34, "이팩트\\폭죽_발렌타인", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0,
         "effect\\itempokjuk.wav"},
        {685, 35, "이팩트\\폭죽_생일", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0, "effect\\itempokjuk.wav"},
        {686, 36, "이팩트\\폭죽_크리스마스", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0,
         "effect\\itempokjuk.wav"},
        {707, 37, "이팩트\\mobile_ef04", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {729, 38, "이팩트\\mashofa", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0, "effect\\t_에너지방출.wav"},
        {730, 39, "이팩트\\soule", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0, "effect\\매직 크래쉬.wav"},
        {743, 50, "이팩트\\기본트랩", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {741, 51, "이팩트\\담황색트랩", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {740, 52, "이팩트\\암청색트랩", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {739, 53, "이팩트\\자홍색트랩", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {742, 54, "이팩트\\청록색트랩", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {797, 60, "몬스터\\stapo", -8, f, 0x200, 4, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {912, 61, "몬스터\\Ancient_tree", -1, 5, 0, 8, 1, 70, 0.4f, 85, 255, 85, 0, nullptr},
        {919, 63, "몬스터\\mavka_bullet", -12, 5, 0, 6, 1, 255, 0.7f, 155, 255, 155, 0, nullptr},
        {921, 64, "몬스터\\breeze", -1, 5, 0, 3, 1, 205, 2.5f, 155, 155, 155, 0, nullptr},
        {921, 65, "몬스터\\breeze", -1, 5, 0, 2, 1, 205, 2.5f, 155, 155, 155, 4, nullptr},
        {947, 70, "이팩트\\거스트", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {948, 71, "이팩트\\블래스트", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {949, 72, "이팩트\\아쿠아플레이", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {950, 73, "이팩트\\업히벌", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {951, 74, "이팩트\\와일드스톰", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {952, 75, "이팩트\\칠리에어", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {953, 76, "이팩트\\커즈드소일", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {954, 77, "이팩트\\쿨러", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {955, 78, "이팩트\\트로픽", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {956, 79, "이팩트\\파이로테크닉", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {957, 80, "이팩트\\페트롤로지", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {958, 81, "이팩트\\히터", 0, f, 0x200, 2, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {961, 82, "이팩트\\silent_brz", 0, f, 0x200, 4, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {962, 83, "이팩트\\magma_flow", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {1026, 84, "이팩트\\icemine", -1, 1, 0x200, 10, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {1028, 85, "이팩트\\icemine_", -1, 1, 0x200, 10, 0, 254, 1, 255, 255, 255, 0, nullptr},
        {1041, 86, "이팩트\\RK_DRAGONBREATH_WATER", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {1053, 87, "이팩트\\wideweb", 0, f, 0x200, 4, 0, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {1054, 88, "이팩트\\burnt", 0, f, 0x200, 4, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
        {1120, 90, "이팩트\\그라운드드리프트", -1, 1, 0x200, 2, 1, 254, 1, 255, 255, 255, 0, nullptr},
        {1531, 91, "이팩트\\나뭇잎_완성", -4, f, 0x200, 4, 1, 254, 1, 255, 255, 255, kNoAction, nullptr},
    };
}

class SpriteKindRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    // Kind 30 is the one row that does not launch on frame 0. Tests that step through frames ask
    // here instead of assuming the first frame.
    static int32_t LaunchFrame(int32_t kind) { return kind == 30 ? 30 : 0; }
    // The action kind `kind` starts with the target `toTarget` away from the effect.
    int32_t FacingAction(int32_t effectId, int8_t kind, const C3dVector& toTarget) {
        // A fresh effect per call, so m_lastPrim can only come from the launch below.
        CMorEffect& effect = Launch(effectId);
        effect.m_param = effect.m_pos + toTarget;
        effect.m_stateCnt = 0;
        effect.PlaySpriteKind(kind);
        EXPECT_NE(effect.m_lastPrim, nullptr);
        // A failed launch has already been reported by the expectation above. The value -99
        // matches no action, so the caller's comparison fails as well instead of reading through a
        // null pointer.
        return effect.m_lastPrim != nullptr ? effect.m_lastPrim->m_baseAction : -99;
    }
};

// Plays each row's kind directly on its launch frame. The target stays on the effect and the draws
// are 0, so the rows for kinds 8 and 28 hold the actions for 180 degrees, 2 and 4.
TEST_F(SpriteKindRoutinesTest, EveryKindLaunchesItsSpriteWithTheValuesOfItsRow) {
    const std::vector<SpriteKindCase> cases = SpriteKindCases();
    std::vector<std::string> waves;
    // Collects the files first. A sprite or wave shared by several rows, such as the breeze sprite
    // of kinds 64 and 65, is simply written again.
    for (const SpriteKindCase& c : cases) {
        WriteSprite(c.sprite);
        if (c.sound != nullptr) waves.push_back(c.sound);
    }
    // Written where the client looks for them whatever the characters of their names.
    for (const std::string& wave : waves)
        testkit::WriteDiskFile(m_files.HostPath("data\\wav\\" + wave),
                               testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
    // Comes after the files are on disk, since these are the names whose playing is counted below.
    HearWaves(waves);
    for (const SpriteKindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        CMorEffect& effect = Launch(c.effectId);
        // A length that is not used elsewhere in the table, so finding 77 as the primitive's life
        // shows that it was taken from the effect.
        effect.m_duration = 77;
        const int32_t launchFrame = LaunchFrame(c.kind);
        // The range starts and ends on the launch frame, so the routine runs once. For kind 30
        // this goes straight to frame 30 without playing the thirty frames before it.
        const std::vector<int32_t> sounds = SoundFrames(effect, launchFrame, launchFrame, [&effect, &c] {
            effect.PlaySpriteKind(static_cast<int8_t>(c.kind));
        });
        // Stops the test here if nothing was launched, because the next line takes the front of
        // the list.
        ASSERT_EQ(effect.GetPrimList().size(), 1u);
        const CEffectPrim& prim = *effect.GetPrimList().front();
        EXPECT_EQ(effect.m_lastPrim, &prim);
        EXPECT_EQ(prim.m_primId, 5);
        EXPECT_EQ(prim.m_lifeTime, 77);
        // GetActName may return null when no sprite was loaded, hence the replacement text in the
        // failure message.
        EXPECT_TRUE(HoldsSprite(prim, c.sprite)) << (prim.GetActName() ? prim.GetActName() : "(none)");
        EXPECT_FLOAT_EQ(prim.m_relPos.y, c.followY);
        EXPECT_EQ(prim.m_renderFlags, c.renderFlags);
        EXPECT_EQ(prim.m_flags, c.motionFlags);
        EXPECT_EQ(prim.m_animDelay, c.interval);
        EXPECT_EQ(prim.m_animLoop, c.loop);
        EXPECT_FLOAT_EQ(prim.m_alphaSpeed, 0.0f);
        EXPECT_FLOAT_EQ(prim.m_alpha, c.alpha);
        EXPECT_FLOAT_EQ(prim.m_scale, c.scale);
        EXPECT_EQ(prim.m_red, c.red);
        EXPECT_EQ(prim.m_green, c.green);
        EXPECT_EQ(prim.m_blue, c.blue);
        // The play mode separates "no action" from "action 0". Comparing m_baseAction alone could
        // not tell the two apart.
        if (c.action == kNoAction) {
            EXPECT_EQ(prim.m_playMode, 0) << "an action was started";
        } else {
            EXPECT_EQ(prim.m_playMode, 1);
            EXPECT_EQ(prim.m_baseAction, c.action);
        }
        // The result has one entry per sound played, so a silent row must give an empty list and a
        // row with a wave exactly one entry.
        EXPECT_EQ(sounds.size(), c.sound != nullptr ? 1u : 0u);
        // The trail was filled last.
        EXPECT_FLOAT_EQ(prim.m_trail[0].scale, c.scale);
        // A trail filled before scale and alpha were set would keep the primitive's earlier
        // values. Kind 61, with 0.4 and 70, is a row that sets both to something unusual.
        EXPECT_FLOAT_EQ(prim.m_trail[0].alpha, c.alpha);
    }
}

// The table pins these kinds with draws of 0. Here the draws differ from each other, so a swapped
// order of rand() calls puts a number in the wrong field.
TEST_F(SpriteKindRoutinesTest, RandomKindsDrawTheirValuesInTheirOrder) {
    WriteSprite("몬스터\\Ancient_tree");
    WriteSprite("이팩트\\화염진");
    WriteSprite("이팩트\\그림자베기");
    WriteSprite("몬스터\\stapo");
    // Kind 61: interval, alpha, scale, then the action.
    ScriptRandom({2, 30, 5, 6});
    CMorEffect& tree = Launch(912);
    tree.m_stateCnt = 0;
    tree.PlaySpriteKind(61);
    ASSERT_NE(tree.m_lastPrim, nullptr);
    // 8 from the table plus the first draw, 2.
    EXPECT_EQ(tree.m_lastPrim->m_animDelay, 10);
    // 70 from the table plus the second draw, 30.
    EXPECT_FLOAT_EQ(tree.m_lastPrim->m_alpha, 100.0f);
    // The third draw, 5, adds 0.2 to the table's 0.4. The sum is not exact in float, hence the
    // tolerance.
    EXPECT_NEAR(tree.m_lastPrim->m_scale, 0.6f, 1e-6f);
    // The fourth draw, 6, is used as the action itself.
    EXPECT_EQ(tree.m_lastPrim->m_baseAction, 6);

    ScriptRandom({4});
    CMorEffect& fire = Launch(634);
    fire.PlaySpriteKind(19);
    ASSERT_NE(fire.m_lastPrim, nullptr);
    // 3 from the table plus the draw of 4.
    EXPECT_EQ(fire.m_lastPrim->m_animDelay, 7);

    // An odd draw takes the second action.
    ScriptRandom({1});
    // With a draw of 0 the table expects action 4 for this kind, so 0 is the other choice.
    CMorEffect& shadow = Launch(630);
    shadow.PlaySpriteKind(15);
    ASSERT_NE(shadow.m_lastPrim, nullptr);
    EXPECT_EQ(shadow.m_lastPrim->m_baseAction, 0);
    // Uses the same script as the kind before it: the list is not used up after one draw and gives
    // 1 again. The table's even choice for kind 60 is action 0, the odd one is 7.
    CMorEffect& stapo = Launch(797);
    stapo.PlaySpriteKind(60);
    ASSERT_NE(stapo.m_lastPrim, nullptr);
    EXPECT_EQ(stapo.m_lastPrim->m_baseAction, 7);
}

TEST_F(SpriteKindRoutinesTest, TheTwoFacingKindsPickTheirActionFromTheAngleSeenByTheCamera) {
    WriteSprite("이팩트\\m_ef02");
    WriteSprite("이팩트\\스프레드");
    struct FacingCase {
        // Camera heading in degrees. The extra half degree keeps the angle away from a whole
        // number, so that cutting it down gives the same result despite small float errors: 45.5
        // becomes 45 and -30.5 becomes -30.
        float heading;
        C3dVector toTarget;  // the direction from the target to the effect is its opposite
        // Expected action of kind 8, one number per quarter turn. Kind 28 makes the same choice
        // with numbers twice as large.
        int32_t kind8;
        int32_t kind28;
    };
    // From the target to the effect: (1, 0) is 0 degrees and (-1, 0) is 180.
    const FacingCase cases[] = {
        {45.5f, C3dVector{-1.0f, 0.0f, 0.0f}, 0, 0},    // a = 45
        {90.5f, C3dVector{-1.0f, 0.0f, 0.0f}, 3, 6},    // a = 90
        {20.5f, C3dVector{1.0f, 0.0f, 0.0f}, 2, 4},     // a = 200
        {-30.5f, C3dVector{-1.0f, 0.0f, 0.0f}, 1, 2},   // a = -30, reduced to 330
        {200.5f, C3dVector{1.0f, 0.0f, 0.0f}, 0, 0},    // a = 380, reduced to 20
    };
    // The angle is the camera heading plus the direction from target to effect. In the third row
    // 20.5 + 180 = 200.5 is cut to 200, which gives actions 2 and 4. The first row shows that 45
    // still belongs to action 0.
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.heading);
        // Must come before the launches, as the action is chosen during the PlaySpriteKind call
        // and not updated by this test afterwards.
        TurnCamera(c.heading);
        EXPECT_EQ(FacingAction(584, 8, c.toTarget), c.kind8);
        EXPECT_EQ(FacingAction(645, 28, c.toTarget), c.kind28);
    }
}

TEST_F(SpriteKindRoutinesTest, KindsLaunchOnTheirFrameOnlyAndStartOverAtTheMarker) {
    WriteSprite("이팩트\\캐슬링");
    WriteSprite("이팩트\\트리플액션");
    CMorEffect& castle = Launch(570);
    castle.m_duration = 99999999;
    // Holds the effect by reference, so the same call can be repeated after the frame counter has
    // been changed by hand.
    const auto castleCall = [&castle] { castle.PlaySpriteKind(0); };
    // Both ends of the range count: frames 0 to 40 are played and frame 0 alone launches.
    EXPECT_EQ(LaunchFrames(castle, 0, 40, castleCall), (std::vector<int32_t>{0}));
    // The marker frame becomes 0 and the sprite is launched again in the same call.
    castle.m_stateCnt = 99999998;
    castleCall();
    EXPECT_EQ(castle.m_stateCnt, 0);
    // One sprite from the run over frames 0 to 40 and one from the marker call. Starting over does
    // not remove the earlier sprite.
    EXPECT_EQ(castle.GetPrimList().size(), 2u);

    CMorEffect& triple = Launch(648);
    triple.m_duration = 99999999;
    const auto tripleCall = [&triple] { triple.PlaySpriteKind(30); };
    EXPECT_EQ(LaunchFrames(triple, 0, 40, tripleCall), (std::vector<int32_t>{30}));
    triple.m_stateCnt = 99999998;
    tripleCall();
    EXPECT_EQ(triple.m_stateCnt, 0);
    // Still just the sprite from frame 30. The marker sets the counter to 0, and this kind does
    // not launch on that frame.
    EXPECT_EQ(triple.GetPrimList().size(), 1u);
}

TEST_F(SpriteKindRoutinesTest, AnUnknownKindLaunchesNothing) {
    CMorEffect& effect = Launch(570);
    // The numbers sit in gaps of the table (40, 62, 89), just past its end (92) and below its
    // start (-1).
    for (const int8_t kind : {int8_t{40}, int8_t{62}, int8_t{89}, int8_t{92}, int8_t{-1}}) {
        // Puts the counter on the frame where most kinds launch, so an empty list is due to the
        // kind and not to the frame.
        effect.m_stateCnt = 0;
        effect.PlaySpriteKind(kind);
    }
    EXPECT_TRUE(effect.GetPrimList().empty());
}

// Through the dispatch: each effect id plays its kind's sprite; 921 shows
// two breezes and 648 waits for frame 30.
TEST_F(SpriteKindRoutinesTest, TheDispatchPlaysTheKindOfEachEffectId) {
    const std::vector<SpriteKindCase> cases = SpriteKindCases();
    for (const SpriteKindCase& c : cases) WriteSprite(c.sprite);
    for (const SpriteKindCase& c : cases) {
        // Kind 65 is checked together with kind 64, since one OnProcess call of effect 921
        // launches both.
        if (c.kind == 65) continue;  // the second call of 921
        SCOPED_TRACE(c.effectId);
        CMorEffect& effect = Launch(c.effectId);
        // Long enough for the effect to be still running on frame 30, where the latest row
        // launches.
        effect.m_duration = 200;
        const int32_t launchFrame = LaunchFrame(c.kind);
        for (int32_t frame = 0; frame < launchFrame; ++frame) ASSERT_TRUE(effect.OnProcess());
        // For rows that launch on frame 0 the loop above does not run, so this shows that
        // launching the effect alone creates no primitive. For effect 648 it covers frames 0 to
        // 29.
        EXPECT_TRUE(effect.GetPrimList().empty());
        effect.OnProcess();
        // Copied into a vector to allow access by index. The order of launching is kept, so kind
        // 64 comes before kind 65.
        const std::vector<CEffectPrim*> prims(effect.GetPrimList().begin(), effect.GetPrimList().end());
        ASSERT_EQ(prims.size(), c.effectId == 921 ? 2u : 1u);
        EXPECT_TRUE(HoldsSprite(*prims[0], c.sprite));
        EXPECT_EQ(prims[0]->m_animDelay, c.interval);
        if (c.effectId == 921) {
            EXPECT_EQ(prims[0]->m_baseAction, 0);
            EXPECT_EQ(prims[1]->m_baseAction, 4);
            // The interval tells the two breezes apart: kind 65 has 2 where kind 64 has 3.
            EXPECT_EQ(prims[1]->m_animDelay, 2);
        }
    }
}

}  // namespace
