/*
 * Drives one pooled sprite particle whose look, height and lifetime all hang on m_effectId. Init
 * copies a row of kSpriteEffectLooks into the particle, Process ages and places it, Render draws
 * it, and IsAlive picks the rule that ends the effect. The id is tested in three separate places,
 * the table, PlaceParticle and IsAlive, so a new effect has to be checked against each of them.
 * ReleaseSpriteParticles is static and also serves CSmokeEffect.
 */
#include "effect/CSpriteEffect.h"

#include <cmath>
#include <string>

#include "3dlib/RenderPrim.h"
#include "actor/CGameActor.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CSpriteParticle.h"
#include "effect/EffectLookups.h"
#include "resource/CActRes.h"
#include "resource/CSprRes.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

constexpr char kSpriteEffectFolder[] = "이팩트\\";
// Stored in m_duration for every id, though IsAlive asks IsExpired only for 990.
constexpr int32_t kSpriteEffectDuration = 100;
constexpr float kSpriteEffectDefaultDelay = 2.0f;
constexpr int32_t kSpriteEffectLoop = CSpriteParticle::kEndLoop;
constexpr int32_t kSpriteEffectOnce = CSpriteParticle::kEndFinish;

// Render flags of the looks. The looks that hang in front of everything
// (flags 512, "no depth test") are also listed as translucent, so that
// their layers are blended by source alpha like every other sprite layer;
// without that bit the renderer would draw them in its opaque, alpha-tested
// pass, where translucent layers vanish.
constexpr int32_t kSpriteEffectInFront = static_cast<int32_t>(RPF_NOZ | RPF_SORTED);
constexpr int32_t kSpriteEffectBeforeAlpha = static_cast<int32_t>(RPF_PREALPHA | RPF_SORTED);
constexpr int32_t kSpriteEffectTranslucent = static_cast<int32_t>(RPF_SORTED);

// The look of one effect id.
struct SpriteEffectLook {
    int32_t effectId;
    // The sprite and action files are "이팩트\<name>.spr" and "이팩트\<name>.act".
    const char* name;
    float frameDelay;
    // Has to agree with IsAlive, which waits for the end of the action only for 1147, 1231 to 1237
    // and 1242. A new play-once id that is not added there would last as long as its owner.
    int32_t endMode;
    float depthBias;
    int32_t renderFlags;
    float scale;
    // Which action of the file is played: 1211, 1212 and 1213 share one file and use actions 2, 0
    // and 1.
    int32_t actionIndex;
};

