// What the skills whose smallest id is 2000 or above show and play when a
// skill-use notice arrives with its show flag set.
//
// Each recipe first checks the actors it needs as a whole (a recipe that
// needs its caster plays not even its sound without one); the steps on an
// actor skip themselves when that actor is not in view, and a sound that
// names no actor plays whenever the recipe runs.

#include <cstdint>

#include "3dlib/C3dGround15.h"
#include "world/CWorld.h"
#include "actor/CGameActor.h"
#include "effect/CEffect.h"
#include "mode/CGameMode.h"
#include "mode/SkillUseEffects.h"
#include "mode/SkillUseRecipe.h"

namespace {

// The effect ids of a meteor recipe: a then b in the reduced-effect set,
// c then d otherwise, and e four times around the target.
struct MeteorEffects {
    // Skill 2218 passes {1436, 1432, 1270, 1266, 1278}: reduced play launches 1436 then 1432, full
    // play 1270 then 1266, and both launch 1278 four times. The struct is filled by position, so
    // the order of the fields must match the calls in PlayTargetRecipeFrom2000.
    int32_t reducedFirst;
    int32_t reducedSecond;
    int32_t fullFirst;
    int32_t fullSecond;
    int32_t scattered;
};

// The aux value entries that skill 2036 keeps on its caster: the facing in
// thousandths of a degree when the tally starts, and the number of uses.
constexpr int32_t kRollingFacingEntry = 0;
// Both entries are 64-bit values stored as two 32-bit halves, low half first. PlayRollingTally
// writes them and WholeAuxValue puts them together again.
constexpr int32_t kRollingTallyEntry = 1;

// A random integer from 10 to 34, as the meteor recipe scatters its effects.
int32_t MeteorScatterOffset() {
    // The remainder never exceeds 34, and whatever falls below 10 is raised to 10. A draw of 7
    // gives 10 and a draw of 34 stays 34, so 10 comes up far more often than any other distance.
    // The lower bound keeps the scattered effects off the target's own spot.
    const int32_t offset = SkillUseRecipe::Random() % 35;
    return offset < 10 ? 10 : offset;
}

// Sets `effect`'s clip scale; nothing for a launch that made none.
void SetSkillUseClipScale(CEffect* effect, float scale) {
    // Lets the caller pass the result of a launch straight in without testing it first.
    if (effect != nullptr) effect->SetStrScale(scale);
}

// Sets `effect`'s clip delay in milliseconds; nothing for a launch that made none.
void SetSkillUseClipDelay(CEffect* effect, int32_t milliseconds) {
    if (effect != nullptr) effect->SetStrDelay(milliseconds);
}

// Skills 2218 to 2221: three sounds between the target and the caster, two
// effects on the target and four scattered effects around its feet.
void PlayMeteor(SkillUseRecipe& recipe, const MeteorEffects& ids) {
    // The target is required, while the caster may be null and is passed on to the sounds as it
    // is.
    CGameActor* target = recipe.Target();
    if (target == nullptr) return;
    CGameActor* caster = recipe.Caster();
    recipe.SoundBetween("effect\\wizard_meteo.wav", target, caster);
    recipe.SoundBetween("effect\\hunter_blastmine.wav", target, caster);
    recipe.SoundBetween("effect\\wl_tetravortex.wav", target, caster);
    // Exactly 1 selects the reduced pair; any other setting plays the full one.
    if (recipe.ReducedEffects() == 1) {
        recipe.LaunchByManager(target, ids.reducedFirst);
        recipe.LaunchByManager(target, ids.reducedSecond);
    } else {
        recipe.LaunchByManager(target, ids.fullFirst);
        recipe.LaunchByManager(target, ids.fullSecond);
    }
    // The signs of the (x, z) offsets of the four launches.
    constexpr int32_t kSigns[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    // One launch per quadrant around the target, so the four effects never gather on one side.
    for (const auto& sign : kSigns) {
        // A fresh copy for each launch, so the offsets do not add up from one to the next.
        C3dVector point = target->m_pos;
        // The centre of the pattern lies 5 units below the target's z. Together with the scatter,
        // z ends up 5 to 29 above the target's own value for a positive sign and 15 to 39 below it
        // for a negative one.
        point.z -= 5.0f;
        // Two separate draws, so x and z are scattered independently.
        const int32_t r1 = MeteorScatterOffset();
        const int32_t r2 = MeteorScatterOffset();
        point.x += static_cast<float>(sign[0] * r1);
        point.z += static_cast<float>(sign[1] * r2);
        // Owner and target ids are 0, so these four belong to no actor, unlike the pair launched
        // on the target above.
        recipe.LaunchByManagerAtPoint(0, ids.scattered, point, 0, -1);
    }
}

// Skill 2005: the second effect follows the quadrant of the caster's facing
// as seen on screen.
void PlayFacingQuadrant(SkillUseRecipe& recipe) {
    // The caller has checked the caster; it is dereferenced here without a test.
    CGameActor* caster = recipe.Caster();
    recipe.LaunchByManager(caster, 1690);
    float angle = caster->m_rotation + recipe.CameraRotation();
    // One subtraction is enough while the sum stays below 720: a facing of 300 with a camera turn
    // of 100 gives 400 and wraps to 40.
    if (angle >= 360.0f) angle -= 360.0f;
    // The bounds differ on purpose of the cases they pick: exactly 0 and exactly 90 are outside
    // the first range, while exactly 180 is inside the second. So 45 and 180 choose effect 1692,
    // and 0, 90, 135 and 270 choose 1691.
    const bool rising = (angle > 0.0f && angle < 90.0f) || (angle >= 180.0f && angle < 270.0f);
    recipe.LaunchByManager(caster, rising ? 1692 : 1691);
}

// The 64-bit value of an entry of the actor's keyed values (its low and high
// halves); 0 when it has none.
int64_t WholeAuxValue(const CGameActor& actor, int32_t key) {
    // A lookup with find leaves the map unchanged, so reading a missing entry does not create it.
    const auto found = actor.m_auxValues.find(key);
    if (found == actor.m_auxValues.end()) return 0;
    // The cast to 32 unsigned bits comes before the widening. A low half stored as -1 becomes
    // 0xFFFFFFFF; widened directly it would fill the upper 32 bits with ones and spoil the high
    // half.
    const uint64_t low = static_cast<uint32_t>(found->second.first);
    const uint64_t high = static_cast<uint32_t>(found->second.second);
    return static_cast<int64_t>(high << 32 | low);
}

// Skill 2036: the rolling effect reads the caster's tally of uses and the
// facing it had when the tally started. The tally is a 64-bit value.
void PlayRollingTally(SkillUseRecipe& recipe) {
    // Precondition: the caster is not null, which the case for skill 2036 has tested.
    CGameActor* caster = recipe.Caster();
    recipe.LaunchByManager(caster, recipe.ReducedEffects() == 1 ? 1466 : 1299);
    // Without the rolling effect the use is not counted, so the tally follows launches of effect
    // 837 and not notices. The values below are written after this call, so the launch itself
    // still sees those of the previous use.
    if (recipe.Launch(caster, 837) == nullptr) return;
    // A missing entry reads as 0, so the first use and a tally reset to zero or below both start
    // anew. Later uses skip this block and keep the facing of the first one.
    if (WholeAuxValue(*caster, kRollingTallyEntry) <= 0) {
        caster->SetAuxValue(kRollingTallyEntry, 0, 0);
        // A rotation of 90.5 degrees is stored as 90500; anything finer than a thousandth is cut
        // off. This value normally fits the low half, leaving the high half 0.
        const auto facing = static_cast<int64_t>(caster->m_rotation * 1000.0f);
        caster->SetAuxValue(kRollingFacingEntry, static_cast<int32_t>(facing & 0xFFFFFFFF),
                            static_cast<int32_t>(facing >> 32));
    }
    // The entry is read again because the block above may just have set it to 0. The first use
    // therefore stores 1, and the next one finds 1, leaves the facing alone and stores 2.
    const int64_t tally = WholeAuxValue(*caster, kRollingTallyEntry) + 1;
    // The split mirrors WholeAuxValue: low half first, then high half. Swapping the two would turn
    // a tally of 1 into 4294967296.
    caster->SetAuxValue(kRollingTallyEntry, static_cast<int32_t>(tally & 0xFFFFFFFF),
                        static_cast<int32_t>(tally >> 32));
}

// Skill 2323: both clips scaled by level.
void PlayScaledByLevel(SkillUseRecipe& recipe) {
    const int32_t level = recipe.Level();
    // Levels outside 1 to 5 keep the full scale. Levels 1 and 2 give 0.5, 3 and 4 give 0.7, and 5
    // gives 0.9.
    float scale = 1.0f;
    if (level == 1 || level == 2) {
        scale = 0.5f;
    } else if (level == 3 || level == 4) {
        scale = 0.7f;
    } else if (level == 5) {
        scale = 0.9f;
    }
    // The two launches are independent: if one makes no effect, the helper skips it and the other
    // is still scaled.
    SetSkillUseClipScale(recipe.LaunchUnownedAt(1706, recipe.Caster()), scale);
    SetSkillUseClipScale(recipe.LaunchUnownedAt(1707, recipe.Caster()), scale);
}

// Skill 5007: a 3 x 3 grid of effect 1059 around the caster, (value + 2)
// ground tiles apart.
void PlayGroundGrid(SkillUseRecipe& recipe) {
    // Asked once before the loops, so an unregistered effect costs no ground lookup and no nine
    // launches.
    if (!recipe.IsRegistered(1059)) return;
    const CWorld* world = recipe.Mode().m_world;
    // World and ground may both be missing, and the tile size comes from the ground, so without it
    // there is no grid.
    const C3dGround15* ground = world != nullptr ? world->GetGround() : nullptr;
    if (ground == nullptr) return;
    const auto tileSize = static_cast<int64_t>(ground->GetTileSize());
    // With a tile size of 5 and a value of 1 the step is 5 x (1 + 2) = 15. The sum is done in 64
    // bits, so adding 2 to a large value does not overflow.
    const auto step = static_cast<float>(tileSize * (static_cast<int64_t>(recipe.Value()) + 2));
    const C3dVector centre = recipe.Caster()->m_pos;
    // The nine launches run row by row from the highest z to the lowest, and within a row from the
    // lowest x to the highest. The middle one, with dx and dz both 0, falls on the caster's own
    // position.
    for (int32_t dz = 1; dz >= -1; --dz) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            // Every point takes the caster's height; the ground below it is not asked.
            const C3dVector point{centre.x + static_cast<float>(dx) * step, centre.y,
                                  centre.z + static_cast<float>(dz) * step};
            recipe.LaunchByManagerAtPoint(0, 1059, point, 0, -1);
        }
    }
}

