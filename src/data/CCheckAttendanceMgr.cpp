#include "data/CCheckAttendanceMgr.h"

CCheckAttendanceMgr* CCheckAttendanceMgr::s_instance = nullptr;

bool CCheckAttendanceMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CCheckAttendanceMgr();
    return true;
}

void CCheckAttendanceMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
