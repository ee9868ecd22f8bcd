#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"
#include "effect/CEffect.h"

class CParticle;

// Sixteen small camera-facing particles around the owner that rise, sway
// sideways and fade, each starting over once it has faded. The petal and
// light-mote classes below share this design and differ only in their look.
class CDriftingMoteEffect : public CEffect {
public:
    static constexpr int32_t kGroupCount = 4;
    static constexpr int32_t kMotesPerGroup = 4;
    static constexpr int32_t kMoteCount = kGroupCount * kMotesPerGroup;
    // User-data slots of a mote (floats): the two sway angles and the angles they walk towards.
    static constexpr size_t kSwayAngle1Slot = 3;
    static constexpr size_t kSwayAngle2Slot = 4;
    static constexpr size_t kSwayTarget1Slot = 5;
    static constexpr size_t kSwayTarget2Slot = 6;

    // How one class looks.
    struct Look {
        const char* texture;
        int32_t renderFlags;
        float scale;
        bool tinted;   // colour (80, 80, 255) instead of white
        bool flipped;  // the quad is turned half over about x before the camera pitch
    };

    CDriftingMoteEffect(int32_t effectId, const Look& look);
    ~CDriftingMoteEffect() override;

    void Init() override;
    void Process() override;
    // Every mote is drawn twice, so its light adds up twice.
    void Render() override;
    void Release() override;

    const std::vector<CParticle*>& GetMotes() const { return m_motes; }
    // The offset of the mote with index i and group j.
    const C3dVector& GetOffset(int32_t index, int32_t group) const;

    static float GetSlot(const CParticle& mote, size_t slot);

private:
    static void SetSlot(CParticle& mote, size_t slot, float value);
    // A fresh height below the effect and four new sway values.
    void Restart(CParticle& mote, C3dVector& offset);
    // One step of a sway angle towards its target; a new target once it is near.
    static void WalkSway(CParticle& mote, size_t angleSlot, size_t targetSlot);
    // The offset entry of a mote; null for a mote outside the 4 x 4 grid.
    C3dVector* OffsetOf(const CParticle& mote);

    Look m_look;
    std::array<C3dVector, kMoteCount> m_offsets{};
    std::vector<CParticle*> m_motes;
};

// Drifting cherry petals (effect 1013).
class CCherryBlossomEffect : public CDriftingMoteEffect {
public:
    static constexpr int32_t kEffectId = 1013;
    CCherryBlossomEffect();
};

// Bluish light motes (effect 976).
class CLevel99Orb1Effect : public CDriftingMoteEffect {
public:
    static constexpr int32_t kEffectId = 976;
    CLevel99Orb1Effect();
};

// Frost motes (effect 977), drawn before the characters.
class CLevel99Orb2Effect : public CDriftingMoteEffect {
public:
    static constexpr int32_t kEffectId = 977;
    CLevel99Orb2Effect();
};
