/*
 * Animates and draws an actor, and the corpse it leaves, as a skinned 3D model. GrannyModelLook
 * holds the model's instance, clock and vertex buffers, and turns each mesh into lit screen
 * triangles for the renderer. The actor maps action numbers to motions and keeps a control for
 * each, whose end is judged against the look's clock. OnProcess handles state, hits and turning;
 * Render steps the clock, lets a finished attack fall back to standing, draws one of two variants
 * and stores the rectangle used for picking. Controls must be stopped while the look still has its
 * model, so that comes before any reload or destruction.
 */
#include "actor/C3dGrannyGameActor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "actor/ActorInternals.h"
#include "data/CGuildMgr.h"
#include "world/ActorGameModeLink.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/SkinnedModelRuntime.h"
#include "resource/C3dGrannyModelRes.h"
#include "resource/CBitmapRes.h"
#include "resource/CEmblemRes.h"
#include "resource/CGrannyAnimStore.h"
#include "resource/CResourceCache.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr float kPi = 3.141592f;
// The model clock runs at twice real time.
constexpr float kClockSpeed = 2.0f;
// The longest model file name kept, as the name buffer of the file format holds it.
constexpr size_t kMaxModelNameLength = 259;

// Sends Render to RenderVariantA, which puts the guild emblem on mesh 1.
constexpr int32_t kEmblemGrannyValue = 2;
constexpr float kLargeBodyPickSize = 30.0f;

// The position of the map light for model drawing: 1000 units up.
const C3dVector kMapLightPoint{0.0f, -1000.0f, 0.0f};
// The light of a corpse: 300 units up.
const C3dVector kCorpseLightPoint{0.0f, -300.0f, 0.0f};
constexpr float kMapLightAmbient = 128.0f;
// With this value the colour sum in Draw is 200 + 56 + grey = 256 + grey, which wraps back to
// grey: a grey of 191 gives 447 % 256 = 191.
constexpr int32_t kMapLightChannel = 200;
constexpr float kPlainShadeScale = 100.0f;

// Guild emblems are 24 x 24 pictures; another size is not an emblem.
constexpr int32_t kEmblemSize = 24;

constexpr int32_t kEffectMesh = 28;
constexpr int32_t kEffectVertex = 64;

// The system time in seconds, from the high-resolution counter.
double SystemSeconds() {
    // Callers use only the difference between two readings, so the starting point of the counter
    // does not matter.
    platform::Clock* clock = platform::GetServices().clock;
    if (clock == nullptr) return 0.0;
    int64_t frequency = 0;
    int64_t ticks = 0;
    if (!clock->QueryPerformanceFrequency(frequency) || frequency <= 0 ||
        !clock->QueryPerformanceCounter(ticks))
        return static_cast<double>(clock->TimeGetTime()) / 1000.0;
    return static_cast<double>(ticks) / static_cast<double>(frequency);
}

C3dVector Normalised(const C3dVector& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length <= 0.0f) return v;
    return {v.x / length, v.y / length, v.z / length};
}

// X turn (a quarter turn for models whose name holds "90", else a half
// turn), then the Y turn of the facing, then the translation.
C3dMatrix MakeModelMatrix(const std::string& modelName, float facing, const C3dVector& translation) {
    C3dMatrix turnX;
    turnX.MakeRotateX(modelName.find("90") != std::string::npos ? kPi / 2.0f : kPi);
    C3dMatrix turnY;
    turnY.MakeRotateY((facing + 180.0f) / 180.0f * kPi);
    C3dMatrix move;
    move.MakeTranslate(translation.x, translation.y, translation.z);
    C3dMatrix turned;
    turned.MakeProduct(turnX, turnY);
    C3dMatrix model;
    model.MakeProduct(turned, move);
    return model;
}

// A point carried through the inverse of the view, as a unit vector.
C3dVector LightThroughInverseView(const C3dMatrix& view, const C3dVector& point) {
    C3dMatrix inverse;
    inverse.MakeInverse(view);
    return Normalised(inverse.TransformPoint(point));
}

std::string CappedName(const char* name) {
    std::string text = name != nullptr ? name : "";
    if (text.size() > kMaxModelNameLength) text.resize(kMaxModelNameLength);
    return text;
}

}  // namespace

// ---- The shared model look ----

GrannyModelLook::~GrannyModelLook() { Release(); }

