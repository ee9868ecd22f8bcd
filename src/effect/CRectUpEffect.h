#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CParticle;

// Nine small square ring walls on a 3 x 3 grid around the owner whose
// heights pulse and whose blue tint flickers, with the fire-wall sound. The
// walls grow in, pulse, fade out after a while and stay, invisible, as long
// as the owner exists. Only effect id 1088 makes walls.
class CRectUpEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1088;
    static constexpr int32_t kRingCount = 9;
    // Four sides of a ring, quad 0 only starting the ring's edge.
    static constexpr int32_t kQuadsPerRing = 5;
    // Per-quad user slots: tint base, tint phase and height phase (whole
    // degrees), and the height (float).
    static constexpr size_t kTintBaseSlot = 0;
    static constexpr size_t kTintPhaseSlot = 1;
    static constexpr size_t kHeightPhaseSlot = 2;
    static constexpr size_t kHeightSlot = 3;

    CRectUpEffect();
    ~CRectUpEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    void PlaySound() override;

    const std::vector<CParticle*>& GetQuads() const { return m_quads; }
    static int32_t GetSlot(const CParticle& quad, size_t slot);
    static float GetHeight(const CParticle& quad);

    // The bottom and top point of the edge the next side starts from.
    C3dVector m_edgeBottom;
    C3dVector m_edgeTop;
    // The walls fade out once they are older than this (frames).
    int32_t m_fadeStart = 0;

protected:
    // Steps the blue flicker of one quad.
    virtual void UpdateTint(CParticle& quad);
    // The look of one quad by effect id.
    virtual void SetupQuad(CParticle& quad);

private:
    std::vector<CParticle*> m_quads;
};
