#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl2;
class UINoneVisibleButton;
class UINormalMB;
class UIPetInfoBarGraph;
class WindowPlacement;

// The player's pet (window 88): illustration, name (which the player can
// change), level, fullness, intimacy with a bar, the accessory state, the
// pet command menu and, for pets that feed themselves, the auto-feeding
// check box. Every value comes from the client state's pet record each time
// the window draws; requests go to the game mode.
class UIPetInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 88;
    // Control ids.
    static constexpr int32_t kRenameId = 169;
    static constexpr int32_t kCommandId = 253;
    static constexpr int32_t kFeedAnswerId = 473;
    // Window messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgMenuChoice = 39;
    // Game-mode messages.
    static constexpr int32_t kModeMsgRename = 145;
    static constexpr int32_t kModeMsgPetCommand = 150;

    UIPetInfoWnd();
    ~UIPetInfoWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Picks the intimacy level's text and the bar's share of the level's
    // range from the pet record; redraws when the text changed.
    void UpdateIntimacy();

    // The message id of the fullness text for a fullness value.
    static int32_t FullnessTextMsg(int32_t fullness);

    UIEditCtrl2* m_nameEdit = nullptr;
    WindowPlacement* m_placement = nullptr;  // not owned
    UIBitmapButton* m_renameButton = nullptr;
    UINoneVisibleButton* m_commandArea = nullptr;
    UIPetInfoBarGraph* m_intimacyBar = nullptr;
    std::string m_intimacyText;
    bool m_autoFeedPet = false;
    UICheckBox* m_autoFeedCheck = nullptr;

    // The open feed confirmation box; null when there is none.
    UINormalMB* GetFeedBox() const;

private:
    void Rename();
    void RestoreName();
    void OpenCommandMenu();
    void OnMenuChoice(int32_t command, int32_t extra);
    void OpenFeedBox();
    void OnFeedAnswer(int32_t answer);
    void OpenEvolution(int32_t targetEggItemId);
    void UsePlacement(WindowPlacement* record);
    void SendPetCommand(int32_t command) const;
    void DrawPetDetails();

    // The feed box is found again by its serial, so that a box removed by
    // someone else is never touched.
    int32_t m_feedBoxSerial = 0;
};