// Skill 5010: effect 1081 on the caster once, told where the caster stands.
void PlayHeldOnce(SkillUseRecipe& recipe) {
    CGameActor* caster = recipe.Caster();
    // While the caster still has the effect, a further use does nothing, not even update the
    // position.
    if (recipe.Has(caster, 1081)) return;
    CGameObject* effect = recipe.Launch(caster, 1081);
    // A local copy whose address is sent as an integer. It is good only until this function
    // returns, so the receiver has to take the coordinates during the call.
    C3dVector position = caster->m_pos;
    recipe.SendEffectValues(effect, 65535, 1058, reinterpret_cast<intptr_t>(&position));
}

// The recipes that need neither actor as a whole, or run their own checks.
bool PlayOpenRecipeFrom2000(SkillUseRecipe& recipe) {
    // Either actor may be null here, and no test covers the whole function. A case that must not
    // run without an actor needs its own.
    CGameActor* caster = recipe.Caster();
    CGameActor* target = recipe.Target();
    switch (recipe.SkillId()) {
    case 2006:
        recipe.Sound("effect\\wl_jackfrost.wav");
        recipe.LaunchByManager(caster, 1624);
        recipe.LaunchByManager(caster, 1625);
        return true;
    case 2017:
        recipe.Launch(caster, 17);
        // The quake and the sound name no actor, so they are tied to the target by hand. The
        // caster's effect 17 above does not depend on it.
        if (target != nullptr) {
            recipe.Quake();
            recipe.Sound("effect\\mon_맹룡과강.wav");
        }
        recipe.Launch(target, 263);
        recipe.Launch(target, 330);
        return true;
    case 2240:
        recipe.Sound("wolf_attack.wav");
        return true;
    case 2241:
        recipe.Sound("wolf_stand.wav");
        return true;
    case 2285:
        recipe.LaunchByManager(caster, 1585);
        recipe.LaunchByManager(caster, 1586);
        recipe.Sound("effect\\reproduce.wav");
        return true;
    case 2286:
        recipe.LaunchByManager(caster, 1730);
        recipe.LaunchByManager(caster, 1731);
        recipe.Sound("effect\\autoshadow.wav");
        return true;
    case 2290:
        recipe.Sound("effect\\invisibility.wav");
        return true;
    case 2422:
        recipe.Launch(target, 969);
        recipe.Sound("effect\\안식의자장가.wav");
        return true;
    case 2481:
        recipe.LaunchOnObject(914, caster, target, 4);
        return true;
    case 2482:
        recipe.Sound("effect\\G가시나무덫.wav");
        return true;
    case 2573: {
        // The ground-skill object is looked up by the recipe and is not one of the two actors. If
        // it is not found, the skill counts as handled and shows nothing.
        const CGameActor* groundSkill = recipe.FindGroundSkill();
        if (groundSkill != nullptr) recipe.LaunchUnownedAt(1074, groundSkill);
        return true;
    }
    case 2612:
        recipe.Launch(caster, 1208);
        recipe.SoundRel("effect\\흡기.wav", target);
        recipe.Launch(target, 1207);
        return true;
    case 5064:
        // Each actor gets an effect that it owns and that stands at its own place, the target
        // first.
        recipe.LaunchByManagerAt(target, 1141, target);
        recipe.LaunchByManagerAt(caster, 1141, caster);
        return true;
    case 5065:
        recipe.Launch(target, 408);
        recipe.LaunchByManagerAt(caster, 1142, caster);
        return true;
    case 8002:
        recipe.Launch(caster, 456);
        recipe.Launch(target, 456);
        return true;
    case 8005:
        recipe.Sound("effect\\h_castling.wav");
        recipe.Launch(caster, 570);
        recipe.Launch(target, 570);
        return true;
    case 8006:
        recipe.Sound("effect\\h_defence.wav");
        recipe.Launch(caster, 569);
        recipe.Launch(target, 569);
        return true;
    default:
        return false;
    }
}

