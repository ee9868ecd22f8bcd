#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIEditCtrl;
class UIRadioBtn;
class WindowPlacement;

// The party's sharing rules as three pairs of radio buttons (experience,
// item pickup, item distribution); ok hands the choice to the game mode.
// Window 53 shows the rules of the current party (layout 70, with the
// experience pair) or, without a party, the two item rules a new party gets
// (layout 5). Window 207 founds a party: it adds an entry for the party's
// name (layout 50). The layout follows from the height the window is made
// with and stays for its life.
class UIPartySettingWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 53;
    static constexpr int32_t kFoundingWindowId = 207;

    // Layouts; the value is also the vertical offset of the item rules.
    static constexpr int32_t kLayoutCurrentParty = 70;
    static constexpr int32_t kLayoutItemRules = 5;
    static constexpr int32_t kLayoutFounding = 50;
    // The heights the window manager makes the window with.
    static constexpr int32_t kCurrentPartyHeight = 245;
    static constexpr int32_t kItemRulesHeight = 180;
    static constexpr int32_t kFoundingHeight = 220;

    // Control ids of message 6.
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kRadioId = 200;
    // Window messages besides the clicks.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgOptionsChanged = 60;

    // Party and character names fit a 24-byte field with its terminator.
    static constexpr int32_t kMaxNameLength = 23;
    // Presses below this line of the window do nothing; above it they drag.
    static constexpr int32_t kTitleStripBottom = 16;

    UIPartySettingWnd();
    ~UIPartySettingWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The two radio buttons of each rule; null where the layout has none.
    UIRadioBtn* m_expRadios[2] = {nullptr, nullptr};  // children
    int32_t m_expShare = 0;
    UIRadioBtn* m_pickupRadios[2] = {nullptr, nullptr};  // children
    int32_t m_pickupShare = 0;
    UIRadioBtn* m_divideRadios[2] = {nullptr, nullptr};  // children
    int32_t m_divideShare = 0;
    // The window manager's record of ids 53 and 207; not owned.
    WindowPlacement* m_placement = nullptr;
    UIEditCtrl* m_partyNameEntry = nullptr;  // child, layout 50 only
    int32_t m_layout = kLayoutItemRules;

protected:
    // The frame every party window draws: title bar with the base button,
    // the plain panel and one row of button bar.
    void DrawPartyFrame(const std::string& title);
    // A name entry of `width` x 20 at (x, y) that takes at most 23 bytes.
    UIEditCtrl* AddNameEntry(int32_t width, int32_t x, int32_t y);
    // The ok (169) and cancel (170) buttons at (okX, y) and (cancelX, y).
    void AddOkCancelButtons(int32_t okX, int32_t cancelX, int32_t y);
    // A chat line in the refusal colour.
    static void ShowRefusal(int32_t messageId);

private:
    void TakePlacement(WindowPlacement* record);
    void RefreshFromClientState();
    // Makes one pair of radio buttons at (20, y0) and (20, y1).
    void AddRadioPair(UIRadioBtn* (&pair)[2], int32_t value, int32_t y0, int32_t y1, int32_t label0,
                      int32_t label1, bool enabled);
    void ChooseRadio(UIWindow* sender);
    void PressOk();
    void FoundPartyWithEnteredName();
    static void CloseBothSlots();
};

// Asks the server to invite a character into the party (window 208). The
// window stays open for further invitations; Enter does nothing.
class UIPartyInvitationToWnd : public UIPartySettingWnd {
public:
    static constexpr int32_t kWindowId = 208;

    UIPartyInvitationToWnd();
    ~UIPartyInvitationToWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIEditCtrl* m_nameEntry = nullptr;  // child

private:
    void Invite();
};
