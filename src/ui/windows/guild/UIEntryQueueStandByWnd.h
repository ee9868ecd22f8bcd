#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UITextViewer;

// The waiting window (209): the queue the player waits in, its size and the
// number the server last sent; its cancel button asks the server to leave
// the queue and its close button only closes the window.
class UIEntryQueueStandByWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 209;
    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kHeight = 120;
    static constexpr int32_t kCancelId = 0;
    static constexpr int32_t kCloseId = 1;
    static constexpr size_t kLineSize = 260;

    UIEntryQueueStandByWnd();
    ~UIEntryQueueStandByWnd() override;

    // Sizes and places the window and makes its viewer and buttons; the
    // window factory calls it right after construction.
    void Build();
    // Keeps the three values and shows them as the viewer's three lines.
    void SetQueue(const std::string& name, int32_t total, int32_t number);

    void OnDestroy() override {}
    void OnProcess() override {}
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    const std::string& GetQueueName() const { return m_queueName; }
    int32_t GetTotal() const { return m_total; }
    int32_t GetWaitingNumber() const { return m_waitingNumber; }
    UITextViewer* GetViewer() const { return m_viewer; }

private:
    std::string m_queueName;
    int32_t m_total = 0;
    int32_t m_waitingNumber = 0;
    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    char m_lines[3][kLineSize] = {};
};
