/*
 * Builds sprites in Init according to the effect id, then steps, draws and gives them back through
 * one shared list, m_sprites. A sprite's age is its clock: Process raises it once per call, a
 * negative age means it is still waiting, and reaching m_shakeFrame requests the camera shake.
 * Init reads m_effectId, m_pos and m_param, so they must be set before it runs. IsAlive compares
 * the ages with the sprites' lives.
 */
#include "effect/CMeteorEffect.h"

#include <algorithm>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CPowderingEffect.h"
#include "effect/CSpriteParticle.h"
#include "world/LiveGameModeLink.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kMeteorRenderFlags = 1;
constexpr const char* kMeteorSprite = "이팩트\\su_cn_meteor\\su_cn_meteor.spr";
constexpr const char* kMeteorAction = "이팩트\\su_cn_meteor\\su_cn_meteor.act";
constexpr const char* kCarrotSprite = "이팩트\\su_lunaticcarrotbeat\\su_lunaticcarrotbeat.spr";
constexpr const char* kCarrotAction = "이팩트\\su_lunaticcarrotbeat\\su_lunaticcarrotbeat.act";
constexpr float kMeteorFrameDelay = 4.0f;
constexpr float kMeteorDepthBias = 0.00015f;
constexpr int32_t kMeteorDimAlpha = 100;
// The carrots start spread over this many frames.
constexpr int32_t kCarrotStartSpread = -105;
// Carrot places are not shifted.
constexpr int32_t kCarrotPlaceShift = 0;
constexpr int32_t kMeteorDuration = 9999;
// A sprite's life is in seconds of 60 frames.
constexpr float kMeteorFramesPerSecond = 60.0f;

// True while the sprite has not played its action to the end. A sprite whose
// sprite or action could not be loaded never plays and counts as played.
bool MeteorSpritePlaying(const CSpriteParticle* sprite) {
    if (sprite->sprite == nullptr || sprite->action == nullptr) return false;
    // A life of 0 sets no end, so the sprite counts as playing. Otherwise a life of 1.5 gives 90
    // frames: age 89 still plays, age 90 does not. A waiting carrot's negative age also counts as
    // playing.
    return sprite->life == 0.0f || sprite->life * kMeteorFramesPerSecond > static_cast<float>(sprite->age);
}

}  // namespace

CMeteorEffect::CMeteorEffect() : CEffect(-1) {}

// After an earlier Release the list is empty, so this second run does nothing.
CMeteorEffect::~CMeteorEffect() { CMeteorEffect::Release(); }

CSpriteParticle* CMeteorEffect::TakeSprite(int32_t index, const char* spriteName, const char* actionName,
                                           bool dim) const {
    CSpriteParticle* sprite = GetSpriteParticle(m_pos.x, m_pos.y, m_pos.z, kMeteorRenderFlags);
    if (sprite == nullptr) return nullptr;
    sprite->effectId = m_effectId;
    sprite->index = index;
    sprite->subIndex = 0;
    sprite->type = 1;
    sprite->SetSprite(spriteName);
    sprite->SetAction(actionName);
    // The action's layer colours stay; their alpha is multiplied by the particle's.
    sprite->flags |= CParticle::kFlagLayerColour;
    sprite->frameDelay = kMeteorFrameDelay;
    sprite->depthBias = kMeteorDepthBias;
    sprite->endMode = CSpriteParticle::kEndFinish;
    if (dim) sprite->alpha = kMeteorDimAlpha;
    return sprite;
}

void CMeteorEffect::Init() {
    if (m_effectId == kMeteorId || m_effectId == kBrightMeteorId) {
        if (CSpriteParticle* meteor = TakeSprite(0, kMeteorSprite, kMeteorAction, m_effectId == kMeteorId)) {
            m_sprites.push_back(meteor);
        }
        m_shakeFrame = kShakeFrame;
    } else if (m_effectId == kCarrotId || m_effectId == kBrightCarrotId) {
        m_side = CPowderingEffect::SideFromParam(m_param, m_side);
        const int32_t count = 2 * m_side;
        // Integer division truncates toward zero: side 5 gives 10 carrots and a step of -10, so
        // ages start at 0, -10, down to -90. Above 105 carrots the step is 0 and all start
        // together.
        const int32_t startStep = kCarrotStartSpread / count;
        for (int32_t i = 0; i < count; ++i) {
            CSpriteParticle* carrot = TakeSprite(i, kCarrotSprite, kCarrotAction, m_effectId == kCarrotId);
            // Null must stay out of the list, because the loops over it dereference without a
            // check.
            if (carrot == nullptr) continue;
            const float x = CPowderingEffect::RandomPlace(m_side, kCarrotPlaceShift);
            const float z = CPowderingEffect::RandomPlace(m_side, kCarrotPlaceShift);
            carrot->userVec = C3dVector(x, 0.0f, z);
            carrot->age = i * startStep;
            m_sprites.push_back(carrot);
        }
        m_shakeFrame = kShakeFrame;
    }
    m_duration = kMeteorDuration;
}

void CMeteorEffect::Process() {
    for (CSpriteParticle* sprite : m_sprites) {
        // A waiting carrot (negative age) is neither placed nor drawn.
        if (sprite->age >= 0) {
            sprite->pos = m_pos + sprite->userVec;
            // Equality, tested before the increment below, limits each sprite to one shake; with
            // ten carrots the shakes come 10 frames apart.
            if (sprite->age == m_shakeFrame && GetLiveScene() != nullptr)
                SendLiveGameModeMsg(GameModeMsgIds::kMsgCameraShake, 0, 0, 0, 0);
        }
        ++sprite->age;
    }
}

void CMeteorEffect::Render() {
    for (CSpriteParticle* sprite : m_sprites) {
        if (sprite->age >= 0) sprite->Render();
    }
}

void CMeteorEffect::Release() {
    for (CSpriteParticle* sprite : m_sprites) ReleaseParticle(sprite);
    m_sprites.clear();
}

// An empty list gives false, so an effect that got no sprites is over at once.
bool CMeteorEffect::IsAlive() { return std::any_of(m_sprites.begin(), m_sprites.end(), MeteorSpritePlaying); }
