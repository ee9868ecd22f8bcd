#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIComboBoxDefWnd;
class UIListBoxNavi;

// The dressing room (window id 259, "Dress Room"): the player tries hair
// colours, hair styles, clothes colours and costumes on a picture of their
// own character. The four lists come from the data scripts; nothing is sent
// or saved. A combo picks the category, a list its entry, and two arrows
// turn the character through eight directions.
class UISecondCostumeWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 259;
    static constexpr const char* kTitle = "Dress Room";
    static constexpr int32_t kEntryListId = 321;
    static constexpr int32_t kTurnLeftId = 211;   // direction - 1
    static constexpr int32_t kTurnRightId = 212;  // direction + 1
    static constexpr int32_t kMsgCategory = 39;   // a1: the category chosen
    static constexpr int32_t kDirections = 8;

    // The categories, in the combo's order.
    static constexpr int32_t kHairColour = 0;
    static constexpr int32_t kHairStyle = 1;
    static constexpr int32_t kClothesColour = 2;
    static constexpr int32_t kCostume = 3;
    static constexpr int32_t kCategoryCount = 4;

    // One choice of a list: its text and the look value it selects.
    struct Entry {
        std::string text;
        int32_t value = 0;
    };

    UISecondCostumeWnd();
    ~UISecondCostumeWnd() override;

    bool WantsFullRedraw() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t GetCategory() const { return m_category; }
    int32_t GetDirection() const { return m_direction; }
    int32_t GetSelectedIndex(int32_t category) const { return m_selected[static_cast<size_t>(category)]; }
    const std::vector<Entry>& GetList(int32_t category) const { return m_lists[static_cast<size_t>(category)]; }
    // The look value of the chosen entry of `category`; 0 for an index
    // outside its list.
    int32_t SelectedValue(int32_t category) const;
    UIComboBoxDefWnd* GetCategoryBox() const { return m_categoryBox; }
    UIListBoxNavi* GetEntryList() const { return m_entryList; }

private:
    void LoadLists();
    void SelectCurrentLooks();
    void FillEntryList();
    void Turn(int32_t step);

    UIComboBoxDefWnd* m_categoryBox = nullptr;  // a child
    UIListBoxNavi* m_entryList = nullptr;       // a child
    int32_t m_category = kHairColour;
    std::array<int32_t, kCategoryCount> m_selected{};
    std::array<std::vector<Entry>, kCategoryCount> m_lists;
    int32_t m_direction = 0;
};
