#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/UIWindow.h"
#include "ui/windows/feature1/styleshop/StylingShopGoods.h"

class UICheckBox;
class UIDisplayCharacter;

// The styling shop's price list of one preview: one row per way in which the
// preview differs from the player's current look, in the order the changes
// were made, each with its price, whether the player can pay it and a check
// box that follows that. It enables the shop's buy button and sends the
// purchase request (0x0AFC) for the checked rows.
class UIShowInfoWnd : public UIWindow {
public:
    static constexpr int32_t kRowCount = 7;
    static constexpr int32_t kRowBoxId = 174;
    static constexpr uint16_t kPurchasePacket = 0x0AFC;
    static constexpr size_t kPurchaseLength = 16;
    // Tooltips of unpayable rows.
    static constexpr int32_t kMsgZidoInBank = 2820;
    static constexpr int32_t kMsgZidoShort = 2780;
    static constexpr int32_t kMsgItemMissing = 2814;
    static constexpr int32_t kMsgAlternativeItem = 2815;
    static constexpr int32_t kMsgHint = 2835;
    // Text colours (GDI): payable and unpayable rows.
    static constexpr uint32_t kPayableColour = 0x5A5A84;
    static constexpr uint32_t kUnpayableColour = 0xBFBFBF;

    UIShowInfoWnd();
    ~UIShowInfoWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The layout of a page's list: 185 and 483 the large list, 481 and 482
    // the small one; other ids change nothing.
    void SetMode(int32_t tabId);
    void SetPreview(UIDisplayCharacter* preview) { m_preview = preview; }
    UIDisplayCharacter* GetPreview() const { return m_preview; }

    // Brings the rows up to date with the preview (done at each draw).
    void CollectChanges();
    // Sends the purchase of the checked rows; true when a packet was sent.
    bool SendPurchase();
    // The 16 bytes of the purchase request: `positions[k - 1]` is the table
    // position of kind k (0: not changed), each sent as its low 16 bits.
    static std::array<uint8_t, kPurchaseLength> BuildPurchasePacket(
        const std::array<int32_t, StylingShopGoods::kKindCount>& positions);

    const std::vector<int32_t>& GetListedKinds() const { return m_kinds; }
    bool IsPayable() const { return m_payable != 0; }
    UICheckBox* GetRowBox(int32_t row) const { return m_boxes[static_cast<size_t>(row)]; }
    int32_t GetRowPitch() const { return m_height / kRowCount; }

private:
    // The preview's look value of a kind.
    int32_t LookValue(int32_t kind) const;
    bool IsUndone(int32_t kind, bool allow) const;
    bool ShouldList(int32_t kind, bool allow) const;
    void ClearList();
    void Append(int32_t kind);
    StylingPayment PaymentOf(int32_t kind) const;
    bool CheckPayable(int32_t row, int32_t zidoNeeded, int32_t item, int32_t alternativeItem);
    void DrawRow(int32_t row, int32_t kind, int32_t& total);
    void DrawPaymentIcon(int32_t row, int32_t kind, const StylingPayment& payment, bool ok);
    void DrawStruckText(int32_t row, const char* text, uint32_t colour);
    void DrawHint();
    void UpdateBuyButton() const;
    void SetRowBoxBitmaps(int32_t row, const char* checked, const char* unchecked);

    UIDisplayCharacter* m_preview = nullptr;  // not owned
    std::array<UICheckBox*, kRowCount> m_boxes{};
    uint8_t m_hint = 0;
    uint8_t m_icons = 0;
    uint8_t m_separators = 0;
    int32_t m_rowTop = 5;
    int32_t m_fontHeight = 12;
    uint8_t m_payable = 0;
    std::array<uint8_t, StylingShopGoods::kKindCount + 1> m_listed{};
    std::vector<int32_t> m_kinds;
    int32_t m_iconX = 0;
    int32_t m_iconY = 0;
    int32_t m_textX = 0;
    int32_t m_textY = 0;
    int32_t m_boxX = 0;
    const char* m_rowBitmap = nullptr;
    const char* m_checkedBitmap = nullptr;
    const char* m_uncheckedBitmap = nullptr;
};
