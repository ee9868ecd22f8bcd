/*
 * Turns a hunt objective into its display text and sends the request that changes a quest's active
 * state. A caller takes the label from HuntLabel and hands it to HuntLine, which adds the
 * progress. Both build formatted text through one checked helper that gives an empty string when
 * formatting fails.
 */
#include "ui/windows/feature1/QuestWindowAids.h"

#include <algorithm>
#include <vector>

#include "data/CRenewQuestMgr.h"
#include "data/QuestInfoEntry.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"

namespace questwnd {

namespace {

std::string FormatQuestText(const char* format, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, format, args).IsOk()) text.clear();
    return text;
}

std::string HuntName(const QuestHunt& hunt) {
    // The array may hold a name with no closing zero: the search ends at kNameSize and the whole
    // array is then the name.
    const char* end = std::find(hunt.monsterName, hunt.monsterName + QuestHunt::kNameSize, '\0');
    return std::string(hunt.monsterName, end);
}

}  // namespace

std::string HuntLabel(const QuestHunt& hunt) {
    if (hunt.monsterId == QuestHunt::kAnyMonster)
        return CRenewQuestMgr::MakeConditionText(hunt.conditionFlags, hunt.minLevel, hunt.maxLevel);
    const std::string name = HuntName(hunt);
    const int32_t minimum = hunt.minLevel;
    const int32_t maximum = hunt.maxLevel;
    // Once this has passed, at most one bound is 0. Levels 0 and 30 give "Lv.30▼", 10 and 0 give
    // "Lv.10▲", 10 and 30 give "Lv.10~Lv.30".
    if (minimum < 0 || maximum < 0 || (minimum == 0 && maximum == 0)) return name;
    if (minimum == 0) return FormatQuestText("%s Lv.%d▼", {name.c_str(), maximum});
    if (maximum == 0) return FormatQuestText("%s Lv.%d▲", {name.c_str(), minimum});
    return FormatQuestText("%s Lv.%d~Lv.%d", {name.c_str(), minimum, maximum});
}

std::string HuntLine(const std::string& label, const QuestHunt& hunt) {
    if (hunt.requiredCount <= 0) return label;
    if (hunt.currentCount == hunt.requiredCount)
        return FormatQuestText("%s ( %s )", {label.c_str(), MsgStr(kMsgStrHuntDone)});
    return FormatQuestText("%s ( %d / %d )", {label.c_str(), static_cast<int32_t>(hunt.currentCount),
                                              static_cast<int32_t>(hunt.requiredCount)});
}

void SendActiveStateRequest(uint32_t questId, uint8_t active) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    const int32_t length = connection->GetPacketSize(kActiveStatePacket);
    if (length <= 0) return;
    platform::ByteWriter writer;
    writer.U16(kActiveStatePacket);
    writer.U32(questId);
    writer.U8(active);
    std::vector<uint8_t> bytes = writer.Bytes();
    // The fields take 2 + 4 + 1 = 7 bytes; a longer table length is filled up with zeros.
    bytes.resize(static_cast<size_t>(length));
    connection->Send(length, bytes.data());
}

}  // namespace questwnd
