// The sample folder's item data, read by the client's own loaders: the item
// info script and the text tables give every sample item its name, picture,
// slots, card words and book, as the sample world's item list says.

#include <gtest/gtest.h>

#include <string>

#include "data/CItemInfoMgr.h"
#include "data/ItemDesc.h"
#include "data/ItemRecord.h"
#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleItems.h"
#include "support/ClientFolderTest.h"
#include "support/SourceTree.h"

namespace {

class SampleItemDataTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sample_data::WriteSampleClient(testkit::SourcePath("tools/sample-client"), m_client.Path(),
                                                   error))
            << error;
        ASSERT_TRUE(CItemInfoMgr::CreateInstance());
        ASSERT_TRUE(CItemInfoMgr::GetInstance()->LoadScript());
        LoadItemTables();
    }
    void TearDown() override { CItemInfoMgr::DestroyInstance(); }
};

TEST_F(SampleItemDataTest, EverySampleItemHasItsNamePictureSlotsAndDescription) {
    for (const sample_world::SampleItemKind& kind : sample_world::kSampleItems) {
        SCOPED_TRACE(kind.name);
        const ITEM_DESC& desc = GetItemDesc(kind.id);
        EXPECT_EQ(desc.identifiedDisplayName, kind.name);
        EXPECT_EQ(desc.unidentifiedDisplayName, kind.name);
        EXPECT_EQ(desc.identifiedResName, kind.resName);
        EXPECT_EQ(desc.slotCount, kind.slotCount);
        EXPECT_EQ(desc.equipLocation, static_cast<int32_t>(kind.location));
        ASSERT_EQ(desc.identifiedDescLines.size(), 2u);
        EXPECT_EQ(desc.identifiedDescLines[1], kind.description[1]);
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
    EXPECT_EQ(std::string(dagger.GetDisplayName()), "Sticky Iron Dagger [3]");
}

}  // namespace
