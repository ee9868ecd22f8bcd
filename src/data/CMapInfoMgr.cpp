#include "data/CMapInfoMgr.h"

CMapInfoMgr* CMapInfoMgr::s_instance = nullptr;

bool CMapInfoMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CMapInfoMgr();
    return true;
}

void CMapInfoMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
