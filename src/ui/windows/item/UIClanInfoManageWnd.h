#pragma once

#include <cstdint>
#include <string>

#include "ui/windows/item/UIClanWnd.h"

class CBitmapRes;

// The player's clan (window 237): name, level value, master, online
// members, home map, the clan's illustration and emblem and the two lists
// of related clans, all read from the clan information manager at every
// redraw. Message 60 (the clan data changed) reloads the emblem.
class UIClanInfoManageWnd : public UIClanWnd {
public:
    static constexpr int32_t kWindowId = 237;
    static constexpr int32_t kCloseId = 186;
    // Related clans drawn per kind, at most.
    static constexpr int32_t kRelatedLinesPerKind = 3;

    UIClanInfoManageWnd();
    ~UIClanInfoManageWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    int32_t GetClanPageValue() override;

    // The map file name as the map-name table knows it: the first ".gat" of
    // a name longer than 4 characters becomes ".rsw".
    static std::string MapTableName(const std::string& mapName);

    // The emblem of the player's clan; null without a clan.
    const CBitmapRes* m_emblem = nullptr;

private:
    void LoadEmblem();
    void DrawInformation();
    void DrawIllustration();
    // The related clans of `kind` from (x, firstY) down, one per 16 pixels.
    void DrawRelatedClans(int32_t kind, int32_t x, int32_t firstY);
};
