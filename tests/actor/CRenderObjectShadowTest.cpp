#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/CRenderer.h"
#include "actor/CRenderObject.h"
#include "resource/CRes.h"
#include "resource/CResourceCache.h"
#include "support/ActionWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"

namespace {

class CRenderObjectShadowTest : public testkit::SpriteFilesFixture {
protected:
    // A shadow of one 8 x 4 image drawn by the first clip of action 0.
    void WriteShadow() {
        testkit::SpriteWriter sprite(0x0101);
        sprite.RawImage(8, 4, std::vector<uint8_t>(size_t{8} * 4, 1));
        sprite.PaletteEntry(1, 0, 0, 0);
        WriteData("sprite/shadow.spr", sprite.Bytes());
        testkit::ActionWriter action(0x0205);
        std::vector<testkit::ActionFileMotion> motions(1);
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        clip.width = 8;
        clip.height = 4;
        motions[0].clips.push_back(clip);
        action.Action(motions);
        WriteData("sprite/shadow.act", action.Bytes());
    }

    static size_t SubmittedPrims() {
        size_t count = 0;
        for (int32_t list = 0; list < RL_COUNT; ++list)
            count += g_renderer->GetListSize(static_cast<RenderListId>(list));
        return count;
    }

    static std::unique_ptr<CRenderObject> ObjectWithShadow() {
        auto object = std::make_unique<CRenderObject>();
        object->m_pos = C3dVector(0.0f, 0.0f, 100.0f);
        object->m_hasShadow = 1;
        return object;
    }
};

TEST_F(CRenderObjectShadowTest, TheShadowIsLookedUpAtTheFirstDrawAndHeldUntilTheObjectGoes) {
    WriteShadow();
    CResourceCache& cache = CResourceCache::GetInstance();
    std::unique_ptr<CRenderObject> first = ObjectWithShadow();
    std::unique_ptr<CRenderObject> second = ObjectWithShadow();

    first->DrawShadow(C3dMatrix(), 1.0f);
    EXPECT_EQ(SubmittedPrims(), 1u);
    CRes* act = cache.GetRes("shadow.act");
    CRes* spr = cache.GetRes("shadow.spr");
    ASSERT_NE(act, nullptr);
    ASSERT_NE(spr, nullptr);
    EXPECT_EQ(act->GetUseCount(), 1);
    EXPECT_EQ(spr->GetUseCount(), 1);

    // Later frames draw from what the object holds: no second use is taken.
    first->DrawShadow(C3dMatrix(), 1.0f);
    second->DrawShadow(C3dMatrix(), 1.0f);
    EXPECT_EQ(SubmittedPrims(), 3u);
    EXPECT_EQ(act->GetUseCount(), 2);
    EXPECT_EQ(spr->GetUseCount(), 2);

    // A purge leaves the held shadow loaded.
    cache.PurgeAllUnused();
    EXPECT_EQ(cache.GetRes("shadow.act"), act);

    first.reset();
    second.reset();
    EXPECT_EQ(act->GetUseCount(), 0);
    EXPECT_EQ(spr->GetUseCount(), 0);
}

TEST_F(CRenderObjectShadowTest, WithoutTheShadowFilesNothingIsDrawn) {
    std::unique_ptr<CRenderObject> object = ObjectWithShadow();
    object->DrawShadow(C3dMatrix(), 1.0f);
    object->DrawShadow(C3dMatrix(), 1.0f);
    EXPECT_EQ(SubmittedPrims(), 0u);
}

}  // namespace
