/*
 * Runs the window that captures the screen, previews the picture and posts it with a text. A
 * capture button hides the window and starts the overlay; the rectangle and the saved path of the
 * base class then drive the preview, the layout and the post. Resize works out the window from the
 * picture size and places the children, and the drawing methods take their positions from those
 * children. The connect box opens the sign-in page, while the microblog flag in the client state
 * decides whether SendPost may go on.
 */
#include "ui/windows/feature1/UIConnectTwitterWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "3dlib/CRenderer.h"
#include "app/CClientState.h"
#include "contents/WebFormText.h"
#include "contents/twitter/CTwitterDataMgr.h"
#include "framework/CLanguage.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/MsgStr.h"
#include "ui/CSkinMgr.h"
#include "ui/CWebBrowser.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITwitterEditCtrl3.h"
#include "ui/windows/feature1/UIControlRectWnd.h"

namespace {

constexpr int32_t kSnsMsgNoPicture = 2844;
constexpr int32_t kSnsMsgTitle = 2845;
constexpr int32_t kSnsMsgEmptyPost = 2901;
constexpr int32_t kSnsMsgCaptureTip = 2954;
constexpr int32_t kSnsMsgPartCaptureTip = 2955;
constexpr int32_t kSnsMsgSendTip = 2956;
constexpr int32_t kSnsMsgNoPreview = 2961;
constexpr int32_t kSnsMsgHashtag = 3038;
constexpr int32_t kSnsMsgNotice = 3039;
constexpr int32_t kSnsMsgNotConnected = 3234;
constexpr int32_t kSnsMsgNoService = 3235;
constexpr uint32_t kSnsRefusalColour = 0xFF;
constexpr uint32_t kSnsNoPictureColour = 0x64FFFF;
constexpr uint32_t kSnsPreviewBoxColour = 0xE7E0DF;
constexpr uint32_t kSnsPreviewTextColour = 0xB3ADAC;
constexpr uint32_t kSnsNoticeColour = 0x713C28;
constexpr int32_t kSnsNoticeIndent = 10;
constexpr int32_t kSnsNoticeLineHeight = 13;
constexpr int32_t kSnsTitleHeight = 17;
constexpr int32_t kSnsBrowserWidth = 620;
constexpr int32_t kSnsBrowserHeight = 850;
constexpr size_t kSnsAddressBufferSize = 1024;
constexpr int32_t kSnsUIControlRectWnd = UIControlRectWnd::kWindowId;

// Makes a button with its three faces, sized after they are set. The caller adds it as a child,
// and Resize gives it its place.
UIBitmapButton* MakeSnsButton(const char* name, int32_t toolTip, int32_t id) {
    const std::string base = std::string("유저인터페이스\\sns\\btn_") + name;
    auto* button = new UIBitmapButton();
    button->SetBitmapName((base + "_normal.bmp").c_str(), 0);
    button->SetBitmapName((base + "_over.bmp").c_str(), 1);
    button->SetBitmapName((base + "_press.bmp").c_str(), 2);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->SetToolTip(MsgStr(toolTip));
    button->m_id = id;
    return button;
}

// The edit's background as a GDI colour (0x00BBGGRR) and as a surface colour (0xAARRGGBB).
uint32_t SnsEditBackGdi(const UIEditCtrl& edit) {
    return static_cast<uint32_t>(edit.m_backColor[0]) | static_cast<uint32_t>(edit.m_backColor[1]) << 8 |
           static_cast<uint32_t>(edit.m_backColor[2]) << 16;
}
// The same three channels in the opposite order: a background of 200, 100, 50 is 0x003264C8 for
// GDI and 0xFFC86432 here.
uint32_t SnsEditBackArgb(const UIEditCtrl& edit) {
    return 0xFF000000u | static_cast<uint32_t>(edit.m_backColor[0]) << 16 |
           static_cast<uint32_t>(edit.m_backColor[1]) << 8 | static_cast<uint32_t>(edit.m_backColor[2]);
}

}  // namespace

bool IsSnsWindowClosed() { return g_windowMgr.GetWindow(UIConnectTwitterWnd::kWindowId) == nullptr; }