// The recipes that do nothing without their caster.
bool PlayCasterRecipeFrom2000(SkillUseRecipe& recipe) {
    // May be null. Cases with a sound or a quake, or with a helper that dereferences the caster,
    // test it first; cases made of launches alone leave it to the steps.
    CGameActor* caster = recipe.Caster();
    const int32_t skillId = recipe.SkillId();
    switch (skillId) {
    case 2005:
        // The test belongs here because PlayFacingQuadrant reads the caster's rotation directly.
        if (caster != nullptr) PlayFacingQuadrant(recipe);
        return true;
    case 2009:
        if (caster == nullptr) return true;
        recipe.Quake();
        recipe.Launch(caster, 731);
        recipe.Sound("dragon_h.wav");
        return true;
    case 2015:
    case 2018:
        recipe.Launch(caster, 756);
        recipe.Launch(caster, 441);
        return true;
    case 2029:
        if (caster == nullptr) return true;
        recipe.Quake();
        recipe.Sound("effect\\mon_맹룡과강.wav");
        recipe.LaunchByManager(caster, 1392);
        // The second effect needs the setting to be exactly 0, while other recipes in this file
        // compare with 1.
        if (recipe.ReducedEffects() == 0) recipe.LaunchByManager(caster, 1393);
        return true;
    case 2036:
        if (caster != nullptr) PlayRollingTally(recipe);
        return true;
    case 2053:
        // The sound names no actor, so this test alone keeps it silent when the caster is not in
        // view.
        if (caster != nullptr) recipe.Sound("effect\\바실리카.wav");
        return true;
    case 2206:
        if (caster != nullptr) recipe.Sound("effect\\wl_recognizedspell.wav");
        return true;
    case 2234:
        recipe.LaunchByManager(caster, 1549);
        return true;
    case 2263:
        if (caster == nullptr) return true;
        recipe.Sound("effect\\HOVERING.wav");
        recipe.Launch(caster, 543);
        recipe.Launch(caster, 778);
        return true;
    case 2287:
        if (caster == nullptr) return true;
        recipe.Sound("effect\\shadowform.wav");
        recipe.Launch(caster, 826);
        // Effect 819 is added only when both ids are set. The vector carries no position: its x is
        // the caster's id and its y the target's id, turned into floats for the call.
        if (recipe.TargetId() != 0 && recipe.CasterId() != 0) {
            recipe.PlaceAtPoint(recipe.Launch(caster, 819),
                                C3dVector{static_cast<float>(recipe.CasterId()),
                                          static_cast<float>(recipe.TargetId()), 0.0f});
        }
        return true;
    case 2323:
        if (caster != nullptr) PlayScaledByLevel(recipe);
        return true;
    case 2334:
        if (caster == nullptr) return true;
        recipe.Launch(caster, 886);
        recipe.Act(caster, 96, 3, 3, 96, 3, 1, 3000, 0);
        recipe.Sound("effect\\SR_CURSEDCIRCLE.wav");
        return true;
    case 2337:
        if (caster == nullptr) return true;
        recipe.Launch(caster, 435);
        recipe.Launch(caster, 886);
        recipe.Sound("effect\\SR_WINDMILL.wav");
        return true;
    case 2445:
        if (caster == nullptr) return true;
        // Three sounds are started one after the other without waiting, so they are heard
        // together.
        recipe.Sound("effect\\S스펠피스트.wav");
        recipe.Sound("effect\\S파이어워크.wav");
        recipe.Sound("effect\\S일렉트릭워크.wav");
        return true;
    case 2451:
        if (caster == nullptr) return true;
        recipe.Sound("effect\\S스트라이킹.wav");
        recipe.Launch(caster, 886);
        recipe.Launch(caster, 441);
        return true;
    case 2476:
        if (caster == nullptr) return true;
        // This launch happens with either setting. In the full set the id 1365 is then launched a
        // second time, through the manager.
        recipe.Launch(caster, 1365);
        if (recipe.ReducedEffects() == 1) {
            recipe.LaunchByManager(caster, 1501);
            recipe.LaunchByManager(caster, 1502);
        } else {
            recipe.LaunchByManager(caster, 1365);
            recipe.LaunchByManager(caster, 1366);
        }
        return true;
    case 2478:
        if (caster == nullptr) return true;
        recipe.Sound("effect\\G카트부스트.wav");
        recipe.LaunchByManager(caster, 1675);
        recipe.LaunchByManager(caster, 1676);
        return true;
    case 2492:
        if (caster == nullptr) return true;
        recipe.LaunchByManager(caster, 1639);
        recipe.LaunchByManager(caster, 1640);
        recipe.Quake();
        recipe.Sound("effect\\G하울링오브만드라고라.wav");
        return true;
    case 2517:
        if (caster == nullptr) return true;
        recipe.LaunchByManager(caster, 1576);
        recipe.LaunchByManager(caster, 1577);
        recipe.Sound("effect\\SR_HOWLINGOFLION.wav");
        return true;
    case 2563:
        recipe.LaunchByManager(caster, 1077);
        return true;
    case 2564:
        recipe.Launch(caster, 446);
        // This recipe clears 1072 after launching 446, while skills 2581 and 5023 launch the same
        // effect and clear 445.
        recipe.Clear(caster, 1072);
        return true;
    case 2565:
        recipe.Launch(caster, 637);
        recipe.LaunchUnownedAt(435, caster);
        return true;
    case 2581:
        recipe.Launch(caster, 446);
        recipe.LaunchByManager(caster, 1203);
        recipe.Clear(caster, 445);
        return true;
    case 5002:
        if (caster == nullptr) return true;
        recipe.SoundRel("effect\\ra_unlimit.wav", caster);
        recipe.LaunchByManager(caster, 1652);
        recipe.LaunchByManager(caster, 1653);
        return true;
    case 5007:
        // PlayGroundGrid reads the caster's position without a test of its own.
        if (caster != nullptr) PlayGroundGrid(recipe);
        return true;
    case 5010:
        if (caster != nullptr) PlayHeldOnce(recipe);
        return true;
    case 5012:
        // From the caster towards the listener: the reverse of a sound placed at the caster.
        recipe.SoundBetween("effect\\Wl_Telekinesis_Intense.wav", recipe.Player(), caster);
        return true;
    case 5023:
        recipe.Launch(caster, 446);
        recipe.Clear(caster, 445);
        recipe.Launch(caster, 411);
        return true;
    case 5040:
        recipe.LaunchByManagerAt(caster, 1116, caster);
        return true;
    case 5076:
        if (caster == nullptr) return true;
        recipe.Sound("effect\\priest_sanctuary.wav");
        recipe.LaunchByManager(caster, 1367);
        recipe.LaunchByManager(caster, 1368);
        return true;
    default:
        return false;
    }
}

