/*
 * Implements a family of yes/no dialogs that share one message pattern. A fill message stores the
 * ids and shows the question, a command message is a button click, and unhandled messages go to
 * UIFrameWnd. Dialogs that can be saved write a tagged snapshot in GetSaveData and, on the restore
 * message, read it back with the same tags, so both sides must change together. An answer closes
 * the dialog and is then passed on, usually to the current mode; the adoption dialog instead opens
 * a second one on yes, and the equip dialog sends its own packet.
 */
#include "ui/windows/basic/UIRequestAcceptWnds.h"

#include "app/CClientState.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/TaggedBlock.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

// The guild windows that a guild invitation's yes closes.
constexpr int32_t kGuildWindowsClosedOnJoin[] = {214, 213, 212};
// The NPC exchange windows that the composition's yes closes.
constexpr int32_t kMixExchangeWindows[] = {160, 161};

// Message arguments carry text as a pointer cast to an integer. A null pointer becomes an empty
// string, and the copy frees the dialog from the lifetime of the sender's buffer.
std::string TextArg(intptr_t value) {
    const char* text = reinterpret_cast<const char*>(value);
    return text != nullptr ? text : "";
}

// "(name)" and the question.
std::string BracketedRequest(const std::string& name, int32_t textMsg) {
    return "(" + name + ")" + MsgStr(textMsg);
}

}  // namespace

// ---- party invitation ----

intptr_t UIJoinPartyAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    if (message == kMsgFill) {
        m_targetId = static_cast<int32_t>(a1);
        const std::string name = TextArg(a2);
        ShowRequest(name, BracketedRequest(name, kTextMsg));
        return 0;
    }
    if (message == kMsgRestore) {
        // Handing over kMsgFill lets a restored name take the same path as a fresh invitation, so
        // the question is built in one place.
        RestoreNamedRequest(a1, a2, kSnapshotOpen, kSnapshotClose, kMsgFill);
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    // Zero means that the command was no answer, and the dialog stays open.
    const int32_t click = TakeAnswerClick(a1, a2, a3, a4);
    if (click == 0) return 0;
    // Copied first because closing the window may end this object's life; m_targetId must not be
    // read after DeleteWindow. The other dialogs keep to the same order.
    const int32_t partyId = m_targetId;
    g_windowMgr.DeleteWindow(kWindowId);
    SendToMode(kModeMsgAnswer, partyId, click == kOkId ? 1 : 0);
    return 0;
}

std::vector<uint8_t> UIJoinPartyAcceptWnd::GetSaveData() {
    return MakeSnapshot(kSnapshotOpen, kSnapshotName, m_requesterName, kSnapshotClose);
}

// ---- guild invitation ----

intptr_t UIJoinGuildAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    if (message == kMsgFill) {
        m_targetId = static_cast<int32_t>(a1);
        std::string name = TextArg(a2);
        // The name is cut before it is masked, so the filter works on a name of bounded length.
        // The limit counts bytes, not characters.
        if (name.size() > kSnapshotNameMax) name.resize(kSnapshotNameMax);
        const std::string shown = CMannerFilter::GetInstance().MaskedText(name);
        // The masked name is passed both as the requester's name and inside the question, so the
        // raw name goes no further than this branch.
        ShowRequest(shown, BracketedRequest(shown, kTextMsg));
        return 0;
    }
    if (message == kMsgRestore) {
        RestoreNamedRequest(a1, a2, kSnapshotOpen, kSnapshotClose, kMsgFill);
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const int32_t click = TakeAnswerClick(a1, a2, a3, a4);
    if (click == 0) return 0;
    const int32_t guildId = m_targetId;
    g_windowMgr.DeleteWindow(kWindowId);
    if (click == kOkId) {
        // This happens on yes alone; a refusal leaves the guild windows open.
        for (const int32_t id : kGuildWindowsClosedOnJoin) g_windowMgr.DeleteWindow(id);
    }
    SendToMode(kModeMsgAnswer, guildId, click == kOkId ? 1 : 0, 0);
    return 0;
}

std::vector<uint8_t> UIJoinGuildAcceptWnd::GetSaveData() {
    return MakeSnapshot(kSnapshotOpen, kSnapshotName, m_requesterName, kSnapshotClose);
}

// ---- marriage proposal ----

