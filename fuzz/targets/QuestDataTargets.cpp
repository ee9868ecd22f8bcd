// The quest and reward data the client reads: the ongoing-quest payload of
// the replay snapshot and the data scripts of the achievement, attendance and
// pet evolution managers.

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/CClientState.h"
#include "data/CAchievementMgr.h"
#include "data/CCheckAttendanceMgr.h"
#include "data/CPetEvolutionMgr.h"
#include "data/CRenewQuestMgr.h"

namespace fuzz {

namespace {

// Writes `bytes` to `name` (with '/' separators) below the client folder,
// where the data scripts live.

// ---- Ongoing-quest snapshot payload ----

// A payload of two quests, the second with three hunts, written by the manager.
std::vector<Bytes> SnapshotSeeds() {
    ResetClientStateForTests();
    CRenewQuestMgr::CreateInstance();
    CRenewQuestMgr& manager = *CRenewQuestMgr::GetInstance();
    manager.QuestEntryFor(4).endYear = 2026;
    QuestInfoEntry& hunting = manager.QuestEntryFor(70);
    hunting.huntCount = 3;
    for (int k = 0; k < 3; ++k) {
        hunting.hunts[static_cast<size_t>(k)].huntIdent = 100 + k;
        std::strncpy(hunting.hunts[static_cast<size_t>(k)].monsterName, "Blobby", QuestHunt::kNameSize - 1);
    }
    Bytes payload(manager.OngoingSnapshotSize());
    manager.WriteOngoingSnapshot(payload);
    CRenewQuestMgr::DestroyInstance();
    return {payload, Bytes(4, 0)};
}

// Accepted when at least one quest came back; every entry keeps at most three hunts.
bool ReadSnapshot(const Bytes& bytes) {
    ResetClientStateForTests();
    CRenewQuestMgr::CreateInstance();
    CRenewQuestMgr& manager = *CRenewQuestMgr::GetInstance();
    manager.ReadOngoingSnapshot(bytes);
    bool accepted = !manager.GetOngoingList().empty();
    for (const auto& [questId, entry] : manager.GetOngoingList()) {
        if (entry.huntCount < 0 || entry.huntCount > QuestInfoEntry::kMaxHunts) std::abort();
        for (const QuestHunt& hunt : entry.hunts) {
            if (std::memchr(hunt.monsterName, 0, QuestHunt::kNameSize) == nullptr) std::abort();
        }
    }
    CRenewQuestMgr::DestroyInstance();
    return accepted;
}

// ---- Data scripts ----

// Precompiled chunks have their own target; damaged ones are never run.
bool IsPrecompiled(const Bytes& bytes) { return !bytes.empty() && bytes[0] == 0x1B; }

constexpr const char* kAchievementScript = R"(
InsertAchieveInfo(5, "Name", "text", "more", 10)
InsertAchieveResource(5, "kill", 3, 0)
InsertAchieveRewardItem(5, 501)
InsertAchieveRewardTitle(5, 20)
InsertAchieveRewardBuff(5, 3)
InsertAchieveUIType(5, 1, "star")
SetAchieveIDByTab(5, 3, 4)
function main() return true, "good" end
)";

constexpr const char* kAttendanceScript = R"(
InsertCheckAttendanceConfig(20261201, 20261231)
InsertCheckAttendanceReward(1, 501, 2)
InsertCheckAttendanceReward(2, "502", 1)
function main() return true, "good" end
)";

constexpr const char* kPetEvolutionScript = R"(
InsertEvolutionRecipeLGU(9001, 9002, 501, 1)
InsertEvolutionRecipeLGU(9001, 9002, 502, 2)
InsertPetAutoFeeding(9001)
function main() return true, "good" end
)";

// Runs the script as `file` through the manager's creation.
bool LoadScript(const Bytes& bytes, const char* file, const std::function<bool()>& create,
                const std::function<void()>& destroy) {
    if (IsPrecompiled(bytes)) return false;
    WriteClientFile(file, bytes);
    ResetClientStateForTests();
    const bool created = create();
    destroy();
    return created;
}

}  // namespace

std::vector<FuzzTarget> QuestDataTargets() {
    return {
        {"quest snapshot", SnapshotSeeds, ReadSnapshot},
        {"achievement script", [] { return std::vector<Bytes>{TextBytes(kAchievementScript)}; },
         [](const Bytes& bytes) {
             return LoadScript(bytes, "System/Achievement_list.lub", CAchievementMgr::CreateInstance,
                               CAchievementMgr::DestroyInstance);
         }},
        {"attendance script", [] { return std::vector<Bytes>{TextBytes(kAttendanceScript)}; },
         [](const Bytes& bytes) {
             return LoadScript(bytes, "System/CheckAttendance.lub", CCheckAttendanceMgr::CreateInstance,
                               CCheckAttendanceMgr::DestroyInstance);
         }},
        {"pet evolution script", [] { return std::vector<Bytes>{TextBytes(kPetEvolutionScript)}; },
         [](const Bytes& bytes) {
             return LoadScript(bytes, "System/PetEvolutionCln_van.lub", CPetEvolutionMgr::CreateInstance,
                               CPetEvolutionMgr::DestroyInstance);
         }},
    };
}

}  // namespace fuzz
