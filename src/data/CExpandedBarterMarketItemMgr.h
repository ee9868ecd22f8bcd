#pragma once

// The expanded barter market item list; the game data managers add its items.
class CExpandedBarterMarketItemMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CExpandedBarterMarketItemMgr* GetInstance() { return s_instance; }

private:
    static CExpandedBarterMarketItemMgr* s_instance;
};
