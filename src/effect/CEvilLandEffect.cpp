/*
 * Covers a square of map cells with one ground texture and one mask, each stretched once over the
 * whole square. Init reads the side from m_param and makes one particle per cell with its share of
 * both textures, so a later change of m_param shows only after Release and Init. Process scrolls
 * the cells, and Render places them around the cell under the current position.
 */
#include "effect/CEvilLandEffect.h"

#include <algorithm>

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CMultiTexParticle.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kEvilLandRenderFlags = -1;
constexpr const char* kEvilLandGroundTexture = "effect\\EVILLAND\\demonground.tga";
constexpr const char* kEvilLandMaskTexture = "effect\\EVILLAND\\demonground_alpha_translucent.tga";
constexpr float kEvilLandScrollPerFrame = 0.001f;

// The share of a texture's surface that one of `side` cells covers, across and down.
struct EvilLandCellShare {
    float du = 0.0f;
    float dv = 0.0f;
};

// Only the used part of the surface is spread over the cells: 192 used of 256 wide with a side of
// 3 gives 0.75 / 3 = 0.25 per cell. A null or empty texture gives 0, so all its corners fall on
// (0, 0). `side` must be above 0.
EvilLandCellShare EvilLandShareOf(const CTexture* texture, int32_t side) {
    EvilLandCellShare share;
    if (texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return share;
    const auto cells = static_cast<float>(side);
    share.du = static_cast<float>(texture->GetUsedWidth()) / static_cast<float>(texture->GetWidth()) / cells;
    share.dv =
        static_cast<float>(texture->GetUsedHeight()) / static_cast<float>(texture->GetHeight()) / cells;
    return share;
}

// The corners of cell (row, column) in the vertex order of a cell quad.
CMultiTexParticle::CornerUV EvilLandCornerUV(const EvilLandCellShare& share, int32_t row, int32_t column) {
    const float u0 = static_cast<float>(column) * share.du;
    // Computed as the next column's u0 is, so neighbouring cells meet on exactly the same
    // coordinate.
    const float u1 = static_cast<float>(column + 1) * share.du;
    const float v0 = static_cast<float>(row) * share.dv;
    const float v1 = static_cast<float>(row + 1) * share.dv;
    return {{{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}}};
}

}  // namespace

CEvilLandEffect::CEvilLandEffect() : CEffect(kEffectId) {}

CEvilLandEffect::~CEvilLandEffect() { CEvilLandEffect::Release(); }

void CEvilLandEffect::Init() {
    m_side = std::min(m_param, kMaxSide);
    // Leaving here keeps a side of 0 out of the divisions by it, and Render then finds no cells.
    if (m_side <= 0) {
        m_side = 0;
        return;
    }
    CTextureCache& cache = CTextureCache::GetInstance();
    CTexture* ground = cache.GetTexture(kEvilLandGroundTexture, false, false);
    CTexture* mask = cache.GetTexture(kEvilLandMaskTexture, false, false);
    const EvilLandCellShare groundShare = EvilLandShareOf(ground, m_side);
    const EvilLandCellShare maskShare = EvilLandShareOf(mask, m_side);
    for (int32_t row = 0; row < m_side; ++row) {
        for (int32_t column = 0; column < m_side; ++column) {
            CMultiTexParticle* cell = GetMultiTexParticle(m_pos.x, m_pos.y, m_pos.z, kEvilLandRenderFlags);
            if (cell == nullptr) continue;
            cell->effectId = m_effectId;
            // The row and column are kept in the cell itself, so a cell that could not be made
            // leaves a gap without shifting the others.
            cell->subIndex = row;
            cell->index = column;
            cell->type = 1;
            cell->texture1 = ground;
            cell->texture2 = mask;
            cell->uv1 = EvilLandCornerUV(groundShare, row, column);
            cell->uv2 = EvilLandCornerUV(maskShare, row, column);
            cell->AllocVertices(4);
            m_cells.push_back(cell);
        }
    }
}

void CEvilLandEffect::Process() {
    // At 0.001 a frame, the scroll reaches 1.0 after about 1000 frames.
    for (CMultiTexParticle* cell : m_cells) cell->uvScroll[1] += kEvilLandScrollPerFrame;
}

void CEvilLandEffect::Render() {
    if (GetLiveScene() == nullptr || m_cells.empty()) return;
    int32_t cellX = 0;
    int32_t cellY = 0;
    GetLiveScene()->WorldToCell(m_pos.x, m_pos.z, cellX, cellY);
    // A side of 5 spans offsets -2 to 2. An even side can't be centred: 4 spans -2 to 1.
    const int32_t half = m_side / 2;
    for (CMultiTexParticle* cell : m_cells)
        cell->RenderOnCell(cell->index + cellX - half, cell->subIndex + cellY - half);
}

void CEvilLandEffect::Release() {
    for (CMultiTexParticle* cell : m_cells) ReleaseParticle(cell);
    // Emptying the list keeps the destructor's Release from handing back the same cells again.
    m_cells.clear();
}
