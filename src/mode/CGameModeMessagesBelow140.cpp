#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "world/CWorld.h"
#include "actor/CActorNameCard.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/packets/GameRequestLists.h"
#include "mode/packets/GameRequestPackets.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/UITalkboxTrapInputWnd.h"
#include "ui/windows/chat/CMannerFilter.h"

namespace {

namespace req = gamerequest;

// The windows that end with an NPC deal, closed in this order.
constexpr int32_t kNpcDealWindows[] = {16,  17,  25,  22,  23,  24,  43,  44,  12,  50,
                                       177, 178, 179, 254, 256, 255, 334, 335, 341, 342};
// The windows of the NPC shop that close after a purchase (34) or a sale (35).
constexpr int32_t kAfterPurchaseWindows[] = {25, 22, 23};
constexpr int32_t kAfterSaleWindows[] = {25, 22, 24};

// Shows the window that tells the player the server link was lost: the
// open one, or else a new one (the window is made hidden).
void ShowDisconnectedWindow() {
    UIWindow* window = g_windowMgr.GetWindow(CGameMode::kDisconnectedWnd);
    if (window == nullptr) window = g_windowMgr.MakeWindow(CGameMode::kDisconnectedWnd);
    if (window != nullptr) window->SetShow(1);
}

constexpr int32_t kFirstRaisableStatus = 13;
constexpr int32_t kLastRaisableStatus = 18;
constexpr int32_t kCancelledChoice = -1;
constexpr uint8_t kCancelChoiceByte = 255;
constexpr int32_t kTamingSkill = 10000;
constexpr int32_t kTamingWndMessage = 80;
constexpr int32_t kIllustrationWndMessage = 34;
constexpr int32_t kIllustrationLoadMessage = 78;
constexpr int32_t kIllustrationBeforePosition = 3;
constexpr int32_t kIllustrationAfterOnlyPosition = 4;
constexpr int32_t kIllustrationHidden = -1;
constexpr int32_t kIllustrationBeforeValue = -2;
constexpr int32_t kPublicChatKind = 0;
constexpr int32_t kDealKindSell = 1;
constexpr int32_t kDealKindBuy = 0;
constexpr int32_t kMsgPartyNameTooLong = 531;
// "불량단어 검출로 전송이 중단 되었습니다.": a refused word stopped a text.
constexpr int32_t kMsgBadWordStopped = 50;
// The own vending shop's entries: a cart index fits the request's 16 bits;
// one entry offers at most 30,000 pieces.
constexpr int32_t kLargestShopEntryIndex = 0xFFFF;
constexpr int32_t kLargestShopEntryCount = 30000;
constexpr uint32_t kChatRoomJoinInterval = 1000;
constexpr uint32_t kVendingShopAskInterval = 1000;
constexpr uint32_t kWalkRequestInterval = 350;

const char* TextArg(intptr_t value) { return reinterpret_cast<const char*>(value); }
std::string TextOrEmpty(intptr_t value) {
    const char* text = TextArg(value);
    return text != nullptr ? std::string(text) : std::string();
}
int32_t IntArg(intptr_t value) { return static_cast<int32_t>(value); }
uint32_t NowMs() { return platform::GetClock().TimeGetTime(); }

bool EndsWith(const std::string& text, const char* suffix) {
    const size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

}  // namespace

bool CGameMode::TakeRequestSlot(RequestSlot& slot, uint32_t interval) {
    const uint32_t now = NowMs();
    if (slot.used && now - slot.lastTime < interval) return false;
    slot.lastTime = now;
    slot.used = true;
    return true;
}

bool CGameMode::HandleMessageBelow140(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                                      intptr_t /*value4*/, intptr_t& answer) {
    switch (message) {
        case kMsgGetWorldName:
            answer = reinterpret_cast<intptr_t>(GetWorldName().c_str());
            return true;
        case kMsgConnectionClosed:
            ShowDisconnectedWindow();
            return true;
        case kMsgPlayerDying:
            m_playerDead = 1;
            return true;
        case kMsgWhisper:
            SendWhisper(TextArg(value1));
            return true;
        case kMsgRememberCell:
            m_idCells[IntArg(value1)] = {IntArg(value2), IntArg(value3)};
            return true;
        case kMsgForgetCell:
            m_idCells.erase(IntArg(value1));
            return true;
        case kMsgIntentCancelled:
            CancelSkillTargeting();
            return true;
        case kMsgUseGrantedSkill:
            UseSkill(reinterpret_cast<const CSkillInfo*>(value1), IntArg(value2));
            return true;
        case kMsgChatCommand:
            ProcessChatCommand(IntArg(value1), reinterpret_cast<const std::array<std::string, 3>*>(value2));
            return true;
        case kMsgNoHandler:
            return true;
        case kMsgMusicSwitched:
            ApplyMusicSwitch();
            return true;
        case kMsgIllustration:
            ShowIllustration(TextArg(value1), IntArg(value2));
            return true;
        case kMsgPopupTarget:
            m_popupTargetName = TextOrEmpty(value1);
            m_popupMenuKinds = {kPopupSaveWhisperLog, kPopupFriendRequest};
            return true;
        case kMsgPopupChoice:
            RunPopupChoice(IntArg(value1));
            return true;
        case kMsgDropOutsideWindows:
            // A drag out of the shortcut bar or the quick slots goes back to
            // its window, which empties the slot and ends the drag.
            if (DropOutsideShortcutWindows()) return true;
            if (DropInventoryItemOnGround()) return true;
            // The refining window's slot would be emptied here for drag kind 28;
            // then the drag ends.
            EndItemDrag();
            return true;
        case kMsgEndItemDrag:
            EndItemDrag();
            return true;
        case kMsgDropDraggedItem:
            DropDraggedItem(IntArg(value1));
            return true;
        case kMsgTakeMaterial:
            BeginMaterialDrag(TextArg(value1));
            return true;
        case kMsgCameraShake:
            StartCameraShake(IntArg(value1));
            return true;
        case kMsgCameraShakeValues:
            SetShakeValuesFrom(value1, value2, value3);
            return true;
        case UITalkboxTrapInputWnd::kMsgTrapText:
            SendGroundSkillText(reinterpret_cast<const TrapTextRequest*>(value1));
            return true;
        default:
            break;
    }
    return HandleNpcAndTradeMessage(message, value1, value2) ||
           HandleActionMessage(message, value1, value2, value3) ||
           HandleGroupMessage(message, value1, value2, value3) ||
           HandleGuildRequestMessage(message, value1, value2) || HandleNoLayoutMessage(message);
}

void CGameMode::SetShakeValuesFrom(intptr_t sideways, intptr_t distance, intptr_t latitude) {
    if (sideways == 0 || distance == 0 || latitude == 0) return;
    SetCameraShakeValues(*reinterpret_cast<const float*>(sideways), *reinterpret_cast<const float*>(distance),
                         *reinterpret_cast<const float*>(latitude));
}

// ---- NPC, shop, trade and storage ----

bool CGameMode::HandleNpcAndTradeMessage(int32_t message, intptr_t value1, intptr_t value2) {
    switch (message) {
        case kMsgNpcNext:
            SendPacket(req::BuildU32(req::kNpcNext, static_cast<uint32_t>(value1)));
            return true;
        case kMsgNpcChoice: {
            const int32_t choice = IntArg(value1);
            const uint8_t choiceByte =
                choice == kCancelledChoice ? kCancelChoiceByte : static_cast<uint8_t>(choice);
            SendPacket(req::BuildU32Byte(req::kNpcChoice, static_cast<uint32_t>(value2), choiceByte));
            return true;
        }
        case kMsgNpcPurchase:
        case kMsgNpcSale:
            SendNpcDealList(message);
            return true;
        case kMsgNpcSell:
        case kMsgNpcBuy:
            if (m_npcRequestHold == 0)
                SendPacket(req::BuildU32Byte(req::kNpcDeal, static_cast<uint32_t>(value1),
                                             message == kMsgNpcSell ? kDealKindSell : kDealKindBuy));
            return true;
        case kMsgEndNpcDeal:
            EndNpcDeal();
            return true;
        case kMsgCloseNpcDialog:
            CloseNpcDialog(IntArg(value1));
            return true;
        case kMsgNpcNumber:
            SendNpcNumber(IntArg(value1), IntArg(value2));
            return true;
        case kMsgTradeAnswer:
            AnswerTrade(IntArg(value1));
            return true;
        case kMsgTradeAddItem:
            AddTradeItem(IntArg(value1), IntArg(value2));
            return true;
        case kMsgTradeLock:
            SendPacket(req::BuildIdOnly(req::kTradeLock));
            return true;
        case kMsgTradeCancel:
            SendPacket(req::BuildIdOnly(req::kTradeCancel));
            return true;
        case kMsgTradeConfirm:
            SendPacket(req::BuildIdOnly(req::kTradeConfirm));
            return true;
        case kMsgIntoStorage:
        case kMsgFromStorage:
        case kMsgStorageToCart:
        case kMsgCartToStorage:
            MoveStorageItem(message, IntArg(value1), IntArg(value2));
            return true;
        case kMsgCloseStorage:
            SendPacket(
                req::BuildIdOnly(m_guildStorageOpen != 0 ? req::kCloseGuildStorage : req::kCloseStorage));
            return true;
        case kMsgCloseOwnVendingShop:
            SendPacket(req::BuildIdOnly(req::kCloseVendingShop));
            return true;
        case kMsgOpenOwnVendingShop:
            SendOpenVendingShop(reinterpret_cast<const char*>(value1), value2 != 0);
            return true;
        case kMsgVendingPurchase:
            SendVendingPurchase(IntArg(value1), IntArg(value2));
            return true;
        case kMsgAskVendingShop:
            AskVendingShop(IntArg(value1));
            return true;
        default:
            return false;
    }
}

void CGameMode::SendNpcDealList(int32_t message) {
    CClientState& state = GetClientState();
    const bool purchase = message == kMsgNpcPurchase;
    const std::list<ITEM_RECORD>& list = purchase ? state.m_purchaseItemList : state.m_sellItemList;
    if (list.empty() || CReplayMgr::GetInstance().IsInterfaceLocked()) return;
    std::vector<req::NpcDealEntry> entries;
    for (const ITEM_RECORD& item : list) {
        if (purchase)
            entries.push_back({static_cast<uint16_t>(item.m_count), static_cast<uint32_t>(ItemIdOf(item))});
        else
            entries.push_back({static_cast<uint16_t>(item.m_index), static_cast<uint32_t>(item.m_count)});
    }
    const auto packet = purchase ? req::BuildNpcPurchase(entries) : req::BuildNpcSale(entries);
    if (!packet) return;
    SendPacket(*packet);
    state.ClearShopItemLists();
    for (const int32_t id : purchase ? kAfterPurchaseWindows : kAfterSaleWindows)
        g_windowMgr.DeleteWindow(id);
}

void CGameMode::EndNpcDeal() {
    m_npcDialogActive = 0;
    for (const int32_t id : kNpcDealWindows) g_windowMgr.DeleteWindow(id);
    SendMsg(kMsgIllustration, reinterpret_cast<intptr_t>(""), kIllustrationHidden);
}

void CGameMode::CloseNpcDialog(int32_t npcId) {
    g_windowMgr.DeleteWindow(kNpcTextWnd);
    g_windowMgr.DeleteWindow(kNpcChoiceWnd);
    m_npcDialogActive = 0;
    SendPacket(req::BuildU32(req::kCloseNpcDialog, static_cast<uint32_t>(npcId)));
}

void CGameMode::SendNpcNumber(int32_t npcId, int32_t number) {
    if (m_world == nullptr || m_world->GetActor(static_cast<uint32_t>(npcId)) == nullptr) return;
    SendPacket(
        req::BuildTwoU32(req::kNpcNumber, static_cast<uint32_t>(npcId), static_cast<uint32_t>(number)));
}

void CGameMode::AnswerTrade(int32_t answer) {
    EndNpcDeal();
    GetClientState().ClearShopItemLists();
    SendPacket(req::BuildByte(req::kTradeAnswer, static_cast<uint8_t>(answer)));
}

void CGameMode::AddTradeItem(int32_t index, int32_t amount) {
    if (m_tradeItemPending != 0 || index < 0) return;
    m_tradeItemPending = 1;
    m_tradeAskedIndex = index;
    m_tradeAskedAmount = amount;
    SendPacket(req::BuildIndexAmount(req::kTradeAddItem, static_cast<uint16_t>(index),
                                     static_cast<uint32_t>(amount)));
}

namespace {

// The request of a move between the storage (or the guild's storage while
// it is open) and the inventory or the cart.
uint16_t StorageMoveRequest(int32_t message, bool guild) {
    switch (message) {
        case CGameMode::kMsgIntoStorage:
            return guild ? req::kIntoGuildStorage : req::kIntoStorage;
        case CGameMode::kMsgFromStorage:
            return guild ? req::kFromGuildStorage : req::kFromStorage;
        case CGameMode::kMsgStorageToCart:
            return guild ? req::kGuildStorageToCart : req::kStorageToCart;
        default:
            return guild ? req::kCartToGuildStorage : req::kCartToStorage;
    }
}

}  // namespace

void CGameMode::MoveStorageItem(int32_t message, int32_t index, int32_t count) {
    if (index < 0 || count <= 0) return;
    const uint16_t id = StorageMoveRequest(message, m_guildStorageOpen != 0);
    SendPacket(req::BuildIndexAmount(id, static_cast<uint16_t>(index), static_cast<uint32_t>(count)));
}

void CGameMode::SendVendingPurchase(int32_t ownerId, int32_t storeId) {
    CClientState& state = GetClientState();
    if (state.m_merchantPurchaseItemList.empty()) return;
    std::vector<req::VendingEntry> entries;
    for (const ITEM_RECORD& item : state.m_merchantPurchaseItemList)
        entries.push_back({static_cast<uint16_t>(item.m_count), static_cast<uint16_t>(item.m_index)});
    const auto packet =
        req::BuildVendingPurchase(static_cast<uint32_t>(ownerId), static_cast<uint32_t>(storeId), entries);
    if (!packet) return;
    state.m_merchantPurchaseMirrorList = state.m_merchantPurchaseItemList;
    SendPacket(*packet);
}

void CGameMode::SendOpenVendingShop(const char* title, bool open) {
    CClientState& state = GetClientState();
    std::vector<req::VendingShopEntry> entries;
    for (const ITEM_RECORD& item : state.m_shopMakeItemList) {
        if (item.m_index <= 0 || item.m_index > kLargestShopEntryIndex || item.m_count < 1 ||
            item.m_count > kLargestShopEntryCount || item.m_price < 0) {
            std::fprintf(stderr,
                         "vending shop: the entry of index %d (count %d, price %d) is out of range; "
                         "the shop is not opened\n",
                         item.m_index, item.m_count, item.m_price);
            return;
        }
        entries.push_back({static_cast<uint16_t>(item.m_index), static_cast<uint16_t>(item.m_count),
                           static_cast<uint32_t>(item.m_price)});
    }
    const std::string titleText = title != nullptr ? title : "";
    const auto packet = req::BuildOpenVendingShop(titleText, open, entries);
    if (!packet) {
        std::fprintf(stderr, "vending shop: %zu entries do not fit one request; the shop is not opened\n",
                     entries.size());
        return;
    }
    if (open) state.m_myShopTitle = titleText.substr(0, req::kShopTitleFieldSize - 1);
    SendPacket(*packet);
}

void CGameMode::AskVendingShop(int32_t ownerId) {
    if (ownerId == GetClientState().m_aid || g_windowMgr.IsWindowOpen(kVendingShopWnd)) return;
    if (!TakeRequestSlot(m_vendingShopAskSlot, kVendingShopAskInterval)) return;
    m_browsedShopOwnerId = ownerId;
    SendPacket(req::BuildU32(req::kAskVendingShop, static_cast<uint32_t>(ownerId)));
}

// ---- The own character's actions, items and skills ----

bool CGameMode::HandleActionMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3) {
    switch (message) {
        case kMsgEquip:
            SendPacket(req::BuildIndexAmount(req::kEquip, static_cast<uint16_t>(value1),
                                             static_cast<uint32_t>(value2)));
            return true;
        case kMsgTakeOff: {
            // The equipment window names the slot (and whether it is the
            // costume slot); the request names the worn item's index.
            const CClientState& state = GetClientState();
            const int32_t slot = IntArg(value1);
            const ITEM_RECORD worn = value2 != 0 ? state.GetCostumeEquipItem(slot) : state.GetEquipItem(slot);
            if (worn.m_count > 0) SendPacket(req::BuildU16(req::kUnequip, static_cast<uint16_t>(worn.m_index)));
            return true;
        }
        case kMsgRestart:
            SendPacket(req::BuildByte(req::kRestart, static_cast<uint8_t>(value1)));
            return true;
        case kMsgUseItem:
            m_requestWait = 1;
            SendPacket(req::BuildUseItem(static_cast<uint16_t>(value1),
                                         static_cast<uint32_t>(GetClientState().m_aid)));
            return true;
        case kMsgRaiseStatus: {
            const int32_t status = IntArg(value1);
            if (m_statRaisePending != 0 || status < kFirstRaisableStatus || status > kLastRaisableStatus)
                return true;
            m_statRaisePending = 1;
            SendPacket(req::BuildRaiseStatus(static_cast<uint16_t>(status), static_cast<uint8_t>(value2)));
            return true;
        }
        case kMsgEmotion:
            SendPacket(req::BuildByte(req::kEmotion, static_cast<uint8_t>(value1)));
            return true;
        case kMsgRaiseSkill:
            m_skillRaisePending = 1;
            SendPacket(req::BuildU16(req::kRaiseSkill, static_cast<uint16_t>(value1)));
            return true;
        case kMsgSkillOnTarget:
            UseSkillOnTarget(IntArg(value1), IntArg(value2), IntArg(value3));
            return true;
        case kMsgSkillOnCell:
            UseSkillOnGround(reinterpret_cast<const void*>(value1));
            return true;
        case kMsgWarpChoice: {
            const std::string mapName = TextOrEmpty(value1);
            SendPacket(req::BuildWarpChoice(static_cast<uint16_t>(value2), mapName));
            return true;
        }
        case kMsgQuitMenu:
            SendMsg(kMsgQuit);
            return true;
        case kMsgQuit:
            SendPacket(req::BuildU16(req::kQuit, 0));
            return true;
        case kMsgPickUpItem:
            SendPacket(req::BuildU32(req::kPickUp, static_cast<uint32_t>(value1)));
            return true;
        case kMsgAction:
            SendPacket(
                req::BuildU32Byte(req::kAction, static_cast<uint32_t>(value2), static_cast<uint8_t>(value1)));
            return true;
        case kMsgWalkTo:
            SendWalk(IntArg(value1), IntArg(value2));
            return true;
        case kMsgTurn:
            SendPacket(req::BuildTurn(static_cast<uint16_t>(value2), static_cast<uint8_t>(value1)));
            return true;
        default:
            return false;
    }
}