intptr_t UICoupleAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message == kMsgFill) {
        m_targetId = static_cast<int32_t>(a1);
        const std::string name = TextArg(a2);
        ShowRequest(name, BracketedRequest(name, kTextMsg));
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    // This dialog reads the button id straight from the command instead of using TakeAnswerClick,
    // so it filters out every id other than yes and no itself.
    const auto click = static_cast<int32_t>(a1);
    if (click != kOkId && click != kCancelId) return 0;
    const int32_t id = m_targetId;
    g_windowMgr.DeleteWindow(kWindowId);
    SendToMode(kModeMsgAnswer, id, click == kOkId ? 1 : 0);
    return 0;
}

// ---- adoption, first step ----

intptr_t UIBabyAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    if (message == kMsgFill) {
        m_targetId = static_cast<int32_t>(a1);
        const std::string name = TextArg(a2);
        ShowRequest(name, BracketedRequest(name, kTextMsg));
        return 0;
    }
    if (message == kMsgRestore) {
        RestoreNamedRequest(a1, a2, kSnapshotOpen, kSnapshotClose, kMsgFill);
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const int32_t click = TakeAnswerClick(a1, a2, a3, a4);
    if (click == 0) return 0;
    const int32_t id = m_targetId;
    g_windowMgr.DeleteWindow(kWindowId);
    // A refusal ends the matter here. A yes sends nothing to the mode yet: the id moves on to the
    // second dialog, whose own answer uses the same mode message number.
    if (click == kCancelId) {
        SendToMode(kModeMsgAnswer, id, 0);
        return 0;
    }
    // The second dialog starts without an id, so it must be filled right after it is made.
    if (UIWindow* second = g_windowMgr.MakeWindow(UIBabyAcceptWnd2::kWindowId))
        second->SendMsg(this, UIBabyAcceptWnd2::kMsgFill, id);
    return 0;
}

std::vector<uint8_t> UIBabyAcceptWnd::GetSaveData() {
    return MakeSnapshot(kSnapshotOpen, kSnapshotName, m_requesterName, kSnapshotClose);
}

// ---- adoption, second step ----

intptr_t UIBabyAcceptWnd2::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kMsgFill) {
        m_targetId = static_cast<int32_t>(a1);
        ShowRequest("", MsgStr(kTextMsg));
        return 0;
    }
    // Its snapshot carries no value: a restore has nothing to refill.
    if (message == kMsgRestore) return 0;
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const int32_t click = TakeAnswerClick(a1, a2, a3, a4);
    if (click == 0) return 0;
    const int32_t id = m_targetId;
    g_windowMgr.DeleteWindow(kWindowId);
    SendToMode(kModeMsgAnswer, id, click == kOkId ? 1 : 0);
    return 0;
}

std::vector<uint8_t> UIBabyAcceptWnd2::GetSaveData() { return MakeSnapshot(kSnapshotOpen, 0, "", kSnapshotClose); }

// ---- friend request ----

intptr_t UIJoinFriendAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
    if (message == kMsgFill) {
        // A requester is identified by two numbers here, so the dialog has its own two fields in
        // place of m_targetId, and the name moves to the third argument.
        m_requesterAccountId = static_cast<int32_t>(a1);
        m_requesterCharId = static_cast<int32_t>(a2);
        const std::string name = TextArg(a3);
        std::string text;
        // A message text that does not take one name is shown as it is.
        if (!CheckedFormat(text, MsgStr(kTextMsg), {name.c_str()}).IsOk()) text = MsgStr(kTextMsg);
        ShowRequest(name, text);
        return 0;
    }
    if (message == kMsgRestore) {
        WalkSnapshot(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2), kSnapshotOpen, kSnapshotClose,
                     [this](const TaggedBlockView& record) {
                         // The string must outlive the nested SendMsg, which gets only a pointer
                         // to its text; the fill branch makes its own copy before the call
                         // returns. The snapshot stores the name alone, so both ids are passed as
                         // 0.
                         const std::string name = record.Text(kSnapshotNameMax);
                         SendMsg(this, kMsgFill, 0, 0, reinterpret_cast<intptr_t>(name.c_str()));
                     });
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const int32_t click = TakeAnswerClick(a1, a2, a3, a4);
    if (click == 0) return 0;
    const int32_t accountId = m_requesterAccountId;
    const int32_t charId = m_requesterCharId;
    g_windowMgr.DeleteWindow(kWindowId);
    SendToMode(kModeMsgAnswer, accountId, charId, click == kOkId ? 1 : 0);
    return 0;
}

