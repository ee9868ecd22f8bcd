#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

// The monster information packet as received (29 bytes, little-endian).
struct MonsterInfoRecord {
    static constexpr size_t kSize = 29;
    static constexpr size_t kResistanceCount = 9;

    int16_t classId = 0;
    int16_t level = 0;
    int16_t size = 0;  // 0 small, 1 medium, 2 large
    int32_t hp = 0;
    int16_t defence = 0;
    int16_t race = 0;  // 0..9
    int16_t magicDefence = 0;
    int16_t elementCode = 0;  // the element is the signed remainder by 20
    // The resistance for element k (1..9) is resistances[k - 1].
    std::array<uint8_t, kResistanceCount> resistances{};

    // Reads the packet's fields; `bytes` holds at least kSize bytes.
    static MonsterInfoRecord FromBytes(const uint8_t* bytes);
};

// What the player learned about one monster (window 77): sprite, name,
// level, HP, defence, size, race, magic defence, element and the nine
// element resistances. Every request for window 77 makes a new window, so
// several can be open at once; each keeps its own record and monster.
class UIMonsterInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 77;
    static constexpr int32_t kOkId = 169;
    // Message 79: a1 points at the packet's 29 bytes, or is null.
    static constexpr int32_t kMsgSetInfo = 79;
    // The name is cut to this width on its line.
    static constexpr int32_t kNameWidth = 100;

    UIMonsterInfoWnd();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    const MonsterInfoRecord& GetInfo() const { return m_info; }
    int32_t GetActorId() const { return m_actorId; }

    // The monster's name as the game mode keeps it, cut before its first "#".
    std::string GetMonsterName() const;
    // The message id of the element text (414..423) of an element code; -1
    // when the element is not shown.
    static int32_t ElementTextMsg(int16_t elementCode);

private:
    void DrawLeftColumn();
    void DrawRightColumn();
    void DrawResistances();
    void DrawMonsterSprite();

    MonsterInfoRecord m_info;
    int32_t m_actorId = 0;
};
