#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ui/UIFrameWnd.h"

class UITextButton;

// The pet evolution window (window 261): the pictures and names of the
// current pet and of the pet it evolves into, with an arrow between them,
// and the material items the evolution consumes with the count of each.
// OK checks the inventory and the pet's accessory, then sends the evolution
// request to the server itself and closes the window.
class UIPetEvolutionWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 261;
    // Window messages.
    static constexpr int32_t kMsgSetPets = 142;
    static constexpr int32_t kMsgShowItem = 98;
    // Control ids.
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    // The evolution request and the room its material pairs have.
    static constexpr uint16_t kPacketEvolve = 0x09FB;
    static constexpr size_t kMaxMaterials = 63;

    UIPetEvolutionWnd();
    ~UIPetEvolutionWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    std::vector<UITextButton*> m_materialButtons;  // children, in material order
    int32_t m_petEggItem = -1;
    int32_t m_targetEggItem = -1;
    std::vector<std::pair<int32_t, int32_t>> m_materials;  // (item id, needed count) in recipe order

private:
    void SetPets(int32_t petEggItem, int32_t targetEggItem);
    void BuildButtons();
    void RemoveOldButtons();
    void AddPetNameButton(int32_t eggItem, int32_t x);
    UITextButton* MakeNameButton(const char* caption, int32_t id);
    void ShowItemDescription(int32_t itemId);
    void Evolve();
    void DrawPetPicture(int32_t eggItem, bool rightSide);

    // The pet name buttons of the current pair; children.
    std::vector<UITextButton*> m_petButtons;
};
