/*
 * Gives a primitive the settings that make its shape visible in a single frame, by offering it to
 * one function per family until one accepts its id. Two helpers shared by the families fill in a
 * sprite and a set of staggered particles.
 */
#include "map/PrimShowcase.h"

#include "effect/prim/CEffectPrim.h"
#include "effect/prim/ParticleClusterPrims.h"

void ApplyPrimShowcase(CEffectPrim& prim) {
    using Showcase = bool (*)(CEffectPrim&);
    // Order matters only if two families accept the same id: the earlier one then wins.
    constexpr Showcase kFamilies[] = {
        ShowcaseScreenPrims,
        ShowcaseSpriteTrailPrims,
        ShowcaseSpikeRibbonPrims,
        ShowcaseRingConeSpherePrims,
        ShowcaseBillboardPrims,
        ShowcaseTimerConeStreakPrims,
        ShowcaseRingBandPrims,
        ShowcaseFacingLayerPrims,
        ShowcaseFacingProjectilePrims,
        ShowcaseFlatSquarePrims,
        ShowcaseSpriteMoverPrims,
        ShowcaseParticleClusterPrims,
        ShowcaseOrbWispRayPrims,
        ShowcaseBeamBoxWallPrims,
        ShowcaseFlyingSquarePrims,
        ShowcasePulseQuadPrims,
        ShowcaseSparkScreenGlowPrims,
        ShowcaseSegmentedRingBandPrims,
        ShowcaseTubePrims,
        ShowcaseWalledAreaPrims,
        ShowcaseFlatShapePrims,
        ShowcaseShieldWingPrims,
        ShowcaseLayerMotionPrims,
        ShowcaseGhostTrailPrims,
        ShowcaseWanderingSparkPrims,
        ShowcaseHomingSquarePrims,
        ShowcaseFacingOrbBarPrims,
        ShowcaseArcWebPrims,
        ShowcaseMagicCirclePrims,
        ShowcaseMeshShapePrims,
        ShowcaseGlowBoxFlamePrims,
        ShowcaseSpriteLinePrims,
        ShowcaseRingBandStepPrims,
        ShowcaseLayerStepPrims,
        ShowcaseLightningGlyphPrims,
        ShowcaseFlowingBandPrims,
        ShowcaseWobblingRingPrims,
        ShowcaseBeamBladePrims,
        ShowcaseCameraGlowPrims,
        ShowcaseBillboardParticlePrims,
        ShowcaseSpriteAfterImagePrims,
        ShowcaseLayerAnimatorPrims,
    };
    // If no family accepts the primitive, the loop simply ends and the caller is not told.
    for (Showcase showcase : kFamilies) {
        if (showcase(prim)) return;
    }
}

void UseShowcaseStandInSprite(CEffectPrim& prim) {
    prim.SetSprRes("이팩트\\emotion.spr");
    prim.SetActRes("이팩트\\emotion.act");
}

void SetShowcaseStaggeredParticles(CEffectPrim& prim, float halfDiagonal) {
    for (size_t i = 0; i < prim.m_layer.size(); ++i) {
        PrimLayer& layer = prim.m_layer[i];
        layer.fvalue = halfDiagonal;
        // Each particle owns four consecutive values, of which the second is left as it was. Layer
        // 1, particle 2 gets values[8] = 7, values[10] = 3 and values[11] = 225.
        for (size_t j = 0; j < kClusterParticlePoints.size(); ++j) {
            layer.values[4 * j] = static_cast<float>(3 * j + i);
            layer.values[4 * j + 2] = static_cast<float>((i + j) % 4);
            // Particles of a layer sit a quarter turn apart, and each layer is turned 45 degrees
            // further than the one before.
            layer.values[4 * j + 3] = static_cast<float>(90 * j + 45 * i);
            // Negative y is up: layer 0 lies at -3, layer 1 at -11. The table gives the point that
            // belongs to particle j.
            layer.point[kClusterParticlePoints[j]].y = -3.0f - 8.0f * static_cast<float>(i);
        }
    }
}
