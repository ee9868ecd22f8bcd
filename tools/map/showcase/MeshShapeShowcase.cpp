#include "effect/prim/CEffectPrim.h"
#include "map/PrimShowcase.h"

namespace {

// Only layer 0 is drawn: the other layers of the common look are switched off.
void ShowMeshLayerZeroOnly(CEffectPrim& prim) {
    for (size_t i = 1; i < prim.m_layer.size(); ++i) prim.m_layer[i].state = 0;
}

}  // namespace

bool ShowcaseMeshShapePrims(CEffectPrim& prim) {
    PrimLayer& layer = prim.m_layer[0];
    switch (prim.m_primId) {
        case 103:
            // Six blue additive squares stacked upward from 2 above the
            // ground, 6 apart, narrowing from 20 to 8 and turned 45 degrees
            // each, the whole stack turning.
            ShowMeshLayerZeroOnly(prim);
            layer.bytes[0] = 6;       // squares
            layer.bytes[4] = 0;       // colour kind: blue, additive
            layer.bytes[5] = 10;      // fade mode: never fades
            layer.values[0] = 2.0f;   // height of the lowest square
            layer.values[1] = -6.0f;  // rise per square (up is negative)
            layer.size = 20.0f;       // radius of the lowest square
            layer.fvalue = 1.5f;      // narrowing per square
            return true;
        case 104:
            // A whole white sphere of radius 12 whose centre floats 15 above
            // the ground, 5 units to the side of the player.
            ShowMeshLayerZeroOnly(prim);
            layer.spin = 360;      // longitude span: the whole sphere
            layer.fvalue = 12.0f;  // radius
            layer.size = 15.0f;    // height of the centre
            return true;
        case 105:
            // An upright half-ring arch of radius 10 standing in the player's
            // facing plane, its band reaching out to a wider arch 10 units
            // across, blue additive (colour preset 4).
            ShowMeshLayerZeroOnly(prim);
            prim.m_scale = 4.0f;
            layer.spin = 180;        // arc span
            layer.word = 90;         // start of the arc: level with the centre
            layer.fvalue = 15.0f;    // arc radius
            layer.size = 15.0f;      // height of the centre
            layer.values[0] = 2.0f;  // the outer arch: 1.2 times wider, shifted back
            return true;
        case 106:
            // A blue band of a sphere of radius 15 (latitudes 30 to 40 at
            // frame 30), sweeping down from the pole, drawn twice over.
            ShowMeshLayerZeroOnly(prim);
            prim.m_scale = 4.0f;
            layer.spin = 360;      // a whole ring of the band
            layer.fvalue = 15.0f;  // sphere radius
            layer.size = 10.0f;    // height of the centre
            return true;
        case 121:
            // A blue additive wall ring of radius 15 round the player, rising
            // over 90 frames to 15 high in the middle of its sweep.
            ShowMeshLayerZeroOnly(prim);
            prim.m_offset = prim.m_pos;  // centre of the ring, a world point
            layer.spin = 360;            // wall span: the whole ring
            layer.fvalue = 15.0f;        // ring radius
            layer.size = 15.0f;          // highest wall
            layer.word = 90;             // tilt: upright
            return true;
        case 129:
            // A green-white funnel from a ring of radius 24 hanging 25 above
            // the player down to a ring of radius 6 round the player's feet.
            ShowMeshLayerZeroOnly(prim);
            layer.values[0] = 6.0f;                                       // narrow radius
            layer.point[1] = prim.m_pos + C3dVector{0.0f, -25.0f, 0.0f};  // centre of the wide ring
            layer.point[3] = prim.m_pos;                                  // centre of the narrow ring
            return true;
        case 137:
            // Half a ring of low red wall (radius 12, 10 high), already risen
            // (the layer starts at frame 90), and a wider red arc (preset 18)
            // turned 45 degrees from it.
            ShowMeshLayerZeroOnly(prim);
            prim.m_scale = 18.0f;
            layer.frame = 90;
            layer.spin = 180;      // wall span
            layer.fvalue = 12.0f;  // arc radius
            layer.size = 10.0f;    // wall height
            layer.word = 90;       // tilt: upright
            return true;
        default:
            return false;
    }
}
