#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIDisplayCharacter;
class UIMyStyleWnd;
class UIStaticText;
class UIStylingShopButton;
class UIStylingshopTabParentWnd;

// The styling shop (window 281): the player tries hair, colours, accessories
// and the second costume on a preview of the own character, saves favourite
// looks and buys. Four pages stand behind a column of tab buttons; the look
// shaped on one page travels to the next through a hidden carry-over preview.
class UIStylingShopWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 281;
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 250;
    // Tab ids: the tab buttons' ids and the messages that choose the tabs.
    static constexpr int32_t kHairTabId = 185;
    static constexpr int32_t kAccessoryTabId = 482;
    static constexpr int32_t kSecondCostumeTabId = 483;
    static constexpr int32_t kFavouriteTabId = 481;
    static constexpr int32_t kBuyButtonId = 209;
    static constexpr uint16_t kClosePacket = 0x0A48;
    // Message-table texts.
    static constexpr int32_t kMsgTitle = 2813;
    static constexpr int32_t kMsgMoney = 2773;
    static constexpr int32_t kMsgAskBuy = 2818;

    struct Tab {
        int32_t id = 0;
        UIStylingShopButton* button = nullptr;      // a child
        UIStylingshopTabParentWnd* page = nullptr;  // a child
    };

    UIStylingShopWnd();
    ~UIStylingShopWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Flag true: buying possible (click parameter 0, the three buy pictures);
    // false: not possible (click parameter 1, the disabled picture).
    void SetBuyButtonEnabled(bool enabled);
    // Saves the shown page's preview in the first empty favourite slot;
    // false when there is no favourites page or every slot is taken.
    bool AddToMyStyle();
    // Lights the shown page's favourite button when its look is saved.
    void RefreshFavouriteButton();

    const std::vector<Tab>& GetTabs() const { return m_tabs; }
    UIStylingshopTabParentWnd* GetPage(int32_t tabId) const;
    UIStylingshopTabParentWnd* GetShownPage() const;
    int32_t GetShownTabId() const;
    UIMyStyleWnd* GetFavouritePage() const;
    UIDisplayCharacter* GetCarryOverPreview() const { return m_carryOver; }
    UIBitmapButton* GetBuyButton() const { return m_buyButton; }
    UIStaticText* GetMoneyLine() const { return m_moneyLine; }

private:
    void AddTab(const std::string& normal, const std::string& hover, const std::string& pressed, int32_t id,
                UIStylingshopTabParentWnd* page, int32_t toolTipMsg);
    void AddTabs();
    void MakeMoneyLine();
    void SelectTab(int32_t id);
    void Close();
    void Buy();
    static bool IsThirdJobTier();

    std::vector<Tab> m_tabs;
    UIDisplayCharacter* m_carryOver = nullptr;  // a child, never shown
    UIBitmapButton* m_buyButton = nullptr;
    UIStaticText* m_moneyLine = nullptr;
};
