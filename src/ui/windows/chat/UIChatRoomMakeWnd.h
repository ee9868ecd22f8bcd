#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIRadioBtn;
class UIStaticText;

// The chat room creation window (window id 27): a title, public or private
// access with a password, and a member limit picked from a drop-down list.
// OK (or Enter) checks the entries and hands the settings to the game mode
// (message 43), which sends the request; refusals are told in a modal box
// and keep the window open. Escape does nothing.
class UIChatRoomMakeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 27;

    // Window messages besides the clicks.
    static constexpr int32_t kMsgListPick = 39;

    // Control ids.
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kRadioId = 200;
    static constexpr int32_t kLimitListButtonId = 213;
    static constexpr int32_t kSecondListButtonId = 214;

    // The longest title and password the inputs take, in bytes; the password
    // field of the request packet holds 8 bytes.
    static constexpr int32_t kMaxTitleLength = 36;
    static constexpr int32_t kMaxPasswordLength = 8;
    static constexpr size_t kMinPasswordLength = 4;
    static constexpr int32_t kDefaultLimit = 20;

    // Which drop-down list is open.
    static constexpr int32_t kLimitList = 0;
    static constexpr int32_t kSecondList = 1;

    UIChatRoomMakeWnd();
    ~UIChatRoomMakeWnd() override;

    // A window refused at its opening (status 29) queues its own removal
    // when the manager first shows it: during OnCreate it is not yet listed.
    void SetShow(int32_t shown) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    std::string m_titleText;
    UIEditCtrl* m_titleEdit = nullptr;  // children, owned through the child list
    UIEditCtrl* m_passwordEdit = nullptr;
    UIRadioBtn* m_radios[2] = {nullptr, nullptr};  // public, private
    UIStaticText* m_limitText = nullptr;
    UIStaticText* m_secondText = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int32_t m_private = 0;
    int32_t m_openList = kLimitList;
    int32_t m_limit = kDefaultLimit;
    std::vector<std::string> m_limitTexts;
    std::vector<int32_t> m_limitValues;
    std::vector<std::string> m_secondTexts;
    bool m_refusedAtOpening = false;

protected:
    // Checks the entries and, when they pass, hands the settings to the game
    // mode with `modeMessage` and closes the window. False on a refusal.
    bool SendRoomRequest(int32_t modeMessage);
    // Marks the radio button `index` (0 public, 1 private) and clears the other.
    void SelectAccess(int32_t index);
    // Opens the drop-down list window for `list`, owned by this window's id.
    void OpenList(int32_t list);
    void PickListEntry(int32_t index);
};
