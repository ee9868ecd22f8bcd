/*
 * Runs the upgrade box: it loads a recipe through Lua, holds at most one target item and sends the
 * make request. An item moves between the list and the slot: accepting it hides its row, and
 * removing it asks the list for a row again. The move button, drops and the list's own gestures
 * arrive as messages, so SendMsg is the one way into SetTarget and RemoveTarget.
 */
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"

#include "app/CClientState.h"
#include "platform/ByteStream.h"
#include "script/CLuaBridge.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientInfoWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientListWnd.h"

namespace {

const char* const kUpgradeRecipeTable = "tblLapineUpgradeBox";

// The target slot, both ends inside.
constexpr int32_t kUpgradeTargetLeft = 101;
constexpr int32_t kUpgradeTargetTop = 165;
constexpr int32_t kUpgradeTargetRight = 125;
constexpr int32_t kUpgradeTargetBottom = 189;

}  // namespace

UILapineUpgradeBoxWnd::UILapineUpgradeBoxWnd() = default;

UILapineUpgradeBoxWnd::~UILapineUpgradeBoxWnd() {
    m_target = ITEM_RECORD();
    // Sent from the destructor, so the notice does not depend on how the window came to be closed.
    lapine::SendCloseNotice(kPacketClosed);
}

void UILapineUpgradeBoxWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    m_list = new UILapineUpgradeBox_IngredientListWnd();
    m_list->Move(lapine::kListX, lapine::kListY);
    AddChild(m_list);
    AddButtons(lapine::kUpgradeMakeButtonId);
}

bool UILapineUpgradeBoxWnd::InTargetSlot(int32_t x, int32_t y) {
    // Because both ends count, the slot is 25 pixels each way: x = 125 still hits and x = 126
    // misses.
    return x >= kUpgradeTargetLeft && x <= kUpgradeTargetRight && y >= kUpgradeTargetTop &&
           y <= kUpgradeTargetBottom;
}

// ---- The recipe ----

void UILapineUpgradeBoxWnd::LoadRecipe(int32_t boxItemId) {
    m_boxItemId = boxItemId;
    ITEM_RECORD box;
    box.SetItemId(boxItemId);
    m_title = lapine::ComposeNameWithOptions(box);
    CLuaBridge* lua = GetClientState().m_luaState;
    int32_t minRefine = 0;
    // Without a Lua state these starting values go to the list unchanged: refine from 0 to
    // lapine::kMaxRefine and no required options.
    int32_t maxRefine = lapine::kMaxRefine;
    int32_t minOptions = 0;
    if (lua != nullptr) {
        lua->CallTableFunc(kUpgradeRecipeTable, "get_min_need_refine", "d>d", boxItemId, &minRefine);
        lua->CallTableFunc(kUpgradeRecipeTable, "get_max_need_refine", "d>d", boxItemId, &maxRefine);
        lua->CallTableFunc(kUpgradeRecipeTable, "get_min_need_option_num", "d>d", boxItemId, &minOptions);
    }
    m_minOptionCount = minOptions;
    // AddRow tests items against these limits, so they must be set before the rows are built
    // further down.
    if (m_list != nullptr) {
        m_list->m_minRefine = minRefine;
        m_list->m_maxRefine = maxRefine;
        m_list->m_minOptionCount = m_minOptionCount;
    }
    // BuildRows walks the ids that AddIngredient has collected by then, so the script call has to
    // come before the build message.
    if (lua != nullptr) lua->CallTableFunc(kUpgradeRecipeTable, "set_resource_item_list", "d", boxItemId);
    if (m_list != nullptr) m_list->SendMsg(this, lapine::kMsgBuildRows);
    const char* source = nullptr;
    if (lua != nullptr)
        lua->CallTableFunc(kUpgradeRecipeTable, "get_need_source_string", "d>s", boxItemId, &source);
    // The pointer stays null without a Lua state, hence the fallback to an empty text.
    m_sourceText = source != nullptr ? source : "";
    Invalidate();
}

void UILapineUpgradeBoxWnd::AddIngredient(int32_t itemId) {
    // An id that arrives before OnCreate has made the list is dropped.
    if (m_list != nullptr) m_list->AddIngredient(itemId);
}

// ---- The target ----

