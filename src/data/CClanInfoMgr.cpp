/*
 * Makes and frees the single clan record. CreateInstance empties it before it sets m_ready, and
 * Clear leaves m_ready alone, so a record without a clan still counts as ready.
 */
#include "data/CClanInfoMgr.h"

#include <new>

bool CClanInfoMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new (std::nothrow) CClanInfoMgr();
    if (s_instance == nullptr) return false;
    s_instance->Clear();
    s_instance->m_ready = true;
    return true;
}

void CClanInfoMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CClanInfoMgr::Clear() {
    m_clanName.clear();
    m_clanMaster.clear();
    m_clanText.clear();
    m_counter1 = 0;
    m_counter2 = 0;
    m_clanId = 0;
    m_hasClan = false;
    m_relationNames.clear();
}
