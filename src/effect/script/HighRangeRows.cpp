#include "effect/script/HighRangeRows.h"

#include <cstdint>
#include <string>

#include "actor/CGameActor.h"
#include "effect/CMorEffect.h"

// The scripts of the effect ids 491 to 1709, one function per case. Each runs
// one frame at m_stateCnt and returns false only where the case ends the
// effect with the result of its last call. The building blocks (the colour,
// draw-flag, spin, view-shake, spell-ring and casting-circle families and the
// cases with their own primitives, actors and owner messages) look the effect
// id up themselves.

namespace {

// The rising whoosh: heard from above the listener, lower with every frame
// up to frame 50, then from 50 below.
float RisingSoundHeight(int32_t frame) { return frame <= 50 ? static_cast<float>(5 - frame) : -50.0f; }

// 491, 492, 507, 508, 646, 649, 670, 699, 704, 705, 706, 709, 721, 731, 987, 988, 1006: clip step (0, -80,
// 0); goes on.
bool HighCase491(CMorEffect& effect) {
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 493: CMorEffect::EnchantPoison(); blink; goes on.
bool HighCase493(CMorEffect& effect) {
    effect.EnchantPoison();
    effect.RunBlinkFamily();
    return true;
}

// 494: CMorEffect::ThrowBoomerang("effect\토마.bmp"); goes on.
bool HighCase494(CMorEffect& effect) {
    effect.ThrowBoomerang("effect\\토마.bmp");
    return true;
}

// 495: at frames 1, 11, 21 and 31: refresh, sound "effect\복호격.wav"; every frame 4 x
// (CMorEffect::ScatterIcons("effect\shield.bmp", 5.0, 0),
// CMorEffect::ScatterIcons("effect\sword.bmp", 9.0, 0)); goes on.
bool HighCase495(CMorEffect& effect) {
    if (effect.m_stateCnt == 1 || effect.m_stateCnt == 11 || effect.m_stateCnt == 21 ||
        effect.m_stateCnt == 31) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\복호격.wav");
    }
    for (int32_t n = 0; n < 4; ++n) {
        effect.ScatterIcons("effect\\shield.bmp", 5.0f, 0);
        effect.ScatterIcons("effect\\sword.bmp", 9.0f, 0);
    }
    return true;
}

// 496: CMorEffect::HolyShell("effect\a01.bmp"); blink; goes on.
bool HighCase496(CMorEffect& effect) {
    effect.HolyShell("effect\\a01.bmp");
    effect.RunBlinkFamily();
    return true;
}

// 497: CMorEffect::FallingIcon("유저인터페이스\item\레드슬림포션.bmp", 1);
// CMorEffect::Blast("effect\bbbb.bmp", -16, 1); goes on.
bool HighCase497(CMorEffect& effect) {
    effect.FallingIcon("유저인터페이스\\item\\레드슬림포션.bmp", 1);
    effect.Blast("effect\\bbbb.bmp", -16, 1);
    return true;
}

// 498: CMorEffect::FallingIcon("유저인터페이스\item\옐로우슬림포션.bmp", 2);
// CMorEffect::Blast("effect\bbbb.bmp", -16, 2); goes on.
bool HighCase498(CMorEffect& effect) {
    effect.FallingIcon("유저인터페이스\\item\\옐로우슬림포션.bmp", 2);
    effect.Blast("effect\\bbbb.bmp", -16, 2);
    return true;
}

// 499: CMorEffect::FallingIcon("유저인터페이스\item\화이트슬림포션.bmp", 3);
// CMorEffect::Blast("effect\bbbb.bmp", -16, 0); goes on.
bool HighCase499(CMorEffect& effect) {
    effect.FallingIcon("유저인터페이스\\item\\화이트슬림포션.bmp", 3);
    effect.Blast("effect\\bbbb.bmp", -16, 0);
    return true;
}

// 500: blink; goes on.
bool HighCase500(CMorEffect& effect) {
    effect.RunBlinkFamily();
    return true;
}

// 501: at frame 0: refresh, sound "effect\EF_BeginSpell.wav"; spin; goes on.
bool HighCase501(CMorEffect& effect) {
    // The spin family refreshes and plays the frame-0 sound itself, before its condition.
    effect.RunSpinFamily();
    return true;
}

// 502: at frame 0: refresh, sound "effect\EF_BeginSpell.wav"; blink; goes on.
bool HighCase502(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\EF_BeginSpell.wav");
    }
    effect.RunBlinkFamily();
    return true;
}

// 503: every frame: refresh; at frame 0: sound "effect\T_캐스팅.wav"; at frame 145: sound "effect\T_영혼.wav"
// below the effect; every frame CMorEffect::WhiteLightPillar("effect\whitelight.tga"),
// CMorEffect::SoulLetters(); goes on.
bool HighCase503(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("effect\\T_캐스팅.wav");
    }
    if (effect.m_stateCnt == 145) {
        effect.PlayScriptSoundAt("effect\\T_영혼.wav", -50.0f);
    }
    effect.WhiteLightPillar("effect\\whitelight.tga");
    effect.SoulLetters();
    return true;
}

// 504: CMorEffect::CountedSpheres(1); goes on.
bool HighCase504(CMorEffect& effect) {
    effect.CountedSpheres(1);
    return true;
}

// 505: at frame 0: sound "effect\priest_suffragium.wav" (no refresh); blink; goes on.
bool HighCase505(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("effect\\priest_suffragium.wav");
    }
    effect.RunBlinkFamily();
    return true;
}

// 506: CMorEffect::WhiteLightBurst("effect\whitelight.tga", 0); goes on.
bool HighCase506(CMorEffect& effect) {
    effect.WhiteLightBurst("effect\\whitelight.tga", 0);
    return true;
}

// 509: CMorEffect::SpriteBurst(2); goes on.
bool HighCase509(CMorEffect& effect) {
    effect.SpriteBurst(2);
    return true;
}

// 510: CMorEffect::AsuraGlyphs(1); goes on.
bool HighCase510(CMorEffect& effect) {
    effect.AsuraGlyphs(1);
    return true;
}

// 512: as 835, and at frame 44 after the view shake: refresh, sound "effect\연주붕격.wav"; goes on.
bool HighCase512(CMorEffect& effect) {
    for (int32_t n = 0; n < 4; ++n) {
        effect.LineBurst(10);
        effect.LineBurst(11);
    }
    effect.RunViewShakeFamily();
    effect.RunSteadyColourFamily();
    if (effect.m_stateCnt == 44) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\연주붕격.wav");
    }
    return true;
}

// 513: CMorEffect::TargetMark(); goes on.
bool HighCase513(CMorEffect& effect) {
    effect.TargetMark();
    return true;
}

// 514: CMorEffect::WideRing("effect\ring_blue.tga"); goes on.
bool HighCase514(CMorEffect& effect) {
    effect.WideRing("effect\\ring_blue.tga");
    return true;
}

// 515: every frame 80 x CMorEffect::MapAmbience(3); goes on.
bool HighCase515(CMorEffect& effect) {
    for (int32_t n = 0; n < 80; ++n) {
        effect.MapAmbience(3);
    }
    return true;
}

// 516: every frame 80 x CMorEffect::MapAmbience(4); goes on.
bool HighCase516(CMorEffect& effect) {
    for (int32_t n = 0; n < 80; ++n) {
        effect.MapAmbience(4);
    }
    return true;
}

// 517: CMorEffect::RandomTiltRing("effect\white02.bmp"); goes on.
bool HighCase517(CMorEffect& effect) {
    effect.RandomTiltRing("effect\\white02.bmp");
    return true;
}

// 518: at frame 30: refresh, sound "effect\wizard_fire_pillar_b.wav"; every frame 4 x
// CMorEffect::FirePillarFlares("effect\whitelight.tga", 0); goes on.
bool HighCase518(CMorEffect& effect) {
    if (effect.m_stateCnt == 30) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\wizard_fire_pillar_b.wav");
    }
    for (int32_t n = 0; n < 4; ++n) {
        effect.FirePillarFlares("effect\\whitelight.tga", 0);
    }
    return true;
}

// 519: CMorEffect::SpriteBurst(3); goes on.
bool HighCase519(CMorEffect& effect) {
    effect.SpriteBurst(3);
    return true;
}

// 520: CMorEffect::BoomerangSpin("effect\shield_boomerang.bmp"); goes on.
bool HighCase520(CMorEffect& effect) {
    effect.BoomerangSpin("effect\\shield_boomerang.bmp");
    return true;
}

// 521: blink; goes on.
bool HighCase521(CMorEffect& effect) {
    effect.RunBlinkFamily();
    return true;
}

// 522: CMorEffect::StoneAndIceShards(); goes on.
bool HighCase522(CMorEffect& effect) {
    effect.StoneAndIceShards();
    return true;
}

// 523: CMorEffect::MarkerLayer("effect\Tarot01.tga", 1); goes on.
bool HighCase523(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot01.tga", 1);
    return true;
}

// 524: CMorEffect::MarkerLayer("effect\Tarot02.tga", 1); goes on.
bool HighCase524(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot02.tga", 1);
    return true;
}

// 525: CMorEffect::MarkerLayer("effect\Tarot03.tga", 1); goes on.
bool HighCase525(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot03.tga", 1);
    return true;
}

// 526: CMorEffect::MarkerLayer("effect\Tarot04.tga", 1); goes on.
bool HighCase526(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot04.tga", 1);
    return true;
}

// 527: CMorEffect::MarkerLayer("effect\Tarot05.tga", 1); goes on.
bool HighCase527(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot05.tga", 1);
    return true;
}

// 528: CMorEffect::MarkerLayer("effect\Tarot06.tga", 1); goes on.
bool HighCase528(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot06.tga", 1);
    return true;
}

// 529: CMorEffect::MarkerLayer("effect\Tarot07.tga", 1); goes on.
bool HighCase529(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot07.tga", 1);
    return true;
}

// 530: CMorEffect::MarkerLayer("effect\Tarot08.tga", 1); goes on.
bool HighCase530(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot08.tga", 1);
    return true;
}

// 531: CMorEffect::MarkerLayer("effect\Tarot09.tga", 1); goes on.
bool HighCase531(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot09.tga", 1);
    return true;
}

// 532: CMorEffect::MarkerLayer("effect\Tarot10.tga", 1); goes on.
bool HighCase532(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot10.tga", 1);
    return true;
}

// 533: CMorEffect::MarkerLayer("effect\Tarot11.tga", 1); goes on.
bool HighCase533(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot11.tga", 1);
    return true;
}

// 534: CMorEffect::MarkerLayer("effect\Tarot12.tga", 1); goes on.
bool HighCase534(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot12.tga", 1);
    return true;
}

// 535: CMorEffect::MarkerLayer("effect\Tarot13.tga", 1); goes on.
bool HighCase535(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot13.tga", 1);
    return true;
}

// 536: CMorEffect::MarkerLayer("effect\Tarot14.tga", 1); goes on.
bool HighCase536(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Tarot14.tga", 1);
    return true;
}

// 537: at frame 5: view shake; every frame CMorEffect::FireWallRings("effect\ring_black.tga"); goes on.
bool HighCase537(CMorEffect& effect) {
    effect.RunViewShakeFamily();
    effect.FireWallRings("effect\\ring_black.tga");
    return true;
}

// 538: blink; goes on.
bool HighCase538(CMorEffect& effect) {
    effect.RunBlinkFamily();
    return true;
}

// 539: CMorEffect::ThrowItem("유저인터페이스\item\화염병.bmp", 10);
// CMorEffect::ThrowItem("유저인터페이스\item\염산병.bmp", 11); goes on.
bool HighCase539(CMorEffect& effect) {
    effect.ThrowItem("유저인터페이스\\item\\화염병.bmp", 10);
    effect.ThrowItem("유저인터페이스\\item\\염산병.bmp", 11);
    return true;
}