void CGameMode::UseSkillOnTarget(int32_t skillId, int32_t targetId, int32_t level) {
    if (g_windowMgr.IsWindowOpen(kCollectionWnd)) return;
    if (skillId == kTamingSkill) {
        if (UIWindow* window = g_windowMgr.MakeWindow(kTamingWnd))
            window->SendMsg(nullptr, kTamingWndMessage, 0, targetId);
        return;
    }
    SendPacket(req::BuildSkillOnTarget(static_cast<uint16_t>(level), static_cast<uint16_t>(skillId),
                                       static_cast<uint32_t>(targetId)));
}

void CGameMode::UseSkillOnGround(const void* request) {
    if (request == nullptr) return;
    const auto& skill = *static_cast<const GroundSkillRequest*>(request);
    SendPacket(req::BuildSkillOnGround(static_cast<uint16_t>(skill.level),
                                       static_cast<uint16_t>(skill.skillId), static_cast<uint16_t>(skill.x),
                                       static_cast<uint16_t>(skill.y)));
}

void CGameMode::SendWalk(int32_t cellX, int32_t cellY) {
    const auto packet = req::BuildWalk(cellX, cellY);
    if (!packet) return;
    if (!TakeRequestSlot(m_walkSlot, kWalkRequestInterval)) return;
    SendPacket(*packet);
}

