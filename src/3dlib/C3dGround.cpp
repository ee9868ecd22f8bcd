#include "3dlib/C3dGround.h"

#include "3dlib/CTexture.h"
#include "resource/C3dAttr.h"

C3dGround::C3dGround() = default;

C3dGround::~C3dGround() = default;

void C3dGround::SetSize(int32_t /*width*/, int32_t /*height*/) {}

void C3dGround::Build(CGndRes& /*gnd*/, const C3dVector& /*lightDir*/, const C3dVector& /*diffuse*/,
                      const C3dVector& /*ambient*/) {}

void C3dGround::ClearMesh() {}

void C3dGround::EndFrame() {}

void C3dGround::DrawTilesPlain(const C3dMatrix& /*view*/, const TileRect& /*rect*/, bool /*clip*/) {}

void C3dGround::DrawTiles(const C3dMatrix& /*view*/, const TileRect& /*rect*/, bool /*clip*/) {}

void C3dGround::GetTileHeightRange(int32_t /*x*/, int32_t /*y*/, float& /*minimum*/, float& /*maximum*/) {}

void C3dGround::GetRectHeightRange(const TileRect& /*rect*/, float& /*minimum*/, float& /*maximum*/) {}

void C3dGround::MarkSeeThrough(const C3dRay& /*ray*/, int32_t /*x*/, int32_t /*y*/, float /*maxDistance*/) {}

bool C3dGround::HasLightColors() { return false; }

void C3dGround::BuildCellColors() {}

bool C3dGround::GetCellColor(int32_t /*cx*/, int32_t /*cy*/, float& /*red*/, float& /*green*/,
                             float& /*blue*/) {
    return false;
}

void C3dGround::DrawGrid(const C3dMatrix& /*view*/, int32_t /*cx*/, int32_t /*cy*/, uint32_t /*colour*/) {}

void C3dGround::RaiseCell(float /*height*/, int32_t /*cx*/, int32_t /*cy*/) {}

void C3dGround::DrawCellTextureUV(const C3dMatrix& /*view*/, int32_t /*cx*/, int32_t /*cy*/,
                                  uint32_t /*colour*/, CTexture* /*texture*/, const QuadUV& /*uv*/) {}

void C3dGround::DrawCellSquare(const C3dMatrix& /*view*/, int32_t /*cx*/, int32_t /*cy*/, uint32_t /*colour*/,
                               CTexture* /*texture*/) {}

bool C3dGround::GetCellCorners(C3dVector out[4], int32_t cx, int32_t cy) {
    const ATTR_CELL* cell = m_attr != nullptr ? m_attr->GetCell(cx, cy) : nullptr;
    if (cell == nullptr) {
        return false;
    }
    for (int32_t k = 0; k < 4; ++k) {
        out[k].y = cell->heights[k];
    }
    return true;
}
