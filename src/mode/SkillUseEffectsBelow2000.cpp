// What a skill-use notice shows and plays for the skills whose smallest id is
// below 2000 (and the higher ids that share their recipe). Recipes of a
// single effect, and of a sound followed by one effect, are rows of tables;
// every other recipe is a case of its own. Each recipe names the actor it
// needs as a whole (caster, target or both) and stops without it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>

#include "3dlib/C3dMath.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/SkillUseEffects.h"
#include "mode/SkillUseRecipe.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"

namespace {

// The actor a recipe step acts on, and the actors a recipe needs.
enum class Below2000Actor : uint8_t { None, Caster, Target };

// A recipe of one effect on the caster or the target, restarted or not.
struct SingleEffectRecipe {
    // Sixteen bits hold the ids of the table, the largest being 8240; the search widens the field
    // when it compares it with the notice's id.
    uint16_t skillId;
    Below2000Actor on;
    int32_t effectId;
    // True sends the row through Restart instead of Launch, as for skills 60 and 495 with effect
    // 130.
    bool restart;
};

constexpr Below2000Actor kSkillUseOnC = Below2000Actor::Caster;
constexpr Below2000Actor kSkillUseOnT = Below2000Actor::Target;
constexpr Below2000Actor kSkillUseNoActor = Below2000Actor::None;

// The rows are not sorted by id, because ids that share a recipe stand together: 29, 690, 2042 and
// 8240 all put effect 37 on the target. The search is linear and takes the first match, so a
// second row for the same id would never be reached. This table is also asked before the sound
// table and the composed recipes, so a row added here hides an entry for that id in either of
// them.
constexpr SingleEffectRecipe kSingleEffectRecipes[] = {
    {6, kSkillUseOnT, 67, false},     {7, kSkillUseOnC, 17, false},     {8, kSkillUseOnC, 11, false},
    {29, kSkillUseOnT, 37, false},    {690, kSkillUseOnT, 37, false},   {2042, kSkillUseOnT, 37, false},
    {8240, kSkillUseOnT, 37, false},  {30, kSkillUseOnT, 38, false},    {31, kSkillUseOnC, 39, false},
    {32, kSkillUseOnC, 40, false},    {33, kSkillUseOnC, 41, false},    {34, kSkillUseOnT, 42, false},
    {689, kSkillUseOnT, 42, false},   {2041, kSkillUseOnT, 42, false},  {8239, kSkillUseOnT, 42, false},
    {35, kSkillUseOnT, 66, false},    {45, kSkillUseOnC, 153, false},   {50, kSkillUseOnT, 18, false},
    {53, kSkillUseOnT, 21, false},    {60, kSkillUseOnC, 130, true},    {495, kSkillUseOnC, 130, true},
    {66, kSkillUseOnT, 84, false},    {67, kSkillUseOnT, 88, false},    {68, kSkillUseOnT, 86, false},
    {72, kSkillUseOnT, 78, false},    {73, kSkillUseOnC, 112, false},   {8238, kSkillUseOnC, 112, false},
    {74, kSkillUseOnC, 76, false},    {8222, kSkillUseOnC, 76, false},  {75, kSkillUseOnC, 75, false},
    {76, kSkillUseOnT, 87, false},    {2057, kSkillUseOnT, 87, false},  {78, kSkillUseOnT, 85, false},
    {727, kSkillUseOnT, 85, false},   {5072, kSkillUseOnT, 85, false},  {81, kSkillUseOnC, 62, false},
    {88, kSkillUseOnT, 28, false},    {108, kSkillUseOnT, 101, false},  {111, kSkillUseOnC, 98, false},
    {459, kSkillUseOnC, 98, false},   {112, kSkillUseOnT, 103, false},  {113, kSkillUseOnC, 128, true},
    {486, kSkillUseOnC, 128, true},   {114, kSkillUseOnC, 104, false},  {138, kSkillUseOnT, 125, false},
    {141, kSkillUseOnT, 125, false},  {139, kSkillUseOnT, 126, false},  {142, kSkillUseOnC, 309, false},
    {2016, kSkillUseOnC, 309, false}, {155, kSkillUseOnC, 311, false},  {157, kSkillUseOnC, 169, false},
    {162, kSkillUseOnC, 174, false},  {163, kSkillUseOnC, 177, false},  {164, kSkillUseOnC, 173, false},
    {165, kSkillUseOnC, 175, false},  {166, kSkillUseOnC, 179, false},  {167, kSkillUseOnC, 178, false},
    {168, kSkillUseOnC, 172, false},  {169, kSkillUseOnC, 176, false},  {173, kSkillUseOnC, 183, false},
    {724, kSkillUseOnC, 183, false},  {2267, kSkillUseOnC, 183, false}, {8016, kSkillUseOnC, 183, false},
    {196, kSkillUseOnC, 215, false},  {201, kSkillUseOnC, 214, false},  {205, kSkillUseOnC, 213, false},
    {214, kSkillUseOnC, 276, false},  {215, kSkillUseOnT, 269, false},  {343, kSkillUseOnT, 269, false},
    {216, kSkillUseOnT, 270, false},  {217, kSkillUseOnT, 271, false},  {218, kSkillUseOnT, 272, false},
    {234, kSkillUseOnT, 300, false},  {235, kSkillUseOnT, 300, false},  {236, kSkillUseOnT, 300, false},
    {237, kSkillUseOnT, 300, false},  {252, kSkillUseOnC, 252, false},  {255, kSkillUseOnC, 251, false},
    {256, kSkillUseOnT, 248, false},  {257, kSkillUseOnC, 222, false},  {8219, kSkillUseOnC, 222, false},
    {258, kSkillUseOnC, 250, true},   {262, kSkillUseOnC, 253, false},  {276, kSkillUseOnC, 244, false},
    {277, kSkillUseOnT, 234, false},  {280, kSkillUseOnT, 255, false},  {1018, kSkillUseOnT, 255, false},
    {281, kSkillUseOnT, 256, false},  {1008, kSkillUseOnT, 256, false}, {282, kSkillUseOnT, 257, false},
    {1019, kSkillUseOnT, 257, false}, {283, kSkillUseOnT, 258, false},  {1017, kSkillUseOnT, 258, false},
    {289, kSkillUseOnT, 235, false},  {746, kSkillUseOnT, 235, false},  {304, kSkillUseOnC, 848, false},
    {5068, kSkillUseOnC, 848, false}, {317, kSkillUseOnC, 843, false},  {325, kSkillUseOnC, 843, false},
    {319, kSkillUseOnC, 844, false},  {342, kSkillUseOnT, 453, false},  {350, kSkillUseOnC, 456, false},
    {506, kSkillUseOnC, 456, false},  {357, kSkillUseOnC, 369, true},   {373, kSkillUseOnC, 383, false},
    {378, kSkillUseOnC, 493, false},  {380, kSkillUseOnC, 386, false},  {383, kSkillUseOnC, 389, false},
    {384, kSkillUseOnC, 390, false},  {390, kSkillUseOnC, 392, false},  {402, kSkillUseOnT, 403, false},
    {403, kSkillUseOnC, 505, false},  {8004, kSkillUseOnC, 505, false}, {406, kSkillUseOnC, 409, false},
    {408, kSkillUseOnT, 408, false},  {413, kSkillUseOnC, 435, false},  {475, kSkillUseOnC, 496, false},
    {504, kSkillUseOnC, 625, false},  {505, kSkillUseOnC, 626, false},  {517, kSkillUseOnC, 626, false},
    {516, kSkillUseOnC, 637, false},  {536, kSkillUseOnT, 635, false},  {539, kSkillUseOnC, 636, false},
    {541, kSkillUseOnC, 622, false},  {578, kSkillUseOnC, 220, false},  {693, kSkillUseOnT, 699, false},
    {694, kSkillUseOnT, 91, false},   {716, kSkillUseOnC, 1032, false}, {717, kSkillUseOnC, 1032, false},
    {718, kSkillUseOnC, 1033, false}, {719, kSkillUseOnC, 25, false},   {721, kSkillUseOnC, 1053, false},
    {771, kSkillUseOnT, 1600, false}, {1002, kSkillUseOnC, 599, false}, {1005, kSkillUseOnT, 602, false},
};

// A recipe of a sound at the listener followed by one effect (none when
// `effectId` is 0). `needs` is the actor without which nothing plays; with
// kSkillUseNoActor the sound plays even when the effect's actor is not in view.
struct SoundThenEffectRecipe {
    uint16_t skillId;
    // May name another actor than `on`, or none at all. It decides whether the recipe runs, while
    // `on` decides where the effect goes.
    Below2000Actor needs;
    const char* wave;
    Below2000Actor on;
    // With 0 here the row's `on` and `restart` are never read.
    int32_t effectId;
    bool restart;
};

// Rows whose `needs` is an actor stay silent when that actor is not in view, while rows with
// kSkillUseNoActor are heard regardless. Skill 349 without its caster plays nothing; skill 306
// without its caster still plays its wave and then passes a null actor to Launch. Most names start
// with the effect folder, but that prefix belongs to the string and is not added here, as the row
// of skill 695 shows.
constexpr SoundThenEffectRecipe kSoundThenEffectRecipes[] = {
    {306, kSkillUseNoActor, "effect\\자장가.wav", kSkillUseOnC, 845, false},
    {307, kSkillUseNoActor, "effect\\김서방돈.wav", kSkillUseOnC, 842, false},
    {308, kSkillUseNoActor, "effect\\영원의 혼돈.wav", kSkillUseOnC, 844, false},
    {309, kSkillUseNoActor, "effect\\전장의.wav", kSkillUseOnC, 842, false},
    {310, kSkillUseNoActor, "effect\\니벨룽겐의 반지.wav", kSkillUseOnC, 842, false},
    {311, kSkillUseNoActor, "effect\\로키.wav", kSkillUseOnC, 845, false},
    {312, kSkillUseNoActor, "effect\\심연속으로.wav", kSkillUseOnC, 842, false},
    {313, kSkillUseNoActor, "effect\\불사신.wav", kSkillUseOnC, 842, false},
    {320, kSkillUseNoActor, "effect\\석양의 어쌔신.wav", kSkillUseOnC, 840, false},
    {321, kSkillUseNoActor, "effect\\브라기의 시.wav", kSkillUseOnC, 843, false},
    {322, kSkillUseNoActor, "effect\\이둔의 사과.wav", kSkillUseOnC, 841, false},
    {327, kSkillUseNoActor, "effect\\흥얼거림.wav", kSkillUseOnC, 844, false},
    {328, kSkillUseNoActor, "effect\\나를잊지말아요.wav", kSkillUseOnC, 844, false},
    {329, kSkillUseNoActor, "effect\\행운의.wav", kSkillUseOnC, 840, false},
    {330, kSkillUseNoActor, "effect\\당신을 위한 서비스.wav", kSkillUseOnC, 840, false},
    {487, kSkillUseNoActor, "effect\\ac_concentration.wav", kSkillUseOnC, 843, false},
    {740, kSkillUseNoActor, "effect\\wl_jackfrost.wav", kSkillUseOnC, 722, false},
    {349, kSkillUseOnC, "effect\\mon_폭기.wav", kSkillUseOnC, 455, false},
    {387, kSkillUseOnC, "effect\\EF_IncAgility.wav", kSkillUseOnC, 391, false},
    {698, kSkillUseOnC, "effect\\wewish.wav", kSkillUseOnC, 717, false},
    {434, kSkillUseOnT, "effect\\T_등록.wav", kSkillUseOnT, 543, true},
    {463, kSkillUseOnT, "effect\\T_보조마법.wav", kSkillUseOnT, 543, false},
    {464, kSkillUseOnT, "effect\\T_치잉.wav", kSkillUseOnT, 542, false},
    {471, kSkillUseOnT, "effect\\T_공격력.wav", kSkillUseOnT, 427, true},
    {489, kSkillUseOnT, "effect\\priest_slowpoison.wav", kSkillUseOnT, 500, false},
    {692, kSkillUseOnC, "effect\\2008cat.wav", kSkillUseNoActor, 0, false},
    {695, kSkillUseOnC, "dream_device_edq.wav", kSkillUseNoActor, 0, false},
    {743, kSkillUseOnC, "effect\\HALLUCINATIONWALK.wav", kSkillUseNoActor, 0, false},
    {2035, kSkillUseOnC, "effect\\HALLUCINATIONWALK.wav", kSkillUseNoActor, 0, false},
    {1013, kSkillUseOnC, "effect\\ef_entry.wav", kSkillUseNoActor, 0, false},
    {488, kSkillUseNoActor, "effect\\헤르모드의 지팡이.wav", kSkillUseNoActor, 0, false},
    {500, kSkillUseNoActor, "effect\\플립.wav", kSkillUseNoActor, 0, false},
    {508, kSkillUseNoActor, "effect\\크래커.wav", kSkillUseNoActor, 0, false},
    {527, kSkillUseNoActor, "effect\\다다미뒤집기.wav", kSkillUseNoActor, 0, false},
};

// Number colours (0xAARRGGBB) of the heal-type and the blue numbers.
constexpr uint32_t kSkillUseGreenNumber = 0xFF00FF00;
// Used by skills 9 and 335, which show the notice's value on the target.
constexpr uint32_t kSkillUseBlueNumber = 0xFF0000FF;

// The chat line of skill 211 used by the player.
constexpr int32_t kMsgStrSkill211Result = 1617;
// Six digits, so the top byte is zero, unlike the number colours above with their 0xFF alpha.
constexpr uint32_t kSkill211LineColour = 0xC8C8FF;
constexpr int32_t kSkill211LineKind = 15;

// Actor messages of the recipes.
constexpr int32_t kBelow2000MsgEmotion = 21;
// Carries the address of three floats, the point to aim at, as its first value.
constexpr int32_t kBelow2000MsgCompanionAim = 29;
constexpr int32_t kBelow2000MsgStatusMark = 63;
// Carries a duration in milliseconds, worked out from the notice's value.
constexpr int32_t kBelow2000MsgTimedColour = 82;
constexpr int32_t kBelow2000MsgOthersColour = 83;
constexpr int32_t kBelow2000MsgLaunchEffect336 = 126;
// The actor's attached object that message 101 makes (its companion).
constexpr size_t kBelow2000CompanionSlot = 0;

// Skill 720 and its twins: ten effects around the caster, one per 36-degree sector.
constexpr int32_t kBelow2000RingEffectCount = 10;
// Count times sector must stay 360, here 10 x 36, or the ring leaves a gap or overlaps itself.
// Changing one constant means changing the other.
constexpr int32_t kBelow2000RingSectorDegrees = 36;
// In world units, since it is added straight to the caster's position.
constexpr float kBelow2000RingRadius = 80.0f;

// Null has two sources here: the recipe names no actor, or the named actor is not in view. A
// caller that must tell them apart looks at `which` itself, as Below2000HasNeededActor does.
CGameActor* Below2000ActorOf(const SkillUseRecipe& recipe, Below2000Actor which) {
    switch (which) {
        case Below2000Actor::Caster:
            return recipe.Caster();
        case Below2000Actor::Target:
            return recipe.Target();
        case Below2000Actor::None:
            break;
    }
    return nullptr;
}

// False when the recipe needs an actor that is not in view.
bool Below2000HasNeededActor(const SkillUseRecipe& recipe, Below2000Actor needs) {
    // None is tested first, because looking it up would give null and make a recipe without needs
    // look like one whose actor is missing.
    return needs == Below2000Actor::None || Below2000ActorOf(recipe, needs) != nullptr;
}

// The one place where the `restart` flag of both tables is turned into a call. The actor is passed
// on unchecked, so it may be null.
CGameObject* Below2000LaunchOrRestart(SkillUseRecipe& recipe, CGameActor* actor, int32_t effectId,
                                      bool restart) {
    return restart ? recipe.Restart(actor, effectId) : recipe.Launch(actor, effectId);
}

bool Below2000IsAmong(int32_t skillId, std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), skillId) != ids.end();
}