// 540: level; goes on.
bool HighCase540(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 541: CMorEffect::ThrowItem("유저인터페이스\item\버서크포션.bmp", 1); goes on.
bool HighCase541(CMorEffect& effect) {
    effect.ThrowItem("유저인터페이스\\item\\버서크포션.bmp", 1);
    return true;
}

// 542: level; goes on.
bool HighCase542(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 543: level; every frame CMorEffect::PokMotes("effect\white02.bmp", 1); goes on.
bool HighCase543(CMorEffect& effect) {
    effect.RunLevelFamily();
    effect.PokMotes("effect\\white02.bmp", 1);
    return true;
}

// 544, 1398: level; goes on.
bool HighCase544(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 545: CMorEffect::SpriteBurst(4); goes on.
bool HighCase545(CMorEffect& effect) {
    effect.SpriteBurst(4);
    return true;
}

// 546: CMorEffect::PokMotes("effect\white02.bmp", 2); goes on.
bool HighCase546(CMorEffect& effect) {
    effect.PokMotes("effect\\white02.bmp", 2);
    return true;
}

// 547: at frame 10: refresh, sound "effect\T_바람마법.wav"; every frame
// CMorEffect::WindBlades("effect\270바람.tga"); goes on.
bool HighCase547(CMorEffect& effect) {
    if (effect.m_stateCnt == 10) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\T_바람마법.wav");
    }
    effect.WindBlades("effect\\270바람.tga");
    return true;
}

// 548: level; goes on.
bool HighCase548(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 549: level; goes on.
bool HighCase549(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 550: level; goes on.
bool HighCase550(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 551: CMorEffect::RisingColumn(0); goes on.
bool HighCase551(CMorEffect& effect) {
    effect.RisingColumn(0);
    return true;
}

// 552: CMorEffect::TargetRingSet("effect\ring_blue.tga"); goes on.
bool HighCase552(CMorEffect& effect) {
    effect.TargetRingSet("effect\\ring_blue.tga");
    return true;
}

// 553: at frames 5, 20, 35, 50 and 65: refresh, rising sound "effect\T_날라차기.wav"; every frame
// CMorEffect::WindSpiral("effect\270바람.tga", 0), CMorEffect::WindSpiral("effect\270바람.tga", 1);
// goes on.
bool HighCase553(CMorEffect& effect) {
    if (effect.m_stateCnt == 5 || effect.m_stateCnt == 20 || effect.m_stateCnt == 35 ||
        effect.m_stateCnt == 50 || effect.m_stateCnt == 65) {
        effect.RefreshFromOwner();
        effect.PlayListenerSound("effect\\T_날라차기.wav", RisingSoundHeight(effect.m_stateCnt));
    }
    effect.WindSpiral("effect\\270바람.tga", 0);
    effect.WindSpiral("effect\\270바람.tga", 1);
    return true;
}

// 554: CMorEffect::MarkerLayer("effect\freeze_a.bmp", 2); goes on.
bool HighCase554(CMorEffect& effect) {
    effect.MarkerLayer("effect\\freeze_a.bmp", 2);
    return true;
}

// 555: at frame 0: refresh, sound "effect\T_에너지방출.wav"; every frame CMorEffect::RisingColumn(1);
// goes on.
bool HighCase555(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\T_에너지방출.wav");
    }
    effect.RisingColumn(1);
    return true;
}

// 556: CMorEffect::ThunderBallSparks("effect\thunder_ball_0001.bmp", 1); goes on.
bool HighCase556(CMorEffect& effect) {
    effect.ThunderBallSparks("effect\\thunder_ball_0001.bmp", 1);
    return true;
}

// 557: CMorEffect::WaterfallLayers(0, 0, 0); goes on.
bool HighCase557(CMorEffect& effect) {
    effect.WaterfallLayers(0, 0, 0);
    return true;
}

// 558: CMorEffect::WaterfallLayers(1, 0, 0); goes on.
bool HighCase558(CMorEffect& effect) {
    effect.WaterfallLayers(1, 0, 0);
    return true;
}

// 559: CMorEffect::WaterfallLayers(0, 1, 0); goes on.
bool HighCase559(CMorEffect& effect) {
    effect.WaterfallLayers(0, 1, 0);
    return true;
}

// 560: CMorEffect::WaterfallLayers(1, 1, 0); goes on.
bool HighCase560(CMorEffect& effect) {
    effect.WaterfallLayers(1, 1, 0);
    return true;
}

// 561: CMorEffect::WarpRingsLow(0); goes on.
bool HighCase561(CMorEffect& effect) {
    effect.WarpRingsLow(0);
    return true;
}

// 562: CMorEffect::WarpRingsLow(1); goes on.
bool HighCase562(CMorEffect& effect) {
    effect.WarpRingsLow(1);
    return true;
}

// 563: view shake on frames below 100 divisible by 5; goes on.
bool HighCase563(CMorEffect& effect) {
    effect.RunViewShakeFamily();
    return true;
}

// 564: CMorEffect::RedCastingCircles("effect\ring_red.tga"); goes on.
bool HighCase564(CMorEffect& effect) {
    effect.RedCastingCircles("effect\\ring_red.tga");
    return true;
}

// 565: at frame 0: refresh, sound "effect\h_moonlight_1.wav"; ends with clip step (0, -80, 0).
bool HighCase565(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\h_moonlight_1.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 566: at frame 0: refresh, sound "effect\h_moonlight_2.wav"; ends with clip step (0, -80, 0).
bool HighCase566(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\h_moonlight_2.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 567: at frame 0: refresh, sound "effect\h_moonlight_3.wav"; ends with clip step (0, -80, 0).
bool HighCase567(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\h_moonlight_3.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 568: at frame 0: refresh, sound "levelup.wav"; ends with clip step (0, -80, 0).
bool HighCase568(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("levelup.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 569, 603, 717, 959, 960, 964, 965, 966, 967, 975, 1019, 1020, 1021, 1029, 1031, 1033, 1055: nothing but the
// clip step; ends with clip step (0, -80, 0).
bool HighCase569(CMorEffect& effect) { return effect.PlayClip(0.0f, -80.0f, 0.0f); }

// 570: CMorEffect::PlaySpriteKind(0); goes on.
bool HighCase570(CMorEffect& effect) {
    effect.PlaySpriteKind(0);
    return true;
}

// 571: CMorEffect::PlaySpriteKind(1); goes on.
bool HighCase571(CMorEffect& effect) {
    effect.PlaySpriteKind(1);
    return true;
}

// 572: at frame 10: refresh, sound "effect\T_따듯한마법.wav"; every frame
// CMorEffect::PokMotes("effect\white02.bmp", 3); goes on.
bool HighCase572(CMorEffect& effect) {
    if (effect.m_stateCnt == 10) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\T_따듯한마법.wav");
    }
    effect.PokMotes("effect\\white02.bmp", 3);
    return true;
}

// 573: every frame 80 x CMorEffect::ItemRain(0); goes on.
bool HighCase573(CMorEffect& effect) {
    for (int32_t n = 0; n < 80; ++n) {
        effect.ItemRain(0);
    }
    return true;
}

// 574: every frame 80 x CMorEffect::ItemRain(1); goes on.
bool HighCase574(CMorEffect& effect) {
    for (int32_t n = 0; n < 80; ++n) {
        effect.ItemRain(1);
    }
    return true;
}

// 575: every frame 80 x CMorEffect::ItemRain(2); goes on.
bool HighCase575(CMorEffect& effect) {
    for (int32_t n = 0; n < 80; ++n) {
        effect.ItemRain(2);
    }
    return true;
}

// 576: CMorEffect::PlaySpriteKind(2); goes on.
bool HighCase576(CMorEffect& effect) {
    effect.PlaySpriteKind(2);
    return true;
}

// 577: CMorEffect::PlaySpriteKind(3); goes on.
bool HighCase577(CMorEffect& effect) {
    effect.PlaySpriteKind(3);
    return true;
}

// 578: CMorEffect::PlaySpriteKind(4); goes on.
bool HighCase578(CMorEffect& effect) {
    effect.PlaySpriteKind(4);
    return true;
}

// 579: CMorEffect::PlaySpriteKind(5); goes on.
bool HighCase579(CMorEffect& effect) {
    effect.PlaySpriteKind(5);
    return true;
}

// 580: CMorEffect::PlaySpriteKind(6); goes on.
bool HighCase580(CMorEffect& effect) {
    effect.PlaySpriteKind(6);
    return true;
}

// 581: CMorEffect::GatherCloud("effect\cloud11.tga", 11); goes on.
bool HighCase581(CMorEffect& effect) {
    effect.GatherCloud("effect\\cloud11.tga", 11);
    return true;
}

// 582: CMorEffect::AngelSprites(11); CMorEffect::AngelSprites(10); goes on.
bool HighCase582(CMorEffect& effect) {
    effect.AngelSprites(11);
    effect.AngelSprites(10);
    return true;
}

// 583: CMorEffect::PlaySpriteKind(7); goes on.
bool HighCase583(CMorEffect& effect) {
    effect.PlaySpriteKind(7);
    return true;
}

// 584: at frame 5: refresh, sound "effect\풀버스터.wav"; every frame CMorEffect::PlaySpriteKind(8); goes
// on.
bool HighCase584(CMorEffect& effect) {
    if (effect.m_stateCnt == 5) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\풀버스터.wav");
    }
    effect.PlaySpriteKind(8);
    return true;
}

// 585: CMorEffect::PlaySpriteKind(9); goes on.
bool HighCase585(CMorEffect& effect) {
    effect.PlaySpriteKind(9);
    return true;
}

// 586: CMorEffect::PlaySpriteKind(10); goes on.
bool HighCase586(CMorEffect& effect) {
    effect.PlaySpriteKind(10);
    return true;
}

// 587: CMorEffect::PlaySpriteKind(11); goes on.
bool HighCase587(CMorEffect& effect) {
    effect.PlaySpriteKind(11);
    return true;
}

// 588: CMorEffect::PlaySpriteKind(12); goes on.
bool HighCase588(CMorEffect& effect) {
    effect.PlaySpriteKind(12);
    return true;
}

// 589: CMorEffect::PlaySpriteKind(13); goes on.
bool HighCase589(CMorEffect& effect) {
    effect.PlaySpriteKind(13);
    return true;
}

// 590: at frame 15: CMorEffect::BlueCircle(0), CMorEffect::BlueCircle(45); goes on.
bool HighCase590(CMorEffect& effect) {
    if (effect.m_stateCnt == 15) {
        effect.BlueCircle(0);
        effect.BlueCircle(45);
    }
    return true;
}

// 592: every frame 80 x CMorEffect::MapAmbience(5); goes on.
bool HighCase592(CMorEffect& effect) {
    for (int32_t n = 0; n < 80; ++n) {
        effect.MapAmbience(5);
    }
    return true;
}

// 593, 594, 595, 596, 597, 598: at frame 0: refresh, sound "_heal_effect.wav"; ends with clip step (0, -80,
// 0).
bool HighCase593(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("_heal_effect.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 599: at frame 5: sound "effect\EF_BeginSpell.wav" (no refresh); blink; goes on.
bool HighCase599(CMorEffect& effect) {
    if (effect.m_stateCnt == 5) {
        effect.PlayScriptSound("effect\\EF_BeginSpell.wav");
    }
    effect.RunBlinkFamily();
    return true;
}

// 600: CMorEffect::ThrowItem("유저인터페이스\item\베넘나이프.bmp", 3); goes on.
bool HighCase600(CMorEffect& effect) {
    effect.ThrowItem("유저인터페이스\\item\\베넘나이프.bmp", 3);
    return true;
}

// 601: circling sight sprites; goes on.
bool HighCase601(CMorEffect& effect) {
    effect.CircleSightSprites();
    return true;
}

// 602: at frame 20: refresh, sound "effect\ef_hit6.wav"; level; goes on.
bool HighCase602(CMorEffect& effect) {
    if (effect.m_stateCnt == 20) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\ef_hit6.wav");
    }
    effect.RunLevelFamily();
    return true;
}

// 604: CMorEffect::HoldSprite(2); goes on.
bool HighCase604(CMorEffect& effect) {
    effect.HoldSprite(2);
    return true;
}

// 605: message 109 to the owner; goes on.
bool HighCase605(CMorEffect& effect) {
    effect.RemoveOwnerEffect();
    return true;
}

// 606: CMorEffect::DirectionalSprite(2); goes on.
bool HighCase606(CMorEffect& effect) {
    effect.DirectionalSprite(2);
    return true;
}

// 607: CMorEffect::DirectionalSprite(1); goes on.
bool HighCase607(CMorEffect& effect) {
    effect.DirectionalSprite(1);
    return true;
}

// 608: at frame 45: refresh, sound "_heal_effect.wav"; ends with clip step (0, -80, 0).
bool HighCase608(CMorEffect& effect) {
    if (effect.m_stateCnt == 45) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("_heal_effect.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 609: at frame 50: refresh, sound "caramel_die.wav"; ends with clip step (0, -80, 0).
bool HighCase609(CMorEffect& effect) {
    if (effect.m_stateCnt == 50) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("caramel_die.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 610: at frame 0: refresh, sound "_heal_effect.wav"; every frame
// CMorEffect::MarkerLayer("effect\success.bmp", 3); goes on.
bool HighCase610(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("_heal_effect.wav");
    }
    effect.MarkerLayer("effect\\success.bmp", 3);
    return true;
}

// 611: at frame 0: refresh, sound "caramel_die.wav"; every frame
// CMorEffect::MarkerLayer("effect\failed.bmp", 3); goes on.
bool HighCase611(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("caramel_die.wav");
    }
    effect.MarkerLayer("effect\\failed.bmp", 3);
    return true;
}

// 612: CMorEffect::PlaySpriteKind(14); clip step (0, -80, 0); goes on.
bool HighCase612(CMorEffect& effect) {
    effect.PlaySpriteKind(14);
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 613: CMorEffect::ThrowItem("유저인터페이스\item\수리검.bmp", 3); goes on.
bool HighCase613(CMorEffect& effect) {
    effect.ThrowItem("유저인터페이스\\item\\수리검.bmp", 3);
    return true;
}

// 614: CMorEffect::ThrowItem("유저인터페이스\item\쿠나이_독.bmp", 3); goes on.
bool HighCase614(CMorEffect& effect) {
    effect.ThrowItem("유저인터페이스\\item\\쿠나이_독.bmp", 3);
    return true;
}

// 615: CMorEffect::ThrowItem("유저인터페이스\item\풍마_열화.bmp", 3); goes on.
bool HighCase615(CMorEffect& effect) {
    effect.ThrowItem("유저인터페이스\\item\\풍마_열화.bmp", 3);
    return true;
}

// 616: CMorEffect::ThrowItem("effect\coin_a.bmp", 3); goes on.
bool HighCase616(CMorEffect& effect) {
    effect.ThrowItem("effect\\coin_a.bmp", 3);
    return true;
}

// 617: CMorEffect::AfterimageSlow(); goes on.
bool HighCase617(CMorEffect& effect) {
    effect.AfterimageSlow();
    return true;
}

// 618: CMorEffect::FireArrowPetals(); CMorEffect::SpinArcs("effect\alpha_center.tga", i, 2) for i = 0
// and 1; goes on.
bool HighCase618(CMorEffect& effect) {
    effect.FireArrowPetals();
    for (const int32_t i : {0, 1}) {
        effect.SpinArcs("effect\\alpha_center.tga", i, 2);
    }
    return true;
}

// 619: CMorEffect::EarthSpike(2); goes on.
bool HighCase619(CMorEffect& effect) {
    effect.EarthSpike(2);
    return true;
}

// 620: CMorEffect::TallRing("effect\ring_blue.tga", 14); goes on.
bool HighCase620(CMorEffect& effect) {
    effect.TallRing("effect\\ring_blue.tga", 14);
    return true;
}

// 621: at frame 0: refresh, sound "effect\풍인.wav"; every frame, for i = 0 to m_level - 1,
// CMorEffect::WindSeal("effect\270바람.tga", i modulo 2); goes on.
bool HighCase621(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\풍인.wav");
    }
    // One seal per level; the level is bounded when it is handed over.
    for (int32_t i = 0; i < effect.m_level; ++i) {
        effect.WindSeal("effect\\270바람.tga", i % 2);
    }
    return true;
}

// 622: storm sprite; goes on.
bool HighCase622(CMorEffect& effect) {
    effect.StormSprite();
    return true;
}

// 623: at frame 28: refresh, sound "effect\피어싱샷.wav"; every frame 4 x (CMorEffect::LineBurst(20),
// CMorEffect::LineBurst(21)); goes on.
bool HighCase623(CMorEffect& effect) {
    if (effect.m_stateCnt == 28) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\피어싱샷.wav");
    }
    for (int32_t n = 0; n < 4; ++n) {
        effect.LineBurst(20);
        effect.LineBurst(21);
    }
    return true;
}

// 624: at frame 1: refresh, sound "effect\t_바람방출.wav"; every frame
// CMorEffect::WindBurst("effect\270바람.tga"); goes on.
bool HighCase624(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\t_바람방출.wav");
    }
    effect.WindBurst("effect\\270바람.tga");
    return true;
}

// 625: level; goes on.
bool HighCase625(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 626: level; goes on.
bool HighCase626(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 627: at frame 21: refresh, sound "effect\디스암.wav"; every frame CMorEffect::LaunchSpinningItem with 5.0
// and 0 for "유저인터페이스\item\골드룩스.bmp", "유저인터페이스\item\더개리슨.bmp",
// "유저인터페이스\item\더블샷건.bmp" and "유저인터페이스\item\더스크.bmp"; goes on.
bool HighCase627(CMorEffect& effect) {
    if (effect.m_stateCnt == 21) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\디스암.wav");
    }
    static constexpr const char* kDisarm[] = {
        "유저인터페이스\\item\\골드룩스.bmp",
        "유저인터페이스\\item\\더개리슨.bmp",
        "유저인터페이스\\item\\더블샷건.bmp",
        "유저인터페이스\\item\\더스크.bmp",
    };
    for (const char* texture : kDisarm) {
        effect.ScatterIcons(texture, 5.0f, 0);
    }
    return true;
}

// 628: at frame 0: refresh, sound "effect\더스트샷.wav"; every frame
// CMorEffect::SpinArcs("effect\alpha_center.tga", i, 5) for i = 0 to 5; goes on.
bool HighCase628(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\더스트샷.wav");
    }
    for (int32_t i = 0; i <= 5; ++i) {
        effect.SpinArcs("effect\\alpha_center.tga", i, 5);
    }
    return true;
}

// 629: CMorEffect::CountedSpheres(3); goes on.
bool HighCase629(CMorEffect& effect) {
    effect.CountedSpheres(3);
    return true;
}

// 630: at frame 0: refresh, sound "effect\그림자베기.wav"; every frame CMorEffect::PlaySpriteKind(15); goes
// on.
bool HighCase630(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\그림자베기.wav");
    }
    effect.PlaySpriteKind(15);
    return true;
}

// 631: CMorEffect::PlaySpriteKind(16); goes on.
bool HighCase631(CMorEffect& effect) {
    effect.PlaySpriteKind(16);
    return true;
}

// 632: at frame 0: refresh, sound "effect\안개베기.wav"; every frame CMorEffect::PlaySpriteKind(17); goes
// on.
bool HighCase632(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\안개베기.wav");
    }
    effect.PlaySpriteKind(17);
    return true;
}

// 633: at frame 0: refresh, sound "effect\일섬.wav"; every frame CMorEffect::PlaySpriteKind(18); goes on.
bool HighCase633(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\일섬.wav");
    }
    effect.PlaySpriteKind(18);
    return true;
}

// 634: CMorEffect::PlaySpriteKind(19); goes on.
bool HighCase634(CMorEffect& effect) {
    effect.PlaySpriteKind(19);
    return true;
}

// 635: at frame 0: refresh, sound "effect\폭염룡.wav"; clip step (0, -80, 0); goes on.
bool HighCase635(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\폭염룡.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 636: at frame 0: refresh, sound "effect\빙정락.wav"; clip step (0, -80, 0); goes on.
bool HighCase636(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\빙정락.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 637: at frame 10: refresh, sound "effect\데스페라도.wav"; every frame CMorEffect::PlaySpriteKind(20);
// goes on.
bool HighCase637(CMorEffect& effect) {
    if (effect.m_stateCnt == 10) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\데스페라도.wav");
    }
    effect.PlaySpriteKind(20);
    return true;
}

// 638: CMorEffect::PlaySpriteKind(21); goes on.
bool HighCase638(CMorEffect& effect) {
    effect.PlaySpriteKind(21);
    return true;
}

// 639: CMorEffect::PlaySpriteKind(22); goes on.
bool HighCase639(CMorEffect& effect) {
    effect.PlaySpriteKind(22);
    return true;
}

// 640: CMorEffect::PlaySpriteKind(23); goes on.
bool HighCase640(CMorEffect& effect) {
    effect.PlaySpriteKind(23);
    return true;
}

// 641: CMorEffect::PlaySpriteKind(24); goes on.
bool HighCase641(CMorEffect& effect) {
    effect.PlaySpriteKind(24);
    return true;
}

// 642: CMorEffect::PlaySpriteKind(25); goes on.
bool HighCase642(CMorEffect& effect) {
    effect.PlaySpriteKind(25);
    return true;
}

// 643: at frame 20: refresh, sound "effect\래피드샤워.wav"; every frame CMorEffect::PlaySpriteKind(26);
// goes on.
bool HighCase643(CMorEffect& effect) {
    if (effect.m_stateCnt == 20) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\래피드샤워.wav");
    }
    effect.PlaySpriteKind(26);
    return true;
}

// 644: at frame 0: refresh, sound "effect\매지컬블릿.wav"; every frame CMorEffect::PlaySpriteKind(27); goes
// on.
bool HighCase644(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\매지컬블릿.wav");
    }
    effect.PlaySpriteKind(27);
    return true;
}

// 645: CMorEffect::PlaySpriteKind(28); goes on.
bool HighCase645(CMorEffect& effect) {
    effect.PlaySpriteKind(28);
    return true;
}

// 647: CMorEffect::PlaySpriteKind(29); goes on.
bool HighCase647(CMorEffect& effect) {
    effect.PlaySpriteKind(29);
    return true;
}

// 648: at frame 25: refresh, sound "effect\트리플액션.wav" at the listener; every frame
// CMorEffect::PlaySpriteKind(30); goes on.
bool HighCase648(CMorEffect& effect) {
    if (effect.m_stateCnt == 25) {
        effect.RefreshFromOwner();
        effect.PlayListenerSound("effect\\트리플액션.wav");
    }
    effect.PlaySpriteKind(30);
    return true;
}

// 650: CMorEffect::MagicCircleDisc("effect\mjin2.tga", 0); CMorEffect::MagicCircleDisc("effect\mjin.tga",
// 1); CMorEffect::TwinRingFlat("effect\pikapika2.bmp");
// CMorEffect::TripleRingLow("effect\ring_blue.tga"); goes on.
bool HighCase650(CMorEffect& effect) {
    effect.MagicCircleDisc("effect\\mjin2.tga", 0);
    effect.MagicCircleDisc("effect\\mjin.tga", 1);
    effect.TwinRingFlat("effect\\pikapika2.bmp");
    effect.TripleRingLow("effect\\ring_blue.tga");
    return true;
}

// 651: CMorEffect::MagicCircleDisc("effect\mjin2.tga", 2), CMorEffect::MagicCircleDisc("effect\mjin.tga",
// 3); CMorEffect::SparkColumn("effect\mpa3.tga", i, 0) for i = 2, 4, ... 20; goes on.
bool HighCase651(CMorEffect& effect) {
    effect.MagicCircleDisc("effect\\mjin2.tga", 2);
    effect.MagicCircleDisc("effect\\mjin.tga", 3);
    for (int32_t i = 2; i <= 20; i += 2) {
        effect.SparkColumn("effect\\mpa3.tga", static_cast<int8_t>(i), 0);
    }
    return true;
}

// 652: message 88 to the owner; goes on.
bool HighCase652(CMorEffect& effect) {
    effect.SendOwnerColourMessage();
    return true;
}

// 653: message 88 to the owner; goes on.
bool HighCase653(CMorEffect& effect) {
    effect.SendOwnerColourMessage();
    return true;
}

// 654: message 88 to the owner; goes on.
bool HighCase654(CMorEffect& effect) {
    effect.SendOwnerColourMessage();
    return true;
}

// 655: level; goes on.
bool HighCase655(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 656: level; goes on.
bool HighCase656(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 665: CMorEffect::ThunderParticles(); goes on.
bool HighCase665(CMorEffect& effect) {
    effect.ThunderParticles();
    return true;
}

// 666: at frame 0: refresh, sound "effect\earth_quake.wav"; every frame CMorEffect::PlaySpriteKind(31);
// view shake at frames 0, 35 and 70; goes on.
bool HighCase666(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\earth_quake.wav");
    }
    effect.PlaySpriteKind(31);
    effect.RunViewShakeFamily();
    return true;
}

// 667: level; goes on.
bool HighCase667(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 668: at frame 1: refresh, sound "effect\dragonfear.wav", view shake; clip step (0, -80, 0); goes on.
bool HighCase668(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\dragonfear.wav");
    }
    effect.RunViewShakeFamily();
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 669: at frame 1: refresh, sound "effect\wideb.wav"; every frame CMorEffect::ColourMark(1, 255, 0,
// 0); clip step (0, -80, 0); goes on.
bool HighCase669(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\wideb.wav");
    }
    effect.ColourMark(1, 255, 0, 0);
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 671: CMorEffect::TexturedDisc("effect\hanmoon1.tga", 3); goes on.
bool HighCase671(CMorEffect& effect) {
    effect.TexturedDisc("effect\\hanmoon1.tga", 3);
    return true;
}

// 672: CMorEffect::TexturedDisc("effect\hanmoon2.tga", 3); goes on.
bool HighCase672(CMorEffect& effect) {
    effect.TexturedDisc("effect\\hanmoon2.tga", 3);
    return true;
}

// 673: CMorEffect::ColourMark(2, 0, 0, 255); goes on.
bool HighCase673(CMorEffect& effect) {
    effect.ColourMark(2, 0, 0, 255);
    return true;
}

// 674: CMorEffect::FloatingSymbol("effect\curse.bmp", 6); goes on.
bool HighCase674(CMorEffect& effect) {
    effect.FloatingSymbol("effect\\curse.bmp", 6);
    return true;
}

// 675: CMorEffect::GuardShell("effect\guardK.tga", 2); goes on.
bool HighCase675(CMorEffect& effect) {
    effect.GuardShell("effect\\guardK.tga", 2);
    return true;
}

// 676: every frame CMorEffect::MarkerLayer("effect\blast_mine##clock.bmp", 4); at frame 10: refresh,
// sound "effect\EF_DecAgility.wav"; goes on.
bool HighCase676(CMorEffect& effect) {
    effect.MarkerLayer("effect\\blast_mine##clock.bmp", 4);
    if (effect.m_stateCnt == 10) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\EF_DecAgility.wav");
    }
    return true;
}

// 677: at frame 1: refresh, sound "effect\wideb.wav"; clip step (0, -80, 0); goes on.
bool HighCase677(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\wideb.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 678: CMorEffect::PointLayers(2); goes on.
bool HighCase678(CMorEffect& effect) {
    effect.PointLayers(2);
    return true;
}

// 679: CMorEffect::TripleRing("effect\ring_white.tga", 1); goes on.
bool HighCase679(CMorEffect& effect) {
    effect.TripleRing("effect\\ring_white.tga", 1);
    return true;
}

// 680: CMorEffect::TwinRing("effect\pikapika2.bmp", 1); goes on.
bool HighCase680(CMorEffect& effect) {
    effect.TwinRing("effect\\pikapika2.bmp", 1);
    return true;
}

// 681: CMorEffect::MarkerLayer("effect\구체2.bmp", 12); CMorEffect::MarkerLayer("effect\구체3.bmp",
// 13); CMorEffect::MarkerLayer("effect\구체4.bmp", 11); CMorEffect::MarkerLayer("effect\구체5.bmp",
// 10); goes on.
bool HighCase681(CMorEffect& effect) {
    effect.MarkerLayer("effect\\구체2.bmp", 12);
    effect.MarkerLayer("effect\\구체3.bmp", 13);
    effect.MarkerLayer("effect\\구체4.bmp", 11);
    effect.MarkerLayer("effect\\구체5.bmp", 10);
    return true;
}

// 682: CMorEffect::PlaySpriteKind(32); goes on.
bool HighCase682(CMorEffect& effect) {
    effect.PlaySpriteKind(32);
    return true;
}

// 683: CMorEffect::PlaySpriteKind(33); goes on.
bool HighCase683(CMorEffect& effect) {
    effect.PlaySpriteKind(33);
    return true;
}

// 684: CMorEffect::PlaySpriteKind(34); goes on.
bool HighCase684(CMorEffect& effect) {
    effect.PlaySpriteKind(34);
    return true;
}

// 685: CMorEffect::PlaySpriteKind(35); goes on.
bool HighCase685(CMorEffect& effect) {
    effect.PlaySpriteKind(35);
    return true;
}

// 686: CMorEffect::PlaySpriteKind(36); goes on.
bool HighCase686(CMorEffect& effect) {
    effect.PlaySpriteKind(36);
    return true;
}

// 687: CMorEffect::MagicCircleDisc("effect\마법진1-1.bmp", 4);
// CMorEffect::MagicCircleDisc("effect\마법진1-2.bmp", 14);
// CMorEffect::MagicCircleDisc("effect\마법진1-3.bmp", 4); goes on.
bool HighCase687(CMorEffect& effect) {
    effect.MagicCircleDisc("effect\\마법진1-1.bmp", 4);
    effect.MagicCircleDisc("effect\\마법진1-2.bmp", 14);
    effect.MagicCircleDisc("effect\\마법진1-3.bmp", 4);
    return true;
}

// 688: CMorEffect::MagicCircleDisc("effect\마법진2-1.bmp", 4);
// CMorEffect::MagicCircleDisc("effect\마법진2-2.bmp", 14);
// CMorEffect::MagicCircleDisc("effect\마법진2-3.bmp", 4); goes on.
bool HighCase688(CMorEffect& effect) {
    effect.MagicCircleDisc("effect\\마법진2-1.bmp", 4);
    effect.MagicCircleDisc("effect\\마법진2-2.bmp", 14);
    effect.MagicCircleDisc("effect\\마법진2-3.bmp", 4);
    return true;
}

// 689: CMorEffect::TorchLayer(0); goes on.
bool HighCase689(CMorEffect& effect) {
    effect.TorchLayer(0);
    return true;
}

// 690: CMorEffect::TorchLayer(1); goes on.
bool HighCase690(CMorEffect& effect) {
    effect.TorchLayer(1);
    return true;
}

// 691: CMorEffect::TorchLayer(2); goes on.
bool HighCase691(CMorEffect& effect) {
    effect.TorchLayer(2);
    return true;
}

// 692: CMorEffect::PointLayers(3); goes on.
bool HighCase692(CMorEffect& effect) {
    effect.PointLayers(3);
    return true;
}

// 693: CMorEffect::MarkerLayer("effect\glow01.bmp", 14); goes on.
bool HighCase693(CMorEffect& effect) {
    effect.MarkerLayer("effect\\glow01.bmp", 14);
    return true;
}

// 694: CMorEffect::MarkerLayer("effect\glow02.bmp", 14); goes on.
bool HighCase694(CMorEffect& effect) {
    effect.MarkerLayer("effect\\glow02.bmp", 14);
    return true;
}

// 695: CMorEffect::MagicCircleDisc("effect\glow04.bmp", 5); CMorEffect::SparkColumn("effect\mpa3.tga",
// i, 2) for i = 2, 4, ... 20; goes on.
bool HighCase695(CMorEffect& effect) {
    effect.MagicCircleDisc("effect\\glow04.bmp", 5);
    for (int32_t i = 2; i <= 20; i += 2) {
        effect.SparkColumn("effect\\mpa3.tga", static_cast<int8_t>(i), 2);
    }
    return true;
}

// 696: CMorEffect::TorchLayer(3); goes on.
bool HighCase696(CMorEffect& effect) {
    effect.TorchLayer(3);
    return true;
}

// 697: every frame 80 x CMorEffect::MapAmbience(7); goes on.
bool HighCase697(CMorEffect& effect) {
    for (int32_t n = 0; n < 80; ++n) {
        effect.MapAmbience(7);
    }
    return true;
}

// 698: every frame 80 x CMorEffect::MapAmbience(8); goes on.
bool HighCase698(CMorEffect& effect) {
    for (int32_t n = 0; n < 80; ++n) {
        effect.MapAmbience(8);
    }
    return true;
}

// 700: CMorEffect::MarkerLayer("effect\구체12.bmp", 12); CMorEffect::MarkerLayer("effect\구체3.bmp",
// 13); CMorEffect::MarkerLayer("effect\구체14.bmp", 11); CMorEffect::MarkerLayer("effect\구체15.bmp",
// 10); goes on.
bool HighCase700(CMorEffect& effect) {
    effect.MarkerLayer("effect\\구체12.bmp", 12);
    effect.MarkerLayer("effect\\구체3.bmp", 13);
    effect.MarkerLayer("effect\\구체14.bmp", 11);
    effect.MarkerLayer("effect\\구체15.bmp", 10);
    return true;
}

// 701: CMorEffect::MarkerLayer("effect\glow11.bmp", 15); goes on.
bool HighCase701(CMorEffect& effect) {
    effect.MarkerLayer("effect\\glow11.bmp", 15);
    return true;
}

// 702: CMorEffect::MarkerLayer("effect\glow12b .bmp", 14); goes on.
bool HighCase702(CMorEffect& effect) {
    effect.MarkerLayer("effect\\glow12b .bmp", 14);
    return true;
}

// 703: CMorEffect::UpperAlphaColumns("effect\alpha_upper.tga", 0); CMorEffect::PointLayers(4); goes on.
bool HighCase703(CMorEffect& effect) {
    effect.UpperAlphaColumns("effect\\alpha_upper.tga", 0);
    effect.PointLayers(4);
    return true;
}

// 707: CMorEffect::PlaySpriteKind(37); goes on.
bool HighCase707(CMorEffect& effect) {
    effect.PlaySpriteKind(37);
    return true;
}

// 708: at frame 0: sound "effect\wizard_stormgust.wav" (no refresh); clip step (0, -80, 0); goes on.
bool HighCase708(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("effect\\wizard_stormgust.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 710: CMorEffect::MarkerLayer("effect\b.bmp", 18); CMorEffect::MarkerLayer("effect\glow02.bmp", 16);
// CMorEffect::MarkerLayer("effect\glow02.bmp", 17); CMorEffect::PointLayers(5); goes on.
bool HighCase710(CMorEffect& effect) {
    effect.MarkerLayer("effect\\b.bmp", 18);
    effect.MarkerLayer("effect\\glow02.bmp", 16);
    effect.MarkerLayer("effect\\glow02.bmp", 17);
    effect.PointLayers(5);
    return true;
}

// 711: CMorEffect::WaterfallLayers(0, 10, 10); 2 x CMorEffect::PointLayers(6); goes on.
bool HighCase711(CMorEffect& effect) {
    effect.WaterfallLayers(0, 10, 10);
    for (int32_t n = 0; n < 2; ++n) {
        effect.PointLayers(6);
    }
    return true;
}

// 712: CMorEffect::MarkerLayer("effect\b.bmp", 18); CMorEffect::MarkerLayer("effect\glow03.bmp", 16);
// CMorEffect::MarkerLayer("effect\glow03.bmp", 17); CMorEffect::PointLayers(7); goes on.
bool HighCase712(CMorEffect& effect) {
    effect.MarkerLayer("effect\\b.bmp", 18);
    effect.MarkerLayer("effect\\glow03.bmp", 16);
    effect.MarkerLayer("effect\\glow03.bmp", 17);
    effect.PointLayers(7);
    return true;
}

// 713: CMorEffect::LightShafts(0); goes on.
bool HighCase713(CMorEffect& effect) {
    effect.LightShafts(0);
    return true;
}

// 714: CMorEffect::LightShafts(1); goes on.
bool HighCase714(CMorEffect& effect) {
    effect.LightShafts(1);
    return true;
}

// 715, 716: CMorEffect::WallLayers("effect\ring_blue.tga", 10);
// CMorEffect::WallLayers("effect\ring_blue.tga", 11); goes on.
bool HighCase715(CMorEffect& effect) {
    effect.WallLayers("effect\\ring_blue.tga", 10);
    effect.WallLayers("effect\\ring_blue.tga", 11);
    return true;
}

// 718: CMorEffect::FlameRings(1); 3 x CMorEffect::LaunchRingScatter("effect\ring_white.tga", 11); goes on.
bool HighCase718(CMorEffect& effect) {
    effect.FlameRings(1);
    for (int32_t n = 0; n < 3; ++n) {
        effect.LaunchRingScatter("effect\\ring_white.tga", 11);
    }
    return true;
}

// 719: CMorEffect::GatherCloud("effect\cloud11.tga", 12); goes on.
bool HighCase719(CMorEffect& effect) {
    effect.GatherCloud("effect\\cloud11.tga", 12);
    return true;
}

// 720: at frame 20: refresh, sound "effect\기공포.wav"; steady colour; CMorEffect::SonicSlash(1); goes
// on.
bool HighCase720(CMorEffect& effect) {
    if (effect.m_stateCnt == 20) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\기공포.wav");
    }
    effect.RunSteadyColourFamily();
    effect.SonicSlash(1);
    return true;
}

// 722: CMorEffect::GroundFlash(7); clip step (0, -80, 0); goes on.
bool HighCase722(CMorEffect& effect) {
    effect.GroundFlash(7);
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 723: every frame: refresh; at frame 0: sound "hundred.wav"; every frame CMorEffect::DirectionalSprite(12);
// goes on.
bool HighCase723(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("hundred.wav");
    }
    effect.DirectionalSprite(12);
    return true;
}

// 724: at frame 1: refresh, sound "effect\wl_siennaexecrate.wav"; every frame CMorEffect::GroundFlash(8);
// goes on.
bool HighCase724(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\wl_siennaexecrate.wav");
    }
    effect.GroundFlash(8);
    return true;
}

// 725: CMorEffect::GroundFlash(2); goes on.
bool HighCase725(CMorEffect& effect) {
    effect.GroundFlash(2);
    return true;
}

// 726: at frame 10: refresh, sound "effect\t_에너지방출.wav"; every frame
// CMorEffect::TextureRing("effect\freeze_a.bmp"), CMorEffect::LaunchSnowOrbs(empty, 1); goes on.
bool HighCase726(CMorEffect& effect) {
    if (effect.m_stateCnt == 10) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\t_에너지방출.wav");
    }
    effect.TextureRing("effect\\freeze_a.bmp");
    effect.LaunchSnowOrbs("", 1);
    return true;
}

// 727: every frame: refresh; at frame 1: sound "crimson_r.wav"; clip step (0, -80, 0); goes on.
bool HighCase727(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == 1) {
        effect.PlayScriptSound("crimson_r.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 728: every frame: refresh; at frame 1: sound "hell_in.wav"; clip step (0, -80, 0); goes on.
bool HighCase728(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == 1) {
        effect.PlayScriptSound("hell_in.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 729: CMorEffect::PlaySpriteKind(38); goes on.
bool HighCase729(CMorEffect& effect) {
    effect.PlaySpriteKind(38);
    return true;
}

// 730: CMorEffect::PlaySpriteKind(39); goes on.
bool HighCase730(CMorEffect& effect) {
    effect.PlaySpriteKind(39);
    return true;
}

// 732: CMorEffect::IceWall(); goes on.
bool HighCase732(CMorEffect& effect) {
    effect.IceWall();
    return true;
}

// 733: at frame 20: refresh, sound "effect\기공포.wav"; steady colour; CMorEffect::SonicSlash(1); goes
// on.
bool HighCase733(CMorEffect& effect) {
    if (effect.m_stateCnt == 20) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\기공포.wav");
    }
    effect.RunSteadyColourFamily();
    effect.SonicSlash(1);
    return true;
}

// 734: every frame: refresh; at frame 1: sound "chainlight.wav"; clip step (0, -80, 0); goes on.
bool HighCase734(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == 1) {
        effect.PlayScriptSound("chainlight.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 735: CMorEffect::CountedSpheres(10); goes on.
bool HighCase735(CMorEffect& effect) {
    effect.CountedSpheres(10);
    return true;
}

// 736: CMorEffect::CountedSpheres(11); goes on.
bool HighCase736(CMorEffect& effect) {
    effect.CountedSpheres(11);
    return true;
}

// 737: CMorEffect::CountedSpheres(12); goes on.
bool HighCase737(CMorEffect& effect) {
    effect.CountedSpheres(12);
    return true;
}

// 738: CMorEffect::CountedSpheres(13); goes on.
bool HighCase738(CMorEffect& effect) {
    effect.CountedSpheres(13);
    return true;
}

// 739: CMorEffect::PlaySpriteKind(53); goes on.
bool HighCase739(CMorEffect& effect) {
    effect.PlaySpriteKind(53);
    return true;
}

// 740: CMorEffect::PlaySpriteKind(52); goes on.
bool HighCase740(CMorEffect& effect) {
    effect.PlaySpriteKind(52);
    return true;
}

// 741: CMorEffect::PlaySpriteKind(51); goes on.
bool HighCase741(CMorEffect& effect) {
    effect.PlaySpriteKind(51);
    return true;
}

// 742: CMorEffect::PlaySpriteKind(54); goes on.
bool HighCase742(CMorEffect& effect) {
    effect.PlaySpriteKind(54);
    return true;
}

// 743: CMorEffect::PlaySpriteKind(50); goes on.
bool HighCase743(CMorEffect& effect) {
    effect.PlaySpriteKind(50);
    return true;
}

// 744: CMorEffect::Cloaking(); goes on.
bool HighCase744(CMorEffect& effect) {
    effect.Cloaking();
    return true;
}

// 745: every frame: refresh; at frame 1: sound "aimed.wav"; clip step (0, -80, 0); goes on.
bool HighCase745(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == 1) {
        effect.PlayScriptSound("aimed.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 746: every frame: refresh; at frame 1: sound "arrowstorm.wav"; clip step (0, -80, 0); goes on.
bool HighCase746(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == 1) {
        effect.PlayScriptSound("arrowstorm.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 747, 748: every frame: refresh; at frame 1: sound "lauagnus.wav"; clip step (0, -80, 0); goes on.
bool HighCase747(CMorEffect& effect) {
    effect.RefreshFromOwner();
    if (effect.m_stateCnt == 1) {
        effect.PlayScriptSound("lauagnus.wav");
    }
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 749: every frame: refresh; clip step (0, -80, 0); goes on.
bool HighCase749(CMorEffect& effect) {
    effect.RefreshFromOwner();
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 750: steady colour; ends with CMorEffect::Concentration.
bool HighCase750(CMorEffect& effect) {
    effect.RunSteadyColourFamily();
    return effect.Concentration();
}

// 751: CMorEffect::FireBallTriple(); goes on.
bool HighCase751(CMorEffect& effect) {
    effect.FireBallTriple();
    return true;
}

// 752: CMorEffect::AfterimageFast(); goes on.
bool HighCase752(CMorEffect& effect) {
    effect.AfterimageFast();
    return true;
}

// 753: at frame 1: sound "effect\샤프슈팅.wav" (no refresh); every frame
// CMorEffect::LaunchRisingOrbs("effect\white02.bmp", 1), CMorEffect::StormSwirl("effect\storm2.tga",
// 8); goes on.
bool HighCase753(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.PlayScriptSound("effect\\샤프슈팅.wav");
    }
    effect.LaunchRisingOrbs("effect\\white02.bmp", 1);
    effect.StormSwirl("effect\\storm2.tga", 8);
    return true;
}

// 754: CMorEffect::WhiteRingPulse(); ends with CMorEffect::GrowingGlassWall("effect\alpha_down.tga", 0).
bool HighCase754(CMorEffect& effect) {
    effect.WhiteRingPulse();
    return effect.GrowingGlassWall("effect\\alpha_down.tga", 0);
}

// 755: CMorEffect::MarkerLayer("effect\마법진1-3.bmp", 19); goes on.
bool HighCase755(CMorEffect& effect) {
    effect.MarkerLayer("effect\\마법진1-3.bmp", 19);
    return true;
}

// 756: nothing else; ends with CMorEffect::ShowCenterBurst().
bool HighCase756(CMorEffect& effect) { return effect.ShowCenterBurst(); }

// 757: CMorEffect::ShockPulse("effect\emp shock.tga", 0); goes on.
bool HighCase757(CMorEffect& effect) {
    effect.ShockPulse("effect\\emp shock.tga", 0);
    return true;
}

// 758: CMorEffect::FlatSign("effect\회전카운터1.tga", 0, 0); goes on.
bool HighCase758(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터1.tga", 0, 0);
    return true;
}

// 759: CMorEffect::FlatSign("effect\회전카운터2.tga", 0, 0); goes on.
bool HighCase759(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터2.tga", 0, 0);
    return true;
}

// 760: CMorEffect::FlatSign("effect\회전카운터3.tga", 0, 0); goes on.
bool HighCase760(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터3.tga", 0, 0);
    return true;
}

// 761: CMorEffect::FlatSign("effect\회전카운터4.tga", 0, 0); goes on.
bool HighCase761(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터4.tga", 0, 0);
    return true;
}

// 762: CMorEffect::FlatSign("effect\회전카운터5.tga", 0, 0); goes on.
bool HighCase762(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터5.tga", 0, 0);
    return true;
}

// 763: CMorEffect::FlatSign("effect\회전카운터6.tga", 0, 0); goes on.
bool HighCase763(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터6.tga", 0, 0);
    return true;
}

// 764: CMorEffect::FlatSign("effect\회전카운터7.tga", 0, 0); goes on.
bool HighCase764(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터7.tga", 0, 0);
    return true;
}

// 765: CMorEffect::FlatSign("effect\회전카운터8.tga", 0, 0); goes on.
bool HighCase765(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터8.tga", 0, 0);
    return true;
}

// 766: CMorEffect::FlatSign("effect\회전카운터9.tga", 0, 0); goes on.
bool HighCase766(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터9.tga", 0, 0);
    return true;
}

// 767: CMorEffect::FlatSign("effect\회전카운터10.tga", 0, 0); goes on.
bool HighCase767(CMorEffect& effect) {
    effect.FlatSign("effect\\회전카운터10.tga", 0, 0);
    return true;
}

// 768: blink; goes on.
bool HighCase768(CMorEffect& effect) {
    effect.RunBlinkFamily();
    return true;
}

// 769: at frames 5, 20, 35, 50 and 65: refresh, rising sound "effect\T_날라차기.wav"; goes on.
bool HighCase769(CMorEffect& effect) {
    if (effect.m_stateCnt == 5 || effect.m_stateCnt == 20 || effect.m_stateCnt == 35 ||
        effect.m_stateCnt == 50 || effect.m_stateCnt == 65) {
        effect.RefreshFromOwner();
        effect.PlayListenerSound("effect\\T_날라차기.wav", RisingSoundHeight(effect.m_stateCnt));
    }
    return true;
}

// 770: at frames 1, 11, 21 and 31: refresh, sound "effect\복호격.wav"; every frame
// CMorEffect::LaunchSpinningItem with 5.0 and 0 for "유저인터페이스\item\루드라의활.bmp",
// "유저인터페이스\item\아트로스의흉기.bmp", "유저인터페이스\item\모닝스타.bmp",
// "유저인터페이스\item\바스타드소드.bmp", "유저인터페이스\item\글레이브.bmp",
// "유저인터페이스\item\블레이드휩.bmp", "유저인터페이스\item\드래곤슬레이어.bmp" and
// "유저인터페이스\item\배틀액스.bmp"; goes on.
bool HighCase770(CMorEffect& effect) {
    if (effect.m_stateCnt == 1 || effect.m_stateCnt == 11 || effect.m_stateCnt == 21 ||
        effect.m_stateCnt == 31) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\복호격.wav");
    }
    static constexpr const char* kWeapons[] = {
        "유저인터페이스\\item\\루드라의활.bmp",     "유저인터페이스\\item\\아트로스의흉기.bmp",
        "유저인터페이스\\item\\모닝스타.bmp",       "유저인터페이스\\item\\바스타드소드.bmp",
        "유저인터페이스\\item\\글레이브.bmp",       "유저인터페이스\\item\\블레이드휩.bmp",
        "유저인터페이스\\item\\드래곤슬레이어.bmp", "유저인터페이스\\item\\배틀액스.bmp",
    };
    for (const char* texture : kWeapons) {
        effect.ScatterIcons(texture, 5.0f, 0);
    }
    return true;
}

// 771: at frame 1: sounds "effect\assasin_enchantpoison.wav" and "effect\EF_PoisonAttack.wav" at the
// listener; goes on.
bool HighCase771(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.PlayListenerSound("effect\\assasin_enchantpoison.wav");
        effect.PlayListenerSound("effect\\EF_PoisonAttack.wav");
    }
    return true;
}

// 772, 924: CMorEffect::PoisonAttack(1); goes on.
bool HighCase772(CMorEffect& effect) {
    effect.PoisonAttack(1);
    return true;
}

// 773: CMorEffect::ColourRing("effect\ring_purple.tga", 1); goes on.
bool HighCase773(CMorEffect& effect) {
    effect.ColourRing("effect\\ring_purple.tga", 1);
    return true;
}

// 774: CMorEffect::ThrowBoomerang("유저인터페이스\item\배틀액스.bmp"); goes on.
bool HighCase774(CMorEffect& effect) {
    effect.ThrowBoomerang("유저인터페이스\\item\\배틀액스.bmp");
    return true;
}

// 775: at frame 0: refresh, sound "effect\EF_BeginSpell.wav"; spin; goes on.
bool HighCase775(CMorEffect& effect) {
    // The spin family refreshes and plays the frame-0 sound itself, before its condition.
    effect.RunSpinFamily();
    return true;
}

// 776: at frame 45: sound "effect\데스페라도.wav" at the listener; goes on.
bool HighCase776(CMorEffect& effect) {
    if (effect.m_stateCnt == 45) {
        effect.PlayListenerSound("effect\\데스페라도.wav");
    }
    return true;
}

// 777: blink; every frame CMorEffect::RisingGlow(2); goes on.
bool HighCase777(CMorEffect& effect) {
    effect.RunBlinkFamily();
    effect.RisingGlow(2);
    return true;
}

// 778: CMorEffect::GroundFlash(3); goes on.
bool HighCase778(CMorEffect& effect) {
    effect.GroundFlash(3);
    return true;
}

// 779: blink; every frame CMorEffect::RisingGlow(3); goes on.
bool HighCase779(CMorEffect& effect) {
    effect.RunBlinkFamily();
    effect.RisingGlow(3);
    return true;
}

// 780: CMorEffect::GroundFlash(4); goes on.
bool HighCase780(CMorEffect& effect) {
    effect.GroundFlash(4);
    return true;
}

// 781: at frame 5: refresh, sound "effect\MAGNETICFIELD.wav"; every frame CMorEffect::ElecSpokes0(0,
// 0), CMorEffect::ElecSpokes0(0, 180); goes on.
bool HighCase781(CMorEffect& effect) {
    if (effect.m_stateCnt == 5) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\MAGNETICFIELD.wav");
    }
    effect.ElecSpokes0(0, 0);
    effect.ElecSpokes0(0, 180);
    return true;
}

// 782: CMorEffect::HolyShell("effect\성체강복.tga"); blink; goes on.
bool HighCase782(CMorEffect& effect) {
    effect.HolyShell("effect\\성체강복.tga");
    effect.RunBlinkFamily();
    return true;
}

// 783: CMorEffect::ArcBand("effect\slash01.tga", 8); goes on.
bool HighCase783(CMorEffect& effect) {
    effect.ArcBand("effect\\slash01.tga", 8);
    return true;
}

// 784: CMorEffect::ArcBand("effect\썬더스톰파티클.tga", 8); goes on.
bool HighCase784(CMorEffect& effect) {
    effect.ArcBand("effect\\썬더스톰파티클.tga", 8);
    return true;
}

// 785: CMorEffect::LaunchRisingOrbs("유저인터페이스\item\스패너.bmp", 2); goes on.
bool HighCase785(CMorEffect& effect) {
    effect.LaunchRisingOrbs("유저인터페이스\\item\\스패너.bmp", 2);
    return true;
}

// 786: blink; every frame CMorEffect::GroundFlash(5), CMorEffect::MarkerLayer("effect\target3.bmp", 21);
// goes on.
bool HighCase786(CMorEffect& effect) {
    effect.RunBlinkFamily();
    effect.GroundFlash(5);
    effect.MarkerLayer("effect\\target3.bmp", 21);
    return true;
}

// 787: CMorEffect::TorchToTarget(0); goes on.
bool HighCase787(CMorEffect& effect) {
    effect.TorchToTarget(0);
    return true;
}

// 788: CMorEffect::MarkerLayer("effect\베놈_상태.bmp", 22); goes on.
bool HighCase788(CMorEffect& effect) {
    effect.MarkerLayer("effect\\베놈_상태.bmp", 22);
    return true;
}

// 789: CMorEffect::MarkerLayer("effect\빙결_상태.bmp", 22); goes on.
bool HighCase789(CMorEffect& effect) {
    effect.MarkerLayer("effect\\빙결_상태.bmp", 22);
    return true;
}

// 790: CMorEffect::MarkerLayer("effect\발화_상태.bmp", 22); goes on.
bool HighCase790(CMorEffect& effect) {
    effect.MarkerLayer("effect\\발화_상태.bmp", 22);
    return true;
}

// 791: at frame 0: sound "ice_titan_attack.wav" at the listener; then as 928; goes on.
bool HighCase791(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) effect.PlayListenerSound("ice_titan_attack.wav");
    // Then the case of 928.
    effect.RunBlinkFamily();
    for (int32_t n = 0; n < 3; ++n) {
        effect.SnowBlast(0);
    }
    return true;
}

// 792: CMorEffect::HalluImageNpc(); goes on.
bool HighCase792(CMorEffect& effect) {
    effect.HalluImageNpc();
    return true;
}

// 793: CMorEffect::LaunchRisingOrbs("effect\white02.bmp", 3); goes on.
bool HighCase793(CMorEffect& effect) {
    effect.LaunchRisingOrbs("effect\\white02.bmp", 3);
    return true;
}

// 794: at frame 0: sound "effect\INFRAREDSCAN.wav" at the listener; every frame
// CMorEffect::LaunchElectricRing(0, 0), CMorEffect::LaunchElectricRing(0, 1); goes on.
bool HighCase794(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayListenerSound("effect\\INFRAREDSCAN.wav");
    }
    effect.LaunchElectricRing(0, 0);
    effect.LaunchElectricRing(0, 1);
    return true;
}

// 795: nothing else; ends with CMorEffect::FirePillarBurst.
bool HighCase795(CMorEffect& effect) { return effect.FirePillarBurst(); }

// 796: CMorEffect::StormSwirl("effect\storm2.tga", 10);
// CMorEffect::LaunchWhiteFlash("effect\white01.bmp", 0); goes on.
bool HighCase796(CMorEffect& effect) {
    effect.StormSwirl("effect\\storm2.tga", 10);
    effect.LaunchWhiteFlash("effect\\white01.bmp", 0);
    return true;
}

// 797: at frame 0: sound "effect\wl_siennaexecrate.wav" at the listener; every frame
// CMorEffect::PlaySpriteKind(60); goes on.
bool HighCase797(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayListenerSound("effect\\wl_siennaexecrate.wav");
    }
    effect.PlaySpriteKind(60);
    return true;
}

// 798: every frame 16 x CMorEffect::LightShards(2); goes on.
bool HighCase798(CMorEffect& effect) {
    for (int32_t n = 0; n < 16; ++n) {
        effect.LightShards(2);
    }
    return true;
}

// 799: at frame 6: sound "effect\wl_stasis.wav" at the listener; blink; every frame
// CMorEffect::Blast with kind 3 for "effect\thunder_ball_0001.bmp" to
// "effect\thunder_ball_0006.bmp" and the height offsets -10, -14, -18, -22, -26 and -30; goes on.
bool HighCase799(CMorEffect& effect) {
    if (effect.m_stateCnt == 6) effect.PlayListenerSound("effect\\wl_stasis.wav");
    effect.RunBlinkFamily();
    struct ThunderBall {
        const char* texture;
        int32_t heightOffset;
    };
    static constexpr ThunderBall kThunderBalls[] = {
        {"effect\\thunder_ball_0001.bmp", -10}, {"effect\\thunder_ball_0002.bmp", -14},
        {"effect\\thunder_ball_0003.bmp", -18}, {"effect\\thunder_ball_0004.bmp", -22},
        {"effect\\thunder_ball_0005.bmp", -26}, {"effect\\thunder_ball_0006.bmp", -30},
    };
    for (const ThunderBall& ball : kThunderBalls) {
        effect.Blast(ball.texture, ball.heightOffset, 3);
    }
    return true;
}

// 800: every frame 3 x CMorEffect::LaunchRingScatter("effect\ring_red.tga", 3); goes on.
bool HighCase800(CMorEffect& effect) {
    for (int32_t n = 0; n < 3; ++n) {
        effect.LaunchRingScatter("effect\\ring_red.tga", 3);
    }
    return true;
}

// 801: CMorEffect::IceTrail(3); goes on.
bool HighCase801(CMorEffect& effect) {
    effect.IceTrail(3);
    return true;
}

// 802: at frame 6: sound "effect\wl_whiteimprison.wav" at the listener; every frame
// CMorEffect::WallLayers("effect\alpha_down.tga", 20),
// CMorEffect::WallLayers("effect\alpha_down.tga", 21); goes on.
bool HighCase802(CMorEffect& effect) {
    if (effect.m_stateCnt == 6) {
        effect.PlayListenerSound("effect\\wl_whiteimprison.wav");
    }
    effect.WallLayers("effect\\alpha_down.tga", 20);
    effect.WallLayers("effect\\alpha_down.tga", 21);
    return true;
}

// 803: every frame CMorEffect::SymbolDisc(empty, 30 x i + 1, 0) for i = 0 to 9; goes on.
bool HighCase803(CMorEffect& effect) {
    for (int32_t i = 0; i <= 9; ++i) {
        effect.SymbolDisc("", 30 * i + 1, 0);
    }
    return true;
}

// 804, 970, 971, 972, 973: view shake at frames 0, 40 and 80; every frame CMorEffect::LaunchTvScreenRing(4),
// 7 x CMorEffect::LaunchAimedRingScatter("effect\ring_red.tga", 10); goes on.
bool HighCase804(CMorEffect& effect) {
    effect.RunViewShakeFamily();
    effect.LaunchTvScreenRing(4);
    for (int32_t n = 0; n < 7; ++n) {
        effect.LaunchAimedRingScatter("effect\\ring_red.tga", 10);
    }
    return true;
}

// 805: at frame 0: sound "effect\EF_BeginSpell.wav" at the listener; random colour; every frame
// CMorEffect::LaunchTieredRing(25, "effect\ring_white.tga", 0), CMorEffect::LaunchTieredRing(45,
// "effect\ring_white.tga", 0); goes on.
bool HighCase805(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayListenerSound("effect\\EF_BeginSpell.wav");
    }
    effect.RunRandomColourFamily();
    effect.LaunchTieredRing(25, "effect\\ring_white.tga", 0);
    effect.LaunchTieredRing(45, "effect\\ring_white.tga", 0);
    return true;
}

// 806: CMorEffect::FireRocketPunch(); goes on.
bool HighCase806(CMorEffect& effect) {
    effect.FireRocketPunch();
    return true;
}

// 807: at frame 0: refresh, sound "effect\EF_Bash.wav"; at frame 35: sound "effect\rog_intimidate.wav" (no
// refresh); every frame 20 x CMorEffect::LightShards(3); goes on.
bool HighCase807(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\EF_Bash.wav");
    }
    if (effect.m_stateCnt == 35) {
        effect.PlayScriptSound("effect\\rog_intimidate.wav");
    }
    for (int32_t n = 0; n < 20; ++n) {
        effect.LightShards(3);
    }
    return true;
}

// 808: every frame CMorEffect::SymbolDisc(empty, 30 x i + 1, 2) for i = 0 to 4; goes on.
bool HighCase808(CMorEffect& effect) {
    for (int32_t i = 0; i <= 4; ++i) {
        effect.SymbolDisc("", 30 * i + 1, 2);
    }
    return true;
}

// 809: CMorEffect::CloakMaster(); goes on.
bool HighCase809(CMorEffect& effect) {
    effect.CloakMaster();
    return true;
}

// 810: at frame 25: sound "effect\triangle.wav" (no refresh); every frame 10 x
// CMorEffect::LightShards(4); goes on.
bool HighCase810(CMorEffect& effect) {
    if (effect.m_stateCnt == 25) {
        effect.PlayScriptSound("effect\\triangle.wav");
    }
    for (int32_t n = 0; n < 10; ++n) {
        effect.LightShards(4);
    }
    return true;
}

// 811: CMorEffect::LaunchFreezingSticks("effect\freezing_stick.bmp", 0); goes on.
bool HighCase811(CMorEffect& effect) {
    effect.LaunchFreezingSticks("effect\\freezing_stick.bmp", 0);
    return true;
}

// 812: blink and the late colour; every frame CMorEffect::GroundFlash(6); goes on.
bool HighCase812(CMorEffect& effect) {
    effect.RunBlinkFamily();
    effect.LateColour();
    effect.GroundFlash(6);
    return true;
}

// 813, 814, 815, 816, 817, 818: CMorEffect::LaunchSparkBurst(k) with k = 0 for 813 up to 5 for 818; clip step
// (0, -80, 0); goes on.
bool HighCase813(CMorEffect& effect) {
    // 813 to 818 differ only in the glow: 0 for 813 up to 5 for 818.
    effect.LaunchSparkBurst(effect.m_effectId - 813);
    effect.PlayClip(0.0f, -80.0f, 0.0f);
    return true;
}

// 819: CMorEffect::TargetLinkCloud(2); goes on.
bool HighCase819(CMorEffect& effect) {
    effect.TargetLinkCloud(2);
    return true;
}

// 820: at frames 1, 11, 21 and 31: refresh, sound "effect\복호격.wav"; every frame
// CMorEffect::LaunchSpinningItem with kind 1 and 5.0 for "유저인터페이스\item\갈색반지.bmp",
// "유저인터페이스\item\금반지.bmp", "유저인터페이스\item\금방울.bmp", "유저인터페이스\item\꽃반지.bmp",
// "유저인터페이스\item\낡은펜던트.bmp", "유저인터페이스\item\눈구슬반지.bmp", 4.0 for
// "유저인터페이스\item\상자.bmp" and 5.0 for "유저인터페이스\item\수제초콜렛.bmp"; goes on.
bool HighCase820(CMorEffect& effect) {
    if (effect.m_stateCnt == 1 || effect.m_stateCnt == 11 || effect.m_stateCnt == 21 ||
        effect.m_stateCnt == 31) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\복호격.wav");
    }
    struct SpinningGift {
        const char* texture;
        float size;
    };
    static constexpr SpinningGift kGifts[] = {
        {"유저인터페이스\\item\\갈색반지.bmp", 5.0f},   {"유저인터페이스\\item\\금반지.bmp", 5.0f},
        {"유저인터페이스\\item\\금방울.bmp", 5.0f},     {"유저인터페이스\\item\\꽃반지.bmp", 5.0f},
        {"유저인터페이스\\item\\낡은펜던트.bmp", 5.0f}, {"유저인터페이스\\item\\눈구슬반지.bmp", 5.0f},
        {"유저인터페이스\\item\\상자.bmp", 4.0f},       {"유저인터페이스\\item\\수제초콜렛.bmp", 5.0f},
    };
    for (const SpinningGift& gift : kGifts) {
        effect.ScatterIcons(gift.texture, gift.size, 1);
    }
    return true;
}

// 821: CMorEffect::LaunchWaterColumn(0); goes on.
bool HighCase821(CMorEffect& effect) {
    effect.LaunchWaterColumn(0);
    return true;
}

// 822: CMorEffect::TexturedDisc("effect\twirl.bmp", 4); CMorEffect::LaunchGroundRings(0); goes on.
bool HighCase822(CMorEffect& effect) {
    effect.TexturedDisc("effect\\twirl.bmp", 4);
    effect.LaunchGroundRings(0);
    return true;
}

// 823: level; goes on.
bool HighCase823(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 824: CMorEffect::HalluImage(); goes on.
bool HighCase824(CMorEffect& effect) {
    effect.HalluImage();
    return true;
}

// 825: at frame 1: sound "effect\dimension.wav" at the listener; every frame
// CMorEffect::GatherCloud("effect\cloud11.tga", 13), CMorEffect::TexturedDisc("effect\구체15.bmp",
// 4), CMorEffect::LaunchGroundRings(0); goes on.
bool HighCase825(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.PlayListenerSound("effect\\dimension.wav");
    }
    effect.GatherCloud("effect\\cloud11.tga", 13);
    effect.TexturedDisc("effect\\구체15.bmp", 4);
    effect.LaunchGroundRings(0);
    return true;
}

// 826: CMorEffect::BlackCastingCircles(2); goes on.
bool HighCase826(CMorEffect& effect) {
    effect.BlackCastingCircles(2);
    return true;
}

// 827: CMorEffect::DustSheet(empty, 0, 0); CMorEffect::LaunchGroundRings(1); goes on.
bool HighCase827(CMorEffect& effect) {
    effect.DustSheet("", 0, 0);
    effect.LaunchGroundRings(1);
    return true;
}

// 828: every frame CMorEffect::TexturedDisc with "effect\new_maelstrom\new_maelstrom\mae_flare_00.bmp"
// (10), "effect\new_maelstrom\new_maelstrom\mae_ring_00.tga" (11) and
// "effect\new_maelstrom\new_maelstrom\mae_ring_01.tga" (12), from the "effect\mineffect\" folder when the
// minimal-effect flag is 1; goes on.
bool HighCase828(CMorEffect& effect) {
    effect.TexturedDisc(
        CMorEffect::MinimalEffectPath("effect\\new_maelstrom\\new_maelstrom\\mae_flare_00.bmp").c_str(), 10);
    effect.TexturedDisc(
        CMorEffect::MinimalEffectPath("effect\\new_maelstrom\\new_maelstrom\\mae_ring_00.tga").c_str(), 11);
    effect.TexturedDisc(
        CMorEffect::MinimalEffectPath("effect\\new_maelstrom\\new_maelstrom\\mae_ring_01.tga").c_str(), 12);
    return true;
}

// 829: CMorEffect::DustSheet(empty, 1, 0); CMorEffect::DustSheet(empty, 1, 120);
// CMorEffect::DustSheet(empty, 1, 240); CMorEffect::LaunchGroundRings(2); goes on.
bool HighCase829(CMorEffect& effect) {
    effect.DustSheet("", 1, 0);
    effect.DustSheet("", 1, 120);
    effect.DustSheet("", 1, 240);
    effect.LaunchGroundRings(2);
    return true;
}

// 830: at frame 1: sound "effect\EF_BeginSpell.wav" at the listener; every frame
// CMorEffect::BubbleRingsTall(45, empty, 1), CMorEffect::BubbleRingsTall(25, empty, 0); goes on.
bool HighCase830(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.PlayListenerSound("effect\\EF_BeginSpell.wav");
    }
    effect.BubbleRingsTall(45, "", 1);
    effect.BubbleRingsTall(25, "", 0);
    return true;
}

// 831: CMorEffect::BubbleColumn(45, empty, 0); CMorEffect::LaunchTwinCircle("effect\cir0002.bmp", 3);
// goes on.
bool HighCase831(CMorEffect& effect) {
    effect.BubbleColumn(45, "", 0);
    effect.LaunchTwinCircle("effect\\cir0002.bmp", 3);
    return true;
}

// 832: blink; every frame CMorEffect::LaunchBubbleRing("effect\ring_white.tga", 0); goes on.
bool HighCase832(CMorEffect& effect) {
    effect.RunBlinkFamily();
    effect.LaunchBubbleRing("effect\\ring_white.tga", 0);
    return true;
}

// 833: CMorEffect::OrbitOrbs(3); goes on.
bool HighCase833(CMorEffect& effect) {
    effect.OrbitOrbs(3);
    return true;
}

// 834: CMorEffect::GreenCircle(0); CMorEffect::GreenCircle(45); goes on.
bool HighCase834(CMorEffect& effect) {
    effect.GreenCircle(0);
    effect.GreenCircle(45);
    return true;
}

// 835: every frame 4 x (CMorEffect::LineBurst(10), CMorEffect::LineBurst(11)); view shake at
// frame 44; steady colour; goes on.
bool HighCase835(CMorEffect& effect) {
    for (int32_t n = 0; n < 4; ++n) {
        effect.LineBurst(10);
        effect.LineBurst(11);
    }
    effect.RunViewShakeFamily();
    effect.RunSteadyColourFamily();
    return true;
}

// 836: every frame 4 x (CMorEffect::LineFanTextured(10, "effect\throw.bmp"), CMorEffect::LineFanTextured(11,
// "effect\throw.bmp")); goes on.
bool HighCase836(CMorEffect& effect) {
    for (int32_t n = 0; n < 4; ++n) {
        effect.LineFanTextured(10, "effect\\throw.bmp");
        effect.LineFanTextured(11, "effect\\throw.bmp");
    }
    return true;
}

// 838: CMorEffect::DustSheet(empty, 2, 0); goes on.
bool HighCase838(CMorEffect& effect) {
    effect.DustSheet("", 2, 0);
    return true;
}

// 839: CMorEffect::CompassSheet("effect\W_Comp_00.tga", "effect\W_Comp_24.tga", 0); goes on.
bool HighCase839(CMorEffect& effect) {
    effect.CompassSheet("effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga", 0);
    return true;
}

// 840: CMorEffect::BubbleColumn(45, empty, 3); goes on.
bool HighCase840(CMorEffect& effect) {
    effect.BubbleColumn(45, "", 3);
    return true;
}

// 841: CMorEffect::BubbleColumn(45, empty, 4); goes on.
bool HighCase841(CMorEffect& effect) {
    effect.BubbleColumn(45, "", 4);
    return true;
}

// 842: CMorEffect::BubbleColumn(45, empty, 5); goes on.
bool HighCase842(CMorEffect& effect) {
    effect.BubbleColumn(45, "", 5);
    return true;
}

// 843: CMorEffect::BubbleColumn(45, empty, 6); goes on.
bool HighCase843(CMorEffect& effect) {
    effect.BubbleColumn(45, "", 6);
    return true;
}

// 844: CMorEffect::BubbleColumn(45, empty, 7); goes on.
bool HighCase844(CMorEffect& effect) {
    effect.BubbleColumn(45, "", 7);
    return true;
}

// 845: CMorEffect::BubbleColumn(45, empty, 8); goes on.
bool HighCase845(CMorEffect& effect) {
    effect.BubbleColumn(45, "", 8);
    return true;
}

// 846: every frame 40 x CMorEffect::LaunchIceShards(0, 0); goes on.
bool HighCase846(CMorEffect& effect) {
    for (int32_t n = 0; n < 40; ++n) {
        effect.LaunchIceShards(0, 0);
    }
    return true;
}

// 847: blink; every frame CMorEffect::LaunchTintedSparkBurst(1); goes on.
bool HighCase847(CMorEffect& effect) {
    effect.RunBlinkFamily();
    effect.LaunchTintedSparkBurst(1);
    return true;
}

// 848: blink; every frame CMorEffect::LaunchTintedSparkBurst(2); goes on.
bool HighCase848(CMorEffect& effect) {
    effect.RunBlinkFamily();
    effect.LaunchTintedSparkBurst(2);
    return true;
}

// 849: CMorEffect::LaunchLightPillar("effect\whitelight.tga", 0); goes on.
bool HighCase849(CMorEffect& effect) {
    effect.LaunchLightPillar("effect\\whitelight.tga", 0);
    return true;
}

// 850: CMorEffect::WhiteLightBurst("effect\whitelight.tga", 2); goes on.
bool HighCase850(CMorEffect& effect) {
    effect.WhiteLightBurst("effect\\whitelight.tga", 2);
    return true;
}

// 851: CMorEffect::SummonMavka(0); goes on.
bool HighCase851(CMorEffect& effect) {
    effect.SummonMavka(0);
    return true;
}

// 852: CMorEffect::SummonMavka(2); goes on.
bool HighCase852(CMorEffect& effect) {
    effect.SummonMavka(2);
    return true;
}

// 853: CMorEffect::SummonCircleFigures(0); goes on.
bool HighCase853(CMorEffect& effect) {
    effect.SummonCircleFigures(0);
    return true;
}

// 854: CMorEffect::LineBeam(0, "effect\line3.tga");
// CMorEffect::LaunchNoteFlight("effect\melody_a.bmp", 0);
// CMorEffect::LaunchNoteFlight("effect\melody_b.bmp", 0); goes on.
bool HighCase854(CMorEffect& effect) {
    effect.LineBeam(0, "effect\\line3.tga");
    effect.LaunchNoteFlight("effect\\melody_a.bmp", 0);
    effect.LaunchNoteFlight("effect\\melody_b.bmp", 0);
    return true;
}

// 856: CMorEffect::MelodyNote("effect\melody_a.bmp", 0); goes on.
bool HighCase856(CMorEffect& effect) {
    effect.MelodyNote("effect\\melody_a.bmp", 0);
    return true;
}

// 857: CMorEffect::LaunchShardRain("effect\번개1.bmp", 0); goes on.
bool HighCase857(CMorEffect& effect) {
    effect.LaunchShardRain("effect\\번개1.bmp", 0);
    return true;
}

// 858: CMorEffect::LineBeam(1, "effect\line3.tga");
// CMorEffect::LaunchNoteFlight("effect\melody_a.bmp", 1);
// CMorEffect::LaunchNoteFlight("effect\melody_b.bmp", 1); goes on.
bool HighCase858(CMorEffect& effect) {
    effect.LineBeam(1, "effect\\line3.tga");
    effect.LaunchNoteFlight("effect\\melody_a.bmp", 1);
    effect.LaunchNoteFlight("effect\\melody_b.bmp", 1);
    return true;
}

// 859: CMorEffect::FlatSign("effect\priest_spell.bmp", 1, 0); goes on.
bool HighCase859(CMorEffect& effect) {
    effect.FlatSign("effect\\priest_spell.bmp", 1, 0);
    return true;
}

// 860: CMorEffect::MelodyNote("effect\melody_a.bmp", 1); goes on.
bool HighCase860(CMorEffect& effect) {
    effect.MelodyNote("effect\\melody_a.bmp", 1);
    return true;
}

// 861: CMorEffect::LaunchFreezeRings("effect\freeze_a.bmp", 2); goes on.
bool HighCase861(CMorEffect& effect) {
    effect.LaunchFreezeRings("effect\\freeze_a.bmp", 2);
    return true;
}

// 862: CMorEffect::FlatSign("effect\priest_spell.bmp", 2, 0); goes on.
bool HighCase862(CMorEffect& effect) {
    effect.FlatSign("effect\\priest_spell.bmp", 2, 0);
    return true;
}

// 863: CMorEffect::LineBeam(2, "effect\line3.tga"); goes on.
bool HighCase863(CMorEffect& effect) {
    effect.LineBeam(2, "effect\\line3.tga");
    return true;
}

// 864: blink; every frame CMorEffect::LaunchTintedSparkBurst(2), CMorEffect::LaunchSparkBurst(6); goes on.
bool HighCase864(CMorEffect& effect) {
    effect.RunBlinkFamily();
    effect.LaunchTintedSparkBurst(2);
    effect.LaunchSparkBurst(6);
    return true;
}

// 865: CMorEffect::LaunchFreezeRings("effect\freeze_a.bmp", 3); goes on.
bool HighCase865(CMorEffect& effect) {
    effect.LaunchFreezeRings("effect\\freeze_a.bmp", 3);
    return true;
}

// 866: CMorEffect::SummonCircleFigures(2); goes on.
bool HighCase866(CMorEffect& effect) {
    effect.SummonCircleFigures(2);
    return true;
}

// 867: CMorEffect::LaunchFreezeRings("effect\freeze_a.bmp", 4); goes on.
bool HighCase867(CMorEffect& effect) {
    effect.LaunchFreezeRings("effect\\freeze_a.bmp", 4);
    return true;
}

// 868: CMorEffect::SummonCircleFigures(3); goes on.
bool HighCase868(CMorEffect& effect) {
    effect.SummonCircleFigures(3);
    return true;
}

// 869: at frames 1, 11, 21 and 31: refresh, sound "effect\복호격.wav"; every frame 2 x
// (CMorEffect::ScatterIcons("effect\melody_a.bmp", 6.0, 1),
// CMorEffect::ScatterIcons("effect\melody_b.bmp", 6.0, 1)); goes on.
bool HighCase869(CMorEffect& effect) {
    if (effect.m_stateCnt == 1 || effect.m_stateCnt == 11 || effect.m_stateCnt == 21 ||
        effect.m_stateCnt == 31) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\복호격.wav");
    }
    for (int32_t n = 0; n < 2; ++n) {
        effect.ScatterIcons("effect\\melody_a.bmp", 6.0f, 1);
        effect.ScatterIcons("effect\\melody_b.bmp", 6.0f, 1);
    }
    return true;
}

// 870: CMorEffect::SummonCircleFigures(4); goes on.
bool HighCase870(CMorEffect& effect) {
    effect.SummonCircleFigures(4);
    return true;
}

// 871: CMorEffect::LaunchFreezeRings("effect\freeze_a.bmp", 5); goes on.
bool HighCase871(CMorEffect& effect) {
    effect.LaunchFreezeRings("effect\\freeze_a.bmp", 5);
    return true;
}

// 872: CMorEffect::SummonCircleFigures(5); goes on.
bool HighCase872(CMorEffect& effect) {
    effect.SummonCircleFigures(5);
    return true;
}

// 873: CMorEffect::LaunchFreezeRings("effect\freeze_a.bmp", 6); goes on.
bool HighCase873(CMorEffect& effect) {
    effect.LaunchFreezeRings("effect\\freeze_a.bmp", 6);
    return true;
}

// 874: CMorEffect::SummonCircleFigures(6); goes on.
bool HighCase874(CMorEffect& effect) {
    effect.SummonCircleFigures(6);
    return true;
}

// 875: CMorEffect::LaunchFreezeRings("effect\freeze_a.bmp", 7); goes on.
bool HighCase875(CMorEffect& effect) {
    effect.LaunchFreezeRings("effect\\freeze_a.bmp", 7);
    return true;
}

// 876: CMorEffect::SummonCircleFigures(7); goes on.
bool HighCase876(CMorEffect& effect) {
    effect.SummonCircleFigures(7);
    return true;
}

// 877: CMorEffect::LaunchFreezeRings("effect\freeze_a.bmp", 8); goes on.
bool HighCase877(CMorEffect& effect) {
    effect.LaunchFreezeRings("effect\\freeze_a.bmp", 8);
    return true;
}

// 878: CMorEffect::SummonCircleFigures(8); goes on.
bool HighCase878(CMorEffect& effect) {
    effect.SummonCircleFigures(8);
    return true;
}

// 879: CMorEffect::FlatSign("effect\kiss2.bmp", 2, 0); goes on.
bool HighCase879(CMorEffect& effect) {
    effect.FlatSign("effect\\kiss2.bmp", 2, 0);
    return true;
}

// 880: CMorEffect::BubbleRings(45, empty, 1); CMorEffect::BubbleRings(25, empty, 1); goes on.
bool HighCase880(CMorEffect& effect) {
    effect.BubbleRings(45, "", 1);
    effect.BubbleRings(25, "", 1);
    return true;
}

// 881: CMorEffect::TwinRing("effect\emp shock.tga", 2);
// CMorEffect::TwinRing("effect\cir0002.bmp", 3); goes on.
bool HighCase881(CMorEffect& effect) {
    effect.TwinRing("effect\\emp shock.tga", 2);
    effect.TwinRing("effect\\cir0002.bmp", 3);
    return true;
}

// 882: at frame 10: refresh, sound "effect\LG_EXEEDBREAK.wav"; every frame 40 x
// CMorEffect::LaunchSphereSparks("effect\alpha_center.tga", 0, 0); goes on.
bool HighCase882(CMorEffect& effect) {
    if (effect.m_stateCnt == 10) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\LG_EXEEDBREAK.wav");
    }
    for (int32_t n = 0; n < 40; ++n) {
        effect.LaunchSphereSparks("effect\\alpha_center.tga", 0, 0);
    }
    return true;
}

// 883: CMorEffect::LaunchPillarRing("effect\ef_epitree.tga", 30); CMorEffect::WhiteRingPulse();
// CMorEffect::GrowingGlassWall("effect\alpha_down.tga", 1); goes on.
bool HighCase883(CMorEffect& effect) {
    effect.LaunchPillarRing("effect\\ef_epitree.tga", 30);
    effect.WhiteRingPulse();
    effect.GrowingGlassWall("effect\\alpha_down.tga", 1);
    return true;
}

// 884: CMorEffect::LaunchTripleHalo("effect\white02.bmp"); goes on.
bool HighCase884(CMorEffect& effect) {
    effect.LaunchTripleHalo("effect\\white02.bmp");
    return true;
}

// 885: at frame 5: refresh, sound "effect\mon_맹룡과강.wav"; every frame
// CMorEffect::SpinArcs("effect\alpha_center.tga", i, 6) for i = 0 to 7; goes on.
bool HighCase885(CMorEffect& effect) {
    if (effect.m_stateCnt == 5) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\mon_맹룡과강.wav");
    }
    for (int32_t i = 0; i <= 7; ++i) {
        effect.SpinArcs("effect\\alpha_center.tga", i, 6);
    }
    return true;
}

// 886: every frame CMorEffect::ColourRing("effect\ring_blue.tga", 3); steady colour; goes on.
bool HighCase886(CMorEffect& effect) {
    effect.ColourRing("effect\\ring_blue.tga", 3);
    effect.RunSteadyColourFamily();
    return true;
}

// 887: CMorEffect::LightStreakBurst(8); goes on.
bool HighCase887(CMorEffect& effect) {
    effect.LightStreakBurst(8);
    return true;
}

// 888: CMorEffect::ElecSpokes11(0, 0); CMorEffect::ElecSpokes11(0, 180); goes on.
bool HighCase888(CMorEffect& effect) {
    effect.ElecSpokes11(0, 0);
    effect.ElecSpokes11(0, 180);
    return true;
}

// 889: at frame 5: refresh, sound "effect\mon_맹룡과강.wav"; every frame
// CMorEffect::LensFlash("effect\alpha_center.tga", 2), 6 times when the minimal-effect flag is 1, else
// 20 times; goes on.
bool HighCase889(CMorEffect& effect) {
    if (effect.m_stateCnt == 5) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\mon_맹룡과강.wav");
    }
    const int32_t count = CMorEffect::IsMinimalEffect() ? 6 : 20;
    for (int32_t n = 0; n < count; ++n) {
        effect.LensFlash("effect\\alpha_center.tga", 2);
    }
    return true;
}

// 890: spin; goes on.
bool HighCase890(CMorEffect& effect) {
    effect.RunSpinFamily();
    return true;
}

// 891: CMorEffect::FireFireballVolleys(); goes on.
bool HighCase891(CMorEffect& effect) {
    effect.FireFireballVolleys();
    return true;
}

// 892: CMorEffect::LaunchCloudStrike(); goes on.
bool HighCase892(CMorEffect& effect) {
    effect.LaunchCloudStrike();
    return true;
}

// 893: every frame 4 x (CMorEffect::LineFan(0), CMorEffect::LineFan(1)); goes on.
bool HighCase893(CMorEffect& effect) {
    for (int32_t n = 0; n < 4; ++n) {
        effect.LineFan(0);
        effect.LineFan(1);
    }
    return true;
}

// 894: at frame 3: refresh (no sound); every frame
// CMorEffect::Blast("effect\explosive_1_128.bmp", 0, 4); goes on.
bool HighCase894(CMorEffect& effect) {
    if (effect.m_stateCnt == 3) {
        effect.RefreshFromOwner();
    }
    effect.Blast("effect\\explosive_1_128.bmp", 0, 4);
    return true;
}

// 895: CMorEffect::LaunchWaveRing162("effect\alpha_center.tga"); goes on.
bool HighCase895(CMorEffect& effect) {
    effect.LaunchWaveRing162("effect\\alpha_center.tga");
    return true;
}

// 896: CMorEffect::LaunchWaveRing163("effect\shockwave_c.bmp"); goes on.
bool HighCase896(CMorEffect& effect) {
    effect.LaunchWaveRing163("effect\\shockwave_c.bmp");
    return true;
}

// 897: CMorEffect::LaunchWaveRing164("effect\shockwave_c.bmp"); goes on.
bool HighCase897(CMorEffect& effect) {
    effect.LaunchWaveRing164("effect\\shockwave_c.bmp");
    return true;
}

// 898: CMorEffect::LaunchWaveRing165("effect\shockwave_c.bmp"); goes on.
bool HighCase898(CMorEffect& effect) {
    effect.LaunchWaveRing165("effect\\shockwave_c.bmp");
    return true;
}

// 899: every frame 6 x CMorEffect::LaunchRingScatter("effect\ring_blue.tga", 12); goes on.
bool HighCase899(CMorEffect& effect) {
    for (int32_t n = 0; n < 6; ++n) {
        effect.LaunchRingScatter("effect\\ring_blue.tga", 12);
    }
    return true;
}

// 900: CMorEffect::LaunchWaveRing166("effect\shockwave_c.bmp"); goes on.
bool HighCase900(CMorEffect& effect) {
    effect.LaunchWaveRing166("effect\\shockwave_c.bmp");
    return true;
}

// 901: CMorEffect::LaunchOrbitSprites(9); goes on.
bool HighCase901(CMorEffect& effect) {
    effect.LaunchOrbitSprites(9);
    return true;
}

// 902: CMorEffect::MarkerLayer("pe_fur1_01.bmp", 1); goes on.
bool HighCase902(CMorEffect& effect) {
    effect.MarkerLayer("pe_fur1_01.bmp", 1);
    return true;
}

// 903: CMorEffect::BubbleColumn(45, empty, 10); goes on.
bool HighCase903(CMorEffect& effect) {
    effect.BubbleColumn(45, "", 10);
    return true;
}

// 904: every frame 4 x (CMorEffect::LineFanTextured(10, "effect\throw.bmp"), CMorEffect::LineFanTextured(11,
// "effect\throw.bmp")); goes on.
bool HighCase904(CMorEffect& effect) {
    for (int32_t n = 0; n < 4; ++n) {
        effect.LineFanTextured(10, "effect\\throw.bmp");
        effect.LineFanTextured(11, "effect\\throw.bmp");
    }
    return true;
}

// 905: at frame 3: refresh (no sound); every frame
// CMorEffect::Blast("effect\explosive_1_128.bmp", 0, 10); goes on.
bool HighCase905(CMorEffect& effect) {
    if (effect.m_stateCnt == 3) {
        effect.RefreshFromOwner();
    }
    effect.Blast("effect\\explosive_1_128.bmp", 0, 10);
    return true;
}

// 906: at frame 3: refresh, sound "effect\프레셔.wav"; at frame 25: refresh, sound
// "effect\LG_SHIELDPRESS.wav"; every frame CMorEffect::FallingIcon("effect\shield.bmp", 0),
// CMorEffect::Blast("effect\explosive_1_128.bmp", -28, 0); goes on.
bool HighCase906(CMorEffect& effect) {
    if (effect.m_stateCnt == 3) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\프레셔.wav");
    }
    if (effect.m_stateCnt == 25) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\LG_SHIELDPRESS.wav");
    }
    effect.FallingIcon("effect\\shield.bmp", 0);
    effect.Blast("effect\\explosive_1_128.bmp", -28, 0);
    return true;
}

