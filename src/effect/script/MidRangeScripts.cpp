#include <array>
#include <cstdint>

#include "effect/CMorEffect.h"
#include "effect/script/MidRangeRows.h"

// The scripts of the effect ids 300 to 373, one function per case. Each runs
// one frame at m_stateCnt and returns false only where the case ends the
// effect with the result of its last call. Colours are set on the owner with
// its alpha kept; draw-flag bits last the owner's next draw.

namespace {

// Ground offsets (x, z) of the ring points that draw a heart, in drawing order.
struct HeartPoint {
    float x;
    float z;
};
constexpr HeartPoint kHeartPoints[] = {
    {0.00f, 9.99f},   {-3.51f, 11.88f},  {-7.83f, 12.96f},  {-12.42f, 11.34f}, {-15.12f, 7.02f},
    {-15.39f, 1.62f}, {-13.77f, -3.24f}, {-10.80f, -7.02f}, {-6.75f, -10.26f}, {-2.70f, -12.69f},
    {0.00f, -16.20f}, {2.97f, -12.69f},  {7.02f, -10.26f},  {11.07f, -7.02f},  {14.04f, -3.24f},
    {15.66f, 1.62f},  {15.39f, 7.02f},   {12.69f, 11.34f},  {8.10f, 12.96f},   {3.78f, 11.88f}};

// 300: at frame 0: refresh, sound "apocalips_attack.wav"; CMorEffect::ShockwaveCross(30),
// CMorEffect::ShockwaveCross(60); goes on.
bool MidCase300(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("apocalips_attack.wav");
    }
    effect.ShockwaveCross(30);
    effect.ShockwaveCross(60);
    return true;
}

// 301: CMorEffect::FireworksSound(); goes on.
bool MidCase301(CMorEffect& effect) {
    effect.FireworksSound();
    return true;
}

// 302: CMorEffect::DemonstrationSprite(); goes on.
bool MidCase302(CMorEffect& effect) {
    effect.DemonstrationSprite();
    return true;
}

// 303: CMorEffect::SlashFan(0), CMorEffect::SlashFan(1); at frame 44: view shake, then refresh and
// sound "effect\연주붕격.wav"; steady colour from frame 20 to frame 120: bit 0x8 and the colour (255, 255,
// 150); goes on.
bool MidCase303(CMorEffect& effect) {
    effect.SlashFan(0);
    effect.SlashFan(1);
    if (effect.m_stateCnt == 44) {
        effect.ShakeView();
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\연주붕격.wav");
    }
    if (effect.m_stateCnt >= 20 && effect.m_stateCnt <= 120) {
        effect.AddOwnerDrawFlag(0x8);
        effect.SetOwnerColour(255, 255, 150);
    }
    return true;
}

// 304: CMorEffect::TeleportRings("effect\Magic_Violet.tga", 0); goes on.
bool MidCase304(CMorEffect& effect) {
    effect.TeleportRings("effect\\Magic_Violet.tga", 0);
    return true;
}