// The result says whether the id has a row, not whether anything was shown. With the row's actor
// out of view the answer is still true, which ends the search for a recipe.
bool PlaySingleEffectRecipe(SkillUseRecipe& recipe) {
    const auto* row =
        std::find_if(std::begin(kSingleEffectRecipes), std::end(kSingleEffectRecipes),
                     [&](const SingleEffectRecipe& r) { return r.skillId == recipe.SkillId(); });
    if (row == std::end(kSingleEffectRecipes)) return false;
    Below2000LaunchOrRestart(recipe, Below2000ActorOf(recipe, row->on), row->effectId, row->restart);
    return true;
}

// A row is tried in three steps: the needed actor, the sound, then the effect. The needed actor is
// checked before the sound because Sound takes no actor and would be heard even with nobody in
// view.
bool PlaySoundThenEffectRecipe(SkillUseRecipe& recipe) {
    const auto* row =
        std::find_if(std::begin(kSoundThenEffectRecipes), std::end(kSoundThenEffectRecipes),
                     [&](const SoundThenEffectRecipe& r) { return r.skillId == recipe.SkillId(); });
    if (row == std::end(kSoundThenEffectRecipes)) return false;
    // True although nothing plays: the id has a recipe here, and false would send the notice on to
    // the composed recipes and in the end report the skill as unknown.
    if (!Below2000HasNeededActor(recipe, row->needs)) return true;
    recipe.Sound(row->wave);
    // Rows of a sound alone, such as skill 692, end here.
    if (row->effectId != 0)
        Below2000LaunchOrRestart(recipe, Below2000ActorOf(recipe, row->on), row->effectId, row->restart);
    return true;
}

