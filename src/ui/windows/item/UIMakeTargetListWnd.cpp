/*
 * Turns the chosen row into either a make request to the current mode or a process window carrying
 * the item. Each row exists twice, as an id in m_itemIds and as a name row, and AddRow appends
 * both together so that one index fits both. Saved rows hold just the id and come back through
 * AddRow, which builds the name again.
 */
#include "ui/windows/item/UIMakeTargetListWnd.h"

#include <array>

#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "platform/ByteStream.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int32_t kJobsMakingDirectly[] = {4054, 4060, 4096};

// The request carries three material records; this list names none.
void SendMakeRequest(int32_t message, int32_t itemId) {
    std::array<ITEM_RECORD, 3> noMaterials{};
    if (CMode* mode = g_modeHost.GetCurrentMode())
        mode->SendMsg(message, itemId, reinterpret_cast<intptr_t>(noMaterials.data()), 0, 0);
}

}  // namespace

UIMakeTargetListWnd::UIMakeTargetListWnd()
    : UIItemChoiceListWnd(kWindowId, kTitleMsgStr, {kSaveOpen, kSaveClose, kSaveRow, kRowSize}) {}

UIMakeTargetListWnd::~UIMakeTargetListWnd() = default;

bool UIMakeTargetListWnd::MakesWithoutProcessWindow(int32_t job) {
    for (const int32_t direct : kJobsMakingDirectly) {
        if (job == direct) return true;
    }
    return false;
}

void UIMakeTargetListWnd::AddRow(intptr_t a1, intptr_t /*a2*/) {
    const auto itemId = static_cast<int32_t>(a1);
    m_itemIds.push_back(itemId);
    AddItemNameRow(itemId);
}

// The row must be a valid index into m_itemIds, as nothing checks it here. The process window gets
// its target first and is then moved to this list's position, so it appears in the same place.
bool UIMakeTargetListWnd::ChooseRow(size_t row) {
    const int32_t itemId = m_itemIds[row];
    if (MakesWithoutProcessWindow(GetClientState().m_job)) {
        SendMakeRequest(kModeMsgMakeItem, itemId);
        return true;
    }
    if (UIWindow* process = g_windowMgr.MakeWindow(kProcessWindowId)) {
        process->SendMsg(this, kProcessMsgSetTarget, itemId);
        process->Move(m_x, m_y);
    }
    return true;
}

void UIMakeTargetListWnd::SendCancelRequest() { SendMakeRequest(kModeMsgMakeItem, 0); }

std::vector<uint8_t> UIMakeTargetListWnd::RowSaveData(size_t row) const {
    platform::ByteWriter writer;
    writer.U32(static_cast<uint32_t>(m_itemIds[row]));
    return writer.Bytes();
}

// Reads four bytes, the size RowSaveData writes; a failed read would add a row for item 0.
void UIMakeTargetListWnd::RestoreRow(const uint8_t* payload) {
    platform::ByteReader reader(payload, kRowSize);
    AddRow(static_cast<int32_t>(reader.U32().value_or(0)), 0);
}