// 907: at frame 26: refresh, sound "effect\LG_PINPOINTATTACK.wav"; level; every frame 4 x
// (CMorEffect::ScatterIcons("effect\shield.bmp", 5.0, 7),
// CMorEffect::ScatterIcons("effect\sword.bmp", 9.0, 7)); goes on.
bool HighCase907(CMorEffect& effect) {
    if (effect.m_stateCnt == 26) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\LG_PINPOINTATTACK.wav");
    }
    effect.RunLevelFamily();
    for (int32_t n = 0; n < 4; ++n) {
        effect.ScatterIcons("effect\\shield.bmp", 5.0f, 7);
        effect.ScatterIcons("effect\\sword.bmp", 9.0f, 7);
    }
    return true;
}

// 908: at frame 0: refresh (no sound); every frame 40 x
// CMorEffect::LaunchSphereSparks("effect\alpha_center.tga", 1, 0); goes on.
bool HighCase908(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
    }
    for (int32_t n = 0; n < 40; ++n) {
        effect.LaunchSphereSparks("effect\\alpha_center.tga", 1, 0);
    }
    return true;
}

// 909: at frame 10: refresh, sound "effect\LG_BANDING.wav"; every frame 40 x
// CMorEffect::LaunchSphereSparks("effect\alpha_center.tga", 2, 0); goes on.
bool HighCase909(CMorEffect& effect) {
    if (effect.m_stateCnt == 10) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\LG_BANDING.wav");
    }
    for (int32_t n = 0; n < 40; ++n) {
        effect.LaunchSphereSparks("effect\\alpha_center.tga", 2, 0);
    }
    return true;
}

