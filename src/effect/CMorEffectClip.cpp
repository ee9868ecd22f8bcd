#include "effect/CMorEffect.h"

// Placeholder bodies, replaced as the routines are written.

bool CMorEffect::StepStrClip(float x, float y, float z) {
    (void)x;
    (void)y;
    (void)z;
    return false;
}

bool CMorEffect::StepClipRaised() { return StepStrClip(0.0f, -80.0f, 0.0f); }

bool CMorEffect::StepClipAtFeet() { return StepStrClip(0.0f, 0.0f, 0.0f); }
