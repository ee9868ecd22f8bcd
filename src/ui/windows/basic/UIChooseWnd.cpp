/*
 * Shows the lines of an NPC menu and answers with the number of the picked one, counted over all
 * received lines, hidden ones included. m_lineCounter numbers the lines as they arrive, and
 * m_lineNumbers holds that number for each line that made it into the list box, so the two
 * containers must grow together. Button commands are recorded and then end in messages to the
 * current mode. The window position comes from a placement record, to which SaveInfo writes the
 * rectangle back. The builder for the list and its buttons also serves the warp choice window.
 */
#include "ui/windows/basic/UIChooseWnd.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/ItemRecord.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UIListBox.h"
#include "ui/windows/basic/NpcDialogShared.h"
#include "ui/windows/basic/TaggedBlock.h"

namespace {

constexpr int32_t kChoiceListX = 12;
constexpr int32_t kChoiceListY = 26;
constexpr int32_t kChoiceListWidthLoss = 24;
constexpr int32_t kChoiceListHeightLoss = 55;
constexpr int32_t kChoiceListMinWidth = 20;
constexpr int32_t kChoiceListMinHeight = 30;
constexpr int32_t kChoiceListGrey = 240;
constexpr int32_t kChoiceOkFromRight = 92;
constexpr int32_t kChoiceCancelFromRight = 46;
constexpr int32_t kChoiceButtonsFromBottom = 24;
constexpr int32_t kConversationWnd = 16;
constexpr int32_t kMsgConversationRemoveButton = 32;
constexpr std::string_view kItemIdMarker = "^nItemID^";

// The line a menu entry shows: an item-id marker at its start shows the
// item's identified name (nothing for id 0), any other text itself.
std::string ShownMenuLine(const char* text) {
    const size_t length = std::strlen(text);
    int32_t markerLength = 0;
    int32_t itemId = 0;
    // A text shorter than the 9-character marker cannot hold it and skips the parse.
    if (length < kItemIdMarker.size() || !FindItemIdTag(text, text + length, markerLength, itemId))
        return text;
    if (itemId == 0) return std::string();
    ITEM_RECORD item;
    item.SetItemId(itemId);
    std::string name;
    item.CopyName(name);
    return name;
}

}  // namespace

// Lays the controls out from the window size: 280 x 120 gives a list of 256 x 65 at (12, 26), with
// OK at (188, 96) and Cancel at (234, 96). The minimum size keeps the list usable in a tiny
// window, so a width of 40 yields 20, not 16.
UIListBox* AddChoiceListAndButtons(UIFrameWnd& window, int32_t w, int32_t h) {
    auto* list = new UIListBox();
    list->Create(kChoiceListX, kChoiceListY, std::max(w - kChoiceListWidthLoss, kChoiceListMinWidth),
                 std::max(h - kChoiceListHeightLoss, kChoiceListMinHeight), 0);
    list->m_backColorR = kChoiceListGrey;
    list->m_backColorG = kChoiceListGrey;
    list->m_backColorB = kChoiceListGrey;
    // The list shares the OK button's id, so a command sent under the list's id takes the OK
    // branch.
    list->m_id = UIChooseWnd::kOkId;
    window.AddChild(list);
    AddDialogButton(window, "btn_ok", UIChooseWnd::kOkId, w - kChoiceOkFromRight,
                    h - kChoiceButtonsFromBottom);
    AddDialogButton(window, "btn_cancel", UIChooseWnd::kCancelId, w - kChoiceCancelFromRight,
                    h - kChoiceButtonsFromBottom);
    window.m_defPushId = UIChooseWnd::kOkId;
    window.m_defCancelPushId = kNoWindowId;
    return list;
}

UIChooseWnd::UIChooseWnd() = default;

UIChooseWnd::~UIChooseWnd() = default;

void UIChooseWnd::OnCreate(int32_t w, int32_t h) { m_listBox = AddChoiceListAndButtons(*this, w, h); }

void UIChooseWnd::OnDraw() { DrawSysBox(0, 0, m_width, m_height); }