// 305: at frame 0: refresh, sound "effect\p_success.wav"; ends with clip step (0, -80, 0).
bool MidCase305(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\p_success.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 306: at frame 0: refresh, sound "effect\p_failed.wav"; ends with clip step (0, -80, 0).
bool MidCase306(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\p_failed.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 307: CMorEffect::GatherCloud("effect\cloud11.tga", 0); goes on.
bool MidCase307(CMorEffect& effect) {
    effect.GatherCloud("effect\\cloud11.tga", 0);
    return true;
}

// 308: CMorEffect::ThrowItem("유저인터페이스\item\돌.bmp", 2); goes on.
bool MidCase308(CMorEffect& effect) {
    effect.ThrowItem("유저인터페이스\\item\\돌.bmp", 2);
    return true;
}

// 309: CMorEffect::HealSparkleDisc(); goes on.
bool MidCase309(CMorEffect& effect) {
    effect.HealSparkleDisc();
    return true;
}

// 310: 20 x CMorEffect::ThunderMotes(); goes on.
bool MidCase310(CMorEffect& effect) {
    for (int32_t n = 0; n < 20; ++n) {
        effect.ThunderMotes();
    }
    return true;
}

// 311: at frame 0: refresh, sound "effect\고성방가.wav"; ends with clip step (0, -80, 0).
bool MidCase311(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\고성방가.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 312: CMorEffect::HealPillar("effect\alpha_down.tga", 0); goes on.
bool MidCase312(CMorEffect& effect) {
    effect.HealPillar("effect\\alpha_down.tga", 0);
    return true;
}

// 313: CMorEffect::HealColumn("effect\ring_white.tga", 0); goes on.
bool MidCase313(CMorEffect& effect) {
    effect.HealColumn("effect\\ring_white.tga", 0);
    return true;
}

// 314: CMorEffect::TeleportBeam("effect\ring_purple.tga"); goes on.
bool MidCase314(CMorEffect& effect) {
    effect.TeleportBeam("effect\\ring_purple.tga");
    return true;
}

// 315: nothing else; ends with CMorEffect::GlassWall("effect\alpha_down.tga").
bool MidCase315(CMorEffect& effect) { return effect.GlassWall("effect\\alpha_down.tga"); }

// 316: CMorEffect::PortalReady(); goes on.
bool MidCase316(CMorEffect& effect) {
    effect.PortalReady();
    return true;
}

// 317: CMorEffect::WarpRings(0); goes on.
bool MidCase317(CMorEffect& effect) {
    effect.WarpRings(0);
    return true;
}

// 318: CMorEffect::FadingRing("effect\ring_red.tga", 0); goes on.
bool MidCase318(CMorEffect& effect) {
    effect.FadingRing("effect\\ring_red.tga", 0);
    return true;
}

// 319: CMorEffect::FadingRing("effect\alpha_down.tga", 1); goes on.
bool MidCase319(CMorEffect& effect) {
    effect.FadingRing("effect\\alpha_down.tga", 1);
    return true;
}

// 320: CMorEffect::HealPillar("effect\alpha_down.tga", 1); goes on.
bool MidCase320(CMorEffect& effect) {
    effect.HealPillar("effect\\alpha_down.tga", 1);
    return true;
}

// 321: CMorEffect::RingColumn("effect\ring_blue.tga", 0); goes on.
bool MidCase321(CMorEffect& effect) {
    effect.RingColumn("effect\\ring_blue.tga", 0);
    return true;
}

// 322: CMorEffect::GatherCloud("effect\cloud11.tga", 1); goes on.
bool MidCase322(CMorEffect& effect) {
    effect.GatherCloud("effect\\cloud11.tga", 1);
    return true;
}

// 323: CMorEffect::GatherCloud("effect\cloud11.tga", 2); goes on.
bool MidCase323(CMorEffect& effect) {
    effect.GatherCloud("effect\\cloud11.tga", 2);
    return true;
}

// 324: CMorEffect::GatherCloud("effect\cloud11.tga", 10); goes on.
bool MidCase324(CMorEffect& effect) {
    effect.GatherCloud("effect\\cloud11.tga", 10);
    return true;
}

// 325: CMorEffect::HealColumn("effect\ring_white.tga", 1); goes on.
bool MidCase325(CMorEffect& effect) {
    effect.HealColumn("effect\\ring_white.tga", 1);
    return true;
}

// 326: CMorEffect::Footprint("effect\foot_l_b.tga", 0); goes on.
bool MidCase326(CMorEffect& effect) {
    effect.Footprint("effect\\foot_l_b.tga", 0);
    return true;
}

// 327: CMorEffect::Footprint("effect\foot_r_b.tga", 0); goes on.
bool MidCase327(CMorEffect& effect) {
    effect.Footprint("effect\\foot_r_b.tga", 0);
    return true;
}

// 328: CMorEffect::AsuraGlyphs(0); goes on.
bool MidCase328(CMorEffect& effect) {
    effect.AsuraGlyphs(0);
    return true;
}

// 329: CMorEffect::CloudShot(); goes on.
bool MidCase329(CMorEffect& effect) {
    effect.CloudShot();
    return true;
}

// 330: CMorEffect::LightStreakBurst(0); goes on.
bool MidCase330(CMorEffect& effect) {
    effect.LightStreakBurst(0);
    return true;
}

// 331: CMorEffect::LaunchRisingOrbs("effect\white02.bmp", 0); goes on.
bool MidCase331(CMorEffect& effect) {
    effect.LaunchRisingOrbs("effect\\white02.bmp", 0);
    return true;
}

// 332: CMorEffect::LaunchRisingOrbs("effect\white02.bmp", 1); goes on.
bool MidCase332(CMorEffect& effect) {
    effect.LaunchRisingOrbs("effect\\white02.bmp", 1);
    return true;
}

// 333: CMorEffect::MapleLeaves(); goes on.
bool MidCase333(CMorEffect& effect) {
    effect.MapleLeaves();
    return true;
}

// 334: CMorEffect::GlowDisc(0); goes on.
bool MidCase334(CMorEffect& effect) {
    effect.GlowDisc(0);
    return true;
}

// 335: CMorEffect::PoisonMark(0); goes on.
bool MidCase335(CMorEffect& effect) {
    effect.PoisonMark(0);
    return true;
}

// 336: CMorEffect::GuardShell("effect\guardK.tga", 0); goes on.
bool MidCase336(CMorEffect& effect) {
    effect.GuardShell("effect\\guardK.tga", 0);
    return true;
}

// 337: CMorEffect::GreenCircle(0), CMorEffect::GreenCircle(45); goes on.
bool MidCase337(CMorEffect& effect) {
    effect.GreenCircle(0);
    effect.GreenCircle(45);
    return true;
}

// 338: CMorEffect::AngelSprites(0), CMorEffect::AngelSprites(1),
// CMorEffect::AngelSprites(2), CMorEffect::AngelSprites(3); goes on.
bool MidCase338(CMorEffect& effect) {
    effect.AngelSprites(0);
    effect.AngelSprites(1);
    effect.AngelSprites(2);
    effect.AngelSprites(3);
    return true;
}

// 339: CMorEffect::MagnumRings("effect\ring_yellow.tga"); goes on.
bool MidCase339(CMorEffect& effect) {
    effect.MagnumRings("effect\\ring_yellow.tga");
    return true;
}

// 340: CMorEffect::LateRing("effect\white02.bmp"); goes on.
bool MidCase340(CMorEffect& effect) {
    effect.LateRing("effect\\white02.bmp");
    return true;
}

// 341: CMorEffect::WarpRings(3); goes on.
bool MidCase341(CMorEffect& effect) {
    effect.WarpRings(3);
    return true;
}

// 342: CMorEffect::RedCastingCircles("effect\ring_red.tga"); goes on.
bool MidCase342(CMorEffect& effect) {
    effect.RedCastingCircles("effect\\ring_red.tga");
    return true;
}

// 343: at frame 0 only: refresh, sound "effect\EF_BeginSpell.wav", then
// CMorEffect::RingDot("effect\ring_red.tga", x, z) for the 20 points of the heart table below, in its
// order; goes on.
bool MidCase343(CMorEffect& effect) {
    if (effect.m_stateCnt != 0) return true;
    effect.RefreshFromOwner();
    effect.PlayScriptSound("effect\\EF_BeginSpell.wav");
    for (const HeartPoint& point : kHeartPoints) {
        effect.RingDot("effect\\ring_red.tga", point.x, point.z);
    }
    return true;
}

// 344: CMorEffect::PortalRing(); goes on.
bool MidCase344(CMorEffect& effect) {
    effect.PortalRing();
    return true;
}

// 345: CMorEffect::Wings("effect\wing003.bmp"); goes on.
bool MidCase345(CMorEffect& effect) {
    effect.Wings("effect\\wing003.bmp");
    return true;
}

// 346: CMorEffect::IvyRing("effect\blue_ivy.bmp", a, 0) for a = 0, 9, 18, 27 and 36; goes on.
bool MidCase346(CMorEffect& effect) {
    for (const int32_t a : {0, 9, 18, 27, 36}) {
        effect.IvyRing("effect\\blue_ivy.bmp", a, 0);
    }
    return true;
}

// 347: 50 x CMorEffect::WeddingSparkles("effect\white02.bmp", 0); goes on.
bool MidCase347(CMorEffect& effect) {
    for (int32_t n = 0; n < 50; ++n) {
        effect.WeddingSparkles("effect\\white02.bmp", 0);
    }
    return true;
}

// 348: CMorEffect::MarkerLayer("effect\thunder_center.bmp", 0); 80 x
// CMorEffect::BlueSparks("effect\white02.bmp"); goes on.
bool MidCase348(CMorEffect& effect) {
    effect.MarkerLayer("effect\\thunder_center.bmp", 0);
    for (int32_t n = 0; n < 80; ++n) {
        effect.BlueSparks("effect\\white02.bmp");
    }
    return true;
}

// 349: CMorEffect::Waterfall(empty, 0, 0, 0); 40 x CMorEffect::WaterSpray(0, 0); goes on.
bool MidCase349(CMorEffect& effect) {
    effect.Waterfall("", 0, 0, 0);
    for (int32_t n = 0; n < 40; ++n) {
        effect.WaterSpray(0, 0);
    }
    return true;
}

// 350: CMorEffect::Waterfall(empty, 1, 0, 0); 40 x CMorEffect::WaterSpray(1, 0); goes on.
bool MidCase350(CMorEffect& effect) {
    effect.Waterfall("", 1, 0, 0);
    for (int32_t n = 0; n < 40; ++n) {
        effect.WaterSpray(1, 0);
    }
    return true;
}

// 351: CMorEffect::Waterfall(empty, 0, 1, 0); 20 x CMorEffect::WaterSpray(0, 1); goes on.
bool MidCase351(CMorEffect& effect) {
    effect.Waterfall("", 0, 1, 0);
    for (int32_t n = 0; n < 20; ++n) {
        effect.WaterSpray(0, 1);
    }
    return true;
}

// 352: CMorEffect::Waterfall(empty, 1, 1, 0); 20 x CMorEffect::WaterSpray(1, 1); goes on.
bool MidCase352(CMorEffect& effect) {
    effect.Waterfall("", 1, 1, 0);
    for (int32_t n = 0; n < 20; ++n) {
        effect.WaterSpray(1, 1);
    }
    return true;
}

// 353: CMorEffect::Waterfall(empty, 0, 0, 1); 40 x CMorEffect::WaterSpray(0, 0); goes on.
bool MidCase353(CMorEffect& effect) {
    effect.Waterfall("", 0, 0, 1);
    for (int32_t n = 0; n < 40; ++n) {
        effect.WaterSpray(0, 0);
    }
    return true;
}

// 354: CMorEffect::Waterfall(empty, 1, 0, 1); 40 x CMorEffect::WaterSpray(1, 0); goes on.
bool MidCase354(CMorEffect& effect) {
    effect.Waterfall("", 1, 0, 1);
    for (int32_t n = 0; n < 40; ++n) {
        effect.WaterSpray(1, 0);
    }
    return true;
}

// 355: CMorEffect::Waterfall(empty, 0, 1, 1); 20 x CMorEffect::WaterSpray(0, 1); goes on.
bool MidCase355(CMorEffect& effect) {
    effect.Waterfall("", 0, 1, 1);
    for (int32_t n = 0; n < 20; ++n) {
        effect.WaterSpray(0, 1);
    }
    return true;
}

// 356: CMorEffect::Waterfall(empty, 1, 1, 1); 20 x CMorEffect::WaterSpray(1, 1); goes on.
bool MidCase356(CMorEffect& effect) {
    effect.Waterfall("", 1, 1, 1);
    for (int32_t n = 0; n < 20; ++n) {
        effect.WaterSpray(1, 1);
    }
    return true;
}

// 357: nothing; goes on.
bool MidCase357(CMorEffect& /*effect*/) { return true; }

// 358: CMorEffect::GhostsAndBats(0); goes on.
bool MidCase358(CMorEffect& effect) {
    effect.GhostsAndBats(0);
    return true;
}

// 359: CMorEffect::GhostsAndBats(1); goes on.
bool MidCase359(CMorEffect& effect) {
    effect.GhostsAndBats(1);
    return true;
}

// 360: CMorEffect::GhostsAndBats(2); goes on.
bool MidCase360(CMorEffect& effect) {
    effect.GhostsAndBats(2);
    return true;
}

// 361: at frame 20: refresh, sound "effect\기공포.wav"; frames 0 to 10: bit 0x1 and the colour (255, 0, 255);
// CMorEffect::SonicSlash(0); goes on.
bool MidCase361(CMorEffect& effect) {
    if (effect.m_stateCnt == 20) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\기공포.wav");
    }
    if (effect.m_stateCnt <= 10) {
        effect.AddOwnerDrawFlag(0x1);
        effect.SetOwnerColour(255, 0, 255);
    }
    effect.SonicSlash(0);
    return true;
}

// 362: CMorEffect::PointLayers(1); goes on.
bool MidCase362(CMorEffect& effect) {
    effect.PointLayers(1);
    return true;
}

// 363: CMorEffect::SpriteBurst(0); goes on.
bool MidCase363(CMorEffect& effect) {
    effect.SpriteBurst(0);
    return true;
}

// 364: CMorEffect::SpriteBurst(1); goes on.
bool MidCase364(CMorEffect& effect) {
    effect.SpriteBurst(1);
    return true;
}

// 365: at frame 3: refresh, sound "effect\프레셔.wav"; CMorEffect::FallingIcon("effect\cross_old.bmp",
// 0), CMorEffect::Blast("effect\explosive_1_128.bmp", -28, 0); goes on.
bool MidCase365(CMorEffect& effect) {
    if (effect.m_stateCnt == 3) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\프레셔.wav");
    }
    effect.FallingIcon("effect\\cross_old.bmp", 0);
    effect.Blast("effect\\explosive_1_128.bmp", -28, 0);
    return true;
}

// 366: at frame 22: refresh, sound "effect\세크리파이스.wav";
// CMorEffect::SpinArcs("effect\alpha_center.tga", i, 0) for i = 0 to 4; frames 20 to 40: bit 0x8 and
// the colour (255, 200, 200); goes on.
bool MidCase366(CMorEffect& effect) {
    if (effect.m_stateCnt == 22) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\세크리파이스.wav");
    }
    for (int32_t i = 0; i <= 4; ++i) {
        effect.SpinArcs("effect\\alpha_center.tga", i, 0);
    }
    if (effect.m_stateCnt >= 20 && effect.m_stateCnt <= 40) {
        effect.AddOwnerDrawFlag(0x8);
        effect.SetOwnerColour(255, 200, 200);
    }
    return true;
}

