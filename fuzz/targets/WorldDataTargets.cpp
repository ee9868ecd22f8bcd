// The data scripts of the map info, tip box, private airship and town info
// managers, and the tip-of-the-day text file.

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/CClientState.h"
#include "data/CMapInfoMgr.h"
#include "data/CPrivateAirplaneMgr.h"
#include "data/CTipBoxMgr.h"
#include "data/CTownInfoMgr.h"
#include "data/TipOfTheDayStore.h"

namespace fuzz {

namespace {

// Writes `bytes` to `name` (with '/' separators) below the client folder
// itself, where the data scripts and the tip-of-the-day file live.

std::vector<Bytes> MapInfoSeeds() {
    return {
        TextBytes("AddMapDisplayName('prt.rsw', 'Lowmarsh', true)\n"
                  "AddMapSignName('prt.rsw', 'Welcome to', 'Lowmarsh')\n"
                  "AddMapBackgroundBmp('prt.rsw', 'prt_bg')\n"
                  "function main() return true, 'good' end\n")};
}

// Accepted when the script loaded and named the map.
bool LoadMapInfo(const Bytes& bytes) {
    WriteClientFile("System/mapInfo_van.lub", bytes);
    CMapInfoMgr::DestroyInstance();
    CMapInfoMgr::CreateInstance();
    CMapInfoMgr& manager = *CMapInfoMgr::GetInstance();
    const bool loaded = manager.LoadScript();
    const bool named = manager.FindMapInfo("prt.rsw") != nullptr;
    CMapInfoMgr::DestroyInstance();
    return loaded && named;
}

std::vector<Bytes> TipBoxSeeds() {
    return {
        TextBytes("AddTip(1, 'First tip', 1, 'tipdog')\nAddImgcoord(1, 5, 100)\n"
                  "AddPage(1, 'line\\\\nnext')\nAddPageEx(1, 6, 1, 2, 3, 4, 5, 2.5)\n"
                  "function main() return true, 'good' end\n")};
}

// Accepted when the script loaded and the tip has a page.
bool LoadTipBox(const Bytes& bytes) {
    WriteClientFile("System/tipbox.lua", bytes);
    CTipBoxMgr::DestroyInstance();
    CTipBoxMgr::CreateInstance();
    CTipBoxMgr& manager = *CTipBoxMgr::GetInstance();
    const bool loaded = manager.LoadScript();
    const bool paged = !manager.GetTip(1).pages.empty();
    manager.SearchTips("tip");
    CTipBoxMgr::DestroyInstance();
    return loaded && paged;
}

std::vector<Bytes> AirplaneSeeds() {
    return {
        TextBytes("InsertStartableMap('lowmarsh')\nInsertEndableMap('tarrow')\n"
                  "InsertNeedItem(7200, 'Ticket')\nfunction main() return true, 'good' end\n")};
}

// Accepted when the script loaded (the manager exists).
bool LoadAirplane(const Bytes& bytes) {
    WriteClientFile("System/PrivateAirplane_Vantor.lub", bytes);
    CPrivateAirplaneMgr::DestroyInstance();
    const bool loaded = CPrivateAirplaneMgr::CreateInstance();
    CPrivateAirplaneMgr::DestroyInstance();
    return loaded;
}

std::vector<Bytes> TownInfoSeeds() {
    return {
        TextBytes("AddTownInfo('lowmarsh', 'Tool Shop', 134, 221, 0)\n"
                  "AddTownInfo('lowmarsh', 'Warp', 150, 40, 8)\nfunction main() return true, 'good' end\n")};
}

// Accepted when the script loaded and added a marker.
bool LoadTownInfo(const Bytes& bytes) {
    WriteClientFile("System/Towninfo.lub", bytes);
    CTownInfoMgr::DestroyInstance();
    CTownInfoMgr::CreateInstance();
    CTownInfoMgr& manager = *CTownInfoMgr::GetInstance();
    const bool loaded = manager.LoadScript();
    const bool marked = !manager.GetTownInfo("lowmarsh", 0).icon.empty();
    CTownInfoMgr::DestroyInstance();
    return loaded && marked;
}

std::vector<Bytes> TipOfTheDaySeeds() { return {TextBytes("first line\r\nsecond#another tip#\ndropped")}; }

// Accepted when the file held a tip.
bool LoadTipOfTheDay(const Bytes& bytes) {
    WriteClientFile("tipOfTheday.txt", bytes);
    GetClientState().m_serviceType = 0;
    TipOfTheDayStore& store = TipOfTheDayStore::GetInstance();
    store.Reset();
    const int32_t count = store.GetCount();
    store.GetTip(count);
    store.Reset();
    return count > 0;
}

}  // namespace

std::vector<FuzzTarget> WorldDataTargets() {
    return {
        {"mapInfo_van.lub", MapInfoSeeds, LoadMapInfo},
        {"tipbox.lua", TipBoxSeeds, LoadTipBox},
        {"PrivateAirplane_Vantor.lub", AirplaneSeeds, LoadAirplane},
        {"Towninfo.lub", TownInfoSeeds, LoadTownInfo},
        {"tipOfTheday.txt", TipOfTheDaySeeds, LoadTipOfTheDay},
    };
}

}  // namespace fuzz