// The effect of a heal-type amount: thresholds 200, 2000 and 4000, inclusive.
int32_t Below2000HealEffectOf(int32_t amount) {
    // The highest threshold is tested first, since an amount of 4000 also passes the two lower
    // tests. So 4000 gives 325, 3999 gives 313, 1999 gives 312, and 199, zero or a negative amount
    // falls through to 7.
    if (amount >= 4000) return 325;
    if (amount >= 2000) return 313;
    if (amount >= 200) return 312;
    return 7;
}

// The notice's value is used twice, to choose the effect and as the number shown. A value of 2500
// launches effect 313 and shows 2500 in green; without a target neither happens.
void PlayHealRecipe(SkillUseRecipe& r) {
    CGameActor* target = r.Target();
    if (target == nullptr) return;
    r.Launch(target, Below2000HealEffectOf(r.Value()));
    r.ShowNumber(target, r.Value(), kSkillUseGreenNumber);
}

// Skill 61: the caster glows for value x 400 ms and takes state 13; others
// than the player also get the second colour message.
void PlayColourRecipe(SkillUseRecipe& r) {
    CGameActor* caster = r.Caster();
    if (caster == nullptr) return;
    // A value of 3 gives 1200 ms. The cast stands before the multiplication, so the product is
    // computed in the width of the message parameter and not in 32 bits where that is wider.
    r.Message(caster, kBelow2000MsgTimedColour, static_cast<intptr_t>(r.Value()) * 400);
    r.ChangeState(caster, 13, 1);
    if (!r.IsCasterThePlayer()) r.Message(caster, kBelow2000MsgOthersColour);
}

