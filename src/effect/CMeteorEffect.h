#pragma once

#include <cstdint>
#include <vector>

#include "effect/CEffect.h"

class CSpriteParticle;

// One-shot sprite animations that shake the screen: a meteor on the effect
// position (ids 1106 and 1112), or a row of carrots started one after
// another at random places of a square that grows with the skill level in
// `param` (ids 1099 and 1111). Ids 1099 and 1106 draw at alpha 100. The
// effect ends when every sprite has played its action to the end.
class CMeteorEffect : public CEffect {
public:
    static constexpr int32_t kCarrotId = 1099;
    static constexpr int32_t kMeteorId = 1106;
    static constexpr int32_t kBrightCarrotId = 1111;
    static constexpr int32_t kBrightMeteorId = 1112;
    // A sprite shakes the screen when its age reaches this.
    static constexpr int32_t kShakeFrame = 48;

    CMeteorEffect();
    ~CMeteorEffect() override;

    void Init() override;
    void Process() override;
    void Render() override;
    void Release() override;
    bool IsAlive() override;

    const std::vector<CSpriteParticle*>& GetSprites() const { return m_sprites; }

    int32_t m_side = 1;
    int32_t m_shakeFrame = 0;

private:
    // A sprite of the effect with the common animation fields; null when the pool has none.
    CSpriteParticle* TakeSprite(int32_t index, const char* spriteName, const char* actionName,
                                bool dim) const;

    std::vector<CSpriteParticle*> m_sprites;
};
