// The sample folder's character layers hold every motion the client plays:
// the client's motion-count table says how many motions an action of a
// body plays once (an attack, a sitting down), and a layer whose action
// file or layer order lacks the motion shown is not drawn in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/LayerDrawing.h"
#include "actor/ActorRecords.h"
#include "actor/CPc.h"
#include "actor/CUIResourceMgr.h"
#include "actor/FuncRenderBodyLayer.h"
#include "actor/SpriteQuads.h"
#include "app/CClientState.h"
#include "data/CSpriteDataInfoMgr.h"
#include "platform/CodePage.h"
#include "resource/CActRes.h"
#include "resource/CImfRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleSprites.h"
#include "sample_data/SampleWorld.h"
#include "support/SpriteFilesFixture.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace samplecharactermotionstest {

using sample_data::GeneratedFile;

// A character's action files and layer orders hold 13 kinds of action in
// 8 directions.
constexpr int32_t kCharacterActions = 13 * 8;
// The first attack action, and the actor states of standing and attacking.
constexpr int32_t kAttackAction = 80;
constexpr int32_t kStandState = 0;
constexpr int32_t kAttackState = 2;
// The attack is followed in steps of a third of an animation unit, for at
// most 16 seconds.
constexpr uint32_t kStepMs = 8;
constexpr int32_t kMostSteps = 2000;

