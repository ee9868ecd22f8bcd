#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBasicButton;

// The notice window of the party's memorial dungeon: the dungeon's name and
// the party's place in the queue while it waits, then the time by which the
// dungeon must be entered or at which it is destroyed. Everything it shows
// lives in the client state, where the dungeon packets put it; the party
// leader's button asks the game mode to send the dungeon command.
class UIMemorialDunWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 137;
    static constexpr int32_t kLeaderButtonId = 196;
    static constexpr int32_t kMsgLayOut = 60;
    static constexpr int32_t kStateWaiting = 0;
    static constexpr int32_t kStateEnterLimit = 1;
    static constexpr int32_t kStateDestroyTime = 2;

    UIMemorialDunWnd();
    ~UIMemorialDunWnd() override;

    void Move(int32_t x, int32_t y) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The heading: the dungeon's name in blue inside the state's text.
    static std::string HeadingText();
    // A time (seconds since 1970) as local time in the message table's date
    // format; empty when it cannot be formatted.
    static std::string LocalTimeText(int32_t time);

    UIBasicButton* m_leaderButton = nullptr;

private:
    void LayOut();
    void DrawEnterLimit();
    void DrawDestroyTime();
    void DrawFrame();
};
