/*
 * Helpers that the NPC exchange and para shop windows call for texts, notices, sizes, drags and
 * saved replay state. They keep no state of their own and reach the game through the window
 * manager, the mode host and the client state. Texts are built by checked formatting, which has a
 * fallback when arguments do not fit. The replay functions form a pair: what AppendSnapshotBlock
 * writes, ReadSnapshotBlocks splits again.
 */
#include "ui/windows/item/NpcTradeWndSupport.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "mode/CGameMode.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"

namespace npctradewnd {

namespace {

constexpr int32_t kShopWidthBase = 280;
constexpr int32_t kShopMinWidth = 232;
constexpr int32_t kShopMaxWidth = 320;
constexpr int32_t kShopHeightBase = 120;
constexpr int32_t kShopMaxHeight = 336;
constexpr int32_t kCell = 32;
constexpr int32_t kGridLeft = 40;
constexpr int32_t kGridTop = 17;

}  // namespace

// The cast gives null both when there is no mode and when the mode is of another class, so callers
// need just one check.
CGameMode* GameMode() { return dynamic_cast<CGameMode*>(g_modeHost.GetGameMode()); }

void EndDrag() {
    if (CGameMode* mode = GameMode()) mode->SendMsg(CGameMode::kMsgEndItemDrag);
}

std::string Format(const char* format, std::initializer_list<FormatArg> args) {
    std::string text;
    // Clearing makes a failed format answer an empty text, whatever the formatter had written by
    // then.
    if (!CheckedFormat(text, format, args).IsOk()) text.clear();
    return text;
}

std::string MsgText(int32_t id, std::initializer_list<FormatArg> args) {
    std::string text;
    if (!CheckedFormat(text, MsgStr(id), args).IsOk()) text = MsgStr(id);
    return text;
}

void ShowRefusal(const std::string& text) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), kRefusalColour);
}

std::string Grouped(int64_t amount) { return UIWindowMgr::FormatThousands64(amount, false); }

// Copies the drag's fields into a shop list entry, so that the record is filled by the same
// SetFromShopEntry call that takes shop entries.
ITEM_RECORD RecordFromDrag(const DragRecord& drag) {
    ShopListEntry entry;
    entry.m_type = drag.values[6];
    entry.m_index = drag.ItemIndex();
    entry.m_count = drag.Count();
    entry.m_price = drag.values[4];
    entry.m_salePrice = drag.values[5];
    for (size_t slot = 0; slot < 4; ++slot) {
        uint32_t card = 0;
        // Four bytes make one card id, lowest byte first: 0x01, 0x02, 0, 0 give 0x0201, which is
        // 513. The value is made unsigned before the shift, so a high top byte does not run into a
        // sign bit.
        for (size_t byte = 0; byte < 4; ++byte)
            card |= static_cast<uint32_t>(drag.slots[slot * 4 + byte]) << (8 * byte);
        entry.m_cards[slot] = static_cast<int32_t>(card);
    }
    entry.m_idText = drag.IdText();
    entry.m_identified = drag.extraFlag;
    entry.m_refine = drag.refine;
    // The count is held to the size of the option array; the loop below copies every option slot
    // whatever the count says.
    entry.m_optionCount = std::clamp(drag.optionCount, 0, DragRecord::kOptionCount);
    for (size_t n = 0; n < static_cast<size_t>(DragRecord::kOptionCount); ++n) {
        // The option id in the low half, its value in the high half.
        const auto packed = static_cast<uint32_t>(drag.options[n].value);
        // A packed 0x0005000A gives id 10 and value 5. The shift works on an unsigned value, and
        // the narrowing to 16 bits brings back a negative option value.
        entry.m_options[n].m_id = static_cast<int16_t>(packed & 0xFFFF);
        entry.m_options[n].m_value = static_cast<int16_t>(packed >> 16);
        entry.m_options[n].m_param = drag.options[n].param;
    }
    entry.m_hasIndex = drag.extraValue != 0 ? 1 : 0;
    ITEM_RECORD record(0);
    record.SetFromShopEntry(entry);
    return record;
}

int32_t SnapShopWidth(int32_t proposed) {
    // A proposed 240 gives -40 / 32 = -1 and so 248; 300 gives 20 / 32 = 0 and so 280; 320 gives 1
    // and so 312.
    const int32_t width = std::clamp(proposed, kShopMinWidth, kShopMaxWidth);
    // Division truncates toward zero, so only 248, 280 and 312 occur.
    return kShopWidthBase + kCell * ((width - kShopWidthBase) / kCell);
}

