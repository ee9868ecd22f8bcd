#pragma once

#include <cstdint>
#include <string>

#include "ui/UIPlainFrameWnd.h"

class UIBitmapButton;
class UIServerListBox;

// The list window of the login flow (window id 2): the player picks one row
// of a list that the login mode fills (an account server, a server or a
// zone). The login mode first tells the window, with message 80, which
// message answers the choice and under which registry value the choice is
// remembered. The window also leads into replay play-back.
//
// Messages it accepts besides those of the frame window:
//   80  a = answer message, b = registry value name (text)
//   40  select the remembered choice in the list
//   18 / 19  selection up / down in the list
//   89  bring the exit button into view
//   6   a = control id: 169 OK, 170 cancel, 206 exit, 385 replay
class UISelectServerWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kWindowId = 2;
    static constexpr int32_t kMsgConfigure = 80;
    static constexpr int32_t kMsgSelectLastChoice = 40;
    static constexpr int32_t kMsgShowExitButton = 89;

    static constexpr int32_t kListId = 169;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kExitId = 206;
    static constexpr int32_t kReplayId = 385;

    // Messages to the current mode.
    static constexpr int32_t kModeMsgBackFromList = 10006;
    static constexpr int32_t kModeMsgReplayList = 10026;
    static constexpr int32_t kModeMsgQuit = 2;

    // The login sub-state whose list is titled with the alternative title.
    static constexpr int32_t kAlternativeTitleSubState = 30;
    static constexpr int32_t kTitleMsg = 2082;
    static constexpr int32_t kAlternativeTitleMsg = 2083;
    static constexpr int32_t kExitQuestionMsg = 17;

    // Where message 89 puts the exit button.
    static constexpr int32_t kExitButtonShownX = 234;

    UISelectServerWnd();
    ~UISelectServerWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIServerListBox* GetListBox() const { return m_listBox; }
    UIBitmapButton* GetExitButton() const { return m_exitButton; }
    int32_t GetLastChoice() const { return m_lastChoice; }
    int32_t GetAnswerMessage() const { return m_answerMessage; }
    const std::string& GetRegistryValueName() const { return m_registryValueName; }

private:
    // Message 80.
    void Configure(int32_t answerMessage, const char* registryValueName);
    // Message 6.
    void OnCommand(int32_t id);
    void AnswerSelection();
    void AskToQuit();
    void StartReplayList();
    // Writes the last choice under the registry value name; nothing when the
    // key cannot be made.
    void SaveLastChoice() const;

    UIServerListBox* m_listBox = nullptr;    // a child
    UIBitmapButton* m_exitButton = nullptr;  // a child
    std::string m_registryValueName;
    int32_t m_lastChoice = 0;
    int32_t m_answerMessage = 0;
};