// ---- Chat, chat rooms, party and guild ----

bool CGameMode::HandleGroupMessage(int32_t message, intptr_t value1, intptr_t value2, intptr_t value3) {
    switch (message) {
        case kMsgMakeChatRoom:
        case kMsgChangeChatRoom:
            SendChatRoom(message, reinterpret_cast<const ChatRoomInfo*>(value1), TextArg(value2));
            return true;
        case kMsgJoinChatRoom:
            JoinChatRoom(IntArg(value1), TextArg(value2));
            return true;
        case kMsgPartyInvite:
            InvitePartyMember(TextArg(value1));
            return true;
        case kMsgPartyAnswer:
            AnswerPartyInvite(IntArg(value1), IntArg(value2));
            return true;
        case kMsgLeaveParty:
            SendPacket(req::BuildIdOnly(req::kLeaveParty));
            return true;
        case kMsgExpelPartyMember:
            ExpelPartyMember(TextArg(value1));
            return true;
        case kMsgPartyChat:
            SendPartyChat();
            return true;
        case kMsgSetPartyMark:
            m_partyMarks[IntArg(value1)] = {IntArg(value2), IntArg(value3)};
            return true;
        case kMsgRemovePartyMark:
            m_partyMarks.erase(IntArg(value1));
            return true;
        case kMsgRemovePartyMarks:
            m_partyMarks.clear();
            return true;
        case kMsgGuildRights:
            SendPacket(req::BuildIdOnly(req::kGuildRights));
            return true;
        case kMsgGuildInfo:
            SendPacket(req::BuildU32(req::kGuildInfo, static_cast<uint32_t>(value1)));
            return true;
        case kMsgGuildInviteAnswer:
        case kMsgAllianceAnswer:
        case kMsgGuildRelation: {
            const uint16_t id = message == kMsgGuildInviteAnswer ? req::kGuildInviteAnswer
                                : message == kMsgAllianceAnswer  ? req::kAllianceAnswer
                                                                 : req::kGuildRelation;
            SendPacket(req::BuildTwoU32(id, static_cast<uint32_t>(value1), static_cast<uint32_t>(value2)));
            return true;
        }
        case kMsgGuildNotice:
            SendGuildNotice(IntArg(value1), TextArg(value2), TextArg(value3));
            return true;
        case kMsgSendGuildMemberPositions:
        case kMsgSendGuildPositions:
            SendGuildPositionEdits(message);
            return true;
        default:
            return false;
    }
}