// Frees the instance, which the look owns; the model comes from the resource cache and is only
// forgotten. Control handles are not stopped here, so their holder must do that first, while
// GetRes still returns the model.
void GrannyModelLook::Release() {
    if (m_instance != nullptr) platform::GetSkinnedModelRuntime().FreeModelInstance(m_instance);
    m_instance = nullptr;
    m_res = nullptr;
    m_pose = nullptr;
    m_meshPrims.clear();
    m_meshVertices.clear();
    m_meshScratch.clear();
}

// Replaces the current look. If the name gives no usable model, the look stays empty and returns
// false; Draw then does nothing. The clock restarts in both cases.
bool GrannyModelLook::Load(const std::string& name) {
    Release();
    m_res = dynamic_cast<C3dGrannyModelRes*>(CResourceCache::GetInstance().GetRes(name.c_str()));
    if (m_res == nullptr || m_res->GetFirstModel() == nullptr) {
        m_res = nullptr;
        RestartClock();
        return false;
    }
    m_instance = platform::GetSkinnedModelRuntime().InstantiateModel(m_res->GetFirstModel());
    const int32_t meshCount = std::clamp(m_res->GetMeshCount(), 0, kMaxMeshes);
    m_meshPrims.resize(static_cast<size_t>(meshCount));
    m_meshVertices.resize(static_cast<size_t>(meshCount));
    m_meshScratch.resize(static_cast<size_t>(meshCount));
    for (int32_t mesh = 0; mesh < meshCount; ++mesh) {
        // Corners are not shared between triangles: a mesh of 100 triangles gets 300. A negative
        // count is taken as 0.
        const size_t corners = static_cast<size_t>(std::max(m_res->GetTriangleCount(mesh), 0)) * 3;
        m_meshVertices[static_cast<size_t>(mesh)].assign(corners, TLVERTEX{});
        m_meshScratch[static_cast<size_t>(mesh)].assign(corners, platform::SkinnedVertex{});
    }
    RestartClock();
    return true;
}

// The time of the last reading is renewed too, or the next step would add all the time that passed
// before the restart.
void GrannyModelLook::RestartClock() {
    m_animClock = 0.0f;
    m_clockLast = SystemSeconds();
}

// Adds the real time since the last step, scaled: 16 ms at factor 2 move the clock by 0.032. As
// each call counts only from the previous one, several calls in a frame do not count time twice.
void GrannyModelLook::StepClock(float factor) {
    const double now = SystemSeconds();
    m_animClock += factor * static_cast<float>(now - m_clockLast);
    if (m_res != nullptr) m_pose = m_res->UpdatePose(m_animClock, m_instance);
    m_clockLast = now;
}

