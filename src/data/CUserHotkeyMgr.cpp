#include "data/CUserHotkeyMgr.h"

CUserHotkeyMgr* CUserHotkeyMgr::s_instance = nullptr;

bool CUserHotkeyMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CUserHotkeyMgr();
    return true;
}

void CUserHotkeyMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
