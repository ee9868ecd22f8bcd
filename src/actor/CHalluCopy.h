#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"

class CAbleToMakeEffect;
class CGameActor;
class CPc;
class CRenderObject;

// What the after-image and illusion copies of an actor share: the way a
// copy follows its source without owning it, the copy messages 0 to 3, the
// fade step and the character copy's drawing.
namespace hallu_copy {

// The alpha step of a new copy: 16 alpha per step (the top byte of the colour).
inline constexpr uint32_t kDefaultAlphaStep = 0x10000000;
// The alpha step after a tint (message 0): 8 alpha per step.
inline constexpr uint32_t kTintAlphaStep = 0x08000000;

// A source actor that may leave the world before its copy. It is found
// again by its id among the world's actors (or as the player) and accepted
// only when its serial is the one remembered, since serials are never reused.
class CopySource {
public:
    CopySource() = default;
    explicit CopySource(const CGameActor& source);
    // The source while it is still in the world; null once it has gone.
    CGameActor* Find() const;

private:
    int32_t m_id = 0;
    uint64_t m_serial = 0;
};

// While the source shows the shrink pulse (draw flag 0x10), the copy shows
// it alone, at its last step.
void FollowShrinkPulse(CRenderObject& copy, const CopySource& source);

// Subtracts the step from the colour word; false when the word is already
// below the step (the alpha is below the step's top byte): the copy ends.
bool FadeStep(CRenderObject& copy, uint32_t alphaStep);

// One frame of an illusion: counts the frame, ends the copy once the alpha
// is below the step, launches effect 793 on frame 110 and, after frame 105,
// fades by the step every fourth frame.
bool IllusionTimerStep(CAbleToMakeEffect& copy, int32_t& frameCount, uint32_t alphaStep);

// The copy messages: 0 tints (alpha 180; the step becomes 8 alpha), 1 masks
// the alpha with a1 and takes a2 as the new step, 2 keeps a1's low 32 bits
// as a float, 3 freezes the frame. `fixedTint` replaces message 0's colour.
// False for any other id.
struct CopyMessageTint {
    bool fixed = false;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};
bool HandleCopyMessage(CRenderObject& copy, int32_t message, intptr_t value1, intptr_t value2,
                       intptr_t value3, float& msgValue, uint32_t& alphaStep, const CopyMessageTint& tint);

// A copy is drawn nothing at all while its effect-state word hides it
// (bits 1, 2 or 6).
bool IsHiddenByEffectState(uint32_t effectState);

// Takes a player character's look, place, pose and frame for a copy of it.
void CopyCharacter(CPc& copy, CPc& source);

// Draws a character copy with the layered drawing's second flag
// `afterImageFlag` (2 for an after-image, 0 for an illusion).
void RenderCharacterCopy(CPc& copy, const C3dMatrix& viewMatrix, int32_t afterImageFlag);

}  // namespace hallu_copy
