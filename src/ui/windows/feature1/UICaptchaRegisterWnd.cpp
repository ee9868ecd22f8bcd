/*
 * Lets the player choose a bitmap from the captcha folder, type an answer and ask the server to
 * register them. OnCreate builds the controls and fills the list; a choice there runs PickFile,
 * which checks, compresses and shows the file. The OK button runs Register, which works from the
 * chosen name and the compressed bytes that PickFile left behind. Register sends the answer and
 * the compressed size, not the picture itself, and disables the button through SetBusy.
 */
#include "ui/windows/feature1/UICaptchaRegisterWnd.h"

#include <zlib.h>

#include <algorithm>

#include "framework/CLanguage.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICaptchaImage.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr int32_t kRegisterMsgAnswerTooShort = 2872;
constexpr int32_t kRegisterMsgConfirm = 2873;
constexpr int32_t kRegisterMsgNoFile = 2874;
constexpr int32_t kRegisterAnswerNo = 173;
constexpr int32_t kRegisterBoxYesNo = 2;
constexpr intptr_t kRegisterErrorColour = 0x0000FF;
constexpr uint32_t kRegisterWhite = 0xFFFFFF;
constexpr uint32_t kRegisterBlack = 0x000000;
constexpr int32_t kRegisterListHeight = 80;

void RegisterChatLine(const char* text) { g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text, kRegisterErrorColour); }

int32_t RegisterBox(const char* text, int32_t kind) {
    return g_windowMgr.ModalMsgBox(text, kind, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280, 120);
}

// The folder as the player finds it on disk.
std::string CaptchaFolderText() {
    const std::string host = platform::GetFileSystem().HostPath("captcha");
    return (host.empty() ? std::string("captcha") : host) + "/";
}

// The bytes compressed into a buffer as large as they are; empty when they
// do not shrink into it or the result is too large for the registration.
std::vector<uint8_t> CompressCaptchaFile(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> compressed(file.size());
    uLongf size = static_cast<uLongf>(compressed.size());
    if (compress(compressed.data(), &size, file.data(), static_cast<uLong>(file.size())) != Z_OK) return {};
    // The registration carries the size in 16 bits, so 65535 bytes is the limit. A 24-bit bitmap
    // of 220 x 90 holds 59400 bytes of pixels; a 32-bit one holds 79200 and has to shrink below
    // the limit.
    if (size > 0xFFFF) return {};
    compressed.resize(size);
    return compressed;
}

}  // namespace

UICaptchaRegisterWnd::UICaptchaRegisterWnd() { m_id = kWindowId; }

UICaptchaRegisterWnd::~UICaptchaRegisterWnd() = default;

void UICaptchaRegisterWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    m_folderText = new UIStaticText();
    m_folderText->Create(240, 16);
    m_folderText->Move(25, 27);
    AddChild(m_folderText);
    m_folderText->SetTextWithEllipsis(CaptchaFolderText().c_str());

    m_imageView = new UICaptchaImage();
    m_imageView->Create(UICaptchaImage::kWidth, UICaptchaImage::kHeight);
    m_imageView->Move(35, 81);
    AddChild(m_imageView);

    MakeFileList();
    MakeAnswerAndOk();
}

void UICaptchaRegisterWnd::MakeFileList() {
    m_fileList = new UIComboBoxDefWnd();
    m_fileList->m_listHeight = kRegisterListHeight;
    m_fileList->m_borderColorR = m_fileList->m_borderColorG = m_fileList->m_borderColorB = 100;
    m_fileList->m_backColorR = m_fileList->m_backColorG = m_fileList->m_backColorB = 232;
    m_fileList->Create(240, 18);
    m_fileList->Move(25, 53);
    AddChild(m_fileList);
    // The folder is read once, while the window is created, so a bitmap saved there later is
    // listed when the window is next opened.
    const std::string pattern = std::string(kFolder) + "*.bmp";
    for (const platform::DirectoryEntry& entry : platform::GetFileSystem().List(pattern)) {
        if (!entry.isDirectory) m_fileList->AddItem(entry.name.c_str(), 0);
    }
}

void UICaptchaRegisterWnd::MakeAnswerAndOk() {
    m_answer = new UIEditCtrl();
    m_answer->Create(200, 16);
    m_answer->Move(30, 183);
    // The edit takes no more than the packet's answer field can hold.
    m_answer->m_maxLength = static_cast<int32_t>(kAnswerSize);
    m_answer->SetBackColor(255, 255, 255);
    m_answer->m_fillOnly = 0;
    m_answer->SetBorderColor(0, 0, 0);
    m_answer->SetTextColor(0, 0, 0, -1);
    m_answer->m_keepTextOnEnter = 1;
    AddChild(m_answer);

    m_okButton = new UIBitmapButton();
    m_okButton->SetBitmapName("유저인터페이스\\btn_ok.bmp", 0);
    m_okButton->SetBitmapName("유저인터페이스\\btn_ok_a.bmp", 1);
    m_okButton->SetBitmapName("유저인터페이스\\btn_ok_b.bmp", 2);
    m_okButton->SetBitmapName("유저인터페이스\\btn_ok_dis.bmp", UIBitmapButton::kDisabledFace);
    // The size is read back from the button, so its faces are set before this.
    m_okButton->Create(m_okButton->m_maxBitmapWidth, m_okButton->m_maxBitmapHeight);
    m_okButton->Move(238, 181);
    m_okButton->m_id = kOkId;
    AddChild(m_okButton);
}

