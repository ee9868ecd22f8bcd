#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CParticle;
class CSpriteParticle;

// A powder cloud over a square that grows with the skill level in `param`:
// smoke quads that swell while they fade in and out and small dust sprites
// that sink, each restarting at a new random place while the owner exists.
// Once the owner is gone every piece fades out once more and the effect ends
// when all are out.
class CPowderingEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1104;
    // The square is this many units wide per piece on a side.
    static constexpr int32_t kUnitsPerPiece = 5;
    // Per-piece user slots: the phase (0 fading in, 1 fading out, 2
    // finished); for the smoke also the peak alpha and the fade length.
    static constexpr size_t kPhaseSlot = 0;
    static constexpr size_t kPeakAlphaSlot = 1;
    static constexpr size_t kFadeFramesSlot = 2;
    static constexpr int32_t kPhaseIn = 0;
    static constexpr int32_t kPhaseOut = 1;
    static constexpr int32_t kPhaseDone = 2;

    CPowderingEffect();
    ~CPowderingEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;
    void PlaySound() override;

    // Pieces on a side for skill level `param`: 3 for 1 or 2, 5 for 3 or 4,
    // 7 for 5, `fallback` for anything else.
    static int32_t SideFromParam(int32_t param, int32_t fallback);
    // A random coordinate on a square of `side` pieces, shifted by `shift`;
    // 0 for side 0.
    static float RandomPlace(int32_t side, int32_t shift);
    static int32_t GetPhase(const CParticle& piece);

    const std::vector<CParticle*>& GetSmokeQuads() const { return m_smokeQuads; }
    const std::vector<CSpriteParticle*>& GetSprites() const { return m_sprites; }

    int32_t m_side = 0;

private:
    void InitSmoke(CParticle& smoke) const;
    void InitDust(CSpriteParticle& dust) const;
    void ProcessSmoke(CParticle& smoke, float pitchRadians);
    void ProcessDust(CSpriteParticle& dust);

    std::vector<CParticle*> m_smokeQuads;
    std::vector<CSpriteParticle*> m_sprites;
};
