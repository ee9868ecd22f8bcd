// The skill-use recipes of the skills below 2000, delivered as notices
// through the game's dispatch: the effects each actor ends up holding (and
// where they were placed), the effect manager's launches, the sounds, the
// quakes, the recipe messages and motions, for each kind of step and each
// branching recipe.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "SkillUseNoticeHarness.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/SkillUseEffects.h"
#include "mode/SkillUseRecipe.h"
#include "script/MsgStr.h"
#include "support/EffectClipWriter.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

using skillusetest::kSkillUseCasterId;
using skillusetest::kSkillUseMonsterJob;
using skillusetest::kSkillUseOwnAid;
using skillusetest::kSkillUsePlayerJob;
using skillusetest::kSkillUseTargetId;

// Which actors the notice names that are in view.
enum class SkillUseRecipeActors { Both, CasterOnly, TargetOnly, Neither, PlayerAndTarget };

// One notice and what it leaves behind. Effects read "id" or "id@where",
// sounds "name@where", launches of the effect manager "owner:id@where";
// where is "C", "T" (the caster's or target's position), "idT" (0, the
// target's id, 0), "relT" (the target's position less the player's, y 0),
// "0" (the listener) or a literal point. Messages are the recipe messages
// (21, 63, 82, 83, 88, 109, 126) as "id:value1:value2:value3"; a motion is
// "action,motion,b3,b4,b5,flag,duration,value,ticks per frame".
struct SkillUseRecipeCase {
    // Doubles as the suffix of the generated test name, so it has to be unique in the table and
    // made of letters and digits only. A duplicate or a space would be rejected by GoogleTest when
    // the suite is registered.
    const char* name;
    uint16_t skillId;
    // The number sent in the notice. Rows that leave it at 5 don't depend on it, while the heal,
    // number and level rows set it to reach a certain branch.
    int32_t value = 5;
    SkillUseRecipeActors actors = SkillUseRecipeActors::Both;
    // Effects launched on the caster before the notice, in this order. They let a row tell a
    // restart, a drop or an "already held" check from a plain launch.
    std::vector<int32_t> casterHeld = {};
    std::vector<int32_t> targetHeld = {};
    // The complete effect list afterwards, in list order, so held effects that survive must be
    // listed too. An empty list demands that the actor holds nothing.
    std::vector<std::string> caster = {};
    std::vector<std::string> target = {};
    // Effects on the player as a bystander. When the player is the caster this list isn't
    // compared, because the caster list then describes the same actor.
    std::vector<std::string> player = {};
    std::vector<std::string> sounds = {};
    // Only launches made after the notice is delivered are compared, since the manager's log also
    // holds earlier ones.
    std::vector<std::string> launches = {};
    std::vector<std::string> casterMessages = {};
    std::vector<std::string> targetMessages = {};
    // How many times mode message 122 must have been sent. With the default 0 a row also proves
    // that the recipe doesn't shake the camera.
    size_t quakes = 0;
    // An empty text skips the comparison altogether. It doesn't state that the caster kept its
    // motion.
    std::string casterMotion = "";
    // False where the caster's effects are the actor's own doing: an actor
    // message, or the spark of the motion state the skill gives the caster.
    bool checkCasterEffects = true;
    // Written into the target's job field before delivery. Skill 54 depends on it: the player job
    // yields effects 77 and 140, the monster job 77 alone.
    int32_t targetJob = kSkillUsePlayerJob;
    // Written into the global client state before delivery. Skill 71 shows effect 136 with service
    // type 0 and nothing with 1.
    int32_t serviceType = 0;
};

// The colours are kept as unsigned decimal text, because that is how a sent message is spelled for
// the comparison. 0xFF00FF00 becomes "4278255360" and 0xFF0000FF becomes "4278190335"; a signed
// conversion would give a negative number and never match.
const std::string kSkillUseGreen = std::to_string(0xFF00FF00u);
const std::string kSkillUseBlue = std::to_string(0xFF0000FFu);

// Builds the expected text of message 88. The value 199 in green, for example, gives
// "88:199:4278255360:114".
std::string SkillUseNumber(int32_t value, const std::string& colour) {
    return "88:" + std::to_string(value) + ":" + colour + ":114";
}

