#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// The object keeps the shadow it looked up and takes no use of it; once the
// cache unloads resources it looks the shadow up again, so that it never
// draws from an unloaded one.
TEST_F(CRenderObjectShadowTest, TheShadowIsLookedUpAgainOnlyAfterTheCacheUnloaded) {
    WriteShadow();
    CResourceCache& cache = CResourceCache::GetInstance();
    std::unique_ptr<CRenderObject> object = ObjectWithShadow();

    object->DrawShadow(C3dMatrix(), 1.0f);
    object->DrawShadow(C3dMatrix(), 1.0f);
    EXPECT_EQ(SubmittedPrims(), 2u);
    CRes* act = cache.GetRes("shadow.act");
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->GetUseCount(), 0);

    // Everything unloaded and the files gone: the next draw finds no shadow
    // and draws nothing (it would read a freed sprite if it kept the old one).
    const uint64_t unloadsBefore = cache.GetUnloadCount();
    cache.ReleaseAll();
    EXPECT_GT(cache.GetUnloadCount(), unloadsBefore);
    std::filesystem::remove(m_client.File("data/sprite/shadow.act"));
    std::filesystem::remove(m_client.File("data/sprite/shadow.spr"));
    object->DrawShadow(C3dMatrix(), 1.0f);
    EXPECT_EQ(SubmittedPrims(), 2u);
}

TEST_F(CRenderObjectShadowTest, WithoutTheShadowFilesNothingIsDrawn) {
    std::unique_ptr<CRenderObject> object = ObjectWithShadow();
    object->DrawShadow(C3dMatrix(), 1.0f);
    object->DrawShadow(C3dMatrix(), 1.0f);
    EXPECT_EQ(SubmittedPrims(), 0u);
}

}  // namespace
