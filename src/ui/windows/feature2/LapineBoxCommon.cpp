/*
 * Builds buttons and item names, tests items, sends packets and starts or ends drags for the
 * lapine windows, as free functions that keep no state of their own. The button faces and the
 * loose bitmaps share one folder prefix, so callers pass bare names. SendCloseNotice goes through
 * SendPacket, which holds the connection and replay checks that a new request needs as well. The
 * drag and description helpers fetch their target on each call and do nothing when there is none.
 */
#include "ui/windows/feature2/LapineBoxCommon.h"

#include <algorithm>
#include <string>

#include "app/CClientState.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/basic/ItemTextSegments.h"

namespace lapine {

namespace {

constexpr int32_t kLapineMsgStrOptionSuffix = 2600;
constexpr int32_t kLapineDisabledFace = 3;
const std::string kLapineFolder = "유저인터페이스\\lapine\\";

}  // namespace

// The returned button has no parent yet; the caller has to attach it to a window or delete it.
UIBitmapButton* MakeButton(const char* base, int32_t id, int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    const std::string stem = kLapineFolder + base;
    button->SetBitmapName((stem + "_out.bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((stem + "_over.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((stem + "_press.bmp").c_str(), UIButton::kStatePressed);
    button->SetBitmapName((stem + "_dis.bmp").c_str(), kLapineDisabledFace);
    // Has to follow the four SetBitmapName calls, because the size is taken from the maximum they
    // leave in the button.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    return button;
}

void SetButtonDisabled(UIBitmapButton* button, bool disabled, UIWindow* owner) {
    if (button == nullptr || button->m_disabled == disabled) return;
    button->m_disabled = disabled;
    button->Invalidate();
    if (owner != nullptr) owner->Invalidate();
}

std::string ComposeNameWithOptions(const ITEM_RECORD& item) {
    ItemTextSegments segments;
    ComposeItemText(nullptr, item, segments, false, false);
    std::string text = segments.Text();
    // An unidentified item keeps the plain text even when its option count is above 0, so the name
    // does not reveal the options.
    if (item.m_identified != 0 && item.m_optionCount > 0) {
        std::string withOptions;
        CheckedFormat(withOptions, MsgStr(kLapineMsgStrOptionSuffix), {text.c_str(), item.m_optionCount});
        return withOptions;
    }
    return text;
}

bool IsBarredItem(const ITEM_RECORD& item) {
    const CClientState& state = GetClientState();
    if (CClientState::IsPetEggItem(ItemIdOf(item)) && item.m_damaged != 0) return true;
    // Goes by inventory index, not by item id, so a second item of the same id is judged
    // separately.
    return state.IsSwapEquipItem(item.m_index);
}

bool HasCardsOrEnchants(const ITEM_RECORD& item) {
    if (!item.IsSlottedKind() || item.IsSpecialRangeItem() || item.HasSignature()) return false;
    const int32_t slots = item.GetSlotCount();
    if (slots < 1) return false;
    // The slot count is capped so the loop stays inside m_cards. An item with 2 slots has just
    // m_cards[0] and m_cards[1] checked.
    const int32_t checked = std::min(slots, ITEM_RECORD::kCardSlotCount);
    for (int32_t n = 0; n < checked; ++n)
        if (item.m_cards[n] > 0) return true;
    return false;
}

void SendPacket(const std::vector<uint8_t>& bytes) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr || CReplayMgr::GetInstance().IsPlaying() || bytes.empty()) return;
    connection->Send(static_cast<int32_t>(bytes.size()), bytes.data());
}

void SendCloseNotice(uint16_t packetId) {
    platform::ByteWriter writer;
    writer.U16(packetId);
    SendPacket(writer.Bytes());
}

uint32_t Now() { return platform::GetClock().TimeGetTime(); }

void EndItemDrag() {
    if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(UIGameModeLink::kMsgEndItemDrag);
}

void BeginItemDrag(int32_t kind, const ITEM_RECORD& item, int32_t count) {
    if (UIGameModeLink* mode = GetGameModeLink()) mode->BeginItemDrag(kind, item, count, -1);
}

void ShowItemDescription(const ITEM_RECORD& item) {
    UIWindow* window = g_windowMgr.MakeWindow(kItemCollectionWnd);
    // The message carries the record's address, so the record must stay alive until the call
    // returns.
    if (window != nullptr) window->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(&item));
}

const CBitmapRes* LoadLapineBitmap(const std::string& name) {
    return LoadUIBitmap((kLapineFolder + name).c_str());
}

void DrawLapineBitmap(UIWindow& window, const char* name, int32_t x, int32_t y) {
    const CBitmapRes* bitmap = LoadLapineBitmap(name);
    if (bitmap != nullptr) window.DrawBitmap(x, y, bitmap, true);
}

}  // namespace lapine
