#include "data/CPetEvolutionMgr.h"

CPetEvolutionMgr* CPetEvolutionMgr::s_instance = nullptr;

bool CPetEvolutionMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CPetEvolutionMgr();
    return true;
}

void CPetEvolutionMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
