/*
 * Checks how SelectLanguage maps a service type and a server type to a language object, a code
 * page, a language kind and a layout flag, and how the selected object then answers questions
 * about charsets and file names. The result is read back through GetLanguageSettings(), which
 * lives outside the fixture, so the tests set the fields they depend on before they select. A
 * table of rows drives the first two tests, while the later ones steer the keyboard and user
 * language through the fake text input. File lookups run against a temp folder or against queries
 * that record what they were asked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <typeinfo>

#include "framework/CLanguage.h"
#include "framework/CLanguageARB.h"
#include "framework/CLanguageTC.h"
#include "framework/CLanguageTH.h"
#include "platform/PosixFileSystem.h"
#include "platform/Services.h"
#include "support/FakeClipboard.h"
#include "support/FakeTextInput.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"

namespace {

using namespace platform;

// The language selection and the language questions, with the client folder
// in a temp folder.
class CLanguageSelectionTest : public ::testing::Test {
protected:
    // The queries belong to the class and not to an object. One test installs lambdas that hold
    // references to its local vectors, so they must be gone before another test looks up a file.
    void TearDown() override {
        CLanguage::SetExistenceQueries({}, {});
        DestroyLanguages();
    }

    // The temporary stream is closed at the end of the statement, so the file is complete when
    // this returns. An ofstream creates no folders, so the parent folder must exist already.
    void WriteFile(const std::string& relative) { std::ofstream(folder.File(relative)) << "data"; }

    // The order of these members matters: files takes the path of folder, and services takes the
    // addresses of the fakes. Destruction runs in reverse, so the services go away while the
    // objects they point to are still alive.
    testkit::TempFolder folder;
    PosixFileSystem files{folder.Path()};
    testkit::FakeTextInput textInput;
    testkit::FakeClipboard clipboard;
    testkit::RecordingMessageBoxes boxes;
    testkit::ScopedServices services{Services{.messageBoxes = &boxes,
                                              .files = &files,
                                              .textInput = &textInput,
                                              .clipboard = &clipboard,
                                              .codePage = kCodePageKorean}};
};

// The concrete class of the selected object; Standard is a plain CLanguage.
enum class Object { Standard, Chinese, Thai, Arabic };
// Unchanged means that the selection leaves the flag at whatever value it had before, which is
// different from turning it off.
enum class Flag { Unchanged, On, Off };

// One service type with the state expected after it is selected with server type 0. The box field
// tells whether the selection also reports an error to the user.
struct SelectionRow {
    int serviceType;
    Object object;
    uint32_t codePage;
    int languageKind;
    Flag flag;
    bool box;
};

// typeid of a reference gives the dynamic type and matches exactly, so a class derived from one of
// these would not count as its base. An unknown class fails the expectation and is then reported
// as Standard.
Object KindOf(const CLanguage& language) {
    if (typeid(language) == typeid(CLanguageTC)) return Object::Chinese;
    if (typeid(language) == typeid(CLanguageTH)) return Object::Thai;
    if (typeid(language) == typeid(CLanguageARB)) return Object::Arabic;
    EXPECT_EQ(typeid(language), typeid(CLanguage));
    return Object::Standard;
}

// Every service type and two beyond the known ones.
const SelectionRow kRows[] = {
    {0, Object::Standard, 949, 0, Flag::Unchanged, false},
    {1, Object::Standard, 0, 1, Flag::Unchanged, false},
    {2, Object::Standard, 932, 2, Flag::Unchanged, false},
    {3, Object::Chinese, 936, 3, Flag::Unchanged, false},
    {4, Object::Chinese, 950, 4, Flag::Unchanged, false},
    {5, Object::Thai, 874, 5, Flag::Unchanged, false},
    {6, Object::Standard, 0, 1, Flag::Unchanged, false},
    {7, Object::Standard, 0, 1, Flag::Unchanged, false},
    {8, Object::Standard, 0, 1, Flag::Unchanged, false},
    {9, Object::Standard, 0, 1, Flag::Unchanged, false},
    {10, Object::Standard, 0, 1, Flag::On, false},
    {11, Object::Standard, 0, 1, Flag::Off, false},
    {12, Object::Standard, 1252, 6, Flag::Off, false},
    {13, Object::Standard, 0, 1, Flag::Unchanged, false},
    {14, Object::Standard, 1251, 1, Flag::Off, false},
    {15, Object::Standard, 1258, 7, Flag::Off, false},
    {16, Object::Standard, 0, 1, Flag::Unchanged, true},
    {17, Object::Standard, 1145, 1, Flag::Off, false},
    {18, Object::Standard, 1252, 6, Flag::Off, false},
    {19, Object::Arabic, 1256, 11, Flag::Unchanged, false},
    {20, Object::Standard, 0, 1, Flag::Unchanged, false},
    {21, Object::Standard, 0, 1, Flag::Unchanged, true},
    {-1, Object::Standard, 0, 1, Flag::Unchanged, true},
};

// Each row runs with the flag off and with the flag on beforehand. One run could not tell
// Unchanged from Off or On: row 11 must end with false both times, while row 3 must end with false
// and then true.
TEST_F(CLanguageSelectionTest, EveryServiceTypeSelectsItsObjectCodePageKindAndFlag) {
    for (const SelectionRow& row : kRows) {
        SCOPED_TRACE(row.serviceType);
        for (const bool flagBefore : {false, true}) {
            GetLanguageSettings().layoutCodePage = flagBefore;
            // The boxes pile up over the whole loop, so the check compares with the count before
            // this selection.
            const size_t boxesBefore = boxes.ShownBoxes().size();
            SelectLanguage(row.serviceType, 0);

            const LanguageSettings& settings = GetLanguageSettings();
            // An assertion that ends the test, because the next line dereferences the pointer.
            ASSERT_NE(settings.current, nullptr);
            EXPECT_EQ(KindOf(*settings.current), row.object);
            EXPECT_EQ(settings.codePage, row.codePage);
            EXPECT_EQ(settings.languageKind, row.languageKind);
            EXPECT_EQ(settings.serviceType, row.serviceType);
            // For row 10 this is true in both runs, for row 12 false in both, and for row 0 it
            // equals flagBefore.
            const bool expectedFlag = row.flag == Flag::Unchanged ? flagBefore : row.flag == Flag::On;
            EXPECT_EQ(settings.layoutCodePage, expectedFlag);

            // This also has to stop the test on failure, since back() on an empty list is
            // undefined.
            ASSERT_EQ(boxes.ShownBoxes().size(), boxesBefore + (row.box ? 1 : 0));
            if (row.box) {
                EXPECT_EQ(boxes.ShownBoxes().back().text, "no language setting !!!");
                EXPECT_EQ(boxes.ShownBoxes().back().title, "Error");
            }
        }
    }
}

// Server type 3 wins over the service type: rows 11 and 12 turn the flag off with server type 0
// but must leave it on here. The flag is cleared before each selection so that a true from the
// previous row cannot pass for a result.
TEST_F(CLanguageSelectionTest, ServerType3TurnsTheLayoutFlagOnForEveryServiceType) {
    for (const SelectionRow& row : kRows) {
        GetLanguageSettings().layoutCodePage = false;
        SelectLanguage(row.serviceType, 3);
        EXPECT_TRUE(GetLanguageSettings().layoutCodePage) << row.serviceType;
    }
}

TEST_F(CLanguageSelectionTest, TheObjectsAreMadeOnceAndTheChosenOneTakesTheNewCodePage) {
    SelectLanguage(0, 0);
    // The pointer is kept to compare identities later. Service types 0, 2 and 17 are all Standard
    // rows and are expected to share this one object.
    CLanguage* korean = GetLanguageSettings().current;
    // Made while the configured code page was still unset, the object takes
    // the code page of its service type.
    EXPECT_EQ(korean->GetCodePage(), 949u);
    EXPECT_EQ(GetServices().codePage, 949u);

    // The same object is reused, so its code page has to move from 949 to 932, and the services
    // must follow it.
    SelectLanguage(2, 0);
    EXPECT_EQ(GetLanguageSettings().current, korean);
    EXPECT_EQ(korean->GetCodePage(), 932u);
    EXPECT_EQ(GetServices().codePage, 932u);

    SelectLanguage(17, 0);
    EXPECT_EQ(korean->GetCodePage(), 1145u);
    EXPECT_EQ(GetServices().codePage, 1145u);

    // Service type 4 is a Chinese row, so another object becomes current and brings its own code
    // page.
    SelectLanguage(4, 0);
    EXPECT_EQ(GetLanguageSettings().current->GetCodePage(), 950u);
    EXPECT_NE(GetLanguageSettings().current, korean);
}

// Service type 10 turns the flag on, and the object then takes 1251 from the Russian keyboard
// instead of a fixed page. Service type 15 turns the flag off by itself, so server type 3 is
// passed to turn it on; the keyboard is still Russian, yet 1258 must win.
TEST_F(CLanguageSelectionTest, TheCodePageFollowsTheKeyboardWithTheFlagAndIs1258ForVietnam) {
    textInput.keyboardLanguage = 0x0419;  // Russian
    SelectLanguage(10, 0);
    EXPECT_EQ(GetLanguageSettings().current->GetCodePage(), 1251u);

    SelectLanguage(15, 3);
    EXPECT_TRUE(GetLanguageSettings().layoutCodePage);
    EXPECT_EQ(GetLanguageSettings().current->GetCodePage(), 1258u);
}

TEST_F(CLanguageSelectionTest, CharsetsOfLanguagesAndCodePagesOfCharsets) {
    // For Chinese the whole identifier counts and not just its low part: 0x0404, 0x0C04 and 0x1404
    // give 136, but 0x0804 and 0x1004 give 134. The last two pairs are languages that end up with
    // charset 0.
    const std::pair<uint16_t, uint8_t> charsets[] = {
        {0x0401, 178}, {0x0402, 204}, {0x0419, 204}, {0x0422, 204}, {0x0423, 204}, {0x0404, 136},
        {0x0804, 134}, {0x0C04, 136}, {0x1004, 134}, {0x1404, 136}, {0x0405, 238}, {0x040E, 238},
        {0x0415, 238}, {0x0418, 238}, {0x041A, 238}, {0x041B, 238}, {0x0424, 238}, {0x042F, 238},
        {0x0408, 161}, {0x040D, 177}, {0x0411, 128}, {0x0412, 129}, {0x041E, 222}, {0x041F, 162},
        {0x0425, 186}, {0x0426, 186}, {0x0427, 186}, {0x042A, 163}, {0x0409, 0},   {0x0407, 0},
    };
    for (const auto& [language, charset] : charsets) {
        EXPECT_EQ(CharsetFromLanguage(language), charset) << std::hex << language;
    }
    // Charsets 0 and 255 share code page 1252.
    const std::pair<uint8_t, uint32_t> codePages[] = {
        {128, 932},  {129, 949},  {134, 936},  {136, 950}, {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
        {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {0, 1252},   {255, 1252},
    };
    // The charset is cast for the failure message because a uint8_t would be streamed as a
    // character.
    for (const auto& [charset, codePage] : codePages) {
        EXPECT_EQ(CodePageFromCharset(charset), codePage) << int(charset);
    }
    // The two steps in one: language 0x0412 has charset 129, and charset 129 has code page 949.
    EXPECT_EQ(CodePageFromLanguage(0x0412), 949u);
}

// The tag is a bar and the charset in two lowercase hex digits. Keyboard 0x0412 has charset 129,
// which is 81 in hex; user language 0x041F has charset 162, which is a2. The argument picks the
// user's language instead of the keyboard, and with the flag off the tag is empty.
TEST_F(CLanguageSelectionTest, CharsetTagNamesTheKeyboardOrTheDefaultLanguageWhileTheFlagIsOn) {
    textInput.keyboardLanguage = 0x0412;
    textInput.userLanguage = 0x041F;  // Turkish
    SelectLanguage(0, 0);
    CLanguage& language = *GetLanguageSettings().current;
    EXPECT_EQ(language.GetCharsetTag(false), "");

    GetLanguageSettings().layoutCodePage = true;
    EXPECT_EQ(language.GetCharsetTag(false), "|81");
    EXPECT_EQ(language.GetCharsetTag(true), "|a2");
}

TEST_F(CLanguageSelectionTest, LangFilePathUsesTheLanguageFolderWhenTheCopyExists) {
    textInput.userLanguage = 0x0407;  // German
    // Text tables are looked for through the file layer, below the data folder.
    ASSERT_TRUE(files.CreateDirectories("data/german"));
    // The file is written with a capital B and asked for in lower case below, so the lookup must
    // ignore case. It must also accept the backslash in the name it builds.
    WriteFile("data/german/Book.txt");
    SelectLanguage(12, 0);
    const CLanguage& language = *GetLanguageSettings().current;
    EXPECT_EQ(language.GetLangFilePath("book.txt"), "german\\book.txt");
    EXPECT_EQ(language.GetLangFilePath("missing.txt"), "missing.txt");

    // Service types 0, 2 and 20 keep every name.
    for (const int serviceType : {0, 2, 20}) {
        // The German copy still exists and the user language is still German, so the unchanged
        // name can come only from the service type.
        SelectLanguage(serviceType, 0);
        EXPECT_EQ(GetLanguageSettings().current->GetLangFilePath("book.txt"), "book.txt");
    }
}

// The extension decides who is asked: the .xml name goes to the first query and the .bmp names go
// to the second. The first query agrees to everything, the second just to names containing
// "found", so lost.bmp falls back to its plain name.
TEST_F(CLanguageSelectionTest, LangFilePathAsksTheFileLayerForTextsAndTheResourceCacheForTheRest) {
    textInput.userLanguage = 0x0409;
    std::vector<std::string> fileAsked;
    std::vector<std::string> resourceAsked;
    CLanguage::SetExistenceQueries(
        [&](std::string_view name) {
            fileAsked.emplace_back(name);
            return true;
        },
        [&](std::string_view name) {
            resourceAsked.emplace_back(name);
            return name.find("found") != std::string_view::npos;
        });
    SelectLanguage(10, 0);
    const CLanguage& language = *GetLanguageSettings().current;
    EXPECT_EQ(language.GetLangFilePath("talk.xml"), "english\\talk.xml");
    EXPECT_EQ(language.GetLangFilePath("found.bmp"), "english\\found.bmp");
    EXPECT_EQ(language.GetLangFilePath("lost.bmp"), "lost.bmp");
    // Comparing the whole lists shows that each lookup asked one query, once, with the folder
    // already in front of the name.
    EXPECT_EQ(fileAsked, std::vector<std::string>{"english\\talk.xml"});
    EXPECT_EQ(resourceAsked, (std::vector<std::string>{"english\\found.bmp", "english\\lost.bmp"}));
}

TEST_F(CLanguageSelectionTest, LanguageFolderByTheUsersPrimaryLanguage) {
    // With a query that always agrees, the result depends on the folder alone and no files are
    // needed.
    CLanguage::SetExistenceQueries([](std::string_view) { return true; }, {});
    // 0x0407 and 0x0807 differ just in the sublanguage and share a folder. 0x0412 has no folder of
    // its own here and gets the English one.
    const std::pair<uint16_t, const char*> folders[] = {
        {0x0407, "german\\"},  {0x0807, "german\\"},  {0x0410, "italian\\"}, {0x0416, "portuguese\\"},
        {0x041F, "turkish\\"}, {0x0412, "english\\"}, {0x0409, "english\\"},
    };
    for (const auto& [userLanguage, languageFolder] : folders) {
        textInput.userLanguage = userLanguage;
        // The service type is set directly and the object is made on the spot, without
        // SelectLanguage. Both come after the user language is set, so the object sees the values
        // of this row.
        GetLanguageSettings().serviceType = 12;
        const CLanguage language;
        EXPECT_EQ(language.GetLangFilePath("a.txt"), std::string(languageFolder) + "a.txt")
            << std::hex << userLanguage;
    }
}

}  // namespace
