/*
 * Holds a textured quad upright on the screen above an owner, whichever way the camera looks. Init
 * takes the quad from the pool, and Process rebuilds its whole matrix on each call from the live
 * view and the current lift, so Process has to run before the first Render. Render maps the used
 * part of the texture onto the quad, and Release hands the markers back, also from the destructor.
 */
#include "effect/CSoulUnityEffect.h"

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "actor/CGameActor.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CParticle.h"
#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kSoulUnityRenderFlags = 0;
constexpr char kSoulUnityTexture[] = "effect\\soul_unity\\soul_unity.bmp";
constexpr float kSoulUnityScale = 2.5f;
constexpr float kSoulUnityDepthBias = 0.035f;
constexpr float kSoulUnityLift = -15.0f;
// Higher over an owner whose garment option is set.
constexpr float kSoulUnityGarmentLift = -20.0f;

float SoulUnityRadians(float degrees) { return degrees / 180.0f * kPi; }

}  // namespace

CSoulUnityEffect::CSoulUnityEffect() : CEffect(kEffectId) {}

CSoulUnityEffect::~CSoulUnityEffect() { CSoulUnityEffect::Release(); }

void CSoulUnityEffect::Init() {
    CParticle* marker = GetParticle(m_pos.x, m_pos.y, m_pos.z, kSoulUnityRenderFlags);
    if (marker == nullptr) return;
    marker->SetTexture(kSoulUnityTexture);
    marker->effectId = m_effectId;
    marker->index = 1;
    marker->subIndex = 0;
    marker->type = 1;
    marker->scale = kSoulUnityScale;
    marker->depthBias = kSoulUnityDepthBias;
    CParticle::SetUnitQuad(marker->corners);
    m_markers.push_back(marker);
}

float CSoulUnityEffect::Lift() const {
    // Looked up afresh on each call, so a garment change shows at the next Process. A missing
    // owner, or one that is not a CGameActor, casts to null and takes the ordinary lift.
    const auto* owner = dynamic_cast<const CGameActor*>(FindActorOrSkill(m_ownerId));
    return owner != nullptr && owner->m_garmentOption != 0 ? kSoulUnityGarmentLift : kSoulUnityLift;
}

void CSoulUnityEffect::Process() {
    if (m_markers.empty()) return;
    float pitch = 0.0f;
    float yaw = 0.0f;
    // Without a view both angles stay 0 and the offset runs straight along y.
    if (LiveView() != nullptr) {
        pitch = LiveView()->GetLatitude();
        yaw = LiveView()->GetLongitude();
    }
    // The camera's turn: the marker faces it and its offset is the screen's up direction.
    C3dMatrix cameraTurn;
    cameraTurn.MakeRotateX(SoulUnityRadians(pitch));
    cameraTurn.AppendRotateY(SoulUnityRadians(yaw));
    const C3dVector up = cameraTurn.TransformNormal(C3dVector(0.0f, Lift(), 0.0f));
    for (CParticle* marker : m_markers) {
        marker->matrix.MakeScale(marker->scale, marker->scale, 1.0f);
        // Scale comes first, then the camera's turn, then the translation, so size and turn act
        // about the quad's own origin. The copy keeps the product's input apart from the matrix it
        // writes.
        const C3dMatrix scaled = marker->matrix;
        marker->matrix.MakeProduct(scaled, cameraTurn);
        marker->matrix.AppendTranslate(C3dVector(m_pos.x + up.x, m_pos.y + up.y, m_pos.z + up.z));
    }
}

void CSoulUnityEffect::Render() {
    for (CParticle* marker : m_markers) {
        const CTexture* texture = marker->texture;
        // Width and height are divisors below, so an empty texture is skipped. With 100 of 128
        // rows used, v runs from 0.78 down to 0, leaving the texel offset aside.
        if (texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) continue;
        const auto width = static_cast<float>(texture->GetWidth());
        const auto height = static_cast<float>(texture->GetHeight());
        const auto usedWidth = static_cast<float>(texture->GetUsedWidth());
        const auto usedHeight = static_cast<float>(texture->GetUsedHeight());
        // The used area of the picture, upside down in v.
        marker->Render(true, (usedHeight + g_texelOffsetV) / height, g_texelOffsetV / height,
                       g_texelOffsetU / width, (usedWidth + g_texelOffsetU) / width, false, true);
    }
}

void CSoulUnityEffect::Release() { ReleaseParticles(m_markers); }