// The recipes of one effect on one actor, with or without one sound before
// or after it. They need that actor as a whole.
enum class RecipeActor { Caster, Target };
// Decides on which side of the launch the wave is played; with None the wave is not read.
enum class RecipeSoundOrder { None, SoundFirst, SoundLast };

// One row covers the effect, its actor and at most one sound. A row with an order other than None
// must name a wave, because the pointer goes to Sound without a test.
struct SkillEffectAndSound {
    int32_t skillId;
    RecipeActor actor;
    int32_t effectId;
    RecipeSoundOrder order;
    const char* wave;
};

// Rows of the caster come first, then those of the target, but the search does not rely on that.
// It takes the first row with the id, so an id must appear only once.
constexpr SkillEffectAndSound kSkillEffectAndSoundRecipes[] = {
    {2001, RecipeActor::Caster, 756, RecipeSoundOrder::SoundLast, "effect\\닌자_던지기.wav"},
    {2014, RecipeActor::Caster, 756, RecipeSoundOrder::SoundLast, "effect\\닌자_던지기.wav"},
    {2003, RecipeActor::Caster, 441, RecipeSoundOrder::None, nullptr},
    {2013, RecipeActor::Caster, 538, RecipeSoundOrder::SoundLast, "_heal_effect.wav"},
    {2019, RecipeActor::Caster, 538, RecipeSoundOrder::SoundLast, "effect\\흡기.wav"},
    {2027, RecipeActor::Caster, 771, RecipeSoundOrder::None, nullptr},
    {2028, RecipeActor::Caster, 768, RecipeSoundOrder::SoundLast, "effect\\t_낙법.wav"},
    {2046, RecipeActor::Caster, 725, RecipeSoundOrder::None, nullptr},
    {2209, RecipeActor::Caster, 799, RecipeSoundOrder::None, nullptr},
    {2262, RecipeActor::Caster, 777, RecipeSoundOrder::None, nullptr},
    {2264, RecipeActor::Caster, 778, RecipeSoundOrder::SoundFirst, "effect\\F_SIDESLIDE.wav"},
    {2265, RecipeActor::Caster, 778, RecipeSoundOrder::SoundFirst, "effect\\B_SIDESLIDE.wav"},
    {2268, RecipeActor::Caster, 779, RecipeSoundOrder::None, nullptr},
    {2269, RecipeActor::Caster, 543, RecipeSoundOrder::SoundFirst, "effect\\ef_decagility.wav"},
    {2273, RecipeActor::Caster, 782, RecipeSoundOrder::SoundFirst, "effect\\mon_금강불괴.wav"},
    {2274, RecipeActor::Caster, 500, RecipeSoundOrder::SoundFirst, "effect\\t_등록.wav"},
    {2289, RecipeActor::Caster, 811, RecipeSoundOrder::SoundFirst, "effect\\bodypaint.wav"},
    {2291, RecipeActor::Caster, 812, RecipeSoundOrder::SoundFirst, "effect\\deadlyinfect.wav"},
    {2311, RecipeActor::Caster, 886, RecipeSoundOrder::SoundLast, "effect\\LG_REFLECTDAMAGE.wav"},
    {2313, RecipeActor::Caster, 886, RecipeSoundOrder::SoundLast, "effect\\LG_REFLECTDAMAGE.wav"},
    {2315, RecipeActor::Caster, 886, RecipeSoundOrder::SoundLast, "effect\\LG_SHIELDSPELL.wav"},
    {2318, RecipeActor::Caster, 908, RecipeSoundOrder::SoundLast, "effect\\LG_PRESTIGE.wav"},
    {2325, RecipeActor::Caster, 910, RecipeSoundOrder::None, nullptr},
    {2333, RecipeActor::Caster, 886, RecipeSoundOrder::SoundLast, "effect\\SR_CRESCENTELBOW.wav"},
    {2335, RecipeActor::Caster, 886, RecipeSoundOrder::SoundLast, "effect\\SR_LIGHTNINGWALK.wav"},
    {2338, RecipeActor::Caster, 886, RecipeSoundOrder::SoundLast, "effect\\SR_RAISINGDRAGON.wav"},
    {2347, RecipeActor::Caster, 886, RecipeSoundOrder::SoundLast, "effect\\샤프슈팅.wav"},
    {2348, RecipeActor::Caster, 886, RecipeSoundOrder::SoundLast, "effect\\mon_탄지신통.wav"},
    {2429, RecipeActor::Caster, 842, RecipeSoundOrder::None, nullptr},
    {2461, RecipeActor::Caster, 934, RecipeSoundOrder::None, nullptr},
    {2494, RecipeActor::Caster, 911, RecipeSoundOrder::None, nullptr},
    {2495, RecipeActor::Caster, 911, RecipeSoundOrder::None, nullptr},
    {2496, RecipeActor::Caster, 911, RecipeSoundOrder::None, nullptr},
    {2497, RecipeActor::Caster, 911, RecipeSoundOrder::None, nullptr},
    {5005, RecipeActor::Caster, 1044, RecipeSoundOrder::None, nullptr},
    {5008, RecipeActor::Caster, 1046, RecipeSoundOrder::None, nullptr},
    {5011, RecipeActor::Caster, 1047, RecipeSoundOrder::None, nullptr},
    {5014, RecipeActor::Caster, 1042, RecipeSoundOrder::None, nullptr},
    {5071, RecipeActor::Caster, 1042, RecipeSoundOrder::None, nullptr},
    {8008, RecipeActor::Caster, 571, RecipeSoundOrder::None, nullptr},
    {8010, RecipeActor::Caster, 564, RecipeSoundOrder::None, nullptr},
    {8011, RecipeActor::Caster, 564, RecipeSoundOrder::None, nullptr},
    {8026, RecipeActor::Caster, 961, RecipeSoundOrder::None, nullptr},
    {8039, RecipeActor::Caster, 962, RecipeSoundOrder::None, nullptr},
    {2045, RecipeActor::Target, 112, RecipeSoundOrder::None, nullptr},
    {2207, RecipeActor::Target, 797, RecipeSoundOrder::None, nullptr},
    {2275, RecipeActor::Target, 785, RecipeSoundOrder::None, nullptr},
    {2292, RecipeActor::Target, 813, RecipeSoundOrder::SoundFirst, "effect\\enervation.wav"},
    {2293, RecipeActor::Target, 814, RecipeSoundOrder::SoundFirst, "effect\\groomy.wav"},
    {2294, RecipeActor::Target, 815, RecipeSoundOrder::SoundFirst, "effect\\ignorance.wav"},
    {2295, RecipeActor::Target, 816, RecipeSoundOrder::SoundFirst, "effect\\laziness.wav"},
    {2296, RecipeActor::Target, 817, RecipeSoundOrder::SoundFirst, "effect\\unlucky.wav"},
    {2297, RecipeActor::Target, 818, RecipeSoundOrder::SoundFirst, "effect\\weakness.wav"},
    {2350, RecipeActor::Target, 847, RecipeSoundOrder::SoundLast, "effect\\스윙댄스.wav"},
    {2351, RecipeActor::Target, 847, RecipeSoundOrder::SoundLast, "effect\\연인들을위한심포니.wav"},
    {2352, RecipeActor::Target, 847, RecipeSoundOrder::SoundLast, "effect\\AB_judex.wav"},
    {2381, RecipeActor::Target, 848, RecipeSoundOrder::SoundLast, "effect\\풍차를향해돌격.wav"},
    {2382, RecipeActor::Target, 848, RecipeSoundOrder::SoundLast, "effect\\메아리의노래.wav"},
    {2423, RecipeActor::Target, 861, RecipeSoundOrder::SoundLast, "effect\\순환하는자연의소리.wav"},
    {2424, RecipeActor::Target, 862, RecipeSoundOrder::SoundLast, "effect\\AB_ancilla.wav"},
    {2425, RecipeActor::Target, 864, RecipeSoundOrder::SoundLast, "effect\\AB_renovatio.wav"},
    {2427, RecipeActor::Target, 868, RecipeSoundOrder::SoundLast, "effect\\마나의노래.wav"},
    {2428, RecipeActor::Target, 866, RecipeSoundOrder::SoundLast, "effect\\워그와함께춤을.wav"},
    {2430, RecipeActor::Target, 870, RecipeSoundOrder::SoundLast, "effect\\새터데이나이트피버.wav"},
    {2431, RecipeActor::Target, 872, RecipeSoundOrder::SoundLast, "effect\\SR_LIGHTNINGWALK.wav"},
    {2432, RecipeActor::Target, 874, RecipeSoundOrder::SoundLast, "effect\\멜로디오브싱크.wav"},
    {2433, RecipeActor::Target, 876, RecipeSoundOrder::SoundLast, "effect\\비욘드오브워크라이.wav"},
    {2434, RecipeActor::Target, 878, RecipeSoundOrder::SoundLast, "effect\\언리미티드허밍보이스.wav"},
    {5009, RecipeActor::Target, 1043, RecipeSoundOrder::None, nullptr},
};

