#pragma once

class CEffectPrim;
class PrimKindTable;

// Layer animators drawn by older kinds; both follow their owner and end by lifetime.
//   147: ten levels per layer (values[1..10]) rise to fixed caps, then fall; the layer's size
//        (fvalue) shrinks and, for the layer kinds (bytes[4]) 6 and 7, grows again at the end.
//        Drawn by the stacked rings drawing of id 68.
//   161: the pulse angle (word) of layers 0 and 1 turns and both fade out in the last 25 frames.
//        Drawn by the flat square drawing of id 26.
bool StepRisingLevels(CEffectPrim& prim);
bool StepPulsingFade(CEffectPrim& prim);

// Enters the steps of ids 147 and 161 in the kind table (their drawings belong to the older kinds).
void RegisterLayerAnimatorPrims(PrimKindTable& table);