void GrannyModelLook::Draw(const C3dMatrix& model, const C3dMatrix& view, const C3dVector& light,
                           uint8_t alpha, bool needsTexture, bool replaceMesh1Texture, CTexture* mesh1Texture,
                           const Shading& shading, const MeshVisitor& visitor) {
    if (m_res == nullptr || g_renderer == nullptr) return;
    for (int32_t mesh = 0; mesh < GetMeshCount(); ++mesh) {
        std::vector<platform::SkinnedVertex>& scratch = m_meshScratch[static_cast<size_t>(mesh)];
        std::vector<TLVERTEX>& corners = m_meshVertices[static_cast<size_t>(mesh)];
        m_res->SetDeformTarget(scratch.data(), scratch.size());
        CTexture* texture = nullptr;
        const uint16_t* indices = nullptr;
        int32_t triangleCount = 0;
        C3dMatrix meshMatrix = C3dMatrix::Identity();
        const platform::SkinnedVertex* vertices =
            m_res->GetMeshDrawData(mesh, texture, indices, triangleCount, meshMatrix, m_pose);
        if (vertices == nullptr || indices == nullptr) continue;
        // Tests the mesh's own texture, before any replacement. A caller that supplies the texture
        // of mesh 1 passes needsTexture as false, so that the mesh gets this far without one.
        if (needsTexture && texture == nullptr) continue;
        if (replaceMesh1Texture && mesh == 1) texture = mesh1Texture;
        // The corners were sized when the look was set; a mesh never draws more.
        const int32_t cornerCount =
            std::min(std::max(triangleCount, 0) * 3, static_cast<int32_t>(corners.size()));
        // One more than the highest index in use, so the visitor knows which vertices it may read.
        // It sees them before the matrices below are applied.
        int32_t vertexCount = 0;
        for (int32_t corner = 0; corner < cornerCount; ++corner)
            vertexCount = std::max(vertexCount, static_cast<int32_t>(indices[corner]) + 1);
        if (visitor) visitor(mesh, vertices, vertexCount);
        C3dMatrix placed;
        placed.MakeProduct(meshMatrix, model);
        C3dMatrix toScreen;
        toScreen.MakeProduct(placed, view);
        for (int32_t corner = 0; corner < cornerCount; ++corner) {
            const platform::SkinnedVertex& source = vertices[indices[corner]];
            TLVERTEX& target = corners[static_cast<size_t>(corner)];
            g_renderer->ProjectVertex({source.position[0], source.position[1], source.position[2]}, toScreen,
                                      target);
            target.tu = source.uv[0];
            target.tv = source.uv[1];
            const float lit = std::clamp(
                source.normal[0] * light.x + source.normal[1] * light.y + source.normal[2] * light.z, 0.0f,
                1.0f);
            // Scale sets how dark the unlit side gets: with 100, lit values of 0, 0.5 and 1 give
            // 155, 205 and 255.
            const int32_t grey = static_cast<int32_t>(lit * shading.scale + (255.0f - shading.scale));
            const uint32_t channel =
                static_cast<uint32_t>(shading.withLightColour ? (shading.lightChannel + 56 + grey) % 256
                                                              : grey) &
                0xFFu;
            target.diffuse =
                (static_cast<uint32_t>(alpha) << 24) | (channel << 16) | (channel << 8) | channel;
            target.specular = 0xFF000000u;
        }
        // Reached without a texture when mesh 1 is to show an emblem and there is none yet; the
        // mesh is then left out.
        if (texture == nullptr) continue;
        RPRIM& prim = m_meshPrims[static_cast<size_t>(mesh)];
        // The primitive points into the look's own buffer, which must not be resized or freed
        // while the renderer may still read it.
        prim.vertices = corners.data();
        prim.vertexCount = cornerCount;
        prim.texture = texture;
        g_renderer->AddPrim(&prim, 0);
    }
}

// ---- The actor ----

C3dGrannyGameActor::C3dGrannyGameActor(const char* modelName) : m_modelName(CappedName(modelName)) {}

// Runs before the members are destroyed, so m_look still has the model that the controls are
// stopped on.
C3dGrannyGameActor::~C3dGrannyGameActor() { StopAllControls(); }

// Only the listed numbers count: 80 and 88 both give the attack, while 81, like any other number,
// gives standing.
int32_t C3dGrannyGameActor::MotionOfAction(int32_t action) {
    switch (action) {
        case 8:
            return kMotionMove;
        case 24:
            return 5;
        case 32:
            return 11;
        case 40:
            return 12;
        case 48:
            return kMotionDamage;
        case 64:
            return kMotionDead;
        case 80:
        case 88:
            return kMotionAttack;
        default:
            return kMotionStand;
    }
}

void C3dGrannyGameActor::InitLook(int32_t job, int32_t sex, int32_t /*kind*/) {
    SetJob(job);
    SetSex(sex);
    // Must come before Load, which drops the model that the old handles belong to.
    StopAllControls();
    m_look.Load(m_modelName);
    // The pick box is set on the resource itself, so it must follow Load. The value stored in
    // m_grannyValue also decides which variant Render draws.
    if (job == 1181 || job == 1284) {
        m_grannyValue = kLargeBodyGrannyValue;
        if (C3dGrannyModelRes* res = m_look.GetRes())
            res->SetPickBox(res->GetPickBoxOffset(), kLargeBodyPickSize, kLargeBodyPickSize);
    } else if (job == 722) {
        m_grannyValue = kEmblemGrannyValue;
    } else {
        m_grannyValue = 0;
    }
}

void C3dGrannyGameActor::StopAllControls() {
    C3dGrannyModelRes* res = m_look.GetRes();
    for (MotionControl& control : m_controls) {
        if (control.handle != nullptr && res != nullptr) res->StopAnimation(control.handle);
        control = MotionControl{};
    }
}

