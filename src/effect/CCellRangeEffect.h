#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CGameObject;
class CParticle;

// Markers over the square of ground cells that a ground skill unit covers:
// one upright caltrop picture per cell, standing on the ground of its own
// cell and turned to the camera.
class CCellRangeEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1007;
    // The unit's range in cells comes from the server; markers are laid for
    // at most this many cells on each side of the unit (41 x 41 markers).
    static constexpr int32_t kMaxRange = 20;
    // How high above its ground a marker stands.
    static constexpr float kMarkerLift = 1.2f;

    CCellRangeEffect();
    ~CCellRangeEffect() override;

    // (2R + 1) x (2R + 1) markers, row by row, for the owner unit's range R;
    // none without an owner or with a negative range.
    void Init() override;
    // Each marker onto its cell's ground.
    void Process() override;
    void Render() override;
    void Release() override;

    const std::vector<CParticle*>& GetMarkers() const { return m_markers; }

    // The range the markers cover for an owner; the owner's unit range for a
    // ground skill unit, 0 (its own cell) for any other owner.
    static int32_t RangeOfOwner(const CGameObject* owner);

    // World units between neighbouring markers.
    float m_cellSize = 5.0f;

private:
    void PlaceMarker(CParticle& marker) const;

    std::vector<CParticle*> m_markers;
};
