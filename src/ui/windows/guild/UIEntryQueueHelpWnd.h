/*
 * Declares the help window with its fixed size and ids; it needs no per-frame work, because its
 * text is filled in once on creation.
 */
#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UITextViewer;

// The entry queue's help (211): nine lines of help and a close button.
class UIEntryQueueHelpWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 211;
    static constexpr int32_t kWidth = 280;
    static constexpr int32_t kHeight = 280;
    static constexpr int32_t kCloseId = 0;

    UIEntryQueueHelpWnd();
    ~UIEntryQueueHelpWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDestroy() override {}
    void OnProcess() override {}
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UITextViewer* GetViewer() const { return m_viewer; }

private:
    // Null until OnCreate has run, so GetViewer can return null before that.
    UITextViewer* m_viewer = nullptr;
    // Created in OnCreate; its presses arrive in SendMsg as kCloseId.
    UIBitmapButton* m_closeButton = nullptr;
};
