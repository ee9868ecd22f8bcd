#pragma once

#include <cstdint>
#include <memory>

#include "ui/UIWindow.h"

class CMoviePlayer;
class CTexture;
class UISkipButton;

// The movie window (id 304): plays one movie over the whole screen,
// letterboxed on black, with a "SKIP>" button. Escape asks whether to stop;
// the window closes itself when the movie ends. It may mute the music while
// the movie plays and gives the music its volume back when it closes.
//
// A movie that cannot be opened leaves the window black with only the skip
// button (the player has shown why in an error box).
class UIVideoWnd : public UIWindow {
public:
    static constexpr int32_t kWindowId = 304;
    static constexpr int32_t kSkipButtonId = 506;
    static constexpr int32_t kSkipButtonWidth = 127;
    static constexpr int32_t kSkipButtonHeight = 43;
    // The skip button's distance from the right and bottom edges.
    static constexpr int32_t kSkipButtonRightGap = 33;
    static constexpr int32_t kSkipButtonBottomGap = 110;

    // Messages.
    static constexpr int32_t kMsgKey = 0;          // a1: the key; Escape asks to stop
    static constexpr int32_t kMsgAskStop = 5;      // the yes/no box; yes closes the window
    static constexpr int32_t kMsgOpen = 150;       // a1: the movie's file path (const char*)
    static constexpr int32_t kMsgTogglePause = 151;
    static constexpr int32_t kMsgVolume = 159;     // a1: volume 0..127, a2: keep the music when not 0
    static constexpr int32_t kEscapeKey = 27;
    static constexpr int32_t kMsgStrAskStop = 3142;
    static constexpr uint32_t kBlack = 0xFF000000;
    static constexpr uint32_t kFrameColour = 0xFFFFFFFF;
    static constexpr int32_t kNoSavedVolume = -1;

    UIVideoWnd();
    ~UIVideoWnd() override;

    bool IsFrameWnd() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The place of the frame quad in a window of w x h for a movie of
    // movieWidth x movieHeight: the full width, and the height that keeps the
    // movie's shape but never more than the window's, centred vertically.
    struct FramePlace {
        int32_t y = 0;
        int32_t height = 0;
    };
    static FramePlace PlaceFrame(int32_t w, int32_t h, uint32_t movieWidth, uint32_t movieHeight);

    const CMoviePlayer& GetPlayer() const { return *m_player; }
    CTexture* GetFrameTexture() const { return m_frameTexture.get(); }
    UISkipButton* GetSkipButton() const { return m_skipButton; }
    int32_t GetSavedMusicVolume() const { return m_savedMusicVolume; }

private:
    void OpenMovie(const char* path);
    void TogglePause();
    void SetVolume(int32_t volume, bool keepMusic);
    void AskToStop();

    std::unique_ptr<CMoviePlayer> m_player;
    std::unique_ptr<CTexture> m_frameTexture;
    int32_t m_savedMusicVolume = kNoSavedVolume;
    UISkipButton* m_skipButton = nullptr;  // a child
};
