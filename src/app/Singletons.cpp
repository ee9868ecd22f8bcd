/*
 * Builds the client's managers from an ordered table of named steps and takes them down again
 * through a separate hand-written list. CreateSingletons walks the table, traces each step's text
 * before running it and stops at the first step that answers false. Failed data loads only show a
 * message or go untested, so they do not end the chain. DestroySingletons keeps an order of its
 * own, which is not the reverse of the table: it removes a few managers, drains and stops the
 * asynchronous workers, then removes the rest. A manager added to the table therefore needs its
 * own line there too.
 */
#include "app/Singletons.h"

#include <functional>
#include <memory>
#include <vector>

#include "actor/CUIResourceMgr.h"
#include "app/CClientState.h"
#include "framework/ErrorMsg.h"
#include "app/WinMain.h"
#include "contents/CAsyncWorkRecycleObjectPoolMgr.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "contents/curl/CCURLMgr.h"
#include "contents/emblem/CEmblemDataMgr.h"
#include "contents/twitter/CTwitterDataMgr.h"
#include "contents/userdata/CAccountLinkedUserDataMgr.h"
#include "contents/userdata/CCharacterLinkedUserDataMgr.h"
#include "contents/whisperblock/CWhisperBlockMgr.h"
#include "data/CChampionMonsterMgr.h"
#include "data/CClanInfoMgr.h"
#include "data/CGuildMgr.h"
#include "data/CMapPropertyMgr.h"
#include "data/CPlayerNameDictionary.h"
#include "data/CRenewQuestMgr.h"
#include "data/CSpriteDataInfoMgr.h"
#include "data/CTownInfoMgr.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "framework/CAsyncWorkMgr.h"
#include "framework/CConfigMgr.h"
#include "framework/CPacketKeyGen.h"
#include "framework/CSoundMgr.h"
#include "framework/NMessageMgr.h"
#include "data/CCooltimerMgr.h"
#include "framework/CTimeScheduler.h"
#include "platform/MessageBoxes.h"
#include "ui/CTagMgr.h"
#include "ui/windows/feature1/CConnectSnsMgr.h"
#include "ui/windows/feature1/CQuoroSystemMgr.h"
#include "ui/windows/feature1/CRoulletteMgr.h"
#include "ui/windows/feature1/CSignBoardMgr.h"
#include "ui/windows/feature2/UIRequestJoinPartyMgr.h"
#include "ui/windows/guild/CEntryQueueMgr.h"

