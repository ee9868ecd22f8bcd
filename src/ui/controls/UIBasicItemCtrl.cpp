/*
 * Shows one item in a slot that can be filled by a drag or by the owner and emptied by a
 * double-click. The whole state is m_item, a record of its own: its id decides whether an item
 * picture is drawn, and an index of 0 beside a valid id marks an item that wasn't found. Dropped
 * items pass the type and location filters, while the two setters store what they look up without
 * consulting them.
 */
#include "ui/controls/UIBasicItemCtrl.h"

#include <algorithm>
#include <array>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr uint32_t kItemKeyColour = 0xFFFF00FF;
constexpr uint32_t kItemWhite = 0xFFFFFF;
constexpr uint32_t kItemBlack = 0x000000;
constexpr int32_t kCountFontHeight = 11;
constexpr int32_t kBasicItemCtrlItemDescriptionWnd = 12;
constexpr int32_t kBasicItemCtrlMsgShowItem = 24;
constexpr int32_t kModeMsgDragEnded = 18;
constexpr int32_t kMsgItemWithOptions = 2551;
constexpr int32_t kMsgItemWithCount = 183;

// These three values share m_acceptedType with plain item types and stand for groups, so Accepts
// tests them before it compares a type directly.
constexpr int32_t kTypesUsable = 21;
constexpr int32_t kTypesEquipment = 22;
constexpr int32_t kTypesOther = 23;
constexpr std::array<int32_t, 4> kUsableTypes = {0, 1, 2, 18};
constexpr std::array<int32_t, 7> kOtherTypes = {3, 6, 7, 10, 16, 17, 19};

template <size_t N>
bool IsOneOf(const std::array<int32_t, N>& types, int32_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

void EndDrag() {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(kModeMsgDragEnded, 0, 0, 0);
}

}  // namespace

UIBasicItemCtrl::UIBasicItemCtrl() : UIWindow(0) {}

UIBasicItemCtrl::~UIBasicItemCtrl() = default;

void UIBasicItemCtrl::Create(uint8_t sourceKind) {
    m_sourceKind = sourceKind;
    UIWindow::Create(36, 32);
}

bool UIBasicItemCtrl::HasItemId() const { return ItemIdOf(m_item) > 0; }

bool UIBasicItemCtrl::Accepts(const ITEM_RECORD& item) const {
    bool typeOk = false;
    switch (m_acceptedType) {
        case kAnyType:
            typeOk = true;
            break;
        case kTypesUsable:
            typeOk = IsOneOf(kUsableTypes, item.m_type);
            break;
        case kTypesEquipment:
            typeOk = CClientState::IsEquipItemType(item.m_type);
            break;
        case kTypesOther:
            typeOk = IsOneOf(kOtherTypes, item.m_type);
            break;
        default:
            typeOk = item.m_type == m_acceptedType;
            break;
    }
    // Locations are bit masks, and one shared bit is enough: a mask of 0x22 accepts an item at
    // 0x02 but not one at 0x10. Type and location must both fit.
    const bool locationOk =
        m_acceptedLocations == kAnyLocation || (m_acceptedLocations & item.m_location) != 0;
    return typeOk && locationOk;
}

void UIBasicItemCtrl::RedrawTopWindow() {
    // Climbs to the window without a parent, so that everything around the slot is redrawn along
    // with it.
    UIWindow* top = this;
    while (top->GetParent() != nullptr) top = top->GetParent();
    top->InvalidateAll();
}

void UIBasicItemCtrl::OnDrop(int32_t /*x*/, int32_t /*y*/, const DragRecord* drag) {
    if (drag != nullptr && drag->Kind() == DragRecord::kItemDrag && drag->Source() == m_sourceKind) {
        // An item that fails the filters leaves the slot as it was.
        const ITEM_RECORD dropped = GetClientState().GetItemByIndex(drag->ItemIndex());
        // Index 0 marks a lookup that found nothing, so even a slot that accepts any type refuses
        // such a record.
        if (Accepts(dropped) && dropped.m_index != 0) {
            m_item = dropped;
            RedrawTopWindow();
        }
    }
    // Reached on all paths, also for a null, foreign or refused drag, so the mode learns that the
    // drag has ended.
    EndDrag();
}

