/*
 * Checks the pet evolution recipes and the auto feeding list that a Lua script passes to the
 * manager. Each test writes a script of native calls with their expected answers, and
 * CreateInstance runs it, so the script must be on disk first. The tests then check that no box
 * was shown and query what was stored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DataScriptTestKit.h"
#include "data/CPetEvolutionMgr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"

namespace {

class CPetEvolutionMgrTest : public testkit::ClientFolderTest {
protected:
    // The manager is created inside each test, after its script is written, so only the
    // destruction is shared.
    void TearDown() override { CPetEvolutionMgr::DestroyInstance(); }

    void WriteScript(const std::vector<ExpectedAnswer>& answers) {
        testkit::WriteDiskFile(m_client.File("system/PetEvolutionCln_van.lub"), CheckingScript(answers));
    }

    static std::vector<int32_t> Targets(int32_t egg) {
        // Starts with a value no recipe uses, so that a getter which appends without clearing the
        // vector is noticed. Materials does the same with {-1, -1}.
        std::vector<int32_t> targets{-1};
        CPetEvolutionMgr::GetInstance()->GetEvolutionTargets(egg, targets);
        return targets;
    }
    static std::vector<std::pair<int32_t, int32_t>> Materials(int32_t egg, int32_t target) {
        std::vector<PetEvolutionMaterial> materials{{-1, -1}};
        CPetEvolutionMgr::GetInstance()->GetEvolutionMaterials(egg, target, materials);
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (const PetEvolutionMaterial& material : materials)
            pairs.emplace_back(material.itemId, material.count);
        return pairs;
    }
};

TEST_F(CPetEvolutionMgrTest, RecipesCollectMaterialsPerTargetAndRefuseWhatTheRulesRefuse) {
    WriteScript({
        {"InsertEvolutionRecipeLGU(9001, 9002, 501, 1)", true, "good"},
        {"InsertEvolutionRecipeLGU(9001, 9003, 700, 4)", true, "good"},
        {"InsertEvolutionRecipeLGU(9001, 9002, 502, 2.9)", true, "good"},
        {"InsertEvolutionRecipeLGU(9001, 9002, 501, 5)", false, "InsertRecipe : duplicate material ITID"},
        {"InsertEvolutionRecipeLGU(\"9010\", 9011, 1, 1)", true, "good"},
        {"InsertEvolutionRecipeLGU(9500, 9002, 1, 1)", false, "PetEgg Item 9500 not found or not petegg"},
        {"InsertEvolutionRecipeLGU(9001, 9000, 1, 1)", false,
         "Revolutuion PetEgg Item 9000 not found or not petegg"},
        {"InsertEvolutionRecipeLGU(9001, 9002, 1, 0)", false, "Material Item Cnt 0 Error"},
        {"InsertEvolutionRecipeLGU(\"x\", 9002, 1, 1)", false, "argment 1st is must number"},
        {"InsertEvolutionRecipeLGU(9001, {}, 1, 1)", false, "argment 2nd is must number"},
        {"InsertEvolutionRecipeLGU(9001, 9002, nil, 1)", false, "argment 3th is must number"},
        {"InsertEvolutionRecipeLGU(9001, 9002, 1, \"c\")", false, "argment 4th is must number"},
        // Arguments are the last values: with three, the first one is missing.
        {"InsertEvolutionRecipeLGU(9002, 503, 1)", false, "argment 1st is must number"},
    });
    ASSERT_TRUE(CPetEvolutionMgr::CreateInstance());
    // The text after << is evaluated only when the check fails, so index 0 is read only when there
    // is a box.
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];

    // Target 9002 was given two materials but is listed once, and no refused row left a target
    // behind.
    EXPECT_EQ(Targets(9001), (std::vector<int32_t>{9002, 9003}));
    EXPECT_EQ(Materials(9001, 9002), (std::vector<std::pair<int32_t, int32_t>>{{501, 1}, {502, 2}}));
    EXPECT_EQ(Materials(9001, 9003), (std::vector<std::pair<int32_t, int32_t>>{{700, 4}}));
    EXPECT_EQ(Targets(9010), std::vector<int32_t>{9011});
}

// Getters that find nothing return false and also empty the vector they were given, which is why
// both vectors start with an element. The last getter call uses an egg without recipes, the one
// before it a known egg with an unknown target.
TEST_F(CPetEvolutionMgrTest, MissingEggsAndTargetsAnswerFalseAndNothing) {
    WriteScript({{"InsertEvolutionRecipeLGU(9001, 9002, 501, 1)", true, "good"}});
    ASSERT_TRUE(CPetEvolutionMgr::CreateInstance());
    const CPetEvolutionMgr& manager = *CPetEvolutionMgr::GetInstance();
    std::vector<int32_t> targets{1};
    EXPECT_FALSE(manager.GetEvolutionTargets(9002, targets));
    EXPECT_TRUE(targets.empty());
    std::vector<PetEvolutionMaterial> materials{{1, 1}};
    EXPECT_FALSE(manager.GetEvolutionMaterials(9001, 9004, materials));
    EXPECT_TRUE(materials.empty());
    EXPECT_FALSE(manager.GetEvolutionMaterials(9003, 9002, materials));
    // Having a recipe does not make an egg auto feeding; that takes its own native.
    EXPECT_FALSE(manager.IsAutoFeedingPet(9001));
}

// Adding the same egg again is no error and answers "good", unlike a duplicate recipe material.
// 9499 and 9500 lie on the two sides of the upper limit for egg ids, and the refused one must not
// be listed.
TEST_F(CPetEvolutionMgrTest, AutoFeedingEggsAreListedOnce) {
    WriteScript({
        {"InsertPetAutoFeeding(9005)", true, "good"},
        {"InsertPetAutoFeeding(9005)", true, "good"},
        {"InsertPetAutoFeeding(9499)", true, "good"},
        {"InsertPetAutoFeeding(\"a\")", false, "argment 1st is must number"},
        {"InsertPetAutoFeeding()", false, "argment 1st is must number"},
        {"InsertPetAutoFeeding(9500)", false, "PetEgg Item 9500 not found or not petegg"},
    });
    ASSERT_TRUE(CPetEvolutionMgr::CreateInstance());
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    const CPetEvolutionMgr& manager = *CPetEvolutionMgr::GetInstance();
    EXPECT_TRUE(manager.IsAutoFeedingPet(9005));
    EXPECT_TRUE(manager.IsAutoFeedingPet(9499));
    EXPECT_FALSE(manager.IsAutoFeedingPet(9006));
    EXPECT_FALSE(manager.IsAutoFeedingPet(9500));
}

}  // namespace