// A loop count of 0 plays without end; a positive one ends after that many durations. The old
// handle is passed along when a motion is started again. Without a handle or a stored animation
// the duration is 0. Numbers outside the control array are ignored.
void C3dGrannyGameActor::PlayMotion(int32_t motion, int32_t loopCount) {
    C3dGrannyModelRes* res = m_look.GetRes();
    if (res == nullptr || motion < 0 || motion >= kControlCount) return;
    MotionControl& control = m_controls[static_cast<size_t>(motion)];
    control.handle = res->PlayAnimation(motion, m_look.GetInstance(), control.handle, loopCount);
    control.completed = false;
    control.loopCount = loopCount;
    const platform::SkinnedAnimation* animation =
        control.handle != nullptr
            ? CGrannyAnimStore::GetInstance().GetAnimation(res->GetModelNumber(), motion)
            : nullptr;
    control.duration = animation != nullptr ? animation->duration : 0.0f;
}

bool C3dGrannyGameActor::IsMotionPlaying(int32_t motion) const {
    if (motion < 0 || motion >= kControlCount) return false;
    return m_controls[static_cast<size_t>(motion)].handle != nullptr;
}

void C3dGrannyGameActor::SetAction(int32_t action, int32_t /*ignored*/, int32_t playMode) {
    m_motion = MotionOfAction(action);
    m_state = m_motion;
    StopAllControls();
    // The end of a motion is measured from clock 0, so the clock is reset before the motion
    // starts. Only play mode 1 plays once; any other mode loops.
    m_look.SetAnimClock(0.0f);
    PlayMotion(m_motion, playMode == 1 ? 1 : 0);
}

// Drops the handles of motions that have played out, without stopping them, as the runtime frees
// those itself. One loop of 1.5 is over at clock 1.5, which is 0.75 s at double speed. completed
// lets CheckAttackEnd tell a finished attack from one that was never started.
void C3dGrannyGameActor::ForgetCompletedControls() {
    const float clock = m_look.GetAnimClock();
    for (MotionControl& control : m_controls) {
        if (control.handle == nullptr || control.loopCount <= 0) continue;
        if (clock >= static_cast<float>(control.loopCount) * control.duration) {
            control.handle = nullptr;
            control.completed = true;
        }
    }
}

void C3dGrannyGameActor::StepClock(float factor) {
    m_look.StepClock(factor);
    ForgetCompletedControls();
}

// Returns true once, when the attack has played out, and starts the endless stand motion. With one
// loop of 1.2 and the clock at 1.25 the rest is -0.05, so it ends. m_state is left alone; only the
// motion changes.
bool C3dGrannyGameActor::CheckAttackEnd() {
    if (m_motion != kMotionAttack) return false;
    const MotionControl& attack = m_controls[kMotionAttack];
    if (attack.handle == nullptr && !attack.completed) return false;
    if (attack.loopCount <= 0) return false;  // a looping attack never plays out
    if (static_cast<float>(attack.loopCount) * attack.duration - m_look.GetAnimClock() > 0.0f) return false;
    m_motion = kMotionStand;
    PlayMotion(kMotionStand, 0);
    return true;
}

void C3dGrannyGameActor::CalcFrame() {
    if (m_state != 2) m_motionFinished = 1;
    // A factor between 0 and 1 shortens the attack: 0.5 steps the clock at 2 / 0.5 = 4. Render
    // then adds only the time since this step, at normal speed. The factor returns to 1 when the
    // attack ends, which stops the extra steps.
    if (m_state == 2 && m_attackSpeedFactor > 0.0f && m_attackSpeedFactor < 1.0f) {
        StepClock(kClockSpeed / m_attackSpeedFactor);
        if (CheckAttackEnd()) m_attackSpeedFactor = 1.0f;
    }
}

void C3dGrannyGameActor::TurnTowardRotation() {
    if (m_firstFrame != 0) {
        m_facing = 180.0f - m_rotation;
        m_firstFrame = 0;
        return;
    }
    if (m_facing > 360.0f) m_facing = static_cast<float>(static_cast<int32_t>(m_facing) % 360);
    if (m_facing < 0.0f) m_facing += 360.0f;
    // With facing 100 and rotation 0 the target is 180 and the difference -80, taken as 280, so
    // facing grows by 6. A difference of 20 shrinks to 14 and 8 and then rests. The resting band
    // of 12 is wider than a step, so the model does not swing around its target.
    const int32_t target = 180 - static_cast<int32_t>(m_rotation);
    const int32_t difference =
        ((static_cast<int32_t>(m_facing - static_cast<float>(target)) % 360) + 360) % 360;
    if (difference <= 12) return;
    m_facing += difference < 180 ? -6.0f : 6.0f;
}

