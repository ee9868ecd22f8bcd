#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/windows/guild/UIGuildListTab.h"

class UIStaticText;

// Tab 4 of the guild window (window 64): the members expelled from the
// guild, each with the reason given, eleven rows at a time. Reasons holding
// a listed word are shown masked.
class UIGuildBanishedMemberWnd : public UIGuildListTab {
public:
    static constexpr int32_t kWindowId = 64;
    static constexpr int32_t kTabIndex = 4;
    static constexpr int32_t kPageRows = 11;
    // Reasons are copied into a buffer of this size (one byte for the end).
    static constexpr size_t kReasonBufferSize = 260;

    UIGuildBanishedMemberWnd();
    ~UIGuildBanishedMemberWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    int32_t GetTabIndex() override { return kTabIndex; }

    // The reason as shown: cut to 259 bytes of whole characters and masked
    // when it holds a listed word.
    static std::string ShownReason(const std::string& reason);

    std::array<UIStaticText*, kPageRows> m_nameTexts{};    // children
    std::array<UIStaticText*, kPageRows> m_reasonTexts{};  // children

protected:
    int32_t EntryCount() const override;
};