std::vector<uint8_t> UIJoinFriendAcceptWnd::GetSaveData() {
    return MakeSnapshot(kSnapshotOpen, kSnapshotName, m_requesterName, kSnapshotClose);
}

// ---- map designation or costly magic ----

intptr_t UIStarPlaceAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    if (message == kMsgFill) {
        // Only the low byte is kept, which is also all that the snapshot stores. A value of 266
        // would become 10 and count as the magic kind.
        m_placeKind = static_cast<uint8_t>(a1);
        ShowRequest("", MsgStr(m_placeKind == kMagicKind ? kMagicTextMsg : kMapTextMsg));
        return 0;
    }
    if (message == kMsgRestore) {
        WalkSnapshot(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(a2), kSnapshotOpen, kSnapshotClose,
                     [this](const TaggedBlockView& record) {
                         // Records with another tag are skipped, so that only the kind refills the
                         // dialog. The one-byte read matches the single byte written by
                         // GetSaveData.
                         if (record.tag != kSnapshotKind) return;
                         SendMsg(this, kMsgFill, static_cast<intptr_t>(record.Number(1)));
                     });
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const int32_t click = TakeAnswerClick(a1, a2, a3, a4);
    if (click == 0) return 0;
    const uint8_t kind = m_placeKind;
    g_windowMgr.DeleteWindow(kWindowId);
    // Unlike the invitations, a refusal is not reported to the mode at all.
    if (click == kOkId) SendToMode(kModeMsgAnswer, kind);
    return 0;
}

std::vector<uint8_t> UIStarPlaceAcceptWnd::GetSaveData() {
    // Builds a string of exactly one byte. The count form is needed because a kind of 0 would end
    // an ordinary C string and leave it empty.
    return MakeSnapshot(kSnapshotOpen, kSnapshotKind, std::string(1, static_cast<char>(m_placeKind)),
                        kSnapshotClose);
}

// ---- bind-on-equip confirmation ----

intptr_t UIYourItemWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
    if (message == kMsgFill) {
        m_itemIndex = static_cast<int32_t>(a1);
        m_equipLocation = static_cast<int32_t>(a2);
        ShowRequest("", MsgStr(kTextMsg));
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const auto click = static_cast<int32_t>(a1);
    // The request reads the item index and location from this object, so it must be sent before
    // the window is deleted.
    if (click == kOkId) SendEquipRequest();
    if (click == kOkId || click == kCancelId) g_windowMgr.DeleteWindow(kWindowId);
    return 0;
}

// The equip request {u16 id, u16 item index, u32 location}, sent with the
// length the packet table gives its id. A replay that plays sends nothing.
void UIYourItemWnd::SendEquipRequest() const {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr || CReplayMgr::GetInstance().IsPlaying()) return;
    platform::ByteWriter writer;
    writer.U16(kEquipPacketId);
    writer.U16(static_cast<uint16_t>(m_itemIndex));
    writer.U32(static_cast<uint32_t>(m_equipLocation));
    std::vector<uint8_t> packet = writer.Bytes();
    const int32_t length = connection->GetPacketSize(kEquipPacketId);
    // A negative length means no usable size. It has to be caught before the cast, where -1 would
    // turn into an enormous size_t.
    if (length < 0) return;
    // The fields written above take 2 + 2 + 4 = 8 bytes. A longer table length fills the rest with
    // zeros, for example two zero bytes for a length of 10, and a shorter one cuts the end off.
    packet.resize(static_cast<size_t>(length));
    connection->Send(length, packet.data());
}

// ---- composition confirmation ----

intptr_t UIMixAcceptWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    if (message == kMsgFill) {
        m_mixValue = static_cast<uint8_t>(a1);
        ShowRequest("", MsgStr(kTextMsg));
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    const auto click = static_cast<int32_t>(a1);
    if (click == kOkId) {
        for (const int32_t id : kMixExchangeWindows) g_windowMgr.DeleteWindow(id);
        // The mode is asked while the shop item lists are still filled; they are emptied as the
        // last step. That step goes through the global client state and touches no member, so it
        // may follow the deletion of this window.
        SendToMode(kModeMsgSendComposition);
        g_windowMgr.DeleteWindow(kWindowId);
        GetClientState().ClearShopItemLists();
    } else if (click == kCancelId) {
        // Cancelling leaves the exchange windows and the item lists as they are, so the player can
        // go on from there.
        g_windowMgr.DeleteWindow(kWindowId);
    }
    return 0;
}
