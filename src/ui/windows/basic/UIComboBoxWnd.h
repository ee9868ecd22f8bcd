#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIComboBox;
class UIComboBoxID;

// The drop-down part of a combo box (window id 26): a frame around one combo
// list that fills it and does the work. Every message goes to the list,
// except the list's choice (39), which goes to the owner when one is set.
class UIComboBoxWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 26;
    static constexpr int32_t kMsgChoice = 39;

    UIComboBoxWnd();
    ~UIComboBoxWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void Resize(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The control that opened the list; it hears the choice.
    void SetOwner(UIWindow* owner) { m_owner = owner; }

    UIComboBox* m_list = nullptr;  // child
    UIWindow* m_owner = nullptr;   // not owned
};

// The drop-down list of ids (window id 260): a frame around one id combo
// list that fills it; every message goes to the list.
class UIComboBoxIDWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 260;

    UIComboBoxIDWnd();
    ~UIComboBoxIDWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void Resize(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UIComboBoxID* m_list = nullptr;  // child
};