// Plays the effect-and-sound recipe of the notice's skill id; false when it has none.
bool PlayEffectAndSoundRecipeFrom2000(SkillUseRecipe& recipe) {
    for (const SkillEffectAndSound& entry : kSkillEffectAndSoundRecipes) {
        if (entry.skillId != recipe.SkillId()) continue;
        CGameActor* actor = entry.actor == RecipeActor::Caster ? recipe.Caster() : recipe.Target();
        // The missing actor silences the whole row, sound included, and true still marks the skill
        // as handled. Skill 2292 without its target therefore plays nothing.
        if (actor == nullptr) return true;
        // At most one of the two sound tests can hold, so a wave is never played twice. Skill 2264
        // plays its wave and then launches 778; skill 2001 launches 756 first.
        if (entry.order == RecipeSoundOrder::SoundFirst) recipe.Sound(entry.wave);
        recipe.Launch(actor, entry.effectId);
        if (entry.order == RecipeSoundOrder::SoundLast) recipe.Sound(entry.wave);
        return true;
    }
    return false;
}

// Recipes of one manager effect owned by the target at the target.
struct SkillTargetManagerEffect {
    int32_t skillId;
    int32_t effectId;
};

// The target is both owner and place for every row. Skills 5049 and 5050 share effect 1123.
constexpr SkillTargetManagerEffect kTargetManagerEffectsAtTarget[] = {
    {5019, 1105}, {5021, 1103}, {5032, 1107}, {5033, 1109}, {5035, 1108}, {5038, 1102}, {5041, 1098},
    {5045, 1127}, {5047, 1126}, {5049, 1123}, {5050, 1123}, {5055, 1124},
};

