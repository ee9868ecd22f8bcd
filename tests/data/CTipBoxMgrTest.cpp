/*
 * Drives the tip box manager through small Lua scripts that each test writes into a client folder
 * and loads with LoadScript. The natives called by a script fill tips, pages, picture cells and
 * page animations, which the tests read back from the singleton by tip id. Failures come out as
 * message boxes, and one helper uses them as a channel to carry a native's answer back. Other
 * tests select tips by id, pick them at random, search their titles and check where a picture
 * lands in the window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/CTipBoxMgr.h"
#include "platform/CodePage.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/ImageWriter.h"
#include "support/ScriptedRandom.h"
#include "support/SpriteWriter.h"

namespace {

// The manager, created, with its script written by each test; bitmaps and
// sprites are read from the data folder.
class CTipBoxMgrTest : public testkit::ClientFolderTest {
protected:
    CTipBoxMgrTest() {
        // The cache is handed the address of this object and is used again by later tests, so the
        // object is static instead of a local of the constructor.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        RegisterSprResType(CResourceCache::GetInstance());
        CTipBoxMgr::DestroyInstance();
        EXPECT_TRUE(CTipBoxMgr::CreateInstance());
    }
    ~CTipBoxMgrTest() override {
        CTipBoxMgr::DestroyInstance();
        CResourceCache::GetInstance().ReleaseAll();
    }

    void WriteScript(const std::string& text, const char* name = "System/tipbox.lua") {
        testkit::WriteDiskFile(m_client.File(name), text);
    }
    // Loads a script made of `body` and a main that answers (true, "good").
    void Load(const std::string& body) {
        WriteScript(body + "\nfunction main() return true, 'good' end\n");
        // A failure here leaves only Load, not the calling test, which runs on. The box list is
        // checked first because back() on an empty vector is undefined.
        ASSERT_TRUE(Manager().LoadScript()) << (BoxTexts().empty() ? "" : BoxTexts().back());
    }
    // Loads a script that calls one native and stops with the answer as its
    // error text: "true|good" or "false|<error text>".
    std::string AnswerOf(const std::string& call) {
        // Level 0 stops Lua from putting the script position before the message, so the box holds
        // just the joined answer.
        WriteScript("local ok, text = " + call + "\nerror(tostring(ok) .. '|' .. tostring(text), 0)\n");
        // The closing error makes the load fail even for an accepted call, but what the native
        // stored stays in the manager.
        EXPECT_FALSE(Manager().LoadScript());
        const std::vector<std::string> boxes = BoxTexts();
        return boxes.empty() ? std::string() : boxes.back();
    }
    void WriteBitmap(const std::string& inner, int32_t width, int32_t height) {
        // Korean literals here are code page 949 bytes, while the path on disk is built in UTF-8,
        // so the folder name is converted.
        const std::string folder = platform::CodePageToUtf8(platform::kCodePageKorean, "유저인터페이스");
        const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xFF336699);
        const std::vector<uint8_t> bytes = testkit::WriteBmp24(width, height, pixels);
        WriteDataFile("texture/" + folder + "/" + inner, std::string(bytes.begin(), bytes.end()));
    }

    static CTipBoxMgr& Manager() { return *CTipBoxMgr::GetInstance(); }
};

struct TipNativeCase {
    const char* call;
    const char* answer;
};

TEST_F(CTipBoxMgrTest, NativesCheckTheirArgumentsFromTheLast) {
    // Arguments are counted back from the last one given. AddTip('Title', 1, 'pic') therefore
    // passes the checks for picture, number and title and fails on the missing first argument;
    // fixed positions checked from the last would have reported the fourth. A tip id of 0 is
    // refused with the same text as a non-number.
    const TipNativeCase cases[] = {
        {"AddTip(1, 'Title', 1, 'pic')", "true|good"},
        {"AddTip(1, 'Title', 1, {})", "false|4th argment is must string"},
        {"AddTip(1, 'Title', 'one', 'pic')", "false|3nd argment is must number"},
        {"AddTip(1, nil, 1, 'pic')", "false|2st argment is must string"},
        {"AddTip('x', 'Title', 1, 'pic')", "false|1st argment is must number"},
        {"AddTip(0, 'Title', 1, 'pic')", "false|1st argment is must number"},
        {"AddTip('Title', 1, 'pic')", "false|1st argment is must number"},
        {"AddImgcoord(1, 5, 100)", "true|good"},
        {"AddImgcoord(1, 5, 'x')", "false|3nd argment is must number"},
        {"AddImgcoord(1, nil, 100)", "false|2nd argment is must number"},
        {"AddImgcoord(true, 5, 100)", "false|1st argment is must number"},
        {"AddPage(1, 'text')", "true|good"},
        {"AddPage(1, {})", "false|2st argment is must number"},
        {"AddPage('one', 'text')", "false|1th argment is must string"},
        {"AddPageEx(1, 6, 1, 2, 3, 4, 5, 2.5)", "true|good"},
        {"AddPageEx(1, 6, 1, 2, 3, 4, 5, 'x')", "false|8nd argment is must number"},
        {"AddPageEx(1, 6, 1, 2, 3, 4, nil, 0)", "false|7nd argment is must number"},
        {"AddPageEx(1, 6, 1, 2, 3, nil, 5, 0)", "false|6st argment is must number"},
        {"AddPageEx(1, 6, 1, 2, nil, 4, 5, 0)", "false|5st argment is must number"},
        {"AddPageEx(1, 6, 1, nil, 3, 4, 5, 0)", "false|4st argment is must number"},
        {"AddPageEx(1, 6, nil, 2, 3, 4, 5, 0)", "false|3st argment is must number"},
        {"AddPageEx(1, nil, 1, 2, 3, 4, 5, 0)", "false|2st argment is must number"},
        {"AddPageEx(nil, 6, 1, 2, 3, 4, 5, 0)", "false|1st argment is must number"},
    };
    // Every call runs as a script of its own against the same manager, so the accepted calls build
    // on each other.
    for (const TipNativeCase& test : cases) EXPECT_EQ(AnswerOf(test.call), test.answer) << test.call;
    // Refused calls stored nothing; the accepted ones made tip 1.
    const TipEntry& tip = Manager().GetTip(1);
    EXPECT_EQ(tip.title, "Title");
    EXPECT_EQ(tip.pictureName, "pic");
    EXPECT_EQ(tip.cell, 5);
    EXPECT_EQ(tip.scale, 100);
    EXPECT_EQ(tip.pages, std::vector<std::string>{"text"});
    ASSERT_EQ(tip.pageAnimations.size(), 1u);
    EXPECT_EQ(Manager().GetTip(0).title, "");
}

TEST_F(CTipBoxMgrTest, TheScriptFillsTipsPagesAndAnimations) {
    // Lua's number rules apply: the string '3' serves as cell 3, and fractions are cut, 150.7 to
    // 150 and 2.9 to 2. A second AddTip with the same id overwrites title, flag and picture. A
    // flag of 1 lists the tip, while 2 leaves it unlisted.
    Load(
        "AddTip(7, 'Seven', 1, 'pic')\n"
        "AddTip(7, 'Seven again', 2.9, 'pic2')\n"
        "AddImgcoord(7, '3', 150.7)\n"
        "AddPage(7, 'a\\\\nb')\n"
        "AddPage(7, 'second')\n"
        "AddPageEx(7, 6, 10, 20, 30, 40, 50, 2.5)\n"
        "AddPageEx(7, -1, 10, 20, 30, 40, 50, 2.5)\n"
        "AddPageEx(-7, 6, 10, 20, 30, 40, 50, 2.5)\n"
        "AddPageEx(8, 3, 1, 2, 3, 4, 5, 0)\n");
    const TipEntry& tip = Manager().GetTip(7);
    EXPECT_EQ(tip.title, "Seven again");
    EXPECT_FALSE(tip.listed);
    EXPECT_EQ(tip.pictureName, "pic2");
    EXPECT_EQ(tip.cell, 3);
    EXPECT_EQ(tip.scale, 150);
    // The backslashes shrink in steps: C++ leaves two of them before the n in the script, Lua
    // turns these into one, and the manager stores a line break for the remaining pair of
    // backslash and n.
    EXPECT_EQ(tip.pages, (std::vector<std::string>{"a\nb", "second"}));
    ASSERT_EQ(tip.pageAnimations.size(), 1u);
    const TipPageAnimation& animation = tip.pageAnimations[0];
    EXPECT_EQ(animation.kind, 6);
    EXPECT_EQ(std::vector<int32_t>(std::begin(animation.values), std::end(animation.values)),
              (std::vector<int32_t>{10, 20, 30, 40, 50}));
    EXPECT_FLOAT_EQ(animation.steps, 2.5f);
    EXPECT_EQ(Manager().GetTip(-7).pageAnimations.size(), 0u);
    // Id 8 had no AddTip, yet the animation is stored under it, whereas the negative id above
    // stored nothing.
    EXPECT_EQ(Manager().GetTip(8).pageAnimations.size(), 1u);
}

struct TipScriptCase {
    const char* lua;  // null: no file
    const char* lub;  // null: no file
    bool loads;
    const char* box;  // the start of the one box; null: none
};

TEST_F(CTipBoxMgrTest, LoadScriptJudgesTheFilesAndTheResultsOfMain) {
    // Either file is enough, and a .lua that does not compile gives way to the .lub without a box.
    // main may return 1, 2, since 1 is true in Lua and a number passes as a string; a missing
    // second value or a table does not.
    const TipScriptCase cases[] = {
        {"function main() return true, 'good' end", nullptr, true, nullptr},
        {"function main() return 1, 2 end", nullptr, true, nullptr},
        {nullptr, "function main() return true, 'good' end", true, nullptr},
        {"function main( end", "function main() return true, 'good' end", true, nullptr},
        {nullptr, nullptr, false, "cannot open System/tipbox.lub"},
        {"function main() return true end", nullptr, false, "second return value is not string..."},
        {"function main() return true, {} end", nullptr, false, "second return value is not string..."},
        {"function main() return false, 'no tips' end", nullptr, false, "error found :no tips"},
        {"function main() return nil, 'none' end", nullptr, false, "error found :none"},
        {"function main() error('deep', 0) end", nullptr, false, "deep"},
        {"error('top', 0)", nullptr, false, "top"},
    };
    for (const TipScriptCase& test : cases) {
        // Files of the previous case would otherwise still be found. Removing an absent file is no
        // error for std::filesystem::remove.
        std::filesystem::remove(m_client.File("System/tipbox.lua"));
        std::filesystem::remove(m_client.File("System/tipbox.lub"));
        if (test.lua != nullptr) WriteScript(test.lua, "System/tipbox.lua");
        if (test.lub != nullptr) WriteScript(test.lub, "System/tipbox.lub");
        const size_t before = m_boxes.ShownBoxes().size();
        const std::string name = test.lua ? test.lua : (test.lub ? test.lub : "no file");
        EXPECT_EQ(Manager().LoadScript(), test.loads) << name;
        const auto& boxes = m_boxes.ShownBoxes();
        if (test.box == nullptr) {
            EXPECT_EQ(boxes.size(), before) << name;
            continue;
        }
        ASSERT_EQ(boxes.size(), before + 1) << name;
        EXPECT_EQ(boxes.back().title, "TipBox");
        // With position 0, rfind can only match at the start, so this is a prefix test and the box
        // may hold more text after it.
        EXPECT_EQ(boxes.back().text.rfind(test.box, 0), 0u) << boxes.back().text;
    }
}

TEST_F(CTipBoxMgrTest, RandomTipsComeFromListedTipsBelowOneThousand) {
    // Candidates must be listed and have an id below 1000: 5 has flag 2 and 1000 is too high,
    // which leaves -4, 3 and 9 in ascending order.
    Load(
        "AddTip(3, 'Three', 1, '')\nAddTip(5, 'Five', 2, '')\nAddTip(9, 'Nine', 1, '')\n"
        "AddTip(1000, 'Thousand', 1, '')\nAddTip(-4, 'Minus four', 1, '')\nAddPage(9, 'p')\nAddPage(9, "
        "'q')\n");
    // The scripted numbers are reduced by the candidate count of 3: 0 gives entry 0, 1 gives entry
    // 1, and 5 gives entry 2. The object is declared before the services that point to it, so it
    // is destroyed after them.
    testkit::ScriptedRandom random{0, 1, 5};
    testkit::ScopedServices services{platform::Services{.random = &random}};
    EXPECT_EQ(Manager().GetRandomTip().title, "Minus four");
    EXPECT_EQ(Manager().GetCandidates(), (std::vector<int32_t>{-4, 3, 9}));
    EXPECT_EQ(Manager().GetRandomTip().title, "Three");
    // A page other than 0 is needed here, or the check that a new pick goes back to page 0 would
    // prove nothing.
    Manager().SetCurrentPage(1);
    EXPECT_EQ(Manager().GetRandomTip().title, "Nine");  // 5 % 3
    EXPECT_EQ(Manager().GetCurrentPage(), 0);
    EXPECT_FALSE(Manager().IsLastPage());
    Manager().SetCurrentPage(1);
    EXPECT_TRUE(Manager().IsLastPage());
    // A tip from 1000 on is selected and searched, never picked at random.
    Manager().SelectTip(1000);
    EXPECT_EQ(Manager().GetCurrentTip().title, "Thousand");
    EXPECT_EQ(Manager().GetPictureKind(), CTipBoxMgr::kPictureNone);
    EXPECT_EQ(Manager().SearchTips("Thousand"), std::vector<int32_t>{1000});
    EXPECT_EQ(Manager().SearchTips("Five"), std::vector<int32_t>{});
}

TEST_F(CTipBoxMgrTest, RandomTipWithoutCandidatesKeepsTheCurrentTip) {
    // Neither tip qualifies for a random pick: 5 is not listed and 1001 is too high. SelectTip
    // does not ask for a listed tip, so 5 can be current.
    Load("AddTip(5, 'Five', 2, '')\nAddTip(1001, 'Late', 1, '')\n");
    Manager().SelectTip(5);
    EXPECT_EQ(Manager().GetRandomTip().title, "Five");
    EXPECT_FALSE(Manager().HasSearchResults());
}

TEST_F(CTipBoxMgrTest, SearchFindsKeywordsAtCharacterBoundariesOnly) {
    // "가" is B0 A1 and "아" is BE C6 in code page 949: "가아" holds the
    // bytes A1 BE, which are no character of it.
    Load("AddTip(1, '가아 tips', 1, '')\nAddTip(2, 'More tips', 1, '')\nAddTip(3, 'tips hidden', 0, '')\n");
    EXPECT_EQ(Manager().SearchTips("tips"), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Manager().HasSearchResults());
    // The match starts at byte 2, the second character. The next keyword also occurs in the bytes,
    // at offset 1, but there it straddles two characters.
    EXPECT_EQ(Manager().SearchTips("아"), std::vector<int32_t>{1});
    EXPECT_EQ(Manager().SearchTips("\xA1\xBE"), std::vector<int32_t>{});
    EXPECT_EQ(Manager().SearchTips(""), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Manager().SearchTips("absent"), std::vector<int32_t>{});
    EXPECT_FALSE(Manager().HasSearchResults());
}

struct BitmapCase {
    int32_t cell;
    int32_t scale;
    int32_t width, height;
    float left, top;
    int32_t leftClip, topClip;
};

TEST_F(CTipBoxMgrTest, BitmapsAreCentredInTheirCellAndClippedAtTheWindowEdge) {
    // The position is the cell centre minus half the scaled size: case one gives 120 - 20 = 100
    // and 177 - 10 = 167. A start left of 1 or above 17 is moved to that edge, and the distance,
    // cut to an integer, becomes the clip. From -10 to 1 that is 11; in the last case 70.33333 -
    // 60 = 10.33333 lies 6.66667 above 17, which is stored as 6.
    const BitmapCase cases[] = {
        // Cell 5 centres at (120, 177).
        {5, 100, 40, 20, 100.0f, 167.0f, 0, 0},
        // Cell 9 centres at (200, 283.66666).
        {9, 50, 40, 20, 190.0f, 283.66666f - 5.0f, 0, 0},
        // Cell 1 centres at (40, 70.33333): 100 pixels wide start at -10.
        {1, 100, 100, 20, 1.0f, 60.33333f, 11, 0},
        {1, 100, 20, 120, 30.0f, 17.0f, 0, 6},
    };
    int32_t id = 1;
    for (const BitmapCase& test : cases) {
        const std::string name = "tip" + std::to_string(id);
        WriteBitmap(name + ".bmp", test.width, test.height);
        Load("AddTip(" + std::to_string(id) + ", 'T', 1, '유저인터페이스\\\\" + name + "')\nAddImgcoord(" +
             std::to_string(id) + ", " + std::to_string(test.cell) + ", " + std::to_string(test.scale) +
             ")\n");
        Manager().SelectTip(id);
        EXPECT_EQ(Manager().GetPictureKind(), CTipBoxMgr::kPictureBitmap) << id;
        EXPECT_EQ(Manager().GetPicturePath(), "유저인터페이스\\" + name + ".bmp");
        EXPECT_FLOAT_EQ(Manager().GetPictureLeft(), test.left) << id;
        EXPECT_FLOAT_EQ(Manager().GetPictureTop(), test.top) << id;
        EXPECT_EQ(Manager().GetLeftClip(), test.leftClip) << id;
        EXPECT_EQ(Manager().GetTopClip(), test.topClip) << id;
        // The width stays the full scaled one even when part is clipped: case three expects 100,
        // not 89.
        EXPECT_FLOAT_EQ(Manager().GetPictureWidth(), static_cast<float>(test.width * test.scale) / 100.0f)
            << id;
        EXPECT_FLOAT_EQ(Manager().GetPictureScale(), static_cast<float>(test.scale) * 0.01f) << id;
        ++id;
    }
}

TEST_F(CTipBoxMgrTest, SpritesAreKeptInsideTheWindow) {
    WriteDataFile("sprite/tipdog.spr",
                  testkit::SpriteWriter(0x0101).RawImage(60, 40, std::vector<uint8_t>(2400, 1)).Bytes());
    Load(
        "AddTip(1, 'Dog', 1, 'tipdog')\nAddImgcoord(1, 5, 100)\n"
        "AddTip(2, 'Dog', 1, 'tipdog')\nAddImgcoord(2, 9, 200)\n");
    Manager().SelectTip(1);
    EXPECT_EQ(Manager().GetPictureKind(), CTipBoxMgr::kPictureSprite);
    EXPECT_EQ(Manager().GetPicturePath(), "sprite\\tipdog");
    EXPECT_FLOAT_EQ(Manager().GetPictureLeft(), 90.0f);
    EXPECT_FLOAT_EQ(Manager().GetPictureTop(), 157.0f);
    Manager().SelectTip(2);
    // 120 x 80 around (200, 283.66666) would end at 260 and 323.66666.
    EXPECT_FLOAT_EQ(Manager().GetPictureLeft(), 120.0f);
    // Unlike a bitmap, a sprite is moved back whole instead of clipped: left goes from 140 to 120
    // and top from 243.66666 to 240, so its far edges meet 240 and 320.
    EXPECT_FLOAT_EQ(Manager().GetPictureTop(), 240.0f);
    EXPECT_FLOAT_EQ(Manager().GetPictureWidth(), 120.0f);
    EXPECT_FLOAT_EQ(Manager().GetPictureHeight(), 80.0f);
}

TEST_F(CTipBoxMgrTest, AMissingPictureKeepsThePreviousPlacement) {
    WriteBitmap("known.bmp", 40, 20);
    Load(
        "AddTip(1, 'Known', 1, '유저인터페이스\\\\known')\nAddImgcoord(1, 5, 100)\n"
        "AddTip(2, 'Missing', 1, '유저인터페이스\\\\missing')\nAddImgcoord(2, 1, 100)\n"
        "AddTip(3, 'No sprite', 1, 'nosuchsprite')\nAddImgcoord(3, 1, 100)\n");
    // Tips 2 and 3 ask for cell 1, so a new placement would show as a change from the position tip
    // 1 got in cell 5. Selecting them changes the current tip but must leave kind, left and top
    // alone.
    Manager().SelectTip(1);
    for (const int32_t id : {2, 3}) {
        Manager().SelectTip(id);
        EXPECT_EQ(Manager().GetCurrentTip().title, Manager().GetTip(id).title);
        EXPECT_EQ(Manager().GetPictureKind(), CTipBoxMgr::kPictureBitmap) << id;
        EXPECT_FLOAT_EQ(Manager().GetPictureLeft(), 100.0f) << id;
        EXPECT_FLOAT_EQ(Manager().GetPictureTop(), 167.0f) << id;
    }
    // An unknown id keeps the current tip.
    Manager().SelectTip(77);
    EXPECT_EQ(Manager().GetCurrentTip().title, "No sprite");
}

}  // namespace