UIConnectTwitterWnd::UIConnectTwitterWnd() { m_id = kWindowId; }

UIConnectTwitterWnd::~UIConnectTwitterWnd() = default;

void UIConnectTwitterWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_closeButton = MakeCloseButton("", 0);
    m_edit = new UITwitterEditCtrl3();
    m_edit->Create(300 - 2 * m_editBorder, 88 - 2 * m_editBorder);
    m_edit->m_maxLength = UITwitterEditCtrl3::kMaxPostLength;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    GetColorChip(6, 1, red, green, blue);
    // The skin's colour is lightened by a different amount for each channel and held at 255: a red
    // of 200 would become 277 and ends as 255.
    m_edit->SetBackColor(std::min(red + 77, 255), std::min(green + 48, 255), std::min(blue + 10, 255));
    m_edit->SetTextColor(49, 49, 49, -1);
    AddChild(m_edit);
    // Reads the edit's background, so it has to come after SetBackColor for the bar and the edit
    // to match.
    if (auto* bar = dynamic_cast<UITwitterScrollBar*>(m_edit->m_scrollBar)) bar->m_backColour = SnsEditBackArgb(*m_edit);
    m_edit->Invalidate();
    g_windowMgr.SetFocusEdit(m_edit);

    m_captureButton = MakeSnsButton("capture", kSnsMsgCaptureTip, kCaptureId);
    AddChild(m_captureButton);
    m_partCaptureButton = MakeSnsButton("capturePart", kSnsMsgPartCaptureTip, kPartCaptureId);
    AddChild(m_partCaptureButton);
    m_sendButton = MakeSnsButton("send", kSnsMsgSendTip, kSendId);
    AddChild(m_sendButton);

    m_connectBox = new UICheckBox();
    m_connectBox->Create(90, 12);
    m_connectBox->SetBitmapsAndLabel("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp", " ConnectSns");
    m_connectBox->SetCheck(GetClientState().m_microblogFlag != 0 ? 1 : 0);
    AddChild(m_connectBox);
    // The window opens laid out as for a picture of the smallest size.
    Resize(kFallbackWidth, kFallbackHeight);
}

// Shrinks a size to the preview limits and keeps its proportions; a smaller picture is not
// enlarged. The height test sees the height already scaled by the width step, so a tall picture
// can shrink twice. A picture twice as wide as the limit, and low enough, comes out with both
// sides halved. Fractions are cut off.
void UIConnectTwitterWnd::FitImageSize(int32_t& width, int32_t& height) {
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    if (w > static_cast<float>(kMaxPreviewWidth)) {
        h = h / w * static_cast<float>(kMaxPreviewWidth);
        w = static_cast<float>(kMaxPreviewWidth);
    }
    if (h > static_cast<float>(kMaxPreviewHeight)) {
        w = w / h * static_cast<float>(kMaxPreviewHeight);
        h = static_cast<float>(kMaxPreviewHeight);
    }
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
}

// Each side is raised on its own, so the proportions may change. This serves the layout and not
// the drawing: a picture of 100 x 80 gets the room of 300 x 226 but is still drawn at 100 x 80.
void UIConnectTwitterWnd::ApplyMinimumSize(int32_t& width, int32_t& height) {
    width = std::max(width, kFallbackWidth);
    height = std::max(height, kFallbackHeight);
}

int32_t UIConnectTwitterWnd::GetNoticeHeight(int32_t windowWidth) {
    std::vector<std::string> lines;
    // The wrapping width has to equal the one in DrawNotice, or the room kept here would not fit
    // the lines drawn there. Three lines take 39 pixels.
    WrapTextLines(MsgStr(kSnsMsgNotice), windowWidth - 2 * m_margin - kSnsNoticeIndent, lines);
    return static_cast<int32_t>(lines.size()) * kSnsNoticeLineHeight;
}