// The rows may stand in any order, but an id must appear only once, because the search stops at
// the first match.
constexpr SpriteEffectLook kSpriteEffectLooks[] = {
    {990, "m_ef03", 4.0f, kSpriteEffectLoop, 0.0f, kSpriteEffectInFront, 1.5f, 0},
    {1130, "bakuretsu_hadou\\bakuretsu_hadou", 8.0f, kSpriteEffectLoop, 0.0003f, kSpriteEffectBeforeAlpha,
     1.0f, 0},
    {1147, "EF_POPCORN\\EF_POPCORN", 8.0f, kSpriteEffectOnce, 0.0003f, kSpriteEffectInFront, 1.0f, 0},
    {1151, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_NOTHING", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1152, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_WATER", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1153, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_GROUND", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1154, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_FIRE", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1155, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_WIND", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1156, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_POISON", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1157, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_SAINT", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1158, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_DARKNESS", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1159, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_TELEKINESIS", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1160, "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_UNDEAD", 2.0f, kSpriteEffectLoop, 0.0003f,
     kSpriteEffectInFront, 1.0f, 0},
    {1184, "crow_aura\\crow_aura", 8.0f, kSpriteEffectLoop, 0.0003f, kSpriteEffectInFront, 1.0f, 0},
    {1192, "random_opt_spr\\yellow", 4.0f, kSpriteEffectLoop, 0.0f, kSpriteEffectInFront, 1.0f, 0},
    {1211, "subject_aura\\subject_aura", 8.0f, kSpriteEffectLoop, 0.0003f, kSpriteEffectBeforeAlpha, 1.0f, 2},
    {1212, "subject_aura\\subject_aura", 8.0f, kSpriteEffectLoop, 0.0003f, kSpriteEffectBeforeAlpha, 1.0f, 0},
    {1213, "subject_aura\\subject_aura", 8.0f, kSpriteEffectLoop, 0.0003f, kSpriteEffectBeforeAlpha, 1.0f, 1},
    {1231, "book_of_dimension\\book_of_dimension", 4.0f, kSpriteEffectOnce, 0.0f, kSpriteEffectBeforeAlpha,
     1.0f, 0},
    {1232, "book_of_creatingstar\\book_of_creatingstar", 4.0f, kSpriteEffectOnce, 0.0f,
     kSpriteEffectBeforeAlpha, 1.0f, 0},
    {1233, "curse_explosion\\curse_explosion", 4.0f, kSpriteEffectOnce, 0.0f, kSpriteEffectBeforeAlpha, 1.0f,
     0},
    {1234, "soul_reaper\\soul_reaper", 4.0f, kSpriteEffectOnce, 0.0f, kSpriteEffectBeforeAlpha, 1.0f, 0},
    {1235, "soul_shadow\\soul_shadow", 4.0f, kSpriteEffectOnce, 0.0003f, kSpriteEffectBeforeAlpha, 1.0f, 0},
    {1236, "soul_fairy\\soul_fairy", 4.0f, kSpriteEffectOnce, 0.0003f, kSpriteEffectBeforeAlpha, 1.0f, 0},
    {1237, "soul_falcon\\soul_falcon", 4.0f, kSpriteEffectOnce, 0.0003f, kSpriteEffectBeforeAlpha, 1.0f, 0},
    {1242, "soul_explosion\\soul_explosion", 4.0f, kSpriteEffectOnce, 0.0003f, kSpriteEffectBeforeAlpha, 1.0f,
     0},
    {1419, "c_amdarais_effect", 6.0f, kSpriteEffectLoop, 0.0001f, kSpriteEffectTranslucent, 1.0f, 0},
    {1617, "black_bubble\\small\\blackbubble_small", 6.0f, kSpriteEffectLoop, 0.0001f,
     kSpriteEffectTranslucent, 1.0f, 0},
    {1618, "black_bubble\\midium\\blackbubble_midium", 6.0f, kSpriteEffectLoop, 0.0001f,
     kSpriteEffectTranslucent, 1.0f, 0},
    {1619, "black_bubble\\large\\blackbubble_large", 6.0f, kSpriteEffectLoop, 0.0001f,
     kSpriteEffectTranslucent, 1.0f, 0},
};

const SpriteEffectLook* FindSpriteEffectLook(int32_t effectId) {
    for (const SpriteEffectLook& look : kSpriteEffectLooks) {
        if (look.effectId == effectId) return &look;
    }
    return nullptr;
}

// Both ends count, so 1151 to 1160 covers ten ids.
bool IsSpriteEffectIn(int32_t effectId, int32_t first, int32_t last) {
    return effectId >= first && effectId <= last;
}

// Heights over the effect position (subtracted from y), with the owner's mount offset added.
constexpr float kSpriteEffectAuraHeight = 8.0f;
constexpr float kSpriteEffectImmuneHeight = 25.0f;
constexpr float kSpriteEffectFixedHeight = 10.0f;

}  // namespace

CSpriteEffect::CSpriteEffect() : CEffect(-1) {}

CSpriteEffect::~CSpriteEffect() { CSpriteEffect::Release(); }

void CSpriteEffect::Init() {
    CSpriteParticle* particle = GetSpriteParticle(m_pos.x, m_pos.y, m_pos.z, kSpriteEffectInFront);
    if (particle == nullptr) return;
    particle->effectId = m_effectId;
    particle->type = 1;
    particle->index = 1;
    particle->subIndex = 0;
    // Added to the flags the particle already carries instead of replacing them.
    particle->flags |= CParticle::kFlagLayerColour;
    particle->frameDelay = kSpriteEffectDefaultDelay;
    particle->alpha = 255;
    m_duration = kSpriteEffectDuration;
    // An id without a row still gets its particle, with the default delay and no sprite or action
    // set here.
    if (const SpriteEffectLook* look = FindSpriteEffectLook(m_effectId)) {
        const std::string path = std::string(kSpriteEffectFolder) + look->name;
        particle->SetSprite((path + ".spr").c_str());
        particle->SetAction((path + ".act").c_str());
        particle->frameDelay = look->frameDelay;
        particle->endMode = look->endMode;
        particle->depthBias = look->depthBias;
        // Replaces the in-front flags the particle was taken with; those remain only for an id
        // without a row.
        particle->renderFlags = look->renderFlags;
        particle->scale = look->scale;
        particle->actionIndex = look->actionIndex;
    }
    m_particles.push_back(particle);
}