// Failures name the case rather than dump its bytes.
void PrintTo(const SkillUseRecipeCase& recipeCase, std::ostream* out) { *out << recipeCase.name; }

// The table tells two kinds of removal apart by message 109. A restart sends it even when nothing
// is held, as skill 450 does for 424. The drops of skills 425 and 426 send one per held copy and
// none when there is no copy. For a restart the final list alone proves little: skill 60 starts
// and ends with one 130, and the message is what shows that it was replaced.
const std::vector<SkillUseRecipeCase>& SkillUseRecipeCases() {
    // The heal rows sit on the edges of the ranges: 199 gives effect 7, 200 and 1999 give 312,
    // 2000 gives 313, and 4000, sent with skill 334, gives 325. For skill 425 the effect is 466
    // plus the level held to 1..10, so the value 0 gives 467, 4 gives 470 and 30 gives 476. The
    // number rows keep the raw value: 25 stays 25.
    static const std::vector<SkillUseRecipeCase> cases = {
        {.name = "SingleOnCaster", .skillId = 7, .caster = {"17"}},
        {.name = "SingleOnTarget", .skillId = 6, .target = {"67"}},
        {.name = "SingleWithoutItsActor", .skillId = 6, .actors = SkillUseRecipeActors::CasterOnly},
        {.name = "SharedIdAbove2000", .skillId = 8240, .target = {"37"}},
        {.name = "SharedCasterIdAbove2000", .skillId = 2016, .caster = {"309"}},
        {.name = "Restart",
         .skillId = 60,
         .casterHeld = {130},
         .caster = {"130"},
         .casterMessages = {"109:130:0:0"}},
        {.name = "HealBelow200",
         .skillId = 28,
         .value = 199,
         .target = {"7"},
         .targetMessages = {SkillUseNumber(199, kSkillUseGreen)}},
        {.name = "HealAt200",
         .skillId = 28,
         .value = 200,
         .target = {"312"},
         .targetMessages = {SkillUseNumber(200, kSkillUseGreen)}},
        {.name = "HealAt1999",
         .skillId = 28,
         .value = 1999,
         .target = {"312"},
         .targetMessages = {SkillUseNumber(1999, kSkillUseGreen)}},
        {.name = "HealAt2000",
         .skillId = 28,
         .value = 2000,
         .target = {"313"},
         .targetMessages = {SkillUseNumber(2000, kSkillUseGreen)}},
        {.name = "HealAt4000",
         .skillId = 334,
         .value = 4000,
         .target = {"325"},
         .targetMessages = {SkillUseNumber(4000, kSkillUseGreen)}},
        {.name = "BlueNumberUnclamped",
         .skillId = 9,
         .value = 25,
         .targetMessages = {SkillUseNumber(25, kSkillUseBlue)}},
        {.name = "BlueNumberWithEffect",
         .skillId = 335,
         .value = 25,
         .target = {"253"},
         .targetMessages = {SkillUseNumber(25, kSkillUseBlue)}},
        {.name = "SoundRelativeToThePlayer",
         .skillId = 16,
         .target = {"23"},
         .sounds = {"_stonecurse.wav@relT"}},
        {.name = "NeededTargetMissing", .skillId = 16, .actors = SkillUseRecipeActors::CasterOnly},
        {.name = "SongWithoutCaster",
         .skillId = 320,
         .actors = SkillUseRecipeActors::TargetOnly,
         .sounds = {"effect\\석양의 어쌔신.wav@0"}},
        {.name = "SongWithCaster",
         .skillId = 320,
         .caster = {"840"},
         .sounds = {"effect\\석양의 어쌔신.wav@0"}},
        {.name = "SoundThenRestartOnTarget",
         .skillId = 471,
         .targetHeld = {427},
         .target = {"427"},
         .sounds = {"effect\\T_공격력.wav@0"},
         .targetMessages = {"109:427:0:0"}},
        {.name = "SoundOnlyNeedsCaster", .skillId = 692, .actors = SkillUseRecipeActors::TargetOnly},
        {.name = "SoundOnly", .skillId = 692, .sounds = {"effect\\2008cat.wav@0"}},
        {.name = "HeldEffectIsNotLaunchedAgain",
         .skillId = 395,
         .casterHeld = {394},
         .caster = {"394"},
         .sounds = {"effect\\달빛.wav@0"}},
        {.name = "MissingEffectIsLaunched",
         .skillId = 395,
         .caster = {"394"},
         .sounds = {"effect\\달빛.wav@0"}},
        {.name = "MoonlightSoundWithoutCaster",
         .skillId = 395,
         .actors = SkillUseRecipeActors::TargetOnly,
         .sounds = {"effect\\달빛.wav@0"}},
        {.name = "HasFirstEffect", .skillId = 411, .casterHeld = {443}, .caster = {"443", "444"}},
        {.name = "HasNeither", .skillId = 411, .caster = {"442"}},
        {.name = "HasSecondEffect", .skillId = 411, .casterHeld = {442}, .caster = {"442"}},
        {.name = "LevelEffectAtLevel1",
         .skillId = 425,
         .value = 0,
         .caster = {"461", "467"},
         .sounds = {"effect\\T_바람방출.wav@0"}},
        {.name = "LevelEffectAtLevel10",
         .skillId = 425,
         .value = 30,
         .caster = {"461", "476"},
         .sounds = {"effect\\T_바람방출.wav@0"}},
        {.name = "LevelEffectClearsEveryCopy",
         .skillId = 425,
         .value = 4,
         .casterHeld = {461, 461, 470},
         .caster = {"461", "470"},
         .sounds = {"effect\\T_바람방출.wav@0"},
         .casterMessages = {"109:461:0:0", "109:461:0:0", "109:470:0:0"}},
        {.name = "DropThenClear",
         .skillId = 426,
         .casterHeld = {446, 445, 445},
         .caster = {"446"},
         .casterMessages = {"109:446:0:0", "109:445:0:0", "109:445:0:0"}},
        {.name = "NothingToDropOrClear", .skillId = 426, .caster = {"446"}},
        {.name = "DropsQuakeAndSound",
         .skillId = 472,
         .targetHeld = {254},
         .target = {"254", "1132", "261"},
         .sounds = {"effect\\T_방어형.wav@0"},
         .targetMessages = {"109:254:0:0", "109:1132:0:0"},
         .quakes = 1},
        {.name = "PlacedAtTargetWithMotion",
         .skillId = 364,
         .caster = {"378@T"},
         .target = {"379"},
         .casterMotion = "88,0,3,88,3,1,1000,0,10"},
        {.name = "PlacedAtTargetsId",
         .skillId = 374,
         .caster = {"384@idT", "385", "407"},
         .target = {"385", "407"}},
        {.name = "PlacedAtCaster", .skillId = 722, .target = {"1052@C"}},
        {.name = "GroupPlacedAtIdThenRestart",
         .skillId = 450,
         .target = {"503@idT", "424"},
         .targetMessages = {"109:424:0:0"},
         .checkCasterEffects = false},
        {.name = "BothActorsNeeded", .skillId = 364, .actors = SkillUseRecipeActors::TargetOnly},
        {.name = "OnThePlayerPlacedAtCaster", .skillId = 175, .player = {"185@C"}},
        {.name = "ManagerLaunchesAtEachActor",
         .skillId = 747,
         .launches = {std::to_string(kSkillUseTargetId) + ":1113@T",
                      std::to_string(kSkillUseCasterId) + ":1113@C"}},
        {.name = "ManagerLaunchWithoutCaster",
         .skillId = 748,
         .actors = SkillUseRecipeActors::TargetOnly,
         .launches = {std::to_string(kSkillUseTargetId) + ":1113@T"}},
        {.name = "ObjectLaunchNeedsCaster", .skillId = 446, .actors = SkillUseRecipeActors::TargetOnly},
        {.name = "ObjectLaunchNeedsTarget", .skillId = 446, .actors = SkillUseRecipeActors::CasterOnly},
        {.name = "PlayerJobTargetGetsSecondEffect", .skillId = 54, .target = {"77", "140"}},
        {.name = "MonsterTargetGetsOneEffect",
         .skillId = 54,
         .target = {"77"},
         .targetJob = kSkillUseMonsterJob},
        {.name = "ServiceType0", .skillId = 71, .target = {"136"}},
        {.name = "OtherServiceType", .skillId = 71, .serviceType = 1},
        {.name = "MotionOfAnotherPlayer", .skillId = 318, .casterMotion = "96,4,5,96,4,1,1800,1,10"},
        {.name = "MotionAndEffectOfThePlayer",
         .skillId = 318,
         .actors = SkillUseRecipeActors::PlayerAndTarget,
         .caster = {"295"},
         .casterMotion = "96,4,5,96,4,1,1800,1,10"},
        {.name = "DanceOfAnotherPlayer", .skillId = 326, .casterMotion = "96,0,0,96,0,1,1200,0,10"},
        {.name = "DanceOfThePlayer",
         .skillId = 326,
         .actors = SkillUseRecipeActors::PlayerAndTarget,
         .caster = {"296"},
         .casterMotion = "96,0,0,96,0,1,1200,0,10"},
        {.name = "ColourOfAnotherPlayer", .skillId = 61, .casterMessages = {"82:2000:0:0", "83:0:0:0"}},
        {.name = "ColourOfThePlayer",
         .skillId = 61,
         .actors = SkillUseRecipeActors::PlayerAndTarget,
         .casterMessages = {"82:2000:0:0"}},
        {.name = "CasterMessage",
         .skillId = 249,
         .casterMessages = {"126:0:0:0"},
         .checkCasterEffects = false},
        {.name = "MessagesToBoth",
         .skillId = 555,
         .target = {"344"},
         .casterMessages = {"63:0:0:0"},
         .targetMessages = {"63:0:0:0"}},
        {.name = "EmotionSoundAndPlacement",
         .skillId = 1011,
         .caster = {"607@T"},
         .sounds = {"effect\\vallentine.wav@0"},
         .casterMessages = {"21:30:0:0"}},
        {.name = "SoundAtAPoint",
         .skillId = 420,
         .actors = SkillUseRecipeActors::Neither,
         .sounds = {"effect\\T_낙법.wav@0.000,-150.000,0.000"}},
        {.name = "SoundQuakeEffectMotion",
         .skillId = 268,
         .caster = {"261"},
         .sounds = {"effect\\mon_맹룡과강.wav@0"},
         .quakes = 1,
         .casterMotion = "96,0,0,96,0,1,20,0,10"},
        {.name = "TicksPerFrameThenMotion",
         .skillId = 270,
         .caster = {"203", "261"},
         .sounds = {"effect\\mon_폭기.wav@0"},
         .casterMessages = {"109:203:0:0"},
         .quakes = 1,
         .casterMotion = "96,1,2,96,2,1,1000,0,30"},
        {.name = "TwoEffectsAndSound",
         .skillId = 2011,
         .caster = {"441", "749"},
         .sounds = {"effect\\ef_soulstrike.wav@0"}},
    };
    return cases;
}

