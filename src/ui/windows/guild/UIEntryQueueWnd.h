#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

struct ENTRY_QUEUE_INFO;
class UIBitmapButton;
class UIEntryQueueListBox;
class UIStaticText;
class WindowPlacement;

// The application window (157): the queues of the data scripts in a list,
// seven lines describing the chosen queue, three buttons that apply alone,
// with the party or with the guild, and a help button.
class UIEntryQueueWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 157;
    static constexpr int32_t kWidth = 350;
    static constexpr int32_t kHeight = 350;
    static constexpr int32_t kInfoLines = 7;

    // Control ids.
    static constexpr int32_t kApplyAloneId = 0;
    static constexpr int32_t kApplyPartyId = 1;
    static constexpr int32_t kApplyGuildId = 2;
    static constexpr int32_t kHelpId = 3;
    static constexpr int32_t kCloseId = 4;

    // Messages: the placement record (a1) and a list line to show (a2).
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgShowLine = 135;

    UIEntryQueueWnd();
    ~UIEntryQueueWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Makes the queue current and fills the value lines.
    void ShowQueueInfo(ENTRY_QUEUE_INFO* queue);
    // Asks "<title> <question>" with yes and no; false without a current queue.
    bool ConfirmApply(const char* question);
    // The list's selected line, -1 for none.
    int32_t GetSelectedQueue() const;

    UIEntryQueueListBox* GetQueueList() const { return m_queueList; }
    UIStaticText* GetLabel(int32_t line) const { return m_labels[line]; }
    UIStaticText* GetValue(int32_t line) const { return m_values[line]; }

private:
    void OnApply(int32_t id);
    // The local refusals of an application; the message of the first that
    // holds, 0 when the application may go ahead.
    int32_t ApplyRefusal(int32_t id, const ENTRY_QUEUE_INFO& queue) const;

    UIBitmapButton* m_applyButtons[3] = {};
    UIBitmapButton* m_helpButton = nullptr;
    UIStaticText* m_labels[kInfoLines] = {};
    UIStaticText* m_values[kInfoLines] = {};
    UIEntryQueueListBox* m_queueList = nullptr;
    WindowPlacement* m_placement = nullptr;
};
