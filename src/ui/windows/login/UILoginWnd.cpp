/*
 * Builds the account and password form, keeps the remembered account in the settings store and
 * hands the entered values to the current mode by message. OnCreate depends on its order:
 * LoadSavedLogin writes into the edits, so they must exist, and it sets m_saveAccount, which the
 * check box then copies. While the window lives, OnProcess swaps hint text, colour and masking as
 * the focus moves, with one placeholder flag per edit to tell a hint from typed text. Button
 * commands arrive in SendMsg and lead to Login, Quit or Join.
 */
#include "ui/windows/login/UILoginWnd.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/ClientInfoConfig.h"
#include "framework/CLanguage.h"
#include "framework/CSoundMgr.h"
#include "ui/UILoginModeLink.h"
#include "platform/ProcessLauncher.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/login/UIRPImageWnd2.h"

namespace {

using platform::RegistryRoot;

constexpr const char* kLoginFolder = "유저인터페이스\\login_interface\\";
constexpr const char* kBackgroundPicture = "유저인터페이스\\login_interface\\bg_login.tga";
constexpr int32_t kBackgroundCopies = 5;
// The partner portal's sign-up page, offered on the main service when the
// "ChannelCopID" option is set.
constexpr const char* kPartnerSignUpPage = "https://partner.morvania.example/signup";

constexpr int32_t kMsgRememberAccount = 3411;
constexpr int32_t kMsgCloseCaption = 3431;
constexpr int32_t kMsgJoinCaption = 3414;
constexpr int32_t kMsgAccountClassNormal = 3250;
constexpr int32_t kMsgAccountClassOther = 3251;
constexpr int32_t kMsgAccountTooShort = 3029;
constexpr int32_t kMsgPasswordTooShort = 3030;
constexpr int32_t kLoginMsgQuitQuestion = 17;
constexpr int32_t kMsgJoinQuestion = 3336;
constexpr const char* kUnknownAccountClass = "unknown account class found!";

constexpr int32_t kLoginBoxOk = 0;
constexpr int32_t kLoginBoxYesNo = 2;
constexpr int32_t kChannelCopOn = 1;
constexpr int32_t kLoginMainServiceType = 0;

constexpr int32_t kEditWidth = 153;
constexpr int32_t kEditHeight = 16;
constexpr int32_t kLoginCaptionHeight = 12;
constexpr uint32_t kLoginCaptionColour = 0x313131;

// One row describes one button for MakeButtons. The id comes back as a1 of the command message, so
// a new id also needs a case in SendMsg to have an effect.
struct ButtonSpec {
    const char* baseName;  // + "_normal.bmp", "_over.bmp", "_press.bmp"
    int32_t x;
    int32_t y;
    int32_t id;
    int32_t captionMsg;  // 0: a plain bitmap button
};

// In the order they are made.
constexpr ButtonSpec kButtons[] = {
    {"bt_close", 13, 104, UILoginWnd::kCloseButtonId, kMsgCloseCaption},
    {"bt_join", 87, 104, UILoginWnd::kJoinButtonId, kMsgJoinCaption},
    {"bt_start", 192, 32, UILoginWnd::kStartButtonId, 0},
    {"bt_close2", 273, 15, UILoginWnd::kQuitButtonId, 0},
};

void LoginPlayButtonSound() {
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(CSoundMgr::kButtonSoundName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

// Without a current mode the message is dropped and the caller is not told.
void LoginSendToMode(int32_t message, intptr_t a1 = 0) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, 0, 0);
}

// Carries a bare pointer with neither length nor ownership, so the text must live at least until
// the message call returns.
intptr_t TextArg(const char* text) { return reinterpret_cast<intptr_t>(text); }

// The message-table format with one number; the format as it is when it
// does not take exactly one number.
std::string FormatWithNumber(int32_t msgId, int32_t number) {
    const char* format = MsgStr(msgId);
    std::string text;
    if (!CheckedFormat(text, format, {number}).IsOk()) text = format;
    return text;
}

std::string LoginKeyPath() { return kProductRegistryKey; }

// The remembered account: the text before the first zero of a value of at
// most 51 bytes, cut to 50; a longer value does not fit and reads as empty.
std::string ReadStoredAccount(const platform::SettingsStore& store) {
    const std::optional<platform::RegistryValue> value =
        store.QueryValue(RegistryRoot::LocalMachine, LoginKeyPath(), UILoginWnd::kAccountValue);
    if (!value || value->data.size() > UILoginWnd::kAccountValueSize) return {};
    // Without a zero byte this is the end of the data, and the whole value is taken as text.
    const auto end = std::find(value->data.begin(), value->data.end(), uint8_t{0});
    std::string account(value->data.begin(), end);
    // Matters for a full value with no zero in it: 51 bytes come back as 50 characters, the most
    // that AccountValue can write.
    if (account.size() > UILoginWnd::kAccountValueSize - 1) account.resize(UILoginWnd::kAccountValueSize - 1);
    return account;
}

// The value has a fixed size and starts out as zeros. At most 50 bytes are copied in, so the last
// byte stays zero: "abc" is stored as three letters and 48 zeros.
platform::RegistryValue AccountValue(const std::string& account) {
    platform::RegistryValue value{platform::REG_SZ, std::vector<uint8_t>(UILoginWnd::kAccountValueSize, 0)};
    const size_t length = std::min(account.size(), UILoginWnd::kAccountValueSize - 1);
    std::copy_n(account.begin(), length, value.data.begin());
    return value;
}

int32_t TextLength(const char* text) { return static_cast<int32_t>(std::strlen(text)); }

}  // namespace

