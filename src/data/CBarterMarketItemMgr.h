#pragma once

// The barter market item list; the game data managers add its items.
class CBarterMarketItemMgr {
public:
    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CBarterMarketItemMgr* GetInstance() { return s_instance; }

private:
    static CBarterMarketItemMgr* s_instance;
};
