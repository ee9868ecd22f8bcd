#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CSpriteParticle;

// A looping root sprite that stays on its owner, 3 units below its position,
// while the owner exists.
class CRootTwistEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1110;

    CRootTwistEffect();
    ~CRootTwistEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;
    void PlaySound() override;

    const std::vector<CSpriteParticle*>& GetSprites() const { return m_sprites; }

private:
    std::vector<CSpriteParticle*> m_sprites;
};
