#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/ItemDesc.h"

struct lua_State;

// The item data of the item info script "System/iteminfo_Van.lub": names,
// resource names and description lines of both states, card slots, view
// class, costume flag and effect number per item id. The item table copies
// it when the item text files are absent.
class CItemInfoMgr {
public:
    static constexpr const char* kScriptName = "System/iteminfo_Van.lub";

    // One item of the script.
    class lcData {
    public:
        lcData() = default;
        virtual ~lcData() = default;
        lcData(const lcData&) = default;
        lcData& operator=(const lcData&) = default;
        lcData(lcData&&) = default;
        lcData& operator=(lcData&&) = default;

        std::string unidentifiedDisplayName;
        std::string unidentifiedResName;
        std::vector<std::string> unidentifiedDescLines;
        std::string identifiedDisplayName;
        std::string identifiedResName;
        std::vector<std::string> identifiedDescLines;
        int32_t slotCount = 0;
        int32_t classNum = 0;
        int32_t isCostume = 0;
        int32_t effectInfo = 0;
    };

    // True when the manager was made; false when one exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CItemInfoMgr* GetInstance() { return s_instance; }

    virtual ~CItemInfoMgr() = default;
    CItemInfoMgr(const CItemInfoMgr&) = delete;
    CItemInfoMgr& operator=(const CItemInfoMgr&) = delete;

    // Runs the script in a state of its own and collects what its callbacks
    // add. A load, run or `main` failure is shown in a box titled
    // "CItemInfoMgr" and gives false; entries added before it stay.
    bool LoadScript();
    // Copies names, resource names, lines (appended), slot count and view
    // class of every entry into the item table, inserting missing ids.
    void SetItemInfo(std::map<int32_t, ITEM_DESC>& table) const;
    // The costume flag of an item id; an unknown id gets an empty entry.
    int32_t IsCostume(int32_t itemId);
    // The effect number of an item id; -1 when the script never named it.
    int32_t GetEffectInfo(int32_t itemId) const;

    const std::map<int32_t, lcData>& GetItems() const { return m_items; }

private:
    CItemInfoMgr() = default;

    // The script's callbacks: each answers true and "good", or false and the
    // text of the first bad argument (checked from the last one).
    static int AddItem(lua_State* state);
    static int AddItemUnidentifiedDesc(lua_State* state);
    static int AddItemIdentifiedDesc(lua_State* state);
    static int AddItemEffectInfo(lua_State* state);
    static int AddItemIsCostume(lua_State* state);

    std::map<int32_t, lcData> m_items;

    static CItemInfoMgr* s_instance;
};
