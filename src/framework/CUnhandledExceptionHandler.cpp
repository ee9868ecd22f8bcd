#include "framework/CUnhandledExceptionHandler.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <string>

#include "framework/CrashReportPosition.h"
#include "platform/Clipboard.h"
#include "platform/CodePage.h"
#include "platform/CrashHandler.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

namespace {

constexpr size_t kLaunchedEffectCount = 8;
constexpr size_t kFieldTextSize = 64;

constexpr const char* kDialogTitle = "Kestrel(tm) Error Handler";
constexpr const char* kDialogNotice =
    "Unexpected program error occured !!!\r\nMorvania will be shutdown because of unexpected program error. "
    "Please report these errors to Kestrel or Game Master.";

CUnhandledExceptionHandler* g_instance = nullptr;

// The fields the report shows. The main thread writes them; the signal
// handler reads them at any moment, so texts are fixed buffers whose last
// byte always stays 0.
std::atomic<int32_t> g_launchedEffects[kLaunchedEffectCount];
char g_jobName[kFieldTextSize] = {};
char g_worldName[kFieldTextSize] = {};
std::atomic<int32_t> g_worldX{0};
std::atomic<int32_t> g_worldY{0};
std::atomic<bool> g_worldLive{false};

void StoreText(char (&target)[kFieldTextSize], std::string_view text) {
    const size_t length = std::min(text.size(), kFieldTextSize - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

void AppendText(platform::CrashReportText& report, const char (&text)[kFieldTextSize]) {
    report.Append(text, strnlen(text, kFieldTextSize - 1));
}

// The part of a source path after its last folder separator.
const char* SourceFileName(const char* path) {
    if (path == nullptr) return "";
    const char* name = path;
    for (const char* cursor = path; *cursor != '\0'; ++cursor) {
        if (*cursor == '\\' || *cursor == '/') name = cursor + 1;
    }
    return name;
}

void AppendLaunchInfo(platform::CrashReportText& report) {
    report.Append("\r\nLaunch Info \r\n");
    for (size_t line = 0; line < 4; ++line) {
        for (size_t index = 0; index < kLaunchedEffectCount; ++index) {
            const int32_t value = line == 0 ? g_launchedEffects[index].load(std::memory_order_relaxed) : 0;
            report.AppendHexUpper(static_cast<uint32_t>(value), 4);
            report.Append(" ");
        }
        report.Append("\r\n");
    }
}

}  // namespace

bool CUnhandledExceptionHandler::CreateInstance(DumpCallback dumpCallback, const std::string& reportPath,
                                                const std::vector<std::string>& viewerCommand) {
    if (g_instance != nullptr) return false;
    platform::CrashHandlerSetup setup;
    setup.reportPath = reportPath;
    setup.appendGameFields = &CUnhandledExceptionHandler::AppendGameFields;
    setup.viewerCommand = viewerCommand;
    setup.afterReport = dumpCallback;
    if (!platform::InstallCrashHandler(setup)) return false;
    g_instance = new (std::nothrow) CUnhandledExceptionHandler();
    return g_instance != nullptr;
}

void CUnhandledExceptionHandler::DestroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

CUnhandledExceptionHandler* CUnhandledExceptionHandler::GetInstance() { return g_instance; }

void CUnhandledExceptionHandler::NoteLaunchedEffect(int32_t effectId) {
    for (size_t index = kLaunchedEffectCount - 1; index > 0; --index) {
        g_launchedEffects[index].store(g_launchedEffects[index - 1].load(std::memory_order_relaxed),
                                       std::memory_order_relaxed);
    }
    g_launchedEffects[0].store(effectId, std::memory_order_relaxed);
}

void CUnhandledExceptionHandler::SetJobName(std::string_view name) { StoreText(g_jobName, name); }

void CUnhandledExceptionHandler::SetWorld(std::string_view worldName, int32_t x, int32_t y) {
    g_worldLive.store(false);
    StoreText(g_worldName, worldName);
    g_worldX.store(x);
    g_worldY.store(y);
    g_worldLive.store(true);
}

void CUnhandledExceptionHandler::ClearWorld() { g_worldLive.store(false); }

void CUnhandledExceptionHandler::ResetFields() {
    for (std::atomic<int32_t>& effect : g_launchedEffects) effect.store(0);
    StoreText(g_jobName, "");
    ClearWorld();
    StoreText(g_worldName, "");
}

void CUnhandledExceptionHandler::AppendGameFields(platform::CrashReportText& report) {
    AppendLaunchInfo(report);

    report.Append("\r\nJob : ");
    AppendText(report, g_jobName);
    report.Append("\r\n");

    if (g_worldLive.load()) {
        report.Append("\r\n");
        AppendText(report, g_worldName);
        report.Append(" ");
        report.AppendDecimal(g_worldX.load());
        report.Append(" ");
        report.AppendDecimal(g_worldY.load());
        report.Append("\r\n");
    }

    const CrashReportPosition position = GetCrashReportPosition();
    report.Append("\r\n");
    report.Append(SourceFileName(position.source));
    report.Append(" ");
    report.AppendDecimal(position.line);
    report.Append("\r\n");
}

void CUnhandledExceptionHandler::ShowReportDialog(std::string_view report) {
    std::string text = kDialogNotice;
    text += "\r\n\r\n";
    text += report;
    uint32_t defaultButton = platform::MB_DEFBUTTON1;
    for (;;) {
        const int answer = platform::GetMessageBoxes().Show(
            text, kDialogTitle, platform::MB_YESNO | platform::MB_ICONERROR | defaultButton);
        if (answer != platform::IDYES) return;
        platform::Clipboard* clipboard = platform::GetServices().clipboard;
        if (clipboard != nullptr) {
            clipboard->SetText(platform::CodePageToUtf8(platform::GetServices().codePage, report));
        }
        // After a copy the focus is on "Exit".
        defaultButton = platform::MB_DEFBUTTON2;
    }
}