namespace {

// Handed over when CAsyncWorkMgr is created; the workers are started by a later step of their own.
constexpr uint32_t kAsyncWorkerCount = 2;

// One link of the chain. An answer of false from `run` ends the whole chain, so a step whose
// failure can be tolerated has to answer true itself.
struct ChainStep {
    const char* text;  // shown when the step fails; also its name in the trace
    std::function<bool()> run;
};

// Creates the manager and runs its load; a failed load shows `loadError` and
// the chain goes on. The creation itself is not tested.
template <typename Manager, typename Load>
bool CreateAndLoad(Load load, const char* loadError) {
    // The answer of CreateInstance is dropped on purpose of the tolerant path: a manager that was
    // not made shows up as null below and gives the same message as a failed load. The null test
    // must stay first, since `load` dereferences the pointer.
    Manager::CreateInstance();
    Manager* manager = Manager::GetInstance();
    if (manager == nullptr || !load(*manager)) ErrorMsg(loadError, platform::MB_OK);
    // Always true, so a step built on this helper cannot end the chain; code that uses such a
    // manager later cannot take its data as loaded.
    return true;
}

// Needs the CAsyncWorkMgr step before it. With no manager it answers false, which ends the chain
// just as a failed Start does.
bool StartAsyncWorkers() {
    CAsyncWorkMgr* manager = InstanceCAsyncWorkMgr();
    return manager != nullptr && manager->Start();
}

// Only a failed creation ends the chain here; Load runs right after it and its outcome is not
// looked at.
bool CreateSignBoards() {
    if (!CSignBoardMgr::CreateInstance()) return false;
    CSignBoardMgr::GetInstance()->Load();
    return true;
}

// Fills a table of the client state rather than making a singleton, so it has no counterpart in
// DestroySingletons. It answers true whatever the load did.
bool ReadMapProperties() {
    GetClientState().LoadMapInfoTable();
    return true;
}

// The table is a local static, built on the first call and shared by later ones. The order of the
// rows is the order of creation, so moving a row changes which managers exist when a later step
// runs.
const std::vector<ChainStep>& ChainSteps() {
    static const std::vector<ChainStep> steps = {
        {"CConfigMgr::CreateInstance()", [] { return CConfigMgr::CreateInstance(); }},
        {"CReassemblyPacketMgr::CreateInstance()", [] { return CReassemblyPacketMgr::CreateInstance(); }},
        {"CEffectMgr::CreateInstance()", [] { return CEffectMgr::CreateInstance(); }},
        {"CEffectMemoryMgr::CreateInstance()", [] { return CEffectMemoryMgr::CreateInstance(); }},
        {"CEntryQueueMgr::CreateInstance()", [] { return CEntryQueueMgr::CreateInstance(); }},
        {"CTimeScheduler::CreateInstance()", [] { return CTimeScheduler::CreateInstance(); }},
        {"CUIResourceMgr::CreateInstance()", [] { return CUIResourceMgr::CreateInstance(); }},
        {"CTownInfoMgr::CreateInstance()",
         [] {
             // For example, when LoadScript answers false, "TownInfo file Init" is shown and the
             // chain still goes on to CCooltimerMgr.
             return CreateAndLoad<CTownInfoMgr>([](CTownInfoMgr& manager) { return manager.LoadScript(); },
                                                "TownInfo file Init");
         }},
        {"CCooltimerMgr::CreateInstance()", [] { return CCooltimerMgr::CreateInstance(); }},
        {"CRenewQuestMgr::CreateInstance()",
         [] {
             // Unlike the steps made with CreateAndLoad, a failed creation is fatal here, while
             // the script load reports nothing to the chain.
             if (!CRenewQuestMgr::CreateInstance()) return false;
             CRenewQuestMgr::GetInstance()->LoadScripts();
             return true;
         }},
        {"CClanInfoMgr::CreateInstance()", [] { return CClanInfoMgr::CreateInstance(); }},
        {"CChampionMonsterMgr::CreateInstance()",
         [] {
             return CreateAndLoad<CChampionMonsterMgr>(
                 [](CChampionMonsterMgr& manager) { return manager.LoadScript(); }, "ChampionMonster file Init");
         }},
        {"CSpriteDataInfoMgr::CreateInstance()",
         [] {
             return CreateAndLoad<CSpriteDataInfoMgr>([](CSpriteDataInfoMgr& manager) { return manager.Init(); },
                                                      "CSpriteDataInfoMgr file Init");
         }},
        {"CMapPropertyMgr::CreateInstance()", [] { return CMapPropertyMgr::CreateInstance(); }},
        {"MapInfoTable.scp", ReadMapProperties},
        {"CQuoroSystemMgr::CreateInstance()", [] { return CQuoroSystemMgr::CreateInstance(); }},
        {"CRoulletteMgr::CreateInstance()", [] { return CRoulletteMgr::CreateInstance(); }},
        {"CCURLMgr::CreateInstance()", [] { return CCURLMgr::CreateInstance(); }},
        {"CAccountLinkedUserDataMgr::CreateInstance()", [] { return CAccountLinkedUserDataMgr::CreateInstance(); }},
        {"CCharacterLinkedUserDataMgr::CreateInstance()",
         [] { return CCharacterLinkedUserDataMgr::CreateInstance(); }},
        {"CTwitterDataMgr::CreateInstance()", [] { return CTwitterDataMgr::CreateInstance(); }},
        {"NMessageMgr::CreateInstance()", [] { return NMessageMgr::CreateInstance(); }},
        {"CAsyncWorkMgr::CreateInstance()",
         [] {
             // The new manager receives the recycle pool through a unique_ptr, so this step keeps
             // no hold on it. Creating and starting are two rows so that a failure of either is
             // reported under its own text.
             return CAsyncWorkMgr::CreateInstance(kAsyncWorkerCount,
                                                  std::make_unique<CAsyncWorkRecycleObjectPoolMgr>());
         }},
        {"InstanceCAsyncWorkMgr()->Start()", StartAsyncWorkers},
        {"CWhisperBlockMgr::CreateInstance()", [] { return CWhisperBlockMgr::CreateInstance(); }},
        {"CPlayerNameDictionary::CreateInstance()", [] { return CPlayerNameDictionary::CreateInstance(); }},
        {"CGuildMgr::CreateInstance()", [] { return CGuildMgr::CreateInstance(); }},
        {"CEmblemDataMgr::CreateInstance()", [] { return CEmblemDataMgr::CreateInstance(); }},
        {"CTagMgr::CreateInstance()", [] { return CTagMgr::CreateInstance(); }},
        {"CConnectSnsMgr::CreateInstance()", [] { return CConnectSnsMgr::CreateInstance(); }},
        {"CSignBoardMgr::CreateInstance()", CreateSignBoards},
        {"CAdventurerAgencyMgr::CreateInstance()", [] { return CAdventurerAgencyMgr::CreateInstance(); }},
        {"UIRequestJoinPartyMgr::CreateInstance()", [] { return UIRequestJoinPartyMgr::CreateInstance(); }},
    };
    return steps;
}

// A failed chain leaves its singletons alive, but not the worker threads:
// they would run on while the process ends.
void StopAsyncWorkers() {
    // The null test matters because the chain can fail before the CAsyncWorkMgr step, for instance
    // at CConfigMgr, when there is no manager to stop.
    if (CAsyncWorkMgr* manager = InstanceCAsyncWorkMgr()) manager->Stop();
}

// Part of the wait condition in DestroySingletons. A missing manager counts as nothing pending, so
// it cannot hold up the shut-down.
bool HasPendingAccountSave() {
    const CAccountLinkedUserDataMgr* manager = CAccountLinkedUserDataMgr::GetInstance();
    return manager != nullptr && manager->GetPendingSaveCount() > 0;
}

// Runs a DestroyInstance and notes it in the start-up trace.
void Destroy(const char* name, void (*destroy)()) {
    // The name is traced after the removal, the opposite of CreateSingletons. If a removal hangs,
    // the last name in the trace is the one that finished before it, not the one at work.
    destroy();
    TraceStartupStep(name);
}

}  // namespace

