/*
 * Fills the two arrays that give a primitive id its step and its drawing. BuildPrimKindTable
 * starts with a table of null entries and hands it to RegisterAllPrimKinds, which passes it
 * through the registration functions one after another; these write their entries with SetStep and
 * SetDrawing. GetPrimKindTable keeps the result as a const static, so the entries of the shared
 * table are fixed once it is built.
 */
#include "effect/prim/PrimKindTable.h"

#include "effect/prim/ArcWebPrims.h"
#include "effect/prim/BeamBladePrims.h"
#include "effect/prim/BeamBoxWallPrims.h"
#include "effect/prim/BillboardParticlePrims.h"
#include "effect/prim/BillboardPrims.h"
#include "effect/prim/CameraGlowPrims.h"
#include "effect/prim/FacingLayerPrims.h"
#include "effect/prim/FacingOrbBarPrims.h"
#include "effect/prim/FacingProjectilePrims.h"
#include "effect/prim/FlatShapePrims.h"
#include "effect/prim/FlatSquarePrims.h"
#include "effect/prim/FlowingBandPrims.h"
#include "effect/prim/FlyingSquarePrims.h"
#include "effect/prim/GhostTrailPrims.h"
#include "effect/prim/GlowBoxFlamePrims.h"
#include "effect/prim/HomingSquarePrims.h"
#include "effect/prim/LayerAnimatorPrims.h"
#include "effect/prim/LayerMotionPrims.h"
#include "effect/prim/LayerStepPrims.h"
#include "effect/prim/LightningGlyphPrims.h"
#include "effect/prim/MagicCirclePrims.h"
#include "effect/prim/MeshShapePrims.h"
#include "effect/prim/OrbWispRayPrims.h"
#include "effect/prim/ParticleClusterPrims.h"
#include "effect/prim/PulseQuadPrims.h"
#include "effect/prim/RingBandPrims.h"
#include "effect/prim/RingBandStepPrims.h"
#include "effect/prim/RingConeSpherePrims.h"
#include "effect/prim/ScreenPrims.h"
#include "effect/prim/SegmentedRingBandPrims.h"
#include "effect/prim/ShieldWingPrims.h"
#include "effect/prim/SparkScreenGlowPrims.h"
#include "effect/prim/SpikeRibbonPrims.h"
#include "effect/prim/SpriteAfterImagePrims.h"
#include "effect/prim/SpriteLinePrims.h"
#include "effect/prim/SpriteMoverPrims.h"
#include "effect/prim/SpriteTrailPrims.h"
#include "effect/prim/TimerConeStreakPrims.h"
#include "effect/prim/TubePrims.h"
#include "effect/prim/WalledAreaPrims.h"
#include "effect/prim/WanderingSparkPrims.h"
#include "effect/prim/WobblingRingPrims.h"

// Writes the step slot alone, and a second call for the same id replaces the first. An id outside
// 0..173 is dropped without a report, while id 83 is stored like the others, as only IsLegalId
// excludes it.
void PrimKindTable::SetStep(int32_t primId, PrimStep step) {
    if (InKindRange(primId)) m_steps[static_cast<size_t>(primId)] = step;
}

// The drawing sits in an array of its own, so one family can draw an id whose step another enters:
// RegisterPulseQuadPrims sets a drawing for 128 and leaves its step slot as it was.
void PrimKindTable::SetDrawing(int32_t primId, PrimDrawing drawing) {
    if (InKindRange(primId)) m_drawings[static_cast<size_t>(primId)] = drawing;
}

// The order counts only where two functions write the same slot of the same id: the later call
// wins.
void RegisterAllPrimKinds(PrimKindTable& table) {
    RegisterScreenPrims(table);
    RegisterSpriteTrailPrims(table);
    RegisterSpikeRibbonPrims(table);
    RegisterRingConeSpherePrims(table);
    RegisterBillboardPrims(table);
    RegisterTimerConeStreakPrims(table);
    RegisterRingBandPrims(table);
    RegisterFacingLayerPrims(table);
    RegisterFacingProjectilePrims(table);
    RegisterFlatSquarePrims(table);
    RegisterSpriteMoverPrims(table);
    RegisterParticleClusterPrims(table);
    RegisterOrbWispRayPrims(table);
    RegisterBeamBoxWallPrims(table);
    RegisterFlyingSquarePrims(table);
    RegisterPulseQuadPrims(table);
    RegisterSparkScreenGlowPrims(table);
    RegisterSegmentedRingBandPrims(table);
    RegisterTubePrims(table);
    RegisterWalledAreaPrims(table);
    RegisterFlatShapePrims(table);
    RegisterShieldWingPrims(table);
    RegisterLayerMotionPrims(table);
    RegisterGhostTrailPrims(table);
    RegisterWanderingSparkPrims(table);
    RegisterHomingSquarePrims(table);
    RegisterFacingOrbBarPrims(table);
    RegisterArcWebPrims(table);
    RegisterMagicCirclePrims(table);
    RegisterMeshShapePrims(table);
    RegisterGlowBoxFlamePrims(table);
    RegisterSpriteLinePrims(table);
    RegisterRingBandStepPrims(table);
    RegisterLayerStepPrims(table);
    RegisterLightningGlyphPrims(table);
    RegisterFlowingBandPrims(table);
    RegisterWobblingRingPrims(table);
    RegisterBeamBladePrims(table);
    RegisterCameraGlowPrims(table);
    RegisterBillboardParticlePrims(table);
    RegisterSpriteAfterImagePrims(table);
    RegisterLayerAnimatorPrims(table);
}

// A registration function must use the table it is handed and not call GetPrimKindTable, which
// would enter the static's initialisation again while it is still running.
PrimKindTable BuildPrimKindTable() {
    PrimKindTable table;
    RegisterAllPrimKinds(table);
    return table;
}