void CGameMode::SendWhisper(const char* name) {
    if (name == nullptr) return;
    const auto packet = req::BuildWhisper(name, g_windowMgr.m_chatSendText);
    if (!packet) return;
    // The answer to the whisper echoes it into the chat.
    m_lastWhisperName = name;
    m_lastWhisperText = g_windowMgr.m_chatSendText;
    SendPacket(*packet);
}

void CGameMode::ProcessChatCommand(int32_t kind, const std::array<std::string, 3>* args) {
    if (kind == kPublicChatKind) {
        const std::string line = GetClientState().m_charName + " : " + g_windowMgr.m_chatSendText;
        if (const auto packet = req::BuildPublicChat(line)) SendPacket(*packet);
    } else if (args != nullptr) {
        ProcessTextCommand(kind, (*args)[0], (*args)[1], (*args)[2]);
    } else {
        ProcessTextCommand(kind, "", "", "");
    }
    if (g_windowMgr.IsWindowOpen(kCommandListWnd)) g_windowMgr.InvalidateWindow(kCommandListWnd);
}

void CGameMode::SendChatRoom(int32_t message, const ChatRoomInfo* room, const char* password) {
    if (room == nullptr) return;
    if (message == kMsgChangeChatRoom && !g_windowMgr.IsWindowOpen(UIWindowMgr::kChatRoomWnd)) return;
    const uint16_t id = message == kMsgMakeChatRoom ? req::kMakeChatRoom : req::kChangeChatRoom;
    const auto packet = req::BuildChatRoom(id, static_cast<uint16_t>(room->userLimit), room->roomType != 0,
                                           password != nullptr ? password : "", room->title);
    if (!packet) return;
    m_ownChatRoom = *room;
    SendPacket(*packet);
}

