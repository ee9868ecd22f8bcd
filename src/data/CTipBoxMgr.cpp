#include "data/CTipBoxMgr.h"

CTipBoxMgr* CTipBoxMgr::s_instance = nullptr;

bool CTipBoxMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CTipBoxMgr();
    return true;
}

void CTipBoxMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