void UIBasicItemCtrl::DrawCount() {
    const std::string count = std::to_string(m_item.m_count);
    // Longer numbers start further left to fit the slot: 999 starts at x 18, 1000 at x 4.
    const int32_t x = m_item.m_count < 1000 ? 18 : 4;
    const int32_t length = static_cast<int32_t>(count.size());
    const std::array<std::array<int32_t, 2>, 4> outline = {{{x + 1, 15}, {x - 1, 15}, {x, 16}, {x, 14}}};
    // Four white copies, each one pixel off, form the outline; the black text must come after them
    // or they would cover it.
    for (const auto& [ox, oy] : outline)
        DrawTextAt(ox, oy, count.c_str(), length, 0, kCountFontHeight, kItemWhite, 0, 0);
    DrawTextAt(x, 15, count.c_str(), length, 0, kCountFontHeight, kItemBlack, 0, 0);
}

void UIBasicItemCtrl::OnDraw() {
    ClearDC(kItemKeyColour);
    // The id is known but there is no inventory entry behind it, as SetItemById leaves it when the
    // lookup fails.
    const bool missing = HasItemId() && m_item.m_index == 0;
    DrawBitmap(0, 0,
               LoadUIBitmap(missing ? "유저인터페이스\\ExMacro\\no_item.bmp"
                                    : "유저인터페이스\\basic_interface\\itemwin_mid.bmp"),
               false);
    if (HasItemId()) {
        char path[260];
        GetClientState().MakeItemBmpPathById(m_item.m_idText.c_str(), path, sizeof path,
                                             m_item.m_identified != 0);
        // The cast gives null when the cached resource isn't a bitmap.
        DrawBitmap(4, 0, dynamic_cast<const CBitmapRes*>(CResourceCache::GetInstance().GetRes(path)), true);
    }
    if (m_item.m_index != 0 && m_item.m_count != 0) DrawCount();
}

void UIBasicItemCtrl::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    m_item = ITEM_RECORD();
    RedrawTopWindow();
}

void UIBasicItemCtrl::OnMouseHover(int32_t /*x*/, int32_t /*y*/) {
    std::string text;
    // Goes from the most to the least detailed text: name with options and count, name with count,
    // name alone for a missing item, and the hint for an empty slot. Swapping the first two tests
    // would hide the option count.
    if (m_item.m_index != 0 && m_item.m_optionCount > 0) {
        CheckedFormat(text, MsgStr(kMsgItemWithOptions),
                      {m_item.GetDisplayName().c_str(), m_item.m_optionCount, m_item.m_count});
    } else if (m_item.m_index != 0) {
        CheckedFormat(text, MsgStr(kMsgItemWithCount), {m_item.GetDisplayName().c_str(), m_item.m_count});
    } else if (HasItemId()) {
        text = m_item.GetDisplayName();
    } else {
        text = m_hint;
    }
    if (text.empty()) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    mode->ShowBalloonText(text.c_str(), x, y, 0xFFFFFFFF, 0);
}

void UIBasicItemCtrl::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {
    if (!HasItemId()) return;
    // The message carries the address of m_item itself, not of a copy, so it points at whatever
    // the slot holds at that moment.
    if (UIWindow* description = g_windowMgr.MakeWindow(kBasicItemCtrlItemDescriptionWnd))
        description->SendMsg(nullptr, kBasicItemCtrlMsgShowItem, reinterpret_cast<intptr_t>(&m_item), 0, 0, 0);
}

void UIBasicItemCtrl::SetItemById(int32_t itemId, uint8_t identified) {
    m_item = GetClientState().GetItemById(itemId, false);
    m_item.m_identified = identified;
    // The id is written back after a failed lookup; without it the slot would look empty instead
    // of showing the picture for a missing item.
    if (m_item.m_index == 0) m_item.SetItemId(itemId);
    Invalidate();
}

// Unlike SetItemById, this has no id to fall back on, so a failed lookup leaves the record as the
// client state returned it, apart from the identified flag.
void UIBasicItemCtrl::SetItemByIndex(int32_t itemIndex, uint8_t identified) {
    m_item = GetClientState().GetItemByIndex(itemIndex);
    m_item.m_identified = identified;
    Invalidate();
}