// Combines the notice fixture, which supplies the mode, the caster, the target and the recorders,
// with one table row per test. Each row therefore starts on freshly made actors, and the expected
// lists needn't allow for earlier rows.
class SkillUseRecipeTest : public skillusetest::SkillUseNoticeFixture,
                           public ::testing::WithParamInterface<SkillUseRecipeCase> {
protected:
    // The service type lives in the global client state and would carry over into later tests. It
    // is put back before the base fixture takes its own state down.
    void TearDown() override {
        GetClientState().m_serviceType = 0;
        SkillUseNoticeFixture::TearDown();
    }

    // Turns a place symbol into the text the recorders use for points. It reads the actors'
    // positions when called, which is after delivery, so it relies on the recipe leaving the
    // actors where they stood.
    std::string Where(const std::string& where, const CGameActor& caster) {
        // The caster comes in as a parameter because it may be the player instead of m_caster.
        if (where == "C") return skillusetest::PointText(caster.m_pos);
        if (where == "T") return skillusetest::PointText(m_target->m_pos);
        if (where == "idT")
            return skillusetest::PointText(C3dVector{0.0f, static_cast<float>(kSkillUseTargetId), 0.0f});
        if (where == "0") return skillusetest::PointText(C3dVector{});
        if (where == "relT") {
            // The sound is placed as an offset from the player. Its height is flattened to 0, so a
            // height difference between the two actors must not show in the expected point.
            C3dVector point = m_target->m_pos - Player().m_pos;
            point.y = 0.0f;
            return skillusetest::PointText(point);
        }
        // Any other text is taken as a finished point and must already have the recorder's form,
        // three decimals per coordinate, as in "0.000,-150.000,0.000".
        return where;
    }

    // The expected texts with their places filled in.
    std::vector<std::string> Expand(const std::vector<std::string>& texts, const CGameActor& caster) {
        // Works entry by entry, keeping order and count, because the results are compared as whole
        // vectors.
        std::vector<std::string> expanded;
        for (const std::string& text : texts) {
            // Splits at the last '@', so the place is whatever follows it. "1113@T" keeps "1113@"
            // and has the T replaced by the target's point; an entry without '@', such as "17",
            // passes through as it is and so expects an effect with no recorded placement.
            const size_t at = text.rfind('@');
            expanded.push_back(
                at == std::string::npos ? text : text.substr(0, at + 1) + Where(text.substr(at + 1), caster));
        }
        return expanded;
    }

    // Renders the probe's recorded messages as "id:value1:value2:value3" in the order they were
    // sent, so the comparison covers order as well as content.
    static std::vector<std::string> RecipeMessagesOf(const skillusetest::ActorProbe& actor) {
        // Messages outside this list are skipped without failing the test, since an actor also
        // gets others that have nothing to do with a recipe step. A recipe that begins to use
        // another message needs its id added here, or the rows can't see it.
        static constexpr int32_t kRecipeMessages[] = {21, 63, 82, 83, 88, 109, 126};
        std::vector<std::string> found;
        for (const actorpackettest::SentMessage& sent : actor.messages) {
            if (std::find(std::begin(kRecipeMessages), std::end(kRecipeMessages), sent.message) ==
                std::end(kRecipeMessages))
                continue;
            found.push_back(std::to_string(sent.message) + ":" + std::to_string(sent.value1) + ":" +
                            std::to_string(sent.value2) + ":" + std::to_string(sent.value3));
        }
        return found;
    }

    // Spells the motion fields in the order that casterMotion uses. "88,0,3,88,3,1,1000,0,10"
    // reads as action 88 from frame 0 to 3, ending on action 88 frame 3, timed for 1000 ms, value
    // 0 and 10 ticks per frame.
    static std::string MotionOf(const CGameActor& actor) {
        // The actor stores an absolute end time, so the current object time is taken off to get
        // the duration. The result is exact only while the clock stands still between delivery and
        // this call. An end time of 0 means no timed motion and gives 0 instead of an underflowing
        // difference.
        const uint32_t duration = actor.m_seqEndTime != 0 ? actor.m_seqEndTime - GetObjectTime() : 0;
        return std::to_string(actor.m_seqAction) + "," + std::to_string(actor.m_seqFrame) + "," +
               std::to_string(actor.m_seqLast) + "," + std::to_string(actor.m_seqEndAction) + "," +
               std::to_string(actor.m_seqEndFrame) + "," + std::to_string(actor.m_seqTimed) + "," +
               std::to_string(duration) + "," + std::to_string(actor.m_seqLoop) + "," +
               std::to_string(actor.m_seqTicksPerFrame);
    }
};

