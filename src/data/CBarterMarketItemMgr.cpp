#include "data/CBarterMarketItemMgr.h"

CBarterMarketItemMgr* CBarterMarketItemMgr::s_instance = nullptr;

bool CBarterMarketItemMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CBarterMarketItemMgr();
    return true;
}

void CBarterMarketItemMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
