#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "script/MsgStr.h"
#include "ui/UIScrollWnd.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UILapineBoxFrameWnd.h"
#include "ui/windows/feature2/UILapineScrollBar.h"

// What the lists of the lapine boxes share, over their row window `RowWnd`
// (a UILapineItemRowWnd): the slim lapine scroll bar, one row per inventory
// stack of an accepted item id, the rows laid out from the top in steps of
// the row height, one selected row at a time, the refine range, and the
// notices sent to the box window. Hidden rows leave the rows vector at the
// next layout but stay children of the list.
//
// Messages: 6 a row was clicked, 23 build the rows, 87 lay them out; every
// message then goes on to UIScrollWnd::SendMsg.
template <class RowWnd>
class UILapineItemListWnd : public UIScrollWnd {
public:
    UILapineItemListWnd() : UIScrollWnd(lapine::kListWidth, lapine::kListHeight) {
        // The slim lapine bar in place of the system one.
        RemoveChild(m_vBar, 1);
        m_vBarWidth = UILapineScrollBar::kWidth;
        auto* bar = new UILapineScrollBar();
        bar->m_thickness = UILapineScrollBar::kWidth;
        bar->Create(m_width - UILapineScrollBar::kWidth, 0, UIScrollBar::kVertical, m_height - kBarThickness);
        m_vBar = bar;
        AddChild(m_vBar);
    }

    void OnDraw() override { ClearDC(lapine::kListBackColour); }

    void OnWheel(int32_t delta) override {
        if (!m_vBarNeeded || m_vBar == nullptr) return;
        SendMsg(m_vBar, UIScrollBar::kMsgScrollVertical,
                delta < 0 ? lapine::kListWheelPixels : -lapine::kListWheelPixels);
    }

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override {
        switch (message) {
            case lapine::kMsgClick:
                SelectOnly(sender);
                break;
            case lapine::kMsgBuildRows:
                BuildRows();
                break;
            case lapine::kMsgLayout:
                Layout();
                break;
            default:
                break;
        }
        return UIScrollWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }

    // Gives the inventory item a row, or restores its row; false when the
    // recipe does not take the item.
    virtual bool AddRow(int32_t inventoryIndex) = 0;

    RowWnd* GetSelectedRow() const {
        for (RowWnd* row : m_rows)
            if (row->m_selected != 0) return row;
        return nullptr;
    }

    RowWnd* FindRow(int32_t inventoryIndex) const {
        for (RowWnd* row : m_rows)
            if (row->m_item.m_index == inventoryIndex) return row;
        return nullptr;
    }

    std::vector<RowWnd*> m_rows;  // children, in list order
    int32_t m_minRefine = 0;
    int32_t m_maxRefine = lapine::kMaxRefine;

protected:
    // The item ids of the recipe's ingredients, in recipe order.
    virtual std::vector<int32_t> IngredientItemIds() const = 0;

    bool IsRefineInRange(const ITEM_RECORD& item) const {
        return item.m_refine >= m_minRefine && item.m_refine <= m_maxRefine;
    }

    // A new row for the inventory item, named with its option count, added
    // to the scrolled area; the caller appends it to the rows.
    RowWnd* NewRow(const ITEM_RECORD& item, int32_t moveCount) {
        auto* row = new RowWnd();
        row->Create(lapine::kRowWidth, lapine::kRowHeight);
        row->m_item = item;
        const std::string name = lapine::ComposeNameWithOptions(item);
        row->m_item.m_nameText = name;
        row->m_toolTip = name;
        row->m_moveCount = moveCount;
        AddScrollChild(row);
        return row;
    }

    // Rows for every identified inventory stack of the ingredients; rows
    // whose items are gone are hidden.
    void BuildRows() {
        const CClientState& state = GetClientState();
        for (const int32_t itemId : IngredientItemIds()) {
            for (const int32_t index : state.GetItemIndexesById(itemId, true)) AddRow(index);
        }
        for (RowWnd* row : m_rows)
            if (!state.HasItemIndex(row->m_item.m_index)) row->SetShow(0);
        Layout();
    }

    void Layout() {
        int32_t y = lapine::kFirstRowY;
        std::vector<RowWnd*> shown;
        for (RowWnd* row : m_rows) {
            if (row->m_isShown == 0) {
                // A hidden row leaves the list but stays a child.
                row->Invalidate();
                continue;
            }
            MoveScrollChild(row, 0, y);
            y += lapine::kRowHeight;
            shown.push_back(row);
        }
        m_rows = shown;
        UpdateScrollRange();
        Invalidate();
    }

    void SelectOnly(const UIWindow* row) {
        for (RowWnd* other : m_rows) {
            if (other == row || other->m_selected == 0) continue;
            other->m_selected = 0;
            other->Invalidate();
        }
        Invalidate();
    }

    // Shows a notice in the box window.
    void Notice(const char* text) {
        if (auto* box = dynamic_cast<UILapineBoxFrameWnd*>(m_parent))
            box->SendMsg(this, lapine::kMsgNotice, reinterpret_cast<intptr_t>(text));
    }

    // The warnings about an item the box may still take: a refine above the
    // recipe's nonzero minimum, then cards or enchantments.
    void WarnAboutRefineAndCards(const ITEM_RECORD& item) {
        if (m_minRefine != 0 && item.m_refine > m_minRefine) Notice(MsgStr(lapine::kMsgStrRefineAboveNeed));
        if (lapine::HasCardsOrEnchants(item)) Notice(MsgStr(lapine::kMsgStrCardsOrEnchants));
    }
};