// Skill 124: effect 100 on the ground-skill object the target id names.
void PlayGroundObjectRecipe(SkillUseRecipe& r) { r.Launch(r.FindGroundSkill(), 100); }

// Skill 131: effect 111 on the ground-skill object, and the caster's
// companion aimed at it.
void PlayGroundObjectWithCompanionRecipe(SkillUseRecipe& r) {
    CGameActor* caster = r.Caster();
    CGameActor* groundSkill = r.FindGroundSkill();
    // Both are required before the first step, so a missing caster also suppresses the effect on
    // the ground-skill object.
    if (caster == nullptr || groundSkill == nullptr) return;
    r.Launch(groundSkill, 111);
    CGameObject* companion = caster->m_attachedEffects[kBelow2000CompanionSlot];
    // Effect 111 is already launched at this point; a caster without a companion just loses the
    // aiming step.
    if (companion == nullptr) return;
    // This array lives on the stack and is handed over by address, packed into an integer
    // parameter. The address is good only while SendMsg runs, so a receiver that needs the point
    // later has to copy the three floats.
    float point[3] = {groundSkill->m_pos.x, groundSkill->m_pos.y, groundSkill->m_pos.z};
    companion->SendMsg(nullptr, kBelow2000MsgCompanionAim, reinterpret_cast<intptr_t>(point), 0, 0, 0);
}

