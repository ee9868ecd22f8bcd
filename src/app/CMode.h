#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CActRes;
class CFrameCtrl;
class CSprRes;
class CTexture;
class UITransBalloonText;
struct RPRIM;

// Messages of CMode::SendMsg that the base handles.
inline constexpr int MM_QUIT = 2;
inline constexpr int MM_SCREENSHOT = 68;

// The render flags of the screen drawings (no depth test, textured).
inline constexpr uint32_t kScreenDrawFlags = 0x201;

// The process-wide frame pacer that every mode loop and modal loop drives.
CFrameCtrl& GetModeFrameCtrl();

// The base of the login and game modes: the frame loop's fields, and the
// services every mode offers the rest of the client: the mouse cursor, the
// hover balloon, the screen fades and the screenshot.
class CMode {
public:
    CMode();
    virtual ~CMode();
    CMode(const CMode&) = delete;
    CMode& operator=(const CMode&) = delete;

    virtual int Run() { return 0; }
    virtual void OnInit(const char* /*worldName*/) {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void OnRedraw() {}
    // Handles MM_QUIT and MM_SCREENSHOT (a text in `arg1`, when not 0, becomes
    // the screenshot name); other messages are ignored. Always 0.
    virtual intptr_t SendMsg(int message, intptr_t arg1 = 0, intptr_t arg2 = 0, intptr_t arg3 = 0,
                             intptr_t arg4 = 0);
    virtual void OnChangeState(int /*subState*/) {}

    // Cursor (CModeCursor.cpp).
    void SetCursor(int cursorType);
    void DrawCursor();
    // Hover balloon (CModeBalloon.cpp).
    void ShowBalloonText(const char* text, int x, int y, uint32_t colour, uint8_t flag);
    void RemoveBalloon();
    void ExpireBalloon();
    // Fades (CModeFade.cpp).
    void DrawFadeIn();
    void FadeOutScreen(bool drawLogo);
    // Screenshot (CModeScreenshot.cpp).
    void TakeScreenshot();
    void DrawBattleModeIcon();
    void DoNothing() {}

    // Queues a sub-state; the frame loop changes to it at the next frame.
    void SetNextSubState(int subState) { m_nextSubMode = subState; }
    void StartFadeIn() { m_fadeInPending = 1; }
    void StopRunning() { m_isRunning = 0; }
    bool IsRunning() const { return m_isRunning != 0; }

    int GetSubState() const { return m_subMode; }
    int GetSubStateFrames() const { return m_subModeCnt; }
    int GetNextSubState() const { return m_nextSubMode; }
    int GetCursorType() const { return m_cursorActNum; }
    int GetCursorFrame() const { return m_cursorMotNum; }
    void SetCursorOffset(float x, float y);
    bool IsScreenshotPending() const { return m_screenshotPending != 0; }
    const std::string& GetScreenshotName() const { return m_screenshotName; }
    UITransBalloonText* GetBalloon() const { return m_balloon.get(); }

protected:
    // The frame loop of a mode: runs frames while the mode's running flag is
    // set and the quit flag is clear, then fades out without the logo; 1.
    // With `countSubStateFrames` each frame adds 1 to the sub-state frames.
    int RunFrameLoop(bool countSubStateFrames);

    int m_subMode = 0;
    int m_subModeCnt = 0;
    int m_nextSubMode = -1;
    int m_fadeInPending = 0;
    int m_isRunning = 1;
    int m_spareFlag = 1;
    std::unique_ptr<UITransBalloonText> m_balloon;
    uint32_t m_balloonTime = 0;
    uint32_t m_cursorStartTime = 0;
    int m_spareValue = 0;
    int m_screenshotPending = 0;
    float m_cursorOffsetX = 0.0f;
    float m_cursorOffsetY = 0.0f;
    std::string m_screenshotName;
    int m_cursorActNum = 0;
    int m_cursorMotNum = 0;

private:
    // One frame of the loop.
    void RunFrame(bool countSubStateFrames);
    // The cursor's action and sprite files; a file that failed to load is
    // not asked for again, so that an idle frame does not touch the disk
    // (nor repeat the loader's report).
    CActRes* CursorActions();
    CSprRes* CursorSprites();

    bool m_cursorActionsMissing = false;
    bool m_cursorSpritesMissing = false;
};

// Asks the web services to save and to stop recruiting, as quitting does
// (the character data only while a game mode is live).
void RequestQuitSaves();

// The screenshot counter of the run (the next number tried).
int& ScreenshotCounter();
// The caption drawn on a screenshot (CModeScreenshot.cpp). `serviceType` 0
// writes the account id in letters after the time; an account id of 0 gives
// an empty caption there.
std::string MakeScreenshotCaption(int year, int month, int day, int dayOfWeek, int hour, int minute,
                                  int second, int serviceType, int32_t accountId);
// The account id written as letters, one per decimal digit (at most nine).
std::string AccountIdLetters(int32_t accountId);
// The letter that stands for a decimal digit (0 to 9) in the caption's
// account id and in the trade request's code of the requester; '?' for any
// other value.
char DigitLetter(int32_t digit);
// 0 Sunday ... 6 Saturday, of a date (month 1 to 12) of the Gregorian calendar.
int DayOfWeek(int64_t year, int64_t month, int64_t day);
// `text` with every character that a file name cannot hold replaced by "_".
std::string SanitiseFileNamePart(const std::string& text);

// Draws every layer of motion (action, motion) of an action file at the
// screen position (x, y) with scale, rotation (whole degrees), colour and
// render flags (CModeScreenDrawing.cpp).
void DrawScreenSprite(float x, float y, CActRes* act, CSprRes* spr, int action, int motion, float scale,
                      int angle, uint32_t colour, uint32_t renderFlags);

// A screen rectangle with integer corners.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Adds one screen quad of `texture` over `rect` rotated by `angle` whole
// degrees about its centre; what the renderer's add returns (null without
// a renderer).
RPRIM* DrawScreenTexture(const ScreenRect& rect, int angle, float rhw, uint32_t colour, CTexture* texture,
                         float leftU, float topV, float rightU, float bottomV);
