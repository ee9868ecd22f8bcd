/*
 * Checks how chat lines and error messages are routed through the installed ReportSink. The
 * fixture puts recording message boxes in place as the platform service, and RecordingSink keeps
 * what it is handed for the tests to compare. ReportChatLine must deliver to the sink or drop the
 * line. ErrorMsg must offer an OK-only box to the sink first and show a modal box when the sink
 * refuses it or none is installed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ErrorMsg.h"
#include "framework/ReportSink.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

// The text is held as a copy, so it can be compared after the reporting call has returned.
struct ChatLine {
    std::string text;
    uint32_t colour = 0;
    int32_t kind = 0;
};

// Notes what it is given; takes the in-game error boxes while `modeRuns`,
// each text the first time only.
class RecordingSink final : public ReportSink {
public:
    void ReportChatLine(const char* text, uint32_t colour, int32_t kind) override {
        lines.push_back({text, colour, kind});
    }
    bool TakeInGameErrorBox(std::string_view text, bool& firstTime) override {
        // Recorded before modeRuns is looked at, so a refused offer counts too: the "ok, no mode"
        // row expects one offer and one modal box.
        offered.emplace_back(text);
        if (!modeRuns) return false;
        firstTime = true;
        // The text just added is the last element, so the loop stops short of it. On a second
        // "missing.spr", offered[0] matches and firstTime becomes false.
        for (size_t i = 0; i + 1 < offered.size(); ++i)
            if (offered[i] == text) firstTime = false;
        return true;
    }

    bool modeRuns = true;
    std::vector<ChatLine> lines;
    std::vector<std::string> offered;
};

// Installs a sink for one test and puts back the one installed before.
class ReportSinkTest : public ::testing::Test {
protected:
    ReportSinkTest() : m_previous(GetReportSink()) {}
    // The destructor body runs before the members are destroyed, so the sink is replaced while
    // m_sink still exists.
    ~ReportSinkTest() override { SetReportSink(m_previous); }

    platform::Services MakeServices() {
        platform::Services services;
        services.messageBoxes = &m_boxes;
        return services;
    }

    ReportSink* m_previous;
    RecordingSink m_sink;
    testkit::RecordingMessageBoxes m_boxes;
    // Must stay declared after m_boxes: MakeServices stores the address of m_boxes, and
    // destruction in reverse order ends the services before the boxes they point to.
    testkit::ScopedServices m_services{MakeServices()};
};

TEST_F(ReportSinkTest, ChatLinesGoToTheInstalledSinkAndNowhereWithoutOne) {
    SetReportSink(nullptr);
    ReportChatLine("lost", 255, 0);
    EXPECT_EQ(GetReportSink(), nullptr);

    SetReportSink(&m_sink);
    // The kind is left out here and has to arrive as 0.
    ReportChatLine("Resource File Loading fail", 255);
    ReportChatLine("alarm", 0xFFFF00, 14);
    ASSERT_EQ(m_sink.lines.size(), 2u);
    EXPECT_EQ(m_sink.lines[0].text, "Resource File Loading fail");
    EXPECT_EQ(m_sink.lines[0].colour, 255u);
    EXPECT_EQ(m_sink.lines[0].kind, 0);
    EXPECT_EQ(m_sink.lines[1].text, "alarm");
    EXPECT_EQ(m_sink.lines[1].colour, 0xFFFF00u);
    EXPECT_EQ(m_sink.lines[1].kind, 14);
}

// Only a box with nothing but OK may be drawn in the game; when the sink
// does not take it (no mode runs) or there is no sink, it is a modal box.
TEST_F(ReportSinkTest, ErrorBoxesWithOnlyOkGoToTheSinkWhileItTakesThem) {
    struct Case {
        const char* name;
        uint32_t type;
        bool installed;
        bool modeRuns;
        bool offered;
        bool modal;
    };
    const Case cases[] = {
        {"ok, in game", platform::MB_OK, true, true, true, false},
        {"ok with an icon, in game", platform::MB_OK | platform::MB_ICONERROR, true, true, true, false},
        {"ok, no mode", platform::MB_OK, true, false, true, true},
        {"ok, no sink", platform::MB_OK, false, true, false, true},
        {"ok-cancel, in game", platform::MB_OKCANCEL, true, true, false, true},
        {"yes-no, in game", platform::MB_YESNO, true, true, false, true},
    };
    for (const Case& row : cases) {
        // A new sink for each row keeps its offers at 0 or 1. The recorded boxes belong to the
        // fixture and add up over the rows, hence the difference from boxesBefore.
        RecordingSink sink;
        sink.modeRuns = row.modeRuns;
        SetReportSink(row.installed ? &sink : nullptr);
        const size_t boxesBefore = m_boxes.ShownBoxes().size();

        const int answer = ErrorMsg("Cannot find File : a.spr", row.type);

        EXPECT_EQ(sink.offered.size(), row.offered ? 1u : 0u) << row.name;
        EXPECT_EQ(m_boxes.ShownBoxes().size() - boxesBefore, row.modal ? 1u : 0u) << row.name;
        if (!row.modal) {
            EXPECT_EQ(answer, platform::IDOK) << row.name;
        }
    }
}

TEST_F(ReportSinkTest, AnErrorBoxTakenInTheGameIsAnsweredOkAtOnceEveryTime) {
    SetReportSink(&m_sink);
    EXPECT_EQ(ErrorMsg("missing.spr", platform::MB_OK), platform::IDOK);
    EXPECT_EQ(ErrorMsg("missing.spr", platform::MB_OK), platform::IDOK);
    // The repeat is offered as well, so telling it from a first showing is left to the sink's
    // firstTime.
    EXPECT_EQ(m_sink.offered, (std::vector<std::string>{"missing.spr", "missing.spr"}));
    EXPECT_TRUE(m_boxes.ShownBoxes().empty());
}

}  // namespace