void UIChooseWnd::SaveInfo() {
    // Until a placement message has supplied a record there is nowhere to save to.
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

std::vector<uint8_t> UIChooseWnd::GetSaveData() {
    std::vector<uint8_t> bytes = MakeTaggedBlock(kTagStart, {});
    if (m_listBox != nullptr) {
        // The lines are saved as shown: hidden ones are absent and item markers have already
        // become names.
        for (const std::string& line : m_listBox->m_items) {
            const std::vector<uint8_t> block =
                MakeTaggedBlock(kTagLine, std::vector<uint8_t>(line.begin(), line.end()));
            bytes.insert(bytes.end(), block.begin(), block.end());
        }
    }
    const std::vector<uint8_t> end = MakeTaggedBlock(kTagEnd, {});
    bytes.insert(bytes.end(), end.begin(), end.end());
    return bytes;
}

intptr_t UIChooseWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    // This test stands before the switch, so while it answers true the window handles no message,
    // not even added lines or the NPC id.
    if (RefuseWhileMailComposeOpen()) return 0;
    switch (message) {
        case kWndMsgCommand:
            OnButtonClick(a1, a2, a3, a4);
            return 0;
        case kMsgLineUp:
        case kMsgLineDown:
            if (m_listBox != nullptr) m_listBox->SendMsg(this, message);
            return 0;
        case kMsgAddLine:
            if (a1 != 0) AddLine(reinterpret_cast<const char*>(a1));
            return 0;
        case kMsgSetNpc:
            m_npcId = static_cast<int32_t>(a1);
            return 0;
        case kMsgPlacement:
            UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgRestore:
            Restore(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(std::max<intptr_t>(a2, 0)));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIChooseWnd::OnButtonClick(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
    RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                      static_cast<int32_t>(a4));
    // Both tests read the parameter, not a member, because OnOk may already have deleted the
    // window when the second one runs.
    if (a1 == kOkId) OnOk();
    if (a1 == kCancelId) OnCancel();
}

void UIChooseWnd::OnOk() {
    if (!AcceptNpcDialogClick()) return;
    if (m_lineCounter == -1) {
        // A menu that received no line treats OK as Cancel. Going through SendMsg instead of
        // calling OnCancel records the cancel command for the replay as well.
        SendMsg(this, kWndMsgCommand, kCancelId);
        return;
    }
    if (m_listBox == nullptr) return;
    const int32_t selected = m_listBox->m_selected;
    // Every line may have been hidden: then nothing is selectable.
    if (selected < 0 || static_cast<size_t>(selected) >= m_lineNumbers.size()) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    // The answer counts from 1 and uses the received order. If the second of three lines is
    // hidden, m_lineNumbers is {0, 2}, and picking the second visible line sends 2 + 1 = 3.
    if (mode != nullptr)
        mode->SendMsg(kModeMsgChoice, m_lineNumbers[static_cast<size_t>(selected)] + 1, m_npcId, 0, 0);
    g_windowMgr.DeleteWindow(kWindowId);
}

// The choice window is closed by the mode's handling of the end message.
void UIChooseWnd::OnCancel() {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    // The id is read before either message goes out, so no member is needed once the mode starts
    // to act on them. The choice has to precede the end message, which closes the window.
    const int32_t npcId = m_npcId;
    mode->SendMsg(kModeMsgChoice, kCancelledChoice, npcId, 0, 0);
    mode->SendMsg(kModeMsgEndNpc, 0, 0, 0, 0);
}

void UIChooseWnd::AddLine(const char* text) {
    // Counting comes before the hidden test, so a hidden line still uses up its number and the
    // lines after it keep theirs.
    ++m_lineCounter;
    const char* hiddenMark = MsgStr(kMsgStrHiddenLine);
    // An empty mark must be ruled out first: strstr finds an empty string in every text, which
    // would hide the whole menu.
    if (hiddenMark != nullptr && hiddenMark[0] != '\0' && std::strstr(text, hiddenMark) != nullptr) return;
    if (m_listBox == nullptr) return;
    // An item id of 0 gives an empty line, but it is still added and numbered like the others.
    const std::string shown = ShownMenuLine(text);
    m_listBox->AddItem(shown.c_str());
    m_lineNumbers.push_back(m_lineCounter);
    m_listBox->Invalidate();
}

void UIChooseWnd::UsePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    // An invalid record is filled with defaults before its position is used. Just x and y are
    // applied here, not the size.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIChooseWnd::Restore(const uint8_t* bytes, size_t length) {
    for (const SavedBlock& block : ReadSavedBlocks(bytes, length, kTagStart, kTagEnd)) {
        if (block.tag != kTagLine) continue;
        const std::string line = SavedLineText(block);
        // Restored lines take the normal path through AddLine, so they are numbered and can be
        // picked like received ones.
        SendMsg(this, kMsgAddLine, reinterpret_cast<intptr_t>(line.c_str()));
    }
    // This runs even when the snapshot held no lines; an absent conversation window is simply
    // skipped.
    if (UIWindow* conversation = g_windowMgr.GetWindow(kConversationWnd)) {
        conversation->SendMsg(this, kMsgConversationRemoveButton);
    }
}
