// The player's achievement progress, tracked and new achievements, and the
// tracing list of the achievement tracing window.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/CAchievementMgr.h"
#include "platform/LocalTime.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"

namespace {

// Keeps the player's achievement records in a map keyed by id and derives from it the text lines
// shown for traced achievements. UpdateAchievement writes that map, and the lookups, the score
// ranking, the reward list and the trace lines read it. A trace entry holds its own copy of state
// and text, made when tracing is switched on, so a map update reaches it only through a later call
// of BuildAchievementTraceLines. The tracked, new, rewarded and notice lists sit beside the map
// and refuse duplicates.
constexpr size_t kMaxTracedAchievements = 3;
// Longest objective text of a trace line, in bytes.
constexpr size_t kTraceLineWidth = 40;
constexpr int32_t kMsgTooManyTraced = 2680;
constexpr uint32_t kTooManyTracedColour = 0x64FFFF;
constexpr int kAchievementListWnd = 10;
constexpr int kMsgAchievementRefresh = 60;

// Kind 0: the objective is done once its progress is above 0.
AchievementTraceLine MakeOnceLine(const std::string& name, int32_t progress) {
    AchievementTraceLine line;
    // The limit applies to the name alone: a 50-byte name keeps 40 bytes, and the line comes to 45
    // with the leading "- " and the dots.
    line.m_text =
        name.size() > kTraceLineWidth ? "- " + name.substr(0, kTraceLineWidth) + "..." : "- " + name;
    line.m_done = progress > 0 ? 1 : 0;
    return line;
}

// Kind 1: the objective counts up to its target; the counter stays whole and
// the name is cut to make room for it.
AchievementTraceLine MakeCounterLine(const std::string& name, int32_t progress, int32_t target) {
    const std::string counter = "(" + std::to_string(progress) + "/" + std::to_string(target) + ")";
    AchievementTraceLine line;
    if (name.size() + counter.size() <= kTraceLineWidth) {
        line.m_text = "- " + name + " " + counter;
    } else {
        // With the counter "(12/100)", 8 bytes long, a 35-byte name exceeds the limit and is cut
        // to 32 bytes. Two 32-bit numbers make a counter of at most 25 bytes, so at least 15 bytes
        // remain for the name. The size test keeps the unsigned subtraction from wrapping.
        const size_t keep = counter.size() < kTraceLineWidth ? kTraceLineWidth - counter.size() : 0;
        line.m_text = "- " + name.substr(0, keep) + "..." + counter;
    }
    // Needs exact equality, where kind 0 accepts any progress above 0: (2/3) is open, (3/3) is
    // done.
    line.m_done = progress == target ? 1 : 0;
    return line;
}

}  // namespace

void CClientState::SplitDate(int32_t stamp, int16_t& year, int16_t& month, int16_t& day) {
    // A negative stamp is treated as 0. The date becomes 0/0/0 only when the break-down itself
    // gives no result.
    const std::optional<platform::LocalDateTime> local = platform::BreakDownLocalTime(std::max(stamp, 0));
    year = local ? static_cast<int16_t>(local->year) : 0;
    month = local ? static_cast<int16_t>(local->month) : 0;
    day = local ? static_cast<int16_t>(local->day) : 0;
}

void CClientState::UpdateAchievement(const AchievementUpdate& record) {
    // Creates the record on the first update of an id; later updates overwrite it in place, the
    // whole progress list included.
    AchievementState& state = m_achievementMap[record.m_id];
    state.m_achieved = record.m_achieved;
    state.m_state = record.m_state;
    state.m_progress = record.m_progress;
    state.m_timeStamp = record.m_timeStamp;
    state.m_score = record.m_score;
    // The date fields are derived here from the same stamp, so they stay in step with m_timeStamp.
    SplitDate(record.m_timeStamp, state.m_year, state.m_month, state.m_day);
}

// An unknown id gives a default state and is not added to the map, so the result alone does not
// tell a missing record from an untouched one.
AchievementState CClientState::GetAchievementInfo(int32_t achievementId) const {
    const auto found = m_achievementMap.find(achievementId);
    return found != m_achievementMap.end() ? found->second : AchievementState{};
}

// Both answers are 0 while fewer achievements are achieved.
void CClientState::GetTopTwoAchievements(int32_t& second, int32_t& first) const {
    first = 0;
    second = 0;
    int32_t found = 0;
    int32_t firstScore = 0;
    int32_t secondScore = 0;
    for (const auto& [id, state] : m_achievementMap) {
        if (state.m_achieved == 0) continue;
        // The tests on found let the first two achieved records in even with a score of 0, which
        // would not beat the starting values. The old leader must move to second before it is
        // overwritten.
        if (found == 0 || state.m_score > firstScore) {
            second = first;
            secondScore = firstScore;
            first = id;
            firstScore = state.m_score;
        } else if (found == 1 || state.m_score > secondScore) {
            second = id;
            secondScore = state.m_score;
        }
        ++found;
    }
}

int32_t CClientState::AddTrackedAchievement(int32_t achievementId) {
    const CAchievementMgr* manager = CAchievementMgr::GetInstance();
    // The list stores the id the manager returns, not the one passed in, so the duplicate check
    // and the return value use that id too.
    const int32_t trackableId = manager != nullptr ? manager->GetTrackableId(achievementId) : -1;
    if (trackableId == -1) return -1;
    if (std::find(m_trackedAchievementIds.begin(), m_trackedAchievementIds.end(), trackableId) !=
        m_trackedAchievementIds.end()) {
        return -1;
    }
    m_trackedAchievementIds.push_back(trackableId);
    std::sort(m_trackedAchievementIds.begin(), m_trackedAchievementIds.end());
    // Sent after the insert and the sort, so that an open window reads the finished list; a
    // refused id sends nothing.
    g_windowMgr.SendMsgIfOpen(kAchievementListWnd, kMsgAchievementRefresh);
    return trackableId;
}