void UIConnectTwitterWnd::Resize(int32_t w, int32_t h) {
    // The base class or a capture may ask for a size before OnCreate has made the children; there
    // is nothing to lay out then.
    if (m_edit == nullptr) return;
    FitImageSize(w, h);
    // The minimum comes after the fitting, so it has the last word on the room that the picture
    // gets.
    ApplyMinimumSize(w, h);
    m_edit->Resize(w - 2 * m_editBorder, 2 * (43 - m_editBorder));
    const int32_t windowWidth = w + 18;
    const int32_t notice = GetNoticeHeight(windowWidth);
    const int32_t windowHeight = h + kSnsTitleHeight + 3 * m_margin + m_edit->m_height + m_bottomGap + notice;
    // Names the base class to set the real size; an unqualified call would come back into this
    // method.
    UIWindow::Resize(windowWidth, windowHeight);
    m_closeButton->Move(windowWidth - 14, 3);
    // Placed upwards from the lower edge, which leaves the notice and the bottom gap below the
    // edit. The edit is resized earlier because its new width and height are used here.
    m_edit->Move(windowWidth / 2 - m_edit->m_width / 2,
                 windowHeight - m_edit->m_height - m_editBorder - m_bottomGap - m_margin - notice - 1);
    const int32_t buttonWidth = m_captureButton->m_width;
    // The three buttons end near the right edge with gaps of 4 pixels. In a window 318 wide with
    // buttons of 30, they start at 215, 249 and 283, and the last one ends at 313.
    m_captureButton->Move(windowWidth - 3 * buttonWidth - 13, windowHeight - m_captureButton->m_height - 4);
    m_partCaptureButton->Move(m_captureButton->m_x + buttonWidth + 4,
                              windowHeight - m_partCaptureButton->m_height - 4);
    m_sendButton->Move(m_captureButton->m_x + 2 * buttonWidth + 8, windowHeight - m_sendButton->m_height - 4);
    // OnDraw writes the title at x 5 with the same font size, so the box begins 6 pixels after the
    // text.
    m_connectBox->Move(GetTextWidth(MsgStr(kSnsMsgTitle), 0, 0, 12, 0, 0) + 11, windowHeight - 20);
    const int32_t screenWidth = g_renderer != nullptr ? g_renderer->GetWidth() : g_windowMgr.m_screenWidth;
    const int32_t screenHeight = g_renderer != nullptr ? g_renderer->GetHeight() : g_windowMgr.m_screenHeight;
    // Centred again at each resize, because the window grows and shrinks with the picture.
    Move(screenWidth / 2 - windowWidth / 2, screenHeight / 2 - windowHeight / 2);
}

void UIConnectTwitterWnd::OnDraw() {
    ClearDC(0xFFFFFFFF);
    DrawTitleBar(false, MsgStr(kSnsMsgTitle), m_width);
    // The height of the bar goes on to DrawNotice, which keeps the lower mark above it.
    const int32_t buttonBar = DrawButtonBar(2, m_width, 1);
    const int32_t editY = m_edit->m_y;
    DrawPreview(editY);
    DrawNotice(editY, buttonBar);
    // Fills the border around the edit in the edit's own colour, so that the two look like one
    // field.
    FillBox(m_margin, editY - m_editBorder + 1, m_width - 2 * m_margin, 88, SnsEditBackGdi(*m_edit));
    // The starting text is set once, at the first draw; doing it at each draw would wipe out what
    // the player types. The caret goes to the front, ahead of the blanks and the hashtags.
    if (m_firstDraw) {
        m_firstDraw = false;
        const std::string start = std::string("   #") + MsgStr(kSnsMsgHashtag) + "#Morvania";
        m_edit->SetText(start.c_str());
        if (CLanguage* language = GetLanguageSettings().current) language->SetSelection(0, 0);
        m_edit->SetCaretPos(0);
    }
    // An edit that has been emptied gets the message text back at the next draw.
    if (m_edit->GetText()[0] == '\0') m_edit->SetText(MsgStr(kSnsMsgEmptyPost));
    DrawTextAt(5, m_height - 20, MsgStr(kSnsMsgTitle), 0, 0, 12, 0, 0, 0);
}