void UILapineUpgradeBoxWnd::SetTarget(int32_t inventoryIndex) {
    // HasTarget is tested first because AcceptTarget has side effects: it can post notices and it
    // hides the row. With a target already set, the list is left untouched.
    if (HasTarget() || m_list == nullptr || !m_list->AcceptTarget(inventoryIndex)) return;
    const CClientState& state = GetClientState();
    if (!state.HasItemIndex(inventoryIndex)) return;
    // The target is read from the inventory again instead of from the row's copy, so the name has
    // to be composed again too.
    ITEM_RECORD item = state.GetItemByIndex(inventoryIndex);
    item.m_nameText = lapine::ComposeNameWithOptions(item);
    m_target = item;
    Invalidate();
}

void UILapineUpgradeBoxWnd::RemoveTarget(int32_t inventoryIndex) {
    // A request for an index other than the current target's is ignored.
    if (!HasTarget() || m_target.m_index != inventoryIndex) return;
    m_target = ITEM_RECORD();
    Invalidate();
    // The accepted row has left the list's vector, so AddRow does not find it and appends a new
    // one: the item returns at the end of the list, if it still passes the recipe's tests.
    if (m_list != nullptr) m_list->AddRow(inventoryIndex);
}

bool UILapineUpgradeBoxWnd::FindFilledSlot(int32_t x, int32_t y, FilledSlot& slot) const {
    if (!HasTarget() || !InTargetSlot(x, y)) return false;
    // The slot points at the window's own record, so the pointer is good only while this window
    // exists, and its contents change with the target.
    slot.item = &m_target;
    slot.x = kUpgradeTargetLeft;
    slot.y = kUpgradeTargetTop;
    slot.dragCount = 1;
    return true;
}

void UILapineUpgradeBoxWnd::TakeOutOfSlot(int32_t inventoryIndex) {
    SendMsg(this, lapine::kMsgTakeItem, inventoryIndex);
}

// ---- Buttons and messages ----

void UILapineUpgradeBoxWnd::Make() {
    if (!HasTarget()) return;
    platform::ByteWriter writer;
    writer.U16(kPacketUpgrade);
    writer.U32(static_cast<uint32_t>(m_boxItemId));
    // The target is named by its inventory index, cut to 16 bits, while the box is named by its
    // item id.
    writer.U16(static_cast<uint16_t>(m_target.m_index));
    SendRequest(writer.Bytes());
}

void UILapineUpgradeBoxWnd::OnClick(int32_t id) {
    switch (id) {
        case lapine::kCancelButtonId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case lapine::kMoveItemButtonId:
            if (m_list != nullptr) {
                if (const UILapineUpgradeBox_IngredientInfoWnd* row = m_list->GetSelectedRow())
                    SendMsg(this, lapine::kMsgSetTarget, row->m_item.m_index);
            }
            break;
        case lapine::kUpgradeMakeButtonId:
            Make();
            break;
        default:
            break;
    }
}

intptr_t UILapineUpgradeBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        // Here a1 is the box's item id. LoadRecipe later sends the same message on to the list,
        // where it takes no argument and only builds rows.
        case lapine::kMsgBuildRows:
            LoadRecipe(static_cast<int32_t>(a1));
            return 0;
        case lapine::kMsgSetTarget:
            SetTarget(static_cast<int32_t>(a1));
            return 0;
        case lapine::kMsgTakeItem:
            RemoveTarget(static_cast<int32_t>(a1));
            return 0;
        default:
            return UILapineBoxFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Frames and drawing ----

void UILapineUpgradeBoxWnd::OnProcess() {
    // The states are worked out from the selection and the target on each call, so code that
    // changes either need not update the buttons itself.
    const bool rowSelected = m_list != nullptr && m_list->GetSelectedRow() != nullptr;
    UpdateButtonsAndNotice(rowSelected, !HasTarget(), HasTarget());
}

void UILapineUpgradeBoxWnd::OnDraw() {
    DrawHeading("bg_lapineUpgrade.bmp", 35, 156);
    if (HasTarget()) DrawItemIcon(kUpgradeTargetLeft, kUpgradeTargetTop, &m_target, false, false);
    DrawNotice();
}

// ---- Drops ----

void UILapineUpgradeBoxWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag != nullptr && drag->Source() == lapine::kDragFromRow && !HasTarget())
        SendMsg(this, lapine::kMsgSetTarget, drag->ItemIndex());
    // Runs for refused drops as well, so a drag let go over this window ends either way.
    lapine::EndItemDrag();
}
