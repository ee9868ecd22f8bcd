/*
 * Builds a message box in one call and turns a button press into a single answer. Create lays out
 * the picture, the text viewer and the buttons of the chosen kind; SendMsg later receives the
 * button's command, runs its callback or else informs the owner, and then asks the window manager
 * to remove the box. Callbacks have to be set before the press they are meant for.
 */
#include "ui/windows/guild/UINormalMB.h"

#include <string>
#include <utility>

#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/DialogButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/controls/UITextViewer.h"

namespace {

constexpr int32_t kOkId = 169;
constexpr int32_t kCancelId = 170;
constexpr int32_t kYesId = 172;
constexpr int32_t kNoId = 173;
// A replaced text is wrapped at this many characters.
constexpr int32_t kReplacedTextChars = 38;

}  // namespace

UINormalMB::UINormalMB() = default;

UINormalMB::~UINormalMB() = default;

void UINormalMB::Create(UIWindow* owner, const char* text, int32_t kind, bool okIsDefault, const char* title,
                        int32_t width, int32_t height, const char* picture) {
    // The pointer is kept for the reply, so the owner must outlive the box unless every button has
    // a callback.
    m_owner = owner;
    m_message = text != nullptr ? text : "";
    m_title = title != nullptr ? title : MsgStr(kTitleMsg);
    UIWindow::Create(width, height);
    const ScreenSize screen = CurrentScreenSize();
    Move(static_cast<int32_t>((screen.width - width) * 0.5),
         static_cast<int32_t>((screen.height - height) * 0.5));

    int32_t left = 0;
    if (picture != nullptr) {
        auto* bitmap = new UIStaticBitmap();
        bitmap->SetBitmapName(picture);
        bitmap->Create(bitmap->m_width, bitmap->m_height);
        bitmap->Move(10, 22);
        AddChild(bitmap);
        // The text starts to the right of the picture: in a box 280 wide, a picture 60 wide makes
        // left 70, which puts the viewer at 80 with a width of 190.
        left = 10 + bitmap->m_width;
    }
    m_textViewer = new UITextViewer();
    m_textViewer->Create(left + 10, 22, width - left - 20, height - 55, false);
    m_textViewer->m_colour = GetColorChipGdi(2, 2) | 0xFF000000u;
    AddChild(m_textViewer);
    // The fraction is dropped, so a width of 280 gives 37 characters.
    const auto charsPerLine = static_cast<int32_t>(static_cast<double>(width) / 7.5);
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(m_message.c_str()),
                          charsPerLine);

    switch (kind) {
        case 0:
            AddDialogButton(*this, "btn_ok", kOkId, width - 46, height - 24);
            m_defPushId = kOkId;
            break;
        case 2:
            AddDialogButton(*this, "btn_ok", kYesId, width - 91, height - 24);
            AddDialogButton(*this, "btn_cancel", kNoId, width - 46, height - 24);
            // This kind's OK button reports 172, not the 169 of kind 0. Its cancel button also
            // becomes the cancel default, whatever okIsDefault says.
            m_defPushId = okIsDefault ? kYesId : kNoId;
            m_defCancelPushId = kNoId;
            break;
        case 4:
            AddDialogButton(*this, "btn_cancel", kCancelId, width - 46, height - 24);
            m_defPushId = kCancelId;
            break;
        default:
            break;
    }
}


// A second callback for the same button replaces the first. An empty function must not be passed,
// since calling it throws.
void UINormalMB::SetButtonCallback(int32_t buttonId, std::function<int32_t()> callback) {
    m_buttonCallbacks[buttonId] = std::move(callback);
}

void UINormalMB::OnDraw() {
    DrawTitleBar(true, m_title.c_str(), 0);
    DrawPanelBack(17, m_width, nullptr);
}

intptr_t UINormalMB::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t a4) {
    if (message == kWndMsgCommand) {
        const auto buttonId = static_cast<int32_t>(a1);
        // Enter or Escape without a button of its own: nothing was clicked.
        if (buttonId == kNoWindowId) return 0;
        const auto callback = m_buttonCallbacks.find(buttonId);
        // A bound callback takes the place of the owner's message, and its return value is
        // ignored. The box is removed in either case, even with neither callback nor owner.
        if (callback != m_buttonCallbacks.end()) {
            callback->second();
        } else if (m_owner != nullptr) {
            m_owner->SendMsg(this, kWndMsgCommand, kReplyId, buttonId, 0, 0);
        }
        g_windowMgr.PostRemoveWindow(this);
        return 0;
    }
    if (message == kMsgSetText) {
        // Only the viewer changes; GetMessageText goes on returning the text given to Create. A
        // zero a1 leaves the viewer empty.
        m_textViewer->ClearItems();
        if (a1 != 0) m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, a1, kReplacedTextChars);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