bool C3dGrannyGameActor::OnProcess() {
    CalcFrame();
    ProcessStateEffects();
    DeliverDueHits();
    PlaceOverheadWindows();
    // Runs before the turn, so a rotation changed by the state code is already followed in this
    // call. Its result is what OnProcess returns.
    const bool keep = ProcessState();
    if (m_rotation > 360.0f) m_rotation = static_cast<float>(static_cast<int32_t>(m_rotation) % 360);
    TurnTowardRotation();
    return keep;
}

C3dMatrix C3dGrannyGameActor::ModelMatrix(const C3dVector& translation) const {
    return MakeModelMatrix(m_modelName, m_facing, translation);
}

void C3dGrannyGameActor::Render(const C3dMatrix& viewMatrix) {
    // The clock runs before the early return below, so motions go on and attacks end even while
    // the actor is not drawn.
    StepClock(kClockSpeed);
    CheckAttackEnd();
    if (m_id == -1 || g_renderer == nullptr) return;
    float screenX = 0.0f;
    float screenY = 0.0f;
    float rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, viewMatrix, screenX, screenY, rhw);
    if (m_grannyValue == kEmblemGrannyValue)
        RenderVariantA(viewMatrix, screenX, screenY);
    else
        RenderVariantB(viewMatrix, screenX, screenY);
}

// Lights the model along the view direction, or along +z when there is no view. Mesh 1 takes the
// emblem texture in place of its own, so the emblem is refreshed before Draw.
void C3dGrannyGameActor::RenderVariantA(const C3dMatrix& viewMatrix, float screenX, float screenY) {
    const C3dMatrix model = ModelMatrix(m_pos);
    C3dVector direction{0.0f, 0.0f, 1.0f};
    if (LiveView() != nullptr) LiveView()->GetViewDirection(direction);
    const C3dVector light = Normalised(viewMatrix.TransformPoint(direction));
    RefreshEmblemTexture();
    GrannyModelLook::Shading shading;
    shading.scale = kPlainShadeScale;
    m_look.Draw(model, viewMatrix, light, m_alpha, false, true, m_emblemTexture.get(), shading, {});
    StorePickRect(viewMatrix, model, screenX, screenY);
}

// Called for each drawn frame of variant A. Every early return leaves the last good texture in
// use. The texture is made once and later overwritten in place, so the pointer given to the
// renderer stays the same.
void C3dGrannyGameActor::RefreshEmblemTexture() {
    CGuildMgr* guilds = CGuildMgr::GetInstance();
    if (guilds == nullptr) return;
    const std::string name = guilds->GetEmblemResName(GetGuildId());
    if (name.empty()) return;
    CRes* resource = CResourceCache::GetInstance().GetRes(name.c_str());
    const CBitmapRes* picture = dynamic_cast<const CBitmapRes*>(resource);
    // An emblem resource holds its bitmap inside; a plain bitmap resource is used directly.
    if (const auto* emblem = dynamic_cast<const CEmblemRes*>(resource)) picture = &emblem->GetPicture();
    // A missing picture, or one of another size, keeps the texture there is.
    if (picture == nullptr || picture->GetWidth() != kEmblemSize || picture->GetHeight() != kEmblemSize)
        return;
    std::array<uint32_t, kEmblemSize * kEmblemSize> pixels{};
    for (int32_t y = 0; y < kEmblemSize; ++y) {
        for (int32_t x = 0; x < kEmblemSize; ++x)
            pixels[static_cast<size_t>(y * kEmblemSize + x)] = picture->GetPixel(x, y);
    }
    if (m_emblemTexture == nullptr) {
        m_emblemTexture.reset(CTextureCache::GetInstance().CreateTextureFromPixels(
            kEmblemSize, kEmblemSize, pixels.data(), PIXELKIND_1555, false, true));
    } else {
        m_emblemTexture->Update(0, 0, kEmblemSize, kEmblemSize, pixels.data(), false, kEmblemSize);
    }
}

