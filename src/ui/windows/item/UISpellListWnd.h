#pragma once

#include <cstdint>
#include <vector>

#include "ui/windows/item/UIItemIdentifyWnd.h"

// The list of spells (skills) the player may cast (window 99), filled by
// skill id; made anew each time it is asked for. Request kind 0 answers
// with one request (163), any other kind with another that carries it (256).
class UISpellListWnd : public UIItemIdentifyWnd {
public:
    static constexpr int32_t kWindowId = 99;
    // Message 27: the request kind (its low 16 bits).
    static constexpr int32_t kMsgRequestKind = 27;
    static constexpr int32_t kModeMsgSpell = 163;
    static constexpr int32_t kModeMsgSpellWithKind = 256;

    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // One skill id per entry (the entry list holds an empty record each).
    std::vector<int32_t> m_skillIds;
    int16_t m_requestKind = 0;

private:
    void Choose(int32_t id, intptr_t a2, intptr_t a3, intptr_t a4);
    void SendSpell(int32_t skillId);
};
