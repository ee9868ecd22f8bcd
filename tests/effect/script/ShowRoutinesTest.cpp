#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/SkillEffectTables.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"
#include "support/WaveWriter.h"

namespace {

using ShowTestCall = void (*)(CMorEffect&);

// One launched primitive as a routine's description gives it: the
// primitive id and either its textures (in order) or its sprite (the sprite
// path without extension, as the routine names it).
struct ShowTestPrim {
    int32_t primId;
    std::vector<std::string> textures;
    std::string sprite;
};

// `count` primitives of the same look.
struct ShowTestRun {
    int32_t count;
    ShowTestPrim prim;
};

// A routine called on every frame from 0 to lastFrame of an effect launched
// on the player: the primitives it must launch over those frames in order,
// and the number of sounds it must play (named in `sounds`).
struct ShowTestCase {
    const char* name;
    int32_t effectId;
    ShowTestCall call;
    int32_t lastFrame;
    std::vector<ShowTestRun> prims;
    std::vector<std::string> sounds;
    int32_t soundCount;
};

std::string ShowTestLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The part of a sprite path after the last folder separator.
std::string ShowTestFileName(const std::string& path) {
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ShowTestRun ShowTestTex(int32_t count, int32_t primId, std::vector<std::string> textures) {
    return {count, {primId, std::move(textures), ""}};
}
ShowTestRun ShowTestSpr(int32_t count, int32_t primId, std::string sprite) {
    return {count, {primId, {}, std::move(sprite)}};
}

class ShowRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    static std::vector<std::string> TextureNames(const CEffectPrim& prim) {
        std::vector<std::string> names;
        for (const CTexture* texture : prim.m_texture)
            names.push_back(texture != nullptr ? ShowTestLower(texture->GetName()) : "");
        return names;
    }
    static bool HoldsSprite(const CEffectPrim& prim, const std::string& sprite) {
        const char* actName = prim.GetActName();
        if (prim.GetSprRes() == nullptr || actName == nullptr) return false;
        const std::string held = ShowTestLower(actName);
        const std::string wanted = ShowTestLower(sprite + ".act");
        return held == wanted || held == ShowTestLower(ShowTestFileName(sprite) + ".act");
    }

    // Runs the case's routine over its frames; checks the launched
    // primitives one by one against the expected runs.
    void CheckCase(const ShowTestCase& c) {
        CMorEffect& effect = Launch(c.effectId);
        const std::vector<int32_t> soundFrames =
            SoundFrames(effect, 0, c.lastFrame, [&effect, &c] { c.call(effect); });
        const std::vector<CEffectPrim*> prims = Prims(effect);
        size_t expectedCount = 0;
        for (const ShowTestRun& run : c.prims) expectedCount += static_cast<size_t>(run.count);
        ASSERT_EQ(prims.size(), expectedCount) << c.name;
        size_t index = 0;
        for (const ShowTestRun& run : c.prims) {
            for (int32_t i = 0; i < run.count; ++i, ++index) {
                const CEffectPrim& prim = *prims[index];
                EXPECT_EQ(prim.m_primId, run.prim.primId) << c.name << " primitive " << index;
                if (run.prim.sprite.empty()) {
                    std::vector<std::string> wanted;
                    for (const std::string& name : run.prim.textures) wanted.push_back(ShowTestLower(name));
                    EXPECT_EQ(TextureNames(prim), wanted) << c.name << " primitive " << index;
                } else {
                    EXPECT_TRUE(HoldsSprite(prim, run.prim.sprite)) << c.name << " primitive " << index;
                }
                EXPECT_GT(prim.m_lifeTime, 0) << c.name << " primitive " << index;
            }
        }
        if (!prims.empty()) {
            EXPECT_EQ(effect.m_lastPrim, prims.back()) << c.name;
        }
        EXPECT_EQ(soundFrames.size(), static_cast<size_t>(c.soundCount)) << c.name;
    }
};

const char* const kShowTestAlphaCenter = "effect\\alpha_center.tga";
const char* const kShowTestRingBlue = "effect\\ring_blue.tga";
const char* const kShowTestCloud = "effect\\cloud11.tga";
const char* const kShowTestPok1 = "effect\\pok1.tga";
const char* const kShowTestPok3 = "effect\\pok3.tga";
const char* const kShowTestGlow = "effect\\ac_center2.tga";
const char* const kShowTestParticle = "이팩트\\particle1";

// Every routine of the group with the arguments of one of its callers.
std::vector<ShowTestCase> ShowTestCases() {
    const std::vector<std::string> thunderBalls = {
        "effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp", "effect\\thunder_ball_c.bmp",
        "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"};
    std::vector<std::string> asura;
    for (int32_t i : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16})
        asura.push_back("effect\\asura" + std::to_string(i) + ".tga");
    std::vector<std::string> tetra;
    for (int32_t i = 1; i <= 8; ++i) tetra.push_back("effect\\tv-" + std::to_string(i) + ".bmp");
    // Sight rasher: the ring at frame 0, then eight sights with shadows at frames 0, 5, 10, 15.
    std::vector<ShowTestRun> rasher = {ShowTestTex(1, 12, {"effect\\ring_yellow.tga"})};
    for (int32_t i = 0; i < 32; ++i) {
        rasher.push_back(ShowTestSpr(1, 5, "이팩트\\Sight"));
        rasher.push_back(ShowTestSpr(1, 5, "Shadow"));
    }
    // Sight: every even frame of 0..9, a sight and its shadow.
    std::vector<ShowTestRun> sight;
    for (int32_t i = 0; i < 5; ++i) {
        sight.push_back(ShowTestSpr(1, 5, "이팩트\\Sight"));
        sight.push_back(ShowTestSpr(1, 5, "Shadow"));
    }
    // Shadow particles: frames 0, 3, 6, 9.
    std::vector<ShowTestRun> shadowParticles;
    for (int32_t i = 0; i < 4; ++i) {
        shadowParticles.push_back(ShowTestSpr(1, 5, "이팩트\\particle2"));
        shadowParticles.push_back(ShowTestSpr(1, 5, "Shadow"));
    }
    // Pond: eight water planes and eight ripples at frame 0, eight ripples at 10, centre rings at 0 and 20.
    const std::vector<ShowTestRun> pond = {
        ShowTestTex(8, 15, {"effect\\pond_water.bmp"}), ShowTestTex(8, 15, {"effect\\alpha_down.tga"}),
        ShowTestTex(1, 12, {kShowTestAlphaCenter}),     ShowTestTex(8, 15, {"effect\\alpha_down.tga"}),
        ShowTestTex(8, 15, {"effect\\alpha_down.tga"}), ShowTestTex(1, 12, {kShowTestAlphaCenter})};
    // Yellow ring particles over frames 0..20: rings at 0 and 20, a particle on every even frame.
    const std::vector<ShowTestRun> yellowParticles = {
        ShowTestTex(1, 12, {"EFFECT\\RING_YELLOW.TGA"}), ShowTestSpr(10, 7, kShowTestParticle),
        ShowTestTex(1, 12, {"EFFECT\\RING_YELLOW.TGA"}), ShowTestSpr(1, 7, kShowTestParticle)};
    // Blue ring particles over frames 0..28: glow, ring and particle at 0; particles at 10, 20; ring at 28.
    const std::vector<ShowTestRun> blueParticles = {
        ShowTestTex(1, 12, {"effect\\alpha_down.tga"}), ShowTestTex(1, 12, {kShowTestRingBlue}),
        ShowTestSpr(3, 7, kShowTestParticle), ShowTestTex(1, 12, {kShowTestRingBlue})};
    // Centre burst: a glow on frames 13, 17, ..., 109 (25 of them).
    const std::vector<ShowTestRun> burst = {ShowTestTex(25, 16, {kShowTestGlow})};
    // Thunder blast over 0..20: flash at 0, blast at 10, flash at 20.
    const std::vector<ShowTestRun> thunderBlast = {
        ShowTestTex(1, 15, {"effect\\thunder_pang.bmp"}),
        ShowTestTex(
            1, 15,
            {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
             "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"}),
        ShowTestTex(1, 15, {"effect\\thunder_pang.bmp"})};
    // Bash rings over 0..50: shrinking ring and five arcs at 0, the band at 50.
    const std::vector<ShowTestRun> bash = {ShowTestTex(1, 4, {"effect\\alpha_down.tga"}),
                                           ShowTestTex(5, 3, {"EFFECT\\alpha_center.tga"}),
                                           ShowTestTex(1, 15, {"effect\\ring_liner.tga"})};
    // Signum over 0..30: the column and twenty sparks at frame 30.
    const std::vector<ShowTestRun> signum = {ShowTestTex(1, 4, {"effect\\alpha_down.tga"}),
                                             ShowTestTex(20, 3, {"EFFECT\\alpha_center.tga"})};
    // Angels (338): the angel at frame 0 and two blue rings at 65 and 66.
    const std::vector<ShowTestRun> angel = {ShowTestSpr(1, 85, "이팩트\\천사"),
                                            ShowTestTex(2, 75, {kShowTestRingBlue})};
    return {
        {"ShowOverThrust",
         128,
         [](CMorEffect& e) { e.ShowOverThrust(); },
         5,
         {ShowTestTex(1, 4, {kShowTestAlphaCenter})},
         {"effect\\black_overthrust.wav", "effect\\EF_StoneCurse.wav"},
         2},
        {"ShowYellowRingSparks",
         81,
         [](CMorEffect& e) { e.ShowYellowRingSparks(); },
         40,
         {ShowTestTex(1, 13, {"effect\\ring_yellow.tga"}), ShowTestSpr(1, 5, kShowTestParticle),
          ShowTestSpr(1, 6, kShowTestParticle)},
         {},
         0},
        {"ShowBlueRingPulse",
         36,
         [](CMorEffect& e) { e.ShowBlueRingPulse(); },
         14,
         {ShowTestTex(2, 13, {kShowTestRingBlue}), ShowTestTex(2, 12, {kShowTestRingBlue})},
         {},
         0},
        {"ShowConcentration",
         220,
         [](CMorEffect& e) { e.ShowConcentration(); },
         5,
         {ShowTestTex(1, 16, {kShowTestGlow})},
         {"effect\\ac_concentration.wav"},
         1},
        {"ShowRemoveTrap",
         100,
         [](CMorEffect& e) { e.ShowRemoveTrap(); },
         10,
         {ShowTestSpr(12, 7, kShowTestParticle)},
         {"effect\\hunter_removetrap.wav"},
         1},
        {"ShowShadowParticles",
         33,
         [](CMorEffect& e) { e.ShowShadowParticles(); },
         9,
         shadowParticles,
         {},
         0},
        {"ShowSandDust",
         46,
         [](CMorEffect& e) { e.ShowSandDust(); },
         80,
         {ShowTestTex(30, 0, {"effect\\sand1.bmp"})},
         {},
         0},
        {"ShowSight", 22, [](CMorEffect& e) { e.ShowSight(); }, 9, sight, {}, 0},
        {"ShowSightRasher",
         62,
         [](CMorEffect& e) { e.ShowSightRasher(); },
         20,
         rasher,
         {"effect\\wizard_sightrasher.wav"},
         1},
        {"ShowSignum",
         40,
         [](CMorEffect& e) { e.ShowSignum(); },
         30,
         signum,
         {"effect\\EF_Signum.wav", "effect\\EF_Bash.wav"},
         2},
        {"ShowSonicBlow",
         122,
         [](CMorEffect& e) { e.ShowSonicBlow(); },
         3,
         {ShowTestTex(1, 13, {"effect\\magic_red.tga"})},
         {"effect\\assasin_sonicblow.wav"},
         1},
        {"ShowSoulStrike",
         15,
         [](CMorEffect& e) {
             e.m_level = 3;
             e.ShowSoulStrike(1);
         },
         40,
         {ShowTestSpr(3, 8, "이팩트\\particle5")},
         {"effect\\EF_SoulStrike.wav"},
         3},
        {"ShowFireBallLance",
         80,
         [](CMorEffect& e) { e.ShowFireBallLance(); },
         12,
         {ShowTestSpr(1, 5, "이팩트\\창")},
         {"effect\\EF_FireBall.wav"},
         1},
        {"ShowParticleSpray",
         72,
         [](CMorEffect& e) { e.ShowParticleSpray(); },
         20,
         {ShowTestSpr(3, 7, kShowTestParticle)},
         {},
         0},
        {"ShowPondWater", 48, [](CMorEffect& e) { e.ShowPondWater(); }, 20, pond, {}, 0},
        {"ShowSteal",
         18,
         [](CMorEffect& e) { e.ShowSteal(); },
         3,
         {ShowTestSpr(10, 6, "이팩트\\particle7")},
         {"effect\\EF_Steal.wav"},
         1},
        {"ShowStormGust",
         89,
         [](CMorEffect& e) { e.ShowStormGust(); },
         3,
         {ShowTestTex(2, 9, {"effect\\ice.tga"})},
         {"effect\\wizard_stormgust.wav"},
         1},
        {"ShowCenterSpark",
         215,
         [](CMorEffect& e) { e.ShowCenterSpark(); },
         3,
         {ShowTestTex(1, 3, {"EFFECT\\alpha_center.tga"})},
         {},
         0},
        {"ShowBashRings", 82, [](CMorEffect& e) { e.ShowBashRings(); }, 50, bash, {"effect\\EF_Bash.wav"}, 1},
        {"ShowTwoHandQuicken",
         130,
         [](CMorEffect& e) { e.ShowTwoHandQuicken(); },
         5,
         {},
         {"effect\\knight_twohandquicken.wav"},
         1},
        {"ShowYellowRingParticles",
         8,
         [](CMorEffect& e) { e.ShowYellowRingParticles(); },
         20,
         yellowParticles,
         {},
         0},
        {"ShowBlueRingParticles",
         61,
         [](CMorEffect& e) { e.ShowBlueRingParticles(); },
         28,
         blueParticles,
         {},
         0},
        {"ShowWaterBallSprite",
         117,
         [](CMorEffect& e) { e.ShowWaterBallSprite(); },
         3,
         {ShowTestSpr(1, 8, "이팩트\\Waterball")},
         {"effect\\wizard_waterball_chulung.wav"},
         1},
        {"ShowShockwaveTrap",
         93,
         [](CMorEffect& e) { e.ShowShockwaveTrap(0); },
         3,
         {ShowTestTex(1, 15, {"effect\\thunder_center.bmp"}), ShowTestTex(1, 15, thunderBalls)},
         {"effect\\hunter_shockwavetrap.wav"},
         1},
        {"ShowShockwaveTrapSoftTwirl",
         93,
         [](CMorEffect& e) { e.ShowShockwaveTrap(1); },
         3,
         {ShowTestTex(1, 15, {"effect\\thunder_center.bmp"}), ShowTestTex(1, 15, {"effect\\twirl_soft.bmp"})},
         {"effect\\hunter_shockwavetrap.wav"},
         1},
        {"ShowThunderBlast", 94, [](CMorEffect& e) { e.ShowThunderBlast(0); }, 20, thunderBlast, {}, 0},
        {"ShowBlueSpellRings",
         441,
         [](CMorEffect& e) { e.ShowBlueSpellRings(); },
         3,
         {ShowTestTex(2, 30, {kShowTestRingBlue})},
         {"effect\\EF_BeginSpell.wav"},
         1},
        {"ShowGrandCross",
         226,
         [](CMorEffect& e) { e.ShowGrandCross(0, 0); },
         3,
         {ShowTestTex(1, 34, {"effect\\ring_white.tga"})},
         {"effect\\cru_grand cross.wav"},
         1},
        {"ShowGrandCrossBlack",
         450,
         [](CMorEffect& e) { e.ShowGrandCross(0, 1); },
         3,
         {ShowTestTex(1, 34, {"effect\\ring_black.tga"})},
         {"effect\\cru_grand cross.wav"},
         1},
        {"ShowSoulChange",
         384,
         [](CMorEffect& e) { e.ShowSoulChange(); },
         3,
         {ShowTestTex(1, 38, {kShowTestAlphaCenter})},
         {},
         0},
        {"ShowSoulChange2",
         395,
         [](CMorEffect& e) { e.ShowSoulChange2(); },
         3,
         {ShowTestTex(1, 38, {kShowTestAlphaCenter})},
         {},
         0},
        {"PlayMagicRodSound",
         244,
         [](CMorEffect& e) { e.PlayMagicRodSound(); },
         3,
         {},
         {"effect\\sage_magic rod.wav"},
         1},
        {"ShowPokBurst",
         297,
         [](CMorEffect& e) { e.ShowPokBurst(); },
         3,
         {ShowTestTex(1, 52, {kShowTestPok1, kShowTestPok3, "effect\\pok2.tga"})},
         {},
         0},
        {"ShowSakuraPetals",
         163,
         [](CMorEffect& e) { e.ShowSakuraPetals(); },
         9,
         {ShowTestSpr(5, 40, "이팩트\\sakura01")},
         {},
         0},
        {"ShowBlueIvyBurst",
         265,
         [](CMorEffect& e) { e.ShowBlueIvyBurst(); },
         3,
         {ShowTestTex(1, 42, {"effect\\blue_ivy.bmp"})},
         {"effect\\mon_탄지신통.wav"},
         1},
        {"ShowSharpShooting",
         388,
         [](CMorEffect& e) { e.ShowSharpShooting(); },
         10,
         {ShowTestTex(1, 69, {kShowTestAlphaCenter})},
         {},
         0},
        {"ShowArrowVulcan",
         393,
         [](CMorEffect& e) { e.ShowArrowVulcan(); },
         10,
         {ShowTestTex(1, 69, {kShowTestAlphaCenter})},
         {},
         0},
        {"NotifyWindowAtStart", 295, [](CMorEffect& e) { e.NotifyWindowAtStart(1); }, 3, {}, {}, 0},
        {"ShowHealCloud",
         224,
         [](CMorEffect& e) { e.ShowHealCloud(); },
         3,
         {ShowTestTex(1, 62, {kShowTestCloud})},
         {"_heal_effect.wav"},
         1},
        {"ShowCenterBurst", 756, [](CMorEffect& e) { e.ShowCenterBurst(); }, 150, burst, {}, 0},
        {"ShowWaterBall",
         942,
         [](CMorEffect& e) { e.ShowWaterBall(); },
         3,
         {ShowTestTex(1, 12, {kShowTestRingBlue}), ShowTestTex(1, 14, {"effect\\ice.tga"})},
         {"effect\\wizard_waterball_chulung.wav"},
         1},
        {"ShowWhiteYellowRings",
         367,
         [](CMorEffect& e) { e.ShowWhiteYellowRings(); },
         3,
         {ShowTestTex(1, 30, {"effect\\ring_white.tga"}), ShowTestTex(1, 30, {"effect\\ring_yellow.tga"})},
         {},
         0},
        {"ShowAsuraCast",
         328,
         [](CMorEffect& e) { e.ShowAsuraCast(0); },
         3,
         {ShowTestTex(2, 30, {"effect\\ring_white.tga"}), ShowTestTex(1, 68, asura)},
         {"effect\\EF_BeginSpell.wav"},
         1},
        {"ShowStrikeSprite",
         606,
         [](CMorEffect& e) { e.ShowStrikeSprite(2); },
         3,
         {ShowTestSpr(1, 46, "이팩트\\fvoice")},
         {},
         0},
        {"ShowStrikeSpriteWithSound",
         606,
         [](CMorEffect& e) { e.ShowStrikeSprite(0); },
         3,
         {ShowTestSpr(1, 46, "이팩트\\침투경_")},
         {"effect\\mon_침투경.wav"},
         1},
        {"ShowRisingGlow",
         777,
         [](CMorEffect& e) { e.ShowRisingGlow(2); },
         5,
         {ShowTestTex(3, 16, {kShowTestGlow})},
         {"effect\\EF_IncAgility.wav"},
         1},
        {"ShowColourSpellRings",
         342,
         [](CMorEffect& e) { e.ShowColourSpellRings("effect\\ring_red.tga"); },
         3,
         {ShowTestTex(2, 30, {"effect\\ring_red.tga"})},
         {"effect\\EF_BeginSpell.wav"},
         1},
        {"ShowBlackSpellRings",
         826,
         [](CMorEffect& e) { e.ShowBlackSpellRings(2); },
         3,
         {ShowTestTex(2, 30, {"effect\\ring_black.tga"})},
         {"effect\\EF_BeginSpell.wav"},
         1},
        {"ShowDemonstrationSprite",
         302,
         [](CMorEffect& e) { e.ShowDemonstrationSprite(); },
         3,
         {ShowTestSpr(1, 51, "이팩트\\데몬스트레이션")},
         {},
         0},
        {"ShowSpriteEffect",
         571,
         [](CMorEffect& e) { e.ShowSpriteEffect(1); },
         3,
         {ShowTestSpr(1, 5, "이팩트\\블러드러스트")},
         {"effect\\h_blood_lust.wav"},
         1},
        {"ShowSpriteEffectLate",
         648,
         [](CMorEffect& e) { e.ShowSpriteEffect(30); },
         31,
         {ShowTestSpr(1, 5, "이팩트\\트리플액션")},
         {},
         0},
        {"ShowSpriteEffectMonster",
         797,
         [](CMorEffect& e) { e.ShowSpriteEffect(60); },
         3,
         {ShowTestSpr(1, 5, "몬스터\\stapo")},
         {},
         0},
        {"ShowSpriteEffectListener",
         682,
         [](CMorEffect& e) { e.ShowSpriteEffect(32); },
         3,
         {ShowTestSpr(1, 5, "이팩트\\폭죽_러브")},
         {"effect\\itempokjuk.wav"},
         1},
        {"ShowPortal",
         344,
         [](CMorEffect& e) { e.ShowPortal(); },
         3,
         {ShowTestTex(1, 60, {kShowTestRingBlue})},
         {"effect\\EF_Portal.wav"},
         1},
        {"ShowTeleport",
         314,
         [](CMorEffect& e) { e.ShowTeleport("effect\\ring_purple.tga"); },
         3,
         {ShowTestTex(1, 60, {"effect\\ring_purple.tga"})},
         {"effect\\EF_Teleportation.wav"},
         1},
        {"ShowSparkleHeal",
         309,
         [](CMorEffect& e) { e.ShowSparkleHeal(); },
         3,
         {ShowTestTex(1, 58, {"effect\\pikapika2.bmp"})},
         {"_heal_effect.wav"},
         1},
        {"ShowGlassWall",
         315,
         [](CMorEffect& e) { e.ShowGlassWall("effect\\alpha_down.tga"); },
         3,
         {ShowTestTex(1, 60, {"effect\\alpha_down.tga"})},
         {"effect\\EF_GlassWall.wav"},
         1},
        {"ShowGlassWalls",
         754,
         [](CMorEffect& e) { e.ShowGlassWalls("effect\\alpha_down.tga", 0); },
         3,
         {ShowTestTex(1, 60, {"effect\\alpha_down.tga"})},
         {"effect\\EF_GlassWall.wav"},
         1},
        {"ShowPowerSword",
         496,
         [](CMorEffect& e) { e.ShowPowerSword("effect\\성체강복.tga"); },
         3,
         {ShowTestTex(1, 61, {"effect\\성체강복.tga", "effect\\a01.bmp"})},
         {"effect\\black_maximize_power_sword_bic.wav"},
         1},
        {"ShowGuardShield",
         336,
         [](CMorEffect& e) { e.ShowGuardShield("effect\\guardK.tga", 0); },
         3,
         {ShowTestTex(1, 61, {"effect\\guardK.tga", "effect\\guardK2.tga"})},
         {"effect\\kyrie_guard.wav"},
         1},
        {"ShowHealColumn",
         313,
         [](CMorEffect& e) { e.ShowHealColumn("effect\\ring_white.tga", 0); },
         3,
         {ShowTestTex(1, 60, {"effect\\ring_white.tga"})},
         {"_heal_effect.wav"},
         1},
        {"ShowHealBurst",
         312,
         [](CMorEffect& e) { e.ShowHealBurst("effect\\alpha_down.tga", 0); },
         3,
         {ShowTestTex(1, 60, {"effect\\alpha_down.tga"}), ShowTestTex(1, 59, {kShowTestPok1, kShowTestPok3})},
         {"_heal_effect.wav"},
         1},
        {"ShowCherryArrows",
         618,
         [](CMorEffect& e) { e.ShowCherryArrows(); },
         25,
         {ShowTestSpr(20, 124, "이팩트\\sakura01")},
         {"effect\\EF_FireArrow1.wav"},
         4},
        {"ShowMagnumRing",
         339,
         [](CMorEffect& e) { e.ShowMagnumRing("effect\\ring_yellow.tga"); },
         3,
         {ShowTestTex(1, 73, {"effect\\ring_yellow.tga"})},
         {"effect\\EF_MagnumBreak.wav"},
         1},
        {"ShowMapleLeaves",
         333,
         [](CMorEffect& e) { e.ShowMapleLeaves(); },
         5,
         {ShowTestSpr(3, 40, "이팩트\\단풍")},
         {},
         0},
        {"ShowConfineSprite",
         604,
         [](CMorEffect& e) { e.ShowConfineSprite(2); },
         3,
         {ShowTestSpr(1, 51, "이팩트\\cconfine")},
         {},
         0},
        {"ShowStopSprite",
         453,
         [](CMorEffect& e) { e.ShowConfineSprite(0); },
         3,
         {ShowTestSpr(1, 51, "이팩트\\스톱")},
         {},
         0},
        {"PlayFireworkSound",
         301,
         [](CMorEffect& e) { e.PlayFireworkSound(); },
         3,
         {},
         {"effect\\폭죽.wav"},
         1},
        {"ShowColourRingSet",
         341,
         [](CMorEffect& e) { e.ShowColourRingSet(3); },
         3,
         {ShowTestTex(1, 60, {"effect\\ring_red.tga"}), ShowTestTex(1, 63, {"effect\\ring_red.tga"}),
          ShowTestTex(1, 62, {kShowTestCloud})},
         {},
         0},
        {"ShowColourRingSetViolet",
         317,
         [](CMorEffect& e) { e.ShowColourRingSet(0); },
         3,
         {ShowTestTex(1, 60, {"effect\\magic_violet.tga"}), ShowTestTex(1, 63, {kShowTestRingBlue}),
          ShowTestTex(1, 62, {kShowTestCloud})},
         {},
         0},
        {"ShowRedVioletRings",
         561,
         [](CMorEffect& e) { e.ShowRedVioletRings(0); },
         3,
         {ShowTestTex(1, 60, {"effect\\magic_violet.tga"}), ShowTestTex(1, 62, {kShowTestCloud})},
         {},
         0},
        {"ShowReadyPortal",
         316,
         [](CMorEffect& e) { e.ShowReadyPortal(); },
         3,
         {ShowTestTex(1, 63, {kShowTestRingBlue})},
         {"effect\\EF_ReadyPortal.wav"},
         1},
        {"ThrowShieldBoomerang",
         520,
         [](CMorEffect& e) { e.ThrowShieldBoomerang("effect\\shield_boomerang.bmp"); },
         3,
         {ShowTestTex(1, 116, {"effect\\shield_boomerang.bmp"})},
         {"effect\\cru_shield boomerang.wav"},
         1},
        {"ThrowBoomerang",
         494,
         [](CMorEffect& e) { e.ThrowBoomerang("effect\\토마.bmp"); },
         3,
         {ShowTestTex(1, 42, {"effect\\토마.bmp"})},
         {"effect\\cru_shield boomerang.wav"},
         1},
        {"ShowAngelSprites", 338, [](CMorEffect& e) { e.ShowAngelSprites(0, 0); }, 70, angel, {}, 0},
        {"ShowAngelWings",
         582,
         [](CMorEffect& e) { e.ShowAngelSprites(11, 0); },
         70,
         {ShowTestSpr(7, 85, "이팩트\\한복천사(날개)")},
         {},
         0},
        {"ShowTeleportColumn",
         304,
         [](CMorEffect& e) { e.ShowTeleportColumn("effect\\Magic_Violet.tga", 0); },
         3,
         {ShowTestTex(1, 57, {"effect\\Magic_Violet.tga"})},
         {"effect\\EF_Teleportation.wav"},
         1},
        {"ShowHitCloud",
         329,
         [](CMorEffect& e) { e.ShowHitCloud(); },
         3,
         {ShowTestTex(1, 69, {kShowTestCloud})},
         {"effect\\EF_hit2.wav"},
         1},
        {"ThrowItem",
         541,
         [](CMorEffect& e) { e.ThrowItem("유저인터페이스\\item\\버서크포션.bmp", 1); },
         3,
         {ShowTestTex(1, 53, {"유저인터페이스\\item\\버서크포션.bmp"})},
         {},
         0},
        {"ThrowPotion",
         573,
         [](CMorEffect& e) { e.ThrowPotion(0); },
         3,
         {ShowTestTex(1, 123, {"유저인터페이스\\item\\하얀허브.bmp"})},
         {},
         0},
        {"ThrowBottle",
         575,
         [](CMorEffect& e) { e.ThrowPotion(2); },
         3,
         {ShowTestTex(1, 123, {"유저인터페이스\\item\\화염병.bmp"})},
         {},
         0},
        {"ShowEventSprite",
         509,
         [](CMorEffect& e) { e.ShowEventSprite(2); },
         3,
         {ShowTestSpr(1, 5, "이팩트\\05vallentine")},
         {},
         0},
        {"ShowEventSpriteWithSound",
         363,
         [](CMorEffect& e) { e.ShowEventSprite(0); },
         3,
         {ShowTestSpr(1, 5, "이팩트\\vallentine")},
         {"effect\\vallentine.wav"},
         1},
        {"ShowDownLight",
         321,
         [](CMorEffect& e) { e.ShowDownLight("effect\\ring_blue.tga", 0); },
         3,
         {ShowTestTex(1, 65, {kShowTestRingBlue}), ShowTestTex(1, 12, {"effect\\alpha_down.tga"}),
          ShowTestSpr(1, 7, kShowTestParticle)},
         {},
         0},
        {"CloakOwner",
         809,
         [](CMorEffect& e) { e.CloakOwner(); },
         3,
         {},
         {"effect\\assasin_cloaking.wav"},
         1},
        {"ShowCenterGlow",
         813,
         [](CMorEffect& e) { e.ShowCenterGlow(0); },
         3,
         {ShowTestTex(1, 16, {kShowTestGlow})},
         {},
         0},
        {"ShowTetraVortex",
         804,
         [](CMorEffect& e) { e.ShowTetraVortex(4); },
         25,
         {ShowTestTex(2, 140, tetra)},
         {"effect\\wizard_meteo.wav", "effect\\wl_tetravortex.wav"},
         3},
        {"ShowMonsterEffectSprite",
         941,
         [](CMorEffect& e) { e.ShowMonsterEffectSprite(20); },
         3,
         {ShowTestSpr(2, 167, "이팩트\\m_ef05")},
         {},
         0},
        {"ShowRocketPunch",
         806,
         [](CMorEffect& e) { e.ShowRocketPunch(); },
         8,
         {ShowTestSpr(4, 5, "이팩트\\남_로켓트펀치")},
         {},
         0},
        {"ShowFireBalls",
         891,
         [](CMorEffect& e) { e.ShowFireBalls(); },
         3,
         {ShowTestSpr(3, 5, "이팩트\\fireball")},
         {"effect\\EF_FireBall.wav"},
         1},
        {"ShowFireBallsB",
         913,
         [](CMorEffect& e) { e.ShowFireBallsB(); },
         3,
         {ShowTestSpr(3, 5, "이팩트\\fireball")},
         {"effect\\EF_FireBall.wav"},
         1},
        {"ShowRocketPunchB",
         935,
         [](CMorEffect& e) { e.ShowRocketPunchB(); },
         8,
         {ShowTestSpr(4, 5, "이팩트\\남_로켓트펀치")},
         {},
         0},
        {"ShowWhiteSpellRings",
         911,
         [](CMorEffect& e) { e.ShowWhiteSpellRings(); },
         3,
         {ShowTestTex(2, 30, {"effect\\ring_white.tga"})},
         {"effect\\EF_BeginSpell.wav"},
         1},
        {"ShowAbsorbSparkle",
         331,
         [](CMorEffect& e) { e.ShowAbsorbSparkle("effect\\white02.bmp", 0); },
         3,
         {ShowTestTex(1, 59, {"effect\\white02.bmp", kShowTestPok1, kShowTestPok3})},
         {"effect\\흡기.wav"},
         1},
        {"ShowAbsorbSparkleSilent",
         785,
         [](CMorEffect& e) { e.ShowAbsorbSparkle("유저인터페이스\\item\\스패너.bmp", 2); },
         3,
         {ShowTestTex(1, 59, {"유저인터페이스\\item\\스패너.bmp", kShowTestPok1, kShowTestPok3})},
         {"effect\\흡기.wav"},
         0},
        {"ShowCenterGlowDown",
         847,
         [](CMorEffect& e) { e.ShowCenterGlowDown(1); },
         3,
         {ShowTestTex(1, 16, {kShowTestGlow})},
         {},
         0},
        {"ShowDigitalSpace",
         1240,
         [](CMorEffect& e) { e.ShowDigitalSpace(1240); },
         3,
         {ShowTestSpr(1, 168, "이팩트\\digital_space\\digital_space")},
         {},
         0},
        {"ShowMavkaSprite",
         851,
         [](CMorEffect& e) { e.ShowMavkaSprite(0); },
         12,
         {ShowTestSpr(10, 152, "몬스터\\mavka")},
         {},
         0},
        {"ShowMonsterSprite",
         866,
         [](CMorEffect& e) { e.ShowMonsterSprite(2); },
         12,
         {ShowTestSpr(10, 153, "몬스터\\워그")},
         {},
         0},
        {"ShowHitCloudB",
         892,
         [](CMorEffect& e) { e.ShowHitCloudB(); },
         3,
         {ShowTestTex(1, 69, {kShowTestCloud})},
         {"effect\\EF_hit2.wav"},
         1},
        {"ShowHitCloudC",
         1030,
         [](CMorEffect& e) { e.ShowHitCloudC(); },
         3,
         {ShowTestTex(1, 69, {kShowTestCloud})},
         {"effect\\EF_hit2.wav"},
         1},
    };
}