// The recipes that do nothing without their target (or without both actors).
bool PlayTargetRecipeFrom2000(SkillUseRecipe& recipe) {
    CGameActor* caster = recipe.Caster();
    CGameActor* target = recipe.Target();
    const int32_t skillId = recipe.SkillId();
    // The table is searched before the switch, and a match leaves the function. A case label for
    // one of its ids would never be reached.
    for (const SkillTargetManagerEffect& entry : kTargetManagerEffectsAtTarget) {
        if (entry.skillId != skillId) continue;
        recipe.LaunchByManagerAt(target, entry.effectId, target);
        return true;
    }
    switch (skillId) {
    case 2026:
        recipe.Launch(target, 21);
        recipe.Launch(target, 768);
        return true;
    case 2039:
        // Tested because the sound would otherwise play without the target.
        if (target == nullptr) return true;
        recipe.Sound("effect\\AB_ancilla.wav");
        recipe.Launch(target, 441);
        return true;
    case 2047:
    case 2048:
        if (target == nullptr) return true;
        recipe.Launch(target, 66);
        recipe.Sound("lauagnus.wav");
        return true;
    case 2050:
        if (target == nullptr) return true;
        recipe.Sound("effect\\AB_renovatio.wav");
        recipe.Launch(target, 719);
        return true;
    case 2052:
        recipe.LaunchByManager(target, 1557);
        recipe.LaunchByManager(target, 1558);
        return true;
    case 2054:
        if (target == nullptr) return true;
        recipe.Sound("effect\\AB_duplelight.wav");
        // A target that still has effect 833 gets no second one, but the sound above plays on
        // every use. The vector is passed as a plain set of values, with 2 in x, and not as a
        // place taken from an actor.
        if (!recipe.Has(target, 833)) {
            recipe.PlaceAtPoint(recipe.Launch(target, 833), C3dVector{2.0f, 0.0f, 0.0f});
        }
        return true;
    case 2205:
        recipe.Launch(target, 729);
        recipe.Launch(target, 466);
        return true;
    case 2218:
        // The ids are given in the order of the MeteorEffects fields. From skill 2218 to 2221 each
        // of the five goes up by one.
        PlayMeteor(recipe, MeteorEffects{1436, 1432, 1270, 1266, 1278});
        return true;
    case 2219:
        PlayMeteor(recipe, MeteorEffects{1437, 1433, 1271, 1267, 1279});
        return true;
    case 2220:
        PlayMeteor(recipe, MeteorEffects{1438, 1434, 1272, 1268, 1280});
        return true;
    case 2221:
        PlayMeteor(recipe, MeteorEffects{1439, 1435, 1273, 1269, 1281});
        return true;
    case 2230:
        if (caster == nullptr || target == nullptr) return true;
        // Launched on the caster and placed at the target, so both are needed.
        recipe.PlaceAt(recipe.Launch(caster, 751), target);
        return true;
    case 2298:
        if (target == nullptr) return true;
        recipe.PlaceAt(recipe.Launch(target, 820), target);
        return true;
    case 2341:
    case 2345:
    case 2346: {
        if (caster == nullptr || target == nullptr) return true;
        recipe.Launch(caster, 886);
        recipe.Launch(target, 886);
        // The wave of skill 2341 is the default, and the two tests below replace it for 2345 and
        // 2346. A skill added to these labels would get the default unless it has a test of its
        // own.
        const char* wave = "effect\\SR_POWERVELOCITY.wav";
        if (skillId == 2345) wave = "_heal_effect.wav";
        if (skillId == 2346) wave = "effect\\세크리파이스.wav";
        recipe.Sound(wave);
        return true;
    }
    case 2342:
        if (caster == nullptr || target == nullptr) return true;
        recipe.Launch(caster, 886);
        recipe.PlaceAt(recipe.Launch(caster, 892), target);
        recipe.Sound("effect\\SR_CRESCENTELBOW.wav");
        return true;
    case 2383:
        if (caster == nullptr || target == nullptr) return true;
        // Each actor owns one effect 849 and is also the one it is placed at by id.
        recipe.PlaceAtId(recipe.Launch(target, 849), target);
        recipe.PlaceAtId(recipe.Launch(caster, 849), caster);
        recipe.Sound("effect\\하모나이즈.wav");
        return true;
    case 2420:
        if (target != nullptr) recipe.Sound("effect\\세이렌의목소리.wav");
        return true;
    case 2421:
        if (target == nullptr) return true;
        recipe.Launch(target, 861);
        recipe.Launch(target, 853);
        recipe.Sound("effect\\사망의골짜기에서.wav");
        return true;
    case 2455:
        if (target == nullptr) return true;
        recipe.Launch(target, 886);
        recipe.Launch(target, 441);
        recipe.Sound("effect\\S포이즌버스터.wav");
        recipe.PlaceAtId(recipe.Launch(target, 931), target);
        return true;
    case 2477:
        if (caster == nullptr || target == nullptr) return true;
        // The effect carries the target's id but starts at the caster's position. Its clip is
        // delayed by 200 ms, and the helper skips that step if the launch made no effect.
        SetSkillUseClipDelay(recipe.LaunchByManagerAtPoint(target->m_id, 1357, caster->m_pos, target->m_id, -1), 200);
        recipe.Sound("effect\\mon_침투경.wav");
        return true;
    case 2480:
        if (caster == nullptr || target == nullptr) return true;
        recipe.Sound("effect\\S바큠익스트림.wav");
        // The reverse of skill 2230: owned by the target and placed at the caster.
        recipe.PlaceAt(recipe.Launch(target, 216), caster);
        return true;
    case 2493:
        if (caster == nullptr || target == nullptr) return true;
        recipe.Launch(caster, 886);
        recipe.PlaceAt(recipe.Launch(caster, 439), target);
        recipe.Sound("effect\\G스포어익스플로젼.wav");
        return true;
    case 2515:
        if (target == nullptr) return true;
        // Only the target has been tested, so the caster given to this sound may be null.
        recipe.SoundBetween("effect\\priest_suffragium.wav", caster, target);
        // The last argument is the skill level, where skill 2477 passes -1. The reduced setting
        // changes the effect id alone; place and owner stay the same.
        recipe.LaunchByManagerAtPoint(target->m_id, recipe.ReducedEffects() == 1 ? 1453 : 1287, target->m_pos,
                                      target->m_id, recipe.Level());
        return true;
    case 2553:
        recipe.LaunchUnownedAt(1063, target);
        return true;
    case 2559:
        recipe.LaunchUnownedAt(1076, target);
        return true;
    case 2593:
        recipe.LaunchByManager(target, 1239);
        return true;
    case 2596:
    case 2597:
    case 2598:
    case 2599: {
        if (target == nullptr) return true;
        recipe.PlaceAtId(recipe.Launch(target, 503), target);
        recipe.Restart(target, 424);
        // Indexed by the distance from 2596: skill 2596 takes 1228, 2597 takes 1235, 2598 takes
        // 1237 and 2599 takes 1236. The case labels above keep the index within 0 to 3, so a new
        // label needs a new entry here.
        constexpr int32_t kLastEffect[] = {1228, 1235, 1237, 1236};
        recipe.LaunchByManager(target, kLastEffect[skillId - 2596]);
        return true;
    }
    case 2601:
        recipe.LaunchByManager(target, 1238);
        return true;
    case 2605:
        if (target == nullptr) return true;
        // Effect 1210 involves the caster and is left out when there is none; effect 407 on the
        // target plays either way.
        if (caster != nullptr) recipe.PlaceAtId(recipe.Launch(target, 1210), caster);
        recipe.Launch(target, 407);
        return true;
    case 2608:
        if (target == nullptr) return true;
        recipe.LaunchByManager(target, 1243);
        recipe.SoundRel("effect\\t_방어형.wav", target);
        return true;
    case 3009:
        recipe.LaunchByManager(target, 984);
        recipe.LaunchByManager(target, 1000);
        recipe.LaunchByManager(target, 1002);
        return true;
    case 5036:
        // Launched with owner 0 at the target's position, with the notice's value as the last
        // argument. The position is read from the target, hence the test. Skill 5043 does the same
        // with effect 1111.
        if (target != nullptr) recipe.LaunchByManagerAtPoint(0, 1099, target->m_pos, 0, recipe.Value());
        return true;
    case 5043:
        if (target != nullptr) recipe.LaunchByManagerAtPoint(0, 1111, target->m_pos, 0, recipe.Value());
        return true;
    default:
        return false;
    }
}

}  // namespace

// The four parts are asked in turn, and the first that knows the id ends the search, whether or
// not its actors were in view. No id is found in more than one part, so their order does not
// affect the result today; an id added to two of them would be played by the earlier one.
bool PlaySkillUseEffectFrom2000(SkillUseRecipe& recipe) {
    return PlayEffectAndSoundRecipeFrom2000(recipe) || PlayCasterRecipeFrom2000(recipe) || PlayTargetRecipeFrom2000(recipe) ||
           PlayOpenRecipeFrom2000(recipe);
}
