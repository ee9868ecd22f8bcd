// The sample folder holds what the rebirth menu, the account-limited tool,
// the mileage badge and the slot machine load, and the texts they show.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/CActRes.h"
#include "resource/CBitmapRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "sample_data/SampleCaptions.h"
#include "sample_data/SampleClientFolder.h"
#include "script/CheckedFormat.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "tools/sample_client/GeneratedSampleFiles.h"

namespace sampleservicewindowstest {

using sample_data::GeneratedFile;

// Both sides are masked to their low 24 bits, so the top byte of a pixel never decides a match.
// The scan includes the outermost rows and columns, so a caption touching the border counts too.
int CaptionPixels(const CBitmapRes& picture) {
    int count = 0;
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        for (int32_t x = 0; x < picture.GetWidth(); ++x) {
            const uint32_t rgb = picture.GetPixel(x, y) & 0xFFFFFF;
            // The comparison adds 1 or 0, and a pixel counts once at most, whichever of the two
            // colours it has.
            count += rgb == (sample_data::kCaptionLight & 0xFFFFFF) || rgb == (sample_data::kCaptionDark & 0xFFFFFF);
        }
    }
    return count;
}

TEST(SampleServiceWindowsTest, EveryPictureTheWindowsLoadIsThereWithItsCaption) {
    struct Expected {
        std::string name;
        bool captioned;
    };
    // A true flag asks for caption pixels as well as a loadable picture; a false one asks only
    // that the picture loads.
    std::vector<Expected> pictures = {{"win_msgbox1.bmp", false}, {"basic_interface/mileage_bg1.bmp", true}};
    for (const char* face : {"a", "b", "c"}) {
        for (const char* button : {"esc_01", "esc_02", "esc_03", "esc_04", "esc_05"})
            pictures.push_back({std::string(button) + face + ".bmp", true});
    }
    for (const char* button : {"btn_search", "btn_AddItem", "btn_deleteItem"}) {
        // The empty face yields the bare name: btn_search.bmp, then btn_search_a.bmp, _b and _c,
        // twelve names for the three buttons.
        for (const char* face : {"", "_a", "_b", "_c"}) pictures.push_back({std::string(button) + face + ".bmp", true});
    }
    for (const char* face : {"", "_a", "_b"}) pictures.push_back({std::string("btn_ok") + face + ".bmp", false});
    for (const char* box : {"grp_online", "grp_offline"})
        pictures.push_back({std::string("basic_interface/") + box + ".bmp", false});
    for (const Expected& expected : pictures) {
        SCOPED_TRACE(expected.name);
        const std::unique_ptr<CBitmapRes> picture = sample_test::LoadInterfacePicture(expected.name);
        // A missing picture ends the whole test here, because the lines below dereference the
        // pointer.
        ASSERT_NE(picture, nullptr);
        if (expected.captioned) {
            EXPECT_GT(CaptionPixels(*picture), 0);
        }
    }
    // The rebirth menu's background is the menu's size.
    const std::unique_ptr<CBitmapRes> menu = sample_test::LoadInterfacePicture("win_msgbox1.bmp");
    // The loop has already asserted that this picture loads, so win_msgbox1.bmp must stay in the
    // list for this unchecked dereference to hold.
    EXPECT_EQ(menu->GetWidth(), 280);
    EXPECT_EQ(menu->GetHeight(), 143);
}

class SampleSlotMachineTest : public testkit::ClientFolderTest {};

// The slot machine stops on frame 3 or 7 of action 1: both actions have
// eight frames, each showing a picture of the sprite.
TEST_F(SampleSlotMachineTest, TheSlotMachineHasTwoActionsOfEightFrames) {
    // Both files have to be on disk before the cache is asked for them by bare name further down.
    for (const char* name : {"collection_slotmachine.act", "collection_slotmachine.spr"}) {
        const GeneratedFile* file = sample_test::FindGeneratedFile(std::string("data/sprite/") + name);
        ASSERT_NE(file, nullptr) << name;
        testkit::WriteDiskFile(m_client.File(std::string("data/sprite/") + name), file->bytes);
    }
    // The singleton cache is given the addresses of these two objects, so they are static and
    // outlive the test body.
    static CActRes actType;
    static CSprRes sprType;
    CResourceCache& cache = CResourceCache::GetInstance();
    cache.RegisterType("act", "sprite\\", &actType);
    cache.RegisterType("spr", "sprite\\", &sprType);
    // The cast gives null for a missing resource and for one of another type, so the asserts below
    // cover both cases.
    auto* act = dynamic_cast<CActRes*>(cache.GetResStr("collection_slotmachine.act"));
    auto* spr = dynamic_cast<CSprRes*>(cache.GetResStr("collection_slotmachine.spr"));
    ASSERT_NE(act, nullptr);
    ASSERT_NE(spr, nullptr);
    EXPECT_EQ(act->GetActionCount(), 2);
    for (int32_t action = 0; action < 2; ++action) {
        EXPECT_EQ(act->GetMotionCount(action), 8);
        for (int32_t frame = 0; frame < 8; ++frame) {
            const CMotion& motion = act->GetMotion(action, frame);
            // This has to be an assert, since clips[0] is read next and an empty list has no such
            // element.
            ASSERT_EQ(motion.clips.size(), 1u);
            const CSprClip& clip = motion.clips[0];
            // The action file refers to a picture by type and index; this ties the two files
            // together by looking that pair up in the sprite.
            EXPECT_NE(spr->GetImage(clip.spriteType, clip.spriteIndex), nullptr) << frame;
        }
    }
    // The test does not delete act or spr itself, and neither pointer is used after this call.
    cache.ReleaseAll();
}

TEST(SampleServiceWindowsTest, TheWindowsTextsAreThereAndTakeTheirValues) {
    const std::vector<std::string> messages = sample_test::GeneratedMessageTexts();
    // Ids are zero-based positions in the list, and 3660 is the highest one read below, so at
    // least 3661 entries are needed.
    ASSERT_GT(messages.size(), 3660u);
    for (const size_t id : {1711u, 1767u, 2508u, 2509u, 2510u, 2512u, 2513u, 2515u, 2516u, 2517u, 2518u, 3045u,
                            3221u, 3650u, 3651u, 3652u, 3653u, 3654u, 3655u})
        EXPECT_FALSE(messages[id].empty()) << id;
    struct Filled {
        size_t id;
        std::vector<FormatArg> values;
        std::string text;
    };
    // Values fill a message in order. In the last row 12, 25, 10, 5 become "12/25 10:05", so the
    // minute is padded to two digits, while the month in "1/31" is not.
    const Filled filled[] = {
        {2519, {"Alder"}, "The item entry of Alder is deleted."},
        {2619, {300}, "Play on to earn mileage: one point an hour, up to 300."},
        {3660, {"Alder", 501, 12, 25, 10, 5, 1, 31, 23, 59}, "Alder: item 501 from 12/25 10:05 to 1/31 23:59"},
    };
    for (const Filled& f : filled) {
        std::string text;
        EXPECT_TRUE(CheckedFormat(text, messages[f.id].c_str(), f.values).IsOk()) << f.id;
        EXPECT_EQ(text, f.text);
    }
}

}  // namespace sampleservicewindowstest
