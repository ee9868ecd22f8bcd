#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "SpriteScriptFixture.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/SkillEffectTables.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"
#include "support/ActionWriter.h"
#include "support/DiskFiles.h"
#include "support/WaveWriter.h"

namespace {

using ShowTestCall = void (*)(CMorEffect&);

// One launched primitive as a routine's description gives it: the
// primitive id and either its textures (in order) or its sprite (the sprite
// path without extension, as the routine names it).
struct ShowTestPrim {
    int32_t primId;
    std::vector<std::string> textures;
    std::string sprite;
};

// `count` primitives of the same look.
struct ShowTestRun {
    int32_t count;
    ShowTestPrim prim;
};

// A routine called on every frame from 0 to lastFrame of an effect launched
// on the player: the primitives it must launch over those frames in order,
// and the number of sounds it must play (named in `sounds`).
struct ShowTestCase {
    const char* name;
    int32_t effectId;
    ShowTestCall call;
    int32_t lastFrame;
    std::vector<ShowTestRun> prims;
    std::vector<std::string> sounds;
    int32_t soundCount;
};

std::string ShowTestLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The part of a sprite path after the last folder separator.
std::string ShowTestFileName(const std::string& path) {
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ShowTestRun ShowTestTex(int32_t count, int32_t primId, std::vector<std::string> textures) {
    return {count, {primId, std::move(textures), ""}};
}
ShowTestRun ShowTestSpr(int32_t count, int32_t primId, std::string sprite) {
    return {count, {primId, {}, std::move(sprite)}};
}

class ShowRoutinesTest : public spritescripttest::SpriteScriptTest {
protected:
    static std::vector<std::string> TextureNames(const CEffectPrim& prim) {
        std::vector<std::string> names;
        for (const CTexture* texture : prim.m_texture)
            names.push_back(texture != nullptr ? ShowTestLower(texture->GetName()) : "");
        return names;
    }
    static bool HoldsSprite(const CEffectPrim& prim, const std::string& sprite) {
        const char* actName = prim.GetActName();
        if (prim.GetSprRes() == nullptr || actName == nullptr) return false;
        const std::string held = ShowTestLower(actName);
        const std::string wanted = ShowTestLower(sprite + ".act");
        return held == wanted || held == ShowTestLower(ShowTestFileName(sprite) + ".act");
    }

    // Runs the case's routine over its frames; checks the launched
    // primitives one by one against the expected runs.
    void CheckCase(const ShowTestCase& c) {
        CMorEffect& effect = Launch(c.effectId);
        const std::vector<int32_t> soundFrames =
            SoundFrames(effect, 0, c.lastFrame, [&effect, &c] { c.call(effect); });
        const std::vector<CEffectPrim*> prims = Prims(effect);
        size_t expectedCount = 0;
        for (const ShowTestRun& run : c.prims) expectedCount += static_cast<size_t>(run.count);
        ASSERT_EQ(prims.size(), expectedCount) << c.name;
        size_t index = 0;
        for (const ShowTestRun& run : c.prims) {
            for (int32_t i = 0; i < run.count; ++i, ++index) {
                const CEffectPrim& prim = *prims[index];
                EXPECT_EQ(prim.m_primId, run.prim.primId) << c.name << " primitive " << index;
                if (run.prim.sprite.empty()) {
                    std::vector<std::string> wanted;
                    for (const std::string& name : run.prim.textures) wanted.push_back(ShowTestLower(name));
                    EXPECT_EQ(TextureNames(prim), wanted) << c.name << " primitive " << index;
                } else {
                    EXPECT_TRUE(HoldsSprite(prim, run.prim.sprite)) << c.name << " primitive " << index;
                }
                EXPECT_GT(prim.m_lifeTime, 0) << c.name << " primitive " << index;
            }
        }
        if (!prims.empty()) {
            EXPECT_EQ(effect.m_lastPrim, prims.back()) << c.name;
        }
        EXPECT_EQ(soundFrames.size(), static_cast<size_t>(c.soundCount)) << c.name;
    }
};

const char* const kShowTestAlphaCenter = "effect\\alpha_center.tga";
const char* const kShowTestRingBlue = "effect\\ring_blue.tga";
const char* const kShowTestCloud = "effect\\cloud11.tga";
const char* const kShowTestPok1 = "effect\\pok1.tga";
const char* const kShowTestPok3 = "effect\\pok3.tga";
const char* const kShowTestGlow = "effect\\ac_center2.tga";
const char* const kShowTestParticle = "이팩트\\particle1";

// Every routine of the group with the arguments of one of its callers.
std::vector<ShowTestCase> ShowTestCases() {
    std::vector<std::string> tetra;
    for (int32_t i = 1; i <= 8; ++i) tetra.push_back("effect\\tv-" + std::to_string(i) + ".bmp");
    // 100 stone and ice shards: per grid point two stones, then two ice shards.
    std::vector<ShowTestRun> shards;
    for (int32_t point = 0; point < 25; ++point) {
        shards.push_back(ShowTestTex(2, 117, {"effect\\stone.bmp"}));
        shards.push_back(ShowTestTex(2, 117, {"effect\\ice.tga"}));
    }
    // Angels (338): the angel at frame 0 and two blue rings at 65 and 66.
    const std::vector<ShowTestRun> angel = {ShowTestSpr(1, 85, "이팩트\\천사"),
                                            ShowTestTex(2, 75, {kShowTestRingBlue})};
    return {
        {"ThrowBoomerang",
         494,
         [](CMorEffect& e) { e.ThrowBoomerang("effect\\토마.bmp"); },
         3,
         {ShowTestTex(1, 42, {"effect\\토마.bmp"})},
         {"effect\\cru_shield boomerang.wav"},
         1},
        {"ThrowItem",
         541,
         [](CMorEffect& e) { e.ThrowItem("유저인터페이스\\item\\버서크포션.bmp", 1); },
         3,
         {ShowTestTex(1, 53, {"유저인터페이스\\item\\버서크포션.bmp"})},
         {},
         0},
    };
}

// Each routine in a fresh world and sound manager (the sound manager's
// voices stay taken by the recorded waves).
class ShowRoutinesTableTest : public ShowRoutinesTest, public ::testing::WithParamInterface<ShowTestCase> {};

TEST_P(ShowRoutinesTableTest, LaunchesItsPrimitivesAndSounds) {
    const ShowTestCase& c = GetParam();
    std::set<std::string> sprites;
    for (const ShowTestRun& run : c.prims) {
        if (!run.prim.sprite.empty()) sprites.insert(run.prim.sprite);
    }
    for (const std::string& sprite : sprites) WriteSprite(sprite);
    // Written where the client looks for them whatever the characters of their names.
    for (const std::string& wave : c.sounds)
        testkit::WriteDiskFile(m_files.HostPath("data\\wav\\" + wave),
                               testkit::PcmWave16(1, 22050, {1000, 2000, 3000, 4000}));
    HearWaves(c.sounds);
    CheckCase(c);
}

INSTANTIATE_TEST_SUITE_P(EveryRoutine, ShowRoutinesTableTest, ::testing::ValuesIn(ShowTestCases()),
                         [](const ::testing::TestParamInfo<ShowTestCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- Routines traced in detail ----

}  // namespace
