/*
 * Checks how skins are listed and selected, how interface bitmap paths turn into skin, language,
 * "UI\" or standard paths, and how colour chip pixels are read. The tests write a small client
 * folder, scan it and then ask for paths or pixels. A skin applies only while the game mode is
 * live, so lookups that want one go through InGameMode or ResolveInGameMode, and the others call
 * the functions directly. The skin manager, resource cache and mode host outlive a single test, so
 * the fixture puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "resource/CArchiveSet.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "support/BodyMode.h"
#include "support/ClientFolderTest.h"
#include "support/DiskFiles.h"
#include "support/FakeTextInput.h"
#include "support/FakeTextRasterizer.h"
#include "support/FakeZipArchiveReader.h"
#include "support/ForwardingFileSystem.h"
#include "support/GameErrorBoxes.h"
#include "support/ImageWriter.h"
#include "support/ScopedLanguageSettings.h"
#include "ui/CSkinMgr.h"

namespace {

// The interface folder as the game names it (this file is compiled to the
// game's code page) and as it is named on disk.
constexpr const char* kUI = "유저인터페이스";
// The same name in two encodings: kUI goes into paths handed to the client, this one into files
// written to disk. The Korean code page takes two bytes for each of the seven characters, so kUI
// is 14 bytes long, the length the look-alike paths further down copy.
const std::string kUIOnDisk = platform::CodePageToUtf8(platform::kCodePageKorean, kUI);

std::string UIPath(const std::string& inner) { return std::string(kUI) + "\\" + inner; }

// Copies by range, so the zero bytes of a bitmap header don't cut the text short.
std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A one-pixel bitmap file of one colour.
std::string SmallBmp(uint32_t colour = 0xFF808080) { return AsText(testkit::WriteBmp24(1, 1, {colour})); }

// The 24 x 8 colour chip: each pixel's colour tells where it is, and `tint`
// sets the blue channel, so that two chips differ everywhere.
std::string ColorChipBmp(uint8_t tint) {
    std::vector<uint32_t> pixels;
    for (uint32_t row = 0; row < 8; ++row) {
        for (uint32_t column = 0; column < 24; ++column) {
            // The largest values, 23 * 10 = 230 and 7 * 30 = 210, still fit in one channel. Pixel
            // (2, 2) with tint 7 becomes 0xFF143C07: red 20, green 60, blue 7.
            pixels.push_back(0xFF000000u | (column * 10) << 16 | (row * 30) << 8 | tint);
        }
    }
    return AsText(testkit::WriteBmp24(24, 8, pixels));
}

// The client folder's disk, counting the calls that look at it.
class ProbeCountingFileSystem final : public testkit::ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    // The count goes up before the call is passed on, so a look that finds nothing is counted too.
    // The other overrides work the same way.
    bool Exists(std::string_view path) const override {
        ++m_probes;
        return ForwardingFileSystem::Exists(path);
    }
    bool IsDirectory(std::string_view path) const override {
        ++m_probes;
        return ForwardingFileSystem::IsDirectory(path);
    }
    std::optional<uint64_t> FileSize(std::string_view path) const override {
        ++m_probes;
        return ForwardingFileSystem::FileSize(path);
    }
    std::vector<platform::DirectoryEntry> List(std::string_view pattern) const override {
        ++m_probes;
        return ForwardingFileSystem::List(pattern);
    }
    std::unique_ptr<platform::HostFile> Open(std::string_view path, platform::FileMode mode) override {
        ++m_probes;
        return ForwardingFileSystem::Open(path, mode);
    }

    // Hands out the count and sets it back to zero, so each check sees only the calls made since
    // the one before.
    int TakeProbes() { return std::exchange(m_probes, 0); }

private:
    // Mutable because the looking calls are const in the interface and still have to count.
    mutable int m_probes = 0;
};

// A client folder with skins, interface bitmaps below the data folder, the
// resource cache knowing "bmp" and the fake zip reader installed.
class CSkinMgrTest : public testkit::ClientFolderTest {
protected:
    // The cache is given the address of bitmapType and lives longer than one test, so the object
    // is static.
    void SetUp() override {
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("bmp", "texture\\", &bitmapType);
        g_modeHost.Reset();
    }
    // The skin folder has to go before the scan: the scan then finds nothing and leaves an empty
    // list with the default skin for the next test. Releasing the cache drops bitmaps that were
    // loaded from this test's folder.
    void TearDown() override {
        std::filesystem::remove_all(m_client.File("skin"));
        Skins().SetCurSkinName(kDefaultSkinName);
        Skins().ScanSkins();
        CResourceCache::GetInstance().ReleaseAll();
        g_modeHost.Reset();
    }

    static CSkinMgr& Skins() { return CSkinMgr::GetInstance(); }

    void WriteClientFile(const std::string& relative, const std::string& content) {
        testkit::WriteDiskFile(m_client.File(relative), content);
    }
    // A bitmap below the data folder's texture folder, inside the interface folder.
    void WriteUIBitmap(const std::string& inner, const std::string& content = SmallBmp()) {
        WriteClientFile("data/texture/" + kUIOnDisk + "/" + inner, content);
    }

    // The wanted name is set first because the scan looks it up in the list it has just built, and
    // falls back to the default name when it isn't there.
    void Scan(const std::string& wanted) {
        Skins().SetCurSkinName(wanted);
        Skins().ScanSkins();
    }

    // Runs `body` while the game mode is the live mode.
    static void InGameMode(const std::function<void()>& body) {
        testkit::RunBodyInMode(MODE_GAME, [&body](CMode&) { body(); });
    }
    // The body returns nothing, so the resolved path is carried out through the captured string.
    static std::string ResolveInGameMode(const std::string& path) {
        std::string resolved;
        InGameMode([&] { resolved = ResolveUIResPath(path); });
        return resolved;
    }

    // Declared before the services that hold its address, so that it is destroyed after them.
    testkit::FakeZipArchiveReader m_zips;
    testkit::ScopedServices m_zipServices{platform::Services{.zipArchives = &m_zips}};
};

// A skin is either a folder, listed under its full name, or a file ending in ".zip" in upper or
// lower case, listed without the ending.
TEST_F(CSkinMgrTest, ScanListsFolderAndZipSkinsByNameAndSelectsTheWantedOne) {
    std::filesystem::create_directories(m_client.File("skin/Blue"));
    // A folder in spite of its ending: it keeps the whole name and is read in place, not unpacked.
    std::filesystem::create_directories(m_client.File("skin/Folder.zip"));
    WriteClientFile("skin/Red.zip", "archive");
    WriteClientFile("skin/Green.ZIP", "archive");
    WriteClientFile("skin/Plain", "a file without an extension");
    WriteClientFile("skin/notes.txt", "not a skin");

    Scan("Red");

    ASSERT_EQ(Skins().GetSkinCount(), 4);
    std::vector<std::string> names;
    for (int32_t index = 0; index < Skins().GetSkinCount(); ++index)
        names.push_back(Skins().GetSkinName(index));
    EXPECT_EQ(names, (std::vector<std::string>{"Blue", "Folder.zip", "Green", "Red"}));
    // Indices follow the sorted names, not the order in which the entries were created, so Red
    // comes last at 3.
    EXPECT_EQ(Skins().GetCurSkinIndex(), 3);
    EXPECT_EQ(Skins().GetCurSkinName(), "Red");
    // Interface paths are relative to data\texture\, so two steps up lead to the client folder. A
    // zip skin points to the folder it is unpacked into, a folder skin straight into skin\.
    EXPECT_EQ(Skins().GetCurSkinFolder(), "..\\..\\_tmpskin_\\Red\\");
    // Indices just outside 0 to 3 give the default name instead of failing.
    EXPECT_EQ(Skins().GetSkinName(-1), "<Basic Skin>");
    EXPECT_EQ(Skins().GetSkinName(4), "<Basic Skin>");

    Scan("Folder.zip");
    EXPECT_EQ(Skins().GetCurSkinName(), "Folder.zip");
    EXPECT_EQ(Skins().GetCurSkinFolder(), "..\\..\\skin\\Folder.zip\\");

    // The name must match exactly; the default name never matches.
    for (const char* wanted : {"red", "Plain", "notes", "Red.zip", "<Basic Skin>"}) {
        // "red" differs in case, "Red.zip" still has the ending that the list drops, and "Plain"
        // and "notes" belong to files that aren't skins.
        Scan(wanted);
        EXPECT_EQ(Skins().GetCurSkinIndex(), -1) << wanted;
        EXPECT_EQ(Skins().GetCurSkinName(), "<Basic Skin>") << wanted;
        EXPECT_EQ(Skins().GetCurSkinFolder(), "") << wanted;
    }
}

TEST_F(CSkinMgrTest, NamesThatCouldStepOutOfTheSkinFoldersAreNotListed) {
    // On a POSIX disk a backslash is an ordinary character in a file name, but the client's paths
    // use it as a separator, so this one entry would read as two steps up.
    WriteClientFile("skin/..\\..\\evil.zip", "archive");
    // Without its ending this name is "..", and the next one is empty.
    WriteClientFile("skin/...zip", "archive");
    WriteClientFile("skin/.zip", "archive");
    std::filesystem::create_directories(m_client.File("skin/a\\..\\.."));
    WriteClientFile("skin/Good.zip", "archive");

    // Asks for the very name that "...zip" would have been listed under.
    Scan("..");

    ASSERT_EQ(Skins().GetSkinCount(), 1);
    EXPECT_EQ(Skins().GetSkinName(0), "Good");
    EXPECT_EQ(Skins().GetCurSkinIndex(), -1);
}

TEST_F(CSkinMgrTest, WithoutASkinFolderNoSkinIsListed) {
    // A missing folder counts as an empty list. TearDown depends on this when it scans after
    // removing the folder.
    Scan("Blue");
    EXPECT_EQ(Skins().GetSkinCount(), 0);
    EXPECT_EQ(Skins().GetCurSkinName(), "<Basic Skin>");
}

TEST_F(CSkinMgrTest, ChangingTheSkinUnloadsUnusedBitmapsAndKeepingItDoesNot) {
    std::filesystem::create_directories(m_client.File("skin/Blue"));
    std::filesystem::create_directories(m_client.File("skin/Dark"));
    Scan("Blue");
    WriteUIBitmap("a.bmp", SmallBmp(0xFF112233));
    // Reads the colour through the cache, so it tells whether the bitmap is the remembered one or
    // was loaded again. Zero means it didn't load; none of the colours used here is zero.
    auto pixelNow = [] {
        const auto* bitmap =
            dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetResStr(UIPath("a.bmp")));
        return bitmap != nullptr ? bitmap->GetPixel(0, 0) & 0xFFFFFF : 0u;
    };
    ASSERT_EQ(pixelNow(), 0x112233u);
    // The disk now differs from the cached copy: 0x112233 still means the cache answered, 0x445566
    // that the file was read again.
    WriteUIBitmap("a.bmp", SmallBmp(0xFF445566));

    Skins().SetCurSkin(0);  // already selected
    EXPECT_EQ(pixelNow(), 0x112233u);
    Skins().SetCurSkin(7);  // not a skin: ignored
    EXPECT_EQ(Skins().GetCurSkinIndex(), 0);
    EXPECT_EQ(pixelNow(), 0x112233u);

    // Neither skin has a bitmap of its own, so the new colour comes from the standard file being
    // loaded again after the change.
    Skins().SetCurSkin(1);
    EXPECT_EQ(Skins().GetCurSkinName(), "Dark");
    EXPECT_EQ(pixelNow(), 0x445566u);

    WriteUIBitmap("a.bmp", SmallBmp(0xFF778899));
    // Unlike 7, -1 is a valid choice: it goes back to the basic skin, and that counts as a change
    // and unloads as well.
    Skins().SetCurSkin(-1);
    EXPECT_EQ(Skins().GetCurSkinName(), "<Basic Skin>");
    EXPECT_EQ(pixelNow(), 0x778899u);
}

TEST_F(CSkinMgrTest, PathsResolveToTheSkinTheLanguageFolderOrUIFolder) {
    // The standard bitmaps, a folder skin with two of them, a translated copy
    // and copies under "UI\".
    WriteUIBitmap("basic_interface/both.bmp");
    WriteUIBitmap("basic_interface/standard.bmp");
    WriteClientFile("skin/Blue/basic_interface/both.bmp", SmallBmp());
    WriteClientFile("skin/Blue/basic_interface/skinonly.bmp", SmallBmp());
    WriteClientFile("data/texture/english/" + kUIOnDisk + "/basic_interface/translated.bmp", SmallBmp());
    WriteClientFile("data/texture/UI/basic_interface/alt.bmp", SmallBmp());
    WriteClientFile("data/texture/UI/basic_interface/standard.bmp", SmallBmp());
    WriteClientFile("data/texture/UI/basic_interface/translated.bmp", SmallBmp());
    testkit::FakeTextInput textInput;
    testkit::ScopedServices inputServices{platform::Services{.textInput = &textInput}};
    CLanguage language;  // the user's language has the folder "english\"

    struct Case {
        const char* skin;
        bool gameMode;
        int serviceType;
        std::string path;
        std::string expected;
    };
    // Most names tell where the file was written. The standard and the translated bitmap also have
    // copies under "UI\", so their cases show that this folder is asked last.
    const std::string both = UIPath("basic_interface\\both.bmp");
    const std::string standard = UIPath("basic_interface\\standard.bmp");
    const std::string skinOnly = UIPath("basic_interface\\skinonly.bmp");
    const std::string translated = UIPath("basic_interface\\translated.bmp");
    const std::string alt = UIPath("basic_interface\\alt.bmp");
    const std::string missing = UIPath("basic_interface\\missing.bmp");
    const std::string forwardSlash = std::string(kUI) + "/basic_interface/both.bmp";
    // Paths as long as the interface folder's but in another folder.
    const std::string otherBoth = std::string(14, 'x') + "\\basic_interface\\both.bmp";
    const std::string otherAlt = std::string(14, 'x') + "\\basic_interface\\alt.bmp";
    // A skin path replaces only the interface folder and the separator after it. The rest is kept
    // as written, which is why the forward-slash case ends in "basic_interface/both.bmp".
    const std::vector<Case> cases = {
        {"Blue", true, 0, both, "..\\..\\skin\\Blue\\basic_interface\\both.bmp"},
        {"Blue", true, 0, skinOnly, "..\\..\\skin\\Blue\\basic_interface\\skinonly.bmp"},
        {"Blue", true, 0, forwardSlash, "..\\..\\skin\\Blue\\basic_interface/both.bmp"},
        {"Blue", true, 0, standard, standard},    // the skin lacks it
        {"Blue", true, 0, otherBoth, otherBoth},  // not an interface path
        {"Blue", true, 0, "short", "short"},
        {"Blue", true, 0, "", ""},
        {"Blue", false, 0, both, both},                        // login screens: no skin
        {"", true, 0, both, both},                             // no skin selected
        {"", true, 0, alt, alt},                               // "UI\" only outside type 0
        {"", false, 1, translated, "english\\" + translated},  // the language folder first
        {"", false, 1, standard, standard},                    // then the standard bitmap
        {"", false, 1, alt, "UI\\basic_interface\\alt.bmp"},   // then "UI\"
        {"", false, 1, missing, missing},
        {"", false, 1, "short", "short"},
        {"", false, 1, otherAlt, otherAlt},
        {"Blue", true, 1, both, "..\\..\\skin\\Blue\\basic_interface\\both.bmp"},  // the skin comes first
        {"Blue", true, 1, alt, "UI\\basic_interface\\alt.bmp"},
        {"", false, 2, alt, "UI\\basic_interface\\alt.bmp"},  // no language folder, still "UI\"
    };
    for (const Case& test : cases) {
        // Scanning again for each case switches the skin; an empty name matches none and leaves
        // the basic skin selected.
        Scan(test.skin);
        testkit::ScopedLanguageSettings settings(0, test.serviceType, false, &language);
        const std::string resolved =
            test.gameMode ? ResolveInGameMode(test.path) : ResolveUIResPath(test.path);
        EXPECT_EQ(resolved, test.expected) << "skin \"" << test.skin << "\", game mode " << test.gameMode
                                           << ", service type " << test.serviceType << ", path " << test.path;
    }
}

TEST_F(CSkinMgrTest, FoundAndMissingPathsAreRememberedUntilTheDiskTheArchivesOrTheSkinChange) {
    WriteUIBitmap("basic_interface/a.bmp");
    WriteClientFile("skin/Blue/basic_interface/a.bmp", SmallBmp());
    std::filesystem::create_directories(m_client.File("skin/Dark"));
    // Works on the same folder as the fixture, so the answers stay the same and only the looks at
    // the disk are counted.
    ProbeCountingFileSystem disk(m_client.Path());
    const testkit::ScopedServices diskService{platform::Services{.files = &disk}};
    Scan("Blue");
    const std::string found = UIPath("basic_interface\\a.bmp");
    const std::string missing = UIPath("basic_interface\\b.bmp");
    const std::string inBlue = "..\\..\\skin\\Blue\\basic_interface\\";

    InGameMode([&] {
        EXPECT_EQ(ResolveUIResPath(found), inBlue + "a.bmp");
        EXPECT_EQ(ResolveUIResPath(missing), missing);
        // Also sets the count back to zero, which the check for an untouched disk below needs.
        EXPECT_GT(disk.TakeProbes(), 0);

        // Asked again: the same answers, the disk untouched.
        EXPECT_EQ(ResolveUIResPath(found), inBlue + "a.bmp");
        EXPECT_EQ(ResolveUIResPath(missing), missing);
        EXPECT_EQ(disk.TakeProbes(), 0);

        // A file that appears is seen once the archives change.
        WriteClientFile("skin/Blue/basic_interface/b.bmp", SmallBmp());
        // No such archive is written here; asking for it is already enough to make the remembered
        // answers be dropped, including the one for the missing path.
        GetArchiveSet().AddArchive("none.grf");
        EXPECT_EQ(ResolveUIResPath(missing), inBlue + "b.bmp");
        EXPECT_GT(disk.TakeProbes(), 0);

        // ... or once another disk is installed.
        std::filesystem::remove(m_client.File("skin/Blue/basic_interface/a.bmp"));
        // Removing the file alone leaves the remembered answer standing. A new file system object
        // over the same folder is what forces a fresh look, which then falls back to the standard
        // bitmap.
        ProbeCountingFileSystem otherDisk(m_client.Path());
        const testkit::ScopedServices otherDiskService{platform::Services{.files = &otherDisk}};
        EXPECT_EQ(ResolveUIResPath(found), found);
        EXPECT_GT(otherDisk.TakeProbes(), 0);
    });

    // Another skin: its own copies, or the standard bitmap.
    WriteClientFile("skin/Dark/basic_interface/b.bmp", SmallBmp());
    // By name Blue is 0 and Dark is 1. Dark has only b.bmp, so the answers swap: b.bmp now comes
    // from the skin and a.bmp from the standard folder.
    Skins().SetCurSkin(1);
    InGameMode([&] {
        EXPECT_EQ(ResolveUIResPath(missing), "..\\..\\skin\\Dark\\basic_interface\\b.bmp");
        EXPECT_EQ(ResolveUIResPath(found), found);
    });
    // Out of the game mode no skin applies.
    EXPECT_EQ(ResolveUIResPath(missing), missing);
}

TEST_F(CSkinMgrTest, AZipSkinIsUnpackedOnceOnItsFirstUseInTheGameMode) {
    std::filesystem::create_directories(m_client.File("skin/Blue"));
    WriteClientFile("skin/Red.zip", "red archive");
    // The fake reader knows an archive by the content of its file, so this text must equal what
    // was written to Red.zip.
    m_zips.AddArchive("red archive",
                      {{"basic_interface/", ""}, {"basic_interface/txtbox_btn_a.bmp", SmallBmp()}});
    WriteUIBitmap("basic_interface/txtbox_btn_a.bmp");
    WriteUIBitmap("basic_interface/other.bmp");
    Scan("Red");
    ASSERT_EQ(Skins().GetCurSkinName(), "Red");
    const std::string button = UIPath("basic_interface\\txtbox_btn_a.bmp");

    // The login screens never use the skin.
    EXPECT_EQ(ResolveUIResPath(button), button);
    // Selecting the skin and resolving outside the game mode must neither open the archive nor
    // create the folder for unpacked skins.
    EXPECT_EQ(m_zips.OpenCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_client.File("_tmpskin_")));

    EXPECT_EQ(ResolveInGameMode(button), "..\\..\\_tmpskin_\\Red\\basic_interface\\txtbox_btn_a.bmp");
    EXPECT_EQ(testkit::ReadDiskFile(m_client.File("_tmpskin_/Red/basic_interface/txtbox_btn_a.bmp")),
              SmallBmp());
    // The archive lacks this bitmap, so the path comes back unchanged although the skin is in use.
    EXPECT_EQ(ResolveInGameMode(UIPath("basic_interface\\other.bmp")), UIPath("basic_interface\\other.bmp"));
    EXPECT_EQ(ResolveInGameMode(button), "..\\..\\_tmpskin_\\Red\\basic_interface\\txtbox_btn_a.bmp");
    // Three lookups, each in its own run of the game mode, share one unpacking, so leaving the
    // mode doesn't discard it.
    EXPECT_EQ(m_zips.OpenCount(), 1);
    EXPECT_TRUE(BoxTexts().empty());

    // Removes the unpacked copies only; the archive in the skin folder stays.
    Skins().DeleteUnpackedSkins();
    EXPECT_FALSE(std::filesystem::exists(m_client.File("_tmpskin_")));
    EXPECT_TRUE(std::filesystem::exists(m_client.File("skin/Red.zip")));
}

TEST_F(CSkinMgrTest, ARefusedZipSkinIsReportedOnceAndTheStandardBitmapsServe) {
    WriteClientFile("skin/Red.zip", "red archive");
    WriteClientFile("skin/Broken.zip", "not an archive");
    // One entry that leads out of the folder refuses the whole archive, so the harmless a.bmp
    // beside it isn't used either.
    m_zips.AddArchive("red archive", {{"basic_interface/a.bmp", SmallBmp()}, {"../../evil.bmp", SmallBmp()}});
    WriteUIBitmap("basic_interface/a.bmp");
    const std::string bitmap = UIPath("basic_interface\\a.bmp");

    Scan("Red");
    EXPECT_EQ(ResolveInGameMode(bitmap), bitmap);
    // The second lookup must neither open the archive again nor add another message.
    EXPECT_EQ(ResolveInGameMode(bitmap), bitmap);
    Scan("Broken");
    EXPECT_EQ(ResolveInGameMode(bitmap), bitmap);

    // Shown while a mode runs: in the game, not as the platform's modal box.
    testkit::FakeTextRasterizer text;
    const testkit::ScopedServices textService{platform::Services{.text = &text}};
    // (Other tests of this program may have left boxes of their own queued.)
    std::vector<std::string> skinBoxes;
    // Keeps the order in which the messages were raised, Red before Broken, as the comparison
    // below expects.
    for (const std::string& box : testkit::GameErrorBoxTexts()) {
        if (box.starts_with("The skin")) skinBoxes.push_back(box);
    }
    EXPECT_EQ(skinBoxes,
              (std::vector<std::string>{
                  "The skin \"Red\" cannot be used: skin\\Red.zip is not unpacked: its entry "
                  "\"../../evil.bmp\" would leave the folder it is unpacked into.",
                  "The skin \"Broken\" cannot be used: skin\\Broken.zip is not a readable zip archive."}));
    // The window manager is global, so its windows are cleared here and don't reach later tests.
    g_windowMgr.RemoveAllWindows();
    // Three lookups but two openings, one for each archive; the unreadable one counts as opened
    // too.
    EXPECT_EQ(m_zips.OpenCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(m_client.File("evil.bmp")));
    EXPECT_FALSE(std::filesystem::exists(m_client.File("_tmpskin_/Red/basic_interface")));
}

TEST_F(CSkinMgrTest, ColorChipPixelsComeFromTheSkinsChipOrTheStandardOne) {
    // The two chips differ only in blue, so 7 means the standard chip was read and 9 the skin's.
    WriteUIBitmap("colorchip.bmp", ColorChipBmp(7));
    WriteClientFile("skin/Red.zip", "red archive");
    m_zips.AddArchive("red archive", {{"colorchip.bmp", ColorChipBmp(9)}});
    Scan("Red");

    struct Case {
        int32_t column;
        int32_t row;
        int32_t red;
        int32_t green;
    };
    const Case cases[] = {{2, 2, 20, 60},   {14, 6, 140, 180}, {18, 2, 180, 60}, {20, 6, 200, 180},
                          {22, 2, 220, 60}, {0, 0, 0, 0},      {23, 7, 230, 210}};
    for (const Case& test : cases) {
        // No channel can be -1, so an output that was not written would show up in the comparison.
        int32_t red = -1;
        int32_t green = -1;
        int32_t blue = -1;
        GetColorChip(test.column, test.row, red, green, blue);
        EXPECT_EQ(std::vector<int32_t>({red, green, blue}), std::vector<int32_t>({test.red, test.green, 7}))
            << test.column << "," << test.row;
        // The variables still hold the first answer, with blue 7, so reading 9 proves that this
        // call went to the skin's chip.
        InGameMode([&] { GetColorChip(test.column, test.row, red, green, blue); });
        EXPECT_EQ(std::vector<int32_t>({red, green, blue}), std::vector<int32_t>({test.red, test.green, 9}))
            << "skin " << test.column << "," << test.row;
    }
    // Outside the bitmap: pure red.
    for (const auto& [column, row] :
         std::vector<std::pair<int32_t, int32_t>>{{24, 0}, {0, 8}, {-1, 3}, {5, -1}}) {
        // The chip has columns 0 to 23 and rows 0 to 7, so 24 and 8 are the first values past its
        // ends and -1 the first before them.
        int32_t red = -1;
        int32_t green = -1;
        int32_t blue = -1;
        GetColorChip(column, row, red, green, blue);
        EXPECT_EQ(std::vector<int32_t>({red, green, blue}), std::vector<int32_t>({255, 0, 0}))
            << column << "," << row;
    }
}

// A missing chip gives the same 255, 0, 0 as a position outside it, so a caller can't tell the two
// apart.
TEST_F(CSkinMgrTest, WithoutAColorChipEveryPixelReadsAsPureRed) {
    int32_t red = -1;
    int32_t green = -1;
    int32_t blue = -1;
    GetColorChip(2, 2, red, green, blue);
    EXPECT_EQ(std::vector<int32_t>({red, green, blue}), std::vector<int32_t>({255, 0, 0}));
}

}  // namespace
