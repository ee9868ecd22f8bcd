// The screenshot of the modes and the battle-mode icon.

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "3dlib/BackBufferText.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr const char* kScreenshotFolder = "ScreenShot";
constexpr const char* kScreenshotLogo = "scr_logo.bmp";
constexpr uint32_t kSavedLineColour = 0x00FF00;
constexpr uint32_t kCaptionShadow = 0x000000;
constexpr uint32_t kCaptionText = 0xFFFFFF;
// The service type whose caption carries the account id.
constexpr int kAccountCaptionServiceType = 0;
// The letters that stand for the digits 0 to 9 in a caption.
constexpr const char* kDigitLetters = "XKTRMWHBNZ";
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

std::string CurrentCaption() {
    const std::optional<platform::LocalDateTime> now =
        platform::BreakDownLocalTime(platform::GetClock().UnixTime());
    if (!now) return "";
    const CClientState& state = GetClientState();
    return MakeScreenshotCaption(static_cast<int>(now->year), static_cast<int>(now->month),
                                 static_cast<int>(now->day), DayOfWeek(now->year, now->month, now->day),
                                 static_cast<int>(now->hour), static_cast<int>(now->minute),
                                 static_cast<int>(now->second), state.m_serviceType, state.m_aid);
}

// The caption in black around and white on top: an outline.
void DrawCaption(const std::string& caption) {
    // The four points one pixel to the right, left, above and below the white text at (4, 16).
    static constexpr std::array<std::array<int32_t, 2>, 4> kShadowOffsets = {
        {{5, 16}, {3, 16}, {4, 15}, {4, 17}}};
    for (const std::array<int32_t, 2>& at : kShadowOffsets)
        DrawTextOnBackBuffer(at[0], at[1], caption.c_str(), kCaptionShadow);
    // White must come last, or the black copies would cover it.
    DrawTextOnBackBuffer(4, 16, caption.c_str(), kCaptionText);
}

// The next free file name of the screenshot folder.
std::string NextScreenshotPath(const std::string& screenshotName) {
    // With no screenshot name and a server named Alpha, the first file tried is
    // ScreenShot\screenAlpha000.jpg. Cleaning both parts keeps a backslash in them from naming
    // another folder.
    const std::string prefix = std::string(kScreenshotFolder) + "\\" + SanitiseFileNamePart(screenshotName) +
                               "screen" + SanitiseFileNamePart(GetClientState().m_serverName);
    platform::FileSystem& files = platform::GetFileSystem();
    // The counter moves on even when a name is taken, so the next screenshot does not test the
    // same names again. Three digits are a minimum: 1000 is written in full.
    while (true) {
        char number[16];
        std::snprintf(number, sizeof(number), "%03d", ScreenshotCounter()++);
        std::string path = prefix + number + ".jpg";
        if (!files.Exists(path)) return path;
    }
}

}  // namespace

int DayOfWeek(int64_t year, int64_t month, int64_t day) {
    static constexpr int kMonthOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as the end of the year before, which puts the leap day last.
    if (month < 3) --year;
    // The month must be 1 to 12. Year 2000, month 3, day 1 gives 2000 + 500 - 20 + 5 + 2 + 1 =
    // 2488, and 2488 % 7 is 3, Wednesday, as 0 is Sunday.
    const int64_t value = year + year / 4 - year / 100 + year / 400 + kMonthOffsets[(month - 1) % 12] + day;
    // The second modulo keeps a negative sum within 0 to 6.
    return static_cast<int>((value % 7 + 7) % 7);
}

// Returned by reference, so that callers can advance or set the one count of the process.
int& ScreenshotCounter() {
    static int counter = 0;
    return counter;
}

char DigitLetter(int32_t digit) {
    if (digit < 0 || digit > 9) return '?';
    return kDigitLetters[digit];
}

std::string AccountIdLetters(int32_t accountId) {
    constexpr uint32_t kNineDigits = 1000000000;
    // Only the last nine digits count, without leading zeros: 1000000007 leaves 7 and gives B,
    // 2000123 gives TXXXKTR, and 1000000000 leaves 0 and gives an empty text. The unsigned cast
    // keeps out a minus sign, which would index outside the letters.
    const std::string digits = std::to_string(static_cast<uint32_t>(accountId) % kNineDigits);
    if (digits == "0") return "";
    std::string letters;
    for (const char digit : digits) letters += kDigitLetters[digit - '0'];
    return letters;
}

std::string MakeScreenshotCaption(int year, int month, int day, int dayOfWeek, int hour, int minute,
                                  int second, int serviceType, int32_t accountId) {
    // Brings a day number outside 0 to 6 into the table: -1 becomes 6, Saturday.
    const char* dayName = kDayNames[((dayOfWeek % 7) + 7) % 7];
    char caption[160];
    if (serviceType != kAccountCaptionServiceType) {
        std::snprintf(caption, sizeof(caption), "%d/%02d/%02d/%s  %02d: %02d: %02d", year, month, day,
                      dayName, hour, minute, second);
        return caption;
    }
    // Service type 0 needs an account id; with an id of 0 even the date is left out.
    if (accountId == 0) return "";
    std::snprintf(caption, sizeof(caption), "%d/%02d/%02d/%s  %02d: %02d: %02d     %s", year, month, day,
                  dayName, hour, minute, second, AccountIdLetters(accountId).c_str());
    return caption;
}

std::string SanitiseFileNamePart(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        // These characters are not allowed in Windows file names: a:b? becomes a_b_.
        switch (c) {
            case '"':
            case '*':
            case '/':
            case ':':
            case '<':
            case '>':
            case '?':
            case '\\':
            case '|':
                c = '_';
                break;
            default:
                break;
        }
    }
    return result;
}

void CMode::TakeScreenshot() {
    if (m_screenshotPending == 0) return;
    // Drawn on the back buffer before saving, so that the caption is part of the picture.
    DrawCaption(CurrentCaption());
    // Cleared before the steps that can fail, so a failed shot is not tried again at the next
    // call.
    m_screenshotPending = 0;
    platform::FileSystem& files = platform::GetFileSystem();
    if (!files.IsDirectory(kScreenshotFolder) && !files.CreateDirectories(kScreenshotFolder)) return;
    const std::string path = NextScreenshotPath(m_screenshotName);
    // Only a file that was written is announced as saved.
    if (g_renderer != nullptr && g_renderer->SaveScreenshot(path.c_str(), kScreenshotLogo)) {
        const std::string line = path + " is Saved.";
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.c_str(), kSavedLineColour);
    }
    m_screenshotName.clear();
}

void CMode::DrawBattleModeIcon() {
    const CClientState& state = GetClientState();
    if (state.m_battleMode == 0 || state.m_battleModeSuspended != 0 || g_renderer == nullptr) return;
    CTexture* texture =
        CTextureCache::GetInstance().GetTexture("유저인터페이스\\item\\발뭉.bmp", false, false);
    // The icon keeps its distance from the lower edge: at height 600 it spans y 576 to 599. A null
    // texture draws nothing.
    const int height = g_renderer->GetHeight();
    DrawScreenTexture({113, height - 24, 136, height - 1}, 0, 0.0999f, 0xEEFFFFFF, texture, 0.0f, 0.0f, 1.0f,
                      1.0f);
}