// Sets up the row's state, delivers one notice and compares everything the recorders caught. The
// comparisons use EXPECT, so one run of a failing row shows all its differences.
TEST_P(SkillUseRecipeTest, LeavesWhatTheRecipeLists) {
    const SkillUseRecipeCase& c = GetParam();
    GetClientState().m_serviceType = c.serviceType;
    m_target->m_job = c.targetJob;
    // When the player casts, the separate m_caster still exists but plays no part. Caster places,
    // held effects and motion then all refer to the player.
    const bool playerCasts = c.actors == SkillUseRecipeActors::PlayerAndTarget;
    CGameActor& caster = playerCasts ? static_cast<CGameActor&>(Player()) : *m_caster;
    // A held effect that failed to launch would make the row test the wrong branch, so this ends
    // the test at once.
    for (const int32_t effectId : c.casterHeld) ASSERT_NE(caster.LaunchEffect(effectId, 0, 0, 0, 0), nullptr);
    for (const int32_t effectId : c.targetHeld)
        ASSERT_NE(m_target->LaunchEffect(effectId, 0, 0, 0, 0), nullptr);
    // Launching the held effects may itself have sent messages. Clearing here leaves only what the
    // notice causes.
    m_caster->messages.clear();
    m_target->messages.clear();
    m_mode.modeMessages.clear();
    // The launch log can't be emptied from here, so its length is noted and that many entries are
    // cut off the front later.
    const size_t launchesBefore = CEffectMgr::GetInstance()->GetLaunchedEffects().size();

    // False for PlayerAndTarget too, because that case gets the player's own id below and never
    // reaches the choice between the caster and an unknown id.
    const bool casterInView =
        c.actors == SkillUseRecipeActors::Both || c.actors == SkillUseRecipeActors::CasterOnly;
    const bool targetInView =
        c.actors != SkillUseRecipeActors::CasterOnly && c.actors != SkillUseRecipeActors::Neither;
    // An actor that is out of view isn't removed. The notice names 990001 instead of the caster,
    // an id the lookup is meant not to find, and the actor's effects and messages are still
    // checked, so a recipe that touched it anyway would fail the row.
    const uint32_t casterId = playerCasts    ? static_cast<uint32_t>(kSkillUseOwnAid)
                              : casterInView ? kSkillUseCasterId
                                             : 990001;
    const uint32_t targetId = targetInView ? kSkillUseTargetId : 990002;
    // The last argument marks the use as having a visible result, without which the recipe would
    // not be played.
    Deliver(Notice(c.skillId, c.value, targetId, casterId, 1));

    if (c.checkCasterEffects) {
        EXPECT_EQ(EffectsOf(caster), Expand(c.caster, caster));
    }
    EXPECT_EQ(EffectsOf(*m_target), Expand(c.target, caster));
    // With the player as caster this would compare the caster's effects against the bystander
    // list.
    if (!playerCasts) {
        EXPECT_EQ(EffectsOf(Player()), Expand(c.player, caster));
    }
    // The sound list isn't cleared after the held effects are launched, so a held effect must be
    // one that records no sound of its own.
    EXPECT_EQ(m_launch.sounds, Expand(c.sounds, caster));
    std::vector<std::string> launches = ManagerLaunches();
    // Drops the launches counted before delivery, so that indexes start at the recipe's first one.
    launches.erase(launches.begin(), launches.begin() + static_cast<std::ptrdiff_t>(launchesBefore));
    EXPECT_EQ(launches, Expand(c.launches, caster));
    // Messages are read from the m_caster probe, so caster messages are compared only in rows
    // where that actor casts.
    if (!playerCasts) {
        EXPECT_EQ(RecipeMessagesOf(*m_caster), c.casterMessages);
    }
    EXPECT_EQ(RecipeMessagesOf(*m_target), c.targetMessages);
    // The quake is sent to the game mode and not to an actor, so it is counted among the mode's
    // messages.
    EXPECT_EQ(ModeMessages(122).size(), c.quakes);
    if (!c.casterMotion.empty()) {
        EXPECT_EQ(MotionOf(caster), c.casterMotion);
    }
}

