#pragma once

#include <cstdint>
#include <list>

#include "effect/CEffect.h"

class CParticle;

// A camera-facing picture held over the owner along the screen's up
// direction for as long as the owner exists.
class CSoulUnityEffect : public CEffect {
public:
    static constexpr int32_t kEffectId = 1222;

    CSoulUnityEffect();
    ~CSoulUnityEffect() override;

    void Init() override;
    // Places the marker above the owner as the camera sees it.
    void Process() override;
    void Render() override;
    void Release() override;

    const std::list<CParticle*>& GetMarkers() const { return m_markers; }

private:
    // How far the marker sits above the owner on screen (negative: up).
    float Lift() const;

    std::list<CParticle*> m_markers;
};
