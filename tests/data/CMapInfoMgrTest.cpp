/*
 * Checks how map names, sign lines and background pictures get from a Lua script into the map info
 * manager, and how the manager turns them into a timed banner. One fixture recreates the single
 * manager for each test and writes the script that LoadScript then runs; script errors come back
 * as message boxes, which the tests read. A derived fixture adds a 3D device, a renderer and a
 * fake text rasterizer, because drawing a banner needs them. Banner tests fill an entry first,
 * then show the banner, then move the manual clock to make it age.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dDevice.h"
#include "3dlib/CDCBitmap.h"
#include "3dlib/CFontTable.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "data/CMapInfoMgr.h"
#include "platform/CodePage.h"
#include "platform/RecordingRenderDevice.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeTextRasterizer.h"
#include "support/PngImage.h"

namespace {

// The manager, created, with its script written by each test.
class CMapInfoMgrTest : public testkit::ClientFolderTest {
protected:
    // CreateInstance fails while a manager exists, so one left over from earlier code is destroyed
    // first. Each test therefore starts without entries, without a banner and with no script
    // loaded.
    CMapInfoMgrTest() {
        CMapInfoMgr::DestroyInstance();
        EXPECT_TRUE(CMapInfoMgr::CreateInstance());
    }
    ~CMapInfoMgrTest() override { CMapInfoMgr::DestroyInstance(); }

    void WriteScript(const std::string& text) {
        testkit::WriteDiskFile(m_client.File("System/mapInfo_van.lub"), text);
    }

    // Loads a script that calls one native and stops with the answer as its
    // error text: "true|good" or "false|<error text>".
    std::string AnswerOf(const std::string& call) {
        // The natives answer with two values, and a message box is the way to get them out of Lua.
        // Joining them into an error text does that: 'true' and 'good' become "true|good". Level 0
        // keeps Lua from putting the file name and line number in front, so the text can be
        // compared as a whole.
        WriteScript("local ok, text = " + call + "\nerror(tostring(ok) .. '|' .. tostring(text), 0)\n");
        // The load has to fail here, since the script ends in error() even when the native
        // accepted its arguments. What the native stored before that error stays in the manager
        // and can be examined afterwards.
        EXPECT_FALSE(Manager().LoadScript());
        const std::vector<std::string> boxes = BoxTexts();
        // The newest box belongs to this call, as boxes of earlier calls in the same test are
        // still in the list. With no box at all the result is empty and matches no expected
        // answer.
        return boxes.empty() ? std::string() : boxes.back();
    }

    static CMapInfoMgr& Manager() { return *CMapInfoMgr::GetInstance(); }
};

// The fixture has already created the manager, so this call is the second one.
TEST_F(CMapInfoMgrTest, CreateInstanceRefusesASecondManager) { EXPECT_FALSE(CMapInfoMgr::CreateInstance()); }

// One native call with the answer and the entry it must leave behind. Rows for refused calls stop
// after the null displayName and leave the other fields at their defaults, because those are not
// compared when no entry may exist.
struct NativeCase {
    const char* call;
    const char* answer;
    // What the entry "prt.rsw" holds afterwards; null when it must not exist.
    const char* displayName;
    bool showBanner = false;
    const char* firstLine = "";
    const char* secondLine = "";
    const char* background = "";
};

// Each row calls one native and then looks at the entry it should have made. A refused call must
// leave no entry at all, not even a half filled one. The number 42 passes as a string because Lua
// converts numbers to strings, while 1 and nil do not pass as a boolean.
TEST_F(CMapInfoMgrTest, NativesStoreValidArgumentsAndRefuseOthers) {
    const NativeCase cases[] = {
        {"AddMapDisplayName('prt.rsw', 'Lowmarsh', true)", "true|good", "Lowmarsh", true, "", "", ""},
        {"AddMapDisplayName('prt.rsw', 'Lowmarsh', false)", "true|good", "Lowmarsh", false, "", "", ""},
        {"AddMapDisplayName('prt.rsw', 'Lowmarsh', 1)", "false|argument 3th is must boolean", nullptr},
        {"AddMapDisplayName('prt.rsw', 'Lowmarsh', nil)", "false|argument 3th is must boolean", nullptr},
        {"AddMapDisplayName('prt.rsw', {}, true)", "false|argument 2nd is must string", nullptr},
        {"AddMapDisplayName({}, 'Lowmarsh', true)", "false|argument 1st is must string", nullptr},
        {"AddMapDisplayName('prt.rsw', 42, true)", "true|good", "42", true, "", "", ""},
        // Arguments are counted from the last one: a short list misses the first.
        {"AddMapDisplayName('Lowmarsh', true)", "false|argument 1st is must string", nullptr},
        {"AddMapDisplayName('ignored', 'prt.rsw', 'Lowmarsh', true)", "true|good", "Lowmarsh", true, "", "",
         ""},
        {"AddMapSignName('prt.rsw', 'Welcome to', 'Lowmarsh')", "true|good", "", false, "Welcome to",
         "Lowmarsh", ""},
        {"AddMapSignName('prt.rsw', 'Welcome to', nil)", "false|argument 3st is must string", nullptr},
        {"AddMapSignName('prt.rsw', true, 'Lowmarsh')", "false|argument 2nd is must string", nullptr},
        {"AddMapBackgroundBmp('prt.rsw', 'prt_bg')", "true|good", "", false, "", "", "prt_bg"},
        {"AddMapBackgroundBmp(nil, 'prt_bg')", "false|argument 1nd is must string", nullptr},
        {"AddMapBackgroundBmp('prt.rsw', false)", "false|argument 2st is must string", nullptr},
    };
    for (const NativeCase& test : cases) {
        // All rows use the key "prt.rsw", so a fresh manager is needed for each. Otherwise the
        // entry of an accepted row would still be there when a later refused row expects none.
        CMapInfoMgr::DestroyInstance();
        ASSERT_TRUE(CMapInfoMgr::CreateInstance());
        EXPECT_EQ(AnswerOf(test.call), test.answer) << test.call;
        const MapInfoEntry* entry = Manager().FindMapInfo("prt.rsw");
        // Null means that no entry is expected, while an empty string means an entry without a
        // display name. The latter is what AddMapSignName and AddMapBackgroundBmp leave when they
        // create the entry themselves.
        if (test.displayName == nullptr) {
            EXPECT_EQ(entry, nullptr) << test.call;
            continue;
        }
        ASSERT_NE(entry, nullptr) << test.call;
        EXPECT_EQ(entry->displayName, test.displayName) << test.call;
        EXPECT_EQ(entry->showBanner, test.showBanner) << test.call;
        EXPECT_EQ(entry->signName.first, test.firstLine) << test.call;
        EXPECT_EQ(entry->signName.second, test.secondLine) << test.call;
        EXPECT_EQ(entry->backgroundBmp, test.background) << test.call;
    }
}

// One script with the expected result of LoadScript. Only the start of the box text is given,
// since Lua adds its own wording after it, such as which value could not be called.
struct ScriptCase {
    const char* script;  // null: no file
    bool loads;
    const char* box;  // the start of the one box; null: no box
};

// Loading has several stages, and each can fail: opening the file, compiling it, running its top
// level and calling main. "x = 1" compiles and runs but defines no main, so the call itself fails
// with "attempt to call".
TEST_F(CMapInfoMgrTest, LoadScriptReportsEveryFailureInOneBox) {
    const ScriptCase cases[] = {
        {"function main() return true, 'good' end", true, nullptr},
        // The results of main are not looked at.
        {"function main() return false, 'bad' end", true, nullptr},
        {"function main() end", true, nullptr},
        {nullptr, false, "cannot open system\\mapInfo_van.lub"},
        {"function main( return true end", false, "system\\mapInfo_van.lub:1:"},
        {"error('broken', 0)", false, "broken"},
        {"x = 1", false, "attempt to call"},
        {"function main() error('inside', 0) end", false, "inside"},
        // The data state offers no file or process access.
        {"function main() os.execute('true') end", false, "system\\mapInfo_van.lub:1: attempt to index"},
    };
    for (const ScriptCase& test : cases) {
        // Boxes add up over the rows, so each row is measured against the count taken before it.
        const size_t before = m_boxes.ShownBoxes().size();
        // Removes the script of the previous row, so that a null script really means a missing
        // file. On the first row there is nothing to remove, which std::filesystem::remove reports
        // by returning false, not by throwing.
        std::filesystem::remove(m_client.File("System/mapInfo_van.lub"));
        if (test.script != nullptr) WriteScript(test.script);
        EXPECT_EQ(Manager().LoadScript(), test.loads) << (test.script ? test.script : "no file");
        const auto& boxes = m_boxes.ShownBoxes();
        if (test.box == nullptr) {
            EXPECT_EQ(boxes.size(), before) << test.script;
            continue;
        }
        ASSERT_EQ(boxes.size(), before + 1) << (test.script ? test.script : "no file");
        EXPECT_EQ(boxes.back().title, "CMapInfoMgr");
        // rfind with position 0 can match only at index 0, which makes this a test for "starts
        // with". A text found further in gives npos and fails.
        EXPECT_EQ(boxes.back().text.rfind(test.box, 0), 0u) << boxes.back().text;
    }
}

// The natives write straight into the manager while the script runs, and an error does not undo
// them. The line for "gef.rsw" comes after error() and never runs, so that entry must not exist.
TEST_F(CMapInfoMgrTest, EntriesAddedBeforeAScriptErrorStay) {
    WriteScript(
        "AddMapDisplayName('prt.rsw', 'Lowmarsh', true)\nerror('stop', 0)\n"
        "AddMapDisplayName('gef.rsw', 'Tarrow', true)\n");
    EXPECT_FALSE(Manager().LoadScript());
    EXPECT_EQ(Manager().GetDisplayName("prt.rsw"), "Lowmarsh");
    EXPECT_EQ(Manager().FindMapInfo("gef.rsw"), nullptr);
}

// Entries set from C++ and from the script share one map, and the later write wins. Both the name
// and the banner flag are replaced: the flag goes from false to true.
TEST_F(CMapInfoMgrTest, TheScriptOverridesTheNameTable) {
    Manager().SetDisplayName("prt.rsw", "From the table", false);
    WriteScript("function main() return AddMapDisplayName('prt.rsw', 'From the script', true) end");
    EXPECT_TRUE(Manager().LoadScript());
    EXPECT_EQ(Manager().GetDisplayName("prt.rsw"), "From the script");
    EXPECT_TRUE(Manager().FindMapInfo("prt.rsw")->showBanner);
}

// The default name is empty until a script has loaded; after that it is message 187. It is given
// only for maps without an entry, so "empty.rsw", which has an entry with an empty name, keeps
// answering with an empty string.
TEST_F(CMapInfoMgrTest, UnknownMapsGetTheDefaultNameOnceTheScriptLoaded) {
    Manager().SetDisplayName("empty.rsw", "", false);
    EXPECT_EQ(Manager().GetDisplayName("unknown.rsw"), "");
    WriteScript("function main() return true, 'good' end");
    EXPECT_TRUE(Manager().LoadScript());
    EXPECT_EQ(Manager().GetDefaultDisplayName(), MsgStr(187));
    EXPECT_EQ(Manager().GetDisplayName("unknown.rsw"), MsgStr(187));
    EXPECT_EQ(Manager().GetDisplayName("empty.rsw"), "");
}

struct PrefixCase {
    const char* mapName;
    const char* displayName;
};

TEST_F(CMapInfoMgrTest, InstanceNamesAreLookedUpWithoutTheirNumber) {
    Manager().SetDisplayName("x@prt.rsw", "Instance", false);
    Manager().SetDisplayName("12x@prt.rsw", "Short", false);
    WriteScript("function main() return true, 'good' end");
    ASSERT_TRUE(Manager().LoadScript());
    // The table below keeps plain pointers into this string, so it has to outlive the loop.
    const std::string fallback = MsgStr(187);
    const PrefixCase cases[] = {
        {"001x@prt.rsw", "Instance"},
        {"999x@prt.rsw", "Instance"},
        {"x@prt.rsw", "Instance"},
        // '@' at index 3: the name is used as it is.
        {"12x@prt.rsw", "Short"},
        {"02x@prt.rsw", fallback.c_str()},
        // Only the last '@' counts.
        {"a@b001x@prt.rsw", fallback.c_str()},
        {"a@001x@prt.rsw", fallback.c_str()},
        {"@", fallback.c_str()},
        {"", fallback.c_str()},
    };
    for (const PrefixCase& test : cases)
        EXPECT_EQ(Manager().GetDisplayName(test.mapName), test.displayName) << test.mapName;
    EXPECT_EQ(CMapInfoMgr::MapKeyOf("a@001x@prt.rsw"), "a@x@prt.rsw");
    // FindMapInfo shortens the name in the same way as GetDisplayName, so both spellings lead to
    // the same entry object.
    EXPECT_EQ(Manager().FindMapInfo("123x@prt.rsw"), Manager().FindMapInfo("x@prt.rsw"));
}

// Alpha stays at 255 up to and including 5000 ms and then drops by one each millisecond: 5128
// gives 255 - 128 = 127, and 5255 gives 0. The largest elapsed value checks that alpha stays at 0
// and does not go negative or wrap round.
TEST(CMapInfoMgrBannerAlpha, OpaqueForFiveSecondsThenFadesOut) {
    const std::pair<uint32_t, int32_t> cases[] = {{0, 255},    {4999, 255}, {5000, 255}, {5001, 254},
                                                  {5128, 127}, {5254, 1},   {5255, 0},   {0xFFFFFFFFu, 0}};
    for (const auto& [elapsed, alpha] : cases) EXPECT_EQ(CMapInfoMgr::BannerAlpha(elapsed), alpha) << elapsed;
}

// The banner needs a screen: the device is opened at 1024 x 768 on a
// recording device, and texts go to a fake rasterizer.
class CMapInfoMgrBannerTest : public CMapInfoMgrTest {
protected:
    static constexpr int32_t kScreenWidth = 1024;
    static constexpr int32_t kScreenHeight = 768;
    // 0.2 of the screen height: pictures of this height are drawn unscaled.
    static constexpr int32_t kBannerHeight = 153;

    // The base constructor has already created the manager, and the members below, with the
    // services built from them, exist before this body runs. The device can therefore open on the
    // recording factory.
    CMapInfoMgrBannerTest() {
        // Static because the resource cache is a singleton that is handed this address and lives
        // on after the fixture.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("png", "texture\\", &bitmapType);
        C3dDevice& device = GetC3dDevice();
        device.SetCalibrationEnabled(false);
        EXPECT_EQ(device.Open(m_factory, DisplayModeDesc{kScreenWidth, kScreenHeight, 32, 0}, 0), 0);
        g_renderer = device.CreateRenderer();
        EXPECT_NE(g_renderer, nullptr);
        // Loading any valid script sets the default display name, which banners without sign lines
        // show.
        WriteScript("function main() return true, 'good' end");
        EXPECT_TRUE(Manager().LoadScript());
    }
    // The order matters: a banner can still be running when a test ends, so the manager goes
    // before the textures, resources and renderer that the banner may use. The base destructor
    // then calls DestroyInstance once more, with no manager left. Calibration is switched on again
    // because the device is global and other tests share it.
    ~CMapInfoMgrBannerTest() override {
        CMapInfoMgr::DestroyInstance();
        CFontTable::DestroyInstance();
        CTextureCache::GetInstance().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        C3dDevice& device = GetC3dDevice();
        device.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
        device.Release();
        device.SetCalibrationEnabled(true);
    }

    // Writes the banner picture "<name>.png" of width x kBannerHeight.
    void WritePicture(const std::string& name, int32_t width) {
        // The folder name is converted from the Korean code page to UTF-8 before it becomes part
        // of a path on disk.
        const std::string folder = platform::CodePageToUtf8(platform::kCodePageKorean, "유저인터페이스");
        const std::string path =
            m_client.File("data/texture/" + folder + "/display_mapname/" + name + ".png");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testkit::RgbaImage image{
            width, kBannerHeight,
            std::vector<uint32_t>(static_cast<size_t>(width * kBannerHeight), 0xFF808080)};
        std::string error;
        // A fatal assertion leaves only this helper, not the test that called it. A test whose
        // picture could not be written goes on and is still marked as failed.
        ASSERT_TRUE(testkit::WritePng(path, image, error)) << error;
    }

    std::vector<std::u16string> DrawnTexts() const {
        std::vector<std::u16string> texts;
        for (const testkit::FakeTextDraw& draw : m_rasterizer.draws) texts.push_back(draw.text);
        return texts;
    }

    platform::RecordingRenderDeviceFactory m_factory;
    testkit::FakeTextRasterizer m_rasterizer;
    // Declared after the factory and the rasterizer because it takes their addresses; members are
    // destroyed in reverse order, so it also goes before them.
    testkit::ScopedServices m_screenServices{
        platform::Services{.renderDevices = &m_factory, .text = &m_rasterizer}};
};

TEST_F(CMapInfoMgrBannerTest, BannerShowsTheSignLinesCentredOverThePicture) {
    WritePicture("prt_bg", 300);
    Manager().SetDisplayName("prt.rsw", "Lowmarsh", true);
    // The flag and name come from SetDisplayName, while the sign lines and the picture name are
    // written straight into the entry. All of this must be in place before ShowMapNameBanner,
    // which draws the texts at once.
    Manager().FindMapInfo("prt.rsw")->signName = {"Welcome", "Lowmarsh"};
    Manager().FindMapInfo("prt.rsw")->backgroundBmp = "prt_bg";
    m_clock.AdvanceMilliseconds(1234);
    Manager().ShowMapNameBanner("prt.rsw");
    const MapNameBanner* banner = Manager().GetBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->picture, nullptr);
    EXPECT_EQ(banner->picture->GetUsedWidth(), 300u);
    // The banner is as wide as the screen even though the picture has only 300 pixels; its height
    // is the fixed share of the screen height.
    EXPECT_EQ(banner->width, kScreenWidth);
    EXPECT_EQ(banner->height, kBannerHeight);
    EXPECT_EQ(banner->startTime, 1234u);
    ASSERT_NE(banner->textBitmap, nullptr);
    EXPECT_EQ(banner->textBitmap->GetWidth(), 1024u);
    EXPECT_EQ(banner->textBitmap->GetHeight(), 153u);
    // Stops the test unless there are exactly two draws, since the lines below index both.
    ASSERT_EQ(DrawnTexts(), (std::vector<std::u16string>{u"Welcome", u"Lowmarsh"}));
    // Scale 1: font heights 16 and 44, tops 72 and 95; 10 pixels a character.
    EXPECT_EQ(m_rasterizer.draws[0].x, (1024 - 70) / 2);
    // "Welcome" has 7 characters, so it is 70 pixels wide and starts at 477; "Lowmarsh" has 8, so
    // it is 80 wide and starts at 472.
    EXPECT_EQ(m_rasterizer.draws[1].x, (1024 - 80) / 2);
    EXPECT_EQ(m_rasterizer.draws[0].y, 72);
    EXPECT_EQ(m_rasterizer.draws[1].y, 95);
}

// Without sign lines a single text is drawn, and it is the default name from message 187, not the
// entry's own display name "Lowmarsh". The entry names no background either, and the picture
// supplied is "noname".
TEST_F(CMapInfoMgrBannerTest, EmptySignLinesShowTheDefaultDisplayName) {
    WritePicture("noname", 200);
    Manager().SetDisplayName("prt.rsw", "Lowmarsh", true);
    Manager().ShowMapNameBanner("prt.rsw");
    ASSERT_NE(Manager().GetBanner(), nullptr);
    const std::vector<std::u16string> texts = DrawnTexts();
    ASSERT_EQ(texts.size(), 1u);
    const std::string fallback = MsgStr(187);
    // Each byte is widened to one char16_t, which equals the drawn text only as long as message
    // 187 is plain ASCII.
    EXPECT_EQ(texts[0], std::u16string(fallback.begin(), fallback.end()));
}

// "gef.rsw" has an entry with the flag off and "unknown.rsw" has no entry. Neither call may start
// a banner or end the one that is running.
TEST_F(CMapInfoMgrBannerTest, MapsWithoutTheBannerFlagKeepTheRunningBanner) {
    Manager().SetDisplayName("prt.rsw", "Lowmarsh", true);
    Manager().SetDisplayName("gef.rsw", "Tarrow", false);
    Manager().ShowMapNameBanner("prt.rsw");
    const MapNameBanner* running = Manager().GetBanner();
    ASSERT_NE(running, nullptr);
    Manager().ShowMapNameBanner("gef.rsw");
    Manager().ShowMapNameBanner("unknown.rsw");
    EXPECT_EQ(Manager().GetBanner(), running);
    EXPECT_EQ(running->startTime, 0u);
}

// The start time is 4096 ms before the 32-bit timer wraps. After 5254 ms the timer reads 1158, yet
// the unsigned difference is still 5254, so alpha is 1 and the banner stays. One more millisecond
// brings alpha to 0.
TEST_F(CMapInfoMgrBannerTest, BannerIsDrawnUntilItExpires) {
    WritePicture("noname", 200);
    Manager().SetDisplayName("prt.rsw", "Lowmarsh", true);
    m_clock.AdvanceMilliseconds(0xFFFFF000u);  // the timer wraps while the banner runs
    Manager().ShowMapNameBanner("prt.rsw");
    m_clock.AdvanceMilliseconds(5254);
    Manager().DrawMapNameBanner();
    EXPECT_NE(Manager().GetBanner(), nullptr);
    m_clock.AdvanceMilliseconds(1);
    // The banner is removed by the draw call that finds it expired, so time passing alone does not
    // clear it.
    Manager().DrawMapNameBanner();
    EXPECT_EQ(Manager().GetBanner(), nullptr);
    // Drawing with no banner must do nothing.
    Manager().DrawMapNameBanner();
}

// The second call starts the time again. At 9000 ms the new banner is 5000 ms old and still
// opaque, whereas one counted from the first call would have expired long before.
TEST_F(CMapInfoMgrBannerTest, ANewBannerReplacesTheRunningOne) {
    Manager().SetDisplayName("prt.rsw", "Lowmarsh", true);
    Manager().ShowMapNameBanner("prt.rsw");
    m_clock.AdvanceMilliseconds(4000);
    Manager().ShowMapNameBanner("prt.rsw");
    ASSERT_NE(Manager().GetBanner(), nullptr);
    EXPECT_EQ(Manager().GetBanner()->startTime, 4000u);
    m_clock.AdvanceMilliseconds(5000);
    Manager().DrawMapNameBanner();
    EXPECT_NE(Manager().GetBanner(), nullptr);
}

}  // namespace
