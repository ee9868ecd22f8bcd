// The short answers of the item-processing windows: the box window and its
// upgrade variant are opened and told how their request ended, the item
// merge window learns the merge result, and the refining window gets the
// item and material information of the item it shows.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ui/WindowIds.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/UIRefiningWnd.h"
#include "ui/windows/feature2/UILapineBoxFrameWnd.h"
#include "ui/windows/feature2/UILapineBoxWnd.h"
#include "ui/windows/feature2/UILapineUpgradeBoxWnd.h"

namespace {

// Ties each packet id to the CGameMode method that decodes it. The box and upgrade box have
// separate ids for both opening and result, so a handler knows from the id alone which window it
// serves.
constexpr PacketHandlerEntry kItemMergePacketHandlers[] = {
    {0x0A4E, &CGameMode::OnBoxOpen},     {0x0AB4, &CGameMode::OnUpgradeBoxOpen},
    {0x0A50, &CGameMode::OnBoxResult},   {0x0AB7, &CGameMode::OnUpgradeBoxResult},
    {0x096F, &CGameMode::OnMergeResult}, {0x0AA2, &CGameMode::OnRefineItemInfo},
};

// Whole lengths of the fixed packets; the refine information's header and
// material entry sizes.
constexpr size_t kBoxOpenLength = 6;
constexpr size_t kUpgradeBoxOpenLength = 6;
constexpr size_t kBoxResultLength = 4;
constexpr size_t kUpgradeBoxResultLength = 4;
constexpr size_t kMergeResultLength = 7;
// The seven bytes are the packet id, the length word, the item index and the one-byte extra value:
// 2 + 2 + 2 + 1. The material entries start right after them.
constexpr size_t kRefineItemInfoHeader = 7;
constexpr size_t kRefineMaterialEntrySize = 9;
// The refining window counts its materials in one byte.
constexpr size_t kMaxRefineMaterials = 255;

// OnMergeResult uses this id both to message the window and to delete it.
constexpr int32_t kMergeItemWnd = 227;

// Window messages.
constexpr int32_t kMsgUpgradeBoxValue = 23;
constexpr int32_t kMsgBoxNotice = 111;
constexpr int32_t kMsgMergeDone = 60;

// Box results: 0 the box was opened (the window closes); 5 and 7 get a
// notice in the window.
constexpr uint16_t kBoxShortOfItems = 5;
constexpr uint16_t kBoxShortOfSpace = 7;
constexpr int32_t kMsgStrBoxNotice = 2897;

// Merge results and their notices.
constexpr uint8_t kMergeDone = 0;
constexpr uint8_t kMergeFailed = 1;
constexpr uint8_t kMergeRefused = 2;
constexpr int32_t kMsgStrMergeDone = 2171;
constexpr int32_t kMsgStrMergeFailed = 2172;
constexpr int32_t kMsgStrMergeRefused = 2173;
constexpr uint32_t kMergeDoneColour = 0x64FFFF;
constexpr uint32_t kMergeFailedColour = 0x0000FF;

// Only writes the log line; the caller still has to count the drop. The id is put together low
// byte first, so the bytes 4E 0A print as 0x0A4E.
void RefuseItemMergePacket(const uint8_t* packet, const char* reason) {
    std::fprintf(stderr, "item packet 0x%04X refused: %s\n", packet[0] | (packet[1] << 8), reason);
}

}  // namespace

// The table has static storage, so its entries outlive this call.
PacketHandlerList ItemMergePacketHandlers() { return kItemMergePacketHandlers; }

void CGameMode::OnBoxOpen(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBoxOpenLength);
    if (!reader) return CountDroppedPacket();
    const int32_t boxItemId = reader->I32();
    // A box that is already open keeps its recipe, and the repeated packet is ignored without
    // being counted as dropped.
    if (g_windowMgr.IsWindowOpen(UILapineBoxWnd::kWindowId)) return;
    // The cast gives null both when no window was made and when the window has another type, so
    // one check covers both.
    auto* box = dynamic_cast<UILapineBoxWnd*>(g_windowMgr.MakeWindow(UILapineBoxWnd::kWindowId));
    if (box != nullptr) box->LoadRecipe(boxItemId);
}

