#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "effect/CEffect.h"

class CParticle;

// A thunder ball over the owner that appears 10 frames after the launch and
// changes its picture every frame through five textures, for as long as the
// owner exists.
class CJupitelThunderHit : public CEffect {
public:
    // userData slot whose first byte holds the ball's picture number.
    static constexpr size_t kPictureSlot = 24;
    // Frames before the ball shows.
    static constexpr int32_t kDelayFrames = 10;

    CJupitelThunderHit();
    ~CJupitelThunderHit() override;

    void Init() override;
    void Process() override;
    // Draws the balls whose delay has run out.
    void Render() override;
    void Release() override;

    const std::vector<CParticle*>& GetThunders() const { return m_thunders; }
    const std::vector<std::string>& GetFrameTextures() const { return m_frameTextures; }
    static int32_t PictureNumber(const CParticle& thunder);

private:
    std::vector<CParticle*> m_thunders;
    std::vector<std::string> m_frameTextures;
};
