#include "map/PrimShowcase.h"

#include "effect/prim/CEffectPrim.h"

void ApplyPrimShowcase(CEffectPrim& prim) {
    using Showcase = bool (*)(CEffectPrim&);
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
    for (Showcase showcase : kFamilies) {
        if (showcase(prim)) return;
    }
}