void CClientState::AddNewAchievementId(int32_t achievementId) {
    if (std::find(m_newAchievementIds.begin(), m_newAchievementIds.end(), achievementId) !=
        m_newAchievementIds.end()) {
        return;
    }
    m_newAchievementIds.push_back(achievementId);
}

// One line per objective for the kinds 0 and 1; `known` is false (and no
// lines come back) for an achievement the manager does not have or of another kind.
std::vector<AchievementTraceLine> CClientState::MakeAchievementTraceLines(int32_t achievementId,
                                                                          bool& known) const {
    known = false;
    std::vector<AchievementTraceLine> lines;
    AchieveInfo info;
    const CAchievementMgr* manager = CAchievementMgr::GetInstance();
    if (manager == nullptr || !manager->GetAchieveInfo(info, achievementId)) return lines;
    if (info.uiType != 0 && info.uiType != 1) return lines;
    known = true;
    const AchievementState state = GetAchievementInfo(achievementId);
    // The objectives set the number of lines. With three objectives and one stored progress value,
    // the second and third count as 0; surplus progress values are ignored.
    for (size_t k = 0; k < info.resources.size(); ++k) {
        const int32_t progress = k < state.m_progress.size() ? state.m_progress[k] : 0;
        const AchieveResource& objective = info.resources[k];
        lines.push_back(info.uiType == 0 ? MakeOnceLine(objective.text, progress)
                                         : MakeCounterLine(objective.text, progress, objective.targetCount));
    }
    return lines;
}

// The result tells whether anything is still traced, not whether this achievement is: a fourth
// achievement is refused with a chat line, yet the answer is true. Removal is tested before the
// limit, so an entry can be switched off while the list is full.
bool CClientState::ToggleAchievementTrace(int32_t achievementId) {
    const auto found = std::find_if(m_achievementTraceList.begin(), m_achievementTraceList.end(),
                                    [achievementId](const AchievementTraceEntry& entry) {
                                        return entry.m_achievementId == achievementId;
                                    });
    if (found != m_achievementTraceList.end()) {
        m_achievementTraceList.erase(found);
    } else if (m_achievementTraceList.size() >= kMaxTracedAchievements) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgTooManyTraced), kTooManyTracedColour);
    } else {
        AchievementTraceEntry entry;
        entry.m_achievementId = achievementId;
        entry.m_state = GetAchievementInfo(achievementId).m_state;
        AchieveInfo info;
        const CAchievementMgr* manager = CAchievementMgr::GetInstance();
        if (manager != nullptr && manager->GetAchieveInfo(info, achievementId)) entry.m_title = info.name;
        // The flag is not used here: an achievement without lines still gets an entry and takes up
        // one of the places.
        bool known = false;
        entry.m_lines = MakeAchievementTraceLines(achievementId, known);
        m_achievementTraceList.push_back(entry);
    }
    // Only erasing the last entry leads here, as the other two branches leave the list filled.
    if (m_achievementTraceList.empty()) {
        g_windowMgr.DeleteWindow(UIWindowMgr::kAchievementTraceWnd);
        return false;
    }
    return true;
}

void CClientState::BuildAchievementTraceLines(int32_t achievementId) {
    const auto found = std::find_if(m_achievementTraceList.begin(), m_achievementTraceList.end(),
                                    [achievementId](const AchievementTraceEntry& entry) {
                                        return entry.m_achievementId == achievementId;
                                    });
    if (found == m_achievementTraceList.end()) return;
    // Refreshed before the check of known, so the state follows the map even when no lines can be
    // made.
    found->m_state = GetAchievementInfo(achievementId).m_state;
    bool known = false;
    const std::vector<AchievementTraceLine> lines = MakeAchievementTraceLines(achievementId, known);
    if (!known) return;
    // The number of lines stays as it was when tracing began. If three lines are held and two come
    // back, the third keeps its old text; extra new lines are dropped.
    const size_t count = std::min(lines.size(), found->m_lines.size());
    for (size_t k = 0; k < count; ++k) found->m_lines[k] = lines[k];
}

bool CClientState::HasTracedAchievements() const { return !m_achievementTraceList.empty(); }

bool CClientState::IsAchievementTraced(int32_t achievementId) const {
    return std::any_of(m_achievementTraceList.begin(), m_achievementTraceList.end(),
                       [achievementId](const AchievementTraceEntry& entry) {
                           return entry.m_achievementId == achievementId;
                       });
}

// Returns the position of the new entry, 0 for the first. Gives -1 both for an id without a record
// in the map and for one already listed, so UpdateAchievement has to run for the id first.
int32_t CClientState::AddRewardedAchievement(int32_t achievementId) {
    if (m_achievementMap.find(achievementId) == m_achievementMap.end()) return -1;
    if (std::find(m_rewardedAchievementIds.begin(), m_rewardedAchievementIds.end(), achievementId) !=
        m_rewardedAchievementIds.end()) {
        return -1;
    }
    m_rewardedAchievementIds.push_back(achievementId);
    return static_cast<int32_t>(m_rewardedAchievementIds.size() - 1);
}

void CClientState::AddRewardNotice(int32_t index) {
    if (std::find(m_achievementRewardNotices.begin(), m_achievementRewardNotices.end(), index) !=
        m_achievementRewardNotices.end()) {
        return;
    }
    m_achievementRewardNotices.push_back(index);
}
