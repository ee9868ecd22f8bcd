/*
 * Builds render objects with the default constructor and checks which sprite and action resources
 * they end up holding. The fixture puts a job name into the client state's shared name list and
 * writes matching files under sprite/npc. Each test then compares an object's resources with those
 * the cache returns for the same name. The name must be set before an object is constructed, since
 * construction is when the tests expect the look-up.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actor/CRenderObject.h"
#include "app/CClientState.h"
#include "resource/CActRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ActionWriter.h"
#include "support/SpriteFilesFixture.h"
#include "support/SpriteWriter.h"

namespace {

// A new render object shows the NPC sprite of the default sprite job; its
// resources are those the cache holds under the NPC name, one use each.
class CRenderObjectDefaultSpriteTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        // Copies the whole list, because the tests overwrite an entry and may lengthen the list;
        // TearDown puts back both the contents and the length.
        m_savedJobNames = GetClientState().m_jobNames;
        SetDefaultJobName("blobby");
    }
    void TearDown() override {
        GetClientState().m_jobNames = m_savedJobNames;
        SpriteFilesFixture::TearDown();
    }

    static void SetDefaultJobName(const std::string& name) {
        std::vector<std::string>& names = GetClientState().m_jobNames;
        // Indexing needs a size of at least the index plus one, so a shorter list is grown first,
        // the new entries being empty strings; a longer list keeps its size.
        if (names.size() <= CRenderObject::kDefaultSpriteJob) names.resize(CRenderObject::kDefaultSpriteJob + 1);
        names[CRenderObject::kDefaultSpriteJob] = name;
    }

    // The NPC files of `name`: one image `width` pixels wide, one action.
    void WriteNpc(const std::string& name, int32_t width) {
        testkit::SpriteWriter sprite(0x0101);
        // Two rows of `width` pixels, all palette index 1: width 4 gives 8 bytes. The width is the
        // mark by which tests tell one written file from another.
        sprite.RawImage(width, 2, std::vector<uint8_t>(static_cast<size_t>(width) * 2, 1));
        sprite.PaletteEntry(1, 0, 0, 0);
        WriteData("sprite/npc/" + name + ".spr", sprite.Bytes());
        testkit::ActionWriter action(0x0205);
        std::vector<testkit::ActionFileMotion> motions(1);
        testkit::ActionFileClip clip;
        clip.clip.spriteIndex = 0;
        motions[0].clips.push_back(clip);
        action.Action(motions);
        WriteData("sprite/npc/" + name + ".act", action.Bytes());
    }

    // Looks up by the cache's own key, with the NPC folder and a backslash, not by the disk path
    // WriteNpc uses. The cast gives null if the entry is of another type.
    static CSprRes* CachedSpr(const std::string& name) {
        return dynamic_cast<CSprRes*>(CResourceCache::GetInstance().GetRes(("NPC\\" + name + ".spr").c_str()));
    }
    static CActRes* CachedAct(const std::string& name) {
        return dynamic_cast<CActRes*>(CResourceCache::GetInstance().GetRes(("NPC\\" + name + ".act").c_str()));
    }
    static int32_t ImageWidth(const CSprRes* sprite) {
        // A missing sprite or image yields -1, which no written width equals, so the comparison
        // fails instead of dereferencing null.
        const CSprImage* image = sprite != nullptr ? sprite->GetImage(0, 0) : nullptr;
        return image != nullptr ? image->width : -1;
    }

private:
    std::vector<std::string> m_savedJobNames;
};

TEST_F(CRenderObjectDefaultSpriteTest, EveryNewObjectHoldsOneUseOfTheSameCachedFiles) {
    WriteNpc("blobby", 4);
    auto first = std::make_unique<CRenderObject>();
    auto second = std::make_unique<CRenderObject>();
    CSprRes* spr = CachedSpr("blobby");
    CActRes* act = CachedAct("blobby");
    ASSERT_NE(spr, nullptr);
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(first->GetSprRes(), spr);
    EXPECT_EQ(first->GetActRes(), act);
    EXPECT_EQ(second->GetSprRes(), spr);
    EXPECT_EQ(second->GetActRes(), act);
    // Two objects account for both uses; the look-ups through CachedSpr and CachedAct above are
    // expected to add none.
    EXPECT_EQ(spr->GetUseCount(), 2);
    EXPECT_EQ(act->GetUseCount(), 2);

    second.reset();
    EXPECT_EQ(spr->GetUseCount(), 1);
    EXPECT_EQ(act->GetUseCount(), 1);
    first.reset();
    EXPECT_EQ(spr->GetUseCount(), 0);
    EXPECT_EQ(act->GetUseCount(), 0);
}

// Once the cache unloaded what the earlier objects showed, a new object
// loads the files again: it must not take the freed resources.
TEST_F(CRenderObjectDefaultSpriteTest, AfterAnUnloadANewObjectTakesTheFilesLoadedAgain) {
    WriteNpc("blobby", 4);
    { const CRenderObject before; }
    CResourceCache& cache = CResourceCache::GetInstance();
    cache.PurgeAllUnused();
    WriteNpc("blobby", 6);

    const CRenderObject after;
    ASSERT_NE(after.GetSprRes(), nullptr);
    EXPECT_EQ(after.GetSprRes(), CachedSpr("blobby"));
    EXPECT_EQ(after.GetActRes(), CachedAct("blobby"));
    // Width 6 rather than 4 proves the reload, which a pointer comparison alone could not, as a
    // new resource may reuse a freed address.
    EXPECT_EQ(ImageWidth(after.GetSprRes()), 6);
    EXPECT_EQ(after.GetSprRes()->GetUseCount(), 1);
}

TEST_F(CRenderObjectDefaultSpriteTest, ANewJobNameIsLookedUp) {
    WriteNpc("blobby", 4);
    WriteNpc("hopling", 8);
    const CRenderObject blobby;
    SetDefaultJobName("hopling");
    const CRenderObject hopling;
    // The earlier object keeps its 4-pixel sprite: renaming the job affects objects built
    // afterwards.
    EXPECT_EQ(ImageWidth(blobby.GetSprRes()), 4);
    EXPECT_EQ(hopling.GetSprRes(), CachedSpr("hopling"));
    EXPECT_EQ(hopling.GetActRes(), CachedAct("hopling"));
    EXPECT_EQ(ImageWidth(hopling.GetSprRes()), 8);
}

// A failed look-up is not remembered: files that appear later are found by
// the next object, with nothing unloaded in between.
TEST_F(CRenderObjectDefaultSpriteTest, MissingFilesAreLookedUpAgainByTheNextObject) {
    const CRenderObject without;
    EXPECT_EQ(without.GetSprRes(), nullptr);
    EXPECT_EQ(without.GetActRes(), nullptr);
    WriteNpc("blobby", 4);
    const CRenderObject with;
    EXPECT_EQ(with.GetSprRes(), CachedSpr("blobby"));
    EXPECT_EQ(with.GetActRes(), CachedAct("blobby"));
}

}  // namespace