void UIConnectTwitterWnd::DrawPreview(int32_t editY) {
    // The preview's size comes from the captured rectangle, not from the file.
    int32_t previewWidth = m_captureRect.right - m_captureRect.left;
    int32_t previewHeight = m_captureRect.bottom - m_captureRect.top;
    FitImageSize(previewWidth, previewHeight);
    // Drawing also settles what can be posted: with an empty rectangle the path is dropped, the
    // placeholder appears and SendPost refuses for want of a picture.
    if (previewWidth < 1 || previewHeight < 1) m_savedPath.clear();
    if (!m_savedPath.empty()) {
        // Centred between the title bar and the edit. With the edit at 267, the middle is (267 +
        // 17) / 2 = 142, and a picture 200 high starts at 41. If the file cannot be loaded, the
        // area stays blank and the placeholder is not drawn.
        if (const auto* picture =
                dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(m_savedPath.c_str())))
            DrawBitmapScaled(m_width / 2 - previewWidth / 2, (editY + kSnsTitleHeight) / 2 - previewHeight / 2 - 1,
                             previewWidth, previewHeight, picture, 0);
        return;
    }
    const int32_t boxHeight = editY - 2 * m_margin - kSnsTitleHeight;
    FillBox(m_margin, m_margin + kSnsTitleHeight, 300, boxHeight, kSnsPreviewBoxColour);
    const char* text = MsgStr(kSnsMsgNoPreview);
    const int32_t textWidth = GetTextWidth(text, 0, 0, 14, 0, 0);
    const int32_t textHeight = GetTextHeight(text, 0, 0, 14, 0, 0);
    DrawTextAt(m_width / 2 - textWidth / 2, m_margin + kSnsTitleHeight + boxHeight / 2 - textHeight / 2, text, 0, 0, 14,
               kSnsPreviewTextColour, 0, 0);
}

void UIConnectTwitterWnd::DrawNotice(int32_t editY, int32_t buttonBarHeight) {
    const int32_t top = editY + m_edit->m_height + 2 * (m_editBorder + 1);
    std::vector<std::string> lines;
    WrapTextLines(MsgStr(kSnsMsgNotice), m_width - 2 * m_margin - kSnsNoticeIndent, lines);
    const auto count = static_cast<int32_t>(lines.size());
    // Hangs over the upper edge of the notice: whatever its height, the mark ends 16 pixels below
    // that edge.
    if (const CBitmapRes* mark = LoadUIBitmap("유저인터페이스\\sns\\img_zovoza2.bmp"))
        DrawBitmap(m_edit->m_x, top - mark->GetHeight() + 16, mark, true);
    if (const CBitmapRes* mark = LoadUIBitmap("유저인터페이스\\sns\\img_zovoza1.bmp"))
        DrawBitmap(m_width - mark->GetWidth(), m_height - mark->GetHeight() - buttonBarHeight, mark, true);
    DrawBitmap(m_edit->m_x, top + count, LoadUIBitmap("유저인터페이스\\sns\\ico_caution.bmp"), true);
    // The line count also serves as a small offset in pixels: three lines start 3, 16 and 29
    // pixels below the top of the notice.
    for (int32_t i = 0; i < count; ++i)
        DrawTextAt(m_edit->m_x + kSnsNoticeIndent + 13, top + count + kSnsNoticeLineHeight * i,
                   lines[static_cast<size_t>(i)].c_str(), 0, 0, 11, kSnsNoticeColour, 0, 0);
}

intptr_t UIConnectTwitterWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
    // Clicks are handled here to the end and return 0, even for an unknown id; the base class gets
    // the other messages.
    if (message != kMsgClick) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (static_cast<int32_t>(a1)) {
        case kCaptureId:
            StartCapture(UIControlRectWnd::kCaptureWholeScreen);
            break;
        case kPartCaptureId:
            StartCapture(UIControlRectWnd::kCapturePart);
            break;
        case kCloseButtonId:
            // The window no longer exists after this, so nothing but the return may follow.
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kConnectBoxId:
            if (sender == m_connectBox) OnConnectBox(static_cast<int32_t>(a2));
            break;
        case kSendId:
            SendPost();
            break;
        default:
            break;
    }
    return 0;
}

