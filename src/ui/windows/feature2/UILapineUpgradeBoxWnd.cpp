#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"

#include <string>

#include "app/CClientState.h"
#include "platform/ByteStream.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlMouse.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature2/LapineBoxCommon.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientInfoWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBox_IngredientListWnd.h"

namespace {

const char* const kUpgradeRecipeTable = "tblLapineUpgradeBox";

constexpr int32_t kUpgradeMsgStrHeading = 2896;
constexpr uint32_t kUpgradeHeadingColour = 0xCD7A51;  // (81, 122, 205)
constexpr uint32_t kUpgradeSourceColour = 0x844A42;   // (66, 74, 132)
constexpr uint32_t kUpgradeNoticeColour = 0xFF0000;   // (0, 0, 255)

// The target slot, both ends inside.
constexpr int32_t kUpgradeTargetLeft = 101;
constexpr int32_t kUpgradeTargetTop = 165;
constexpr int32_t kUpgradeTargetRight = 125;
constexpr int32_t kUpgradeTargetBottom = 189;
constexpr int32_t kUpgradeTargetBalloonY = 145;
constexpr int32_t kUpgradeTitleHeight = 16;

}  // namespace

UILapineUpgradeBoxWnd::UILapineUpgradeBoxWnd() = default;

UILapineUpgradeBoxWnd::~UILapineUpgradeBoxWnd() {
    m_target = ITEM_RECORD();
    lapine::SendCloseNotice(kPacketClosed);
}

void UILapineUpgradeBoxWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    m_list = new UILapineUpgradeBox_IngredientListWnd();
    m_list->Move(lapine::kListX, lapine::kListY);
    AddChild(m_list);
    m_cancelButton = lapine::MakeButton("btn_cancel", lapine::kCancelButtonId, 280, 226);
    AddChild(m_cancelButton);
    m_makeButton = lapine::MakeButton("btn_make", lapine::kUpgradeMakeButtonId, 340, 226);
    AddChild(m_makeButton);
    m_moveItemButton = lapine::MakeButton("btn_moveitem", lapine::kMoveItemButtonId, 213, 110);
    AddChild(m_moveItemButton);
}

bool UILapineUpgradeBoxWnd::InTargetSlot(int32_t x, int32_t y) {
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
    int32_t maxRefine = lapine::kMaxRefine;
    int32_t minOptions = 0;
    if (lua != nullptr) {
        lua->CallTableFunc(kUpgradeRecipeTable, "get_min_need_refine", "d>d", boxItemId, &minRefine);
        lua->CallTableFunc(kUpgradeRecipeTable, "get_max_need_refine", "d>d", boxItemId, &maxRefine);
        lua->CallTableFunc(kUpgradeRecipeTable, "get_min_need_option_num", "d>d", boxItemId, &minOptions);
    }
    m_minOptionCount = minOptions;
    if (m_list != nullptr) {
        m_list->m_minRefine = minRefine;
        m_list->m_maxRefine = maxRefine;
        m_list->m_minOptionCount = m_minOptionCount;
    }
    if (lua != nullptr) lua->CallTableFunc(kUpgradeRecipeTable, "set_resource_item_list", "d", boxItemId);
    if (m_list != nullptr) m_list->SendMsg(this, lapine::kMsgBuildRows);
    const char* source = nullptr;
    if (lua != nullptr)
        lua->CallTableFunc(kUpgradeRecipeTable, "get_need_source_string", "d>s", boxItemId, &source);
    m_sourceText = source != nullptr ? source : "";
    Invalidate();
}

void UILapineUpgradeBoxWnd::AddIngredient(int32_t itemId) {
    if (m_list != nullptr) m_list->AddIngredient(itemId);
}

// ---- The target ----

void UILapineUpgradeBoxWnd::SetTarget(int32_t inventoryIndex) {
    if (HasTarget() || m_list == nullptr || !m_list->AcceptTarget(inventoryIndex)) return;
    const CClientState& state = GetClientState();
    if (!state.HasItemIndex(inventoryIndex)) return;
    ITEM_RECORD item = state.GetItemByIndex(inventoryIndex);
    item.m_nameText = lapine::ComposeNameWithOptions(item);
    m_target = item;
    Invalidate();
}

void UILapineUpgradeBoxWnd::RemoveTarget(int32_t inventoryIndex) {
    if (!HasTarget() || m_target.m_index != inventoryIndex) return;
    m_target = ITEM_RECORD();
    Invalidate();
    if (m_list != nullptr) m_list->AddRow(inventoryIndex);
}

