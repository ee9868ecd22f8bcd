#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "PrimFixture.h"
#include "effect/prim/CEffectPrim.h"
#include "effect/prim/CEffectPrimPool.h"
#include "effect/prim/LazyRecordArray.h"

namespace {

using EffectPrimPoolTest = primtest::PrimTest;

// A primitive id whose step and drawing do nothing on a bare primitive.
constexpr int32_t kPlainPrimId = 17;

void ExpectFreshVertex(const TLVERTEX& vertex) {
    EXPECT_EQ(vertex.x, 0.0f);
    EXPECT_EQ(vertex.y, 0.0f);
    EXPECT_EQ(vertex.z, 0.0f);
    EXPECT_EQ(vertex.rhw, 0.0f);
    EXPECT_EQ(vertex.diffuse, 0u);
    EXPECT_EQ(vertex.specular, 0xFF000000u);
    EXPECT_EQ(vertex.tu, 0.0f);
    EXPECT_EQ(vertex.tv, 0.0f);
}

void ExpectFreshFace(const PrimFace& face) {
    for (const TLVERTEX& vertex : face.vertices) ExpectFreshVertex(vertex);
    EXPECT_EQ(face.texture, nullptr);
    EXPECT_EQ(face.srcBlend, 0u);
    EXPECT_EQ(face.destBlend, 0u);
}

// Writes every face and trail record and a few fields, as a long-lived
// primitive of a busy kind leaves them.
void Soil(CEffectPrim& prim, CTexture* texture) {
    for (size_t i = 0; i < CEffectPrim::kFaceRecords; ++i) {
        PrimFace& face = prim.m_face[i];
        for (TLVERTEX& vertex : face.vertices) vertex = TLVERTEX{1.0f, 2.0f, 0.5f, 0.25f, 0x80FF00FFu, 0u, 0.5f, 0.75f};
        face.texture = texture;
        face.srcBlend = 5;
        face.destBlend = 6;
    }
    for (size_t i = 0; i < CEffectPrim::kTrailRecords; ++i) {
        prim.m_trail[i].pos = C3dVector{3.0f, 4.0f, 5.0f};
        prim.m_trail[i].alpha = 77.0f;
        prim.m_trail[i].color = 0x12345678u;
    }
    prim.m_layer[2].values[20] = 9.0f;
    prim.m_lifeTime = 0;  // ends on the next world frame
    prim.m_scale = 3.0f;
    prim.m_color = 0x01020304u;
    prim.AddTexture("effect\\ring_blue.tga");
}

// A primitive that ends gives its record back, and the next launch takes
// that record and starts it exactly as a new one: no face, trail record or
// field of the ended primitive shows through.
TEST_F(EffectPrimPoolTest, ALaunchAfterAnEndReusesTheRecordAndStartsFresh) {
    CEffectPrim* ended = MakePrim(kPlainPrimId);
    ASSERT_NE(ended, nullptr);
    CTexture texture(1, 1, 0, CTexture::NoSurface{});
    Soil(*ended, &texture);
    const void* record = ended;
    const size_t keptBefore = CEffectPrim::GetPooledCount();
    ProcessWorld();
    EXPECT_EQ(CEffectPrim::GetPooledCount(), keptBefore + 1);

    CEffectPrim* launched = MakePrim(kPlainPrimId);
    ASSERT_NE(launched, nullptr);
    EXPECT_EQ(static_cast<const void*>(launched), record);
    EXPECT_EQ(CEffectPrim::GetPooledCount(), keptBefore);
    for (const size_t face : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{511}}) {
        SCOPED_TRACE(face);
        ExpectFreshFace(launched->m_face[face]);
    }
    for (const size_t trail : {size_t{0}, size_t{9}, size_t{49}}) {
        SCOPED_TRACE(trail);
        EXPECT_EQ(launched->m_trail[trail].pos.x, 0.0f);
        EXPECT_EQ(launched->m_trail[trail].alpha, 0.0f);
        EXPECT_EQ(launched->m_trail[trail].color, 0u);
    }
    EXPECT_EQ(launched->m_layer[2].values[20], 0.0f);
    EXPECT_EQ(launched->m_lifeTime, 100);
    EXPECT_EQ(launched->m_scale, 1.0f);
    EXPECT_EQ(launched->m_color, 0xFFFFFFFFu);
    EXPECT_TRUE(launched->m_texture.empty());
    EXPECT_EQ(launched->m_owner, m_effect);
}

