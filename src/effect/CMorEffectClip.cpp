#include <algorithm>
#include <cstdint>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "3dlib/RenderPrim.h"
#include "actor/CAbleToMakeEffect.h"
#include "app/CClientState.h"
#include "effect/CMorEffect.h"
#include "effect/ClipKeySteps.h"
#include "resource/AniClipLayer.h"
#include "resource/CEZeffectRes.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// The usual anchor: 80 screen units above the owner's projected position.
constexpr float kRaisedClipOffsetY = -80.0f;
constexpr float kMorClipDegreesToRadians = kPi / 180.0f;
// Clip quads are sorted translucent quads with their own blend factors.
constexpr uint32_t kMorClipRenderFlags = RPF_SORTED | RPF_OWNBLEND;

// The clip's layers that the effect's per-layer arrays can hold.
int32_t MorClipLayerCount(const CEZeffectRes& clip) {
    return std::clamp(clip.GetLayerCount(), 0, CMorEffect::kMaxClipLayers);
}

// A changing key adds its values to the layer's position, texture rectangle,
// spare values, corners, rotation and colour; the texture animation settings,
// the blends and the stage preset stay as the last base key set them.
void AddMorClipKey(const AniClipKey& key, AniClipKey& state) {
    state.x += key.x;
    state.y += key.y;
    for (size_t i = 0; i < 4; ++i) {
        state.textureRect[i] += key.textureRect[i];
        state.spare[i] += key.spare[i];
        state.cornerX[i] += key.cornerX[i];
        state.cornerY[i] += key.cornerY[i];
        state.colour[i] += key.colour[i];
    }
    state.angle += key.angle;
}

// The view the game mode draws the world with; null outside a map.
const C3dMatrix* MorClipViewMatrix() {
    if (LiveView() == nullptr) return nullptr;
    return &LiveView()->GetViewMatrix();
}

uint32_t MorClipColour(const AniClipKey& state) {
    return (ClipColourByte(state.colour[3]) << 24) | (ClipColourByte(state.colour[0]) << 16) |
           (ClipColourByte(state.colour[1]) << 8) | ClipColourByte(state.colour[2]);
}

// One clip layer as a screen quad: the layer's canvas (scaled by the owner's
// depth) placed on the effect's anchor `screenPos`, turned by the layer's
// rotation about the layer's centre.
void DrawClipLayer(AniClipLayer& layer, const AniClipKey& state, const C3dVector& ownerPos,
                   const C3dVector& screenPos, const C3dMatrix& viewMatrix) {
    float projectedX = 0.0f;
    float projectedY = 0.0f;
    float rhw = 0.0f;
    // At or behind the eye there is no screen place to draw at.
    if (!g_renderer->ProjectPoint(ownerPos, viewMatrix, projectedX, projectedY, rhw)) return;
    const float scale = g_renderer->ScaleToScreen(rhw);

    RPRIM_QUAD* quad = g_renderer->AllocQuadPrim();
    if (quad == nullptr) return;

    const ClipQuadCorners corners = OrderClipQuadCorners(state.cornerX, state.cornerY, state.textureRect);
    CTexture* texture = layer.GetTexture(std::max(0, ClipTruncate(state.textureFrame)));
    float uScale = 1.0f;
    float vScale = 1.0f;
    ClipTextureScale(texture, uScale, vScale);

    const float radians = state.angle / kClipAngleUnitsPerDegree * kMorClipDegreesToRadians;
    const float cosA = CosF(radians);
    const float sinA = SinF(radians);
    // Under the timed view effect of kind 2 the clip is mirrored about the projected point.
    const bool mirrored = IsTimedViewEffectKind2();
    const uint32_t colour = MorClipColour(state);
    const float offsetX = state.x - kClipCanvasCentreX;
    const float offsetY = state.y - kClipCanvasCentreY;

    for (size_t i = 0; i < 4; ++i) {
        const float x = corners.x[i];
        const float y = corners.y[i];
        const float down = (offsetY + y * cosA + x * sinA) * scale;
        TLVERTEX& vertex = quad->quad[i];
        vertex.x = (x * cosA - y * sinA + offsetX) * scale + screenPos.x;
        vertex.y = mirrored ? 2.0f * projectedY - screenPos.y - down : down + screenPos.y;
        vertex.z = kClipQuadDepth;
        vertex.rhw = rhw;
        vertex.diffuse = colour;
        vertex.specular = kClipSpecular;
        vertex.tu = corners.u[i] * uScale;
        vertex.tv = corners.v[i] * vScale;
    }

    FinishClipQuad(*quad, texture, state.sourceBlend, state.destinationBlend, state.renderValue);
    g_renderer->AddPrim(quad, kMorClipRenderFlags);
}

}  // namespace

bool CMorEffect::PlayClip(float x, float y, float z) {
    if (m_strRes == nullptr || m_strClip == nullptr) return false;
    const int32_t layers = MorClipLayerCount(*m_strClip);
    if (m_strDoneLayers >= m_strLayerCount) {
        ++m_strPlayCnt;
        if (m_strPlayCnt > m_strRepeat) {
            // A clip that has played out shows nothing more, even for a
            // routine that goes on without it.
            std::fill_n(m_strLayerDrawn.begin(), layers, uint8_t{0});
            return false;
        }
        RestartStrClip();
    }

    const C3dMatrix* view = MorClipViewMatrix();
    if (m_owner != nullptr && view != nullptr && g_renderer != nullptr) {
        TLVERTEX projected;
        g_renderer->ProjectVertex(m_owner->m_pos, *view, projected);
        m_screenPos = C3dVector(projected.x + x, projected.y + y, projected.z + z);
    }
    m_hasClipOffset = (x != 0.0f || y != kRaisedClipOffsetY || z != 0.0f) ? 1 : 0;

    for (int32_t k = 0; k < layers; ++k) {
        const auto slot = static_cast<size_t>(k);
        m_strLayerDrawn[slot] = 0;
        const AniClipLayer* layer = m_strClip->GetLayer(k);
        if (layer == nullptr) continue;
        int64_t elapsed = 0;
        const AniClipKey* key =
            TakeClipLayerKey(*layer, m_stateCnt, m_strKeyIdx[slot], m_strDoneLayers, elapsed);
        if (key == nullptr) continue;
        AniClipKey& state = m_layerState[slot];
        if (key->type == kClipBaseKey) {
            state = *key;
            PassClipKeysOnSameFrame(*layer, *key, m_strKeyIdx[slot]);
        } else {
            AddMorClipKey(*key, state);
            state.textureFrame =
                StepClipTextureFrame(*key, state.textureFrame, layer->GetTextureCount(), elapsed);
        }
        m_strLayerDrawn[slot] = 1;
    }
    return true;
}

bool CMorEffect::StepClipRaised() { return PlayClip(0.0f, kRaisedClipOffsetY, 0.0f); }

void CMorEffect::Render(const C3dMatrix& viewMatrix) {
    if (GetClientState().m_isEffectOn == 0 && m_forceRender == 0) return;
    if (m_strClip == nullptr || m_owner == nullptr || g_renderer == nullptr) return;
    const int32_t layers = MorClipLayerCount(*m_strClip);
    // Layer 0 only paces the clip; it is never drawn.
    for (int32_t k = 1; k < layers; ++k) {
        const auto slot = static_cast<size_t>(k);
        if (m_strLayerDrawn[slot] == 0) continue;
        AniClipLayer* layer = m_strClip->GetLayer(k);
        if (layer != nullptr)
            DrawClipLayer(*layer, m_layerState[slot], m_owner->m_pos, m_screenPos, viewMatrix);
    }
}
