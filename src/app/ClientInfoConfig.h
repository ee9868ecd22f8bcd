#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CXmlNode;

// The client-info file names the servers and the country flavour (service
// type) of the client. It is read once at start-up into a process-wide XML
// tree; the login mode later selects other connection entries of it.

// Fixed names of the installation.
// The licence lies in the client folder; nothing above that folder is read.
inline constexpr char kLicenceFileName[] = "licence.txt";
inline constexpr char kProductRegistryKey[] = "Software\\Kestrel Soft\\Morvania";
inline constexpr char kWindowClassName[] = "Morvania";
// The most bytes of the home page text; longer texts are cut.
inline constexpr size_t kHomePageMaxLength = 255;
// The most bytes of any other text value taken from the file; longer values
// are ignored rather than cut, since a cut address would name another host.
inline constexpr size_t kClientInfoTextMaxLength = 255;
// The most default loading-screen images asked for ("loading00" to "loading99").
inline constexpr int kMaxDefaultLoadingScreens = 100;

// The values taken from the client-info file, the extra settings file and the
// built-in defaults.
struct ClientInfo {
    int serviceType = 0;
    int serverType = 1;
    std::string serverAddress;
    std::string serverPort;
    std::string domain;
    std::string registrationWeb;
    int version = 0;
    std::string secondServerAddress = "127.0.0.1";
    int secondServerPort = 6950;
    // Both sorted ascending; they only change what is displayed.
    std::vector<int> adminAids;
    std::vector<int> yellowAids;
    bool hideAccountList = false;
    bool passwordEncrypt = false;
    bool passwordEncrypt2 = false;
    bool extendedSlot = false;
    bool readFolder = false;
    std::vector<std::string> loadingScreens;
    std::string homePage;  // at most kHomePageMaxLength bytes
    std::string launcherFileName;
    std::string launcherUpdateFileName;
    std::string runLauncherText;
    // The name tags over actors: bold text, lines stacked name-last, and the
    // text height.
    bool nameBalloonFirst = false;
    bool nameBalloonSecond = false;
    int nameTextHeight = 12;
    // 0..3; picks the login background set.
    int backgroundChoice = 0;
    // Set once the first element has been read for types and options.
    bool typesReadOnce = false;
};

ClientInfo& GetClientInfo();

// Reads the client-info file `fileName` at start-up. `flavour` is the launch
// flavour string ("Dev", "QmVantor" or empty); `ownClientInfoFile` tells that
// the command line named the file, which keeps the built-in connection
// defaults of service type 0 out. A missing or broken file leaves the
// built-in values; problems are shown in "Error" boxes and the start goes on.
void ClientInfoConfig(std::string_view fileName, std::string_view flavour = {},
                      bool ownClientInfoFile = false);

// Takes the n-th (from 0) "connection" entry; nothing changes when there is
// no such entry.
void SelectConnection(int n);
// Takes the m-th "subconnection" of the n-th connection when that connection
// has any; with too few only the language is selected again.
void SelectSubConnection(int n, int m);

// The "clientinfo" element of the tree, or null.
CXmlNode* GetClientInfoRoot();

bool IsAdminAid(int accountId);
bool IsYellowAid(int accountId);
// No account gets a colour of its own: always 0.
int GetAidChatColor(int accountId);

// The licence text, read from the licence file on first use (again on each
// call while it is still empty); a fixed notice when the file is missing.
const std::string& GetLicenceText();

// Sets the two name-balloon flags; only service types 0, 6, 10 and 12 use them.
void SetNameBalloonStyle(int first, int second);

// Drops the tree, the licence text and every value (tests and shut-down).
void ResetClientInfoConfig();
