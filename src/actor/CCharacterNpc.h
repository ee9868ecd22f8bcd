#pragma once

#include <cstdint>

#include "actor/CNpc.h"

class CCharacterRender;

// An NPC with a player job: it behaves as any NPC, but is drawn as a
// character through a character renderer that takes the look the appear
// records carry. The renderer is made by the first message that brings the
// NPC into view (4, 6 or 122); the update messages (3, 5, 123) only refresh
// the look of one that exists.
class CCharacterNpc : public CNpc {
public:
    CCharacterNpc() = default;
    ~CCharacterNpc() override;

    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // Draws the renderer's primitives while both visible and shown.
    void Render(const C3dMatrix& viewMatrix) override;
    // The body is the renderer's: no sprite or action is loaded.
    void SetBodyByJob(int32_t job) override;

    CCharacterRender* m_charRender = nullptr;  // owned

protected:
    // A new character renderer; tests give one that records.
    virtual CCharacterRender* MakeCharacterRender();

private:
    // A create message makes the renderer when there is none; an update
    // message refreshes one that exists. True when the look is to be filled.
    bool ReadyRenderFor(bool createMessage);
    template <typename Entry>
    void FillRender(const Entry& entry);
};