void CGameMode::JoinChatRoom(int32_t roomId, const char* password) {
    if (g_windowMgr.IsWindowOpen(UIWindowMgr::kChatRoomWnd)) return;
    if (!TakeRequestSlot(m_chatRoomJoinSlot, kChatRoomJoinInterval)) return;
    m_chatRoomJoinPending = 1;
    SendPacket(req::BuildJoinChatRoom(static_cast<uint32_t>(roomId), password != nullptr ? password : ""));
}

void CGameMode::InvitePartyMember(const char* name) {
    const std::string text = name != nullptr ? name : "";
    if (text.empty()) return;
    const auto packet =
        text.size() < req::kNameFieldSize ? req::BuildName(req::kPartyInvite, text) : std::nullopt;
    if (!packet) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgPartyNameTooLong));
        return;
    }
    SendPacket(*packet);
}

void CGameMode::AnswerPartyInvite(int32_t partyId, int32_t answer) {
    SendPacket(req::BuildU32Byte(req::kPartyAnswer, static_cast<uint32_t>(partyId), answer != 0 ? 1 : 0));
    if (answer != 0) g_windowMgr.MakeWindow(kPartyWnd);
}

// The member is named; the request carries its account id from the party
// list too. A name that is not in the list sends nothing.
void CGameMode::ExpelPartyMember(const char* name) {
    const std::string text = name != nullptr ? name : "";
    const PARTY_MEMBER_RECORD member = GetClientState().GetPartyMemberByName(text);
    if (member.m_valid == 0) return;
    if (const auto packet = req::BuildExpelPartyMember(static_cast<uint32_t>(member.m_aid), text))
        SendPacket(*packet);
}

