/*
 * Shows the purchase totals in a balloon while the mouse is over the buy button, asking the
 * manager afresh on each hover so that the button keeps no totals of its own.
 */
#include "ui/windows/item/UIExpandedBarterPurchaseButton.h"

#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/windows/item/UIExpandedBarterListWnd.h"

UIExpandedBarterPurchaseButton::UIExpandedBarterPurchaseButton() = default;

UIExpandedBarterPurchaseButton::~UIExpandedBarterPurchaseButton() = default;

void UIExpandedBarterPurchaseButton::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    const CExpandedBarterMarketItemMgr* manager = expandedbarter::Manager();
    if (manager == nullptr) return;
    int32_t lines = 0;
    const std::string text =
        expandedbarter::TotalsText(manager->GetRequiredMaterials(), manager->GetTotalPrice(), lines);
    if (text.empty()) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    // The balloon stands above the button, one line of 16 pixels per
    // material line.
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    // The offset follows the count that TotalsText wrote to `lines`: three material lines put the
    // balloon 3 * 16 + 4 = 52 pixels above the button's own y.
    mode->ShowBalloonText(text.c_str(), screenX, screenY - 16 * lines - 4, kBalloonColour, 0);
}