// Makes one test per row, named after the row, so that a single recipe can be run with a filter.
INSTANTIATE_TEST_SUITE_P(Recipes, SkillUseRecipeTest, ::testing::ValuesIn(SkillUseRecipeCases()),
                         [](const ::testing::TestParamInfo<SkillUseRecipeCase>& paramInfo) {
                             return paramInfo.param.name;
                         });

// Every id that the notice's recipe list gives to the skills below 2000, and
// the higher ids that share their recipes, has a recipe here; no other does.
TEST(SkillUseRecipeTable, HoldsExactlyTheListedIds) {
    // Both ends belong to the run: {6, 9} stands for 6, 7, 8 and 9, and a single id has the same
    // number twice.
    struct IdRun {
        int32_t first;
        int32_t last;
    };
    // Keep the runs ascending and free of overlaps. The ids found below come out in rising order,
    // each once, and the two vectors are compared element by element.
    const std::vector<IdRun> listed = {
        {6, 9},
        {16, 16},
        {28, 35},
        {45, 45},
        {50, 50},
        {53, 54},
        {60, 61},
        {66, 68},
        {71, 76},
        {78, 78},
        {81, 81},
        {88, 88},
        {108, 108},
        {111, 114},
        {124, 124},
        {131, 131},
        {138, 139},
        {141, 142},
        {155, 155},
        {157, 157},
        {162, 169},
        {173, 173},
        {175, 175},
        {196, 196},
        {201, 201},
        {205, 205},
        {211, 211},
        {214, 218},
        {231, 231},
        {234, 237},
        {249, 249},
        {252, 252},
        {255, 258},
        {262, 262},
        {268, 270},
        {276, 277},
        {280, 283},
        {289, 289},
        {304, 304},
        {306, 313},
        {317, 322},
        {325, 330},
        {334, 335},
        {342, 343},
        {349, 350},
        {355, 357},
        {359, 361},
        {364, 364},
        {366, 366},
        {373, 375},
        {378, 378},
        {380, 380},
        {383, 384},
        {387, 387},
        {389, 390},
        {395, 396},
        {402, 403},
        {406, 406},
        {408, 408},
        {411, 411},
        {413, 413},
        {420, 420},
        {425, 426},
        {428, 434},
        {444, 465},
        {470, 472},
        {475, 476},
        {479, 479},
        {482, 482},
        {486, 489},
        {493, 495},
        {500, 500},
        {504, 506},
        {508, 508},
        {513, 513},
        {516, 517},
        {527, 527},
        {536, 536},
        {539, 539},
        {541, 541},
        {555, 555},
        {572, 575},
        {578, 578},
        {689, 695},
        {698, 698},
        {707, 707},
        {716, 722},
        {724, 724},
        {727, 727},
        {729, 730},
        {735, 735},
        {738, 738},
        {740, 741},
        {743, 743},
        {746, 748},
        {771, 771},
        {1002, 1002},
        {1005, 1005},
        {1008, 1008},
        {1010, 1011},
        {1013, 1013},
        {1017, 1019},
        // Ids of 2000 and above told with a smaller id.
        {2011, 2011},
        {2016, 2016},
        {2020, 2021},
        {2035, 2035},
        {2041, 2043},
        {2051, 2051},
        {2057, 2057},
        {2204, 2204},
        {2267, 2267},
        {5068, 5068},
        {5072, 5072},
        {8001, 8001},
        {8004, 8004},
        {8016, 8016},
        {8204, 8204},
        {8206, 8206},
        {8219, 8220},
        {8222, 8222},
        {8238, 8240},
    };
    std::vector<int32_t> expected;
    for (const IdRun& run : listed)
        for (int32_t id = run.first; id <= run.last; ++id) expected.push_back(id);

    // No actor is in view, so a recipe that needs one shows nothing.
    CGameMode mode;
    // Collects each id for which the function reports a recipe, over the whole 16-bit range of the
    // notice's skill id. The loop counter is wider than 16 bits, as it must pass 65535 to end.
    std::vector<int32_t> found;
    for (int32_t id = 0; id <= 65535; ++id) {
        // Null actors and ids of 0 keep the sweep free of effects on actors. The return value says
        // whether the id has a recipe, not whether anything was shown, so it must be true even for
        // a recipe that lacks its actor.
        SkillUseRecipe recipe(mode, nullptr, nullptr, nullptr, id, 1, 1, 0, 0);
        if (PlaySkillUseEffectBelow2000(recipe)) found.push_back(id);
    }
    // Comparing the full lists catches both a missing recipe and one that shouldn't be here.
    EXPECT_EQ(found, expected);
}

