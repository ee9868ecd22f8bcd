#pragma once

class C3dMatrix;
class CEffectPrim;
class PrimKindTable;

// Squares turned to face the camera around a centre kept in layer 0:
//   145: a violet orb with a pale inner square whose centre circles the
//        owner at radius 7 with a small random wobble, and four upright
//        light planes around it that spin, grow, fade and restart;
//   171: a grey glow whose size follows its alpha, which rises and falls
//        endlessly, under a white square of fixed size;
//   172: a 400 by 400 flash just above the position in the colour of
//        m_color with red and blue swapped (it moves as primitive 72).
// Enters their steps and drawings in the kind table.
void RegisterCameraGlowPrims(PrimKindTable& table);

// Per-frame steps (always true: the kinds end by lifetime).
bool StepWanderingGlowOrb(CEffectPrim& prim);  // 145
bool StepBreathingGlow(CEffectPrim& prim);     // 171

// Drawings.
void DrawWanderingGlowOrb(CEffectPrim& prim, const C3dMatrix& view);  // 145
void DrawBreathingGlow(CEffectPrim& prim, const C3dMatrix& view);     // 171
void DrawCameraFlash(CEffectPrim& prim, const C3dMatrix& view);       // 172
