#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/basic/UIExchangeAcceptWnd.h"

// The dialogs that answer requests of other players and confirmations of
// the server. Each is filled by one message, shows its question, and turns
// yes (169, the Enter button) or no (170) into one request to the current
// mode after closing its own window id. Escape answers nothing.

// Party invitation (window 35): message 56 (party id, party name); answers
// with mode message 60 (party id, 1 or 0).
class UIJoinPartyAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 35;
    static constexpr int32_t kMsgFill = 56;
    static constexpr int32_t kTextMsg = 94;
    static constexpr int32_t kModeMsgAnswer = 60;
    static constexpr uint16_t kSnapshotOpen = 21750;
    static constexpr uint16_t kSnapshotName = 21752;
    static constexpr uint16_t kSnapshotClose = 21751;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;
};

// Guild invitation (window 70): message 73 (guild id, guild name, shown with
// its unwanted words masked); yes also closes the guild windows 214, 213 and
// 212; answers with mode message 114 (guild id, 1 or 0, 0).
class UIJoinGuildAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 70;
    static constexpr int32_t kMsgFill = 73;
    static constexpr int32_t kTextMsg = 377;
    static constexpr int32_t kModeMsgAnswer = 114;
    static constexpr uint16_t kSnapshotOpen = 21800;
    static constexpr uint16_t kSnapshotName = 21802;
    static constexpr uint16_t kSnapshotClose = 21801;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;
};

// Marriage proposal (window 104): message 90 (id, proposer name); answers
// with mode message 167 (id, 1 or 0).
class UICoupleAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 104;
    static constexpr int32_t kMsgFill = 90;
    static constexpr int32_t kTextMsg = 737;
    static constexpr int32_t kModeMsgAnswer = 167;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

// Adoption request, first step (window 105): message 91 (id, requester
// name). Yes opens the second step (window 110); no answers mode message
// 173 (id, 0) at once.
class UIBabyAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 105;
    static constexpr int32_t kMsgFill = 91;
    static constexpr int32_t kTextMsg = 794;
    static constexpr int32_t kModeMsgAnswer = 173;
    static constexpr uint16_t kSnapshotOpen = 21500;
    static constexpr uint16_t kSnapshotName = 21502;
    static constexpr uint16_t kSnapshotClose = 21501;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;
};

// Adoption request, second step (window 110): the limits of an adopted
// child; answers with mode message 173 (id, 1 or 0).
class UIBabyAcceptWnd2 : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 110;
    static constexpr int32_t kMsgFill = 91;
    static constexpr int32_t kTextMsg = 2965;
    static constexpr int32_t kModeMsgAnswer = 173;
    static constexpr uint16_t kSnapshotOpen = 21550;
    static constexpr uint16_t kSnapshotClose = 21551;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;
};

// Friend request (window 109): message 95 (account id, character id,
// requester name); answers with mode message 175 (account id, character id,
// 1 or 0).
class UIJoinFriendAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 109;
    static constexpr int32_t kMsgFill = 95;
    static constexpr int32_t kTextMsg = 818;
    static constexpr int32_t kModeMsgAnswer = 175;
    static constexpr uint16_t kSnapshotOpen = 21600;
    static constexpr uint16_t kSnapshotName = 21602;
    static constexpr uint16_t kSnapshotClose = 21601;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    int32_t m_requesterAccountId = 0;
    int32_t m_requesterCharId = 0;
};

// Map designation or costly magic (window 119): message 91 (kind byte);
// kind 10 asks about the magic, any other kind about the map. Yes answers
// mode message 190 (kind); no only closes.
class UIStarPlaceAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 119;
    static constexpr int32_t kMsgFill = 91;
    static constexpr int32_t kMagicKind = 10;
    static constexpr int32_t kMagicTextMsg = 1263;
    static constexpr int32_t kMapTextMsg = 1028;
    static constexpr int32_t kModeMsgAnswer = 190;
    static constexpr uint16_t kSnapshotOpen = 21700;
    static constexpr uint16_t kSnapshotKind = 21702;
    static constexpr uint16_t kSnapshotClose = 21701;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;

    uint8_t m_placeKind = 0;
};

// Bind-on-equip confirmation (window 138): message 91 (item index, equip
// location). Yes sends the equip request itself; no only closes.
class UIYourItemWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 138;
    static constexpr int32_t kMsgFill = 91;
    static constexpr int32_t kTextMsg = 1327;
    static constexpr uint16_t kEquipPacketId = 0x0998;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    int32_t m_itemIndex = 0;
    int32_t m_equipLocation = 0;

private:
    void SendEquipRequest() const;
};

// Composition confirmation (window 163): message 91. Yes closes the NPC
// exchange windows 160 and 161, asks the mode to send the composition list
// (message 266) and empties the shop item lists; no only closes.
class UIMixAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int32_t kWindowId = 163;
    static constexpr int32_t kMsgFill = 91;
    static constexpr int32_t kTextMsg = 1584;
    static constexpr int32_t kModeMsgSendComposition = 266;

    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The low byte of the filling message's value; nothing reads it.
    uint8_t m_mixValue = 0;
};
