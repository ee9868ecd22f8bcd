/*
 * Supplies the refine list's own parts to the shared choice list: what a row holds, which request
 * a choice or a cancel sends, and how a row is saved. Item ids and inventory indexes are parallel
 * lists, grown together in AddRow.
 */
#include "ui/windows/item/UIWeaponRefineWnd.h"

#include "platform/ByteStream.h"

UIWeaponRefineWnd::UIWeaponRefineWnd()
    : UIItemChoiceListWnd(kWindowId, kTitleMsgStr, {kSaveOpen, kSaveClose, kSaveRow, kRowSize}) {}

UIWeaponRefineWnd::~UIWeaponRefineWnd() = default;

void UIWeaponRefineWnd::AddRow(intptr_t a1, intptr_t a2) {
    const auto itemId = static_cast<int32_t>(a1);
    m_itemIds.push_back(itemId);
    m_itemIndexes.push_back(static_cast<int32_t>(a2));
    AddItemNameRow(itemId);
}

bool UIWeaponRefineWnd::ChooseRow(size_t row) {
    SendToMode(kModeMsgWeaponRefine, m_itemIndexes[row]);
    return true;
}

void UIWeaponRefineWnd::SendCancelRequest() { SendToMode(kModeMsgWeaponRefine, -1); }

std::vector<uint8_t> UIWeaponRefineWnd::RowSaveData(size_t row) const {
    platform::ByteWriter writer;
    writer.U32(static_cast<uint32_t>(m_itemIds[row]));
    // Id first, then index, 4 bytes each: this fills the 8 bytes of kRowSize, and RestoreRow reads
    // them in the same order.
    writer.U32(static_cast<uint32_t>(m_itemIndexes[row]));
    return writer.Bytes();
}

void UIWeaponRefineWnd::RestoreRow(const uint8_t* payload) {
    platform::ByteReader reader(payload, kRowSize);
    const auto itemId = static_cast<int32_t>(reader.U32().value_or(0));
    const auto index = static_cast<int32_t>(reader.U32().value_or(0));
    AddRow(itemId, index);
}