// 367: CMorEffect::TwinCastingCircles(); goes on.
bool MidCase367(CMorEffect& effect) {
    effect.TwinCastingCircles();
    return true;
}

// 368: bit 0x1 and the colour (255, 100, 100); goes on.
bool MidCase368(CMorEffect& effect) {
    effect.AddOwnerDrawFlag(0x1);
    effect.SetOwnerColour(255, 100, 100);
    return true;
}

// 369: at frame 0: sound "effect\knight_twohandquicken.wav" (no refresh); the colour (255, 255, 160); clip
// step (0, -80, 0); goes on.
bool MidCase369(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) effect.PlayScriptSound("effect\\knight_twohandquicken.wav");
    effect.SetOwnerColour(255, 255, 160);
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 370: CMorEffect::FloatingSymbol("effect\cross_old.bmp", 9); goes on.
bool MidCase370(CMorEffect& effect) {
    effect.FloatingSymbol("effect\\cross_old.bmp", 9);
    return true;
}

// 371, 372: nothing else; ends with clip step (0, -80, 0).
bool MidCase371(CMorEffect& effect) { return effect.PlayClip(0.0f, -80.0f, 0.0f); }

// 373: chimney smoke: the script of CMorEffect::ChimneySmoke; goes on.
bool MidCase373(CMorEffect& effect) {
    effect.ChimneySmoke();
    return true;
}

}  // namespace

