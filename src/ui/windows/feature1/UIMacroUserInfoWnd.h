#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

// The pop-up under a listed suspect of the bot report window (window 287):
// the suspect's name and job. The mouse passes through it.
class UIMacroUserInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 287;

    UIMacroUserInfoWnd();
    ~UIMacroUserInfoWnd() override;

    bool IsMouseTransparent() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SetInfo(const std::string& name, const std::string& jobName);

    std::string m_name;
    std::string m_jobName;
};
