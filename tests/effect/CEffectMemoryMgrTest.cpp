/*
 * Checks how particles are lent out and taken back by the effect memory manager. The Get functions
 * place and flag a particle from the pool of its kind, ReleaseParticle puts it on that pool's free
 * list, and a later Get of that kind must return the same object with its defaults restored. The
 * fixture creates the single manager for each of its tests and destroys it afterwards, so a test
 * without the fixture can expect none.
 */
#include <gtest/gtest.h>

#include "effect/CEffectMemoryMgr.h"
#include "effect/CMultiTexParticle.h"
#include "effect/CParticle.h"
#include "effect/CSpriteParticle.h"

namespace {

class EffectMemoryMgrTest : public ::testing::Test {
protected:
    // CreateInstance answers false when a manager exists, so a test also fails here if an earlier
    // one left its manager behind.
    EffectMemoryMgrTest() { EXPECT_TRUE(CEffectMemoryMgr::CreateInstance()); }
    ~EffectMemoryMgrTest() override { CEffectMemoryMgr::DestroyInstance(); }
};

TEST_F(EffectMemoryMgrTest, AReleasedParticleComesBackResetWithTheNewPlaceAndFlags) {
    CParticle* first = GetParticle(1.0f, 2.0f, 3.0f, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->poolKind, kParticlePoolPlain);
    EXPECT_EQ(first->renderFlags, 5);
    EXPECT_EQ(first->pos.y, 2.0f);
    // The values set here differ from the defaults; otherwise the checks after the second
    // GetParticle would pass without a reset.
    first->SetColor(1, 2, 3);
    first->alpha = 9;
    first->scale = 4.0f;
    first->srcBlend = 2;
    first->destBlend = 6;
    first->texture = reinterpret_cast<CTexture*>(first);  // any non-null value: never drawn
    ReleaseParticle(first);

    CParticle* again = GetParticle(7.0f, 8.0f, 9.0f, 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetArgb(), 0xFFFFFFFFu);
    EXPECT_EQ(again->scale, 1.0f);
    EXPECT_EQ(again->srcBlend, 5);
    EXPECT_EQ(again->destBlend, 2);
    EXPECT_EQ(again->texture, nullptr);
    EXPECT_EQ(again->renderFlags, 1);
    EXPECT_EQ(again->pos.x, 7.0f);
    EXPECT_EQ(again->pos.z, 9.0f);
    ReleaseParticle(again);
}

TEST_F(EffectMemoryMgrTest, ParticlesAreReusedInTheOrderTheyCameBack) {
    CParticle* a = GetParticle(0.0f, 0.0f, 0.0f, 0);
    CParticle* b = GetParticle(0.0f, 0.0f, 0.0f, 0);
    ASSERT_NE(a, b);
    // The free list works as a queue: a goes in first and comes out first. A stack would hand out
    // b.
    ReleaseParticle(a);
    ReleaseParticle(b);
    CParticle* firstOut = GetParticle(0.0f, 0.0f, 0.0f, 0);
    CParticle* secondOut = GetParticle(0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(firstOut, a);
    EXPECT_EQ(secondOut, b);
    // The free list is empty now: the pool grows.
    CParticle* grown = GetParticle(0.0f, 0.0f, 0.0f, 0);
    EXPECT_NE(grown, a);
    EXPECT_NE(grown, b);
    for (CParticle* particle : {firstOut, secondOut, grown}) ReleaseParticle(particle);
}

TEST_F(EffectMemoryMgrTest, EachKindHasItsOwnPool) {
    CSpriteParticle* sprite = GetSpriteParticle(1.0f, 1.0f, 1.0f, 2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->poolKind, kParticlePoolSprite);
    sprite->frame = 4;
    sprite->endMode = CSpriteParticle::kEndHold;
    sprite->frameDelay = 3.0f;
    sprite->alpha = 1;
    ReleaseParticle(sprite);
    // A plain particle does not take the released sprite particle.
    CParticle* plain = GetParticle(0.0f, 0.0f, 0.0f, 0);
    EXPECT_NE(plain, static_cast<CParticle*>(sprite));
    CSpriteParticle* reused = GetSpriteParticle(2.0f, 2.0f, 2.0f, 3);
    EXPECT_EQ(reused, sprite);
    EXPECT_EQ(reused->frame, 0);
    EXPECT_EQ(reused->endMode, CSpriteParticle::kEndLoop);
    EXPECT_EQ(reused->frameDelay, 0.0f);
    EXPECT_EQ(reused->alpha, 255);
    EXPECT_EQ(reused->renderFlags, 3);

    CMultiTexParticle* decal = GetMultiTexParticle(0.0f, 0.0f, 0.0f, 0);
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->poolKind, kParticlePoolMultiTex);
    decal->uvScroll = {0.5f, 0.25f};
    // The vertices are allocated before the release so that the decal goes back to its pool with a
    // buffer attached.
    decal->AllocVertices(4);
    ReleaseParticle(decal);
    CMultiTexParticle* reusedDecal = GetMultiTexParticle(0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(reusedDecal, decal);
    EXPECT_EQ(reusedDecal->uvScroll[0], 0.0f);
    EXPECT_EQ(reusedDecal->uvScroll[1], 0.0f);

    // All three go back through a CParticle pointer, so ReleaseParticle must find the pool from
    // the object and not from the pointer's type.
    for (CParticle* particle : {static_cast<CParticle*>(reused), plain, static_cast<CParticle*>(reusedDecal)})
        ReleaseParticle(particle);
}

TEST_F(EffectMemoryMgrTest, ASecondCreateInstanceKeepsTheExistingManager) {
    CEffectMemoryMgr* existing = CEffectMemoryMgr::GetInstance();
    ASSERT_NE(existing, nullptr);
    // The second call must not replace the manager, because particles already handed out belong to
    // its pools.
    EXPECT_FALSE(CEffectMemoryMgr::CreateInstance());
    EXPECT_EQ(CEffectMemoryMgr::GetInstance(), existing);
}

TEST(CEffectMemoryMgrTest, WithoutTheManagerNoParticleIsHandedOut) {
    // A precondition: this test has no fixture, and a live manager would hand out particles below.
    ASSERT_EQ(CEffectMemoryMgr::GetInstance(), nullptr);
    EXPECT_EQ(GetParticle(0.0f, 0.0f, 0.0f, 0), nullptr);
    EXPECT_EQ(GetSpriteParticle(0.0f, 0.0f, 0.0f, 0), nullptr);
    ReleaseParticle(nullptr);  // ignored
}

TEST(CMultiTexParticleTest, AllocVerticesGivesDefaultVertices) {
    CMultiTexParticle particle(0.0f, 0.0f, 0.0f, -1);
    particle.AllocVertices(4);
    ASSERT_EQ(particle.multiPrim.vertexCount, 4);
    ASSERT_NE(particle.multiPrim.vertices, nullptr);
    EXPECT_EQ(particle.multiPrim.indexCount, 0);
    EXPECT_EQ(particle.multiPrim.vertices[3].diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(particle.multiPrim.vertices[3].specular, 0xFFFFFFFFu);
    EXPECT_EQ(particle.multiPrim.vertices[3].rhw, 0.0f);
    // Asking for zero vertices must drop the earlier four and leave a null pointer, so that count
    // and pointer agree.
    particle.AllocVertices(0);
    EXPECT_EQ(particle.multiPrim.vertexCount, 0);
    EXPECT_EQ(particle.multiPrim.vertices, nullptr);
}

}  // namespace
