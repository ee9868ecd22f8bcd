#pragma once

#include <algorithm>
#include <cstdint>

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIScrollBar.h"

// The drop-down behaviour shared by the combo lists, on top of one of the
// list boxes (`ListBase`: UIListBox, UIListBoxEx or UIListBoxID): the row
// under the mouse is selected as it moves, the release commits it as message
// 39 and closes the shared drop-down window, the selection stays in view,
// and the list draws itself on the colour chip with the system box corners.
//
// The choice goes to the window of `m_ownerWndId` when it is open, else to
// the parent (346 names no window, so by default the parent hears it). Enter
// reports the current selection the same way.
//
// Messages beyond the list's own: 0 Enter, 31 add an item, 40 select and
// show a row, 83 a = the window id that receives the choice.
template <class ListBase>
class UIComboBoxList : public ListBase {
public:
    static constexpr int32_t kMsgAddItem = 31;
    static constexpr int32_t kMsgChoice = 39;
    static constexpr int32_t kMsgSetOwner = 83;
    static constexpr int32_t kNoOwnerWndId = 346;

    void Resize(int32_t w, int32_t h) override {
        ListBase::Resize(w, h);
        this->m_topLine = 0;
        UIScrollBar* bar = this->m_vertScrollBar;
        if (bar == nullptr) return;
        bar->SetPos(0);
        bar->Move(w - UIListBox::kBarThickness, 0);
        if (this->m_scrollable != 0) bar->Invalidate();
    }

    void OnLBtnDown(int32_t /*x*/, int32_t /*y*/) override {}
    void OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) override {}

    void OnMouseMove(int32_t x, int32_t y) override {
        const int32_t row = this->GetRowAtPoint(x, y);
        if (row == this->m_selected) return;
        this->m_selected = row;
        this->Invalidate();
    }

    void OnLBtnUp(int32_t x, int32_t y) override {
        this->m_selected = this->GetRowAtPoint(x, y);
        ReportChoice();
        g_windowMgr.DeleteWindow(UIWindowMgr::kComboBoxWnd);
    }

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override {
        switch (message) {
            case kWndMsgEnter:
                ReportChoice();
                if (g_windowMgr.IsWindowOpen(UIWindowMgr::kComboBoxWnd))
                    g_windowMgr.DeleteWindow(UIWindowMgr::kComboBoxWnd);
                return 0;
            case UIListBox::kMsgSelectUp:
                SelectPreviousInView();
                return 0;
            case UIListBox::kMsgSelectDown:
                SelectNextInView();
                return 0;
            case kMsgAddItem:
                AddItemFromMessage(a1, a2, a3);
                this->Invalidate();
                return 0;
            case UIListBox::kMsgSelectRow:
                SelectAndShow(static_cast<int32_t>(a1));
                return 0;
            case kMsgSetOwner:
                m_ownerWndId = static_cast<int32_t>(a1);
                return 0;
            default:
                return ListBase::SendMsg(sender, message, a1, a2, a3, a4);
        }
    }

    // The range as the list box sets it; while the list scrolls, the
    // selection is brought into view.
    void UpdateScrollBars() override {
        ListBase::UpdateScrollBars();
        UIScrollBar* bar = this->m_vertScrollBar;
        if (bar == nullptr) return;
        if (this->m_scrollable != 0) {
            const int32_t visible = this->GetVisibleRows();
            const int32_t selected = this->m_selected;
            if (selected < this->m_topLine) this->m_topLine = selected;
            if (selected >= this->m_topLine + visible) this->m_topLine = selected + 1 - visible;
            this->m_topLine = std::clamp(this->m_topLine, 0, std::max(0, this->GetItemCount() - visible));
            bar->SetPos(this->m_topLine);
        }
        bar->Invalidate();
        if (m_invalidateTopParent) this->GetRootWindow()->Invalidate();
    }

    // The window of `m_ownerWndId` when it is open, else the parent.
    UIWindow* GetChoiceReceiver() const {
        if (UIWindow* owner = g_windowMgr.GetWindow(m_ownerWndId)) return owner;
        return this->m_parent;
    }

    int32_t m_ownerWndId = kNoOwnerWndId;