// Skill 211: the player's own use writes the result line first.
void PlayResultLineRecipe(SkillUseRecipe& r) {
    CGameActor* target = r.Target();
    if (target == nullptr) return;
    // When somebody else casts the skill, no line is written, but the two effects below still play
    // on the target.
    if (r.IsCasterThePlayer()) {
        // The name is kept in a local string because the format call below takes its c_str
        // pointer, which must stay valid until the line is built.
        const std::string name = r.Mode().GetActorName(static_cast<int32_t>(r.TargetId()));
        std::string line;
        // If the message text does not fit these arguments, the line is dropped and the recipe
        // goes on with its effects.
        if (CheckedFormat(line, MsgStr(kMsgStrSkill211Result), {name.c_str(), r.Value()}).IsOk())
            chatout::Line(line, kSkill211LineColour, kSkill211LineKind);
    }
    // Effect 274 is launched on the target and also placed at it; effect 268 is launched without a
    // placement.
    r.PlaceAt(r.Launch(target, 274), target);
    r.Launch(target, 268);
}

// Skills 720 and 2204: ten effects 801 on a circle of radius 80 around the
// caster, the i-th at a random angle within the i-th 36-degree sector.
void PlayRingRecipe(SkillUseRecipe& r) {
    CGameActor* caster = r.Caster();
    // The target is never used by the steps below, yet without one neither the ring nor the sound
    // plays.
    if (caster == nullptr || r.Target() == nullptr) return;
    for (int32_t i = 0; i < kBelow2000RingEffectCount; ++i) {
        // The remainder is 0 to 35 for a non-negative random number, so with i = 3 the angle lies
        // between 108 and 143 degrees. Giving every launch its own sector keeps the ring spread
        // out while its spacing still varies.
        const int32_t angle =
            kBelow2000RingSectorDegrees * i + SkillUseRecipe::Random() % kBelow2000RingSectorDegrees;
        // The offset has no height, so all ten points lie at the caster's own y.
        const C3dVector point = caster->m_pos + C3dVector{kBelow2000RingRadius * CosDeg(angle), 0.0f,
                                                          kBelow2000RingRadius * SinDeg(angle)};
        r.PlaceAtPoint(r.Launch(caster, 801), point);
    }
    // Outside the loop, so the wave is played once and not ten times.
    r.Sound("jack_frost.wav");
}