const std::vector<EffectCaseRow>& MidRangeCaseRows() {
    static const std::vector<EffectCaseRow> rows = {
        {{300},
         "at frame 0: refresh, sound \"apocalips_attack.wav\"; CMorEffect::ShockwaveCross(30), "
         "CMorEffect::ShockwaveCross(60)",
         &MidCase300},
        {{301}, "CMorEffect::FireworksSound()", &MidCase301},
        {{302}, "CMorEffect::DemonstrationSprite()", &MidCase302},
        {{303},
         "CMorEffect::SlashFan(0), CMorEffect::SlashFan(1); at frame 44: view shake, then refresh and "
         "sound \"effect\\연주붕격.wav\"; steady colour from frame 20 to frame 120: bit 0x8 and the colour "
         "(255, 255, 150)",
         &MidCase303},
        {{304}, "CMorEffect::TeleportRings(\"effect\\Magic_Violet.tga\", 0)", &MidCase304},
        {{305}, "at frame 0: refresh, sound \"effect\\p_success.wav\"", &MidCase305},
        {{306}, "at frame 0: refresh, sound \"effect\\p_failed.wav\"", &MidCase306},
        {{307}, "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 0)", &MidCase307},
        {{308}, "CMorEffect::ThrowItem(\"유저인터페이스\\item\\돌.bmp\", 2)", &MidCase308},
        {{309}, "CMorEffect::HealSparkleDisc()", &MidCase309},
        {{310}, "20 x CMorEffect::ThunderMotes()", &MidCase310},
        {{311}, "at frame 0: refresh, sound \"effect\\고성방가.wav\"", &MidCase311},
        {{312}, "CMorEffect::HealPillar(\"effect\\alpha_down.tga\", 0)", &MidCase312},
        {{313}, "CMorEffect::HealColumn(\"effect\\ring_white.tga\", 0)", &MidCase313},
        {{314}, "CMorEffect::TeleportBeam(\"effect\\ring_purple.tga\")", &MidCase314},
        {{315}, "nothing else", &MidCase315},
        {{316}, "CMorEffect::PortalReady()", &MidCase316},
        {{317}, "CMorEffect::WarpRings(0)", &MidCase317},
        {{318}, "CMorEffect::FadingRing(\"effect\\ring_red.tga\", 0)", &MidCase318},
        {{319}, "CMorEffect::FadingRing(\"effect\\alpha_down.tga\", 1)", &MidCase319},
        {{320}, "CMorEffect::HealPillar(\"effect\\alpha_down.tga\", 1)", &MidCase320},
        {{321}, "CMorEffect::RingColumn(\"effect\\ring_blue.tga\", 0)", &MidCase321},
        {{322}, "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 1)", &MidCase322},
        {{323}, "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 2)", &MidCase323},
        {{324}, "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 10)", &MidCase324},
        {{325}, "CMorEffect::HealColumn(\"effect\\ring_white.tga\", 1)", &MidCase325},
        {{326}, "CMorEffect::Footprint(\"effect\\foot_l_b.tga\", 0)", &MidCase326},
        {{327}, "CMorEffect::Footprint(\"effect\\foot_r_b.tga\", 0)", &MidCase327},
        {{328}, "CMorEffect::AsuraGlyphs(0)", &MidCase328},
        {{329}, "CMorEffect::CloudShot()", &MidCase329},
        {{330}, "CMorEffect::LightStreakBurst(0)", &MidCase330},
        {{331}, "CMorEffect::LaunchRisingOrbs(\"effect\\white02.bmp\", 0)", &MidCase331},
        {{332}, "CMorEffect::LaunchRisingOrbs(\"effect\\white02.bmp\", 1)", &MidCase332},
        {{333}, "CMorEffect::MapleLeaves()", &MidCase333},
        {{334}, "CMorEffect::GlowDisc(0)", &MidCase334},
        {{335}, "CMorEffect::PoisonMark(0)", &MidCase335},
        {{336}, "CMorEffect::GuardShell(\"effect\\guardK.tga\", 0)", &MidCase336},
        {{337}, "CMorEffect::GreenCircle(0), CMorEffect::GreenCircle(45)", &MidCase337},
        {{338},
         "CMorEffect::AngelSprites(0), CMorEffect::AngelSprites(1), "
         "CMorEffect::AngelSprites(2), CMorEffect::AngelSprites(3)",
         &MidCase338},
        {{339}, "CMorEffect::MagnumRings(\"effect\\ring_yellow.tga\")", &MidCase339},
        {{340}, "CMorEffect::LateRing(\"effect\\white02.bmp\")", &MidCase340},
        {{341}, "CMorEffect::WarpRings(3)", &MidCase341},
        {{342}, "CMorEffect::RedCastingCircles(\"effect\\ring_red.tga\")", &MidCase342},
        {{343},
         "at frame 0 only: refresh, sound \"effect\\EF_BeginSpell.wav\", then "
         "CMorEffect::RingDot(\"effect\\ring_red.tga\", x, z) for the 20 points of the heart table "
         "below, in its order",
         &MidCase343},
        {{344}, "CMorEffect::PortalRing()", &MidCase344},
        {{345}, "CMorEffect::Wings(\"effect\\wing003.bmp\")", &MidCase345},
        {{346},
         "CMorEffect::IvyRing(\"effect\\blue_ivy.bmp\", a, 0) for a = 0, 9, 18, 27 and 36",
         &MidCase346},
        {{347}, "50 x CMorEffect::WeddingSparkles(\"effect\\white02.bmp\", 0)", &MidCase347},
        {{348},
         "CMorEffect::MarkerLayer(\"effect\\thunder_center.bmp\", 0); 80 x "
         "CMorEffect::BlueSparks(\"effect\\white02.bmp\")",
         &MidCase348},
        {{349}, "CMorEffect::Waterfall(empty, 0, 0, 0); 40 x CMorEffect::WaterSpray(0, 0)", &MidCase349},
        {{350}, "CMorEffect::Waterfall(empty, 1, 0, 0); 40 x CMorEffect::WaterSpray(1, 0)", &MidCase350},
        {{351}, "CMorEffect::Waterfall(empty, 0, 1, 0); 20 x CMorEffect::WaterSpray(0, 1)", &MidCase351},
        {{352}, "CMorEffect::Waterfall(empty, 1, 1, 0); 20 x CMorEffect::WaterSpray(1, 1)", &MidCase352},
        {{353}, "CMorEffect::Waterfall(empty, 0, 0, 1); 40 x CMorEffect::WaterSpray(0, 0)", &MidCase353},
        {{354}, "CMorEffect::Waterfall(empty, 1, 0, 1); 40 x CMorEffect::WaterSpray(1, 0)", &MidCase354},
        {{355}, "CMorEffect::Waterfall(empty, 0, 1, 1); 20 x CMorEffect::WaterSpray(0, 1)", &MidCase355},
        {{356}, "CMorEffect::Waterfall(empty, 1, 1, 1); 20 x CMorEffect::WaterSpray(1, 1)", &MidCase356},
        {{357}, "nothing", &MidCase357},
        {{358}, "CMorEffect::GhostsAndBats(0)", &MidCase358},
        {{359}, "CMorEffect::GhostsAndBats(1)", &MidCase359},
        {{360}, "CMorEffect::GhostsAndBats(2)", &MidCase360},
        {{361},
         "at frame 20: refresh, sound \"effect\\기공포.wav\"; frames 0 to 10: bit 0x1 and the colour (255, "
         "0, 255); CMorEffect::SonicSlash(0)",
         &MidCase361},
        {{362}, "CMorEffect::PointLayers(1)", &MidCase362},
        {{363}, "CMorEffect::SpriteBurst(0)", &MidCase363},
        {{364}, "CMorEffect::SpriteBurst(1)", &MidCase364},
        {{365},
         "at frame 3: refresh, sound \"effect\\프레셔.wav\"; "
         "CMorEffect::FallingIcon(\"effect\\cross_old.bmp\", 0), "
         "CMorEffect::Blast(\"effect\\explosive_1_128.bmp\", -28, 0)",
         &MidCase365},
        {{366},
         "at frame 22: refresh, sound \"effect\\세크리파이스.wav\"; "
         "CMorEffect::SpinArcs(\"effect\\alpha_center.tga\", i, 0) for i = 0 to 4; frames 20 to 40: "
         "bit 0x8 and the colour (255, 200, 200)",
         &MidCase366},
        {{367}, "CMorEffect::TwinCastingCircles()", &MidCase367},
        {{368}, "bit 0x1 and the colour (255, 100, 100)", &MidCase368},
        {{369},
         "at frame 0: sound \"effect\\knight_twohandquicken.wav\" (no refresh); the colour (255, 255, 160); "
         "clip step (0, -80, 0)",
         &MidCase369},
        {{370}, "CMorEffect::FloatingSymbol(\"effect\\cross_old.bmp\", 9)", &MidCase370},
        {{371, 372}, "nothing else", &MidCase371},
        {{373}, "chimney smoke: the script of CMorEffect::ChimneySmoke", &MidCase373},
    };
    return rows;
}

namespace {

constexpr int32_t kFirstMidRangeId = 300;
constexpr uint32_t kMidRangeIdCount = 74;

using MidRangeCase = bool (*)(CMorEffect& effect);

// The case of every id from 300 to 373, built once from the rows.
std::array<MidRangeCase, kMidRangeIdCount> BuildMidRangeTable() {
    std::array<MidRangeCase, kMidRangeIdCount> table{};
    for (const EffectCaseRow& row : MidRangeCaseRows()) {
        for (const int32_t id : row.ids) {
            const uint32_t index = static_cast<uint32_t>(id - kFirstMidRangeId);
            if (index < kMidRangeIdCount) table[index] = row.run;
        }
    }
    return table;
}

}  // namespace

bool CMorEffect::ProcessMidRange() {
    const uint32_t index = static_cast<uint32_t>(m_effectId) - static_cast<uint32_t>(kFirstMidRangeId);
    if (index >= kMidRangeIdCount) return true;
    static const std::array<MidRangeCase, kMidRangeIdCount> table = BuildMidRangeTable();
    const MidRangeCase run = table[index];
    return run != nullptr ? run(*this) : true;
}
