#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../basic/BasicWindowTestSupport.h"
#include "data/CRenewQuestMgr.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace questwindowtest {

// The basic window fixture with a quest manager and a recording sink for
// the system's message boxes, over a client folder with a "SaveData" folder.
class QuestWindowTest : public basicwindowtest::BasicWindowTest {
protected:
    QuestWindowTest() {
        EXPECT_TRUE(CRenewQuestMgr::CreateInstance());
        std::filesystem::create_directories(m_client.File("SaveData"));
    }
    ~QuestWindowTest() override {
        g_windowMgr.RemoveAllWindows();
        CRenewQuestMgr::DestroyInstance();
    }

    static CRenewQuestMgr& Quests() { return *CRenewQuestMgr::GetInstance(); }

    // An ongoing quest titled "Q<id>" with the summary "S<id>".
    static QuestInfoEntry& AddOngoing(uint32_t id, uint8_t active) {
        QuestInfoEntry& entry = Quests().QuestEntryFor(id);
        entry.active = active;
        entry.title = "Q" + std::to_string(id);
        entry.summary = "S" + std::to_string(id);
        return entry;
    }
    // A recommended quest titled "R<id>".
    static RecommendedQuestEntry& AddRecommended(uint32_t id, uint8_t inactive) {
        RecommendedQuestEntry& entry = Quests().RecommendedEntryFor(id);
        entry.inactive = inactive;
        entry.title = "R" + std::to_string(id);
        entry.summary = "T" + std::to_string(id);
        return entry;
    }
    // A hunt objective of `name` with a level range and counts.
    static QuestHunt Hunt(const char* name, int16_t minLevel, int16_t maxLevel, int16_t current, int16_t required) {
        QuestHunt hunt;
        hunt.monsterId = 1002;
        std::snprintf(hunt.monsterName, sizeof hunt.monsterName, "%s", name);
        hunt.minLevel = minLevel;
        hunt.maxLevel = maxLevel;
        hunt.currentCount = current;
        hunt.requiredCount = required;
        return hunt;
    }

    testkit::RecordingMessageBoxes m_boxes;
    testkit::ScopedServices m_boxServices{platform::Services{.messageBoxes = &m_boxes}};
};

}  // namespace questwindowtest