// Each routine in a fresh world and sound manager (the sound manager's
// voices stay taken by the recorded waves).
class ShowRoutinesTableTest : public ShowRoutinesTest, public ::testing::WithParamInterface<ShowTestCase> {};

TEST_P(ShowRoutinesTableTest, LaunchesItsPrimitivesAndSounds) {
    const ShowTestCase& c = GetParam();
    std::set<std::string> sprites;
    for (const ShowTestRun& run : c.prims) {
        if (!run.prim.sprite.empty()) sprites.insert(run.prim.sprite);
    }
    for (const std::string& sprite : sprites) WriteSprite(sprite);
    // Written where the client looks for them whatever the characters of their names.
    for (const std::string& wave : c.sounds)
        testkit::WriteDiskFile(m_files.HostPath("data\\wav\\" + wave),
                               testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
    HearWaves(c.sounds);
    CheckCase(c);
}

INSTANTIATE_TEST_SUITE_P(EveryRoutine, ShowRoutinesTableTest, ::testing::ValuesIn(ShowTestCases()),
                         [](const ::testing::TestParamInfo<ShowTestCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- Routines traced in detail ----

TEST_F(ShowRoutinesTest, WhiteFlashStacksOneBadgePerStatusAndRebuildsWhenTheLevelIsSet) {
    // Two of the player's statuses that have an icon.
    std::vector<int32_t> statuses;
    CClientState& state = GetClientState();
    for (const StatusIconRow& row : GetStatusIconRows()) {
        if (statuses.size() == 2) break;
        if (row.statusId == 42 || row.statusId == 12) continue;
        if (state.GetStatusIconImageName(row.statusId, 1) == nullptr) continue;
        if (std::find(statuses.begin(), statuses.end(), row.statusId) == statuses.end())
            statuses.push_back(row.statusId);
    }
    ASSERT_EQ(statuses.size(), 2u);
    for (int32_t status : statuses) state.GetPlayerStatusList().Append(PlayerStatusRecord{status});
    // The same status twice gives one badge.
    state.GetPlayerStatusList().Append(PlayerStatusRecord{statuses[0]});

    CMorEffect& effect = Launch(164);
    effect.m_stateCnt = 0;
    effect.ShowWhiteFlash();
    std::vector<CEffectPrim*> prims = Prims(effect);
    ASSERT_EQ(prims.size(), 2u);
    const int32_t screenWidth = g_renderer != nullptr ? g_renderer->GetWidth() : 640;
    for (size_t i = 0; i < prims.size(); ++i) {
        const CEffectPrim& badge = *prims[i];
        EXPECT_EQ(badge.m_primId, 0);
        EXPECT_EQ(badge.m_lifeTime, 99999999);
        EXPECT_FLOAT_EQ(badge.m_width, 16.0f);
        EXPECT_FLOAT_EQ(badge.m_height, 16.0f);
        EXPECT_EQ(badge.m_layer[0].state, 98);
        EXPECT_EQ(badge.m_layer[0].angle, statuses[i]);
        // Rows of 35 pixels from 150 down, at the right edge of the screen.
        EXPECT_FLOAT_EQ(badge.m_relPos.x, static_cast<float>(screenWidth - 32));
        EXPECT_FLOAT_EQ(badge.m_relPos.y, 150.0f + 35.0f * static_cast<float>(i + 1));
        ASSERT_EQ(badge.m_texture.size(), 2u);
        EXPECT_EQ(ShowTestLower(badge.m_texture[0]->GetName()),
                  ShowTestLower(state.GetStatusIconImageName(statuses[i], 1)));
        EXPECT_EQ(ShowTestLower(badge.m_texture[1]->GetName()), "effect\\white02.bmp");
    }

    // Later frames add nothing.
    effect.m_stateCnt = 1;
    effect.ShowWhiteFlash();
    EXPECT_EQ(effect.GetPrimList().size(), 2u);

    // A new level: the old badges are let go and the column is built again.
    state.GetPlayerStatusList().RemoveType(statuses[1]);
    effect.SendMsg(nullptr, CMorEffect::kMsgSetShowValues, 3, 0, 0, 0);
    effect.m_stateCnt = 7;
    effect.ShowWhiteFlash();
    EXPECT_EQ(effect.m_level, 0);
    EXPECT_EQ(effect.m_stateCnt, 0);
    prims = Prims(effect);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_EQ(prims[0]->m_layer[0].angle, statuses[0]);

    // The counter's last value wraps to 0 and rebuilds.
    effect.m_stateCnt = 99999998;
    effect.ShowWhiteFlash();
    EXPECT_EQ(effect.GetPrimList().size(), 2u);
}

TEST_F(ShowRoutinesTest, SandDustFallsOnEvenFramesBelowSixtyWithARandomShorterLife) {
    ScriptRandom({30});
    CMorEffect& effect = Launch(46);
    effect.m_duration = 200;
    std::vector<int32_t> expected;
    for (int32_t frame = 0; frame < 60; frame += 2) expected.push_back(frame);
    EXPECT_EQ(LaunchFrames(effect, 0, 70, [&effect] { effect.ShowSandDust(); }), expected);
    for (const CEffectPrim* grain : Prims(effect)) {
        EXPECT_EQ(grain->m_primId, 0);
        EXPECT_EQ(grain->m_lifeTime, 170);  // the duration less a random number below 100
        EXPECT_FLOAT_EQ(grain->m_width, 30.0f);
        EXPECT_FLOAT_EQ(grain->m_height, 30.0f);
    }
}

TEST_F(ShowRoutinesTest, SnowFallsAroundThePlayerWhileLongEnoughRemains) {
    CMorEffect& effect = Launch(162);
    effect.m_duration = 200;
    // 200 - frame is at least 161 up to frame 39.
    std::vector<int32_t> expected;
    for (int32_t frame = 0; frame <= 39; ++frame) expected.push_back(frame);
    m_world.GetPlayer()->m_pos = C3dVector{50.0f, 0.0f, -20.0f};
    EXPECT_EQ(LaunchFrames(effect, 0, 60, [&effect] { effect.ShowSnowFall(); }), expected);
    EXPECT_EQ(effect.GetPrimList().size(), 80u);  // two flakes per frame
    EXPECT_FLOAT_EQ(effect.m_pos.x, 50.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.z, -20.0f);
    for (const CEffectPrim* flake : Prims(effect)) {
        EXPECT_EQ(flake->m_primId, 21);
        EXPECT_EQ(flake->m_lifeTime, 320);
    }
}

TEST_F(ShowRoutinesTest, SakuraPetalsRestartEndlesslyAtTheLastCounterValue) {
    CMorEffect& effect = Launch(163);
    effect.m_duration = 400;
    EXPECT_EQ(LaunchFrames(effect, 298, 302, [&effect] { effect.ShowSakuraPetals(); }),
              (std::vector<int32_t>{298}));
    EXPECT_EQ(effect.m_lastPrim->m_lifeTime, 400);
    effect.m_stateCnt = 99999998;
    effect.ShowSakuraPetals();
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(effect.m_duration, 99999999);
    EXPECT_EQ(effect.GetPrimList().size(), 2u);  // launched again at the new frame 0
}

TEST_F(ShowRoutinesTest, CenterBurstGlowsEveryFourthFrameAndEndsAtFrame151) {
    CMorEffect& effect = Launch(756);
    std::vector<int32_t> expected;
    for (int32_t frame = 13; frame <= 109; frame += 4) expected.push_back(frame);
    std::vector<int32_t> results;
    const std::vector<int32_t> frames = LaunchFrames(effect, 0, 152, [&effect, &results] {
        if (!effect.ShowCenterBurst()) results.push_back(effect.m_stateCnt);
    });
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(results, (std::vector<int32_t>{151, 152}));
}

TEST_F(ShowRoutinesTest, YellowRingSparksBurstEveryTwentyFramesWithinTheSpan) {
    CMorEffect& effect = Launch(81);
    effect.m_spanUnit = 2;
    EXPECT_EQ(LaunchFrames(effect, 0, 60, [&effect] { effect.ShowYellowRingSparks(); }),
              (std::vector<int32_t>{0, 20}));
    EXPECT_EQ(effect.GetPrimList().size(), 6u);
}

TEST_F(ShowRoutinesTest, SoulStrikeLaunchesOneBoltPerElevenFramesUpToTheLevel) {
    CMorEffect& effect = Launch(15);
    effect.m_level = 2;
    EXPECT_EQ(LaunchFrames(effect, 0, 60, [&effect] { effect.ShowSoulStrike(0); }),
              (std::vector<int32_t>{6, 17}));
    const std::vector<CEffectPrim*> bolts = Prims(effect);
    ASSERT_EQ(bolts.size(), 2u);
    // Level 2: rolls 1 x 180 - 90 and 2 x 180 - 90.
    EXPECT_FLOAT_EQ(bolts[0]->m_roll, 90.0f);
    EXPECT_FLOAT_EQ(bolts[1]->m_roll, 270.0f);
    EXPECT_EQ(bolts[0]->m_lifeTime, 40);
    EXPECT_FLOAT_EQ(bolts[0]->m_scale, 2.75f);
}

TEST_F(ShowRoutinesTest, BlueAfterImageTintsTheOwnerAndLeavesACopyEveryTwentyFrames) {
    CMorEffect& effect = Launch(617);
    CPlayer& player = *m_world.GetPlayer();
    const uint8_t alpha = player.GetAlpha();
    const size_t objectsBefore = m_world.GetObjects().size();
    for (int32_t frame = 0; frame <= 40; ++frame) {
        effect.m_stateCnt = frame;
        effect.MakeBlueAfterImage();
    }
    EXPECT_EQ(m_world.GetObjects().size(), objectsBefore + 3);  // frames 0, 20 and 40
    EXPECT_EQ(player.GetAlpha(), alpha);
    EXPECT_EQ(player.GetRed(), 155);
    EXPECT_EQ(player.GetGreen(), 155);
    EXPECT_EQ(player.GetBlue(), 255);
    EXPECT_FLOAT_EQ(effect.m_pos.x, 155.0f);
    EXPECT_FLOAT_EQ(effect.m_pos.z, 255.0f);

    effect.m_stateCnt = 9998;
    effect.MakePaleAfterImage();
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(m_world.GetObjects().size(), objectsBefore + 4);
    EXPECT_EQ(player.GetRed(), 225);
}

TEST_F(ShowRoutinesTest, CloakMakesTheOwnerFaintAndBlack) {
    CMorEffect& effect = Launch(809);
    effect.CloakOwner();
    const CPlayer& player = *m_world.GetPlayer();
    EXPECT_EQ(player.GetAlpha(), 50);
    EXPECT_EQ(player.GetRed(), 0);
    EXPECT_EQ(player.GetGreen(), 0);
    EXPECT_EQ(player.GetBlue(), 0);
}

TEST_F(ShowRoutinesTest, SpriteEffectsStartOverAtTheLastCounterValue) {
    CMorEffect& effect = Launch(570);
    effect.m_stateCnt = 99999998;
    effect.ShowSpriteEffect(0);
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(effect.GetPrimList().size(), 1u);
    // The late variant waits for frame 30 even after a restart.
    effect.m_stateCnt = 99999998;
    effect.ShowSpriteEffect(30);
    EXPECT_EQ(effect.GetPrimList().size(), 1u);
}

TEST_F(ShowRoutinesTest, GlassWallsEndWhenTheCounterReachesTheDuration) {
    CMorEffect& effect = Launch(754);
    effect.m_duration = 50;
    effect.m_stateCnt = 49;
    EXPECT_TRUE(effect.ShowGlassWalls("effect\\alpha_down.tga", 0));
    effect.m_stateCnt = 50;
    EXPECT_FALSE(effect.ShowGlassWalls("effect\\alpha_down.tga", 0));
    EXPECT_FALSE(effect.ShowGlassWall("effect\\alpha_down.tga"));
}

TEST_F(ShowRoutinesTest, DigitalSpaceStartsOverBeforeItsLastFrame) {
    CMorEffect& effect = Launch(1240);
    effect.m_duration = 100;
    effect.m_stateCnt = 0;
    effect.ShowDigitalSpace(1240);
    ASSERT_NE(effect.m_lastPrim, nullptr);
    effect.m_lastPrim->m_frame = 98;
    effect.m_stateCnt = 99;
    effect.ShowDigitalSpace(1240);
    EXPECT_EQ(effect.m_stateCnt, 0);
    EXPECT_EQ(effect.m_lastPrim->m_frame, 0);
}

// Variants and flags outside the routines' tables launch and play nothing.
TEST_F(ShowRoutinesTest, OutOfRangeVariantsDoNothing) {
    struct OutOfRangeCase {
        const char* name;
        int32_t effectId;
        ShowTestCall call;
    };
    const OutOfRangeCase cases[] = {
        {"sprite effect 40", 570, [](CMorEffect& e) { e.ShowSpriteEffect(40); }},
        {"sprite effect 92", 570, [](CMorEffect& e) { e.ShowSpriteEffect(92); }},
        {"sprite effect -1", 570, [](CMorEffect& e) { e.ShowSpriteEffect(-1); }},
        {"grand cross 2", 226, [](CMorEffect& e) { e.ShowGrandCross(0, 2); }},
        {"thunder blast 2", 94, [](CMorEffect& e) { e.ShowThunderBlast(2); }},
        {"thunder blast -1", 94, [](CMorEffect& e) { e.ShowThunderBlast(-1); }},
        {"shockwave trap 2", 93, [](CMorEffect& e) { e.ShowShockwaveTrap(2); }},
        {"strike sprite 5", 606, [](CMorEffect& e) { e.ShowStrikeSprite(5); }},
        {"strike sprite 14", 606, [](CMorEffect& e) { e.ShowStrikeSprite(14); }},
        {"monster sprite 16", 866, [](CMorEffect& e) { e.ShowMonsterSprite(16); }},
        {"monster sprite -1", 866, [](CMorEffect& e) { e.ShowMonsterSprite(-1); }},
        {"potion 3", 573, [](CMorEffect& e) { e.ThrowPotion(3); }},
        {"potion -1", 573, [](CMorEffect& e) { e.ThrowPotion(-1); }},
        {"angel 5", 338, [](CMorEffect& e) { e.ShowAngelSprites(5, 0); }},
        {"angel 12", 338, [](CMorEffect& e) { e.ShowAngelSprites(12, 0); }},
        {"confine 1", 604, [](CMorEffect& e) { e.ShowConfineSprite(1); }},
        {"confine 3", 604, [](CMorEffect& e) { e.ShowConfineSprite(3); }},
        {"event 5", 363, [](CMorEffect& e) { e.ShowEventSprite(5); }},
        {"soul strike flag 2", 15, [](CMorEffect& e) { e.ShowSoulStrike(2); }},
        {"soul strike level 8", 15,
         [](CMorEffect& e) {
             e.m_level = 8;
             e.ShowSoulStrike(0);
         }},
    };
    HearWaves({"effect\\cru_grand cross.wav", "effect\\hunter_shockwavetrap.wav", "effect\\vallentine.wav",
               "effect\\EF_SoulStrike.wav"});
    for (const OutOfRangeCase& c : cases) {
        CMorEffect& effect = Launch(c.effectId);
        const std::vector<int32_t> sounds = SoundFrames(effect, 0, 40, [&effect, &c] { c.call(effect); });
        EXPECT_TRUE(effect.GetPrimList().empty()) << c.name;
        EXPECT_TRUE(sounds.empty()) << c.name;
    }
}

}  // namespace
