#include "effect/prim/PrimKindTable.h"

#include "effect/prim/BeamBoxWallPrims.h"
#include "effect/prim/BillboardPrims.h"
#include "effect/prim/FacingLayerPrims.h"
#include "effect/prim/FacingProjectilePrims.h"
#include "effect/prim/FlatSquarePrims.h"
#include "effect/prim/FlyingSquarePrims.h"
#include "effect/prim/OrbWispRayPrims.h"
#include "effect/prim/ParticleClusterPrims.h"
#include "effect/prim/PulseQuadPrims.h"
#include "effect/prim/RingBandPrims.h"
#include "effect/prim/RingConeSpherePrims.h"
#include "effect/prim/ScreenPrims.h"
#include "effect/prim/SegmentedRingBandPrims.h"
#include "effect/prim/SparkScreenGlowPrims.h"
#include "effect/prim/SpikeRibbonPrims.h"
#include "effect/prim/SpriteMoverPrims.h"
#include "effect/prim/SpriteTrailPrims.h"
#include "effect/prim/TimerConeStreakPrims.h"
#include "effect/prim/TubePrims.h"
#include "effect/prim/WalledAreaPrims.h"

namespace {

bool InKindRange(int32_t primId) { return primId >= 0 && primId < PrimKindTable::kKindCount; }

}  // namespace

void PrimKindTable::SetStep(int32_t primId, PrimStep step) {
    if (InKindRange(primId)) m_steps[static_cast<size_t>(primId)] = step;
}

void PrimKindTable::SetDrawing(int32_t primId, PrimDrawing drawing) {
    if (InKindRange(primId)) m_drawings[static_cast<size_t>(primId)] = drawing;
}

PrimStep PrimKindTable::GetStep(int32_t primId) const {
    return InKindRange(primId) ? m_steps[static_cast<size_t>(primId)] : nullptr;
}

PrimDrawing PrimKindTable::GetDrawing(int32_t primId) const {
    return InKindRange(primId) ? m_drawings[static_cast<size_t>(primId)] : nullptr;
}

bool PrimKindTable::IsLegalId(int32_t primId) { return InKindRange(primId) && primId != kIllegalId; }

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
}

const PrimKindTable& GetPrimKindTable() {
    static const PrimKindTable table = [] {
        PrimKindTable built;
        RegisterAllPrimKinds(built);
        return built;
    }();
    return table;
}
