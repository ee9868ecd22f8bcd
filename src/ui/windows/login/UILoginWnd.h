#pragma once

#include <cstdint>

#include "ui/UIPlainFrameWnd.h"
#include "ui/controls/UIEditCtrlCustom.h"

class UICheckBox;
class UIComboBoxDef2Wnd;
class UIRPImageWnd2;

// The password field of the login window: whatever its mask shows (the grey
// placeholder is shown unmasked), its text is a password, so the replay
// records and the clipboard never get it.
class UILoginPasswordEdit : public UIEditCtrl_Custom {
public:
    void OnSetFocus() override;
    bool IsPasswordField() override;
};

// The account login window (id 3): account and password fields with grey
// placeholders, the account class, "remember the account" and the start,
// join and quit buttons over the login background picture (window 325).
// It hands the login to the current mode and keeps the account name (never
// the password) in the settings store under the product key.
class UILoginWnd : public UIPlainFrameWnd {
public:
    // Control ids.
    static constexpr int32_t kStartButtonId = 171;
    static constexpr int32_t kQuitButtonId = 206;
    static constexpr int32_t kJoinButtonId = 252;
    static constexpr int32_t kCloseButtonId = 270;
    static constexpr int32_t kCancelId = 170;
    // The window id, and the id of the background picture window.
    static constexpr int32_t kWindowId = 3;
    static constexpr int32_t kBackgroundWindowId = 325;
    // Messages: a combo choice, and one the frame window must not handle.
    static constexpr int32_t kMsgComboChoice = 39;
    static constexpr int32_t kMsgIgnored = 88;
    // The shortest account and password accepted, and the longest typed.
    static constexpr int32_t kMinAccountLength = 4;
    static constexpr int32_t kMinPasswordLength = 6;
    static constexpr int32_t kMaxInputLength = 24;
    // The placeholders and their grey.
    static constexpr const char* kAccountPlaceholder = "ID";
    static constexpr const char* kPasswordPlaceholder = "PASSWORD";
    static constexpr int32_t kPlaceholderGrey = 156;
    static constexpr int32_t kMask = '*';
    // The two account classes.
    static constexpr const char* kAccountClassNormal = "G000";
    static constexpr const char* kAccountClassOther = "G007";
    // Settings values under the product key.
    static constexpr const char* kAccountValue = "ID";
    static constexpr const char* kCheckSaveValue = "CHECKSAVE";
    static constexpr const char* kBitwiseValue = "BITWISE";
    // "ID" is always written as this many bytes: at most 50 of text, zeros after.
    static constexpr size_t kAccountValueSize = 51;

    UILoginWnd();
    ~UILoginWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override;
    void OnProcess() override;
    void OnDraw() override;
    // The window cannot be dragged.
    void OnMouseMove(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Fills the account field and the save flag from the settings store.
    void LoadSavedLogin();
    // Writes the account name (when it is to be remembered) and the flags.
    void SaveLogin();
    // Opens the client-info registration address in the browser.
    void OpenRegistrationPage();

    UIRPImageWnd2* m_background = nullptr;  // owned by the window manager
    UIEditCtrl_Custom* m_accountEdit = nullptr;
    UILoginPasswordEdit* m_passwordEdit = nullptr;
    UICheckBox* m_saveCheckBox = nullptr;
    UIComboBoxDef2Wnd* m_accountClassCombo = nullptr;
    uint8_t m_accountPlaceholder = 0;
    uint8_t m_passwordPlaceholder = 0;
    int32_t m_saveAccount = 0;
    const char* m_accountClass = kAccountClassNormal;

private:
    void MakeLabel();
    void MakeButtons();
    void MakeEdits();
    void MakeSaveCheckBox();
    void MakeAccountClassCombo();
    void ProcessAccountEdit();
    void ProcessPasswordEdit();
    void ChooseAccountClass(intptr_t selection);
    void Login();
    void Quit();
    void Join();
};