// The renderer keeps the address of every face until the frame is drawn:
// reaching later faces must not move the earlier ones.
template <typename Faces>
void ExpectRecordsKeepTheirAddressesAndStartFresh() {
    Faces faces;
    const Faces& readOnly = faces;
    ExpectFreshFace(readOnly[40]);  // never reached for writing: reads as a fresh record
    ExpectFreshFace(readOnly[0]);

    PrimFace* first = &faces[0];
    first->srcBlend = 7;
    std::vector<PrimFace*> addresses;
    for (size_t i = 0; i < 64; ++i) addresses.push_back(&faces[i]);
    for (size_t i = 63; i > 0; --i) faces[i].destBlend = static_cast<uint32_t>(i);

    for (size_t i = 0; i < 64; ++i) EXPECT_EQ(&faces[i], addresses[i]) << i;
    EXPECT_EQ(&readOnly[0], first);
    EXPECT_EQ(readOnly[0].srcBlend, 7u);
    EXPECT_EQ(readOnly[0].destBlend, 0u);
    EXPECT_EQ(readOnly[40].destBlend, 40u);
    EXPECT_EQ(readOnly[1].destBlend, 1u);
    ExpectFreshVertex(readOnly[17].vertices[2]);
}

// A pair of records is the two records operator[] reaches, within a block,
// across a block's end and from an inline first record into the first block.
template <typename Faces>
void ExpectPairsAreTheRecordsOfTheirIndexes() {
    Faces faces;
    for (size_t i = 0; i + 1 < Faces::size(); ++i) {
        const std::pair<PrimFace*, PrimFace*> pair = faces.Pair(i);
        EXPECT_EQ(pair.first, &faces[i]) << i;
        EXPECT_EQ(pair.second, &faces[i + 1]) << i;
    }
    // A pair reached first makes its blocks fresh, as operator[] does.
    Faces fresh;
    const std::pair<PrimFace*, PrimFace*> acrossBlocks = fresh.Pair(15);
    ExpectFreshFace(*acrossBlocks.first);
    ExpectFreshFace(*acrossBlocks.second);
}

TEST(LazyRecordArrayTest, PairsAreTheRecordsOfTheirIndexes) {
    ExpectPairsAreTheRecordsOfTheirIndexes<LazyRecordArray<PrimFace, 64, 16>>();
    ExpectPairsAreTheRecordsOfTheirIndexes<LazyRecordArray<PrimFace, 64, 16, true>>();
}

TEST(LazyRecordArrayTest, RecordsKeepTheirAddressesAndStartFresh) {
    ExpectRecordsKeepTheirAddressesAndStartFresh<LazyRecordArray<PrimFace, 64, 16>>();
}

// The same with the first record held in the array itself.
TEST(LazyRecordArrayTest, FirstRecordInTheArrayKeepsItsAddressAndStartsFresh) {
    ExpectRecordsKeepTheirAddressesAndStartFresh<LazyRecordArray<PrimFace, 64, 16, true>>();
}

// The storage of a dropped array's blocks serves the next arrays: what the
// dropped one wrote must not show through in them.
TEST(LazyRecordArrayTest, AnArrayMadeAfterAnotherWasDroppedStartsFresh) {
    using Faces = LazyRecordArray<PrimFace, 64, 16>;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto dropped = std::make_unique<Faces>();
        for (size_t i = 0; i < Faces::size(); ++i) {
            (*dropped)[i].srcBlend = 7;
            (*dropped)[i].vertices[1].x = 3.0f;
        }
        dropped.reset();
        Faces next;
        for (size_t i = 0; i < Faces::size(); ++i) ExpectFreshFace(next[i]);
    }
}

TEST(EffectPrimPoolUnitTest, KeepsRecordsOfItsSizeUpToItsLimit) {
    constexpr size_t kRecord = 96;
    CEffectPrimPool pool(kRecord, 2);
    void* a = pool.Take(kRecord);
    void* b = pool.Take(kRecord);
    void* c = pool.Take(kRecord);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    pool.Give(a, kRecord);
    pool.Give(b, kRecord);
    pool.Give(c, kRecord);  // over the limit: back to the heap
    EXPECT_EQ(pool.GetKeptCount(), 2u);
    EXPECT_EQ(pool.Take(kRecord), b);  // the last kept comes first
    EXPECT_EQ(pool.Take(kRecord), a);
    EXPECT_EQ(pool.GetKeptCount(), 0u);

    void* other = pool.Take(kRecord * 2);  // another size is never kept
    ASSERT_NE(other, nullptr);
    pool.Give(other, kRecord * 2);
    EXPECT_EQ(pool.GetKeptCount(), 0u);
    pool.Give(nullptr, kRecord);
    EXPECT_EQ(pool.GetKeptCount(), 0u);
    pool.Give(a, kRecord);
    pool.Give(b, kRecord);
}

}  // namespace