// Adds a recording chat window and a prepared message table to the notice fixture, so the text a
// recipe writes can be read back line by line.
class SkillUseRecipeChatTest : public skillusetest::SkillUseNoticeFixture {
protected:
    // The chat window as the window manager feeds it: "text|colour|kind" per line.
    class LineRecordingWnd : public UIWindow {
    public:
        // The first argument carries a pointer to the text as an integer. The text is copied at
        // once, so the record doesn't depend on how long the sender keeps it.
        intptr_t SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                         intptr_t /*a4*/) override {
            if (message == UINewChatWnd::kMsgAddLine) {
                lines.push_back(std::string(reinterpret_cast<const char*>(a1)) + "|" + std::to_string(a2) +
                                "|" + std::to_string(a3));
            }
            return 0;
        }
        std::vector<std::string> lines;
    };

    void SetUp() override {
        SkillUseNoticeFixture::SetUp();
        // A message's id is its row in the table, so there has to be a row for each id up to the
        // count. Only row 1617 has a usable format; the others hold "M", which would make a line
        // built from a wrong id stand out.
        std::string table;
        for (int32_t id = 0; id < kMsgStringCount; ++id)
            table += (id == 1617 ? "%s got %d" : "M") + std::string("#\r\n");
        WriteDataFile("msgStringTable.txt", table);
        // The clip of effect 268, so that its load writes no failure lines into the chat.
        WriteDataFile("texture/effect/steal_coin.str", testkit::EffectClipWriter().AddLayer().Bytes());
        // Has to follow the writing of the table file, which it reads.
        LoadMsgStringTable();
        // Takes the chat lines queued during setup and drops them, so that none can turn up among
        // those of the test.
        g_windowMgr.TakePendingChatLines();
        m_chat = new LineRecordingWnd();
        g_windowMgr.RegisterWindow(UIWindowMgr::kChatWnd, m_chat);
        g_windowMgr.AddWindow(m_chat);
    }

    LineRecordingWnd* m_chat = nullptr;  // owned by the window manager
};

