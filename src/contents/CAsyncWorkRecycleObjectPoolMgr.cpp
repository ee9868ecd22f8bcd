/*
 * Builds one recycle pool for each web work class and registers it under that class's kPoolName.
 * The constructor does all of this through AddPool and reports the outcome with SetOk. The base
 * class is given plain pointers, while m_pools keeps the ownership.
 */
#include "contents/CAsyncWorkRecycleObjectPoolMgr.h"

#include <new>

#include "contents/adventureragency/AdventurerAgencyWorks.h"
#include "contents/emblem/EmblemDataWorks.h"
#include "contents/twitter/CTwitterDataSendAsyncWork.h"
#include "contents/merchantstore/MCStoreInfoBackupWorks.h"
#include "contents/userdata/AccountLinkedUserDataWorks.h"
#include "contents/userdata/CharacterLinkedUserDataWorks.h"
#include "framework/NRecycleObjectPool.h"

CAsyncWorkRecycleObjectPoolMgr::CAsyncWorkRecycleObjectPoolMgr() {
    // The && chain stops at the first failure: later pools are not created, while earlier ones
    // stay registered and owned.
    const bool registered = AddPool<CAccountLinkedUserDataLoadAsyncWork>() &&
                            AddPool<CAccountLinkedUserDataSaveAsyncWork>() &&
                            AddPool<CCharacterLinkedUserDataLoadAsyncWork>() &&
                            AddPool<CCharacterLinkedUserDataSaveAsyncWork>() &&
                            AddPool<CLoadPartyListAsyncWork>() && AddPool<CLoadMyPartyAsyncWork>() &&
                            AddPool<CRegisterPartyAsyncWork>() && AddPool<CStopRecruitingAsyncWork>() &&
                            AddPool<CChangePartyMasterAsyncWork>() &&
                            AddPool<CEmblemDataDownloadAsyncWork>() && AddPool<CEmblemDataUploadAsyncWork>() &&
                            AddPool<CMCStoreInfoBackupLoadAsyncWork>() && AddPool<CMCStoreInfoBackupSaveAsyncWork>() &&
                            AddPool<CTwitterDataSendAsyncWork>();
    SetOk(registered);
}

// m_pools is destroyed before the base part, so a pointer the base still holds from RegisterPool
// dangles by then.
CAsyncWorkRecycleObjectPoolMgr::~CAsyncWorkRecycleObjectPoolMgr() = default;

template <typename Work>
bool CAsyncWorkRecycleObjectPoolMgr::AddPool() {
    std::unique_ptr<NRecycleObjectPool<Work>> pool(new (std::nothrow) NRecycleObjectPool<Work>(kReserveCount));
    // A refused pool is freed on return by its unique_ptr; moving an accepted one into m_pools
    // leaves the registered address unchanged.
    if (pool == nullptr || !RegisterPool(Work::kPoolName, pool.get())) return false;
    m_pools.push_back(std::move(pool));
    return true;
}
