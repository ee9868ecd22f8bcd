// Files and records the client state reads back: the chat-ban log, the
// mini-party and options save files, the saved shop, item replay records,
// the registry settings and the map property table.

#include <optional>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/CClientState.h"
#include "app/CMCStoreInfoBackup.h"
#include "app/ClientInfoConfig.h"
#include "app/SetupSettings.h"
#include "data/CMapPropertyMgr.h"
#include "data/ItemRecord.h"
#include "world/CMapEnvironment.h"
#include "framework/CLanguage.h"
#include "platform/ByteStream.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsStore.h"
#include "resource/CArchiveSet.h"
#include "script/CLuaBridge.h"
#include "support/FakeTextInput.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"

namespace fuzz {

namespace {

using platform::RegistryRoot;

// Writes `bytes` to `name` (with '/' separators) below the client folder
// itself, where the save files live.

// ---- Chat-ban log ----

void AppendName(platform::ByteWriter& writer, const std::string& name, uint32_t storedLength) {
    writer.U32(storedLength);
    for (uint32_t i = 0; i < storedLength; ++i)
        writer.U8(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}

// A log of two bans, the second with a name that fills its field.
Bytes ChatBanLogOfTwo() {
    platform::ByteWriter two;
    two.U32(2);
    AppendName(two, "Alice", 6);
    AppendName(two, "Sv", 3);
    for (uint32_t value : {5u, 500u, 60u, 0x07EA0C0Du, 0x000C1E00u}) two.U32(value);
    AppendName(two, std::string(32, 'B'), 32);
    AppendName(two, "Sv", 3);
    for (uint32_t value : {6u, 600u, 0xFFFFFFFFu, 0u, 0u}) two.U32(value);
    return two.Bytes();
}

std::vector<Bytes> ChatBanSeedList() {
    platform::ByteWriter empty;
    empty.U32(0);
    return {ChatBanLogOfTwo(), empty.Bytes()};
}

// Accepted when the log holds a ban of the first seed's first name.
bool LoadChatBanLog(const Bytes& bytes) {
    WriteClientFile("ProhibitionLog.gd", bytes);
    ResetClientStateForTests();
    GetClientState().m_loginServerName = "Sv";
    GetClientState().LoadChatBanLog();
    return GetClientState().CountChatBansByName("Alice") > 0;
}

// ---- Mini-party save file ----

std::vector<Bytes> MiniPartySeeds() {
    return {
        TextBytes("{\"Hero\",1,100,2}\r\n{\"Hero\",1,-7,0}\r\n{\"Other\",1,5,5}\r\n"),
        TextBytes("{\"H\\101ro\",1,2147483647,-2147483648}\r\n{\"He\\\\r\\\"o\\r\\n\",0,1,1}\r\n"),
        TextBytes("{Hero,1,3,4}\n{Hero,x,3,4}\n{\"Hero\",1,3,4\n"),
    };
}

// Accepted when at least one marker of the character is read.
bool LoadMiniParty(const Bytes& bytes) {
    WriteClientFile("savedata/MiniPartyInfo.lua", bytes);
    ResetClientStateForTests();
    GetClientState().m_charName = "Hero";
    GetClientState().LoadMiniPartyInfo();
    return !GetClientState().m_memberMarkerList.empty();
}

// ---- Saved options script ----

// The option functions of the data scripts, reduced to their contract: an
// option missing from the table answers -1.
constexpr const char* kOptionFunctions = R"(
OptionInfoList = {}
function l_GetOptionValue(key)
    local value = OptionInfoList[key]
    if value == nil then return -1 end
    return value
end
function SetCmdOnOffList() end
)";

std::vector<Bytes> OptionSeeds() {
    return {
        TextBytes("CmdOnOffList = { [\"/snap\"] = 1 }\r\n"
                  "OptionInfoList[\"Trilinear\"] = 1\r\n"
                  "OptionInfoList[\"Bgm_Volume\"] = 80\r\n"
                  "OptionInfoList[\"Outdoor_ViewLatitude\"] = -40.500000\r\n"
                  "OptionInfoList[\"Indoor_ViewDistance\"] = 1e9\r\n"
                  "OptionInfoList[\"SkinName\"] = \"Dark \\\"Skin\\\"\"\r\n"
                  "OptionInfoList[\"WIDTH\"] = 1600\r\n"
                  "OptionInfoList[\"HEIGHT\"] = 600\r\n"
                  "OptionInfoList[\"SPRITEMODE\"] = 1\r\n"
                  "OptionInfoList[\"TEXTUREMODE\"] = 0\r\n"),
        TextBytes("OptionInfoList[\"WIDTH\"] = \"wide\"\r\nOptionInfoList[\"SkinName\"] = 5\r\n"
                  "OptionInfoList[\"HEIGHT\"] = -1e300\r\nOptionInfoList[\"Trilinear\"] = {}\r\n"
                  "OptionInfoList[\"Outdoor_ViewLatitude\"] = 0/0\r\n"
                  "OptionInfoList[\"Indoor_ViewDistance\"] = -1e300\r\n"),
        TextBytes("\x1bLuaQ"),  // the start of a precompiled chunk, which is refused
    };
}

bool LoadOptionFile(const Bytes& bytes) {
    WriteClientFile("SaveData/OptionInfo.lua", bytes);
    ResetClientStateForTests();
    CLuaBridge lua;
    lua.Init();
    if (luaL_dostring(lua.GetState(), kOptionFunctions) != 0) return false;
    CClientState& state = GetClientState();
    state.m_luaState = &lua;
    const bool loaded = state.LoadSavedSettingsScript("SaveData\\OptionInfo");
    state.LoadOptions();
    state.m_luaState = nullptr;
    return loaded;
}

// ---- Item replay records ----

std::vector<Bytes> ItemRecordSeeds() {
    ITEM_RECORD sword;
    sword.m_type = 5;
    sword.m_index = 12;
    sword.m_count = 1;
    sword.m_price = 1500;
    sword.m_cards[0] = 4001;
    sword.m_cards[3] = 0x01020304;
    sword.m_idText = "1201";
    sword.m_nameText = "Knife";
    sword.m_identified = 1;
    sword.m_refine = 7;
    sword.m_expire = 1700000000;
    return {sword.WriteReplayRecords(), ITEM_RECORD{}.WriteReplayRecords()};
}

bool ReadItemRecord(const Bytes& bytes) {
    ITEM_RECORD item;
    return item.ReadReplayRecords(bytes) >= 0;
}

// ---- Registry settings ----

// The values the setup and option readers look for; an input names them by
// index.
struct RegistryName {
    bool optionKey;
    const char* name;
};

constexpr RegistryName kRegistryNames[] = {
    {false, "ISVOODOO"},
    {false, "SHOWTIPSATSTARTUP"},
    {false, "TRILINEARFILTER"},
    {false, "DEVICENAME"},
    {false, "GUIDDEVICE"},
    {false, "GUIDDRIVER"},
    {false, "SOUNDMODE"},
    {false, "SPEAKERTYPE"},
    {false, "DIGITALRATETYPE"},
    {false, "DIGITALBITSTYPE"},
    {false, "NUMSAMPLETYPE"},
    {false, "PROVIDERNAME"},
    {false, "FOG"},
    {true, "isEffectOn"},
    {true, "isBgmOn"},
    {true, "streamVolume"},
    {true, "soundVolume"},
    {true, "m_isShowWhisperWnd_Friend"},
    {true, "g_outdoorViewLatitude"},
    {true, "g_outdoorViewDistance"},
    {true, "g_indoorViewLatitude"},
    {true, "g_indoorViewDistance"},
    {true, "SKINNAME"},
    {true, "m_bCanSetChatMode"},
};
constexpr size_t kRegistryNameCount = sizeof(kRegistryNames) / sizeof(kRegistryNames[0]);

// One value of an input: the name's index, the value type and the data with
// its 16-bit length.
void AppendValue(platform::ByteWriter& writer, uint8_t nameIndex, uint32_t type, const Bytes& data) {
    writer.U8(nameIndex);
    writer.U8(static_cast<uint8_t>(type));
    writer.U16(static_cast<uint16_t>(data.size()));
    for (uint8_t byte : data) writer.U8(byte);
}

Bytes Dword(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

std::vector<Bytes> RegistrySeeds() {
    platform::ByteWriter valid;
    for (uint8_t i = 0; i < kRegistryNameCount; ++i) {
        const std::string name = kRegistryNames[i].name;
        if (name == "DEVICENAME" || name == "PROVIDERNAME" || name == "SKINNAME") {
            AppendValue(valid, i, platform::REG_SZ, TextBytes(std::string("Card\0", 5)));
        } else if (name == "GUIDDEVICE" || name == "GUIDDRIVER") {
            AppendValue(valid, i, platform::REG_BINARY, Bytes(kGuidSize, 0xA5));
        } else if (name.rfind("g_", 0) == 0) {
            AppendValue(valid, i, platform::REG_DWORD, Dword(0xC2340000u));
        } else {
            AppendValue(valid, i, platform::REG_DWORD, Dword(1));
        }
    }
    // Values of the wrong shape: short, long, unterminated and of other types.
    platform::ByteWriter odd;
    AppendValue(odd, 0, platform::REG_BINARY, {7});
    AppendValue(odd, 3, platform::REG_SZ, Bytes(kDeviceNameSize, 'D'));
    AppendValue(odd, 4, platform::REG_BINARY, Bytes(kGuidSize + 1, 1));
    AppendValue(odd, 11, platform::REG_SZ, Bytes(kProviderNameSize, 'P'));
    AppendValue(odd, 18, platform::REG_DWORD, Dword(0x7FC00000u));
    AppendValue(odd, 19, platform::REG_BINARY, Dword(0x7F800000u));
    AppendValue(odd, 22, platform::REG_SZ, Bytes(129, 'S'));
    AppendValue(odd, 15, platform::REG_DWORD, {1, 2});
    return {valid.Bytes(), odd.Bytes()};
}

// Fills a fresh registry with the input's values (both keys exist) and runs
// the setup and option readers on it. Accepted when the setup reader took a
// value other than its default from it.
bool ReadRegistry(const Bytes& bytes) {
    platform::MemorySettingsStore store;
    testkit::ScopedServices services(platform::Services{.settings = &store});
    const std::string optionKey = std::string(kProductRegistryKey) + "\\Option";
    store.CreateKey(RegistryRoot::LocalMachine, kSetupProgramKey);
    store.CreateKey(RegistryRoot::LocalMachine, optionKey);
    platform::ByteReader reader(bytes.data(), bytes.size());
    while (!reader.AtEnd()) {
        const std::optional<uint8_t> index = reader.U8();
        const std::optional<uint8_t> type = reader.U8();
        const std::optional<uint16_t> length = reader.U16();
        if (!length) break;
        const uint8_t* data = reader.Bytes(*length);
        if (data == nullptr) break;
        const RegistryName& name = kRegistryNames[*index % kRegistryNameCount];
        platform::RegistryValue value;
        value.type = *type;
        value.data.assign(data, data + *length);
        store.SetValue(RegistryRoot::LocalMachine, name.optionKey ? optionKey : kProductRegistryKey,
                       name.name, value);
    }
    ResetSetupSettings();
    ReadSetupSettings();
    const SetupSettings& read = GetSetupSettings();
    const SetupSettings defaults;
    const bool taken = read.isVoodoo != defaults.isVoodoo || read.trilinearFilter != defaults.trilinearFilter ||
                       read.deviceName != defaults.deviceName || read.sound.soundMode != defaults.sound.soundMode ||
                       read.providerName != defaults.providerName;
    ResetSetupSettings();
    ResetClientStateForTests();
    GetClientState().LoadOptionsFromRegistry();
    return taken;
}

// ---- Map property table ----

std::vector<Bytes> MapPropertySeeds() {
    std::string grid = "// map properties\r\n/* rows of 27 */\r\n";
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 27; ++column) grid += std::to_string(row * 100 + column) + "\t";
        grid += "\r\n";
    }
    // More rows than the grid holds.
    std::string full;
    for (int row = 0; row < 31; ++row) {
        for (int column = 0; column < 27; ++column) full += "1 ";
        full += "\n";
    }
    return {TextBytes(grid), TextBytes(full), TextBytes("1 -2 +3 99999999999 x7 /\n/* open comment")};
}

// Accepted when the grid holds a value other than 0.
bool LoadMapProperties(const Bytes& bytes) {
    WriteDataFile("MapInfoTable.scp", bytes);
    ResetClientStateForTests();
    CMapPropertyMgr::CreateInstance();
    GetClientState().LoadMapInfoTable();
    bool read = false;
    for (int32_t row = 0; row < 30; ++row) {
        for (int32_t column = 0; column < 27; ++column) {
            read = read || CMapPropertyMgr::GetInstance()->GetProperty(row, column) != 0;
        }
    }
    CMapPropertyMgr::DestroyInstance();
    return read;
}

// ---- Start-up extras of the connection list ----

std::vector<Bytes> EtcInfoSeeds() {
    return {
        TextBytes("//loadingscreen#9#\r\nloadingscreen#3#weather#Rain#SNOW#unknown#"),
        TextBytes("event#1#loadingscreen#x#loadingscreen#-2#loadingscreen#99999999999#weather#a#"),
    };
}

// Read after the connection list; no list file exists here, so the built-in
// connection applies. An "event" entry adds an archive, so each run gets an
// archive set of its own. Accepted when a weather pair is read.
bool LoadEtcInfo(const Bytes& bytes) {
    WriteDataFile("etcinfo.txt", bytes);
    ScopedArchiveSet archives;
    testkit::ScriptedRandom random{5};
    testkit::FakeTextInput textInput;
    testkit::ScopedServices services(platform::Services{.random = &random, .textInput = &textInput});
    ResetClientInfoConfig();
    ClientInfoConfig("nosuchclientinfo.xml");
    const bool read = !g_mapEnvironment.m_weatherList.empty();
    ResetClientInfoConfig();
    DestroyLanguages();
    return read;
}

}  // namespace

