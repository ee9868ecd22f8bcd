#include "data/CAchievementMgr.h"

CAchievementMgr* CAchievementMgr::s_instance = nullptr;

bool CAchievementMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CAchievementMgr();
    return true;
}

void CAchievementMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
