/*
 * Loads the client-info XML into one process-wide state and turns it into the settings the client
 * starts with: types, server address, account lists, loading screens and launcher names. At
 * start-up the tree is parsed, the root element's options are applied, then connection 0 or the
 * built-in values are taken, and last come the values derived from the service and server type.
 * Later selections walk the same tree and overwrite the same ClientInfo, so a value that an
 * element lacks usually keeps what an earlier step left there. Each selection that finds its
 * connection ends by selecting the language again.
 */
#include "app/ClientInfoConfig.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/ErrorMsg.h"
#include "world/CMapEnvironment.h"
#include "framework/CLanguage.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/MessageBoxes.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CArchiveSet.h"
#include "resource/CCommonObject.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"
#include "resource/CXmlNode.h"
#include "resource/StringUtils.h"

namespace {

constexpr char kEtcInfoFileName[] = "etcinfo.txt";
// Real client-info files hold a few kilobytes.
constexpr uint32_t kMaxClientInfoSize = 4 * 1024 * 1024;
constexpr char kMissingLicenceText[] = "No EULA text file. (licence.txt)";
// The highest number in kServiceTypes. The table has no name for 16, so the start-up check refuses
// that number separately.
constexpr int kHighestServiceType = 20;
constexpr int kUnnamedServiceType = 16;

// Built-in connection of service type 0. The servers of this build all run
// on the player's own machine.
constexpr char kDefaultPort[] = "6900";
constexpr char kLiveServerAddress[] = "127.0.0.1";
constexpr char kSecondLiveServerAddress[] = "127.0.0.1";
constexpr char kInHouseServerAddress[] = "127.0.0.1";
constexpr char kTestServerAddress[] = "127.0.0.1";
constexpr char kQmTestServerAddress[] = "127.0.0.1";
constexpr char kLocalTestServerAddress[] = "127.0.0.1";
constexpr char kOtherServiceAddress[] = "127.0.0.1";
constexpr char kHomePageAddress[] = "https://www.morvania.example/";
// RandomSecondPort adds the remainder of a division by 3, so a roll of 7 gives 6952; the branches
// with the in-house second address use the base unchanged.
constexpr int kSecondPortBase = 6951;

struct NamedType {
    const char* name;
    int value;
};

// Names are matched exactly and with case, so "Korea" is not found.
constexpr NamedType kServiceTypes[] = {
    {"korea", 0},    {"america", 1},   {"japan", 2},      {"china", 3},      {"taiwan", 4},
    {"thai", 5},     {"indonesia", 6}, {"philippine", 7}, {"malaysia", 8},   {"singapore", 9},
    {"germany", 10}, {"india", 11},    {"brazil", 12},    {"australia", 13}, {"russia", 14},
    {"vietnam", 15}, {"chile", 17},    {"france", 18},    {"uae", 19},       {"eu", 20},
};

constexpr NamedType kServerTypes[] = {{"primary", 0}, {"vantor", 1}, {"local", 2}, {"pk", 5}};

// Owns the XML tree. Node pointers from GetClientInfoRoot and FindConnection point into it and
// dangle once LoadTree or ResetClientInfoConfig drops it.
struct ConfigState {
    ClientInfo info;
    std::unique_ptr<CXmlNode> tree;
    std::string licenceText;
};

// Built on the first call, so it is ready for whichever function here runs first.
ConfigState& State() {
    static ConfigState state;
    return state;
}

std::optional<int> FindNamedType(const NamedType* begin, const NamedType* end, const std::string& name) {
    for (const NamedType* entry = begin; entry != end; ++entry) {
        if (name == entry->name) return entry->value;
    }
    return std::nullopt;
}

// A whole decimal number, blanks around it allowed; nothing for anything else
// or for a value outside int.
std::optional<int> ParseStrictInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // At most one sign is taken; in "+-5" the second one fails the digit test below.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Without this test a blank text or a lone "-" would be read as 0.
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above INT32_MAX so that the digits of INT32_MIN, 2147483648, still
        // pass. Stopping here also keeps a long row of digits from overflowing the 64-bit value.
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // The sign decides the border case: "-2147483648" passes, "2147483648" is refused.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// Copies the child's text into `out` when the child exists and the text is
// not too long.
void ReadText(CXmlNode& element, const char* name, std::string& out) {
    CXmlNode* child = element.FindChild(name);
    if (child == nullptr) return;
    const std::string& text = child->GetText();
    // An empty text is within the limit too and clears the value, whereas an absent child leaves
    // it.
    if (text.size() <= kClientInfoTextMaxLength) out = text;
}

// A child whose text is no number is treated like an absent one: `out` keeps its value.
void ReadNumber(CXmlNode& element, const char* name, int& out) {
    CXmlNode* child = element.FindChild(name);
    if (child == nullptr) return;
    if (const std::optional<int> value = ParseStrictInt(child->GetText())) out = *value;
}

// The ids of the "admin" children of `list`, sorted; texts that are no
// number are left out.
std::vector<int> ReadAccountIds(CXmlNode& list) {
    std::vector<int> ids;
    for (CXmlNode* admin = list.FindChild("admin"); admin != nullptr; admin = admin->FindSibling("admin")) {
        if (const std::optional<int> id = ParseStrictInt(admin->GetText())) ids.push_back(*id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The length limit applies to the image name before the folder is put in front. The file need not
// exist, unlike in AddDefaultLoadingScreens.
void AddLoadingScreen(const std::string& imageName) {
    if (imageName.size() > kClientInfoTextMaxLength) return;
    std::string name;
    FormatString(name, "유저인터페이스\\%s", imageName.c_str());
    State().info.loadingScreens.push_back(name);
}

// Used for the root element, for connections and for subconnections alike. The flags are switched
// on by the mere presence of a child, whatever its text, and are never switched off here, so a
// flag set by one connection stays set when another is selected.
void ReadTypesAndOptions(CXmlNode& element) {
    ClientInfo& info = State().info;
    if (CXmlNode* serviceType = element.FindChild("servicetype")) {
        const std::string& name = serviceType->GetText();
        if (const std::optional<int> value =
                FindNamedType(std::begin(kServiceTypes), std::end(kServiceTypes), name)) {
            info.serviceType = *value;
        } else {
            // The type keeps its earlier value after an unknown name, and reading goes on.
            ErrorMsg("ServiceType Error !!", platform::MB_OK);
        }
    } else if (!info.typesReadOnce) {
        ErrorMsg("No ServiceType !!", platform::MB_OK);
    }
    if (CXmlNode* serverType = element.FindChild("servertype")) {
        const std::string& name = serverType->GetText();
        if (const std::optional<int> value =
                FindNamedType(std::begin(kServerTypes), std::end(kServerTypes), name)) {
            info.serverType = *value;
        } else {
            ErrorMsg("ServerType Error !!", platform::MB_OK);
        }
    } else if (!info.typesReadOnce) {
        ErrorMsg("No ServerType !!", platform::MB_OK);
    }

    if (element.FindChild("hideaccountlist")) info.hideAccountList = true;
    if (element.FindChild("passwordencrypt")) info.passwordEncrypt = true;
    if (element.FindChild("passwordencrypt2")) {
        // The second child implies the first flag, even when "passwordencrypt" itself is absent.
        info.passwordEncrypt = true;
        info.passwordEncrypt2 = true;
    }
    if (element.FindChild("extendedslot")) info.extendedSlot = true;
    if (element.FindChild("readfolder")) info.readFolder = true;

    if (CXmlNode* loading = element.FindChild("loading")) {
        // Images are appended, so those of a connection follow whatever the root element,
        // etcinfo.txt or the defaults have already put in the list.
        for (CXmlNode* image = loading->FindChild("image"); image != nullptr;
             image = image->FindSibling("image")) {
            AddLoadingScreen(image->GetText());
        }
    }
    if (CXmlNode* homePage = element.FindChild("viewhomepage")) {
        info.homePage = homePage->GetText().substr(0, kHomePageMaxLength);
    }
    // Set at the end, so both messages about absent types can appear during the first read. Later
    // elements may leave the types out and simply inherit them.
    info.typesReadOnce = true;
}

// The connection values of a "connection" or "subconnection" element;
// absent elements leave their values.
void ReadConnectionValues(CXmlNode& element, bool readDomain) {
    ClientInfo& info = State().info;
    ReadText(element, "address", info.serverAddress);
    ReadText(element, "port", info.serverPort);
    // A subconnection is read without its domain, so the one already set stays in force.
    if (readDomain) ReadText(element, "domain", info.domain);
    ReadNumber(element, "version", info.version);
    // Read after the "servicetype" name, so the number wins: "korea" together with langtype 1 ends
    // as service type 1.
    ReadNumber(element, "langtype", info.serviceType);
    ReadText(element, "registrationweb", info.registrationWeb);
    if (CXmlNode* aid = element.FindChild("aid")) info.adminAids = ReadAccountIds(*aid);
    if (CXmlNode* yellow = element.FindChild("yellow")) {
        info.yellowAids = ReadAccountIds(*yellow);
    } else {
        // The yellow list is not carried over like the other values: without its own element it
        // becomes a copy of the current admin list.
        info.yellowAids = info.adminAids;
    }
}

void RunLanguageSelection() { SelectLanguage(State().info.serviceType, State().info.serverType); }

// Counts from 0, so a count of 3 tries loading00, loading01 and loading02. Images that the
// resource cache does not know are skipped, and the list may stay empty.
void AddDefaultLoadingScreens(int count) {
    count = std::min(count, kMaxDefaultLoadingScreens);
    std::string name;
    for (int i = 0; i < count; ++i) {
        FormatString(name, "유저인터페이스\\loading%02d.jpg", i);
        if (CResourceCache::GetInstance().IsExistStr(name)) State().info.loadingScreens.push_back(name);
    }
}

// The number of file names to try, not the number of images that exist.
int DefaultLoadingScreenCount(int serviceType) {
    switch (serviceType) {
        case 0:
            return 7;
        case 1:
            return 12;
        case 3:
            return 4;
        case 5:
        case 7:
            return 8;
        case 6:
            return 9;
        default:
            return 1;
    }
}

// Gives nothing past the end of the list, for a text that is no number, and for zero or less. The
// callers then do not skip the entry, so it is still examined as a keyword.
std::optional<int> PositiveNumberAt(const std::vector<char*>& entries, size_t index) {
    if (index >= entries.size()) return std::nullopt;
    const std::optional<int> value = ParseStrictInt(entries[index]);
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

void ReadEtcInfo() {
    ClientInfo& info = State().info;
    // Images named by the root element are dropped as soon as etcinfo.txt exists, even if it has
    // no "loadingscreen" entry.
    info.loadingScreens.clear();
    CCommonObject reader;
    std::vector<char*> entries;
    reader.LoadTextLines(entries, kEtcInfoFileName, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string_view entry = entries[i];
        if (entry == "loadingscreen") {
            if (const std::optional<int> count = PositiveNumberAt(entries, i + 1)) {
                AddDefaultLoadingScreens(*count);
                ++i;
            }
        } else if (entry == "event") {
            // The number only decides whether the archive is added; its size has no effect.
            if (PositiveNumberAt(entries, i + 1)) {
                GetArchiveSet().AddArchive("event.vrk");
                ++i;
            }
        } else if (entry == "weather" && i + 2 < entries.size()) {
            std::string first = entries[i + 1];
            std::string second = entries[i + 2];
            MakeLowerString(first);
            MakeLowerString(second);
            g_mapEnvironment.AddWeather({std::move(first), std::move(second)});
            // Together with the loop's own step this passes both values, so neither is taken for a
            // keyword. A "weather" entry with fewer than two entries after it is ignored.
            i += 2;
        }
    }
}

void ApplyClientInfoOptions() {
    if (CXmlNode* root = GetClientInfoRoot()) ReadTypesAndOptions(*root);
    // The weather list is what the file carries now, also when the settings are read again.
    g_mapEnvironment.m_weatherList.clear();
    if (CFile::IsExist(kEtcInfoFileName)) ReadEtcInfo();
    // The defaults come last, as a fallback when neither source named an image. The service type
    // used here is the root element's, since no connection has been read yet at start-up.
    if (State().info.loadingScreens.empty()) {
        AddDefaultLoadingScreens(DefaultLoadingScreenCount(State().info.serviceType));
    }
}

int RandomSecondPort() { return kSecondPortBase + platform::GetRandom().Rand() % 3; }

// The built-in connection of service type 0. The account lists are not
// built in: the lists of the file's first connection stand in for them.
void ApplyServiceTypeZeroDefaults(std::string_view flavour) {
    ClientInfo& info = State().info;
    // Copied before the lists are cleared below; the server types that reach the end of the
    // function get them back.
    const std::vector<int> fileAdminAids = info.adminAids;
    const std::vector<int> fileYellowAids = info.yellowAids;
    // Both flavours are searched for as case-sensitive substrings, so other text around them does
    // no harm.
    const bool dev = flavour.find("Dev") != std::string_view::npos;
    const bool qmVantor = flavour.find("QmVantor") != std::string_view::npos;

    info.serverPort = kDefaultPort;
    info.registrationWeb = kHomePageAddress;
    info.extendedSlot = true;
    info.domain.clear();
    info.adminAids.clear();
    info.yellowAids.clear();
    switch (info.serverType) {
        case 0:
            info.version = 19;
            if (dev) {
                info.serverAddress = kInHouseServerAddress;
                info.secondServerAddress = kInHouseServerAddress;
                info.secondServerPort = kSecondPortBase;
            } else {
                info.serverAddress = kLiveServerAddress;
                info.secondServerAddress = kSecondLiveServerAddress;
                info.secondServerPort = RandomSecondPort();
            }
            break;
        case 1:
            info.version = 29;
            if (qmVantor) {
                info.serverAddress = kQmTestServerAddress;
                info.secondServerAddress = kInHouseServerAddress;
                info.secondServerPort = kSecondPortBase;
            } else {
                info.serverAddress = kTestServerAddress;
                info.secondServerAddress = kSecondLiveServerAddress;
                info.secondServerPort = RandomSecondPort();
            }
            break;
        case 2:
            info.version = 14;
            info.serverAddress = kLocalTestServerAddress;
            // Returns before the lists are put back, so server type 2 runs with both empty; its
            // second server also keeps the earlier values.
            return;
        case 3:
            info.serverAddress = kOtherServiceAddress;
            info.version = 29;
            break;
        default:
            return;
    }
    info.adminAids = fileAdminAids;
    info.yellowAids = fileYellowAids;
}

void SelectConnectionAtStart(std::string_view flavour, bool ownClientInfoFile) {
    const int serviceType = State().info.serviceType;
    if (serviceType > kHighestServiceType || serviceType == kUnnamedServiceType || serviceType < 0) {
        ErrorMsg("Unknown ServiceType !!!", platform::MB_OK);
    } else if (serviceType == 0) {
        // Connection 0 is read even when built-in values follow, because its account lists are
        // carried over into them. With a file named on the command line its values stand as they
        // are.
        if (GetClientInfoRoot() != nullptr) SelectConnection(0);
        if (!ownClientInfoFile) ApplyServiceTypeZeroDefaults(flavour);
    } else {
        SelectConnection(0);
    }
    // Needed here as well, since SelectConnection reaches its own language selection only when it
    // finds an entry.
    RunLanguageSelection();
}

// Both flags start on for types 0 and 6. For 10 and 12 they start off, but SetNameBalloonStyle can
// turn them on; it leaves the text height alone.
void SetNameBalloonsByServiceType() {
    ClientInfo& info = State().info;
    const bool balloons = info.serviceType == 0 || info.serviceType == 6;
    info.nameBalloonFirst = balloons;
    info.nameBalloonSecond = balloons;
    info.nameTextHeight = balloons ? 13 : 12;
}

void ChooseBackground() {
    const std::optional<platform::LocalDateTime> now =
        platform::BreakDownLocalTime(platform::GetClock().UnixTime());
    // The low two bits of the second give 0 to 3: second 58 gives 2. If the time cannot be broken
    // down, set 0 is used.
    State().info.backgroundChoice = now ? static_cast<int>(now->second & 3) : 0;
}

// The launcher names of the flavour; the launcher itself is installed and
// updated by the system's package manager.
void SetLauncherNames(std::string_view flavour) {
    ClientInfo& info = State().info;
    const char* launcher = "morvania-launcher";
    switch (info.serverType) {
        case 1:
            launcher = flavour.find("QmVantor") != std::string_view::npos ? "morvania-qm-test-launcher"
                                                                          : "morvania-test-launcher";
            break;
        case 2:
            launcher = "morvania-local-launcher";
            break;
        case 3:
            launcher = "morvania-guild-launcher";
            break;
        default:
            // "Dev" matters only for server types without a case of their own, as "QmVantor"
            // matters only for type 1.
            if (flavour.find("Dev") != std::string_view::npos) launcher = "morvania-qm-launcher";
            break;
    }
    info.launcherFileName = launcher;
    info.launcherUpdateFileName = std::string(launcher) + ".new";
    FormatString(info.runLauncherText, "Please start the game with %s.", launcher);
}

CXmlNode* FindConnection(int n) {
    CXmlNode* root = GetClientInfoRoot();
    if (root == nullptr || n < 0) return nullptr;
    CXmlNode* connection = root->FindChild("connection");
    // For n = 2 this steps twice from the first entry; running out of siblings ends the loop with
    // null.
    for (int i = 0; i < n && connection != nullptr; ++i) connection = connection->FindSibling("connection");
    return connection;
}

void LoadTree(std::string_view fileName) {
    ConfigState& state = State();
    // Dropped first, so a file that cannot be opened or parsed leaves no tree rather than the
    // previous one.
    state.tree.reset();
    CFile file;
    if (!file.Open(fileName, CFile::kModeRead, true, false, kMaxClientInfoSize)) return;
    const uint8_t* bytes = file.Advance(file.GetSize());
    if (bytes == nullptr && file.GetSize() != 0) return;
    auto tree = std::make_unique<CXmlNode>("root");
    const char* begin = reinterpret_cast<const char*>(bytes);
    // The tree is handed over only after a successful parse, so a half-read one is never visible.
    // The document's own element becomes a child of the "root" node, which is where
    // GetClientInfoRoot looks for it.
    if (begin != nullptr && tree->Parse(begin, begin + file.GetSize())) state.tree = std::move(tree);
}

}  // namespace

ClientInfo& GetClientInfo() { return State().info; }

// The order matters: the name-balloon and launcher steps need the types as connection 0 left them.
// A second call builds on the values of the first unless ResetClientInfoConfig runs in between.
void ClientInfoConfig(std::string_view fileName, std::string_view flavour, bool ownClientInfoFile) {
    LoadTree(fileName);
    ApplyClientInfoOptions();
    SelectConnectionAtStart(flavour, ownClientInfoFile);
    SetNameBalloonsByServiceType();
    ChooseBackground();
    SetLauncherNames(flavour);
}

void SelectConnection(int n) {
    CXmlNode* connection = FindConnection(n);
    if (connection == nullptr) return;
    ReadTypesAndOptions(*connection);
    ReadConnectionValues(*connection, true);
    RunLanguageSelection();
}

// When subconnections exist, the parent's own values are not read here, so whatever the chosen one
// lacks stays as last selected.
void SelectSubConnection(int n, int m) {
    CXmlNode* connection = FindConnection(n);
    if (connection == nullptr) return;
    CXmlNode* sub = connection->FindChild("subconnection");
    // A connection without subconnections is taken as a whole, whatever m is.
    if (sub == nullptr) {
        SelectConnection(n);
        return;
    }
    for (int i = 0; i < m && sub != nullptr; ++i) sub = sub->FindSibling("subconnection");
    // A negative m skips the loop and leaves the first entry in `sub`, so it has to be excluded
    // here.
    if (sub != nullptr && m >= 0) {
        ReadTypesAndOptions(*sub);
        ReadConnectionValues(*sub, false);
    }
    RunLanguageSelection();
}

CXmlNode* GetClientInfoRoot() {
    const std::unique_ptr<CXmlNode>& tree = State().tree;
    return tree ? tree->FindChild("clientinfo") : nullptr;
}

bool IsAdminAid(int accountId) {
    const std::vector<int>& ids = State().info.adminAids;
    return std::find(ids.begin(), ids.end(), accountId) != ids.end();
}

// Answers the same as IsAdminAid after a connection that has no "yellow" element.
bool IsYellowAid(int accountId) {
    const std::vector<int>& ids = State().info.yellowAids;
    return std::find(ids.begin(), ids.end(), accountId) != ids.end();
}

int GetAidChatColor(int /*accountId*/) { return 0; }

const std::string& GetLicenceText() {
    std::string& text = State().licenceText;
    if (text.empty()) {
        CFile file;
        if (file.Open(kLicenceFileName, CFile::kModeRead, false, true)) {
            const uint8_t* bytes = file.Advance(file.GetSize());
            if (bytes != nullptr) text.append(reinterpret_cast<const char*>(bytes), file.GetSize());
        } else {
            // The notice is not empty, so the file is not looked for again until a reset.
            text = kMissingLicenceText;
        }
    }
    return text;
}

void SetNameBalloonStyle(int first, int second) {
    ClientInfo& info = State().info;
    const int serviceType = info.serviceType;
    if (serviceType != 0 && serviceType != 6 && serviceType != 10 && serviceType != 12) return;
    info.nameBalloonFirst = first != 0;
    info.nameBalloonSecond = second != 0;
}

void ResetClientInfoConfig() {
    ConfigState& state = State();
    // This also clears typesReadOnce, so absent types are reported again at the next read.
    // References from GetClientInfo stay valid, as the same object is assigned to.
    state.info = ClientInfo{};
    state.tree.reset();
    state.licenceText.clear();
}