// ---- Saved shop (the merchant store backup) ----

ITEM_RECORD SavedShopItem(int32_t index, int32_t itemId, int32_t count, int32_t price) {
    ITEM_RECORD item;
    item.m_index = index;
    item.SetItemId(itemId);
    item.m_count = count;
    item.m_identified = 1;
    item.m_price = price;
    return item;
}

// A vending shop of two apples' stacks and a refined sword with a card and
// two random options, as the client saves it; a shop with a double-byte
// title and no items; no shop saved.
std::vector<Bytes> SavedShopSeeds() {
    ITEM_RECORD sword = SavedShopItem(4, 1101, 1, 20'000'000);
    sword.m_refine = 7;
    sword.m_cards[0] = 4001;
    sword.m_optionCount = 2;
    sword.m_options[0] = ITEM_RANDOM_OPTION{1, 10, 0};
    sword.m_options[1] = ITEM_RANDOM_OPTION{-3, -20, 255};
    // The service's answer carries the record the save sent under "data".
    const auto answer = [](const std::string& saved) { return "{\"Type\":1," + saved.substr(1); };
    return {TextBytes(answer(CMCStoreInfoBackup::FormatRecord(
                "Fresh apples", {SavedShopItem(2, 512, 10, 25), SavedShopItem(3, 512, 30000, 0), sword}))),
            TextBytes(answer(CMCStoreInfoBackup::FormatRecord("\xB0\xA1\xB0\xA1 shop", {}))),
            TextBytes("{\"Type\":4}")};
}

