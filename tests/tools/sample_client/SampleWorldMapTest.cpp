// The sample folder's world map: the page laid out from the map name table,
// read back through the client's own world-view loader and bitmap decoder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CMapInfoMgr.h"
#include "data/CWorldViewData.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "resource/SpriteHalving.h"
#include "resource/CBitmapRes.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleWorldMap.h"
#include "script/CLuaBridge.h"
#include "support/ClientFolderTest.h"
#include "ui/windows/chat/RuvezServiceLists.h"

namespace {

using sample_data::GeneratedFile;
using sample_data::WorldMapPlace;

const std::string kWorldMapInterfaceFolder = reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/");

TEST(SampleWorldMapNamesTest, TheMapNameTableGivesTheMapsInOrder) {
    const std::vector<WorldMapPlace> places =
        sample_data::ReadMapNameTable("sample.rsw#Sample Meadow#\r\n\r\ngrove.rsw#Sample Grove#\nodd\n#x#\ncave.rsw#Cave");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].fileName, "sample.rsw");
    EXPECT_EQ(places[0].displayName, "Sample Meadow");
    EXPECT_EQ(places[1].fileName, "grove.rsw");
    EXPECT_EQ(places[1].displayName, "Sample Grove");
    // A last field without its closing mark still counts.
    EXPECT_EQ(places[2].fileName, "cave.rsw");
    EXPECT_EQ(places[2].displayName, "Cave");
}

// The three maps written as the folder holds them and loaded by the client.
class SampleWorldMapTest : public testkit::ClientFolderTest {
protected:
    SampleWorldMapTest() {
        m_places = {{"sample.rsw", "Sample Meadow"}, {"grove.rsw", "Sample Grove"}, {"cave.rsw", "Dark Cave"}};
        m_files = sample_data::WorldMapFiles(m_places);
        for (const GeneratedFile& file : m_files) {
            if (file.path.starts_with("data/")) WriteDataFile(file.path.substr(5), file.bytes);
        }
        CMapInfoMgr::CreateInstance();
        for (const WorldMapPlace& place : m_places)
            CMapInfoMgr::GetInstance()->SetDisplayName(place.fileName, place.displayName, false);
        CWorldViewData::GetInstance().Reset();
        RuvezServiceMapList().clear();
        m_lua.Init();
    }
    ~SampleWorldMapTest() override {
        CWorldViewData::GetInstance().Reset();
        RuvezServiceMapList().clear();
        CMapInfoMgr::DestroyInstance();
    }

    std::unique_ptr<CBitmapRes> Picture(const std::string& name) const {
        for (const GeneratedFile& file : m_files) {
            if (file.path != kWorldMapInterfaceFolder + name) continue;
            auto bitmap = std::make_unique<CBitmapRes>();
            const auto* bytes = reinterpret_cast<const uint8_t*>(file.bytes.data());
            if (!bitmap->LoadFromBuffer(name, bytes, file.bytes.size(), false)) return nullptr;
            return bitmap;
        }
        return nullptr;
    }

    std::vector<WorldMapPlace> m_places;
    std::vector<GeneratedFile> m_files;
    CLuaBridge m_lua;
};

TEST_F(SampleWorldMapTest, OnePageHoldsEveryMapInARowOfCaptionedBoxes) {
    CWorldViewData::GetInstance().LoadFromLua(&m_lua);
    EXPECT_TRUE(BoxTexts().empty());
    const auto& pages = CWorldViewData::GetInstance().GetWorlds();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->GetName(), "Sample World");
    EXPECT_EQ(pages[0]->GetPictureName(), "worldview_sample.bmp");
    // Boxes of 150 x 100, 200 pixels apart, from (40, 60); each map a field of its own.
    const WorldViewRect boxes[] = {{40, 60, 190, 160}, {240, 60, 390, 160}, {440, 60, 590, 160}};
    const auto& groups = pages[0]->GetFields();
    ASSERT_EQ(groups.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i]->id, 100 + static_cast<int32_t>(i));
        ASSERT_EQ(groups[i]->maps.size(), 1u);
        EXPECT_EQ(groups[i]->maps[0]->mapName, m_places[i].fileName);
        EXPECT_EQ(groups[i]->maps[0]->rect, boxes[i]);
    }
    // The meadow names its monster.
    EXPECT_EQ(groups[0]->maps[0]->secondText, "Training Slime");

    const std::unique_ptr<CBitmapRes> page = Picture("worldview_sample.bmp");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetWidth(), 640);
    EXPECT_EQ(page->GetHeight(), 400);
    for (const WorldViewRect& box : boxes) {
        // A white frame on land, and the map's name in the strip inside.
        EXPECT_EQ(page->GetPixel(box.left, box.top) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(page->GetPixel(box.left - 3, box.top) & 0xFFFFFF, 0x6F9E4Fu);
        int captionPixels = 0;
        for (int32_t y = box.top + 40; y < box.top + 60; ++y) {
            for (int32_t x = box.left + 10; x < box.right - 10; ++x)
                captionPixels += (page->GetPixel(x, y) & 0xFFFFFF) == (sample_data::kCaptionLight & 0xFFFFFF) ? 1 : 0;
        }
        EXPECT_GT(captionPixels, 20);
    }
    // Every map has its preview.
    for (const char* preview : {"map/sample.bmp", "map/grove.bmp", "map/cave.bmp"})
        EXPECT_NE(Picture(preview), nullptr) << preview;
}