// Like public chat, the line carries the speaker's name first.
void CGameMode::SendPartyChat() {
    const std::string line = GetClientState().m_charName + " : " + g_windowMgr.m_chatSendText;
    if (const auto packet = req::BuildPartyChat(line)) SendPacket(*packet);
}

void CGameMode::SendGroundSkillText(const TrapTextRequest* request) {
    if (request == nullptr) return;
    // The values of the window's opener: skill id, cell x, cell y, level.
    const auto& [skillId, x, y, level] = request->values;
    std::string text = request->text != nullptr ? request->text : "";
    if (text.size() > req::kGroundSkillTextSize) text.resize(req::kGroundSkillTextSize);
    if (CMannerFilter::GetInstance().HasBadWord(text)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgBadWordStopped));
        return;
    }
    SendPacket(req::BuildSkillOnGroundWithText(static_cast<uint16_t>(level), static_cast<uint16_t>(skillId),
                                               static_cast<uint16_t>(x), static_cast<uint16_t>(y), text));
}

void CGameMode::SendGuildNotice(int32_t guildId, const char* subject, const char* body) {
    SendPacket(req::BuildGuildNotice(static_cast<uint32_t>(guildId), subject != nullptr ? subject : "",
                                     body != nullptr ? body : ""));
}

void CGameMode::SendGuildPositionEdits(int32_t message) {
    CGuildInfoStore& store = g_guildInfoStore;
    if (store.m_isMaster == 0) return;
    if (message == kMsgSendGuildMemberPositions) {
        if (auto packet = gamerequestlist::GuildMemberPositions(store.m_pendingMemberPositions))
            SendPacket(*packet);
        store.m_pendingMemberPositions.clear();
        return;
    }
    if (auto packet = gamerequestlist::GuildPositions(store.m_pendingPositions)) SendPacket(*packet);
}