// 910: at frame 10: refresh, sound "effect\LG_INSPIRATION.wav"; every frame 40 x
// CMorEffect::LaunchSphereSparks("effect\alpha_center.tga", 3, 0); goes on.
bool HighCase910(CMorEffect& effect) {
    if (effect.m_stateCnt == 10) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\LG_INSPIRATION.wav");
    }
    for (int32_t n = 0; n < 40; ++n) {
        effect.LaunchSphereSparks("effect\\alpha_center.tga", 3, 0);
    }
    return true;
}

// 911: CMorEffect::CastBeginSpellRings(); goes on.
bool HighCase911(CMorEffect& effect) {
    effect.CastBeginSpellRings();
    return true;
}

// 912: CMorEffect::PlaySpriteKind(61); goes on.
bool HighCase912(CMorEffect& effect) {
    effect.PlaySpriteKind(61);
    return true;
}

// 913: CMorEffect::FirePaleFireballVolleys(); goes on.
bool HighCase913(CMorEffect& effect) {
    effect.FirePaleFireballVolleys();
    return true;
}

// 914: CMorEffect::ThrowItem("유저인터페이스\item\폭탄버섯포자.bmp", 1); goes on.
bool HighCase914(CMorEffect& effect) {
    effect.ThrowItem("유저인터페이스\\item\\폭탄버섯포자.bmp", 1);
    return true;
}

