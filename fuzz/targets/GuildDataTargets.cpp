// Data the guild and monster managers read: the champion monster script,
// the guild tips file and the ranking packet that the ranking task prints.

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "data/CChampionMonsterMgr.h"
#include "data/CGuildInfoStore.h"
#include "data/CShowRankingScheduler.h"
#include "platform/ByteStream.h"
#include "ui/UIWindowMgr.h"

namespace fuzz {

namespace {

// Writes `bytes` to `name` (with '/' separators) below the client folder itself.

// ---- Champion monster script ----

std::vector<Bytes> ChampionScriptSeeds() {
    return {TextBytes("AddItem(1002, 1.5)\nAddEffect(1002, 40)\nAddEffect(1002, 41)\nAddItem(1003, 2)\n"
                      "function main() return true, \"good\" end\n"),
            TextBytes("function main() return false, \"bad\" end\n")};
}

bool LoadChampionScript(const Bytes& bytes) {
    WriteClientFile(CChampionMonsterMgr::kScriptName, bytes);
    CChampionMonsterMgr::CreateInstance();
    const bool loaded = CChampionMonsterMgr::GetInstance()->LoadScript();
    CChampionMonsterMgr::DestroyInstance();
    return loaded;
}

// ---- Guild tips ----

std::vector<Bytes> GuildTipSeeds() { return {TextBytes("first line\r\nsecond line\r\n#one more\n#tail")}; }

bool LoadGuildTips(const Bytes& bytes) {
    WriteClientFile(GuildTipStore::kFileName, bytes);
    GuildTipStore store;
    return !store.GetTips().empty();
}

// ---- Ranking packet ----

std::vector<Bytes> RankingSeeds() {
    platform::ByteWriter packet;
    packet.U16(CShowRankingScheduler::kPacketRanking);
    packet.U16(2);
    for (uint32_t rank = 0; rank < 10; ++rank) packet.U32(rank < 3 ? 150000 + rank : 0);
    for (uint32_t rank = 0; rank < 10; ++rank) packet.U32(1000 - rank * 100);
    packet.U32(0x80000000u);
    return {packet.Bytes()};
}

// Prints the ranking as the task does once its names are due.
bool PrintRanking(const Bytes& bytes) {
    CShowRankingScheduler task(0, 1, CSchedule::kRepeating);
    task.m_timeout = 3;
    task.SetPacket(bytes.data(), bytes.size());
    task.Run(3);
    const bool printed = !g_windowMgr.TakePendingChatLines().empty();
    return printed;
}

}  // namespace

std::vector<FuzzTarget> GuildDataTargets() {
    return {
        {"monster_size_effect", ChampionScriptSeeds, LoadChampionScript},
        {"GuildTip.txt", GuildTipSeeds, LoadGuildTips},
        {"ranking", RankingSeeds, PrintRanking},
    };
}

}  // namespace fuzz