void CSpriteEffect::Process() {
    for (CSpriteParticle* particle : m_particles) {
        // The age rises together with the first placing, so Render's test for an age above 0 holds
        // back a particle that has not been given its height yet.
        ++particle->age;
        PlaceParticle(particle);
    }
}

void CSpriteEffect::PlaceParticle(CSpriteParticle* particle) const {
    const auto* owner = dynamic_cast<const CGameActor*>(FindActorOrSkill(m_ownerId));
    // The owner's mount offset plus `height`, cut to whole units; `height` alone without an owner.
    const auto heightOverOwner = [owner](float height) {
        // A mount offset of 3.7 with a height of 8 gives 11.7, which is cut to 11.
        return owner != nullptr ? std::trunc(owner->GetMountEffectOffset() + height) : height;
    };
    // Ids without a branch below, such as 990 or 1231, stay at the effect position itself.
    float height = 0.0f;
    if (m_effectId == 1130) {
        height = heightOverOwner(kSpriteEffectAuraHeight);
    } else if (m_effectId == 1147 || m_effectId == 1192) {
        // The owner's mount plays no part here; for 1192 the owner id names a ground item, not an
        // actor.
        height = kSpriteEffectFixedHeight;
    } else if (IsSpriteEffectIn(m_effectId, 1151, 1160)) {
        height = heightOverOwner(kSpriteEffectImmuneHeight);
    } else if (IsSpriteEffectIn(m_effectId, 1211, 1213)) {
        // Without an owner the particle keeps the position it last had, while the other ids go on
        // following m_pos.
        if (owner == nullptr) return;
        height = heightOverOwner(kSpriteEffectAuraHeight);
    }
    particle->pos = C3dVector(m_pos.x, m_pos.y - height, m_pos.z);
}

void CSpriteEffect::Render() {
    for (CSpriteParticle* particle : m_particles) {
        if (particle->age > 0) particle->Render();
    }
}

void CSpriteEffect::Release() { ReleaseSpriteParticles(m_particles); }

void CSpriteEffect::ReleaseSpriteParticles(std::vector<CSpriteParticle*>& particles) {
    for (CSpriteParticle* particle : particles) {
        // Resources go first: once ReleaseParticle has run, the particle belongs to the pool again
        // and must not be touched from here.
        particle->ReleaseResources();
        ReleaseParticle(particle);
    }
    // With the list emptied, a second Release, such as the destructor's after an explicit one,
    // finds nothing to give back.
    particles.clear();
}

bool CSpriteEffect::IsAlive() {
    if (m_effectId == 990) return !IsExpired();
    if (m_effectId == 1192) return IsGroundItemPresent();
    // These are exactly the play-once rows of the table. If Init got no particle the list is
    // empty, and the effect ends at the first check.
    if (m_effectId == 1147 || IsSpriteEffectIn(m_effectId, 1231, 1237) || m_effectId == 1242)
        return IsAnyParticleLiving();
    return IsOwnerAlive();
}

bool CSpriteEffect::IsGroundItemPresent() const {
    // Owner id 0 or a missing world counts as no item, which ends the effect.
    if (m_ownerId == 0 || LiveWorld() == nullptr) return false;
    return LiveWorld()->GetItemByID(static_cast<uint32_t>(m_ownerId)) != nullptr;
}

bool CSpriteEffect::IsAnyParticleLiving() const {
    for (const CSpriteParticle* particle : m_particles) {
        // life counts in units of 60 frames, and 0 means no limit: a life of 2 lasts while the age
        // is below 120. A life of -1 gives -60, which is not above an age counted up from 0, so
        // the particle counts as ended.
        if (particle->life == 0.0f || particle->life * 60.0f > static_cast<float>(particle->age)) return true;
    }
    return false;
}
