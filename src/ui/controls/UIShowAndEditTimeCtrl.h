#pragma once

#include <cstdint>

#include "ui/UIWindow.h"

class UIEditCtrlVarId;

// Two two-digit fields for minutes and seconds, each kept within 0 to 60.
class UIShowAndEditTimeCtrl : public UIWindow {
public:
    static constexpr int32_t kFieldId = 169;
    static constexpr int32_t kMaxValue = 60;

    UIShowAndEditTimeCtrl();
    ~UIShowAndEditTimeCtrl() override;

    // Sizes the control to 70 x 18 and creates its fields.
    void Create();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SetMinutes(int32_t minutes);
    void SetSeconds(int32_t seconds);
    // The numbers the fields show.
    int32_t GetMinutes() const;
    int32_t GetSeconds() const;

    UIEditCtrlVarId* m_minutesField = nullptr;  // children, owned by the window tree
    UIEditCtrlVarId* m_secondsField = nullptr;
    int32_t m_minutes = 0;
    int32_t m_seconds = 0;
};
