#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/item/UIItemBaseWnd.h"

class UIStaticText;

// The trade log of the player's own shop: window 257 lists what the vending
// shop sold, window 258 what the buying shop bought. Each line shows the
// item's icon with the traded amount, the other party's name, the zido of
// the report and its date and time. The first report of a kind makes the
// window hidden; it collects lines while the shop runs and is shown where
// the own-shop window stood when the player closes the shop. The lines live
// only in the window: closing it discards them.
class UIMerchantItemLogWnd : public UIItemBaseWnd {
public:
    static constexpr int32_t kSaleLogWindowId = 257;
    static constexpr int32_t kPurchaseLogWindowId = 258;
    static constexpr int32_t kCloseButtonId = 186;
    // Message 23 here appends a trade: a1 = the item record (count = amount
    // traded, price = the report's zido), a2 = the partner's player id,
    // a3 = the trade time in seconds since 1970.
    static constexpr int32_t kMsgAppendTrade = 23;
    static constexpr int32_t kCreatedWidth = 450;
    static constexpr int32_t kCreatedHeight = 152;
    // The message-table text shown while a partner's name is not known.
    static constexpr int32_t kMsgUnknownName = 581;
    // Partner names are cut to this many bytes.
    static constexpr size_t kPartnerNameBytes = 25;

    // One logged trade, beside the item copy at the same list position.
    struct lcData {
        virtual ~lcData() = default;
        std::string partnerName;
        std::string itemName;
        int32_t tradeTime = 0;
        int32_t partnerId = 0;
    };

    // 0: the vending shop's sales (257); 1: the buying shop's purchases (258).
    explicit UIMerchantItemLogWnd(int32_t logKind);
    ~UIMerchantItemLogWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t WindowId() const { return m_logKind == 0 ? kSaleLogWindowId : kPurchaseLogWindowId; }

    // The texts of a line as drawn: the partner name cut to 25 bytes (never
    // inside a double-byte character), " %10s Zido" with the grouped zido,
    // and "MM/DD - hh:mm:ss" in local time.
    static std::string PartnerColumnText(const std::string& name);
    static std::string ZidoColumnText(int32_t zido);
    static std::string TimeColumnText(int32_t tradeTime);

    std::vector<lcData> m_lines;
    int32_t m_logKind = 0;
    UIStaticText* m_titleText = nullptr;  // a child

private:
    void AppendTrade(const ITEM_RECORD& item, int32_t partnerId, int32_t tradeTime);
    void ResizeFromGrip(int32_t height);
    // The list position of the logged item whose icon cell is under the
    // point, or -1.
    int32_t LoggedPositionAt(int32_t x, int32_t y) const;
};
