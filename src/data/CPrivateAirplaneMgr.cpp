#include "data/CPrivateAirplaneMgr.h"

CPrivateAirplaneMgr* CPrivateAirplaneMgr::s_instance = nullptr;

bool CPrivateAirplaneMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CPrivateAirplaneMgr();
    return true;
}

void CPrivateAirplaneMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
