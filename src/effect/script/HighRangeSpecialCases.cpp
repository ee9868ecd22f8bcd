// Scripts of the effect ids 491 to 1709 that do more than call a routine:
// they set up their primitives themselves, put actors into the world (copies
// of the owner, plant monsters), launch effects of the effect manager,
// message their owner or loop their own frame counter.
//
// What a row that names one of these still does itself: the blink and the
// ground flash of 812 (LateColour is only the late colour), the shock
// texture of 1122 and the steady colour of 1131 (FrameLoop is only the loop).
//
// Actors and primitives made here belong to the world's object list from the
// moment they are appended; the effect keeps no pointer to them.

#include <cstdint>
#include <new>
#include <string>

#include "3dlib/C3dMath.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CGameActor.h"
#include "actor/CHalluNPC.h"
#include "actor/CHalluPC.h"
#include "actor/CPc.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "effect/EffectLookups.h"
#include "effect/EffectScriptTables.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/script/SpriteScriptSupport.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr int32_t kSpecialSpritePrim = 5;
constexpr int32_t kSpecialBillboardPrim = 15;
constexpr int32_t kSpecialRotatingTexturePrim = 171;
// The storm sprite's bit in its render flags and in its motion flags.
constexpr int32_t kStormSpriteRenderFlag = 0x200;
constexpr uint32_t kStormSpriteMotionFlag = 0x200;

// Owner messages: remove a running effect; show a number in a colour.
constexpr int32_t kSpecialMsgEndEffect = 109;
constexpr int32_t kSpecialMsgNumber = 88;

// Launches of the effect manager from a script: no owner, no target, no parameter.
void LaunchSpecialManagerEffect(int32_t effectId, const C3dVector& at) {
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (manager == nullptr) return;
    manager->LaunchEffect(CEffectMgr::kNoOwner, effectId, at.x, at.y, at.z, 0, -1, false);
}

// Appends a made actor to the world's object list, which owns it from then
// on; an actor nobody can hold is dropped.
void AddSpecialActorToWorld(CGameObject* actor) {
    CWorld* world = LiveWorld();
    if (world == nullptr) {
        delete actor;
        return;
    }
    world->AddObject(actor);
}

// ---- Plant monsters ----

struct PlantMonsterKind {
    int32_t effectId;
    const char* actionName;
    int32_t job;
};

constexpr PlantMonsterKind kPlantMonsterKinds[] = {
    {1602, "sprite\\몬스터\\green_plant.act", 1080},  {1603, "sprite\\몬스터\\blue_plant.act", 1079},
    {1604, "sprite\\몬스터\\yellow_plant.act", 1081}, {1605, "sprite\\몬스터\\white_plant.act", 1082},
    {1606, "sprite\\몬스터\\red_plant.act", 1078},
};

const PlantMonsterKind* FindPlantMonsterKind(int32_t effectId) {
    for (const PlantMonsterKind& kind : kPlantMonsterKinds) {
        if (kind.effectId == effectId) return &kind;
    }
    return nullptr;
}

// ---- Owner colour messages ----

struct OwnerColourMessage {
    int32_t effectId;
    uint32_t colour;  // ARGB
};

constexpr OwnerColourMessage kOwnerColourMessages[] = {
    {652, 0xFFFF0000u},
    {653, 0xFFFF0000u},
    {654, 0xFFFF00FFu},
};

// ---- Frost runes ----

constexpr int32_t kFrostRunePeriod = 40;
constexpr int32_t kFrostShardsPerBurst = 3;
constexpr int32_t kFrostShardEffect = 1447;
constexpr int32_t kFrostShardLighterEffect = 1544;
// The motion flag the rune billboard is launched with.
constexpr uint32_t kFrostRuneMotionFlag = 0x800;

// The distance of a falling shard from the effect: 5 to 16.
float FrostShardDistance() {
    const int32_t distance = EffectRandom() % 17;
    return static_cast<float>(distance < 5 ? 5 : distance);
}

// ---- Storm rain ----

