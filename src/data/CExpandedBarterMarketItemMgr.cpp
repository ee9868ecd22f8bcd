#include "data/CExpandedBarterMarketItemMgr.h"

CExpandedBarterMarketItemMgr* CExpandedBarterMarketItemMgr::s_instance = nullptr;

bool CExpandedBarterMarketItemMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CExpandedBarterMarketItemMgr();
    return true;
}

void CExpandedBarterMarketItemMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