void UIConnectTwitterWnd::StartCapture(int32_t kind) {
    // Hidden first, so that the window itself is not in the picture. SaveCapture shows it again.
    SetShow(0);
    auto* overlay = dynamic_cast<UIControlRectWnd*>(g_windowMgr.MakeWindow(kSnsUIControlRectWnd));
    if (overlay == nullptr) return;
    // The kind is set before the capture begins, so that the overlay has it from the start.
    overlay->m_captureKind = kind;
    overlay->BeginCapture();
}

std::string UIConnectTwitterWnd::SignInAddress() const {
    const CTwitterDataMgr* service = CTwitterDataMgr::GetInstance();
    // An empty address tells the caller that there is no sign-in service. OnConnectBox answers it
    // with a chat line.
    if (service == nullptr || service->GetAuthUrl().empty()) return "";
    const CClientState& state = GetClientState();
    char address[kSnsAddressBufferSize];
    // The buffer holds 1023 characters and the closing zero; snprintf cuts off a longer address.
    std::snprintf(address, sizeof(address), "%s?AID=%d&AuthToken=%s", service->GetAuthUrl().c_str(), state.m_aid,
                  web_form::TokenText(state.m_webAuthToken).c_str());
    return address;
}

void UIConnectTwitterWnd::OnConnectBox(int32_t ticked) {
    // Either change of the box ends the present connection, so SendPost refuses until the flag is
    // set again.
    GetClientState().m_microblogFlag = 0;
    if (ticked != 0) {
        // A tick stands for a finished sign-in, not for the wish to sign in. It is taken back
        // here, and SetConnectCheck puts it in once the connection is there.
        m_connectBox->SetCheckSilent(0);
        const std::string address = SignInAddress();
        if (address.empty()) {
            g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kSnsMsgNoService), kSnsRefusalColour);
            return;
        }
        if (CWebBrowser* browser = GetSnsBrowser()) browser->Navigate(address);
        return;
    }
    CWebBrowser* browser = GetSnsBrowser();
    if (browser == nullptr) return;
    const std::string address = SignInAddress();
    if (address.empty()) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kSnsMsgNoService), kSnsRefusalColour);
        return;
    }
    browser->Navigate(address);
    browser->SetVisible(false);
    // The browser is asked for its handle here, so this has to be the last use of it.
    g_windowMgr.DeleteWebBrowser(browser->GetHandle());
    m_connectBox->SetCheckSilent(0);
}

void UIConnectTwitterWnd::SetConnectCheck(bool connected) {
    // The result of a sign-in may come before OnCreate has made the box; it is then passed over.
    if (m_connectBox != nullptr) m_connectBox->SetCheckSilent(connected ? 1 : 0);
}

// The sign-in page opens in the window manager's browser, made at most
// 620 x 850 when there is none.
CWebBrowser* UIConnectTwitterWnd::GetSnsBrowser() {
    const int32_t screenWidth = g_renderer != nullptr ? g_renderer->GetWidth() : kSnsBrowserWidth;
    const int32_t screenHeight = g_renderer != nullptr ? g_renderer->GetHeight() : kSnsBrowserHeight;
    // A screen of 1024 x 768 gives a browser of 620 x 768. Without a renderer the full 620 x 850
    // is used.
    return g_windowMgr.MakeWebBrowser(std::min(screenWidth, kSnsBrowserWidth), std::min(screenHeight, kSnsBrowserHeight));
}

// Checks the connection, the picture and the upload service in that order. A refusal writes a chat
// line and leaves the window open with its text, so the player can try again.
void UIConnectTwitterWnd::SendPost() {
    if (GetClientState().m_microblogFlag == 0) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kSnsMsgNotConnected), kSnsRefusalColour);
        return;
    }
    if (m_savedPath.empty()) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kSnsMsgNoPicture), kSnsNoPictureColour);
        return;
    }
    CTwitterDataMgr* service = CTwitterDataMgr::GetInstance();
    if (service == nullptr || service->GetUploadUrl().empty()) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kSnsMsgNoService), kSnsRefusalColour);
        return;
    }
    service->PostTweet(m_edit->GetText(), m_savedPath);
    // Closes through the window's own click handling, which deletes this object. The text and the
    // path are handed over before that, and no member may be used afterwards.
    SendMsg(this, kMsgClick, kCloseButtonId);
}