constexpr int32_t kStormRainPeriod = 30;
constexpr int32_t kStormRainEffect = 1285;
constexpr int32_t kStormRainLighterEffect = 1533;
constexpr float kStormRainRadii[] = {3.0f, 3.0f, 8.0f, 8.0f};

}  // namespace

void CMorEffect::CircleSightSprites() {
    RefreshFromOwner();
    if (m_owner != nullptr && LiveView() != nullptr) {
        TLVertex projected{};
        MakeProjectedVertex(projected, LiveView()->GetViewMatrix(), m_owner->m_pos.x, m_owner->m_pos.y,
                            m_owner->m_pos.z);
        m_screenPos.x = projected.x;
        m_screenPos.y = projected.y;
    }
    if (m_stateCnt % 2 != 0) return;
    // Each sprite starts 10 degrees further back on a circle of radius 15.
    const int32_t angle = TruncateScriptValue(static_cast<float>(m_stateCnt) * -5.0f);
    CEffectPrim* prim = LaunchPrim(kSpecialSpritePrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_lifeTime = 20;
    prim->m_relPos = C3dVector{15.0f * SinDeg(angle), -20.0f, -15.0f * CosDeg(angle)};
    prim->m_accel.y = 0.1f;
    prim->m_animDelay = 3;
    prim->m_scale = 2.5f;
    prim->m_scaleSpeed = -0.1f;
    prim->m_alpha = 50.0f;
    prim->m_alphaSpeed = -3.0f;
    spritescript::SetSprite(*prim, "Sight");
    prim->FillTrail();
}

void CMorEffect::StormSprite() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    PlayScriptSound("effect\\EF_ThunderStorm.wav");
    CEffectPrim* prim = LaunchPrim(kSpecialSpritePrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    prim->m_renderFlags |= kStormSpriteRenderFlag;
    prim->m_flags |= kStormSpriteMotionFlag;
    prim->m_relPos.y = -4.5f;
    prim->m_animDelay = 2;
    prim->m_scale = 2.5f;
    spritescript::SetSprite(*prim, "썬더스톰");
    prim->FillTrail();
}

void CMorEffect::FourRotatingTextures() {
    RefreshFromOwner();
    if (m_stateCnt != 0) return;
    for (int32_t k = 0; k < 4; ++k) {
        CEffectPrim* prim = LaunchPrim(kSpecialRotatingTexturePrim, 0.0f, 0.0f, 0.0f);
        m_lastPrim = prim;
        if (prim == nullptr) continue;
        prim->m_renderFlags = 5;
        prim->m_lifeTime = m_duration;
        PrimLayer& layer = prim->m_layer[0];
        layer = PrimLayer{};
        layer.state = 1;
        layer.values[6] = static_cast<float>(90 * k);
        layer.values[7] = -8.0f;
        layer.fvalue = 8.0f;
        layer.bytes[0] = 1;
        layer.alpha = 0;
        layer.frame = 0;
        prim->AddTexture("effect\\lg_kings_grace.tga");
    }
}

void CMorEffect::FrostRunes() {
    RefreshFromOwner();
    if (m_stateCnt % kFrostRunePeriod == 0) {
        const int32_t shardEffect = IsMinimalEffect() ? kFrostShardLighterEffect : kFrostShardEffect;
        for (int32_t i = 1; i <= kFrostShardsPerBurst; ++i) {
            const float distance = FrostShardDistance();
            // 100, 200 and 300 degrees about the vertical axis.
            C3dMatrix turn;
            turn.MakeRotateY(static_cast<float>(i * 5 * 20) / 180.0f * 3.141592f);
            const C3dVector offset = turn.TransformPoint(C3dVector{distance, 0.0f, 0.0f});
            LaunchSpecialManagerEffect(shardEffect, m_pos + offset);
        }
    }
    if (m_stateCnt != 0) return;
    CEffectPrim* prim = LaunchPrim(kSpecialBillboardPrim, 0.0f, 0.0f, 0.0f);
    m_lastPrim = prim;
    if (prim == nullptr) return;
    prim->m_lifeTime = m_duration;
    prim->m_flags |= kFrostRuneMotionFlag;
    prim->m_yaw = 0.0f;
    prim->m_yawSpeed = 2.5f;
    prim->m_roll = 90.0f;
    prim->m_chgWidthAccel = 0.0f;
    prim->m_chgHeightAccel = 0.0f;
    prim->m_width = 40.0f;
    prim->m_height = 40.0f;
    prim->m_widthSpeed = -1.0f;
    prim->m_heightSpeed = -1.0f;
    prim->m_changeFrame = 20;
    prim->m_chgWidthSpeed = 0.0f;
    prim->m_chgHeightSpeed = 0.0f;
    prim->m_red = 254;
    prim->m_blue = 254;
    prim->m_green = 254;
    prim->AddTexture("effect\\new_jackfrost\\new_jackfrost_magicrune\\jack_magic_rune.tga");
}

void CMorEffect::StormRain() {
    if (m_stateCnt % kStormRainPeriod == 0 && m_owner != nullptr) {
        LaunchSpecialManagerEffect(IsMinimalEffect() ? kStormRainLighterEffect : kStormRainEffect,
                                   m_owner->m_pos);
    }
    for (float radius : kStormRainRadii) MusicCylinder(45, "", 3, radius);
}

void CMorEffect::OwnerAfterImageCopy() {
    auto* source = dynamic_cast<CPc*>(m_owner);
    if (source == nullptr) return;
    auto* copy = new (std::nothrow) CHalluPC2(*source);
    if (copy == nullptr) return;
    // Five units behind the owner, against its facing.
    const int32_t facing = TruncateScriptValue(source->m_rotation);
    copy->m_pos = source->m_pos;
    copy->m_pos.x -= 5.0f * SinDeg(facing);
    copy->m_pos.z += 5.0f * CosDeg(facing);
    copy->SetARGB(100, 192, 192, 192);
    AddSpecialActorToWorld(copy);
}

void CMorEffect::PlantMonster() {
    if (m_stateCnt != 0) return;
    const PlantMonsterKind* kind = FindPlantMonsterKind(m_effectId);
    if (kind == nullptr) return;
    auto* plant = new (std::nothrow) CHalluPlant();
    if (plant == nullptr) return;
    plant->m_pos = m_pos;
    plant->SetActRes(kind->actionName);
    plant->SetJob(kind->job);
    plant->InitLook(plant->GetDisplayJob(), plant->m_sex, 0);
    AddSpecialActorToWorld(plant);
}

void CMorEffect::RemoveOwnerEffect() {
    if (m_stateCnt != 0 || m_owner == nullptr) return;
    m_owner->SendMsg(nullptr, kSpecialMsgEndEffect, 604, 0, 0, 0);
}

void CMorEffect::SendOwnerColourMessage() {
    if (m_stateCnt != 0 || m_owner == nullptr) return;
    for (const OwnerColourMessage& message : kOwnerColourMessages) {
        if (message.effectId != m_effectId) continue;
        if (m_effectId == 652) {
            RefreshFromOwner();
            PlayScriptSound("effect\\EF_hit2.wav");
        }
        m_owner->SendMsg(nullptr, kSpecialMsgNumber, 1, static_cast<intptr_t>(message.colour), 114, 0);
        return;
    }
}

void CMorEffect::LateColour() {
    if (m_stateCnt < 61) return;
    auto* actor = dynamic_cast<CGameActor*>(m_owner);
    if (actor == nullptr) return;
    // A character that is poisoned keeps this pale violet.
    if (actor->m_isCharacter == 0 || (actor->m_healthState & 0x1) == 0) return;
    actor->m_colorLocked = 1;
    SetOwnerColour(255, 128, 255);
}

void CMorEffect::FrameLoop() {
    const int32_t tableDuration = EffectDurationOf(m_effectId, 0);
    if (m_stateCnt >= tableDuration - 1) m_stateCnt = 0;
}
