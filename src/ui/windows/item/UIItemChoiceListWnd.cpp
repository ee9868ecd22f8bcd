/*
 * Builds a titled list box with OK and Cancel buttons, turns messages into rows and requests, and
 * converts the rows to and from tagged blocks. SendMsg is the entry for all of it and leaves
 * storing a row and sending a request to the derived list's virtual methods. The list box's
 * selected number is used directly as the index into m_itemIds, so a derived list has to append to
 * both in the same order. OnCreate must run before rows can be displayed, because the list box
 * pointer is null until then.
 */
#include "ui/windows/item/UIItemChoiceListWnd.h"

#include <algorithm>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemRecord.h"
#include "net/CReplayMgr.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIListBox.h"
#include "ui/windows/basic/TaggedBlock.h"

namespace {

constexpr int32_t kItemChoiceListLeft = 12;
constexpr int32_t kItemChoiceListTop = 22;
// The two losses come off the window's size: at 280 by 150 the list box is 256 by 95, which leaves
// 12 pixels on the right and 33 below it for the button bar.
constexpr int32_t kItemChoiceListWidthLoss = 24;
constexpr int32_t kItemChoiceListHeightLoss = 55;
constexpr int32_t kItemChoiceListGrey = 240;
constexpr int32_t kItemChoiceOkFromRight = 91;
constexpr int32_t kItemChoiceCancelFromRight = 46;
constexpr int32_t kItemChoiceButtonsFromBottom = 24;
constexpr int32_t kItemChoiceButtonBarStyle = 2;

}  // namespace

UIItemChoiceListWnd::UIItemChoiceListWnd(int32_t windowId, int32_t titleMsgStr, SaveTags tags)
    : m_windowId(windowId), m_titleMsgStr(titleMsgStr), m_saveTags(tags) {}

UIItemChoiceListWnd::~UIItemChoiceListWnd() = default;

void UIItemChoiceListWnd::OnCreate(int32_t w, int32_t h) {
    auto* list = new UIListBox();
    list->Create(kItemChoiceListLeft, kItemChoiceListTop, w - kItemChoiceListWidthLoss, h - kItemChoiceListHeightLoss, 0);
    list->m_backColorR = kItemChoiceListGrey;
    list->m_backColorG = kItemChoiceListGrey;
    list->m_backColorB = kItemChoiceListGrey;
    // The list box and OK share the number 169, so a command that arrives with this id takes the
    // OK path in OnButtonClick.
    list->m_id = kListBoxId;
    AddChild(list);
    m_listBox = list;
    AddDialogButton(*this, "btn_ok", kOkId, w - kItemChoiceOkFromRight, h - kItemChoiceButtonsFromBottom);
    AddDialogButton(*this, "btn_cancel", kCancelId, w - kItemChoiceCancelFromRight, h - kItemChoiceButtonsFromBottom);
    m_defPushId = kOkId;
}

void UIItemChoiceListWnd::OnDraw() {
    const int32_t top = DrawTitleBar(true, MsgStr(m_titleMsgStr), 0);
    DrawPanelBack(top, 0, "");
    DrawButtonBar(kItemChoiceButtonBarStyle, 0, 1);
}

intptr_t UIItemChoiceListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnButtonClick(a1, a2, a3, a4);
            return 0;
        case kMsgSelectUp:
        case kMsgSelectDown:
            if (m_listBox != nullptr) m_listBox->SendMsg(this, message);
            return 0;
        case kMsgAddRow:
            AddRow(a1, a2);
            return 0;
        case kMsgRestore:
            // The length is tested while it is still signed, since a negative one would become a
            // huge size_t.
            if (a1 != 0 && a2 > 0) Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIItemChoiceListWnd::OnButtonClick(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
    // The selection is recorded along with the click because the button id alone does not tell
    // which row was chosen. OnOk receives it back through a4 during playback; -1 stands for a
    // missing list box.
    const int32_t selection = m_listBox != nullptr ? m_listBox->m_selected : -1;
    RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3), selection);
    if (a1 == kCancelId) {
        SendCancelRequest();
        Close();
    } else if (a1 == kOkId) {
        OnOk(a4);
    }
}

void UIItemChoiceListWnd::OnOk(intptr_t replaySelection) {
    if (m_listBox == nullptr) return;
    if (CReplayMgr::GetInstance().IsPlaying()) {
        m_listBox->m_selected = static_cast<int32_t>(replaySelection);
        m_listBox->Invalidate();
    }
    // An empty list has no selectable row, so this case comes before the range check, which would
    // otherwise turn OK into a press without effect.
    if (m_itemIds.empty()) {
        SendEmptyOkRequest();
        Close();
        return;
    }
    const int32_t selection = m_listBox->m_selected;
    // With three ids the selections 0 to 2 pass; -1 or 3 leaves the window open and sends nothing.
    if (selection < 0 || static_cast<size_t>(selection) >= m_itemIds.size()) return;
    if (ChooseRow(static_cast<size_t>(selection))) Close();
}

// Only the visible row is added here. The caller has to store the id in m_itemIds itself, or the
// row numbers and the ids drift apart.
void UIItemChoiceListWnd::AddItemNameRow(int32_t itemId) {
    ITEM_RECORD item;
    item.SetItemId(itemId);
    item.m_refine = 0;
    item.m_identified = 1;
    const std::string name = item.GetDisplayName();
    if (m_listBox == nullptr) return;
    m_listBox->AddItem(name.c_str());
    m_listBox->UpdateScrollBars();
    m_listBox->Invalidate();
}

void UIItemChoiceListWnd::Close() { g_windowMgr.DeleteWindow(m_windowId); }

void UIItemChoiceListWnd::SendToMode(int32_t message, intptr_t a1, intptr_t a2) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, a2, 0, 0);
}

std::vector<uint8_t> UIItemChoiceListWnd::GetSaveData() {
    std::vector<uint8_t> bytes = MakeTaggedBlock(m_saveTags.open, {});
    // Rows are written in list order so that Restore gives each its old index. Two rows make four
    // blocks: open, row 0, row 1, close.
    for (size_t row = 0; row < m_itemIds.size(); ++row) {
        const std::vector<uint8_t> block = MakeTaggedBlock(m_saveTags.row, RowSaveData(row));
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    const std::vector<uint8_t> close = MakeTaggedBlock(m_saveTags.close, {});
    bytes.insert(bytes.end(), close.begin(), close.end());
    return bytes;
}

// A row block of another size than a row's is skipped: nothing is read past
// its payload, and a short one holds no whole row.
void UIItemChoiceListWnd::Restore(const uint8_t* bytes, size_t length) {
    const std::vector<TaggedBlockView> blocks = ReadTaggedBlocks(bytes, length);
    if (blocks.empty() || blocks.front().tag != m_saveTags.open) return;
    for (size_t n = 1; n < blocks.size(); ++n) {
        const TaggedBlockView& block = blocks[n];
        // Blocks after the closing tag are ignored; without a closing tag the loop ends at the
        // last block.
        if (block.tag == m_saveTags.close) return;
        if (block.tag == m_saveTags.row && block.size == m_saveTags.rowSize) RestoreRow(block.payload);
    }
}