// Stops at the first false and undoes nothing but the workers. Calling it again would run every
// step from the start, as no progress is remembered.
SingletonChainResult CreateSingletons() {
    for (const ChainStep& step : ChainSteps()) {
        // Traced before the step runs, so a step that hangs or crashes is the last one named in
        // the trace.
        TraceStartupStep(step.text);
        if (!step.run()) {
            // Done for any failing step, whether or not the workers were started yet;
            // StopAsyncWorkers copes with a missing manager.
            StopAsyncWorkers();
            return {false, step.text};
        }
    }
    return {true, "good"};
}

// The order is written out by hand. CConfigMgr, made first, goes late, yet CAdventurerAgencyMgr
// and UIRequestJoinPartyMgr, made last, go after it. CSoundMgr is removed here although no step of
// the chain makes it.
void DestroySingletons() {
    // This manager and the five after it are removed while the workers are still running.
    Destroy("CSignBoardMgr::DestroyInstance", CSignBoardMgr::DestroyInstance);
    Destroy("CConnectSnsMgr::DestroyInstance", CConnectSnsMgr::DestroyInstance);
    Destroy("CTagMgr::DestroyInstance", CTagMgr::DestroyInstance);
    Destroy("CEmblemDataMgr::DestroyInstance", CEmblemDataMgr::DestroyInstance);
    Destroy("CGuildMgr::DestroyInstance", CGuildMgr::DestroyInstance);
    Destroy("CPlayerNameDictionary::DestroyInstance", CPlayerNameDictionary::DestroyInstance);

    // Finished saves are still completed here on the main thread, for up to
    // about 3 seconds, before the workers stop. A save can only still finish
    // while the workers hold work: once every posted work has been completed
    // there is nothing left to wait for.
    if (CAsyncWorkMgr* manager = InstanceCAsyncWorkMgr()) {
        // Waiting goes on only while both parts hold. With one save pending and work still held it
        // continues; with that save pending but no work left, or with no save pending, it ends.
        // CAccountLinkedUserDataMgr must still exist here, because the condition reads its count.
        manager->DrainResponses(
            [manager] { return HasPendingAccountSave() && manager->HasUncompletedWork(); });
        TraceStartupStep("NAsyncWorkMgr::ProcessResponses");
        // Comes after the drain, since a save still held by a worker could not finish once the
        // workers are stopped.
        manager->Stop();
        TraceStartupStep("NAsyncWorkMgr::Stop");
    }

    Destroy("CWhisperBlockMgr::DestroyInstance", CWhisperBlockMgr::DestroyInstance);
    // Removed only after Stop above, so the manager does not go away under running workers.
    Destroy("CAsyncWorkMgr::DestroyInstance", CAsyncWorkMgr::DestroyInstance);
    Destroy("NMessageMgr::DestroyInstance", NMessageMgr::DestroyInstance);
    Destroy("CAccountLinkedUserDataMgr::DestroyInstance", CAccountLinkedUserDataMgr::DestroyInstance);
    Destroy("CCharacterLinkedUserDataMgr::DestroyInstance", CCharacterLinkedUserDataMgr::DestroyInstance);
    Destroy("CTwitterDataMgr::DestroyInstance", CTwitterDataMgr::DestroyInstance);
    Destroy("CCURLMgr::DestroyInstance", CCURLMgr::DestroyInstance);
    Destroy("CRoulletteMgr::DestroyInstance", CRoulletteMgr::DestroyInstance);
    Destroy("CQuoroSystemMgr::DestroyInstance", CQuoroSystemMgr::DestroyInstance);
    Destroy("CMapPropertyMgr::DestroyInstance", CMapPropertyMgr::DestroyInstance);
    Destroy("CSpriteDataInfoMgr::DestroyInstance", CSpriteDataInfoMgr::DestroyInstance);
    Destroy("CChampionMonsterMgr::DestroyInstance", CChampionMonsterMgr::DestroyInstance);
    Destroy("CClanInfoMgr::DestroyInstance", CClanInfoMgr::DestroyInstance);
    Destroy("CRenewQuestMgr::DestroyInstance", CRenewQuestMgr::DestroyInstance);
    Destroy("CCooltimerMgr::DestroyInstance", CCooltimerMgr::DestroyInstance);
    Destroy("CTownInfoMgr::DestroyInstance", CTownInfoMgr::DestroyInstance);
    Destroy("CUIResourceMgr::DestroyInstance", CUIResourceMgr::DestroyInstance);
    Destroy("CTimeScheduler::DestroyInstance", CTimeScheduler::DestroyInstance);
    Destroy("CEntryQueueMgr::DestroyInstance", CEntryQueueMgr::DestroyInstance);
    Destroy("CEffectMemoryMgr::DestroyInstance", CEffectMemoryMgr::DestroyInstance);
    Destroy("CEffectMgr::DestroyInstance", CEffectMgr::DestroyInstance);
    Destroy("CReassemblyPacketMgr::DestroyInstance", CReassemblyPacketMgr::DestroyInstance);
    Destroy("CConfigMgr::DestroyInstance", CConfigMgr::DestroyInstance);
    Destroy("CAdventurerAgencyMgr::DestroyInstance", CAdventurerAgencyMgr::DestroyInstance);
    Destroy("UIRequestJoinPartyMgr::DestroyInstance", UIRequestJoinPartyMgr::DestroyInstance);
    Destroy("CSoundMgr::DestroyInstance", CSoundMgr::DestroyInstance);
}