// Game paths are code page 949; the generator names its files in UTF-8.
std::string GamePath(const std::string& utf8) {
    std::string path = platform::Utf8ToCodePage(platform::kCodePageKorean, utf8);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string Utf8(const char* gameText) {
    return platform::CodePageToUtf8(platform::kCodePageKorean, gameText);
}

// A generated file below the sprite folder whose path starts with `folder`
// (below the sprite folder) and ends in ".act": its path below it.
bool IsActionFileIn(const std::string& path, const std::string& folder, std::string& relative) {
    const std::string prefix = "data/sprite/" + folder;
    if (!path.starts_with(prefix) || !path.ends_with(".act")) return false;
    relative = path.substr(std::string("data/sprite/").size());
    return true;
}

std::string FileName(const std::string& gamePath) { return gamePath.substr(gamePath.rfind('\\') + 1); }

// A character whose drawn layers are noted: their image sizes tell the body
// (24 x 40) from the head (20 x 20).
class NotingPc : public CPc {
public:
    void DrawStateOverlays(const ScreenQuad& quad, const uint32_t* palette) override {
        CPc::DrawStateOverlays(quad, palette);
        if (quad.image == nullptr) return;
        if (quad.image->width == sample_data::kBodyWidth && quad.image->height == sample_data::kBodyHeight)
            bodyDrawn = true;
        if (quad.image->width == sample_data::kHeadSize && quad.image->height == sample_data::kHeadSize)
            headDrawn = true;
    }

    bool bodyDrawn = false;
    bool headDrawn = false;
};

class SampleCharacterMotionsTest : public testkit::SpriteFilesFixture {
protected:
    void SetUp() override {
        SpriteFilesFixture::SetUp();
        for (const GeneratedFile& file : sample_test::GeneratedSampleFiles()) {
            if (file.path.starts_with("data/sprite/") || file.path.starts_with("data/imf/"))
                WriteData(file.path.substr(5), file.bytes);
        }
        ResetClientStateForTests();
        GetClientState().InitSpriteNameTables();
        ASSERT_TRUE(CUIResourceMgr::CreateInstance());
        ASSERT_TRUE(CSpriteDataInfoMgr::CreateInstance());
        ASSERT_TRUE(CSpriteDataInfoMgr::GetInstance()->Init());
    }

    void TearDown() override {
        CSpriteDataInfoMgr::DestroyInstance();
        CUIResourceMgr::DestroyInstance();
        ResetClientStateForTests();
        SpriteFilesFixture::TearDown();
    }

    static const CSpriteDataInfoMgr& Table() { return *CSpriteDataInfoMgr::GetInstance(); }

    static CActRes* LoadAct(const std::string& gamePath) {
        return dynamic_cast<CActRes*>(CResourceCache::GetInstance().GetResStr(gamePath));
    }

    // The game paths of the generated action files below `folder` (UTF-8,
    // below the sprite folder).
    static std::vector<std::string> ActionFilesIn(const std::string& folder) {
        std::vector<std::string> paths;
        std::string relative;
        for (const GeneratedFile& file : sample_test::GeneratedSampleFiles()) {
            if (IsActionFileIn(file.path, folder, relative)) paths.push_back(GamePath(relative));
        }
        return paths;
    }

    // The most motions the table gives an action of any sample body.
    std::vector<int32_t> LargestBodyCounts() const {
        std::vector<int32_t> largest(kCharacterActions, 0);
        for (const std::string& body : ActionFilesIn(Utf8("인간족/몸통/"))) {
            for (int32_t action = 0; action < kCharacterActions; ++action) {
                largest[static_cast<size_t>(action)] = std::max(
                    largest[static_cast<size_t>(action)], Table().GetMotionCount(FileName(body), action));
            }
        }
        return largest;
    }
};

// Bodies and empty hands are listed under their own names; a head goes on
// every body, so it holds what the most demanding body plays.
TEST_F(SampleCharacterMotionsTest, EveryCharacterLayerHoldsTheMotionsTheTablePlays) {
    const std::vector<int32_t> headCounts = LargestBodyCounts();
    // The attack of a body the table lists plays more than one motion.
    ASSERT_GT(headCounts[kAttackAction], 1);
    size_t listed = 0;
    for (const std::string& path : ActionFilesIn(Utf8("인간족/"))) {
        SCOPED_TRACE(Utf8(path.c_str()));
        const CActRes* act = LoadAct(path);
        ASSERT_NE(act, nullptr);
        ASSERT_GE(act->GetActionCount(), kCharacterActions);
        const bool head = path.starts_with(GamePath(Utf8("인간족/머리통/")));
        if (!head && Table().GetMotionCount(FileName(path), kAttackAction) > 0) ++listed;
        for (int32_t action = 0; action < kCharacterActions; ++action) {
            const int32_t played = head ? headCounts[static_cast<size_t>(action)]
                                        : Table().GetMotionCount(FileName(path), action);
            EXPECT_GE(act->GetMotionCount(action), played) << "action " << action;
        }
    }
    // The demo jobs' bodies and hands of both sexes at least.
    EXPECT_GE(listed, 2u * 2u * sample_world::kDemoCharacters.size());
}

// The layer order puts the body (layer 0, priority 1) under the head
// (layer 1, priority 0) in every motion the table plays and every step of
// the walk.
TEST_F(SampleCharacterMotionsTest, EveryLayerOrderCoversEveryMotionOfEveryAction) {
    const std::vector<int32_t> bodyCounts = LargestBodyCounts();
    const CActRes* body = LoadAct(GamePath(Utf8("인간족/몸통/남/초보자_남.act")));
    ASSERT_NE(body, nullptr);
    size_t orders = 0;
    for (const GeneratedFile& file : sample_test::GeneratedSampleFiles()) {
        if (!file.path.starts_with("data/imf/")) continue;
        ++orders;
        const std::string name = GamePath(file.path.substr(std::string("data/imf/").size()));
        SCOPED_TRACE(Utf8(name.c_str()));
        const auto* imf = dynamic_cast<CImfRes*>(CResourceCache::GetInstance().GetResStr(name));
        ASSERT_NE(imf, nullptr);
        for (int32_t action = 0; action < kCharacterActions; ++action) {
            const int32_t motions =
                std::max(bodyCounts[static_cast<size_t>(action)], body->GetMotionCount(action));
            for (int32_t motion = 0; motion < motions; ++motion) {
                EXPECT_EQ(imf->GetLayerByPriority(1, action, motion), LAYER_BODY) << action << "/" << motion;
                EXPECT_EQ(imf->GetLayerByPriority(0, action, motion), LAYER_HEAD) << action << "/" << motion;
            }
        }
    }
    EXPECT_GT(orders, 0u);
}

// Each demo character attacks as the map server's attack packet makes it:
// the frame runs through every motion of the attack, and the body and the
// head are drawn in every frame until the character stands again.
TEST_F(SampleCharacterMotionsTest, TheDemoCharactersBodyAndHeadShowInEveryFrameOfAnAttack) {
    for (const sample_world::DemoCharacter& character : sample_world::kDemoCharacters) {
        SCOPED_TRACE(character.name);
        NotingPc pc;
        pc.m_pos = C3dVector(0.0f, 0.0f, 100.0f);
        pc.SetLook(character.job, character.sex, character.hairStyle, 0, 0, 0, 0, 0, 0, 0, 0);
        ACTSTRUCT attack;
        attack.targetId = 999999;
        attack.count = 1;
        attack.damage = 1;
        attack.attackMotion = 500;
        pc.OnAct(attack);
        ASSERT_EQ(pc.m_state, kAttackState);
        ASSERT_NE(pc.GetActName(), nullptr);
        const int32_t played = Table().GetMotionCount(pc.GetActName(), pc.m_curAction);
        ASSERT_GT(played, 1);

        std::set<int32_t> framesSeen;
        for (int32_t step = 0; step < kMostSteps && pc.m_state == kAttackState; ++step) {
            pc.bodyDrawn = false;
            pc.headDrawn = false;
            FuncRenderBodyLayer layers(&pc);
            layers.DrawLayers(C3dMatrix(), 0, 0);
            framesSeen.insert(pc.m_curFrame);
            EXPECT_TRUE(pc.bodyDrawn) << "frame " << pc.m_curFrame;
            EXPECT_TRUE(pc.headDrawn) << "frame " << pc.m_curFrame;
            m_clock.AdvanceMilliseconds(kStepMs);
            pc.ProcessState();
        }
        EXPECT_EQ(pc.m_state, kStandState);
        for (int32_t frame = 0; frame < played; ++frame) EXPECT_TRUE(framesSeen.contains(frame)) << frame;
    }
}

}  // namespace samplecharactermotionstest