TEST_F(SampleWorldMapTest, TheMeadowsServiceGoesToEveryOtherMap) {
    ASSERT_TRUE(m_lua.LoadScript("Lua Files\\worldviewdata\\worldviewdata_f", true, false));
    ASSERT_TRUE(m_lua.CallFunc("ReadRuvezMoveMapServiceInfo", ""));
    EXPECT_EQ(RuvezServiceMapList(), (RuvezServiceMap{{"sample.rsw", {"grove.rsw", "cave.rsw"}}}));
    EXPECT_TRUE(m_lua.CallFunc("ReadRuvezMiniMapPosInfo", ""));
}

// The world map stretches a search icon over the inner box of a found map
// (148 x 98 on the page): the icon is that big and clear, so that only its
// small badge in the lower right corner shows, at about its own size.
TEST_F(SampleWorldMapTest, SearchIconsAreClearBoxesWithASmallCaptionedBadge) {
    for (const char* name : {"wv_SreachNpc.bmp", "wv_SreachMob3.bmp", "wv_SreachNoImage.bmp"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CBitmapRes> icon = Picture(std::string("worldview_interface/") + name);
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->GetWidth(), 148);
        ASSERT_EQ(icon->GetHeight(), 98);
        int clear = 0;
        int caption = 0;
        for (int32_t y = 0; y < 98; ++y) {
            for (int32_t x = 0; x < 148; ++x) {
                const uint32_t rgb = icon->GetPixel(x, y) & 0xFFFFFF;
                const bool inBadge = x >= 108 && x < 140 && y >= 74 && y < 90;
                if (!inBadge) clear += rgb == 0xFF00FFu ? 1 : 0;
                if (inBadge) caption += rgb == (sample_data::kCaptionLight & 0xFFFFFF) ? 1 : 0;
            }
        }
        EXPECT_EQ(clear, 148 * 98 - 32 * 16);
        EXPECT_GT(caption, 5);
    }
}

// The world map stands the map-move service's NPC at the corner of the
// town: its sprite and action are in the folder, action 0 cycles through
// pictures of a figure that says what it is.
TEST_F(SampleWorldMapTest, TheServiceNpcIsACaptionedFigureWhoseFirstActionMoves) {
    const ScopedFullSizeSprites fullSize;
    CSprRes sprite;
    ASSERT_TRUE(sprite.Load("sprite\\npc\\4_f_ruvez6.spr"));
    CActRes action;
    ASSERT_TRUE(action.Load("sprite\\npc\\4_f_ruvez6.act"));
    EXPECT_TRUE(BoxTexts().empty());

    ASSERT_EQ(action.GetMotionCount(0), 2);
    std::vector<std::vector<uint32_t>> pictures;
    for (int32_t motion = 0; motion < 2; ++motion) {
        SCOPED_TRACE(motion);
        const CSprClip& clip = action.GetMotion(0, motion).GetClip(0);
        const CSprImage* image = sprite.GetImage(clip.spriteType, clip.spriteIndex);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->trueColourWidth, 44);
        ASSERT_EQ(image->trueColourHeight, 52);
        const std::vector<uint32_t>& pixels = image->trueColourPixels;
        ASSERT_EQ(pixels.size(), 44u * 52u);
        // Clear around the figure, the caption in the light caption colour on it.
        EXPECT_EQ(pixels.front() >> 24, 0u);
        EXPECT_EQ(pixels.back() >> 24, 0u);
        const auto captionPixels = std::count(pixels.begin(), pixels.end(), sample_data::kCaptionLight);
        EXPECT_GT(captionPixels, 40) << "the caption \"Map Mover\" is drawn";
        pictures.push_back(pixels);
    }
    EXPECT_NE(pictures[0], pictures[1]) << "the two motions show different pictures";
}

}  // namespace
