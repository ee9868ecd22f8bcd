/*
 * Checks the game-specific part of a crash report, the dialog that shows a report, and the
 * single-instance rule of the handler. The game details (launched effects, job, world and source
 * position) are kept in static state, which the tests fill through setters and then read back as
 * text through AppendGameFields. Since that state outlives a test, the fixture clears it around
 * each one. The dialog test swaps in a fake message box and clipboard, so no user is needed.
 */
#include "framework/CUnhandledExceptionHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/CrashReportPosition.h"
#include "platform/CrashHandler.h"
#include "platform/Services.h"
#include "support/FakeClipboard.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScopedServices.h"

namespace {

class CUnhandledExceptionHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { CUnhandledExceptionHandler::ResetFields(); }
    void TearDown() override {
        CUnhandledExceptionHandler::ResetFields();
        // The source position is set through a free function and cleared separately here, so that
        // it does not show up in a later test's report.
        SetCrashReportPosition(nullptr, 0);
    }

    static std::string GameFields() {
        // The buffer is static and therefore shared between calls, so it must be cleared before
        // each use. The caller gets its own string copy.
        static platform::CrashReportText report;
        report.Clear();
        CUnhandledExceptionHandler::AppendGameFields(report);
        return std::string(report.Data(), report.Size());
    }
};

TEST_F(CUnhandledExceptionHandlerTest, GameFieldsWithLiveWorld) {
    // Ten effects are noted in total. The first row lists the latest eight, newest first, so 0x11
    // and 0x22 have dropped out, and the other rows stay zero. Ids are padded to four hex digits,
    // but -1 needs all eight.
    for (int32_t id = 1; id <= 9; ++id) CUnhandledExceptionHandler::NoteLaunchedEffect(id * 0x11);
    CUnhandledExceptionHandler::NoteLaunchedEffect(-1);
    CUnhandledExceptionHandler::SetJobName("Swordman");
    CUnhandledExceptionHandler::SetWorld("lowmarsh.rsw", 156, -3);
    // The report keeps just the file name after the last separator; the next test does the same
    // with forward slashes.
    SetCrashReportPosition("C:\\src\\3dlib\\Renderer.cpp", 412);

    EXPECT_EQ(GameFields(),
              "\r\nLaunch Info \r\n"
              "FFFFFFFF 0099 0088 0077 0066 0055 0044 0033 \r\n"
              "0000 0000 0000 0000 0000 0000 0000 0000 \r\n"
              "0000 0000 0000 0000 0000 0000 0000 0000 \r\n"
              "0000 0000 0000 0000 0000 0000 0000 0000 \r\n"
              "\r\nJob : Swordman\r\n"
              "\r\nlowmarsh.rsw 156 -3\r\n"
              "\r\nRenderer.cpp 412\r\n");
}

TEST_F(CUnhandledExceptionHandlerTest, WorldLineAbsentWithoutGameModeAndLongTextsAreCut) {
    CUnhandledExceptionHandler::SetWorld("gone.rsw", 1, 2);
    CUnhandledExceptionHandler::ClearWorld();
    CUnhandledExceptionHandler::SetJobName(std::string(200, 'J'));
    SetCrashReportPosition("src/framework/Loop.cpp", 7);

    const std::string fields = GameFields();
    EXPECT_EQ(fields.find("gone.rsw"), std::string::npos);
    EXPECT_NE(fields.find("\r\nJob : " + std::string(63, 'J') + "\r\n"), std::string::npos) << fields;
    // The position line follows the job line directly, which proves that no world line, not even
    // an empty one, sits between them. The 200-character job name is cut to 63.
    EXPECT_NE(fields.find("\r\nJob : " + std::string(63, 'J') + "\r\n\r\nLoop.cpp 7\r\n"), std::string::npos);
}

TEST_F(CUnhandledExceptionHandlerTest, CopyThenExitLeavesWholeReportOnClipboard) {
    testkit::RecordingMessageBoxes boxes;
    testkit::FakeClipboard clipboard;
    platform::Services services;
    services.messageBoxes = &boxes;
    services.clipboard = &clipboard;
    testkit::ScopedServices scoped(services);
    // Yes copies the report and brings the dialog up again; No then leaves it. That is why two
    // boxes are expected.
    boxes.QueueAnswer(platform::IDYES);
    boxes.QueueAnswer(platform::IDNO);

    const std::string report = "Module Name: /opt/morvania\r\nException Type: 0x0000000b\r\n";
    CUnhandledExceptionHandler::ShowReportDialog(report);

    ASSERT_EQ(boxes.ShownBoxes().size(), 2u);
    EXPECT_EQ(boxes.ShownBoxes()[0].title, "Kestrel(tm) Error Handler");
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(boxes.ShownBoxes()[0].text.rfind("Unexpected program error occured !!!\r\n", 0), 0u);
    EXPECT_NE(boxes.ShownBoxes()[0].text.find(report), std::string::npos);
    // After the copy the default button is "Exit", so a headless run ends.
    EXPECT_EQ(boxes.ShownBoxes()[1].style & platform::MB_DEFMASK, platform::MB_DEFBUTTON2);
    // The clipboard gets the bare report, without the introductory line shown in the box.
    EXPECT_EQ(clipboard.text, report);
}

TEST_F(CUnhandledExceptionHandlerTest, SecondCreateFails) {
    // Installs the real handlers in this test process; the report goes nowhere
    // that matters as long as nothing crashes.
    ASSERT_TRUE(CUnhandledExceptionHandler::CreateInstance(nullptr, "", {}));
    EXPECT_NE(CUnhandledExceptionHandler::GetInstance(), nullptr);
    EXPECT_FALSE(CUnhandledExceptionHandler::CreateInstance(nullptr, "", {}));
    // Destroying the instance resets the pointer and keeps the handler from staying registered as
    // the current instance for later tests in this process.
    CUnhandledExceptionHandler::DestroyInstance();
    EXPECT_EQ(CUnhandledExceptionHandler::GetInstance(), nullptr);
}

}  // namespace