void UICaptchaRegisterWnd::OnDraw() {
    FillRoundBox(0, 0, m_width, m_height, kRegisterWhite);
    DrawTitleBar(true, "", 0);
    // A frame one pixel wide around the picture: the 220 x 90 view lies at 35, 81, so the box
    // starts at 34, 80 and measures 222 x 92.
    DrawBox(34, 80, 222, 92, kRegisterBlack);
}

intptr_t UICaptchaRegisterWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kCloseButtonId) {
        // The window is gone after this, so the message must not go on to the base class as the
        // other ones do.
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kOkId) Register();
    if (message == UIComboBoxDefWnd::kMsgChoice && sender != nullptr && sender == m_fileList)
        PickFile(m_fileList->GetSelectedText());
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UICaptchaRegisterWnd::SetBusy(int32_t busy) {
    // The button exists once OnCreate has run; an earlier call does nothing.
    if (m_okButton == nullptr) return;
    m_okButton->m_disabled = busy != 0;
    m_okButton->Invalidate();
    Invalidate();
}

void UICaptchaRegisterWnd::PickFile(const std::string& name) {
    m_chosenFile = name;
    if (name.empty()) return;
    // A name from the list never leaves the folder; one that tries is not read.
    if (name.find_first_of("\\/") != std::string::npos || name.find("..") != std::string::npos) return;
    std::vector<uint8_t> file;
    const platform::FileReadResult read =
        platform::ReadWholeFile(platform::GetFileSystem(), std::string(kFolder) + name, kMaxFileBytes, file);
    // A file that is missing, larger than kMaxFileBytes or empty is passed over without a message,
    // while a bitmap of the wrong size gets a chat line.
    if (read.status != platform::FileReadStatus::Read || file.empty()) return;
    // A temporary picture measures the file first, so the visible one changes only for a bitmap
    // that decodes and has the right size.
    CBitmapRes picture;
    if (!picture.LoadFromBuffer(name, file.data(), file.size(), false)) return;
    if (picture.GetWidth() != UICaptchaImage::kWidth || picture.GetHeight() != UICaptchaImage::kHeight) {
        RegisterChatLine("image size error");
        return;
    }
    // The result may be empty when the file does not compress well enough. The picture is still
    // shown, and Register then refuses it with a chat line.
    m_compressedImage = CompressCaptchaFile(file);
    m_imageView->m_image.LoadFromBuffer(name, file.data(), file.size(), false);
    m_imageView->Invalidate();
    Invalidate();
}

void UICaptchaRegisterWnd::Register() {
    const std::string answer = m_answer != nullptr ? m_answer->GetText() : "";
    // The length counts bytes, not characters: two Hangul letters of two bytes each already reach
    // the minimum of 4.
    if (answer.size() < kShortestAnswer) {
        RegisterBox(MsgStr(kRegisterMsgAnswerTooShort), 0);
        return;
    }
    if (m_chosenFile.empty()) {
        RegisterBox(MsgStr(kRegisterMsgNoFile), 0);
        return;
    }
    if (m_compressedImage.empty()) {
        RegisterChatLine("compress data size error");
        return;
    }
    std::string question;
    CheckedFormat(question, MsgStr(kRegisterMsgConfirm), {answer.c_str()});
    if (RegisterBox(question.c_str(), kRegisterBoxYesNo) == kRegisterAnswerNo) return;
    // Disabled before the packet goes out, so that a second click cannot send the same
    // registration again.
    SetBusy(1);
    platform::ByteWriter packet;
    packet.U16(kPacketRegister);
    // The field has a fixed 16 bytes. An answer of 4 bytes is followed by 12 zeros, and one of 16
    // bytes fills the field with no closing zero.
    std::vector<uint8_t> field(kAnswerSize, 0);
    std::copy_n(answer.begin(), std::min(answer.size(), kAnswerSize), field.begin());
    packet.Append(field);
    // The cast loses nothing, since CompressCaptchaFile returns no result above 65535 bytes. The
    // whole packet is 2 + 16 + 2 = 20 bytes.
    packet.U16(static_cast<uint16_t>(m_compressedImage.size()));
    if (CMorConnection* connection = CMorConnection::GetInstance())
        connection->Send(static_cast<int32_t>(packet.Size()), packet.Bytes().data());
    if (CLanguage* language = GetLanguageSettings().current) language->CancelComposition();
}