// ---- UILoginPasswordEdit ----

void UILoginPasswordEdit::OnSetFocus() {
    UIEditCtrl_Custom::OnSetFocus();
    // Ownership is tested after the base class has handled the focus, so the test sees the state
    // which that handling leaves behind.
    if (OwnsLanguageText()) Language()->SetPasswordMode(true);
}

bool UILoginPasswordEdit::IsPasswordField() { return true; }

// ---- UILoginWnd ----

UILoginWnd::UILoginWnd() : UIPlainFrameWnd("UILoginWnd", "") { m_defPushId = kStartButtonId; }

UILoginWnd::~UILoginWnd() = default;

void UILoginWnd::SaveInfo() { SaveLogin(); }

void UILoginWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    // The cast gives null when no window of this type is returned, and the form then goes without
    // its picture.
    m_background = dynamic_cast<UIRPImageWnd2*>(g_windowMgr.MakeWindow(kBackgroundWindowId));
    if (m_background != nullptr) m_background->SetImage(kBackgroundPicture, kBackgroundCopies);
    // Set before MakeEdits puts the hint into the password field, so that ProcessPasswordEdit can
    // recognise it as a hint.
    m_passwordPlaceholder = 1;
    MakeLabel();
    MakeButtons();
    MakeEdits();
    LoadSavedLogin();
    MakeSaveCheckBox();
    MakeAccountClassCombo();
    m_accountEdit->m_maxLength = kMaxInputLength;
    m_passwordEdit->m_maxLength = kMaxInputLength;
    const std::string account = m_accountEdit->GetText();
    // The hint counts as no account. With a real remembered account the focus goes straight to the
    // password.
    const bool noAccount = account.empty() || account == kAccountPlaceholder;
    g_windowMgr.SetFocusEdit(noAccount ? static_cast<UIWindow*>(m_accountEdit) : m_passwordEdit);
}

void UILoginWnd::MakeLabel() {
    auto* label = new UIStaticText();
    label->Create(72, 22);
    label->Move(73, 87);
    label->SetText(MsgStr(kMsgRememberAccount), 0);
    label->SetTextColor(51, 51, 51);
    label->SetFont(0, 11, 0, 0);
    AddChild(label);
}

void UILoginWnd::MakeButtons() {
    const std::string folder = kLoginFolder;
    for (const ButtonSpec& spec : kButtons) {
        // For a button with a caption both pointers refer to the same control. For a plain one
        // textButton stays null, and the later steps use that to tell the two kinds apart.
        UIBitmapButton* button = nullptr;
        UIBmpTextButton* textButton = nullptr;
        if (spec.captionMsg != 0) {
            textButton = new UIBmpTextButton();
            button = textButton;
        } else {
            button = new UIBitmapButton();
        }
        const std::string base = folder + spec.baseName;
        button->SetBitmapName((base + "_normal.bmp").c_str(), UIButton::kStateNormal);
        button->SetBitmapName((base + "_over.bmp").c_str(), UIButton::kStateHover);
        button->SetBitmapName((base + "_press.bmp").c_str(), UIButton::kStatePressed);
        // The caption buttons are two pixels taller than their faces.
        const int32_t extraHeight = textButton != nullptr ? 2 : 0;
        // The bitmaps must be named before this, since the size is taken from them.
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight + extraHeight);
        button->Move(spec.x, spec.y);
        button->m_id = spec.id;
        if (textButton != nullptr) {
            textButton->m_caption = MsgStr(spec.captionMsg);
            // Each state has its own caption entry, so the text is added for normal, hover and
            // pressed alike.
            for (int32_t state = UIButton::kStateNormal; state <= UIButton::kStatePressed; ++state) {
                textButton->AddText(state, kLoginCaptionHeight, kLoginCaptionColour, true, true,
                                    UIBmpTextButton::kCentred, UIBmpTextButton::kCentred);
            }
        }
        AddChild(button);
    }
}