// 915: CMorEffect::SummonCircleFigures(9); goes on.
bool HighCase915(CMorEffect& effect) {
    effect.SummonCircleFigures(9);
    return true;
}

// 916: CMorEffect::SummonCircleFigures(10); goes on.
bool HighCase916(CMorEffect& effect) {
    effect.SummonCircleFigures(10);
    return true;
}

// 917: CMorEffect::SummonCircleFigures(11); goes on.
bool HighCase917(CMorEffect& effect) {
    effect.SummonCircleFigures(11);
    return true;
}

// 918: CMorEffect::SummonCircleFigures(12); goes on.
bool HighCase918(CMorEffect& effect) {
    effect.SummonCircleFigures(12);
    return true;
}

// 919, 1610: CMorEffect::PlaySpriteKind(63); goes on.
bool HighCase919(CMorEffect& effect) {
    effect.PlaySpriteKind(63);
    return true;
}

// 920: CMorEffect::PlayAttachedClip(); ends with its result.
bool HighCase920(CMorEffect& effect) { return effect.PlayAttachedClip(); }

// 921: CMorEffect::PlaySpriteKind(64); CMorEffect::PlaySpriteKind(65); goes on.
bool HighCase921(CMorEffect& effect) {
    effect.PlaySpriteKind(64);
    effect.PlaySpriteKind(65);
    return true;
}

// 922: CMorEffect::SummonCircleFigures(13); goes on.
bool HighCase922(CMorEffect& effect) {
    effect.SummonCircleFigures(13);
    return true;
}

// 923: CMorEffect::LaunchOrbitSprites(10); goes on.
bool HighCase923(CMorEffect& effect) {
    effect.LaunchOrbitSprites(10);
    return true;
}

// 925: CMorEffect::HalluImage2(); goes on.
bool HighCase925(CMorEffect& effect) {
    effect.HalluImage2();
    return true;
}

// 926: clip step (0, -80, 0), restarted with CMorEffect::RestartStrClip when it returns false; goes on.
bool HighCase926(CMorEffect& effect) {
    // The clip plays again from its start whenever it ends.
    if (!effect.PlayClip(0.0f, -80.0f, 0.0f)) effect.RestartStrClip();
    return true;
}

// 927: CMorEffect::SummonCircleFigures(14); goes on.
bool HighCase927(CMorEffect& effect) {
    effect.SummonCircleFigures(14);
    return true;
}

// 928: blink; every frame 3 x CMorEffect::SnowBlast(0); goes on.
bool HighCase928(CMorEffect& effect) {
    effect.RunBlinkFamily();
    for (int32_t n = 0; n < 3; ++n) {
        effect.SnowBlast(0);
    }
    return true;
}

// 929: CMorEffect::SummonCircleFigures(15); goes on.
bool HighCase929(CMorEffect& effect) {
    effect.SummonCircleFigures(15);
    return true;
}

// 930: at frame 3: refresh, sound "effect\프레셔.wav"; at frame 22: refresh, sound
// "effect\S바레티르스피어.wav"; every frame CMorEffect::LaunchThrownItem with kind 4 for
// "유저인터페이스\item\스피어.bmp", "유저인터페이스\item\파이크.bmp" and "유저인터페이스\item\궁그닐.bmp",
// then CMorEffect::Blast("effect\explosive_1_128.bmp", -28, 0); goes on.
bool HighCase930(CMorEffect& effect) {
    if (effect.m_stateCnt == 3) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\프레셔.wav");
    }
    if (effect.m_stateCnt == 22) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\S바레티르스피어.wav");
    }
    static constexpr const char* kSpears[] = {
        "유저인터페이스\\item\\스피어.bmp",
        "유저인터페이스\\item\\파이크.bmp",
        "유저인터페이스\\item\\궁그닐.bmp",
    };
    for (const char* texture : kSpears) {
        effect.FallingIcon(texture, 4);
    }
    effect.Blast("effect\\explosive_1_128.bmp", -28, 0);
    return true;
}

// 931: CMorEffect::LaunchLightPillar("effect\whitelight.tga", 2);
// CMorEffect::LaunchLightPillar("effect\whitelight.tga", 1); goes on.
bool HighCase931(CMorEffect& effect) {
    effect.LaunchLightPillar("effect\\whitelight.tga", 2);
    effect.LaunchLightPillar("effect\\whitelight.tga", 1);
    return true;
}

// 932: CMorEffect::WhiteLightBurst("effect\whitelight.tga", 3); goes on.
bool HighCase932(CMorEffect& effect) {
    effect.WhiteLightBurst("effect\\whitelight.tga", 3);
    return true;
}

// 934: CMorEffect::ColourRing("effect\ring_white.tga", 4); flags; goes on.
bool HighCase934(CMorEffect& effect) {
    effect.ColourRing("effect\\ring_white.tga", 4);
    effect.RunDrawFlagFamily();
    return true;
}

// 935: CMorEffect::FireGreenRocketPunch(); goes on.
bool HighCase935(CMorEffect& effect) {
    effect.FireGreenRocketPunch();
    return true;
}

// 936: every frame CMorEffect::ColourRing("effect\ring_red.tga", 4); steady colour; goes on.
bool HighCase936(CMorEffect& effect) {
    effect.ColourRing("effect\\ring_red.tga", 4);
    effect.RunSteadyColourFamily();
    return true;
}

// 937: every frame CMorEffect::ColourRing("effect\ring_yellow.tga", 4); steady colour; goes on.
bool HighCase937(CMorEffect& effect) {
    effect.ColourRing("effect\\ring_yellow.tga", 4);
    effect.RunSteadyColourFamily();
    return true;
}

// 938: every frame CMorEffect::ColourRing("effect\ring_brown.tga", 4); steady colour; goes on.
bool HighCase938(CMorEffect& effect) {
    effect.ColourRing("effect\\ring_brown.tga", 4);
    effect.RunSteadyColourFamily();
    return true;
}

// 939: CMorEffect::GrowingRings("effect\ring_blue.tga", 0); goes on.
bool HighCase939(CMorEffect& effect) {
    effect.GrowingRings("effect\\ring_blue.tga", 0);
    return true;
}

// 940: CMorEffect::MarkerLayer("effect\얼음결정체1.tga", 22); goes on.
bool HighCase940(CMorEffect& effect) {
    effect.MarkerLayer("effect\\얼음결정체1.tga", 22);
    return true;
}

// 941: CMorEffect::LaunchOrbitSprites(20); goes on.
bool HighCase941(CMorEffect& effect) {
    effect.LaunchOrbitSprites(20);
    return true;
}

// 942: CMorEffect::WaterSplashRings(); goes on.
bool HighCase942(CMorEffect& effect) {
    effect.WaterSplashRings();
    return true;
}

// 943: blink; every frame CMorEffect::LaunchBubbleRing("effect\ring_white.tga", 1); goes on.
bool HighCase943(CMorEffect& effect) {
    effect.RunBlinkFamily();
    effect.LaunchBubbleRing("effect\\ring_white.tga", 1);
    return true;
}

// 944: at frame 1: sound "effect\매직 크래쉬.wav" at the listener; every frame
// CMorEffect::LaunchShardRain("effect\stone_part.bmp", 0); goes on.
bool HighCase944(CMorEffect& effect) {
    if (effect.m_stateCnt == 1) {
        effect.PlayListenerSound("effect\\매직 크래쉬.wav");
    }
    effect.LaunchShardRain("effect\\stone_part.bmp", 0);
    return true;
}

// 945: every frame 65 x CMorEffect::MapAmbience(9); goes on.
bool HighCase945(CMorEffect& effect) {
    for (int32_t n = 0; n < 65; ++n) {
        effect.MapAmbience(9);
    }
    return true;
}

// 946: CMorEffect::LightShafts(2); goes on.
bool HighCase946(CMorEffect& effect) {
    effect.LightShafts(2);
    return true;
}

// 947: CMorEffect::PlaySpriteKind(70); goes on.
bool HighCase947(CMorEffect& effect) {
    effect.PlaySpriteKind(70);
    return true;
}

// 948: CMorEffect::PlaySpriteKind(71); goes on.
bool HighCase948(CMorEffect& effect) {
    effect.PlaySpriteKind(71);
    return true;
}

// 949: CMorEffect::PlaySpriteKind(72); goes on.
bool HighCase949(CMorEffect& effect) {
    effect.PlaySpriteKind(72);
    return true;
}

// 950: CMorEffect::PlaySpriteKind(73); goes on.
bool HighCase950(CMorEffect& effect) {
    effect.PlaySpriteKind(73);
    return true;
}

// 951: CMorEffect::PlaySpriteKind(74); goes on.
bool HighCase951(CMorEffect& effect) {
    effect.PlaySpriteKind(74);
    return true;
}

// 952: CMorEffect::PlaySpriteKind(75); goes on.
bool HighCase952(CMorEffect& effect) {
    effect.PlaySpriteKind(75);
    return true;
}

// 953: CMorEffect::PlaySpriteKind(76); goes on.
bool HighCase953(CMorEffect& effect) {
    effect.PlaySpriteKind(76);
    return true;
}

// 954: CMorEffect::PlaySpriteKind(77); goes on.
bool HighCase954(CMorEffect& effect) {
    effect.PlaySpriteKind(77);
    return true;
}

// 955: CMorEffect::PlaySpriteKind(78); goes on.
bool HighCase955(CMorEffect& effect) {
    effect.PlaySpriteKind(78);
    return true;
}

// 956: CMorEffect::PlaySpriteKind(79); goes on.
bool HighCase956(CMorEffect& effect) {
    effect.PlaySpriteKind(79);
    return true;
}

// 957: CMorEffect::PlaySpriteKind(80); goes on.
bool HighCase957(CMorEffect& effect) {
    effect.PlaySpriteKind(80);
    return true;
}

// 958: CMorEffect::PlaySpriteKind(81); goes on.
bool HighCase958(CMorEffect& effect) {
    effect.PlaySpriteKind(81);
    return true;
}

// 961: CMorEffect::PlaySpriteKind(82); goes on.
bool HighCase961(CMorEffect& effect) {
    effect.PlaySpriteKind(82);
    return true;
}

// 962: CMorEffect::PlaySpriteKind(83); goes on.
bool HighCase962(CMorEffect& effect) {
    effect.PlaySpriteKind(83);
    return true;
}

// 963: owner colour (105, 105, 105) on every frame; goes on.
bool HighCase963(CMorEffect& effect) {
    effect.RunSteadyColourFamily();
    return true;
}

// 969: CMorEffect::NoteStream("effect\melody_a.bmp", 1);
// CMorEffect::NoteStream("effect\melody_b.bmp", 1); CMorEffect::NoteStream("effect\melody_a.bmp",
// 1); CMorEffect::NoteStream("effect\melody_b.bmp", 1); goes on.
bool HighCase969(CMorEffect& effect) {
    effect.NoteStream("effect\\melody_a.bmp", 1);
    effect.NoteStream("effect\\melody_b.bmp", 1);
    effect.NoteStream("effect\\melody_a.bmp", 1);
    effect.NoteStream("effect\\melody_b.bmp", 1);
    return true;
}