// ---- Windows and music of the game mode ----

void CGameMode::ApplyMusicSwitch() {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound == nullptr) return;
    if (sound->IsBgmOn())
        sound->PlayBgm(nullptr, 0);
    else
        sound->StopBgm();
}

void CGameMode::ShowIllustration(const char* name, int32_t position) {
    std::string picture = name != nullptr ? name : "";
    if (!picture.empty() && !EndsWith(picture, ".bmp") && !EndsWith(picture, ".png")) picture += ".bmp";
    m_illustrationName = picture;
    m_illustrationPosition = position;
    if (position == kIllustrationHidden) {
        g_windowMgr.DeleteWindow(kIllustrationWnd);
        return;
    }
    UIWindow* window = g_windowMgr.MakeWindow(kIllustrationWnd);
    if (window == nullptr) return;
    if (position == kIllustrationBeforePosition)
        window->SendMsg(nullptr, kIllustrationWndMessage, kIllustrationBeforeValue);
    // The illustration window loads the picture by its name.
    window->SendMsg(nullptr, kIllustrationLoadMessage, reinterpret_cast<intptr_t>(m_illustrationName.c_str()));
    if (position == kIllustrationBeforePosition || position == kIllustrationAfterOnlyPosition)
        window->SendMsg(nullptr, kIllustrationWndMessage, position);
}