void UILoginWnd::MakeEdits() {
    m_passwordEdit = new UILoginPasswordEdit();
    m_passwordEdit->Create(kEditWidth, kEditHeight);
    m_passwordEdit->Move(15, 64);
    m_passwordEdit->m_align = UIEditCtrl_Custom::kAlignCentre;
    m_passwordEdit->SetBackColor(255, 255, 255);
    m_passwordEdit->SetText(kPasswordPlaceholder);
    m_passwordEdit->SetTextColor(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey, -1);
    m_passwordEdit->m_maskChar = kMask;
    AddChild(m_passwordEdit);

    // No text is set here. LoadSavedLogin supplies the remembered account, and ProcessAccountEdit
    // puts in the hint when the field is empty and out of focus.
    m_accountEdit = new UIEditCtrl_Custom();
    m_accountEdit->Create(kEditWidth, kEditHeight);
    m_accountEdit->Move(15, 40);
    m_accountEdit->m_align = UIEditCtrl_Custom::kAlignCentre;
    m_accountEdit->SetBackColor(255, 255, 255);
    m_accountEdit->SetTextColor(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey, -1);
    AddChild(m_accountEdit);
}

void UILoginWnd::MakeSaveCheckBox() {
    const std::string folder = kLoginFolder;
    m_saveCheckBox = new UICheckBox();
    m_saveCheckBox->SetBitmaps((folder + "checkbox_on.bmp").c_str(), (folder + "checkbox_off.bmp").c_str());
    m_saveCheckBox->Create(m_saveCheckBox->m_width, m_saveCheckBox->m_height);
    m_saveCheckBox->Move(56, 85);
    // Copied once, so the box shows the setting as LoadSavedLogin left it; later clicks come back
    // through SendMsg.
    m_saveCheckBox->m_state = m_saveAccount;
    AddChild(m_saveCheckBox);
}

void UILoginWnd::MakeAccountClassCombo() {
    m_accountClassCombo = new UIComboBoxDef2Wnd();
    m_accountClassCombo->m_skin = 1;
    m_accountClassCombo->m_textAlign = 1;
    m_accountClassCombo->m_listHeight = 18;
    m_accountClassCombo->m_textYOffset = 3;
    m_accountClassCombo->Create(160, 22);
    m_accountClassCombo->Move(13, 10);
    AddChild(m_accountClassCombo);
    // The list ends with the one normal class, chosen.
    m_accountClassCombo->AddItem(MsgStr(kMsgAccountClassNormal), 0);
    m_accountClassCombo->AddItem(MsgStr(kMsgAccountClassOther), 0);
    // Both entries are dropped and just the normal one returns. ChooseAccountClass still maps
    // selection 1 to the other class, although this list no longer holds a second entry.
    m_accountClassCombo->ClearItems();
    m_accountClassCombo->AddItem(MsgStr(kMsgAccountClassNormal), 0);
    m_accountClassCombo->SelectItem(0);
    // Reports the choice as if the combo had sent it, so m_accountClass is set before the player
    // touches the list. The combo must already be stored in its member, because SendMsg compares
    // the sender with it.
    SendMsg(m_accountClassCombo, kMsgComboChoice, 0);
}

void UILoginWnd::OnDestroy() {}

// There are three outcomes. Without a store or key both fields are emptied; with saving switched
// off the fields stay as MakeEdits left them; with saving on the account is filled in and the
// password emptied.
void UILoginWnd::LoadSavedLogin() {
    const platform::SettingsStore* store = platform::GetServices().settings;
    if (store == nullptr || !store->KeyExists(RegistryRoot::LocalMachine, LoginKeyPath())) {
        m_accountEdit->SetText("");
        m_passwordEdit->SetText("");
        return;
    }
    const std::optional<uint32_t> checkSave =
        platform::ReadDword(*store, RegistryRoot::LocalMachine, LoginKeyPath(), kCheckSaveValue);
    const std::string account = ReadStoredAccount(*store);
    // Saving counts as on for a stored 1 alone. A missing value compares unequal to 1, so it reads
    // as off, and so does a stored 2.
    m_saveAccount = checkSave == 1u ? 1 : 0;
    if (m_saveAccount == 0) return;
    // SaveLogin writes the edit's text as it stands, which can be the hint itself, so a stored
    // hint is treated like an empty account and shown in grey.
    m_accountPlaceholder = (account.empty() || account == kAccountPlaceholder) ? 1 : 0;
    const int32_t shade = m_accountPlaceholder != 0 ? kPlaceholderGrey : 0;
    m_accountEdit->SetTextColor(shade, shade, shade, -1);
    m_accountEdit->SetText(account.c_str());
    // Removes the hint set by MakeEdits. If the field is still empty and out of focus on the next
    // pass, ProcessPasswordEdit puts the hint back unmasked.
    m_passwordEdit->SetText("");
}

