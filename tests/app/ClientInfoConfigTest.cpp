/*
 * Loads client-info XML files and checks the process-wide connection, account and language
 * settings that come out. A test plants files in a client folder, calls ClientInfoConfig, then
 * reads the outcome through GetClientInfo, GetLanguageSettings and the texts of the message boxes.
 * The settings outlive the call that made them, so the fixture resets them around a test, and
 * tests that start over with another file call ResetClientInfoConfig between the loads. Problems
 * are told by boxes, so an empty box list is part of the expected result of a good load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ClientInfoConfig.h"
#include "world/CMapEnvironment.h"
#include "framework/CLanguage.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "resource/CXmlNode.h"
#include "support/ClientFolderTest.h"
#include "support/FakeTextInput.h"
#include "support/ScriptedRandom.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A file name below "data/texture/" as it lies on disk (UTF-8).
std::string TexturePath(const char8_t* name) {
    // A u8 literal holds UTF-8 whatever the execution character set is, and C++20 does not convert
    // its char8_t pointer to const char*, hence the cast; the bytes stay as they are.
    return std::string("texture/") + reinterpret_cast<const char*>(name);
}

// Adds a scripted random source and a fake text input to the client folder fixture, and puts the
// client-info and map-environment globals back to their start state on both sides of a test.
class ClientInfoConfigTest : public testkit::ClientFolderTest {
protected:
    void SetUp() override {
        // The process-wide cache is handed the address of this object, so it has static storage
        // and outlives the fixture.
        static CBitmapRes bitmapType;
        CResourceCache::GetInstance().RegisterType("jpg", "texture\\", &bitmapType);
        // Without these resets, the connection or the weather list of a test that ran earlier in
        // the same process would still be set.
        ResetClientInfoConfig();
        g_mapEnvironment = CMapEnvironment();
    }
    // Repeats the reset for whichever suite runs next in this process; DestroyLanguages is added
    // because a load also changes the language settings.
    void TearDown() override {
        ResetClientInfoConfig();
        g_mapEnvironment = CMapEnvironment();
        DestroyLanguages();
    }

    // The file lands at data/vclientinfo.xml, the place where ClientInfoConfig finds the name the
    // tests pass to it.
    void WriteClientInfo(const std::string& xml) { WriteDataFile("vclientinfo.xml", xml); }

    // A fixed draw makes the randomly chosen port of the built-in connection predictable.
    testkit::ScriptedRandom m_random{5};
    testkit::FakeTextInput m_textInput;
    // Declared after the two fakes it points to: members are destroyed in reverse order, so the
    // services go before the objects behind their pointers.
    testkit::ScopedServices m_moreServices{
        platform::Services{.random = &m_random, .textInput = &m_textInput}};
};

// No file is planted, and that is no error: the load shows no box, leaves the document root null
// and fills in the built-in values.
TEST_F(ClientInfoConfigTest, WithoutAFileTheBuiltInServiceTypeZeroConnectionApplies) {
    ClientInfoConfig("vclientinfo.xml");

    EXPECT_THAT(BoxTexts(), IsEmpty());
    const ClientInfo& info = GetClientInfo();
    EXPECT_EQ(GetClientInfoRoot(), nullptr);
    EXPECT_EQ(info.serviceType, 0);
    EXPECT_EQ(info.serverType, 1);
    EXPECT_EQ(info.serverPort, "6900");
    EXPECT_EQ(info.version, 29);
    // The draw modulo 3 picks one of three neighbouring ports: 5 % 3 = 2 gives 6953.
    EXPECT_EQ(info.secondServerPort, 6951 + 5 % 3);
    EXPECT_TRUE(info.extendedSlot);
    EXPECT_FALSE(info.registrationWeb.empty());
    EXPECT_EQ(info.nameTextHeight, 13);
    EXPECT_TRUE(info.nameBalloonFirst);
    EXPECT_EQ(GetLanguageSettings().codePage, 949u);
}

// A client-info file is a few kilobytes: one over the cap, a FIFO or a link
// to a device is refused with a box saying why, and the built-in connection applies.
TEST_F(ClientInfoConfigTest, AnUnreadableFileIsRefusedClearlyAndTheBuiltInConnectionApplies) {
    // The same file that the boxes call data\vclientinfo.xml. The FIFO and the link are made
    // directly at this path and not through WriteClientInfo.
    const std::string path = m_client.File("data/vclientinfo.xml");
    // A complete document with a port of its own, so the port tells which connection applies: 7000
    // comes from the file, 6900 from the built-in values.
    const std::string valid =
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
        "<connection><address>10.0.0.1</address><port>7000</port></connection></clientinfo>";
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* message;
    };
    // The padding is the wanted total less the length of the document, so the first file has
    // 4194305 bytes; blanks behind the root element are legal XML, which leaves the size as the
    // reason for refusal. The other two must be told by their file type before reading: opening a
    // FIFO without a writer blocks, and /dev/zero has no end.
    const Case cases[] = {
        {"oversized", [&] { WriteClientInfo(valid + std::string(4 * 1024 * 1024 + 1 - valid.size(), ' ')); },
         "data\\vclientinfo.xml is not read: it is larger than 4 MB, the most it may hold."},
        {"fifo", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "data\\vclientinfo.xml cannot be read: it is not a regular file."},
        {"device link", [&] { std::filesystem::create_symlink("/dev/zero", path); },
         "data\\vclientinfo.xml cannot be read: it is not a regular file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Neither mkfifo nor create_symlink makes parent folders, so the data folder has to exist
        // first.
        std::filesystem::create_directories(m_client.File("data"));
        // Takes away what the case before left, since both calls fail on a name that is taken. For
        // a link, remove deletes the link and not its target.
        std::filesystem::remove(path);
        // An ASSERT inside a plant function leaves that function alone: the failure is recorded,
        // and the loop goes on to the load.
        c.plant();
        ResetClientInfoConfig();
        // Boxes pile up over the cases, so the count is compared with the one just before this
        // load.
        const size_t boxesBefore = BoxTexts().size();
        ClientInfoConfig("vclientinfo.xml");
        ASSERT_EQ(BoxTexts().size(), boxesBefore + 1);
        EXPECT_EQ(BoxTexts().back(), c.message);
        EXPECT_EQ(GetClientInfoRoot(), nullptr);
        EXPECT_EQ(GetClientInfo().serverPort, "6900");
    }
    // At the cap the file is read.
    std::filesystem::remove(path);
    // The total is 4194304 bytes, one fewer than in the oversized case. The link to /dev/zero had
    // to be removed before this, or the text would be written to the device.
    WriteClientInfo(valid + std::string(4 * 1024 * 1024 - valid.size(), ' '));
    ResetClientInfoConfig();
    ClientInfoConfig("vclientinfo.xml");
    EXPECT_NE(GetClientInfoRoot(), nullptr);
    EXPECT_EQ(GetClientInfo().serverPort, "7000");
}

// america alone is service type 1, but the langtype of the connection replaces it with 12, and the
// language settings follow the replacement and not the name.
TEST_F(ClientInfoConfigTest, ConnectionLangtypeOverridesTheNamedServiceType) {
    WriteClientInfo(
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
        "<connection><address>10.0.0.1</address><port>7000</port><langtype>12</langtype>"
        "<version>55</version></connection></clientinfo>");
    ClientInfoConfig("vclientinfo.xml");

    EXPECT_THAT(BoxTexts(), IsEmpty());
    const ClientInfo& info = GetClientInfo();
    EXPECT_EQ(info.serviceType, 12);
    EXPECT_EQ(info.serverType, 0);
    EXPECT_EQ(info.serverAddress, "10.0.0.1");
    EXPECT_EQ(info.serverPort, "7000");
    EXPECT_EQ(info.version, 55);
    EXPECT_EQ(GetLanguageSettings().serviceType, 12);
    EXPECT_EQ(GetLanguageSettings().codePage, 1252u);
}

// The file order 30, 10, x1, 20 becomes 10, 20, 30: x1 is not a number and adds nothing. There is
// no yellow list, so the administrators fill that one too.
TEST_F(ClientInfoConfigTest, AccountListsAreSortedAndYellowDefaultsToTheAdministrators) {
    WriteClientInfo(
        "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype><connection>"
        "<aid><admin>30</admin><admin>10</admin><admin>x1</admin><admin>20</admin></aid>"
        "</connection></clientinfo>");
    ClientInfoConfig("vclientinfo.xml", "", true);

    EXPECT_THAT(GetClientInfo().adminAids, ElementsAre(10, 20, 30));
    EXPECT_THAT(GetClientInfo().yellowAids, ElementsAre(10, 20, 30));
    EXPECT_TRUE(IsAdminAid(20));
    // Would fail if x1 were read as the number 1.
    EXPECT_FALSE(IsAdminAid(1));
    EXPECT_TRUE(IsYellowAid(30));
    EXPECT_EQ(GetAidChatColor(20), 0);
}

// With the flavour Dev the connection values are built in, although the file has an address and a
// domain; the account lists are still taken from the file. Here a yellow list is given, so the
// administrators do not fill it.
TEST_F(ClientInfoConfigTest, BuiltInConnectionKeepsTheFilesAccountListsButNotItsAddress) {
    WriteClientInfo(
        "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype><connection>"
        "<address>10.0.0.1</address><domain>d</domain><aid><admin>7</admin></aid>"
        "<yellow><admin>9</admin></yellow></connection></clientinfo>");
    ClientInfoConfig("vclientinfo.xml", "Dev");

    const ClientInfo& info = GetClientInfo();
    EXPECT_EQ(info.version, 19);
    EXPECT_NE(info.serverAddress, "10.0.0.1");
    EXPECT_EQ(info.domain, "");
    // The draw of 5 has no part in this port; with it the result would be 6953.
    EXPECT_EQ(info.secondServerPort, 6951);
    EXPECT_THAT(info.adminAids, ElementsAre(7));
    EXPECT_THAT(info.yellowAids, ElementsAre(9));
}

// The server type local brings defaults of its own, and administrator 7 from the file is dropped,
// whereas under the flavour Dev the lists survive.
TEST_F(ClientInfoConfigTest, LocalServerDefaultsLeaveTheAccountListsEmpty) {
    WriteClientInfo(
        "<clientinfo><servicetype>korea</servicetype><servertype>local</servertype><connection>"
        "<aid><admin>7</admin></aid></connection></clientinfo>");
    ClientInfoConfig("vclientinfo.xml");

    EXPECT_EQ(GetClientInfo().version, 14);
    EXPECT_THAT(GetClientInfo().adminAids, IsEmpty());
    EXPECT_FALSE(IsAdminAid(7));
}

// Service names are matched with their case, so Korea is unknown; the top level has no servertype;
// and moon is not a server type. Selecting the empty second connection as well still leaves three
// boxes in the list.
TEST_F(ClientInfoConfigTest, ReportsUnknownAndMissingTypesOnce) {
    WriteClientInfo(
        "<clientinfo><servicetype>Korea</servicetype><connection><servertype>moon</servertype>"
        "</connection><connection></connection></clientinfo>");
    ClientInfoConfig("vclientinfo.xml", "", true);
    SelectConnection(1);

    EXPECT_THAT(BoxTexts(), ElementsAre("ServiceType Error !!", "No ServerType !!", "ServerType Error !!"));
}

// The number from langtype is kept as the service type even though no language belongs to it. A
// single load gives the notice twice, and the language kind ends up as 1.
TEST_F(ClientInfoConfigTest, ServiceTypeSixteenHasNoLanguage) {
    WriteClientInfo(
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
        "<connection><langtype>16</langtype></connection></clientinfo>");
    ClientInfoConfig("vclientinfo.xml");

    EXPECT_EQ(GetClientInfo().serviceType, 16);
    EXPECT_THAT(BoxTexts(), ElementsAre("no language setting !!!", "no language setting !!!"));
    EXPECT_EQ(GetLanguageSettings().languageKind, 1);
}

TEST_F(ClientInfoConfigTest, OptionsFlagsAndBoundedTexts) {
    // Two ways to treat a text that is too long: the 300-character home page is cut to 255, while
    // the 256-character address is refused whole and leaves an empty string.
    const std::string longPage(300, 'p');
    const std::string longAddress(256, 'a');
    WriteClientInfo(
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
        "<passwordencrypt2/><readfolder/><viewhomepage>" +
        longPage + "</viewhomepage><connection><address>" + longAddress +
        "</address><version>12abc</version><port>6000</port></connection></clientinfo>");
    ClientInfoConfig("vclientinfo.xml");

    const ClientInfo& info = GetClientInfo();
    // The file holds passwordencrypt2 alone, and it switches on the plain flag as well.
    EXPECT_TRUE(info.passwordEncrypt);
    EXPECT_TRUE(info.passwordEncrypt2);
    EXPECT_TRUE(info.readFolder);
    EXPECT_FALSE(info.hideAccountList);
    EXPECT_EQ(info.homePage, std::string(255, 'p'));
    EXPECT_EQ(info.serverAddress, "");
    // Digits followed by letters do not count as 12; the value becomes 0, and the port behind it
    // is still read.
    EXPECT_EQ(info.version, 0);
    EXPECT_EQ(info.serverPort, "6000");
}

TEST_F(ClientInfoConfigTest, SubConnectionsReplaceTheConnectionValuesExceptTheDomain) {
    WriteClientInfo(
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
        "<connection><address>main</address><domain>d0</domain>"
        "<subconnection><address>sub0</address></subconnection>"
        "<subconnection><address>sub1</address><domain>d1</domain><langtype>2</langtype></subconnection>"
        "</connection></clientinfo>");
    ClientInfoConfig("vclientinfo.xml");
    ASSERT_EQ(GetClientInfo().serverAddress, "main");

    // The arguments are the connection and the sub-connection inside it, both counted from 0. The
    // langtype 2 of sub1 moves the language to code page 932, while its domain d1 is passed over
    // for the d0 of the connection.
    SelectSubConnection(0, 1);
    EXPECT_EQ(GetClientInfo().serverAddress, "sub1");
    EXPECT_EQ(GetClientInfo().domain, "d0");
    EXPECT_EQ(GetLanguageSettings().codePage, 932u);

    // There are two sub-connections and one connection, so the indexes 5 and 3 here name nothing,
    // and the values chosen before stay.
    SelectSubConnection(0, 5);
    EXPECT_EQ(GetClientInfo().serverAddress, "sub1");
    SelectConnection(3);
    EXPECT_EQ(GetClientInfo().serverAddress, "sub1");
}

TEST_F(ClientInfoConfigTest, EtcInfoLoadingScreensReplaceTheFileImages) {
    // The count 3 in etcinfo.txt asks for the images 00 to 02. Number 01 is missing on disk and is
    // skipped; 03 exists but lies beyond the count.
    WriteDataFile(TexturePath(u8"유저인터페이스/loading00.jpg"), "x");
    WriteDataFile(TexturePath(u8"유저인터페이스/loading02.jpg"), "x");
    WriteDataFile(TexturePath(u8"유저인터페이스/loading03.jpg"), "x");
    // Fields end at a #. The line that starts with // is skipped; if it counted, its 9 would let
    // loading03.jpg in. The weather word takes the two names after it, and the word unknown adds
    // nothing.
    WriteDataFile("etcinfo.txt", "//loadingscreen#9#\r\nloadingscreen#3#weather#Rain#SNOW#unknown#");
    WriteClientInfo(
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
        "<loading><image>a.jpg</image></loading></clientinfo>");
    ClientInfoConfig("vclientinfo.xml");

    EXPECT_THAT(GetClientInfo().loadingScreens,
                ElementsAre("유저인터페이스\\loading00.jpg", "유저인터페이스\\loading02.jpg"));
    // The weather pair goes to the map environment, lower-cased.
    ASSERT_EQ(g_mapEnvironment.m_weatherList.size(), 1u);
    EXPECT_EQ(g_mapEnvironment.m_weatherList[0].first, "rain");
    EXPECT_EQ(g_mapEnvironment.m_weatherList[0].second, "snow");
}

TEST_F(ClientInfoConfigTest, WithoutEtcInfoTheFileImagesStayAndDefaultsFillAnEmptyList) {
    WriteClientInfo(
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
        "<loading><image>a.jpg</image><image>b.jpg</image></loading></clientinfo>");
    // No a.jpg or b.jpg is planted, yet both are listed: images named in the file are taken
    // without a look at the disk, unlike the default ones below.
    ClientInfoConfig("vclientinfo.xml");
    EXPECT_THAT(GetClientInfo().loadingScreens,
                ElementsAre("유저인터페이스\\a.jpg", "유저인터페이스\\b.jpg"));

    // The second half starts over with a file that names no images, which is what brings the
    // default names into play.
    ResetClientInfoConfig();
    WriteDataFile(TexturePath(u8"유저인터페이스/loading00.jpg"), "x");
    WriteDataFile(TexturePath(u8"유저인터페이스/loading01.jpg"), "x");
    WriteClientInfo(
        "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype></clientinfo>");
    ClientInfoConfig("vclientinfo.xml");
    // Service type 1 asks for twelve default images; two exist.
    EXPECT_THAT(GetClientInfo().loadingScreens,
                ElementsAre("유저인터페이스\\loading00.jpg", "유저인터페이스\\loading01.jpg"));
}

TEST_F(ClientInfoConfigTest, LicenceTextIsReadOnceAndMissingFileGivesANotice) {
    // This file lies beside the data folder, not in it.
    testkit::WriteDiskFile(m_client.File("licence.txt"), "terms");
    EXPECT_EQ(GetLicenceText(), "terms");
    testkit::WriteDiskFile(m_client.File("licence.txt"), "changed");
    EXPECT_EQ(GetLicenceText(), "terms");

    // The first text is kept until a reset, so without this call the removal would go unnoticed
    // and terms would come back again.
    ResetClientInfoConfig();
    ASSERT_TRUE(m_files.RemoveFile("licence.txt"));
    EXPECT_EQ(GetLicenceText(), "No EULA text file. (licence.txt)");
}

TEST_F(ClientInfoConfigTest, NameBalloonStyleOnlyForItsServiceTypes) {
    struct Case {
        const char* serviceName;
        bool changes;
    };
    for (const Case& c : {Case{"korea", true}, Case{"indonesia", true}, Case{"germany", true},
                          Case{"brazil", true}, Case{"america", false}, Case{"eu", false}}) {
        ResetClientInfoConfig();
        WriteClientInfo(std::string("<clientinfo><servicetype>") + c.serviceName +
                        "</servicetype><servertype>primary</servertype></clientinfo>");
        ClientInfoConfig("vclientinfo.xml", "", true);
        // The start value may differ between service types, so the test asks for the opposite and
        // looks whether the flag moved; a fixed request could equal the start value and prove
        // nothing.
        const bool before = GetClientInfo().nameBalloonFirst;
        SetNameBalloonStyle(before ? 0 : 1, 1);
        EXPECT_EQ(GetClientInfo().nameBalloonFirst != before, c.changes) << c.serviceName;
    }
}

TEST_F(ClientInfoConfigTest, BackgroundChoiceIsTheLowBitsOfTheCurrentSecond) {
    // 1'700'000'000 is second 20 of its minute in every time zone.
    m_clock.AdvanceMilliseconds(3000.0);
    ClientInfoConfig("vclientinfo.xml");
    // 23 is 10111 in binary, so its two low bits give 3; one second later 24 is 11000 and gives 0.
    EXPECT_EQ(GetClientInfo().backgroundChoice, 23 & 3);

    ResetClientInfoConfig();
    m_clock.AdvanceMilliseconds(1000.0);
    ClientInfoConfig("vclientinfo.xml");
    EXPECT_EQ(GetClientInfo().backgroundChoice, 24 & 3);
}

TEST_F(ClientInfoConfigTest, LauncherNamesFollowServerTypeAndFlavour) {
    struct Case {
        const char* serverType;
        const char* flavour;
        const char* launcher;
    };
    // xDevx shows that Dev is found inside a longer word. A matching flavour puts qm into the name
    // and the server type vantor adds test, so both together give qm-test; local has a name of its
    // own, and pk shares the one of primary.
    const Case cases[] = {
        {"primary", "", "morvania-launcher"},     {"primary", "xDevx", "morvania-qm-launcher"},
        {"vantor", "", "morvania-test-launcher"}, {"vantor", "QmVantor", "morvania-qm-test-launcher"},
        {"local", "", "morvania-local-launcher"}, {"pk", "", "morvania-launcher"},
    };
    for (const Case& c : cases) {
        ResetClientInfoConfig();
        WriteClientInfo(std::string("<clientinfo><servicetype>america</servicetype><servertype>") +
                        c.serverType + "</servertype></clientinfo>");
        ClientInfoConfig("vclientinfo.xml", c.flavour);
        EXPECT_EQ(GetClientInfo().launcherFileName, c.launcher) << c.serverType << " " << c.flavour;
        EXPECT_EQ(GetClientInfo().launcherUpdateFileName, std::string(c.launcher) + ".new");
        EXPECT_NE(GetClientInfo().runLauncherText.find(c.launcher), std::string::npos);
    }
}

}  // namespace