// Reads the saved shop the merchant-store service answered and moves it
// into the vending set-up list, with every second saved item in the cart's
// mirror. Accepted when the answer was taken.
bool LoadSavedShop(const Bytes& bytes) {
    ResetClientStateForTests();
    CClientState& state = GetClientState();
    CMCStoreInfoBackup& backup = state.m_storeInfoBackup;
    AsyncWorkResult transferred;
    transferred.Set("good", true);
    backup.OnLoadComplete(transferred, std::string(bytes.begin(), bytes.end()));
    const bool accepted = backup.m_loaded;
    for (size_t n = 0; n < backup.m_items.size(); n += 2) {
        ITEM_RECORD inCart = backup.m_items[n];
        inCart.m_index = static_cast<int32_t>(n) + 2;
        state.AddMerchantMirrorItem(inCart, CMCStoreInfoBackup::kVendingKind, 0);
    }
    backup.ApplyToShopMakeList(false, static_cast<int32_t>(CMCStoreInfoBackup::kMaxItems));
    return accepted;
}

std::vector<FuzzTarget> ClientStateTargets() {
    return {
        {"gd", ChatBanSeedList, LoadChatBanLog},     {"party.lua", MiniPartySeeds, LoadMiniParty},
        {"option.lua", OptionSeeds, LoadOptionFile}, {"itemrecord", ItemRecordSeeds, ReadItemRecord},
        {"registry", RegistrySeeds, ReadRegistry},   {"scp", MapPropertySeeds, LoadMapProperties},
        {"etcinfo.txt", EtcInfoSeeds, LoadEtcInfo},  {"merchantstore.json", SavedShopSeeds, LoadSavedShop},
    };
}

}  // namespace fuzz