void UILoginWnd::SaveLogin() {
    platform::SettingsStore* store = platform::GetServices().settings;
    if (store == nullptr || !store->CreateKey(RegistryRoot::LocalMachine, LoginKeyPath())) return;
    // With saving off an empty account is written rather than nothing, which wipes an account
    // remembered earlier.
    const std::string account =
        m_saveAccount != 0 && m_accountEdit != nullptr ? m_accountEdit->GetText() : "";
    store->SetValue(RegistryRoot::LocalMachine, LoginKeyPath(), kAccountValue, AccountValue(account));
    platform::WriteDword(*store, RegistryRoot::LocalMachine, LoginKeyPath(), kCheckSaveValue,
                         m_saveAccount != 0 ? 1 : 0);
    platform::WriteDword(*store, RegistryRoot::LocalMachine, LoginKeyPath(), kBitwiseValue, 1);
}

void UILoginWnd::OpenRegistrationPage() {
    platform::GetProcessLauncher().OpenUrl(GetClientInfo().registrationWeb);
}

void UILoginWnd::OnProcess() {
    ProcessAccountEdit();
    ProcessPasswordEdit();
}

// Runs on each process pass, so it works from the present focus, text and flag and may repeat
// without harm.
void UILoginWnd::ProcessAccountEdit() {
    if (g_windowMgr.GetFocusEdit() == m_accountEdit) {
        m_accountEdit->SetTextColor(0, 0, 0, -1);
        // Flag and text must both match. The flag tells the hint from the same words typed by the
        // player: once it is 0, such text is left alone.
        if (m_accountPlaceholder == 1 && std::strcmp(m_accountEdit->GetText(), kAccountPlaceholder) == 0) {
            m_accountEdit->SetText("");
        } else {
            // Reached when the focused field holds something other than the hint, as on a pass
            // after the hint was removed. From then on the text belongs to the player.
            m_accountPlaceholder = 0;
        }
        return;
    }
    // A field left empty gets its grey hint back, and the flag is raised so that the next focus
    // removes it again.
    if (m_accountEdit->GetTextLength() == 0) {
        m_accountEdit->SetTextColor(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey, -1);
        m_accountPlaceholder = 1;
        m_accountEdit->SetText(kAccountPlaceholder);
    }
    // Text that is not a hint stays black after the focus has moved on.
    if (m_accountPlaceholder == 0) m_accountEdit->SetTextColor(0, 0, 0, -1);
}

// Follows the same pattern as the account field but also switches the mask, so that the hint can
// be read while a typed password cannot.
void UILoginWnd::ProcessPasswordEdit() {
    if (g_windowMgr.GetFocusEdit() == m_passwordEdit) {
        m_passwordEdit->SetTextColor(0, 0, 0, -1);
        if (m_passwordPlaceholder == 1 && std::strcmp(m_passwordEdit->GetText(), kPasswordPlaceholder) == 0) {
            m_passwordEdit->SetText("");
            m_passwordEdit->m_maskChar = 0;
            // The flag stays at 1 for this pass. The next focused pass no longer finds the hint,
            // clears the flag and turns the mask on.
            return;
        }
        m_passwordPlaceholder = 0;
        m_passwordEdit->m_maskChar = kMask;
        return;
    }
    if (m_passwordEdit->GetTextLength() == 0) {
        m_passwordPlaceholder = 1;
        m_passwordEdit->SetTextColor(kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey, -1);
        m_passwordEdit->SetText(kPasswordPlaceholder);
        // A mask character of 0 shows the hint as plain text.
        m_passwordEdit->m_maskChar = 0;
    }
    // Not met in a pass that has just restored the hint, since the block above sets the flag to 1.
    // What remains is a typed password, which must stay masked out of focus.
    if (m_passwordPlaceholder == 0) {
        m_passwordEdit->SetTextColor(0, 0, 0, -1);
        m_passwordEdit->m_maskChar = kMask;
    }
}

