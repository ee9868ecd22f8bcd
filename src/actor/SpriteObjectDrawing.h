#pragma once

#include <array>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/LayerDrawing.h"
#include "actor/SpriteProjection.h"
#include "actor/SpriteQuads.h"

class CRenderObject;
class CSprRes;

// What the sprite drawings of render objects share: where an object stands
// on the screen, how its clips are placed there and the pick rectangle they
// leave behind.
namespace sprite_drawing {

// Where `point` stands on the screen of `renderer`. Inline: every drawn
// object starts with it.
inline Projection ProjectOn(const CRenderer& renderer, const C3dVector& point, const C3dMatrix& viewMatrix) {
    Projection projection;
    projection.onScreen = renderer.ProjectPointWithViewZ(point, viewMatrix, projection.screenX, projection.screenY,
                                                         projection.rhw, projection.viewZ);
    return projection;
}

// ProjectOn the renderer; without one, only the view z is set.
inline Projection Project(const C3dVector& point, const C3dMatrix& viewMatrix) {
    if (g_renderer == nullptr) {
        Projection projection;
        projection.viewZ = viewMatrix.TransformPoint(point).z;
        return projection;
    }
    return ProjectOn(*g_renderer, point, viewMatrix);
}

// The placement of an object's plain (unlayered) clips at `projection` with
// the screen scale `scale`: the horizontal shift follows the object's zoom
// and the screen width. Needs a renderer.
ClipPlacement PlaceAt(const CRenderObject& object, const Projection& projection, float scale);

// The pick bounds before any clip: empty, inverted over the whole screen.
// Needs a renderer.
std::array<float, 4> EmptyBounds();

// The pick rectangle of `bounds` at the depth `rhw`. Inline: every drawn
// sprite leaves one behind.
inline LayerDrawParam ToDrawParam(const std::array<float, 4>& bounds, float rhw) {
    LayerDrawParam param;
    param.Init(bounds[0], bounds[1], bounds[2], bounds[3], rhw);
    return param;
}

// The palette of paletteName when paletteNo is set and it loads, else the sprite's own.
const uint32_t* ChoosePalette(const CRenderObject& object, const CSprRes& spr);

}  // namespace sprite_drawing
