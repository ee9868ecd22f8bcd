// The sample folder's item data, read by the client's own loaders: the item
// info script and the text tables give every sample item its name, picture,
// slots, card words and book, as the sample world's item list says; the pet
// scripts give every pet egg its pet, name and picture, and the slime pup
// its evolution.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CItemInfoMgr.h"
#include "data/CPetEvolutionMgr.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleItems.h"
#include "sample_data/SamplePets.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "support/SourceTree.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace {

// Writes the generated sample folder to disk for each test, loads it through the client's own
// managers and tables, and compares what they return with the sample_world lists. Those lists are
// the expected values, so a sample item or pet added there is covered by the loops without new
// test code. SetUp loads the item data that the tests share, while the pet test adds the Lua
// bridge and the evolution manager itself. File checks go through m_files.
class SampleItemDataTest : public testkit::ClientFolderTest {
protected:
    // The folder has to be written before the script and the tables are read. A failed ASSERT here
    // returns from SetUp only, but GoogleTest then skips the test body and still runs TearDown.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sample_test::WriteSampleClientFolder(m_client.Path(), error)) << error;
        ASSERT_TRUE(CItemInfoMgr::CreateInstance());
        ASSERT_TRUE(CItemInfoMgr::GetInstance()->LoadScript());
        LoadItemTables();
    }
    // Runs after every test, also when an ASSERT has ended the body early. The evolution manager
    // is destroyed here even though only the pet test creates it.
    void TearDown() override {
        CPetEvolutionMgr::DestroyInstance();
        CItemInfoMgr::DestroyInstance();
    }
};

TEST_F(SampleItemDataTest, EverySampleItemHasItsNamePictureSlotsAndDescription) {
    for (const sample_world::SampleItemKind& kind : sample_world::kSampleItems) {
        // Adds the item's name to any failure in this pass, since the expectations below are the
        // same for every kind.
        SCOPED_TRACE(kind.name);
        const ITEM_DESC& desc = GetItemDesc(kind.id);
        EXPECT_EQ(desc.identifiedDisplayName, kind.name);
        EXPECT_EQ(desc.unidentifiedDisplayName, kind.name);
        EXPECT_EQ(desc.identifiedResName, kind.resName);
        EXPECT_EQ(desc.slotCount, kind.slotCount);
        EXPECT_EQ(desc.equipLocation, static_cast<int32_t>(kind.location));
        // Fatal, because the next line reads index 1 and a shorter list would be read out of
        // bounds.
        ASSERT_EQ(desc.identifiedDescLines.size(), 2u);
        EXPECT_EQ(desc.identifiedDescLines[1], kind.description[1]);
        // One resName serves both files: the inventory picture as a .bmp and the sprite as a .spr.
        EXPECT_TRUE(m_files.Exists(std::string("data/texture/유저인터페이스/item/") + kind.resName + ".bmp"));
        EXPECT_TRUE(m_files.Exists(std::string("data/sprite/아이템/") + kind.resName + ".spr"));
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SampleItemDataTest, TheCardNamesItsPictureAndWordAndTheJournalIsABook) {
    const CardNameInfo& card = GetCardNameInfo(sample_world::kSlimeCardId);
    EXPECT_EQ(card.illustName, sample_world::kSlimeCardIllustration);
    EXPECT_EQ(card.prefixName, sample_world::kSlimeCardPrefix);
    EXPECT_TRUE(IsCardItem(sample_world::kSlimeCardId));
    EXPECT_TRUE(IsBookItem(sample_world::kJournalId));
    EXPECT_FALSE(IsBookItem(sample_world::kRedTonicId));
    EXPECT_TRUE(m_files.Exists("data/book/7001.txt"));

    // A dagger with the card compounded shows the card's word and its slots.
    ITEM_RECORD dagger;
    dagger.SetItemId(sample_world::kIronDaggerId);
    dagger.m_identified = 1;
    dagger.m_type = sample_world::kWeaponItem;
    dagger.m_cards[0] = sample_world::kSlimeCardId;
    // The expected text is spelled out: the card in slot 0 gives "Sticky" in front, and the slot
    // count gives "[3]" at the end. Changing the card's word, the dagger's name or its slots in
    // the sample list means changing this string too.
    EXPECT_EQ(std::string(dagger.GetDisplayName()), "Sticky Iron Dagger [3]");
}

TEST_F(SampleItemDataTest, EveryPetEggHatchesANamedPetWithAPictureAndTheSlimePupEvolves) {
    // The client state is shared by the whole process, so it is reset before this test points it
    // at its own Lua bridge.
    ResetClientStateForTests();
    CLuaBridge lua;
    lua.Init();
    ASSERT_TRUE(lua.LoadScript("Lua Files\\DataInfo\\PetInfo", true, false));
    CClientState& state = GetClientState();
    state.m_luaState = &lua;
    for (const sample_world::SamplePet& pet : sample_world::kSamplePets) {
        SCOPED_TRACE(pet.name);
        EXPECT_TRUE(CClientState::IsPetEggItem(pet.eggId));
        EXPECT_NE(sample_world::FindSampleItem(pet.eggId), nullptr);
        EXPECT_EQ(state.GetPetJobByEggItem(pet.eggId), pet.petClass);
        const char* name = state.GetPetString(pet.petClass);
        // Must stop the test on null, as building a std::string from a null pointer is undefined.
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::string(name), pet.name);
        EXPECT_EQ(state.GetPetFood(pet.petClass), pet.foodId);
        char picture[260] = {};
        state.GetPetIllustName(pet.petClass, 0, picture, sizeof picture);
        std::string path = std::string("data/texture/") + picture;
        // The picture name may hold backslashes, while m_files is asked with forward slashes:
        // "a\b.bmp" becomes "data/texture/a/b.bmp".
        std::replace(path.begin(), path.end(), '\\', '/');
        EXPECT_TRUE(m_files.Exists(path)) << path;
    }
    // An ordinary item is no egg, and the lookup answers -1 for it.
    EXPECT_EQ(state.GetPetJobByEggItem(sample_world::kRedTonicId), -1);
    state.m_luaState = nullptr;

    ASSERT_TRUE(CPetEvolutionMgr::CreateInstance());
    const CPetEvolutionMgr& evolutions = *CPetEvolutionMgr::GetInstance();
    std::vector<int32_t> targets;
    ASSERT_TRUE(evolutions.GetEvolutionTargets(sample_world::kEvolvingEggId, targets));
    // Compares whole vectors, so a second target or a repeated one fails as well.
    EXPECT_EQ(targets, std::vector<int32_t>{sample_world::kEvolvedEggId});
    std::vector<PetEvolutionMaterial> materials;
    ASSERT_TRUE(evolutions.GetEvolutionMaterials(sample_world::kEvolvingEggId, sample_world::kEvolvedEggId, materials));
    // Equal sizes are required first because the loop indexes both lists with the same n; the
    // materials must also come in the same order.
    ASSERT_EQ(materials.size(), sample_world::kEvolutionMaterials.size());
    for (size_t n = 0; n < materials.size(); ++n) {
        EXPECT_EQ(materials[n].itemId, sample_world::kEvolutionMaterials[n].itemId);
        EXPECT_EQ(materials[n].count, sample_world::kEvolutionMaterials[n].count);
        EXPECT_NE(sample_world::FindSampleItem(materials[n].itemId), nullptr);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