// Clears just this window's own surface; the picture belongs to the separate m_background window.
void UILoginWnd::OnDraw() { ClearDC(0xFFFF00FF); }

void UILoginWnd::OnMouseMove(int32_t /*x*/, int32_t /*y*/) {}

intptr_t UILoginWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t a4) {
    switch (message) {
        case kMsgComboChoice:
            // A choice counts only when it comes from the account class list; one from another
            // sender or from none is ignored.
            if (sender != nullptr && sender == m_accountClassCombo) ChooseAccountClass(a1);
            return 0;
        case kMsgIgnored:
            return 0;
        case kWndMsgCommand:
            switch (a1) {
                case kStartButtonId:
                    Login();
                    break;
                case UICheckBox::kDefaultId:
                    // The check box passes its new state in a2. Saving at once means that clearing
                    // the box also wipes the stored account straight away, without waiting for a
                    // login.
                    m_saveAccount = static_cast<int32_t>(a2);
                    SaveLogin();
                    break;
                case kQuitButtonId:
                    Quit();
                    break;
                case kJoinButtonId:
                    Join();
                    break;
                case kCancelId:
                    // Goes back without saving the form and without asking.
                    LoginSendToMode(UILoginModeLink::kMsgBackToConnectionChoice);
                    break;
                default:
                    break;
            }
            return 0;
        default:
            return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// Selections 0 and 1 are the known classes. Any other value cannot be mapped, so the player is
// told and the mode is asked to quit.
void UILoginWnd::ChooseAccountClass(intptr_t selection) {
    if (selection == 0) {
        m_accountClass = kAccountClassNormal;
    } else if (selection == 1) {
        m_accountClass = kAccountClassOther;
    } else {
        g_windowMgr.ModalMsgBox(kUnknownAccountClass, kLoginBoxOk, 0);
        LoginSendToMode(MM_QUIT);
        g_windowMgr.PostRemoveWindow(this);
    }
}

void UILoginWnd::Login() {
    LoginPlayButtonSound();
    // Both texts are copied into local strings, so the pointers sent to the mode below stay valid
    // across all the messages.
    const std::string password = m_passwordEdit->GetText();
    const std::string account = m_accountEdit->GetText();
    const bool accountShort = TextLength(account.c_str()) < kMinAccountLength;
    if (TextLength(password.c_str()) < kMinPasswordLength || accountShort) {
        // One box is shown even when both texts are too short, and the account is named first.
        // Both texts stay in their fields.
        const std::string text = accountShort ? FormatWithNumber(kMsgAccountTooShort, kMinAccountLength)
                                              : FormatWithNumber(kMsgPasswordTooShort, kMinPasswordLength);
        g_windowMgr.ModalMsgBox(text.c_str(), kLoginBoxOk);
        return;
    }
    LoginSendToMode(UILoginModeLink::kMsgRequestSubState, UILoginModeLink::kSubStateConnecting);
    LoginSendToMode(UILoginModeLink::kMsgKeepPassword, TextArg(password.c_str()));
    LoginSendToMode(UILoginModeLink::kMsgKeepAccount, TextArg(account.c_str()));
    LoginSendToMode(UILoginModeLink::kMsgKeepAccountClass, TextArg(m_accountClass));
    g_windowMgr.DeleteWindow(kWindowId);
    SaveLogin();
}

void UILoginWnd::Quit() {
    // Saved before the question, so the account and the check box setting are stored even when the
    // answer is No.
    SaveLogin();
    if (g_windowMgr.ModalMsgBox(MsgStr(kLoginMsgQuitQuestion), kLoginBoxYesNo) != kAnswerYes) return;
    LoginSendToMode(MM_QUIT);
    g_windowMgr.PostRemoveWindow(this);
}

// On the main service the partner option leads straight to the partner page, and otherwise the
// player is asked first. Other service types go to the registration page without a question.
void UILoginWnd::Join() {
    if (GetClientState().m_serviceType == kLoginMainServiceType) {
        if (GetClientState().m_channelCopId == kChannelCopOn) {
            // Execution goes on after this call, so the page is still opened once quitting has
            // been requested.
            g_modeHost.Quit();
            platform::GetProcessLauncher().OpenUrl(kPartnerSignUpPage);
            return;
        }
        if (g_windowMgr.ModalMsgBox(MsgStr(kMsgJoinQuestion), kLoginBoxYesNo) != kAnswerYes) return;
    }
    // Reached on the main service after a Yes, and directly on the other service types.
    g_modeHost.Quit();
    OpenRegistrationPage();
}