protected:
    // Message 31 with its arguments.
    virtual void AddItemFromMessage(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
    // Message 39 about the current selection to `receiver`.
    virtual void SendChoice(UIWindow& receiver) {
        receiver.SendMsg(nullptr, kMsgChoice, this->m_selected, 0, 0, 0);
    }
    // The text of a row and its colour (0x00BBGGRR).
    virtual const char* GetRowText(int32_t row) const = 0;
    virtual uint32_t GetRowColor(int32_t /*row*/) const { return 0; }

    void ReportChoice() {
        if (UIWindow* receiver = GetChoiceReceiver()) SendChoice(*receiver);
    }

    // The plain combo look: a frame and inside from the colour chip, the
    // system box corners, a bar under the selected row and the strip behind
    // the vertical bar while the list scrolls.
    void DrawComboList() {
        const int32_t w = this->m_width;
        const int32_t h = this->m_height;
        const int32_t lineHeight = this->m_lineHeight;
        this->ClearDC(GetColorChipGdi(6, 6));
        this->FillBox(1, 1, w - 2, h - 2, GetColorChipGdi(2, 2));
        DrawCorners();
        const int32_t last = this->GetLastDrawnRow();
        for (int32_t row = std::max(this->m_topLine, 0); row < last; ++row) {
            const int32_t i = row - this->m_topLine;
            if (row == this->m_selected)
                this->FillBox(3, i * lineHeight + 1, w - 6, lineHeight - 2, GetColorChipGdi(6, 2));
            this->DrawTextAt(3 - this->m_scrollX, i * lineHeight + 2, GetRowText(row), 0, 0, 12,
                             GetRowColor(row), 0, 0);
        }
        if (this->m_scrollable != 0) this->FillBox(w - 16, 0, 16, h, GetColorChipGdi(2, 2));
        if (this->m_parent != nullptr) this->m_parent->Invalidate();
    }

    // Ex and id lists also redraw their outermost window when the range changes.
    bool m_invalidateTopParent = false;

private:
    void DrawCorners() {
        const int32_t w = this->m_width;
        const int32_t h = this->m_height;
        if (const CBitmapRes* lu = LoadUIBitmap("유저인터페이스\\basic_interface\\sysboxs_lu.bmp"))
            this->DrawBitmap(0, 0, lu, true);
        if (const CBitmapRes* ld = LoadUIBitmap("유저인터페이스\\basic_interface\\sysboxs_ld.bmp"))
            this->DrawBitmap(0, h - ld->GetHeight(), ld, true);
        if (const CBitmapRes* ru = LoadUIBitmap("유저인터페이스\\basic_interface\\sysboxs_ru.bmp"))
            this->DrawBitmap(w - ru->GetWidth(), 0, ru, true);
        if (const CBitmapRes* rd = LoadUIBitmap("유저인터페이스\\basic_interface\\sysboxs_rd.bmp"))
            this->DrawBitmap(w - rd->GetWidth(), h - rd->GetHeight(), rd, true);
    }
    void SelectPreviousInView() {
        if (this->GetItemCount() == 0) return;
        this->m_selected = std::max(this->m_selected - 1, 0);
        if (this->m_selected < this->m_topLine) this->m_topLine = this->m_selected;
        UpdateScrollBars();
        this->Invalidate();
    }
    void SelectNextInView() {
        const int32_t count = this->GetItemCount();
        if (count == 0) return;
        this->m_selected = std::min(this->m_selected + 1, count - 1);
        const int32_t firstTop = this->m_selected + this->m_extraLines - this->GetVisibleRows();
        if (this->m_topLine <= firstTop) this->m_topLine = firstTop + 1;
        UpdateScrollBars();
        this->Invalidate();
    }
    // On an empty list nothing stays selected.
    void SelectAndShow(int32_t row) {
        const int32_t count = this->GetItemCount();
        this->m_selected = count == 0 ? -1 : std::clamp(row, 0, count - 1);
        UpdateScrollBars();
        this->Invalidate();
    }
};