// 1003: level; goes on.
bool HighCase1003(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 1004: after-image copies of the owner; goes on.
bool HighCase1004(CMorEffect& effect) {
    effect.OwnerAfterImageCopy();
    return true;
}

// 1015: at frame 0: refresh, sound "effect\p_success.wav"; ends with clip step (0, -80, 0).
bool HighCase1015(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\p_success.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 1016, 1017, 1018: at frame 0: refresh, sound "effect\p_failed.wav"; ends with clip step (0, -80, 0).
bool HighCase1016(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\p_failed.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 1026: CMorEffect::PlaySpriteKind(84); goes on.
bool HighCase1026(CMorEffect& effect) {
    effect.PlaySpriteKind(84);
    return true;
}

// 1028: CMorEffect::PlaySpriteKind(85); goes on.
bool HighCase1028(CMorEffect& effect) {
    effect.PlaySpriteKind(85);
    return true;
}

// 1030: CMorEffect::LaunchWideCloudStrike(); goes on.
bool HighCase1030(CMorEffect& effect) {
    effect.LaunchWideCloudStrike();
    return true;
}

// 1032: CMorEffect::GuardShell("effect\guardK.tga", 3); goes on.
bool HighCase1032(CMorEffect& effect) {
    effect.GuardShell("effect\\guardK.tga", 3);
    return true;
}

// 1037: owner colour (251, 200, 4) on every frame; goes on.
bool HighCase1037(CMorEffect& effect) {
    effect.RunSteadyColourFamily();
    return true;
}

// 1038: every frame 50 x CMorEffect::WeddingSparkles("effect\white02.bmp", 1); goes on.
bool HighCase1038(CMorEffect& effect) {
    for (int32_t n = 0; n < 50; ++n) {
        effect.WeddingSparkles("effect\\white02.bmp", 1);
    }
    return true;
}

// 1040: nothing else; ends with clip step (0, 40, 0).
bool HighCase1040(CMorEffect& effect) { return effect.PlayClip(0.0f, 40.0f, 0.0f); }

// 1041: CMorEffect::PlaySpriteKind(86); goes on.
bool HighCase1041(CMorEffect& effect) {
    effect.PlaySpriteKind(86);
    return true;
}

// 1042: at frame 0: sound "effect\all_full_throttle.wav" (no refresh); ends with clip step (0, -80, 0).
bool HighCase1042(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("effect\\all_full_throttle.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 1043: at frame 0: sound "effect\sr_flashcombo.wav" (no refresh); ends with clip step (0, -80, 0).
bool HighCase1043(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("effect\\sr_flashcombo.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 1044: at frame 0: sound "effect\rk_luxanima.wav" (no refresh); ends with clip step (0, -80, 0).
bool HighCase1044(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("effect\\rk_luxanima.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 1045: every frame 30 x CMorEffect::MapAmbience(5); goes on.
bool HighCase1045(CMorEffect& effect) {
    for (int32_t n = 0; n < 30; ++n) {
        effect.MapAmbience(5);
    }
    return true;
}

// 1046: at frame 0: sound "effect\so_elemental_shield.wav" (no refresh); ends with clip step (0, -80, 0).
bool HighCase1046(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("effect\\so_elemental_shield.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 1047: at frame 0: sound "effect\ab_offertorium.wav" (no refresh); ends with clip step (0, -80, 0).
bool HighCase1047(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("effect\\ab_offertorium.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 1048: nothing else; ends with clip step (0, 0, 0).
bool HighCase1048(CMorEffect& effect) { return effect.PlayClip(0.0f, 0.0f, 0.0f); }

// 1049: at frame 0: sound "effect\gn_illusiondoping.wav" (no refresh); ends with clip step (0, -80, 0).
bool HighCase1049(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.PlayScriptSound("effect\\gn_illusiondoping.wav");
    }
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

// 1050: nothing else; ends with clip step (0, -25, 0).
bool HighCase1050(CMorEffect& effect) { return effect.PlayClip(0.0f, -25.0f, 0.0f); }

// 1051: four rotating textures; goes on.
bool HighCase1051(CMorEffect& effect) {
    effect.FourRotatingTextures();
    return true;
}

// 1052: CMorEffect::RedStreaks(1); goes on.
bool HighCase1052(CMorEffect& effect) {
    effect.RedStreaks(1);
    return true;
}

// 1053: CMorEffect::PlaySpriteKind(87); goes on.
bool HighCase1053(CMorEffect& effect) {
    effect.PlaySpriteKind(87);
    return true;
}

// 1054: CMorEffect::PlaySpriteKind(88); goes on.
bool HighCase1054(CMorEffect& effect) {
    effect.PlaySpriteKind(88);
    return true;
}

// 1057: nothing else; ends with clip step (0, -5 - owner's effect height, 0).
bool HighCase1057(CMorEffect& effect) {
    // The clip stands 5 above the height at which effects are drawn on the owner.
    float height = 0.0f;
    if (const auto* actor = dynamic_cast<const CGameActor*>(effect.m_owner); actor != nullptr) {
        height = static_cast<float>(actor->GetEffectHeightOffset());
    }
    return effect.PlayClip(0.0f, -5.0f - height, 0.0f);
}

// 1065: steady colour; goes on.
bool HighCase1065(CMorEffect& effect) {
    effect.RunSteadyColourFamily();
    return true;
}

// 1072: at frame 0: refresh, sound "effect\T_회피2.wav"; level; goes on.
bool HighCase1072(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\T_회피2.wav");
    }
    effect.RunLevelFamily();
    return true;
}

// 1081: CMorEffect::AfterimageChase(); goes on.
bool HighCase1081(CMorEffect& effect) {
    effect.AfterimageChase();
    return true;
}

// 1082: at frame 20: refresh, sound "effect\기공포.wav"; steady colour; every frame
// CMorEffect::SonicSlash(2); goes on.
bool HighCase1082(CMorEffect& effect) {
    if (effect.m_stateCnt == 20) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\기공포.wav");
    }
    effect.RunSteadyColourFamily();
    effect.SonicSlash(2);
    return true;
}

// 1088: CMorEffect::FadingRing("effect\ring_yellow.tga", 4); goes on.
bool HighCase1088(CMorEffect& effect) {
    effect.FadingRing("effect\\ring_yellow.tga", 4);
    return true;
}

// 1115: every frame 40 x (CMorEffect::MapAmbience(11), (12), (13), (14)); goes on.
bool HighCase1115(CMorEffect& effect) {
    for (int32_t n = 0; n < 40; ++n) {
        effect.MapAmbience(11);
        effect.MapAmbience(12);
        effect.MapAmbience(13);
        effect.MapAmbience(14);
    }
    return true;
}

// 1120: CMorEffect::PlaySpriteKind(90); goes on.
bool HighCase1120(CMorEffect& effect) {
    effect.PlaySpriteKind(90);
    return true;
}

// 1122: frame loop; every frame CMorEffect::ShockPulse("effect\emp shock.tga", 0); goes on.
bool HighCase1122(CMorEffect& effect) {
    effect.FrameLoop();
    effect.ShockPulse("effect\\emp shock.tga", 0);
    return true;
}

// 1131: frame loop; steady colour; goes on.
bool HighCase1131(CMorEffect& effect) {
    effect.FrameLoop();
    effect.RunSteadyColourFamily();
    return true;
}

// 1132: at frame 0: refresh, sound "effect\mon_금강불괴.wav"; goes on.
bool HighCase1132(CMorEffect& effect) {
    if (effect.m_stateCnt == 0) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\mon_금강불괴.wav");
    }
    return true;
}

// 1135: CMorEffect::CountedSpheres(4); goes on.
bool HighCase1135(CMorEffect& effect) {
    effect.CountedSpheres(4);
    return true;
}

// 1145: every frame 65 x CMorEffect::MapAmbience(15); goes on.
bool HighCase1145(CMorEffect& effect) {
    for (int32_t n = 0; n < 65; ++n) {
        effect.MapAmbience(15);
    }
    return true;
}

// 1148: owner colour (220, 150, 0) on every frame; goes on.
bool HighCase1148(CMorEffect& effect) {
    effect.RunSteadyColourFamily();
    return true;
}

// 1149: CMorEffect::GuardShell("effect\guardK.tga", 4); goes on.
bool HighCase1149(CMorEffect& effect) {
    effect.GuardShell("effect\\guardK.tga", 4);
    return true;
}

// 1150: every frame 30 x CMorEffect::WhiteMotes("effect\whitelight.tga", 1); for a = 0, 90, 180 and
// 270: CMorEffect::LaunchPeongPuff with (a, 1) for "effect\peong1.tga", "effect\peong2.tga",
// "effect\peong3.tga" and "effect\peong2.tga"; goes on.
bool HighCase1150(CMorEffect& effect) {
    for (int32_t n = 0; n < 30; ++n) {
        effect.WhiteMotes("effect\\whitelight.tga", 1);
    }
    static constexpr const char* kPuffs[] = {
        "effect\\peong1.tga",
        "effect\\peong2.tga",
        "effect\\peong3.tga",
        "effect\\peong2.tga",
    };
    for (const int32_t angle : {0, 90, 180, 270}) {
        for (const char* texture : kPuffs) effect.PeongBurst(texture, angle, 1);
    }
    return true;
}

// 1185: CMorEffect::RingColumn("effect\ring_red.tga", 1); goes on.
bool HighCase1185(CMorEffect& effect) {
    effect.RingColumn("effect\\ring_red.tga", 1);
    return true;
}

// 1195: at frame 0: refresh, sound "effect\EF_BeginSpell.wav"; spin; goes on.
bool HighCase1195(CMorEffect& effect) {
    // The spin family refreshes and plays the frame-0 sound itself, before its condition.
    effect.RunSpinFamily();
    return true;
}

// 1204: CMorEffect::RisingColumn(99); goes on.
bool HighCase1204(CMorEffect& effect) {
    effect.RisingColumn(99);
    return true;
}

// 1205: CMorEffect::TargetRingSetBlue(); goes on.
bool HighCase1205(CMorEffect& effect) {
    effect.TargetRingSetBlue();
    return true;
}

// 1206: at frames 5, 20, 35, 50 and 65: refresh, rising sound "effect\T_날라차기.wav"; every frame
// CMorEffect::WindSpiral("effect\270바람.tga", 4), CMorEffect::WindSpiral("effect\270바람.tga", 5);
// goes on.
bool HighCase1206(CMorEffect& effect) {
    if (effect.m_stateCnt == 5 || effect.m_stateCnt == 20 || effect.m_stateCnt == 35 ||
        effect.m_stateCnt == 50 || effect.m_stateCnt == 65) {
        effect.RefreshFromOwner();
        effect.PlayListenerSound("effect\\T_날라차기.wav", RisingSoundHeight(effect.m_stateCnt));
    }
    effect.WindSpiral("effect\\270바람.tga", 4);
    effect.WindSpiral("effect\\270바람.tga", 5);
    return true;
}

// 1207: CMorEffect::SpiralBurst(1); steady colour; goes on.
bool HighCase1207(CMorEffect& effect) {
    effect.SpiralBurst(1);
    effect.RunSteadyColourFamily();
    return true;
}

// 1208: CMorEffect::SpiralBurst(2); steady colour; goes on.
bool HighCase1208(CMorEffect& effect) {
    effect.SpiralBurst(2);
    effect.RunSteadyColourFamily();
    return true;
}

// 1209: blink; goes on.
bool HighCase1209(CMorEffect& effect) {
    effect.RunBlinkFamily();
    return true;
}

// 1210: CMorEffect::TargetLinkCloud(0); goes on.
bool HighCase1210(CMorEffect& effect) {
    effect.TargetLinkCloud(0);
    return true;
}

// 1224: at frame 5: refresh, sound "effect\mon_침투경.wav"; level; goes on.
bool HighCase1224(CMorEffect& effect) {
    if (effect.m_stateCnt == 5) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\mon_침투경.wav");
    }
    effect.RunLevelFamily();
    return true;
}

// 1240: CMorEffect::PlayDigitalSpace(1240); goes on.
bool HighCase1240(CMorEffect& effect) {
    effect.PlayDigitalSpace(1240);
    return true;
}

// 1286: rain of the storm; goes on.
bool HighCase1286(CMorEffect& effect) {
    effect.StormRain();
    return true;
}

// 1365: at frame 5: refresh, sound "effect\T_회오리차기.wav"; spin; goes on.
bool HighCase1365(CMorEffect& effect) {
    if (effect.m_stateCnt == 5) {
        effect.RefreshFromOwner();
        effect.PlayScriptSound("effect\\T_회오리차기.wav");
    }
    effect.RunSpinFamily();
    return true;
}

// 1399: CMorEffect::StoneField(); goes on.
bool HighCase1399(CMorEffect& effect) {
    effect.StoneField();
    return true;
}

// 1409: every frame 4 x (CMorEffect::LineFanYellow(0), CMorEffect::LineFanYellow(1)); goes on.
bool HighCase1409(CMorEffect& effect) {
    for (int32_t n = 0; n < 4; ++n) {
        effect.LineFanYellow(0);
        effect.LineFanYellow(1);
    }
    return true;
}

// 1418: spell ring; goes on.
bool HighCase1418(CMorEffect& effect) {
    effect.RunSpellRingFamily();
    return true;
}

// 1420: level; goes on.
bool HighCase1420(CMorEffect& effect) {
    effect.RunLevelFamily();
    return true;
}

// 1448: frost runes; goes on.
bool HighCase1448(CMorEffect& effect) {
    effect.FrostRunes();
    return true;
}

// 1449: casting circle; goes on.
bool HighCase1449(CMorEffect& effect) {
    effect.RunCastingCircleFamily();
    return true;
}

// 1525: CMorEffect::MarkerLayer("effect\Buff_Prison.bmp", 31); goes on.
bool HighCase1525(CMorEffect& effect) {
    effect.MarkerLayer("effect\\Buff_Prison.bmp", 31);
    return true;
}

// 1531: CMorEffect::PlaySpriteKind(91); goes on.
bool HighCase1531(CMorEffect& effect) {
    effect.PlaySpriteKind(91);
    return true;
}

// 1545: steady colour; goes on.
bool HighCase1545(CMorEffect& effect) {
    effect.RunSteadyColourFamily();
    return true;
}

// 1556: spell rings; goes on.
bool HighCase1556(CMorEffect& effect) {
    effect.RunSpellRingFamily();
    return true;
}

// 1560: spell rings; goes on.
bool HighCase1560(CMorEffect& effect) {
    effect.RunSpellRingFamily();
    return true;
}

// 1565: spell rings; goes on.
bool HighCase1565(CMorEffect& effect) {
    effect.RunSpellRingFamily();
    return true;
}

// 1568: every frame 2 x (CMorEffect::LineFanTextured with 10 and 11 for
// "effect\new_crossimpact\new_crossimpact_line\line_pitch.tga", then 10 and 11 for
// "effect\new_crossimpact\new_crossimpact_line\line_red.tga"), from the "effect\mineffect\" folder when the
// minimal-effect flag is 1; goes on.
bool HighCase1568(CMorEffect& effect) {
    const std::string pitch =
        CMorEffect::MinimalEffectPath("effect\\new_crossimpact\\new_crossimpact_line\\line_pitch.tga");
    const std::string red =
        CMorEffect::MinimalEffectPath("effect\\new_crossimpact\\new_crossimpact_line\\line_red.tga");
    for (int32_t n = 0; n < 2; ++n) {
        effect.LineFanTextured(10, pitch.c_str());
        effect.LineFanTextured(11, pitch.c_str());
        effect.LineFanTextured(10, red.c_str());
        effect.LineFanTextured(11, red.c_str());
    }
    return true;
}

// 1569: every frame CMorEffect::MelodyNote("effect\new_reverberation\melody_a.bmp", 2) (the
// "effect\mineffect\" folder when the minimal-effect flag is 1), CMorEffect::LaunchGroundRingsSized(28); goes
// on.
bool HighCase1569(CMorEffect& effect) {
    effect.MelodyNote(CMorEffect::MinimalEffectPath("effect\\new_reverberation\\melody_a.bmp").c_str(), 2);
    effect.LaunchGroundRingsSized(28);
    return true;
}

// 1575: every frame 4 x (CMorEffect::LineFanTextured(10, "effect\new_gateofhell\line_hell.tga"),
// CMorEffect::LineFanTextured(11, the same)), from the "effect\mineffect\" folder when the minimal-effect
// flag is 1; goes on.
bool HighCase1575(CMorEffect& effect) {
    const std::string line = CMorEffect::MinimalEffectPath("effect\\new_gateofhell\\line_hell.tga");
    for (int32_t n = 0; n < 4; ++n) {
        effect.LineFanTextured(10, line.c_str());
        effect.LineFanTextured(11, line.c_str());
    }
    return true;
}

// 1584: every frame CMorEffect::LineBeam(2,
// "effect\new_metalicsound\new_metalicsound_line\met_damege_line_1.tga"), CMorEffect::LaunchNoteFlight
// with kind 2 for "effect\new_metalicsound\new_metalicsound_icon\met_particle_1.tga",
// "effect\new_metalicsound\new_metalicsound_icon\met_particle_2.tga" and
// "effect\new_metalicsound\new_metalicsound_icon\met_particle_3.tga", all from the "effect\mineffect\" folder
// when the minimal-effect flag is 1; goes on.
bool HighCase1584(CMorEffect& effect) {
    effect.LineBeam(2, CMorEffect::MinimalEffectPath(
                           "effect\\new_metalicsound\\new_metalicsound_line\\met_damege_line_1.tga")
                           .c_str());
    static constexpr const char* kParticles[] = {
        "effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_1.tga",
        "effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_2.tga",
        "effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_3.tga",
    };
    for (const char* texture : kParticles) {
        effect.LaunchNoteFlight(CMorEffect::MinimalEffectPath(texture).c_str(), 2);
    }
    return true;
}

// 1594: every frame CMorEffect::NoteStream("effect\new_reverberation\rev_note_01.tga", 3),
// CMorEffect::NoteStream("effect\new_reverberation\rev_note_02.tga", 3), from the "effect\mineffect\"
// folder when the minimal-effect flag is 1; goes on.
bool HighCase1594(CMorEffect& effect) {
    effect.NoteStream(CMorEffect::MinimalEffectPath("effect\\new_reverberation\\rev_note_01.tga").c_str(), 3);
    effect.NoteStream(CMorEffect::MinimalEffectPath("effect\\new_reverberation\\rev_note_02.tga").c_str(), 3);
    return true;
}

// 1600: CMorEffect::GuardShell("effect\guardK.tga", 5); goes on.
bool HighCase1600(CMorEffect& effect) {
    effect.GuardShell("effect\\guardK.tga", 5);
    return true;
}

// 1601: CMorEffect::MarkerLayer("effect\마법진1-3.bmp", 32); goes on.
bool HighCase1601(CMorEffect& effect) {
    effect.MarkerLayer("effect\\마법진1-3.bmp", 32);
    return true;
}

// 1602, 1603, 1604, 1605, 1606: plant monsters; goes on.
bool HighCase1602(CMorEffect& effect) {
    effect.PlantMonster();
    return true;
}

// 1655: CMorEffect::LaunchGroundRingsSized(29); goes on.
bool HighCase1655(CMorEffect& effect) {
    effect.LaunchGroundRingsSized(29);
    return true;
}

// 1656: CMorEffect::BubbleColumn(45, empty, 9); goes on.
bool HighCase1656(CMorEffect& effect) {
    effect.BubbleColumn(45, "", 9);
    return true;
}

// 1664: casting circle; goes on.
bool HighCase1664(CMorEffect& effect) {
    effect.RunCastingCircleFamily();
    return true;
}

// 1677: spell rings; goes on.
bool HighCase1677(CMorEffect& effect) {
    effect.RunSpellRingFamily();
    return true;
}

// 1678: CMorEffect::LaunchSonicWave("effect\new_sonicwave\new_sonicwave\son_wave_01.tga", 1);
// CMorEffect::LaunchSonicWave("effect\new_sonicwave\new_sonicwave\son_wave_00.tga", 0); goes on.
bool HighCase1678(CMorEffect& effect) {
    effect.LaunchSonicWave("effect\\new_sonicwave\\new_sonicwave\\son_wave_01.tga", 1);
    effect.LaunchSonicWave("effect\\new_sonicwave\\new_sonicwave\\son_wave_00.tga", 0);
    return true;
}

// 1709: casting circle; goes on.
bool HighCase1709(CMorEffect& effect) {
    effect.RunCastingCircleFamily();
    return true;
}

}  // namespace

const std::vector<EffectCaseRow>& HighRangeCaseRows() {
    static const std::vector<EffectCaseRow> rows = {
        {{491, 492, 507, 508, 646, 649, 670, 699, 704, 705, 706, 709, 721, 731, 987, 988, 1006},
         "clip step (0, -80, 0)",
         &HighCase491},
        {{493}, "CMorEffect::EnchantPoison(); blink", &HighCase493},
        {{494}, "CMorEffect::ThrowBoomerang(\"effect\\토마.bmp\")", &HighCase494},
        {{495},
         "at frames 1, 11, 21 and 31: refresh, sound \"effect\\복호격.wav\"; every frame 4 x "
         "(CMorEffect::ScatterIcons(\"effect\\shield.bmp\", 5.0, 0), "
         "CMorEffect::ScatterIcons(\"effect\\sword.bmp\", 9.0, 0))",
         &HighCase495},
        {{496}, "CMorEffect::HolyShell(\"effect\\a01.bmp\"); blink", &HighCase496},
        {{497},
         "CMorEffect::FallingIcon(\"유저인터페이스\\item\\레드슬림포션.bmp\", 1); "
         "CMorEffect::Blast(\"effect\\bbbb.bmp\", -16, 1)",
         &HighCase497},
        {{498},
         "CMorEffect::FallingIcon(\"유저인터페이스\\item\\옐로우슬림포션.bmp\", 2); "
         "CMorEffect::Blast(\"effect\\bbbb.bmp\", -16, 2)",
         &HighCase498},
        {{499},
         "CMorEffect::FallingIcon(\"유저인터페이스\\item\\화이트슬림포션.bmp\", 3); "
         "CMorEffect::Blast(\"effect\\bbbb.bmp\", -16, 0)",
         &HighCase499},
        {{500}, "blink", &HighCase500},
        {{501}, "at frame 0: refresh, sound \"effect\\EF_BeginSpell.wav\"; spin", &HighCase501},
        {{502}, "at frame 0: refresh, sound \"effect\\EF_BeginSpell.wav\"; blink", &HighCase502},
        {{503},
         "every frame: refresh; at frame 0: sound \"effect\\T_캐스팅.wav\"; at frame 145: sound "
         "\"effect\\T_영혼.wav\" below the effect; every frame "
         "CMorEffect::WhiteLightPillar(\"effect\\whitelight.tga\"), CMorEffect::SoulLetters()",
         &HighCase503},
        {{504}, "CMorEffect::CountedSpheres(1)", &HighCase504},
        {{505}, "at frame 0: sound \"effect\\priest_suffragium.wav\" (no refresh); blink", &HighCase505},
        {{506}, "CMorEffect::WhiteLightBurst(\"effect\\whitelight.tga\", 0)", &HighCase506},
        {{509}, "CMorEffect::SpriteBurst(2)", &HighCase509},
        {{510}, "CMorEffect::AsuraGlyphs(1)", &HighCase510},
        {{512},
         "as 835, and at frame 44 after the view shake: refresh, sound \"effect\\연주붕격.wav\"",
         &HighCase512},
        {{513}, "CMorEffect::TargetMark()", &HighCase513},
        {{514}, "CMorEffect::WideRing(\"effect\\ring_blue.tga\")", &HighCase514},
        {{515}, "every frame 80 x CMorEffect::MapAmbience(3)", &HighCase515},
        {{516}, "every frame 80 x CMorEffect::MapAmbience(4)", &HighCase516},
        {{517}, "CMorEffect::RandomTiltRing(\"effect\\white02.bmp\")", &HighCase517},
        {{518},
         "at frame 30: refresh, sound \"effect\\wizard_fire_pillar_b.wav\"; every frame 4 x "
         "CMorEffect::FirePillarFlares(\"effect\\whitelight.tga\", 0)",
         &HighCase518},
        {{519}, "CMorEffect::SpriteBurst(3)", &HighCase519},
        {{520}, "CMorEffect::BoomerangSpin(\"effect\\shield_boomerang.bmp\")", &HighCase520},
        {{521}, "blink", &HighCase521},
        {{522}, "CMorEffect::StoneAndIceShards()", &HighCase522},
        {{523}, "CMorEffect::MarkerLayer(\"effect\\Tarot01.tga\", 1)", &HighCase523},
        {{524}, "CMorEffect::MarkerLayer(\"effect\\Tarot02.tga\", 1)", &HighCase524},
        {{525}, "CMorEffect::MarkerLayer(\"effect\\Tarot03.tga\", 1)", &HighCase525},
        {{526}, "CMorEffect::MarkerLayer(\"effect\\Tarot04.tga\", 1)", &HighCase526},
        {{527}, "CMorEffect::MarkerLayer(\"effect\\Tarot05.tga\", 1)", &HighCase527},
        {{528}, "CMorEffect::MarkerLayer(\"effect\\Tarot06.tga\", 1)", &HighCase528},
        {{529}, "CMorEffect::MarkerLayer(\"effect\\Tarot07.tga\", 1)", &HighCase529},
        {{530}, "CMorEffect::MarkerLayer(\"effect\\Tarot08.tga\", 1)", &HighCase530},
        {{531}, "CMorEffect::MarkerLayer(\"effect\\Tarot09.tga\", 1)", &HighCase531},
        {{532}, "CMorEffect::MarkerLayer(\"effect\\Tarot10.tga\", 1)", &HighCase532},
        {{533}, "CMorEffect::MarkerLayer(\"effect\\Tarot11.tga\", 1)", &HighCase533},
        {{534}, "CMorEffect::MarkerLayer(\"effect\\Tarot12.tga\", 1)", &HighCase534},
        {{535}, "CMorEffect::MarkerLayer(\"effect\\Tarot13.tga\", 1)", &HighCase535},
        {{536}, "CMorEffect::MarkerLayer(\"effect\\Tarot14.tga\", 1)", &HighCase536},
        {{537},
         "at frame 5: view shake; every frame CMorEffect::FireWallRings(\"effect\\ring_black.tga\")",
         &HighCase537},
        {{538}, "blink", &HighCase538},
        {{539},
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\화염병.bmp\", 10); "
         "CMorEffect::ThrowItem(\"유저인터페이스\\item\\염산병.bmp\", 11)",
         &HighCase539},
        {{540}, "level", &HighCase540},
        {{541}, "CMorEffect::ThrowItem(\"유저인터페이스\\item\\버서크포션.bmp\", 1)", &HighCase541},
        {{542}, "level", &HighCase542},
        {{543}, "level; every frame CMorEffect::PokMotes(\"effect\\white02.bmp\", 1)", &HighCase543},
        {{544, 1398}, "level", &HighCase544},
        {{545}, "CMorEffect::SpriteBurst(4)", &HighCase545},
        {{546}, "CMorEffect::PokMotes(\"effect\\white02.bmp\", 2)", &HighCase546},
        {{547},
         "at frame 10: refresh, sound \"effect\\T_바람마법.wav\"; every frame "
         "CMorEffect::WindBlades(\"effect\\270바람.tga\")",
         &HighCase547},
        {{548}, "level", &HighCase548},
        {{549}, "level", &HighCase549},
        {{550}, "level", &HighCase550},
        {{551}, "CMorEffect::RisingColumn(0)", &HighCase551},
        {{552}, "CMorEffect::TargetRingSet(\"effect\\ring_blue.tga\")", &HighCase552},
        {{553},
         "at frames 5, 20, 35, 50 and 65: refresh, rising sound \"effect\\T_날라차기.wav\"; every frame "
         "CMorEffect::WindSpiral(\"effect\\270바람.tga\", 0), "
         "CMorEffect::WindSpiral(\"effect\\270바람.tga\", 1)",
         &HighCase553},
        {{554}, "CMorEffect::MarkerLayer(\"effect\\freeze_a.bmp\", 2)", &HighCase554},
        {{555},
         "at frame 0: refresh, sound \"effect\\T_에너지방출.wav\"; every frame "
         "CMorEffect::RisingColumn(1)",
         &HighCase555},
        {{556}, "CMorEffect::ThunderBallSparks(\"effect\\thunder_ball_0001.bmp\", 1)", &HighCase556},
        {{557}, "CMorEffect::WaterfallLayers(0, 0, 0)", &HighCase557},
        {{558}, "CMorEffect::WaterfallLayers(1, 0, 0)", &HighCase558},
        {{559}, "CMorEffect::WaterfallLayers(0, 1, 0)", &HighCase559},
        {{560}, "CMorEffect::WaterfallLayers(1, 1, 0)", &HighCase560},
        {{561}, "CMorEffect::WarpRingsLow(0)", &HighCase561},
        {{562}, "CMorEffect::WarpRingsLow(1)", &HighCase562},
        {{563}, "view shake on frames below 100 divisible by 5", &HighCase563},
        {{564}, "CMorEffect::RedCastingCircles(\"effect\\ring_red.tga\")", &HighCase564},
        {{565}, "at frame 0: refresh, sound \"effect\\h_moonlight_1.wav\"", &HighCase565},
        {{566}, "at frame 0: refresh, sound \"effect\\h_moonlight_2.wav\"", &HighCase566},
        {{567}, "at frame 0: refresh, sound \"effect\\h_moonlight_3.wav\"", &HighCase567},
        {{568}, "at frame 0: refresh, sound \"levelup.wav\"", &HighCase568},
        {{569, 603, 717, 959, 960, 964, 965, 966, 967, 975, 1019, 1020, 1021, 1029, 1031, 1033, 1055},
         "nothing but the clip step",
         &HighCase569},
        {{570}, "CMorEffect::PlaySpriteKind(0)", &HighCase570},
        {{571}, "CMorEffect::PlaySpriteKind(1)", &HighCase571},
        {{572},
         "at frame 10: refresh, sound \"effect\\T_따듯한마법.wav\"; every frame "
         "CMorEffect::PokMotes(\"effect\\white02.bmp\", 3)",
         &HighCase572},
        {{573}, "every frame 80 x CMorEffect::ItemRain(0)", &HighCase573},
        {{574}, "every frame 80 x CMorEffect::ItemRain(1)", &HighCase574},
        {{575}, "every frame 80 x CMorEffect::ItemRain(2)", &HighCase575},
        {{576}, "CMorEffect::PlaySpriteKind(2)", &HighCase576},
        {{577}, "CMorEffect::PlaySpriteKind(3)", &HighCase577},
        {{578}, "CMorEffect::PlaySpriteKind(4)", &HighCase578},
        {{579}, "CMorEffect::PlaySpriteKind(5)", &HighCase579},
        {{580}, "CMorEffect::PlaySpriteKind(6)", &HighCase580},
        {{581}, "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 11)", &HighCase581},
        {{582}, "CMorEffect::AngelSprites(11); CMorEffect::AngelSprites(10)", &HighCase582},
        {{583}, "CMorEffect::PlaySpriteKind(7)", &HighCase583},
        {{584},
         "at frame 5: refresh, sound \"effect\\풀버스터.wav\"; every frame CMorEffect::PlaySpriteKind(8)",
         &HighCase584},
        {{585}, "CMorEffect::PlaySpriteKind(9)", &HighCase585},
        {{586}, "CMorEffect::PlaySpriteKind(10)", &HighCase586},
        {{587}, "CMorEffect::PlaySpriteKind(11)", &HighCase587},
        {{588}, "CMorEffect::PlaySpriteKind(12)", &HighCase588},
        {{589}, "CMorEffect::PlaySpriteKind(13)", &HighCase589},
        {{590}, "at frame 15: CMorEffect::BlueCircle(0), CMorEffect::BlueCircle(45)", &HighCase590},
        {{592}, "every frame 80 x CMorEffect::MapAmbience(5)", &HighCase592},
        {{593, 594, 595, 596, 597, 598}, "at frame 0: refresh, sound \"_heal_effect.wav\"", &HighCase593},
        {{599}, "at frame 5: sound \"effect\\EF_BeginSpell.wav\" (no refresh); blink", &HighCase599},
        {{600}, "CMorEffect::ThrowItem(\"유저인터페이스\\item\\베넘나이프.bmp\", 3)", &HighCase600},
        {{601}, "circling sight sprites", &HighCase601},
        {{602}, "at frame 20: refresh, sound \"effect\\ef_hit6.wav\"; level", &HighCase602},
        {{604}, "CMorEffect::HoldSprite(2)", &HighCase604},
        {{605}, "message 109 to the owner", &HighCase605},
        {{606}, "CMorEffect::DirectionalSprite(2)", &HighCase606},
        {{607}, "CMorEffect::DirectionalSprite(1)", &HighCase607},
        {{608}, "at frame 45: refresh, sound \"_heal_effect.wav\"", &HighCase608},
        {{609}, "at frame 50: refresh, sound \"caramel_die.wav\"", &HighCase609},
        {{610},
         "at frame 0: refresh, sound \"_heal_effect.wav\"; every frame "
         "CMorEffect::MarkerLayer(\"effect\\success.bmp\", 3)",
         &HighCase610},
        {{611},
         "at frame 0: refresh, sound \"caramel_die.wav\"; every frame "
         "CMorEffect::MarkerLayer(\"effect\\failed.bmp\", 3)",
         &HighCase611},
        {{612}, "CMorEffect::PlaySpriteKind(14); clip step (0, -80, 0)", &HighCase612},
        {{613}, "CMorEffect::ThrowItem(\"유저인터페이스\\item\\수리검.bmp\", 3)", &HighCase613},
        {{614}, "CMorEffect::ThrowItem(\"유저인터페이스\\item\\쿠나이_독.bmp\", 3)", &HighCase614},
        {{615}, "CMorEffect::ThrowItem(\"유저인터페이스\\item\\풍마_열화.bmp\", 3)", &HighCase615},
        {{616}, "CMorEffect::ThrowItem(\"effect\\coin_a.bmp\", 3)", &HighCase616},
        {{617}, "CMorEffect::AfterimageSlow()", &HighCase617},
        {{618},
         "CMorEffect::FireArrowPetals(); CMorEffect::SpinArcs(\"effect\\alpha_center.tga\", i, 2) "
         "for i = 0 and 1",
         &HighCase618},
        {{619}, "CMorEffect::EarthSpike(2)", &HighCase619},
        {{620}, "CMorEffect::TallRing(\"effect\\ring_blue.tga\", 14)", &HighCase620},
        {{621},
         "at frame 0: refresh, sound \"effect\\풍인.wav\"; every frame, for i = 0 to m_level - 1, "
         "CMorEffect::WindSeal(\"effect\\270바람.tga\", i modulo 2)",
         &HighCase621},
        {{622}, "storm sprite", &HighCase622},
        {{623},
         "at frame 28: refresh, sound \"effect\\피어싱샷.wav\"; every frame 4 x "
         "(CMorEffect::LineBurst(20), CMorEffect::LineBurst(21))",
         &HighCase623},
        {{624},
         "at frame 1: refresh, sound \"effect\\t_바람방출.wav\"; every frame "
         "CMorEffect::WindBurst(\"effect\\270바람.tga\")",
         &HighCase624},
        {{625}, "level", &HighCase625},
        {{626}, "level", &HighCase626},
        {{627},
         "at frame 21: refresh, sound \"effect\\디스암.wav\"; every frame CMorEffect::LaunchSpinningItem "
         "with 5.0 and 0 for \"유저인터페이스\\item\\골드룩스.bmp\", \"유저인터페이스\\item\\더개리슨.bmp\", "
         "\"유저인터페이스\\item\\더블샷건.bmp\" and \"유저인터페이스\\item\\더스크.bmp\"",
         &HighCase627},
        {{628},
         "at frame 0: refresh, sound \"effect\\더스트샷.wav\"; every frame "
         "CMorEffect::SpinArcs(\"effect\\alpha_center.tga\", i, 5) for i = 0 to 5",
         &HighCase628},
        {{629}, "CMorEffect::CountedSpheres(3)", &HighCase629},
        {{630},
         "at frame 0: refresh, sound \"effect\\그림자베기.wav\"; every frame "
         "CMorEffect::PlaySpriteKind(15)",
         &HighCase630},
        {{631}, "CMorEffect::PlaySpriteKind(16)", &HighCase631},
        {{632},
         "at frame 0: refresh, sound \"effect\\안개베기.wav\"; every frame CMorEffect::PlaySpriteKind(17)",
         &HighCase632},
        {{633},
         "at frame 0: refresh, sound \"effect\\일섬.wav\"; every frame CMorEffect::PlaySpriteKind(18)",
         &HighCase633},
        {{634}, "CMorEffect::PlaySpriteKind(19)", &HighCase634},
        {{635}, "at frame 0: refresh, sound \"effect\\폭염룡.wav\"; clip step (0, -80, 0)", &HighCase635},
        {{636}, "at frame 0: refresh, sound \"effect\\빙정락.wav\"; clip step (0, -80, 0)", &HighCase636},
        {{637},
         "at frame 10: refresh, sound \"effect\\데스페라도.wav\"; every frame "
         "CMorEffect::PlaySpriteKind(20)",
         &HighCase637},
        {{638}, "CMorEffect::PlaySpriteKind(21)", &HighCase638},
        {{639}, "CMorEffect::PlaySpriteKind(22)", &HighCase639},
        {{640}, "CMorEffect::PlaySpriteKind(23)", &HighCase640},
        {{641}, "CMorEffect::PlaySpriteKind(24)", &HighCase641},
        {{642}, "CMorEffect::PlaySpriteKind(25)", &HighCase642},
        {{643},
         "at frame 20: refresh, sound \"effect\\래피드샤워.wav\"; every frame "
         "CMorEffect::PlaySpriteKind(26)",
         &HighCase643},
        {{644},
         "at frame 0: refresh, sound \"effect\\매지컬블릿.wav\"; every frame "
         "CMorEffect::PlaySpriteKind(27)",
         &HighCase644},
        {{645}, "CMorEffect::PlaySpriteKind(28)", &HighCase645},
        {{647}, "CMorEffect::PlaySpriteKind(29)", &HighCase647},
        {{648},
         "at frame 25: refresh, sound \"effect\\트리플액션.wav\" at the listener; every frame "
         "CMorEffect::PlaySpriteKind(30)",
         &HighCase648},
        {{650},
         "CMorEffect::MagicCircleDisc(\"effect\\mjin2.tga\", 0); "
         "CMorEffect::MagicCircleDisc(\"effect\\mjin.tga\", 1); "
         "CMorEffect::TwinRingFlat(\"effect\\pikapika2.bmp\"); "
         "CMorEffect::TripleRingLow(\"effect\\ring_blue.tga\")",
         &HighCase650},
        {{651},
         "CMorEffect::MagicCircleDisc(\"effect\\mjin2.tga\", 2), "
         "CMorEffect::MagicCircleDisc(\"effect\\mjin.tga\", 3); "
         "CMorEffect::SparkColumn(\"effect\\mpa3.tga\", i, 0) for i = 2, 4, ... 20",
         &HighCase651},
        {{652}, "message 88 to the owner", &HighCase652},
        {{653}, "message 88 to the owner", &HighCase653},
        {{654}, "message 88 to the owner", &HighCase654},
        {{655}, "level", &HighCase655},
        {{656}, "level", &HighCase656},
        {{665}, "CMorEffect::ThunderParticles()", &HighCase665},
        {{666},
         "at frame 0: refresh, sound \"effect\\earth_quake.wav\"; every frame "
         "CMorEffect::PlaySpriteKind(31); view shake at frames 0, 35 and 70",
         &HighCase666},
        {{667}, "level", &HighCase667},
        {{668},
         "at frame 1: refresh, sound \"effect\\dragonfear.wav\", view shake; clip step (0, -80, 0)",
         &HighCase668},
        {{669},
         "at frame 1: refresh, sound \"effect\\wideb.wav\"; every frame CMorEffect::ColourMark(1, "
         "255, 0, 0); clip step (0, -80, 0)",
         &HighCase669},
        {{671}, "CMorEffect::TexturedDisc(\"effect\\hanmoon1.tga\", 3)", &HighCase671},
        {{672}, "CMorEffect::TexturedDisc(\"effect\\hanmoon2.tga\", 3)", &HighCase672},
        {{673}, "CMorEffect::ColourMark(2, 0, 0, 255)", &HighCase673},
        {{674}, "CMorEffect::FloatingSymbol(\"effect\\curse.bmp\", 6)", &HighCase674},
        {{675}, "CMorEffect::GuardShell(\"effect\\guardK.tga\", 2)", &HighCase675},
        {{676},
         "every frame CMorEffect::MarkerLayer(\"effect\\blast_mine##clock.bmp\", 4); at frame 10: "
         "refresh, sound \"effect\\EF_DecAgility.wav\"",
         &HighCase676},
        {{677}, "at frame 1: refresh, sound \"effect\\wideb.wav\"; clip step (0, -80, 0)", &HighCase677},
        {{678}, "CMorEffect::PointLayers(2)", &HighCase678},
        {{679}, "CMorEffect::TripleRing(\"effect\\ring_white.tga\", 1)", &HighCase679},
        {{680}, "CMorEffect::TwinRing(\"effect\\pikapika2.bmp\", 1)", &HighCase680},
        {{681},
         "CMorEffect::MarkerLayer(\"effect\\구체2.bmp\", 12); "
         "CMorEffect::MarkerLayer(\"effect\\구체3.bmp\", 13); "
         "CMorEffect::MarkerLayer(\"effect\\구체4.bmp\", 11); "
         "CMorEffect::MarkerLayer(\"effect\\구체5.bmp\", 10)",
         &HighCase681},
        {{682}, "CMorEffect::PlaySpriteKind(32)", &HighCase682},
        {{683}, "CMorEffect::PlaySpriteKind(33)", &HighCase683},
        {{684}, "CMorEffect::PlaySpriteKind(34)", &HighCase684},
        {{685}, "CMorEffect::PlaySpriteKind(35)", &HighCase685},
        {{686}, "CMorEffect::PlaySpriteKind(36)", &HighCase686},
        {{687},
         "CMorEffect::MagicCircleDisc(\"effect\\마법진1-1.bmp\", 4); "
         "CMorEffect::MagicCircleDisc(\"effect\\마법진1-2.bmp\", 14); "
         "CMorEffect::MagicCircleDisc(\"effect\\마법진1-3.bmp\", 4)",
         &HighCase687},
        {{688},
         "CMorEffect::MagicCircleDisc(\"effect\\마법진2-1.bmp\", 4); "
         "CMorEffect::MagicCircleDisc(\"effect\\마법진2-2.bmp\", 14); "
         "CMorEffect::MagicCircleDisc(\"effect\\마법진2-3.bmp\", 4)",
         &HighCase688},
        {{689}, "CMorEffect::TorchLayer(0)", &HighCase689},
        {{690}, "CMorEffect::TorchLayer(1)", &HighCase690},
        {{691}, "CMorEffect::TorchLayer(2)", &HighCase691},
        {{692}, "CMorEffect::PointLayers(3)", &HighCase692},
        {{693}, "CMorEffect::MarkerLayer(\"effect\\glow01.bmp\", 14)", &HighCase693},
        {{694}, "CMorEffect::MarkerLayer(\"effect\\glow02.bmp\", 14)", &HighCase694},
        {{695},
         "CMorEffect::MagicCircleDisc(\"effect\\glow04.bmp\", 5); "
         "CMorEffect::SparkColumn(\"effect\\mpa3.tga\", i, 2) for i = 2, 4, ... 20",
         &HighCase695},
        {{696}, "CMorEffect::TorchLayer(3)", &HighCase696},
        {{697}, "every frame 80 x CMorEffect::MapAmbience(7)", &HighCase697},
        {{698}, "every frame 80 x CMorEffect::MapAmbience(8)", &HighCase698},
        {{700},
         "CMorEffect::MarkerLayer(\"effect\\구체12.bmp\", 12); "
         "CMorEffect::MarkerLayer(\"effect\\구체3.bmp\", 13); "
         "CMorEffect::MarkerLayer(\"effect\\구체14.bmp\", 11); "
         "CMorEffect::MarkerLayer(\"effect\\구체15.bmp\", 10)",
         &HighCase700},
        {{701}, "CMorEffect::MarkerLayer(\"effect\\glow11.bmp\", 15)", &HighCase701},
        {{702}, "CMorEffect::MarkerLayer(\"effect\\glow12b .bmp\", 14)", &HighCase702},
        {{703},
         "CMorEffect::UpperAlphaColumns(\"effect\\alpha_upper.tga\", 0); CMorEffect::PointLayers(4)",
         &HighCase703},
        {{707}, "CMorEffect::PlaySpriteKind(37)", &HighCase707},
        {{708},
         "at frame 0: sound \"effect\\wizard_stormgust.wav\" (no refresh); clip step (0, -80, 0)",
         &HighCase708},
        {{710},
         "CMorEffect::MarkerLayer(\"effect\\b.bmp\", 18); "
         "CMorEffect::MarkerLayer(\"effect\\glow02.bmp\", 16); "
         "CMorEffect::MarkerLayer(\"effect\\glow02.bmp\", 17); CMorEffect::PointLayers(5)",
         &HighCase710},
        {{711}, "CMorEffect::WaterfallLayers(0, 10, 10); 2 x CMorEffect::PointLayers(6)", &HighCase711},
        {{712},
         "CMorEffect::MarkerLayer(\"effect\\b.bmp\", 18); "
         "CMorEffect::MarkerLayer(\"effect\\glow03.bmp\", 16); "
         "CMorEffect::MarkerLayer(\"effect\\glow03.bmp\", 17); CMorEffect::PointLayers(7)",
         &HighCase712},
        {{713}, "CMorEffect::LightShafts(0)", &HighCase713},
        {{714}, "CMorEffect::LightShafts(1)", &HighCase714},
        {{715, 716},
         "CMorEffect::WallLayers(\"effect\\ring_blue.tga\", 10); "
         "CMorEffect::WallLayers(\"effect\\ring_blue.tga\", 11)",
         &HighCase715},
        {{718},
         "CMorEffect::FlameRings(1); 3 x CMorEffect::LaunchRingScatter(\"effect\\ring_white.tga\", 11)",
         &HighCase718},
        {{719}, "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 12)", &HighCase719},
        {{720},
         "at frame 20: refresh, sound \"effect\\기공포.wav\"; steady colour; CMorEffect::SonicSlash(1)",
         &HighCase720},
        {{722}, "CMorEffect::GroundFlash(7); clip step (0, -80, 0)", &HighCase722},
        {{723},
         "every frame: refresh; at frame 0: sound \"hundred.wav\"; every frame "
         "CMorEffect::DirectionalSprite(12)",
         &HighCase723},
        {{724},
         "at frame 1: refresh, sound \"effect\\wl_siennaexecrate.wav\"; every frame "
         "CMorEffect::GroundFlash(8)",
         &HighCase724},
        {{725}, "CMorEffect::GroundFlash(2)", &HighCase725},
        {{726},
         "at frame 10: refresh, sound \"effect\\t_에너지방출.wav\"; every frame "
         "CMorEffect::TextureRing(\"effect\\freeze_a.bmp\"), CMorEffect::LaunchSnowOrbs(empty, 1)",
         &HighCase726},
        {{727},
         "every frame: refresh; at frame 1: sound \"crimson_r.wav\"; clip step (0, -80, 0)",
         &HighCase727},
        {{728},
         "every frame: refresh; at frame 1: sound \"hell_in.wav\"; clip step (0, -80, 0)",
         &HighCase728},
        {{729}, "CMorEffect::PlaySpriteKind(38)", &HighCase729},
        {{730}, "CMorEffect::PlaySpriteKind(39)", &HighCase730},
        {{732}, "CMorEffect::IceWall()", &HighCase732},
        {{733},
         "at frame 20: refresh, sound \"effect\\기공포.wav\"; steady colour; CMorEffect::SonicSlash(1)",
         &HighCase733},
        {{734},
         "every frame: refresh; at frame 1: sound \"chainlight.wav\"; clip step (0, -80, 0)",
         &HighCase734},
        {{735}, "CMorEffect::CountedSpheres(10)", &HighCase735},
        {{736}, "CMorEffect::CountedSpheres(11)", &HighCase736},
        {{737}, "CMorEffect::CountedSpheres(12)", &HighCase737},
        {{738}, "CMorEffect::CountedSpheres(13)", &HighCase738},
        {{739}, "CMorEffect::PlaySpriteKind(53)", &HighCase739},
        {{740}, "CMorEffect::PlaySpriteKind(52)", &HighCase740},
        {{741}, "CMorEffect::PlaySpriteKind(51)", &HighCase741},
        {{742}, "CMorEffect::PlaySpriteKind(54)", &HighCase742},
        {{743}, "CMorEffect::PlaySpriteKind(50)", &HighCase743},
        {{744}, "CMorEffect::Cloaking()", &HighCase744},
        {{745}, "every frame: refresh; at frame 1: sound \"aimed.wav\"; clip step (0, -80, 0)", &HighCase745},
        {{746},
         "every frame: refresh; at frame 1: sound \"arrowstorm.wav\"; clip step (0, -80, 0)",
         &HighCase746},
        {{747, 748},
         "every frame: refresh; at frame 1: sound \"lauagnus.wav\"; clip step (0, -80, 0)",
         &HighCase747},
        {{749}, "every frame: refresh; clip step (0, -80, 0)", &HighCase749},
        {{750}, "steady colour", &HighCase750},
        {{751}, "CMorEffect::FireBallTriple()", &HighCase751},
        {{752}, "CMorEffect::AfterimageFast()", &HighCase752},
        {{753},
         "at frame 1: sound \"effect\\샤프슈팅.wav\" (no refresh); every frame "
         "CMorEffect::LaunchRisingOrbs(\"effect\\white02.bmp\", 1), "
         "CMorEffect::StormSwirl(\"effect\\storm2.tga\", 8)",
         &HighCase753},
        {{754}, "CMorEffect::WhiteRingPulse()", &HighCase754},
        {{755}, "CMorEffect::MarkerLayer(\"effect\\마법진1-3.bmp\", 19)", &HighCase755},
        {{756}, "nothing else", &HighCase756},
        {{757}, "CMorEffect::ShockPulse(\"effect\\emp shock.tga\", 0)", &HighCase757},
        {{758}, "CMorEffect::FlatSign(\"effect\\회전카운터1.tga\", 0, 0)", &HighCase758},
        {{759}, "CMorEffect::FlatSign(\"effect\\회전카운터2.tga\", 0, 0)", &HighCase759},
        {{760}, "CMorEffect::FlatSign(\"effect\\회전카운터3.tga\", 0, 0)", &HighCase760},
        {{761}, "CMorEffect::FlatSign(\"effect\\회전카운터4.tga\", 0, 0)", &HighCase761},
        {{762}, "CMorEffect::FlatSign(\"effect\\회전카운터5.tga\", 0, 0)", &HighCase762},
        {{763}, "CMorEffect::FlatSign(\"effect\\회전카운터6.tga\", 0, 0)", &HighCase763},
        {{764}, "CMorEffect::FlatSign(\"effect\\회전카운터7.tga\", 0, 0)", &HighCase764},
        {{765}, "CMorEffect::FlatSign(\"effect\\회전카운터8.tga\", 0, 0)", &HighCase765},
        {{766}, "CMorEffect::FlatSign(\"effect\\회전카운터9.tga\", 0, 0)", &HighCase766},
        {{767}, "CMorEffect::FlatSign(\"effect\\회전카운터10.tga\", 0, 0)", &HighCase767},
        {{768}, "blink", &HighCase768},
        {{769},
         "at frames 5, 20, 35, 50 and 65: refresh, rising sound \"effect\\T_날라차기.wav\"",
         &HighCase769},
        {{770},
         "at frames 1, 11, 21 and 31: refresh, sound \"effect\\복호격.wav\"; every frame "
         "CMorEffect::LaunchSpinningItem with 5.0 and 0 for \"유저인터페이스\\item\\루드라의활.bmp\", "
         "\"유저인터페이스\\item\\아트로스의흉기.bmp\", \"유저인터페이스\\item\\모닝스타.bmp\", "
         "\"유저인터페이스\\item\\바스타드소드.bmp\", \"유저인터페이스\\item\\글레이브.bmp\", "
         "\"유저인터페이스\\item\\블레이드휩.bmp\", \"유저인터페이스\\item\\드래곤슬레이어.bmp\" and "
         "\"유저인터페이스\\item\\배틀액스.bmp\"",
         &HighCase770},
        {{771},
         "at frame 1: sounds \"effect\\assasin_enchantpoison.wav\" and \"effect\\EF_PoisonAttack.wav\" at "
         "the listener",
         &HighCase771},
        {{772, 924}, "CMorEffect::PoisonAttack(1)", &HighCase772},
        {{773}, "CMorEffect::ColourRing(\"effect\\ring_purple.tga\", 1)", &HighCase773},
        {{774}, "CMorEffect::ThrowBoomerang(\"유저인터페이스\\item\\배틀액스.bmp\")", &HighCase774},
        {{775}, "at frame 0: refresh, sound \"effect\\EF_BeginSpell.wav\"; spin", &HighCase775},
        {{776}, "at frame 45: sound \"effect\\데스페라도.wav\" at the listener", &HighCase776},
        {{777}, "blink; every frame CMorEffect::RisingGlow(2)", &HighCase777},
        {{778}, "CMorEffect::GroundFlash(3)", &HighCase778},
        {{779}, "blink; every frame CMorEffect::RisingGlow(3)", &HighCase779},
        {{780}, "CMorEffect::GroundFlash(4)", &HighCase780},
        {{781},
         "at frame 5: refresh, sound \"effect\\MAGNETICFIELD.wav\"; every frame "
         "CMorEffect::ElecSpokes0(0, 0), CMorEffect::ElecSpokes0(0, 180)",
         &HighCase781},
        {{782}, "CMorEffect::HolyShell(\"effect\\성체강복.tga\"); blink", &HighCase782},
        {{783}, "CMorEffect::ArcBand(\"effect\\slash01.tga\", 8)", &HighCase783},
        {{784}, "CMorEffect::ArcBand(\"effect\\썬더스톰파티클.tga\", 8)", &HighCase784},
        {{785}, "CMorEffect::LaunchRisingOrbs(\"유저인터페이스\\item\\스패너.bmp\", 2)", &HighCase785},
        {{786},
         "blink; every frame CMorEffect::GroundFlash(5), "
         "CMorEffect::MarkerLayer(\"effect\\target3.bmp\", 21)",
         &HighCase786},
        {{787}, "CMorEffect::TorchToTarget(0)", &HighCase787},
        {{788}, "CMorEffect::MarkerLayer(\"effect\\베놈_상태.bmp\", 22)", &HighCase788},
        {{789}, "CMorEffect::MarkerLayer(\"effect\\빙결_상태.bmp\", 22)", &HighCase789},
        {{790}, "CMorEffect::MarkerLayer(\"effect\\발화_상태.bmp\", 22)", &HighCase790},
        {{791}, "at frame 0: sound \"ice_titan_attack.wav\" at the listener; then as 928", &HighCase791},
        {{792}, "CMorEffect::HalluImageNpc()", &HighCase792},
        {{793}, "CMorEffect::LaunchRisingOrbs(\"effect\\white02.bmp\", 3)", &HighCase793},
        {{794},
         "at frame 0: sound \"effect\\INFRAREDSCAN.wav\" at the listener; every frame "
         "CMorEffect::LaunchElectricRing(0, 0), CMorEffect::LaunchElectricRing(0, 1)",
         &HighCase794},
        {{795}, "nothing else", &HighCase795},
        {{796},
         "CMorEffect::StormSwirl(\"effect\\storm2.tga\", 10); "
         "CMorEffect::LaunchWhiteFlash(\"effect\\white01.bmp\", 0)",
         &HighCase796},
        {{797},
         "at frame 0: sound \"effect\\wl_siennaexecrate.wav\" at the listener; every frame "
         "CMorEffect::PlaySpriteKind(60)",
         &HighCase797},
        {{798}, "every frame 16 x CMorEffect::LightShards(2)", &HighCase798},
        {{799},
         "at frame 6: sound \"effect\\wl_stasis.wav\" at the listener; blink; every frame "
         "CMorEffect::Blast with kind 3 for \"effect\\thunder_ball_0001.bmp\" to "
         "\"effect\\thunder_ball_0006.bmp\" and the height offsets -10, -14, -18, -22, -26 and -30",
         &HighCase799},
        {{800}, "every frame 3 x CMorEffect::LaunchRingScatter(\"effect\\ring_red.tga\", 3)", &HighCase800},
        {{801}, "CMorEffect::IceTrail(3)", &HighCase801},
        {{802},
         "at frame 6: sound \"effect\\wl_whiteimprison.wav\" at the listener; every frame "
         "CMorEffect::WallLayers(\"effect\\alpha_down.tga\", 20), "
         "CMorEffect::WallLayers(\"effect\\alpha_down.tga\", 21)",
         &HighCase802},
        {{803}, "every frame CMorEffect::SymbolDisc(empty, 30 x i + 1, 0) for i = 0 to 9", &HighCase803},
        {{804, 970, 971, 972, 973},
         "view shake at frames 0, 40 and 80; every frame CMorEffect::LaunchTvScreenRing(4), 7 x "
         "CMorEffect::LaunchAimedRingScatter(\"effect\\ring_red.tga\", 10)",
         &HighCase804},
        {{805},
         "at frame 0: sound \"effect\\EF_BeginSpell.wav\" at the listener; random colour; every frame "
         "CMorEffect::LaunchTieredRing(25, \"effect\\ring_white.tga\", 0), CMorEffect::LaunchTieredRing(45, "
         "\"effect\\ring_white.tga\", 0)",
         &HighCase805},
        {{806}, "CMorEffect::FireRocketPunch()", &HighCase806},
        {{807},
         "at frame 0: refresh, sound \"effect\\EF_Bash.wav\"; at frame 35: sound "
         "\"effect\\rog_intimidate.wav\" (no refresh); every frame 20 x CMorEffect::LightShards(3)",
         &HighCase807},
        {{808}, "every frame CMorEffect::SymbolDisc(empty, 30 x i + 1, 2) for i = 0 to 4", &HighCase808},
        {{809}, "CMorEffect::CloakMaster()", &HighCase809},
        {{810},
         "at frame 25: sound \"effect\\triangle.wav\" (no refresh); every frame 10 x "
         "CMorEffect::LightShards(4)",
         &HighCase810},
        {{811}, "CMorEffect::LaunchFreezingSticks(\"effect\\freezing_stick.bmp\", 0)", &HighCase811},
        {{812}, "blink and the late colour; every frame CMorEffect::GroundFlash(6)", &HighCase812},
        {{813, 814, 815, 816, 817, 818},
         "CMorEffect::LaunchSparkBurst(k) with k = 0 for 813 up to 5 for 818; clip step (0, -80, 0)",
         &HighCase813},
        {{819}, "CMorEffect::TargetLinkCloud(2)", &HighCase819},
        {{820},
         "at frames 1, 11, 21 and 31: refresh, sound \"effect\\복호격.wav\"; every frame "
         "CMorEffect::LaunchSpinningItem with kind 1 and 5.0 for \"유저인터페이스\\item\\갈색반지.bmp\", "
         "\"유저인터페이스\\item\\금반지.bmp\", \"유저인터페이스\\item\\금방울.bmp\", "
         "\"유저인터페이스\\item\\꽃반지.bmp\", \"유저인터페이스\\item\\낡은펜던트.bmp\", "
         "\"유저인터페이스\\item\\눈구슬반지.bmp\", 4.0 for \"유저인터페이스\\item\\상자.bmp\" and 5.0 for "
         "\"유저인터페이스\\item\\수제초콜렛.bmp\"",
         &HighCase820},
        {{821}, "CMorEffect::LaunchWaterColumn(0)", &HighCase821},
        {{822},
         "CMorEffect::TexturedDisc(\"effect\\twirl.bmp\", 4); CMorEffect::LaunchGroundRings(0)",
         &HighCase822},
        {{823}, "level", &HighCase823},
        {{824}, "CMorEffect::HalluImage()", &HighCase824},
        {{825},
         "at frame 1: sound \"effect\\dimension.wav\" at the listener; every frame "
         "CMorEffect::GatherCloud(\"effect\\cloud11.tga\", 13), "
         "CMorEffect::TexturedDisc(\"effect\\구체15.bmp\", 4), CMorEffect::LaunchGroundRings(0)",
         &HighCase825},
        {{826}, "CMorEffect::BlackCastingCircles(2)", &HighCase826},
        {{827}, "CMorEffect::DustSheet(empty, 0, 0); CMorEffect::LaunchGroundRings(1)", &HighCase827},
        {{828},
         "every frame CMorEffect::TexturedDisc with "
         "\"effect\\new_maelstrom\\new_maelstrom\\mae_flare_00.bmp\" (10), "
         "\"effect\\new_maelstrom\\new_maelstrom\\mae_ring_00.tga\" (11) and "
         "\"effect\\new_maelstrom\\new_maelstrom\\mae_ring_01.tga\" (12), from the \"effect\\mineffect\\\" "
         "folder when the minimal-effect flag is 1",
         &HighCase828},
        {{829},
         "CMorEffect::DustSheet(empty, 1, 0); CMorEffect::DustSheet(empty, 1, 120); "
         "CMorEffect::DustSheet(empty, 1, 240); CMorEffect::LaunchGroundRings(2)",
         &HighCase829},
        {{830},
         "at frame 1: sound \"effect\\EF_BeginSpell.wav\" at the listener; every frame "
         "CMorEffect::BubbleRingsTall(45, empty, 1), CMorEffect::BubbleRingsTall(25, empty, 0)",
         &HighCase830},
        {{831},
         "CMorEffect::BubbleColumn(45, empty, 0); "
         "CMorEffect::LaunchTwinCircle(\"effect\\cir0002.bmp\", 3)",
         &HighCase831},
        {{832},
         "blink; every frame CMorEffect::LaunchBubbleRing(\"effect\\ring_white.tga\", 0)",
         &HighCase832},
        {{833}, "CMorEffect::OrbitOrbs(3)", &HighCase833},
        {{834}, "CMorEffect::GreenCircle(0); CMorEffect::GreenCircle(45)", &HighCase834},
        {{835},
         "every frame 4 x (CMorEffect::LineBurst(10), CMorEffect::LineBurst(11)); view shake at "
         "frame 44; steady colour",
         &HighCase835},
        {{836},
         "every frame 4 x (CMorEffect::LineFanTextured(10, \"effect\\throw.bmp\"), "
         "CMorEffect::LineFanTextured(11, \"effect\\throw.bmp\"))",
         &HighCase836},
        {{838}, "CMorEffect::DustSheet(empty, 2, 0)", &HighCase838},
        {{839},
         "CMorEffect::CompassSheet(\"effect\\W_Comp_00.tga\", \"effect\\W_Comp_24.tga\", 0)",
         &HighCase839},
        {{840}, "CMorEffect::BubbleColumn(45, empty, 3)", &HighCase840},
        {{841}, "CMorEffect::BubbleColumn(45, empty, 4)", &HighCase841},
        {{842}, "CMorEffect::BubbleColumn(45, empty, 5)", &HighCase842},
        {{843}, "CMorEffect::BubbleColumn(45, empty, 6)", &HighCase843},
        {{844}, "CMorEffect::BubbleColumn(45, empty, 7)", &HighCase844},
        {{845}, "CMorEffect::BubbleColumn(45, empty, 8)", &HighCase845},
        {{846}, "every frame 40 x CMorEffect::LaunchIceShards(0, 0)", &HighCase846},
        {{847}, "blink; every frame CMorEffect::LaunchTintedSparkBurst(1)", &HighCase847},
        {{848}, "blink; every frame CMorEffect::LaunchTintedSparkBurst(2)", &HighCase848},
        {{849}, "CMorEffect::LaunchLightPillar(\"effect\\whitelight.tga\", 0)", &HighCase849},
        {{850}, "CMorEffect::WhiteLightBurst(\"effect\\whitelight.tga\", 2)", &HighCase850},
        {{851}, "CMorEffect::SummonMavka(0)", &HighCase851},
        {{852}, "CMorEffect::SummonMavka(2)", &HighCase852},
        {{853}, "CMorEffect::SummonCircleFigures(0)", &HighCase853},
        {{854},
         "CMorEffect::LineBeam(0, \"effect\\line3.tga\"); "
         "CMorEffect::LaunchNoteFlight(\"effect\\melody_a.bmp\", 0); "
         "CMorEffect::LaunchNoteFlight(\"effect\\melody_b.bmp\", 0)",
         &HighCase854},
        {{856}, "CMorEffect::MelodyNote(\"effect\\melody_a.bmp\", 0)", &HighCase856},
        {{857}, "CMorEffect::LaunchShardRain(\"effect\\번개1.bmp\", 0)", &HighCase857},
        {{858},
         "CMorEffect::LineBeam(1, \"effect\\line3.tga\"); "
         "CMorEffect::LaunchNoteFlight(\"effect\\melody_a.bmp\", 1); "
         "CMorEffect::LaunchNoteFlight(\"effect\\melody_b.bmp\", 1)",
         &HighCase858},
        {{859}, "CMorEffect::FlatSign(\"effect\\priest_spell.bmp\", 1, 0)", &HighCase859},
        {{860}, "CMorEffect::MelodyNote(\"effect\\melody_a.bmp\", 1)", &HighCase860},
        {{861}, "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 2)", &HighCase861},
        {{862}, "CMorEffect::FlatSign(\"effect\\priest_spell.bmp\", 2, 0)", &HighCase862},
        {{863}, "CMorEffect::LineBeam(2, \"effect\\line3.tga\")", &HighCase863},
        {{864},
         "blink; every frame CMorEffect::LaunchTintedSparkBurst(2), CMorEffect::LaunchSparkBurst(6)",
         &HighCase864},
        {{865}, "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 3)", &HighCase865},
        {{866}, "CMorEffect::SummonCircleFigures(2)", &HighCase866},
        {{867}, "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 4)", &HighCase867},
        {{868}, "CMorEffect::SummonCircleFigures(3)", &HighCase868},
        {{869},
         "at frames 1, 11, 21 and 31: refresh, sound \"effect\\복호격.wav\"; every frame 2 x "
         "(CMorEffect::ScatterIcons(\"effect\\melody_a.bmp\", 6.0, 1), "
         "CMorEffect::ScatterIcons(\"effect\\melody_b.bmp\", 6.0, 1))",
         &HighCase869},
        {{870}, "CMorEffect::SummonCircleFigures(4)", &HighCase870},
        {{871}, "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 5)", &HighCase871},
        {{872}, "CMorEffect::SummonCircleFigures(5)", &HighCase872},
        {{873}, "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 6)", &HighCase873},
        {{874}, "CMorEffect::SummonCircleFigures(6)", &HighCase874},
        {{875}, "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 7)", &HighCase875},
        {{876}, "CMorEffect::SummonCircleFigures(7)", &HighCase876},
        {{877}, "CMorEffect::LaunchFreezeRings(\"effect\\freeze_a.bmp\", 8)", &HighCase877},
        {{878}, "CMorEffect::SummonCircleFigures(8)", &HighCase878},
        {{879}, "CMorEffect::FlatSign(\"effect\\kiss2.bmp\", 2, 0)", &HighCase879},
        {{880}, "CMorEffect::BubbleRings(45, empty, 1); CMorEffect::BubbleRings(25, empty, 1)", &HighCase880},
        {{881},
         "CMorEffect::TwinRing(\"effect\\emp shock.tga\", 2); "
         "CMorEffect::TwinRing(\"effect\\cir0002.bmp\", 3)",
         &HighCase881},
        {{882},
         "at frame 10: refresh, sound \"effect\\LG_EXEEDBREAK.wav\"; every frame 40 x "
         "CMorEffect::LaunchSphereSparks(\"effect\\alpha_center.tga\", 0, 0)",
         &HighCase882},
        {{883},
         "CMorEffect::LaunchPillarRing(\"effect\\ef_epitree.tga\", 30); CMorEffect::WhiteRingPulse(); "
         "CMorEffect::GrowingGlassWall(\"effect\\alpha_down.tga\", 1)",
         &HighCase883},
        {{884}, "CMorEffect::LaunchTripleHalo(\"effect\\white02.bmp\")", &HighCase884},
        {{885},
         "at frame 5: refresh, sound \"effect\\mon_맹룡과강.wav\"; every frame "
         "CMorEffect::SpinArcs(\"effect\\alpha_center.tga\", i, 6) for i = 0 to 7",
         &HighCase885},
        {{886},
         "every frame CMorEffect::ColourRing(\"effect\\ring_blue.tga\", 3); steady colour",
         &HighCase886},
        {{887}, "CMorEffect::LightStreakBurst(8)", &HighCase887},
        {{888}, "CMorEffect::ElecSpokes11(0, 0); CMorEffect::ElecSpokes11(0, 180)", &HighCase888},
        {{889},
         "at frame 5: refresh, sound \"effect\\mon_맹룡과강.wav\"; every frame "
         "CMorEffect::LensFlash(\"effect\\alpha_center.tga\", 2), 6 times when the minimal-effect "
         "flag is 1, else 20 times",
         &HighCase889},
        {{890}, "spin", &HighCase890},
        {{891}, "CMorEffect::FireFireballVolleys()", &HighCase891},
        {{892}, "CMorEffect::LaunchCloudStrike()", &HighCase892},
        {{893}, "every frame 4 x (CMorEffect::LineFan(0), CMorEffect::LineFan(1))", &HighCase893},
        {{894},
         "at frame 3: refresh (no sound); every frame "
         "CMorEffect::Blast(\"effect\\explosive_1_128.bmp\", 0, 4)",
         &HighCase894},
        {{895}, "CMorEffect::LaunchWaveRing162(\"effect\\alpha_center.tga\")", &HighCase895},
        {{896}, "CMorEffect::LaunchWaveRing163(\"effect\\shockwave_c.bmp\")", &HighCase896},
        {{897}, "CMorEffect::LaunchWaveRing164(\"effect\\shockwave_c.bmp\")", &HighCase897},
        {{898}, "CMorEffect::LaunchWaveRing165(\"effect\\shockwave_c.bmp\")", &HighCase898},
        {{899}, "every frame 6 x CMorEffect::LaunchRingScatter(\"effect\\ring_blue.tga\", 12)", &HighCase899},
        {{900}, "CMorEffect::LaunchWaveRing166(\"effect\\shockwave_c.bmp\")", &HighCase900},
        {{901}, "CMorEffect::LaunchOrbitSprites(9)", &HighCase901},
        {{902}, "CMorEffect::MarkerLayer(\"pe_fur1_01.bmp\", 1)", &HighCase902},
        {{903}, "CMorEffect::BubbleColumn(45, empty, 10)", &HighCase903},
        {{904},
         "every frame 4 x (CMorEffect::LineFanTextured(10, \"effect\\throw.bmp\"), "
         "CMorEffect::LineFanTextured(11, \"effect\\throw.bmp\"))",
         &HighCase904},
        {{905},
         "at frame 3: refresh (no sound); every frame "
         "CMorEffect::Blast(\"effect\\explosive_1_128.bmp\", 0, 10)",
         &HighCase905},
        {{906},
         "at frame 3: refresh, sound \"effect\\프레셔.wav\"; at frame 25: refresh, sound "
         "\"effect\\LG_SHIELDPRESS.wav\"; every frame CMorEffect::FallingIcon(\"effect\\shield.bmp\", "
         "0), CMorEffect::Blast(\"effect\\explosive_1_128.bmp\", -28, 0)",
         &HighCase906},
        {{907},
         "at frame 26: refresh, sound \"effect\\LG_PINPOINTATTACK.wav\"; level; every frame 4 x "
         "(CMorEffect::ScatterIcons(\"effect\\shield.bmp\", 5.0, 7), "
         "CMorEffect::ScatterIcons(\"effect\\sword.bmp\", 9.0, 7))",
         &HighCase907},
        {{908},
         "at frame 0: refresh (no sound); every frame 40 x "
         "CMorEffect::LaunchSphereSparks(\"effect\\alpha_center.tga\", 1, 0)",
         &HighCase908},
        {{909},
         "at frame 10: refresh, sound \"effect\\LG_BANDING.wav\"; every frame 40 x "
         "CMorEffect::LaunchSphereSparks(\"effect\\alpha_center.tga\", 2, 0)",
         &HighCase909},
        {{910},
         "at frame 10: refresh, sound \"effect\\LG_INSPIRATION.wav\"; every frame 40 x "
         "CMorEffect::LaunchSphereSparks(\"effect\\alpha_center.tga\", 3, 0)",
         &HighCase910},
        {{911}, "CMorEffect::CastBeginSpellRings()", &HighCase911},
        {{912}, "CMorEffect::PlaySpriteKind(61)", &HighCase912},
        {{913}, "CMorEffect::FirePaleFireballVolleys()", &HighCase913},
        {{914}, "CMorEffect::ThrowItem(\"유저인터페이스\\item\\폭탄버섯포자.bmp\", 1)", &HighCase914},
        {{915}, "CMorEffect::SummonCircleFigures(9)", &HighCase915},
        {{916}, "CMorEffect::SummonCircleFigures(10)", &HighCase916},
        {{917}, "CMorEffect::SummonCircleFigures(11)", &HighCase917},
        {{918}, "CMorEffect::SummonCircleFigures(12)", &HighCase918},
        {{919, 1610}, "CMorEffect::PlaySpriteKind(63)", &HighCase919},
        {{920}, "CMorEffect::PlayAttachedClip()", &HighCase920},
        {{921}, "CMorEffect::PlaySpriteKind(64); CMorEffect::PlaySpriteKind(65)", &HighCase921},
        {{922}, "CMorEffect::SummonCircleFigures(13)", &HighCase922},
        {{923}, "CMorEffect::LaunchOrbitSprites(10)", &HighCase923},
        {{925}, "CMorEffect::HalluImage2()", &HighCase925},
        {{926},
         "clip step (0, -80, 0), restarted with CMorEffect::RestartStrClip when it returns false",
         &HighCase926},
        {{927}, "CMorEffect::SummonCircleFigures(14)", &HighCase927},
        {{928}, "blink; every frame 3 x CMorEffect::SnowBlast(0)", &HighCase928},
        {{929}, "CMorEffect::SummonCircleFigures(15)", &HighCase929},
        {{930},
         "at frame 3: refresh, sound \"effect\\프레셔.wav\"; at frame 22: refresh, sound "
         "\"effect\\S바레티르스피어.wav\"; every frame CMorEffect::LaunchThrownItem with kind 4 for "
         "\"유저인터페이스\\item\\스피어.bmp\", \"유저인터페이스\\item\\파이크.bmp\" and "
         "\"유저인터페이스\\item\\궁그닐.bmp\", then "
         "CMorEffect::Blast(\"effect\\explosive_1_128.bmp\", -28, 0)",
         &HighCase930},
        {{931},
         "CMorEffect::LaunchLightPillar(\"effect\\whitelight.tga\", 2); "
         "CMorEffect::LaunchLightPillar(\"effect\\whitelight.tga\", 1)",
         &HighCase931},
        {{932}, "CMorEffect::WhiteLightBurst(\"effect\\whitelight.tga\", 3)", &HighCase932},
        {{934}, "CMorEffect::ColourRing(\"effect\\ring_white.tga\", 4); flags", &HighCase934},
        {{935}, "CMorEffect::FireGreenRocketPunch()", &HighCase935},
        {{936},
         "every frame CMorEffect::ColourRing(\"effect\\ring_red.tga\", 4); steady colour",
         &HighCase936},
        {{937},
         "every frame CMorEffect::ColourRing(\"effect\\ring_yellow.tga\", 4); steady colour",
         &HighCase937},
        {{938},
         "every frame CMorEffect::ColourRing(\"effect\\ring_brown.tga\", 4); steady colour",
         &HighCase938},
        {{939}, "CMorEffect::GrowingRings(\"effect\\ring_blue.tga\", 0)", &HighCase939},
        {{940}, "CMorEffect::MarkerLayer(\"effect\\얼음결정체1.tga\", 22)", &HighCase940},
        {{941}, "CMorEffect::LaunchOrbitSprites(20)", &HighCase941},
        {{942}, "CMorEffect::WaterSplashRings()", &HighCase942},
        {{943},
         "blink; every frame CMorEffect::LaunchBubbleRing(\"effect\\ring_white.tga\", 1)",
         &HighCase943},
        {{944},
         "at frame 1: sound \"effect\\매직 크래쉬.wav\" at the listener; every frame "
         "CMorEffect::LaunchShardRain(\"effect\\stone_part.bmp\", 0)",
         &HighCase944},
        {{945}, "every frame 65 x CMorEffect::MapAmbience(9)", &HighCase945},
        {{946}, "CMorEffect::LightShafts(2)", &HighCase946},
        {{947}, "CMorEffect::PlaySpriteKind(70)", &HighCase947},
        {{948}, "CMorEffect::PlaySpriteKind(71)", &HighCase948},
        {{949}, "CMorEffect::PlaySpriteKind(72)", &HighCase949},
        {{950}, "CMorEffect::PlaySpriteKind(73)", &HighCase950},
        {{951}, "CMorEffect::PlaySpriteKind(74)", &HighCase951},
        {{952}, "CMorEffect::PlaySpriteKind(75)", &HighCase952},
        {{953}, "CMorEffect::PlaySpriteKind(76)", &HighCase953},
        {{954}, "CMorEffect::PlaySpriteKind(77)", &HighCase954},
        {{955}, "CMorEffect::PlaySpriteKind(78)", &HighCase955},
        {{956}, "CMorEffect::PlaySpriteKind(79)", &HighCase956},
        {{957}, "CMorEffect::PlaySpriteKind(80)", &HighCase957},
        {{958}, "CMorEffect::PlaySpriteKind(81)", &HighCase958},
        {{961}, "CMorEffect::PlaySpriteKind(82)", &HighCase961},
        {{962}, "CMorEffect::PlaySpriteKind(83)", &HighCase962},
        {{963}, "owner colour (105, 105, 105) on every frame", &HighCase963},
        {{969},
         "CMorEffect::NoteStream(\"effect\\melody_a.bmp\", 1); "
         "CMorEffect::NoteStream(\"effect\\melody_b.bmp\", 1); "
         "CMorEffect::NoteStream(\"effect\\melody_a.bmp\", 1); "
         "CMorEffect::NoteStream(\"effect\\melody_b.bmp\", 1)",
         &HighCase969},
        {{1003}, "level", &HighCase1003},
        {{1004}, "after-image copies of the owner", &HighCase1004},
        {{1015}, "at frame 0: refresh, sound \"effect\\p_success.wav\"", &HighCase1015},
        {{1016, 1017, 1018}, "at frame 0: refresh, sound \"effect\\p_failed.wav\"", &HighCase1016},
        {{1026}, "CMorEffect::PlaySpriteKind(84)", &HighCase1026},
        {{1028}, "CMorEffect::PlaySpriteKind(85)", &HighCase1028},
        {{1030}, "CMorEffect::LaunchWideCloudStrike()", &HighCase1030},
        {{1032}, "CMorEffect::GuardShell(\"effect\\guardK.tga\", 3)", &HighCase1032},
        {{1037}, "owner colour (251, 200, 4) on every frame", &HighCase1037},
        {{1038}, "every frame 50 x CMorEffect::WeddingSparkles(\"effect\\white02.bmp\", 1)", &HighCase1038},
        {{1040}, "nothing else", &HighCase1040},
        {{1041}, "CMorEffect::PlaySpriteKind(86)", &HighCase1041},
        {{1042}, "at frame 0: sound \"effect\\all_full_throttle.wav\" (no refresh)", &HighCase1042},
        {{1043}, "at frame 0: sound \"effect\\sr_flashcombo.wav\" (no refresh)", &HighCase1043},
        {{1044}, "at frame 0: sound \"effect\\rk_luxanima.wav\" (no refresh)", &HighCase1044},
        {{1045}, "every frame 30 x CMorEffect::MapAmbience(5)", &HighCase1045},
        {{1046}, "at frame 0: sound \"effect\\so_elemental_shield.wav\" (no refresh)", &HighCase1046},
        {{1047}, "at frame 0: sound \"effect\\ab_offertorium.wav\" (no refresh)", &HighCase1047},
        {{1048}, "nothing else", &HighCase1048},
        {{1049}, "at frame 0: sound \"effect\\gn_illusiondoping.wav\" (no refresh)", &HighCase1049},
        {{1050}, "nothing else", &HighCase1050},
        {{1051}, "four rotating textures", &HighCase1051},
        {{1052}, "CMorEffect::RedStreaks(1)", &HighCase1052},
        {{1053}, "CMorEffect::PlaySpriteKind(87)", &HighCase1053},
        {{1054}, "CMorEffect::PlaySpriteKind(88)", &HighCase1054},
        {{1057}, "nothing else", &HighCase1057},
        {{1065}, "steady colour", &HighCase1065},
        {{1072}, "at frame 0: refresh, sound \"effect\\T_회피2.wav\"; level", &HighCase1072},
        {{1081}, "CMorEffect::AfterimageChase()", &HighCase1081},
        {{1082},
         "at frame 20: refresh, sound \"effect\\기공포.wav\"; steady colour; every frame "
         "CMorEffect::SonicSlash(2)",
         &HighCase1082},
        {{1088}, "CMorEffect::FadingRing(\"effect\\ring_yellow.tga\", 4)", &HighCase1088},
        {{1115}, "every frame 40 x (CMorEffect::MapAmbience(11), (12), (13), (14))", &HighCase1115},
        {{1120}, "CMorEffect::PlaySpriteKind(90)", &HighCase1120},
        {{1122},
         "frame loop; every frame CMorEffect::ShockPulse(\"effect\\emp shock.tga\", 0)",
         &HighCase1122},
        {{1131}, "frame loop; steady colour", &HighCase1131},
        {{1132}, "at frame 0: refresh, sound \"effect\\mon_금강불괴.wav\"", &HighCase1132},
        {{1135}, "CMorEffect::CountedSpheres(4)", &HighCase1135},
        {{1145}, "every frame 65 x CMorEffect::MapAmbience(15)", &HighCase1145},
        {{1148}, "owner colour (220, 150, 0) on every frame", &HighCase1148},
        {{1149}, "CMorEffect::GuardShell(\"effect\\guardK.tga\", 4)", &HighCase1149},
        {{1150},
         "every frame 30 x CMorEffect::WhiteMotes(\"effect\\whitelight.tga\", 1); for a = 0, 90, 180 "
         "and 270: CMorEffect::LaunchPeongPuff with (a, 1) for \"effect\\peong1.tga\", "
         "\"effect\\peong2.tga\", \"effect\\peong3.tga\" and \"effect\\peong2.tga\"",
         &HighCase1150},
        {{1185}, "CMorEffect::RingColumn(\"effect\\ring_red.tga\", 1)", &HighCase1185},
        {{1195}, "at frame 0: refresh, sound \"effect\\EF_BeginSpell.wav\"; spin", &HighCase1195},
        {{1204}, "CMorEffect::RisingColumn(99)", &HighCase1204},
        {{1205}, "CMorEffect::TargetRingSetBlue()", &HighCase1205},
        {{1206},
         "at frames 5, 20, 35, 50 and 65: refresh, rising sound \"effect\\T_날라차기.wav\"; every frame "
         "CMorEffect::WindSpiral(\"effect\\270바람.tga\", 4), "
         "CMorEffect::WindSpiral(\"effect\\270바람.tga\", 5)",
         &HighCase1206},
        {{1207}, "CMorEffect::SpiralBurst(1); steady colour", &HighCase1207},
        {{1208}, "CMorEffect::SpiralBurst(2); steady colour", &HighCase1208},
        {{1209}, "blink", &HighCase1209},
        {{1210}, "CMorEffect::TargetLinkCloud(0)", &HighCase1210},
        {{1224}, "at frame 5: refresh, sound \"effect\\mon_침투경.wav\"; level", &HighCase1224},
        {{1240}, "CMorEffect::PlayDigitalSpace(1240)", &HighCase1240},
        {{1286}, "rain of the storm", &HighCase1286},
        {{1365}, "at frame 5: refresh, sound \"effect\\T_회오리차기.wav\"; spin", &HighCase1365},
        {{1399}, "CMorEffect::StoneField()", &HighCase1399},
        {{1409},
         "every frame 4 x (CMorEffect::LineFanYellow(0), CMorEffect::LineFanYellow(1))",
         &HighCase1409},
        {{1418}, "spell ring", &HighCase1418},
        {{1420}, "level", &HighCase1420},
        {{1448}, "frost runes", &HighCase1448},
        {{1449}, "casting circle", &HighCase1449},
        {{1525}, "CMorEffect::MarkerLayer(\"effect\\Buff_Prison.bmp\", 31)", &HighCase1525},
        {{1531}, "CMorEffect::PlaySpriteKind(91)", &HighCase1531},
        {{1545}, "steady colour", &HighCase1545},
        {{1556}, "spell rings", &HighCase1556},
        {{1560}, "spell rings", &HighCase1560},
        {{1565}, "spell rings", &HighCase1565},
        {{1568},
         "every frame 2 x (CMorEffect::LineFanTextured with 10 and 11 for "
         "\"effect\\new_crossimpact\\new_crossimpact_line\\line_pitch.tga\", then 10 and 11 for "
         "\"effect\\new_crossimpact\\new_crossimpact_line\\line_red.tga\"), from the \"effect\\mineffect\\\" "
         "folder when the minimal-effect flag is 1",
         &HighCase1568},
        {{1569},
         "every frame CMorEffect::MelodyNote(\"effect\\new_reverberation\\melody_a.bmp\", 2) (the "
         "\"effect\\mineffect\\\" folder when the minimal-effect flag is 1), "
         "CMorEffect::LaunchGroundRingsSized(28)",
         &HighCase1569},
        {{1575},
         "every frame 4 x (CMorEffect::LineFanTextured(10, \"effect\\new_gateofhell\\line_hell.tga\"), "
         "CMorEffect::LineFanTextured(11, the same)), from the \"effect\\mineffect\\\" folder when the "
         "minimal-effect flag is 1",
         &HighCase1575},
        {{1584},
         "every frame CMorEffect::LineBeam(2, "
         "\"effect\\new_metalicsound\\new_metalicsound_line\\met_damege_line_1.tga\"), "
         "CMorEffect::LaunchNoteFlight with kind 2 for "
         "\"effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_1.tga\", "
         "\"effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_2.tga\" and "
         "\"effect\\new_metalicsound\\new_metalicsound_icon\\met_particle_3.tga\", all from the "
         "\"effect\\mineffect\\\" folder when the minimal-effect flag is 1",
         &HighCase1584},
        {{1594},
         "every frame CMorEffect::NoteStream(\"effect\\new_reverberation\\rev_note_01.tga\", 3), "
         "CMorEffect::NoteStream(\"effect\\new_reverberation\\rev_note_02.tga\", 3), from the "
         "\"effect\\mineffect\\\" folder when the minimal-effect flag is 1",
         &HighCase1594},
        {{1600}, "CMorEffect::GuardShell(\"effect\\guardK.tga\", 5)", &HighCase1600},
        {{1601}, "CMorEffect::MarkerLayer(\"effect\\마법진1-3.bmp\", 32)", &HighCase1601},
        {{1602, 1603, 1604, 1605, 1606}, "plant monsters", &HighCase1602},
        {{1655}, "CMorEffect::LaunchGroundRingsSized(29)", &HighCase1655},
        {{1656}, "CMorEffect::BubbleColumn(45, empty, 9)", &HighCase1656},
        {{1664}, "casting circle", &HighCase1664},
        {{1677}, "spell rings", &HighCase1677},
        {{1678},
         "CMorEffect::LaunchSonicWave(\"effect\\new_sonicwave\\new_sonicwave\\son_wave_01.tga\", 1); "
         "CMorEffect::LaunchSonicWave(\"effect\\new_sonicwave\\new_sonicwave\\son_wave_00.tga\", 0)",
         &HighCase1678},
        {{1709}, "casting circle", &HighCase1709},
    };
    return rows;
}
