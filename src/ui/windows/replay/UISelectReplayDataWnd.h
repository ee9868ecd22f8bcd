#pragma once

#include <array>
#include <cstdint>

#include "ui/UIFrameWnd.h"
#include "ui/controls/UIListBox.h"

class UIBitmapButton;
class UIStaticText;

// The list of the replay selection window: a press selects the row under
// the pointer (none below the last row) and tells the parent (message 80).
class UIReplayListBox : public UIListBox {
public:
    static constexpr int32_t kMsgSelectionChanged = 80;

    void OnLBtnDown(int32_t x, int32_t y) override;
};

// The replay file selection (window 186): the replay files the login mode
// put into the list, the header of the selected one in five lines, and the
// start of its play-back.
class UISelectReplayDataWnd : public UIFrameWnd {
public:
    // Child ids.
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kExitId = 206;
    static constexpr int32_t kServerId = 385;

    // Window messages.
    static constexpr int32_t kMsgSelectionChanged = UIReplayListBox::kMsgSelectionChanged;
    static constexpr int32_t kMsgShowExitButton = 89;

    // Current-mode messages.
    static constexpr int kModeMsgQuit = 2;
    static constexpr int kModeMsgBack = 10025;
    static constexpr int kModeMsgStartPlayback = 10027;

    // Texts.
    static constexpr int32_t kMsgQuitQuestion = 17;
    static constexpr int32_t kMsgServerType = 1964;
    static constexpr int32_t kMsgFirstText = 1965;
    static constexpr int32_t kMsgSecondText = 1966;
    static constexpr int32_t kMsgRecorded = 1967;
    static constexpr int32_t kMsgLength = 1968;
    static constexpr int32_t kMsgUnreadable = 1969;
    static constexpr int32_t kMsgWrongServer = 1970;
    static constexpr int32_t kMsgTitle = 2084;
    static constexpr int32_t kMsgListHeading = 2085;
    static constexpr int32_t kMsgInfoHeading = 2086;

    static constexpr int32_t kInfoLineCount = 5;

    UISelectReplayDataWnd();
    ~UISelectReplayDataWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Selects the list's row in the replay files and shows the header of the
    // file; false only for a header whose server type has no name.
    bool RefreshInfo();

    // The name of a server type 0 to 5; null for any other.
    static const char* ServerTypeName(int32_t serverType);

    UIReplayListBox* m_list = nullptr;  // children: freed with the window
    UIBitmapButton* m_exitButton = nullptr;
    std::array<UIStaticText*, kInfoLineCount> m_infoLines{};

private:
    void HandleCommand(int32_t childId);
    void StartPlayback();
    void GoBack();
    void AskToQuit();
    // Line 1 says the file cannot be played; the others are empty.
    void ShowUnreadable();
};
