#pragma once

class CEffectPrim;

// Sets a primitive up as a script of its kind would, after the common look the
// map tool gives every primitive, so that one drawn frame shows its shape.
void ApplyPrimShowcase(CEffectPrim& prim);

// The sample client has no effect sprite for the sprite kinds: the emotion
// icons of the effect sprite folder stand in for one.
void UseShowcaseStandInSprite(CEffectPrim& prim);
// The four particles of every layer at staggered ages on their small
// circles, `halfDiagonal` in size, each layer higher than the one before.
void SetShowcaseStaggeredParticles(CEffectPrim& prim, float halfDiagonal);

// One per primitive family: true when it set up the primitive's id.
bool ShowcaseScreenPrims(CEffectPrim& prim);
bool ShowcaseSpriteTrailPrims(CEffectPrim& prim);
bool ShowcaseSpikeRibbonPrims(CEffectPrim& prim);
bool ShowcaseRingConeSpherePrims(CEffectPrim& prim);
bool ShowcaseBillboardPrims(CEffectPrim& prim);
bool ShowcaseTimerConeStreakPrims(CEffectPrim& prim);
bool ShowcaseRingBandPrims(CEffectPrim& prim);
bool ShowcaseFacingLayerPrims(CEffectPrim& prim);
bool ShowcaseFacingProjectilePrims(CEffectPrim& prim);
bool ShowcaseFlatSquarePrims(CEffectPrim& prim);
bool ShowcaseSpriteMoverPrims(CEffectPrim& prim);
bool ShowcaseParticleClusterPrims(CEffectPrim& prim);
bool ShowcaseOrbWispRayPrims(CEffectPrim& prim);
bool ShowcaseBeamBoxWallPrims(CEffectPrim& prim);
bool ShowcaseFlyingSquarePrims(CEffectPrim& prim);
bool ShowcasePulseQuadPrims(CEffectPrim& prim);
bool ShowcaseSparkScreenGlowPrims(CEffectPrim& prim);
bool ShowcaseSegmentedRingBandPrims(CEffectPrim& prim);
bool ShowcaseTubePrims(CEffectPrim& prim);
bool ShowcaseWalledAreaPrims(CEffectPrim& prim);
bool ShowcaseFlatShapePrims(CEffectPrim& prim);
bool ShowcaseShieldWingPrims(CEffectPrim& prim);
bool ShowcaseLayerMotionPrims(CEffectPrim& prim);
bool ShowcaseGhostTrailPrims(CEffectPrim& prim);
bool ShowcaseWanderingSparkPrims(CEffectPrim& prim);
bool ShowcaseHomingSquarePrims(CEffectPrim& prim);
bool ShowcaseFacingOrbBarPrims(CEffectPrim& prim);
bool ShowcaseArcWebPrims(CEffectPrim& prim);
bool ShowcaseMagicCirclePrims(CEffectPrim& prim);
bool ShowcaseMeshShapePrims(CEffectPrim& prim);
bool ShowcaseGlowBoxFlamePrims(CEffectPrim& prim);
bool ShowcaseSpriteLinePrims(CEffectPrim& prim);
bool ShowcaseRingBandStepPrims(CEffectPrim& prim);
bool ShowcaseLayerStepPrims(CEffectPrim& prim);
bool ShowcaseLightningGlyphPrims(CEffectPrim& prim);
bool ShowcaseFlowingBandPrims(CEffectPrim& prim);
bool ShowcaseWobblingRingPrims(CEffectPrim& prim);
bool ShowcaseBeamBladePrims(CEffectPrim& prim);
bool ShowcaseCameraGlowPrims(CEffectPrim& prim);
bool ShowcaseBillboardParticlePrims(CEffectPrim& prim);
bool ShowcaseSpriteAfterImagePrims(CEffectPrim& prim);
bool ShowcaseLayerAnimatorPrims(CEffectPrim& prim);