// Draws the model 2 units lower in x and z than the actor's position, while the screen point
// passed in still belongs to the position itself.
void C3dGrannyGameActor::RenderVariantB(const C3dMatrix& viewMatrix, float screenX, float screenY) {
    const C3dMatrix model = ModelMatrix({m_pos.x - 2.0f, m_pos.y, m_pos.z - 2.0f});
    const C3dVector light = LightThroughInverseView(viewMatrix, kMapLightPoint);
    GrannyModelLook::Shading shading;
    shading.scale = kMapLightAmbient;
    shading.withLightColour = true;
    shading.lightChannel = kMapLightChannel;
    GrannyModelLook::MeshVisitor visitor;
    // For this job the effect is launched from vertex 64 of mesh 28 each time that mesh is drawn.
    // The count must exceed 64 for that index to exist.
    if (m_job == 1181) {
        visitor = [this](int32_t mesh, const platform::SkinnedVertex* vertices, int32_t vertexCount) {
            if (mesh != kEffectMesh || vertexCount <= kEffectVertex) return;
            const float* at = vertices[kEffectVertex].position;
            LaunchEffect(kJob1181MeshEffect, at[0], at[1], at[2], -m_facing);
        };
    }
    m_look.Draw(model, viewMatrix, light, m_alpha, true, false, nullptr, shading, visitor);
    StorePickRect(viewMatrix, model, screenX, screenY);
}

// Uses the model's projected box when the resource can give one; otherwise only the screen point
// is stored and no rectangle is registered.
void C3dGrannyGameActor::StorePickRect(const C3dMatrix& viewMatrix, const C3dMatrix& model, float screenX,
                                       float screenY) {
    C3dGrannyModelRes* res = m_look.GetRes();
    GrannyScreenRect rect;
    C3dVector eye;
    if (LiveView() != nullptr) eye = LiveView()->GetEye();
    if (res != nullptr && res->GetScreenRect(rect, viewMatrix, model, eye)) {
        LayerDrawParam bounds;
        bounds.Init(rect.left, rect.top, rect.right, rect.bottom, rect.oow);
        RegisterPickRect(bounds, screenX, screenY);
    } else {
        SetScreenPos(screenX, screenY);
    }
}

CRenderObject* C3dGrannyGameActor::MakeCorpse() {
    // The 3D corpse is a plain game object, not a sprite object: it is made
    // and handed to the world, and nothing is returned.
    if (GetLiveScene() != nullptr)
        MakeLiveGrannyCorpse(m_pos.x, m_pos.y, m_pos.z, m_facing, m_modelName.c_str());
    return nullptr;
}

// ---- The corpse ----

CGrannyCorpse3d::CGrannyCorpse3d(const char* modelName) : m_modelName(CappedName(modelName)) {
    // The corpse loads a look of its own and starts the death motion once. Without an animation
    // the end is 0, so the first Render already forgets the control.
    m_look.Load(m_modelName);
    if (C3dGrannyModelRes* res = m_look.GetRes()) {
        constexpr int32_t kOnce = 1;
        m_control = res->PlayAnimation(C3dGrannyGameActor::kMotionDead, m_look.GetInstance(), nullptr, kOnce);
        const platform::SkinnedAnimation* animation =
            m_control != nullptr ? CGrannyAnimStore::GetInstance().GetAnimation(
                                       res->GetModelNumber(), C3dGrannyGameActor::kMotionDead)
                                 : nullptr;
        m_controlEnd = animation != nullptr ? animation->duration : 0.0f;
    }
}

// Render clears m_control when the motion has played out, so only a motion cut short is stopped
// here, while m_look still has its model.
CGrannyCorpse3d::~CGrannyCorpse3d() {
    if (m_control != nullptr && m_look.GetRes() != nullptr) m_look.GetRes()->StopAnimation(m_control);
}

bool CGrannyCorpse3d::OnProcess() {
    const int32_t frame = m_frameCount;
    // The mask wraps negative differences into 0..255: in the fade, frame 100 gives -12, which
    // becomes 244, and frame 101 gives 243, so the corpse loses one level of alpha per call.
    if (frame >= kOpaqueFrames) m_alpha = static_cast<uint8_t>((88 - frame) & 0xFF);
    m_frameCount = frame + 1;
    // Tests the count from before the increment, so the call for kLastFrame itself still returns
    // true and the next one returns false.
    return frame <= kLastFrame;
}

void CGrannyCorpse3d::Render(const C3dMatrix& viewMatrix) {
    m_look.StepClock(kClockSpeed);
    // The death motion plays once; the runtime frees it when it has played out.
    if (m_control != nullptr && m_look.GetAnimClock() >= m_controlEnd) m_control = nullptr;
    const C3dMatrix model = MakeModelMatrix(m_modelName, m_facing, m_pos);
    const C3dVector light = LightThroughInverseView(viewMatrix, kCorpseLightPoint);
    GrannyModelLook::Shading shading;
    shading.scale = kPlainShadeScale;
    m_look.Draw(model, viewMatrix, light, m_alpha, true, false, nullptr, shading, {});
}