void CGameMode::OnUpgradeBoxOpen(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kUpgradeBoxOpenLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t value = reader->U32();
    if (g_windowMgr.IsWindowOpen(UILapineUpgradeBoxWnd::kWindowId)) return;
    UIWindow* box = g_windowMgr.MakeWindow(UILapineUpgradeBoxWnd::kWindowId);
    // Unlike the plain box, this window gets its value through the generic message call, so no
    // cast to its own type is needed.
    if (box != nullptr) box->SendMsg(nullptr, kMsgUpgradeBoxValue, static_cast<intptr_t>(value));
}

void CGameMode::OnBoxResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kBoxResultLength);
    if (!reader) return CountDroppedPacket();
    const uint16_t result = reader->U16();
    // The request is ended for every result code, before any notice is sent.
    UILapineBoxFrameWnd::EndRequest(UILapineBoxWnd::kWindowId, result);
    if (result == kBoxShortOfItems || result == kBoxShortOfSpace) {
        // Both codes share one text. The message carries the string's address as an integer, so
        // the receiver has to turn it back into a pointer.
        g_windowMgr.SendMsgIfOpen(UILapineBoxWnd::kWindowId, kMsgBoxNotice,
                                  reinterpret_cast<intptr_t>(MsgStr(kMsgStrBoxNotice)));
    }
}

void CGameMode::OnUpgradeBoxResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kUpgradeBoxResultLength);
    if (!reader) return CountDroppedPacket();
    // The result goes on unchanged, and no notice is sent from here, whatever the code.
    UILapineBoxFrameWnd::EndRequest(UILapineUpgradeBoxWnd::kWindowId, reader->U16());
}

void CGameMode::OnMergeResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kMergeResultLength);
    if (!reader) return CountDroppedPacket();
    const uint16_t firstValue = reader->U16();
    const uint16_t secondValue = reader->U16();
    const uint8_t result = reader->U8();
    if (result == kMergeDone) {
        chatout::Line(MsgStr(kMsgStrMergeDone), kMergeDoneColour);
        // Must come before the DeleteWindow call below, because the message only reaches a window
        // that is still open.
        g_windowMgr.SendMsgIfOpen(kMergeItemWnd, kMsgMergeDone, firstValue, secondValue);
    } else if (result == kMergeFailed) {
        chatout::Line(MsgStr(kMsgStrMergeFailed), kMergeFailedColour);
    } else if (result == kMergeRefused) {
        chatout::Line(MsgStr(kMsgStrMergeRefused), kMergeFailedColour);
    }
    // Runs for every result, so a code outside the three known ones closes the window without a
    // chat line.
    g_windowMgr.DeleteWindow(kMergeItemWnd);
}

void CGameMode::OnRefineItemInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRefineItemInfoHeader);
    if (!reader) return CountDroppedPacket();
    // The length word has 16 bits, so a packet longer than 65535 bytes can never match and is
    // refused.
    if (reader->U16() != static_cast<uint32_t>(length)) {
        RefuseItemMergePacket(packet, "its length word is wrong");
        return CountDroppedPacket();
    }
    const int16_t itemIndex = reader->I16();
    const uint8_t extraNeeded = reader->U8();
    // The subtraction is unsigned and would wrap for a length below seven. A length of 25 gives
    // (25 - 7) / 9 = 2 materials.
    const size_t count = (static_cast<size_t>(length) - kRefineItemInfoHeader) / kRefineMaterialEntrySize;
    // The limit is reached at 7 + 255 * 9 = 2302 bytes; one more whole entry, at 2311 bytes, gets
    // the packet refused.
    if (count > kMaxRefineMaterials) {
        RefuseItemMergePacket(packet, "more materials than the refining window holds");
        return CountDroppedPacket();
    }
    // The window is looked up, not made: without an open refining window the information is simply
    // ignored.
    auto* refining = dynamic_cast<UIRefiningWnd*>(g_windowMgr.GetWindow(kRefiningWnd));
    if (refining == nullptr) return;
    // The window receives a pointer into the packet itself, just past the header, and the count is
    // what tells it where the entries end.
    refining->OnRefineItemInfo(itemIndex, static_cast<int32_t>(count), packet + kRefineItemInfoHeader,
                               extraNeeded);
}
