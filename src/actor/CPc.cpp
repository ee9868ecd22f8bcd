#include "actor/CPc.h"

#include "resource/FuncRenderBodyLayer.h"

void CPc::Render(const C3dMatrix& viewMatrix) {
    FuncRenderBodyLayer layers(this);
    layers.DrawLayers(viewMatrix, 0, 0);
}
