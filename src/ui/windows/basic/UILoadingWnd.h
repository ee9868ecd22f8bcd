#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIBarGraph2;

// How the full-screen picture behind a loading map is chosen; kept for the
// whole run of the program.
struct LoadingPictureState {
    // A chat command toggles between pictures at random and in turn.
    bool randomPictures = false;
    // The next picture in turn.
    int32_t nextIndex = 0;
    // 1 while a map change is an airship flight.
    int32_t airshipFlag = 0;
};
LoadingPictureState& GetLoadingPictureState();

// The loading bar (window id 7), shown while a map loads. Making it also
// sets the window manager's wallpaper to a loading picture: the airship
// picture during an airship flight, else one of the client's loading
// pictures at random or in turn, with "loading00.jpg" when the list has
// none left.
class UILoadingWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 7;
    static constexpr int32_t kMsgSetPercent = 17;
    static constexpr int32_t kBarWidth = 240;
    static constexpr int32_t kBarHeight = 15;

    UILoadingWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The user-interface name of the next loading picture; moves the picture
    // turn on.
    static std::string ChooseLoadingPicture();

    UIBarGraph2* m_bar = nullptr;  // child
};