// Skill 425: the wind effect and one of ten level effects, each cleared first.
void PlayLevelEffectRecipe(SkillUseRecipe& r) {
    CGameActor* caster = r.Caster();
    if (caster == nullptr) return;
    r.Sound("effect\\T_바람방출.wav");
    // Clear comes before Launch for both effects, so a repeated use replaces what the caster still
    // carries. In the other order the Clear would follow the effect just launched.
    r.Clear(caster, 461);
    r.Launch(caster, 461);
    // Level 1 gives effect 467 and level 10 gives 476.
    const int32_t levelEffect = 466 + r.Level();
    r.Clear(caster, levelEffect);
    r.Launch(caster, levelEffect);
}

// The recipes with steps of more than one kind, by skill id; false for an id
// without one.
bool PlayComposedRecipe(SkillUseRecipe& r) {
    // Either pointer may be null. Recipes that play a sound or read a member of an actor test it
    // themselves; others hand it to the steps unchecked, as skill 375 does with its target. When
    // adding a step that dereferences an actor or takes none, add the test too.
    CGameActor* const c = r.Caster();
    CGameActor* const t = r.Target();
    const int32_t id = r.SkillId();

    // The shared recipes are matched before the switch. None of their ids is also a case label
    // below, so moving a group does not change which recipe an id gets.
    if (Below2000IsAmong(id, {28, 334, 729, 2043, 2051, 8001})) {
        PlayHealRecipe(r);
        return true;
    }
    if (Below2000IsAmong(id, {249, 356, 8204, 8220})) {
        r.Message(c, kBelow2000MsgLaunchEffect336);
        return true;
    }
    // The test on the caster guards the quake and the sound, which name no actor and would
    // otherwise run for a caster out of view.
    if (Below2000IsAmong(id, {359, 360, 8206})) {
        if (c == nullptr) return true;
        r.Restart(c, 368);
        r.Quake();
        r.Sound("effect\\버서크.wav");
        return true;
    }
    if (Below2000IsAmong(id, {361, 691})) {
        r.Launch(t, 375);
        r.Launch(t, 440);
        return true;
    }
    // Needs both actors, although the steps touch only the caster: with the target out of view
    // nothing is shown.
    if (Below2000IsAmong(id, {428, 429, 430})) {
        if (c == nullptr || t == nullptr) return true;
        r.Restart(c, 418);
        r.Restart(c, 544);
        r.Launch(c, 572);
        return true;
    }
    if (Below2000IsAmong(id, {431, 432, 433})) {
        r.Restart(c, 488);
        r.Launch(c, 543);
        return true;
    }
    // The run from 445 to 461 has two gaps on purpose of the lookup: 446 has its own case in the
    // switch, and 459 is a row of the single-effect table, which is searched earlier.
    if (Below2000IsAmong(id, {445, 447, 448, 449, 450, 451, 452, 453, 454, 455,
                              456, 457, 458, 460, 461, 494, 572, 573, 574, 575})) {
        if (t == nullptr) return true;
        // Launch runs first and its result is what gets placed, so the effect is owned by the
        // target and then tied to the target by id.
        r.PlaceAtId(r.Launch(t, 503), t);
        r.Restart(t, 424);
        return true;
    }
    if (Below2000IsAmong(id, {707, 2011})) {
        if (c == nullptr) return true;
        r.Launch(c, 441);
        r.Launch(c, 749);
        r.Sound("effect\\ef_soulstrike.wav");
        return true;
    }
    if (Below2000IsAmong(id, {720, 2204})) {
        PlayRingRecipe(r);
        return true;
    }
    if (Below2000IsAmong(id, {738, 2021})) {
        if (t == nullptr) return true;
        r.Launch(t, 768);
        r.Sound("effect\\수둔.wav");
        return true;
    }
    // Both actors receive the same pair of effects, and with one of them missing the other gets
    // none either.
    if (Below2000IsAmong(id, {741, 2020})) {
        if (c == nullptr || t == nullptr) return true;
        r.Launch(c, 538);
        r.Launch(c, 441);
        r.Launch(t, 538);
        r.Launch(t, 441);
        return true;
    }
    if (Below2000IsAmong(id, {747, 748})) {
        // The first argument owns the effect and the last gives the place, here the same actor.
        // There is no joint test, so the two launches do not depend on each other.
        r.LaunchByManagerAt(t, 1113, t);
        r.LaunchByManagerAt(c, 1113, c);
        return true;
    }

    switch (id) {
        case 9:
            r.ShowNumber(t, r.Value(), kSkillUseBlueNumber);
            return true;
        case 16:
            if (t == nullptr) return true;
            r.Launch(t, 23);
            r.SoundRel("_stonecurse.wav", t);
            return true;
        case 54:
            if (t == nullptr) return true;
            r.Launch(t, 77);
            // The second effect is added only for a target whose displayed job counts as a player
            // job; other targets get effect 77 alone.
            if (GetClientState().IsPcJob(t->GetDisplayJob())) r.Launch(t, 140);
            return true;
        case 61:
            PlayColourRecipe(r);
            return true;
        case 71:
            // For other service types the skill shows nothing, but it still counts as handled.
            if (GetClientState().m_serviceType == 0) r.Launch(t, 136);
            return true;
        case 124:
            PlayGroundObjectRecipe(r);
            return true;
        case 131:
            PlayGroundObjectWithCompanionRecipe(r);
            return true;
        case 175:
            if (c == nullptr) return true;
            // The effect belongs to the own player but is placed at the caster, who may be someone
            // else. That is why the caster is tested and the owner is not.
            r.PlaceAt(r.Launch(r.Player(), 185), c);
            return true;
        case 211:
            PlayResultLineRecipe(r);
            return true;
        case 231:
            // The skill level goes in as the last argument, where skill 446 passes a fixed 4 to
            // the same call.
            r.LaunchOnObject(299, c, t, r.Level());
            return true;
        case 268:
            if (c == nullptr) return true;
            r.Sound("effect\\mon_맹룡과강.wav");
            r.Quake();
            r.Launch(c, 261);
            r.Act(c, 96, 0, 0, 96, 0, 1, 20, 0);
            return true;
        case 269:
            r.Act(c, 96, 3, 3, 96, 3, 1, 3000, 0);
            return true;
        case 270:
            if (c == nullptr) return true;
            r.Quake();
            r.Sound("effect\\mon_폭기.wav");
            r.Restart(c, 203);
            r.Launch(c, 261);
            r.SetActionInfoExtra(c, 30);
            r.Act(c, 96, 1, 2, 96, 2, 1, 1000, 0);
            return true;
        case 318:
            if (c == nullptr) return true;
            r.SetActionInfoExtra(c, 10);
            r.Act(c, 96, 4, 5, 96, 4, 1, 1800, 1);
            // Every caster in view performs the action; effect 295 is added only when the caster
            // is the own character. Skill 326 does the same with effect 296.
            if (c == r.Player()) r.Launch(c, 295);
            return true;
        case 326:
            if (c == nullptr) return true;
            r.Act(c, 96, 0, 0, 96, 0, 1, 1200, 0);
            if (c == r.Player()) r.Launch(c, 296);
            return true;
        case 335:
            if (t == nullptr) return true;
            r.Launch(t, 253);
            r.ShowNumber(t, r.Value(), kSkillUseBlueNumber);
            return true;
        case 355:
            if (c == nullptr) return true;
            r.Restart(c, 367);
            r.Restart(c, 474);
            r.Act(c, 32, 0, 5, 32, 5, 1, 1000, 0);
            r.Sound("effect\\오라 블레이드.wav");
            return true;
        case 364:
            if (c == nullptr || t == nullptr) return true;
            r.Act(c, 88, 0, 3, 88, 3, 1, 1000, 0);
            // Launched on the caster and placed at the target, so this effect involves both
            // actors, while 379 belongs to the target alone.
            r.PlaceAt(r.Launch(c, 378), t);
            r.Launch(t, 379);
            return true;
        case 366:
            if (t == nullptr) return true;
            r.Restart(t, 382);
            r.Sound("effect\\마법력 증폭.wav");
            return true;
        case 374:
            if (c == nullptr || t == nullptr) return true;
            r.PlaceAtId(r.Launch(c, 384), t);
            r.Launch(c, 385);
            r.Launch(t, 385);
            r.Launch(c, 407);
            r.Launch(t, 407);
            return true;
        case 375:
            r.Launch(t, 406);
            r.Launch(t, 380);
            return true;
        case 389:
            r.Message(c, kBelow2000MsgStatusMark);
            return true;
        case 395:
            // Asking Has first keeps a second effect 394 from being added while one is running.
            // The sound stands outside the test and plays on each use, even without a caster.
            if (c != nullptr && !r.Has(c, 394)) r.Launch(c, 394);
            r.Sound("effect\\달빛.wav");
            return true;
        case 396:
            if (c == nullptr || t == nullptr) return true;
            r.PlaceAtId(r.Launch(c, 395), t);
            r.Launch(c, 396);
            r.Launch(t, 396);
            return true;
        case 411:
            // The answer depends on what the caster already carries. With neither 442 nor 443,
            // effect 442 starts; with 442 alone nothing is added; with 443 present, 444 is
            // launched whatever the state of 442.
            if (r.Has(c, 443)) {
                r.Launch(c, 444);
            } else if (c != nullptr && !r.Has(c, 442)) {
                r.Launch(c, 442);
            }
            return true;
        case 420:
            // The sound is given a fixed point instead of an actor, so it needs neither caster nor
            // target. Skills 470 and 493 use the same call with other heights.
            r.SoundAt("effect\\T_낙법.wav", C3dVector{0.0f, -150.0f, 0.0f});
            return true;
        case 425:
            PlayLevelEffectRecipe(r);
            return true;
        case 426:
            if (c == nullptr) return true;
            // An effect 446 still on the caster is dropped before the new one starts, so repeated
            // uses do not pile up. Effect 445 is cleared last.
            if (r.Has(c, 446)) r.Drop(c, 446);
            r.Launch(c, 446);
            r.Clear(c, 445);
            return true;
        case 444:
            if (c == nullptr) return true;
            r.Sound("effect\\T_변신.wav");
            r.Quake();
            return true;
        case 446:
            if (c == nullptr || t == nullptr) return true;
            // The target is passed to the call and also receives effect 220 of its own, so the
            // recipe needs both actors.
            r.LaunchOnObject(541, c, t, 4);
            r.Launch(t, 220);
            return true;
        case 462:
            if (t == nullptr) return true;
            r.Sound("effect\\priest_resurrection.wav");
            r.Launch(t, 543);
            r.Launch(t, 590);
            return true;
        case 465:
            if (t == nullptr) return true;
            r.Sound("effect\\T_마법반사.wav");
            r.Restart(t, 419);
            r.Launch(t, 542);
            return true;
        case 470:
            if (t == nullptr) return true;
            r.SoundAt("effect\\T_슈웃.wav", C3dVector{0.0f, -50.0f, 0.0f});
            r.Restart(t, 420);
            r.Launch(t, 589);
            return true;
        case 472:
            if (t == nullptr) return true;
            r.Sound("effect\\T_방어형.wav");
            r.Quake();
            // Both old effects go before either new one is launched. Moving a Drop below the
            // Launch of the same id would aim it at the effect just started.
            r.Drop(t, 254);
            r.Drop(t, 1132);
            r.Launch(t, 254);
            r.Launch(t, 1132);
            r.Launch(t, 261);
            return true;
        case 476:
            r.PlaceAt(r.Launch(t, 495), t);
            return true;
        case 479:
            r.Launch(t, 300);
            r.Launch(t, 500);
            return true;
        case 482:
            if (t == nullptr) return true;
            r.Launch(t, 521);
            r.Sound("effect\\마법력 증폭.wav");
            return true;
        case 493:
            r.SoundAt("effect\\T_피링.wav", C3dVector{0.0f, -100.0f, 0.0f});
            return true;
        case 513:
            r.PlaceAt(r.Launch(t, 627), t);
            return true;
        case 555:
            // Both actors get the same mark, the caster first, and then the target gets effect
            // 344.
            r.Message(c, kBelow2000MsgStatusMark);
            r.Message(t, kBelow2000MsgStatusMark);
            r.Launch(t, 344);
            return true;
        case 722:
            if (c == nullptr || t == nullptr) return true;
            // The mirror of skill 364: owned by the target and placed at the caster.
            r.PlaceAt(r.Launch(t, 1052), c);
            return true;
        case 730:
            if (c == nullptr) return true;
            r.Launch(c, 886);
            r.Sound("effect\\SR_CURSEDCIRCLE.wav");
            return true;
        case 735:
            if (c == nullptr) return true;
            r.Launch(c, 886);
            r.Quake();
            r.Sound("effect\\G하울링오브만드라고라.wav");
            return true;
        case 1010:
            if (c == nullptr || t == nullptr) return true;
            r.Act(c, 96, 4, 5, 96, 4, 1, 1800, 1);
            r.Sound("amon_ra_die01.wav");
            r.PlaceAt(r.Launch(c, 606), t);
            return true;
        case 1011:
            if (c == nullptr || t == nullptr) return true;
            r.Message(c, kBelow2000MsgEmotion, 30);
            r.Sound("effect\\vallentine.wav");
            r.PlaceAt(r.Launch(c, 607), t);
            return true;
        // False here means that the id is in neither table, in no group and in no case, since this
        // function is asked last.
        default:
            return false;
    }
}

}  // namespace

// The || chain stops at the first part that knows the id, so at most one recipe runs per call.
// Skill 306 misses the first table, matches the second, and PlayComposedRecipe is never called. A
// recipe that skipped all its steps for want of an actor also ends the chain, because it answers
// true.
bool PlaySkillUseEffectBelow2000(SkillUseRecipe& recipe) {
    return PlaySingleEffectRecipe(recipe) || PlaySoundThenEffectRecipe(recipe) || PlayComposedRecipe(recipe);
}