void UILapineUpgradeBoxWnd::SetBusy(int32_t busy) {
    m_busy = busy != 0 ? 1 : 0;
    if (m_makeButton != nullptr) {
        m_makeButton->m_disabled = m_busy != 0;
        m_makeButton->Invalidate();
    }
    Invalidate();
}

// ---- Buttons and messages ----

void UILapineUpgradeBoxWnd::Make() {
    if (!HasTarget()) return;
    platform::ByteWriter writer;
    writer.U16(kPacketUpgrade);
    writer.U32(static_cast<uint32_t>(m_boxItemId));
    writer.U16(static_cast<uint16_t>(m_target.m_index));
    lapine::SendPacket(writer.Bytes());
    SetBusy(1);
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

void UILapineUpgradeBoxWnd::ShowNotice(const char* text) {
    m_noticeText = text != nullptr ? text : "";
    m_noticeStart = lapine::Now();
    Invalidate();
}

intptr_t UILapineUpgradeBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        case lapine::kMsgClick:
            OnClick(static_cast<int32_t>(a1));
            return 0;
        case lapine::kMsgBuildRows:
            LoadRecipe(static_cast<int32_t>(a1));
            return 0;
        case lapine::kMsgSetTarget:
            SetTarget(static_cast<int32_t>(a1));
            return 0;
        case lapine::kMsgTakeItem:
            RemoveTarget(static_cast<int32_t>(a1));
            return 0;
        case lapine::kMsgNotice:
            ShowNotice(reinterpret_cast<const char*>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// ---- Frames and drawing ----

void UILapineUpgradeBoxWnd::OnProcess() {
    const bool rowSelected = m_list != nullptr && m_list->GetSelectedRow() != nullptr;
    if (m_moveItemButton != nullptr) {
        if (rowSelected && m_moveItemButton->m_disabled && !HasTarget()) {
            lapine::SetButtonDisabled(m_moveItemButton, false, this);
        } else if (!rowSelected && !m_moveItemButton->m_disabled) {
            lapine::SetButtonDisabled(m_moveItemButton, true, this);
        }
    }
    if (m_busy == 0) lapine::SetButtonDisabled(m_makeButton, !HasTarget(), this);
    if (!m_noticeText.empty() && lapine::Now() - m_noticeStart > m_noticeDuration) {
        m_noticeText.clear();
        Invalidate();
    }
}

void UILapineUpgradeBoxWnd::OnDraw() {
    lapine::DrawLapineBitmap(*this, "bg_lapineUpgrade.bmp", 0, 0);
    if (!m_title.empty()) DrawTitleBar(false, m_title.c_str(), 0);
    DrawTextCentered(35, 47, MsgStr(kUpgradeMsgStrHeading), 156, 0, 11, kUpgradeHeadingColour, 0);
    DrawTextCentered(35, 63, m_sourceText.c_str(), 156, 0, 11, kUpgradeSourceColour, 0);
    if (HasTarget()) DrawItemIcon(kUpgradeTargetLeft, kUpgradeTargetTop, &m_target, false, false);
    if (!m_noticeText.empty() && lapine::Now() - m_noticeStart < m_noticeDuration) {
        lapine::DrawLapineBitmap(*this, "icon_notify.bmp", 6, 229);
        DrawTextAt(25, 230, m_noticeText.c_str(), 0, 0, 12, kUpgradeNoticeColour, 0, 0);
    }
}

// ---- Mouse ----

void UILapineUpgradeBoxWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y < kUpgradeTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (HasTarget() && InTargetSlot(x, y)) lapine::BeginItemDrag(lapine::kDragFromSlot, m_target, 1);
}

void UILapineUpgradeBoxWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (HasTarget() && InTargetSlot(x, y)) SendMsg(this, lapine::kMsgTakeItem, m_target.m_index);
}

void UILapineUpgradeBoxWnd::OnMouseHover(int32_t x, int32_t y) {
    if (HasTarget() && InTargetSlot(x, y))
        ShowControlBalloon(*this, m_target.m_nameText, kUpgradeTargetLeft, kUpgradeTargetBalloonY);
}

void UILapineUpgradeBoxWnd::OnRBtnDown(int32_t x, int32_t y) {
    if (HasTarget() && InTargetSlot(x, y)) lapine::ShowItemDescription(m_target);
}

void UILapineUpgradeBoxWnd::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag != nullptr && drag->Source() == lapine::kDragFromRow && !HasTarget())
        SendMsg(this, lapine::kMsgSetTarget, drag->ItemIndex());
    lapine::EndItemDrag();
}
