#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/guild/UIGuildHelperWnd.h"

class UIEditCtrl;

// The guild name input in two modes. Mode 0 (window 213) names a new guild
// and stays open after sending the name (the server answers); mode 1
// (window 215) is the disband form, in which the guild master types the
// guild's name to confirm, and closes after sending. Names that are empty or
// hold an item link are refused with a red chat line. The window does not
// drag and keeps no placement of its own.
class UICreateGuildWnd : public UIGuildHelperWnd {
public:
    static constexpr int32_t kCreateMode = 0;
    static constexpr int32_t kDisbandMode = 1;
    static constexpr int32_t kCreateWindowId = 213;
    static constexpr int32_t kDisbandWindowId = 215;

    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    // Guild names fill a 24-byte field with its terminator.
    static constexpr int32_t kMaxNameLength = 23;

    // Game-mode messages.
    static constexpr int32_t kModeMsgCreateGuild = 112;
    static constexpr int32_t kModeMsgDisbandGuild = 106;

    explicit UICreateGuildWnd(int32_t mode);
    ~UICreateGuildWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The message-table text that refuses `name`, or 0 when it may be sent:
    // 2080 for an empty name, 2812 for a name holding "<ITEML>" or
    // "</ITEML>" (found only where a character starts).
    static int32_t RefusalOf(const std::string& name);

    UIEditCtrl* m_nameField = nullptr;  // child
    int32_t m_mode = kCreateMode;

private:
    int32_t OwnWindowId() const;
    void SendName();
};