int32_t SnapShopHeight(int32_t proposed) {
    // The lower bound is the base, so the difference is never negative. 200 gives 120 + 32 * 2 =
    // 184, and the maximum 336 gives 120 + 32 * 6 = 312.
    const int32_t height = std::clamp(proposed, kShopHeightBase, kShopMaxHeight);
    return kShopHeightBase + kCell * ((height - kShopHeightBase) / kCell);
}

UIBitmapButton* MakeShopButton(const char* name, int32_t id) {
    auto* button = new UIBitmapButton();
    const std::string base = std::string("유저인터페이스\\") + name;
    button->SetBitmapName((base + ".bmp").c_str(), UIButton::kStateNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIButton::kStateHover);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIButton::kStatePressed);
    // The bitmaps have to be set before this call, which takes its size from them. The button is
    // returned as a plain pointer from new, so the caller has to give it an owner.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    return button;
}

void AskCount(UIWindow* sender, int32_t purpose) {
    g_windowMgr.SetShowWindow(kCountWnd, true);
    // The window is looked up after it has been shown; if there is none, the purpose is dropped
    // silently.
    if (UIWindow* count = g_windowMgr.GetWindow(kCountWnd)) count->SendMsg(sender, kCountMsgPurpose, purpose);
}

void ShowItemInfo(UIWindow* sender, const ITEM_RECORD& item, intptr_t extra) {
    // The message carries the address of the item, not a copy, so it is valid only as long as the
    // caller's record lives.
    if (UIWindow* info = g_windowMgr.MakeWindow(kItemInfoWnd))
        info->SendMsg(sender, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item), extra);
}

void ShowRowBalloon(const UIWindow& window, int32_t x, int32_t y, const std::string& text,
                    const ITEM_RECORD& item) {
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    window.GetGlobalCoor(screenX, screenY);
    // Snaps the point to its 32-pixel cell. For (50, 60) the cell starts at x = 40 and the
    // balloon's y is 1 + 32 = 33, which is 16 pixels above the row's top at 49.
    const int32_t cellX = kGridLeft + kCell * ((x - kGridLeft) / kCell);
    const int32_t cellY = 1 + kCell * ((y - kGridTop) / kCell);
    mode->ShowBalloonText(text.c_str(), screenX + cellX, screenY + cellY,
                          GetClientState().GetItemNameColor(item), 0);
}

std::string RowPriceText(const ITEM_RECORD& item, const char* unit) {
    const std::string price2 = Grouped(item.m_salePrice);
    // Equal prices show once. Otherwise both appear, and only the second is grouped: 1500 and 1200
    // give " 1500 -> 1,200 Z" with the unit "Z".
    if (item.m_price == item.m_salePrice) return Format(" %s %s", {price2.c_str(), unit});
    return Format(" %d -> %s %s", {item.m_price, price2.c_str(), unit});
}

bool IsReplayPlaying() { return CReplayMgr::GetInstance().IsPlaying(); }

void AppendSnapshotBlock(std::vector<uint8_t>& bytes, uint16_t tag, const std::vector<uint8_t>& payload) {
    platform::ByteWriter writer;
    writer.U16(tag);
    // The length counts the payload alone, without the 6 header bytes, so a block with no payload
    // still adds 6 bytes.
    writer.U32(static_cast<uint32_t>(payload.size()));
    const std::vector<uint8_t>& header = writer.Bytes();
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
}

std::vector<SnapshotBlock> ReadSnapshotBlocks(const uint8_t* bytes, size_t length) {
    std::vector<SnapshotBlock> blocks;
    if (bytes == nullptr) return blocks;
    platform::ByteReader reader(bytes, length);
    while (!reader.AtEnd()) {
        const std::optional<uint16_t> tag = reader.U16();
        // The size is read only after a whole tag, so a cut header leaves it empty and ends the
        // loop below.
        const std::optional<uint32_t> size = tag ? reader.U32() : std::nullopt;
        // This check has to come before the copy, which would otherwise read past the buffer: a
        // size of 10 with 8 bytes left stops here. The blocks read so far are kept.
        if (!size || *size > reader.Remaining()) break;
        SnapshotBlock block;
        block.tag = *tag;
        // The reader stands just behind the header here. The payload is copied, so the blocks may
        // outlive the input buffer.
        block.payload.assign(bytes + reader.Position(), bytes + reader.Position() + *size);
        reader.Skip(*size);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

}  // namespace npctradewnd
