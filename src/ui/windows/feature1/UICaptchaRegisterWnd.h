#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICaptchaImage;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIStaticText;

// Registers a captcha with the server (window 284): the player picks a
// 220 x 90 bitmap from the client's "captcha" folder, types what it shows
// and sends both. The picture goes up compressed, in pieces, once the
// server accepts the registration; the OK button stays disabled until the
// server says the picture is registered.
class UICaptchaRegisterWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 284;
    static constexpr int32_t kOkId = 330;
    static constexpr uint16_t kPacketRegister = 0x0A52;
    static constexpr size_t kAnswerSize = 16;
    static constexpr size_t kShortestAnswer = 4;
    static constexpr const char* kFolder = "captcha\\";
    // A captcha file larger than this is not read.
    static constexpr uint64_t kMaxFileBytes = 1024 * 1024;

    UICaptchaRegisterWnd();
    ~UICaptchaRegisterWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The OK button disabled (1) or enabled (0).
    void SetBusy(int32_t busy);
    // Reads, checks and compresses the file of that name in the folder.
    void PickFile(const std::string& name);

    const std::string& GetChosenFile() const { return m_chosenFile; }
    const std::vector<uint8_t>& GetCompressedImage() const { return m_compressedImage; }
    UIComboBoxDefWnd* GetFileList() const { return m_fileList; }
    UIEditCtrl* GetAnswerEdit() const { return m_answer; }
    UIBitmapButton* GetOkButton() const { return m_okButton; }
    UICaptchaImage* GetImageView() const { return m_imageView; }

private:
    void MakeFileList();
    void MakeAnswerAndOk();
    void Register();

    UIStaticText* m_folderText = nullptr;  // children
    UIComboBoxDefWnd* m_fileList = nullptr;
    UICaptchaImage* m_imageView = nullptr;
    UIEditCtrl* m_answer = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    std::string m_chosenFile;
    // The chosen file compressed; empty when there is none.
    std::vector<uint8_t> m_compressedImage;
};
