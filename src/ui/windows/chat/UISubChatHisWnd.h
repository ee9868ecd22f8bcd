#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIChatHisBox;
class UIEditCtrl2;
class UIResizer;
class WindowPlacement;
struct CHAT_TAB_INFO;

// A chat tab living outside the chat window: a title tab with the entry's
// name, one history box and, while the chat windows are unlocked
// (CClientState::m_bCanDragWnd), buttons to re-attach and close it and a grip
// to resize it. The window manager keeps these windows by their index in the
// client state's detached list. Windows 130 and 131 are two fixed windows of
// this class with a placement record and no entry.
class UISubChatHisWnd : public UIFrameWnd {
public:
    // Message 6 ids of its buttons and of the messages it takes.
    static constexpr int32_t kAttachId = 342;
    static constexpr int32_t kOptionsId = 178;
    static constexpr int32_t kCloseId = 187;
    static constexpr int32_t kWhisperNameId = 332;
    // The chat window's message that takes a detached window back as a tab.
    static constexpr int32_t kMsgReattach = 118;

    static constexpr int32_t kTitleHeight = 16;
    static constexpr int32_t kBottomMargin = 15;
    static constexpr int32_t kGripSize = 14;
    static constexpr uint32_t kAreaColour = 0x66000000;
    static constexpr uint32_t kShadeColour = 0x8E8E8E;
    // The sizes the grip allows: 280..504 wide, 74..362 high, in steps of 32.
    static constexpr int32_t kMinWidth = 280;
    static constexpr int32_t kMaxWidth = 512;
    static constexpr int32_t kMinHeight = 74;
    static constexpr int32_t kMaxHeight = 384;
    static constexpr int32_t kSizeStep = 32;
    static constexpr int32_t kNoIndex = -1;

    UISubChatHisWnd();
    ~UISubChatHisWnd() override;

    void Resize(int32_t w, int32_t h) override;
    void Move(int32_t x, int32_t y) override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    bool GetAltBackRect(BackRect& rect) override;
    void DrawAltBack() override;

    // Close and attach only while unlocked; the options button always.
    void PlaceButtons();

    void SetIndex(int32_t index) { m_index = index; }
    int32_t GetIndex() const { return m_index; }
    const std::string& GetTitle() const { return m_title; }
    int32_t GetTitleTabWidth() const { return m_titleTabWidth; }

    // The size the grip gives for a proposed size.
    static int32_t GripWidth(int32_t proposed);
    static int32_t GripHeight(int32_t proposed);

    UIChatHisBox* m_historyBox = nullptr;  // child
    UIBitmapButton* m_attachButton = nullptr;
    UIBitmapButton* m_optionsButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIResizer* m_grip = nullptr;
    UIEditCtrl2* m_renameEdit = nullptr;
    WindowPlacement* m_placement = nullptr;  // the window manager's record (130, 131)
    BackRect m_area;

private:
    static bool IsLocked();
    CHAT_TAB_INFO* Entry() const;
    void MeasureTitleTab();
    void StartRename();
    void FinishRename();
    void CloseDetached();
    void ResizeByGrip(int32_t width, int32_t height);
    void TakePlacement(WindowPlacement* placement);
    void AddChatLine(const char* text, uint32_t colour, const char* name);
    void NotifyOptionWindow(int32_t change);
    void UpdateArea();

    int32_t m_index = kNoIndex;
    std::string m_title;
    int32_t m_titleTabWidth = 71;
};
