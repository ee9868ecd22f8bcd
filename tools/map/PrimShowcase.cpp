#include "map/PrimShowcase.h"

#include "effect/prim/CEffectPrim.h"

void ApplyPrimShowcase(CEffectPrim& prim) {
    using Showcase = bool (*)(CEffectPrim&);
    constexpr Showcase kFamilies[] = {
        ShowcaseScreenPrims,         ShowcaseSpriteTrailPrims,     ShowcaseSpikeRibbonPrims,
        ShowcaseRingConeSpherePrims, ShowcaseBillboardPrims,       ShowcaseTimerConeStreakPrims,
        ShowcaseRingBandPrims,       ShowcaseFacingLayerPrims,     ShowcaseFacingProjectilePrims,
        ShowcaseFlatSquarePrims,     ShowcaseSpriteMoverPrims,     ShowcaseParticleClusterPrims,
        ShowcaseOrbWispRayPrims,     ShowcaseBeamBoxWallPrims,     ShowcaseFlyingSquarePrims,
        ShowcasePulseQuadPrims,      ShowcaseSparkScreenGlowPrims, ShowcaseSegmentedRingBandPrims,
        ShowcaseTubePrims,           ShowcaseWalledAreaPrims,
    };
    for (Showcase showcase : kFamilies) {
        if (showcase(prim)) return;
    }
}