void CGameMode::RunPopupChoice(int32_t index) {
    g_windowMgr.DeleteWindow(kPopupMenuWnd);
    if (g_windowMgr.IsWindowOpen(kItemStoreWnd)) return;
    if (index < 0 || static_cast<size_t>(index) >= m_popupMenuKinds.size()) return;
    if (m_popupMenuKinds[static_cast<size_t>(index)] == kPopupFriendRequest) {
        if (const auto packet = req::BuildName(req::kFriendRequest, m_popupTargetName)) SendPacket(*packet);
    }
    // The player's name card, which the right click asked the server to
    // fill, names the player for the trade window.
    if (m_popupMenuKinds[static_cast<size_t>(index)] == kPopupTradeRequest) {
        const auto target = static_cast<uint32_t>(m_popupTargetAccountId);
        RequestTrade(m_popupTargetAccountId, GetNameCards().GetName(target));
    }
}

bool CGameMode::DropInventoryItemOnGround() {
    constexpr int32_t kInventorySourceKind = 1;
    constexpr int32_t kCountWindow = 15;
    constexpr int32_t kCountMsgPurpose = 13;
    constexpr int32_t kCountPurposeGround = 0;
    if (m_dragItemInfo.Source() != kInventorySourceKind) return false;
    const CClientState& state = GetClientState();
    const int32_t index = m_dragItemInfo.ItemIndex();
    const bool held = state.HasItemIndex(index) && state.GetItemByIndex(index).m_location == 0;
    if (!held || state.m_bLockItemDropFromItemWnd != 0 || CheckReservedDrag(m_dragItemInfo)) {
        EndItemDrag();
        return true;
    }
    if (m_dragItemInfo.Count() <= 1) {
        DropDraggedItem(1);
        EndItemDrag();
        return true;
    }
    g_windowMgr.SetShowWindow(kCountWindow, true);
    UIWindow* count = g_windowMgr.GetWindow(kCountWindow);
    if (count == nullptr) {
        EndItemDrag();
        return true;
    }
    count->SendMsg(nullptr, kCountMsgPurpose, kCountPurposeGround);
    return true;
}

bool CGameMode::DropOutsideShortcutWindows() {
    constexpr int32_t kShortcutBarSource = 7;
    constexpr int32_t kQuickSlotSource = 16;
    constexpr int32_t kShortcutBarWindow = 36;
    constexpr int32_t kQuickSlotWindow = 159;
    const int32_t source = m_dragItemInfo.Source();
    if (source != kShortcutBarSource && source != kQuickSlotSource) return false;
    UIWindow* window =
        g_windowMgr.GetWindow(source == kShortcutBarSource ? kShortcutBarWindow : kQuickSlotWindow);
    if (window == nullptr) return false;
    const DragRecord drag = m_dragItemInfo;
    // A point outside the window: no slot is hit.
    window->OnDrop(-1, -1, &drag);
    return true;
}

// ---- Requests without a layout ----

bool CGameMode::HandleNoLayoutMessage(int32_t message) {
    struct NoLayoutRequest {
        int32_t message;
        const char* name;
    };
    static constexpr NoLayoutRequest kRequests[] = {
        {46, "give chat room owner"},
        {47, "kick from chat room"},
        {48, "leave chat room"},
        {73, "stop attack"},
        {76, "inventory to cart"},
        {77, "cart to inventory"},
        {80, "release mount"},
        {87, "equip ammunition"},
        {121, "identify item"},
        {123, "use card"},
        {124, "compose card"},
        {130, "make item"},
        // Notices whose effect has no layout or object here yet.
        {33, "emotion ended"},
        {86, "skill cast visual"},
        {95, "ground object query"},
    };
    for (const NoLayoutRequest& request : kRequests) {
        if (request.message != message) continue;
        LogRequestNotImplemented(request.name);
        return true;
    }
    return false;
}