// Sends the same use twice, first from another actor and then from the player. Both show effects,
// but only the player's own use may write to the chat.
TEST_F(SkillUseRecipeChatTest, ThePlayersUseWritesTheTargetsNameAndTheValue) {
    const std::string name = m_mode.GetActorName(kSkillUseTargetId);
    Deliver(Notice(211, 1234, kSkillUseTargetId, kSkillUseCasterId, 1));
    EXPECT_TRUE(m_chat->lines.empty());
    // 274 is placed at the target's position, while 268 is launched without a placement and so has
    // no '@' part.
    EXPECT_EQ(EffectsOf(*m_target),
              (std::vector<std::string>{"274@" + skillusetest::PointText(m_target->m_pos), "268"}));

    Deliver(Notice(211, 1234, kSkillUseTargetId, kSkillUseOwnAid, 1));
    // The format "%s got %d" is filled with the target's name and the raw value 1234. The colour
    // 0xC8C8FF is recorded in decimal as 13158655, and 15 is the line's kind.
    EXPECT_EQ(m_chat->lines,
              std::vector<std::string>{name + " got 1234|" + std::to_string(0xC8C8FF) + "|15"});
}

class SkillUseRingTest : public skillusetest::SkillUseNoticeFixture {};

// Effect i lies in its own sector of 36 degrees, at 36 * i plus a draw modulo 36, on a circle of
// radius 80. For i = 1 the draw 40 leaves 4, so the angle is 40 degrees and the offset about
// (61.3, 51.4) in x and z.
TEST_F(SkillUseRingTest, EffectsLandOnePerSectorAroundTheCaster) {
    // Random draws 7, 40 (4 after modulo 36), 35, then 0 for the rest.
    testkit::ScriptedRandom random{7, 40, 35, 0, 0, 0, 0, 0, 0, 0};
    // Declared after the random source it points to, so it is destroyed first and the service
    // never refers to a dead object.
    testkit::ScopedServices services{platform::Services{.random = &random}};
    Deliver(Notice(720, 1, kSkillUseTargetId, kSkillUseCasterId, 1));

    const std::vector<CMorEffect*> effects(m_caster->GetEffectList().begin(),
                                           m_caster->GetEffectList().end());
    // Stops here on a wrong count, because the loop indexes the ten offsets by effect.
    ASSERT_EQ(effects.size(), 10u);
    const int32_t offsets[10] = {7, 4, 35, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(effects[i]->GetEffectId(), 801);
        // Placements are recorded by effect pointer, and so each effect can be matched with its
        // own point although all ten share the id 801.
        const auto found = m_launch.placements.find(effects[i]);
        ASSERT_NE(found, m_launch.placements.end());
        const double angle = (36.0 * static_cast<double>(i) + offsets[i]) * 3.14159265358979 / 180.0;
        const C3dVector& placed = found->second;
        EXPECT_NEAR(placed.x, m_caster->m_pos.x + 80.0 * std::cos(angle), 0.01);
        EXPECT_NEAR(placed.y, m_caster->m_pos.y, 0.01);
        EXPECT_NEAR(placed.z, m_caster->m_pos.z + 80.0 * std::sin(angle), 0.01);
    }
    // The whole ring plays one sound, at the listener, and not one per effect.
    EXPECT_EQ(m_launch.sounds, std::vector<std::string>{"jack_frost.wav@0.000,0.000,0.000"});
}

}  // namespace
