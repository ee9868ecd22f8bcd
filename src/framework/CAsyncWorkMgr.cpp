#include "framework/CAsyncWorkMgr.h"

#include <new>

CAsyncWorkMgr* CAsyncWorkMgr::s_instance = nullptr;

bool CAsyncWorkMgr::CreateInstance(uint32_t workerCount) {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CAsyncWorkMgr(workerCount);
    if (s_instance == nullptr) return false;
    if (!s_instance->IsOk()) {
        DestroyInstance();
        return false;
    }
    return true;
}

void CAsyncWorkMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CAsyncWorkMgr* InstanceCAsyncWorkMgr() { return CAsyncWorkMgr::s_instance; }

CAsyncWorkMgr::CAsyncWorkMgr(uint32_t workerCount) : NAsyncWorkMgr(workerCount) {}
