#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/CExpandedBarterMarketItemMgr.h"
#include "ui/UIFrameWnd.h"

class UIResizer;
class UIScrollBar;

// What the two windows of the expanded barter market share: a list of
// offers 64 pixels a row (the offered item on the upper half, its
// materials side by side on the lower half), its scrolling, the row
// look-ups, the description and material balloons and the drawing. The
// market window (341) shows the manager's market list, the purchase window
// (342) its purchase list; each keeps its own copy, rebuilt on refresh.
class UIExpandedBarterListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kRowHeight = 64;
    static constexpr int32_t kListTop = 17;
    static constexpr int32_t kListLeft = 40;
    static constexpr int32_t kListRightInset = 20;
    static constexpr int32_t kListBelow = 46;
    static constexpr int32_t kMaterialLeft = 72;
    static constexpr int32_t kMaterialStep = 42;
    static constexpr int32_t kPieceLimit = 30000;

    // Drag source kinds: an offer of the market, a line of the purchase.
    static constexpr int32_t kDragOffer = 31;
    static constexpr int32_t kDragLine = 32;

    // Window messages.
    static constexpr int32_t kMsgClick = 6;
    static constexpr int32_t kMsgScrollRows = 7;
    static constexpr int32_t kMsgPageUp = 9;
    static constexpr int32_t kMsgPageDown = 10;
    static constexpr int32_t kMsgResize = 14;
    static constexpr int32_t kMsgRefresh = 23;
    static constexpr int32_t kMsgTakeIn = 38;

    // The height a grip drag snaps to: 320, 384, 448 or 512.
    static int32_t SnapHeight(int32_t proposed);

    explicit UIExpandedBarterListWnd(bool showsPurchase);
    ~UIExpandedBarterListWnd() override;

    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnWheel(int32_t delta) override;

    // The position in `entries` of the row under (x, y); -1 off the list or
    // past its end.
    int32_t EntryPosAt(int32_t x, int32_t y) const;
    // What a right click at (x, y) describes: a material of the row's lower
    // half or the offered item; false for nothing.
    bool DescribeAt(int32_t x, int32_t y, ITEM_RECORD& described) const;
    // The lines of a row's material balloon.
    std::string MaterialText(const ExpandedBarterItemEntry& entry) const;

    std::vector<ExpandedBarterItemEntry> m_entries;
    UIResizer* m_resizeGrip = nullptr;  // a child
    UIScrollBar* m_scrollBar = nullptr;  // a child
    int32_t m_firstRow = 0;
    int32_t m_visibleRows = 0;
    int32_t m_selectedIndex = 0;
    uint8_t m_scrollActive = 0;

protected:
    // The grip of `direction` and the scroll bar of a w x h window.
    void CreateListControls(int32_t w, int32_t h, int32_t gripDirection);
    // The messages both windows handle alike (7, 9, 10, 23); false for others.
    bool HandleListMsg(int32_t message, intptr_t a1, intptr_t& result);
    // Resizes to w x h when that changes the size; the rows, grip, scroll
    // bar and scroll range follow.
    void ApplySize(int32_t width, int32_t height);
    // Highlights the row under the point; answers its position or -1.
    int32_t SelectAt(int32_t x, int32_t y);
    // Units of `material` one row needs: per unit on the market, for the
    // whole line in the purchase list.
    int32_t MaterialAmount(const ExpandedBarterItemEntry& entry, const BarterMaterial& material) const;

private:
    void Refresh();
    void UpdateScrollRange();
    int32_t ScrollTo(int32_t wanted);
    void DrawFrame();
    void DrawEntry(int32_t row, int32_t position, const ExpandedBarterItemEntry& entry);
    void DrawOfferIcon(int32_t x, int32_t y, const ExpandedBarterItemEntry& entry);

    bool m_showsPurchase = false;
};

// Shared helpers of the expanded barter windows.
namespace expandedbarter {

// The manager, or null before the client state made it.
CExpandedBarterMarketItemMgr* Manager();
// A chat line in red, with or without first showing the chat window.
void ChatLine(const std::string& text);
void Notice(const std::string& text);
// The balloon text of the material totals: at most 30 lines, then "...",
// then the zido total when it is above 0; `lines` gets the material lines
// written.
std::string TotalsText(const std::vector<BarterMaterial>& totals, int64_t zidoTotal, int32_t& lines);
// One material line: "+<refine> " when a refine is asked, then message 3553
// with the material's name and amount.
std::string MaterialLine(const BarterMaterial& material, int32_t amount);

}  // namespace expandedbarter
