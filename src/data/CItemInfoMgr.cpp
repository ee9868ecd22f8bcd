#include "data/CItemInfoMgr.h"

CItemInfoMgr* CItemInfoMgr::s_instance = nullptr;

bool CItemInfoMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CItemInfoMgr();
    return true;
}

void CItemInfoMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
