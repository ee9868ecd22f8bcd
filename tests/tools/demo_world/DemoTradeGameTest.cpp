// Trades between Alder and Corwin over real loopback sockets: the request
// and its answer, offers and their refusals, locks, confirmations and the
// exchange of items and money; refused, cancelled and abandoned trades move
// nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "mode/packets/GameRequestPackets.h"
#include "sample_data/SampleItems.h"
#include "server/DemoTradeGame.h"

namespace {

namespace req = gamerequest;

// Plays trades between two clients by sending one side's packet and reading both sides' replies:
// Answers() gives what the sender gets, Pending() what reached the other player meanwhile. A trade
// runs through request, acceptance, offers, a lock from both and a confirmation from both, and the
// second confirmation carries out the exchange or cancels it. The tests then check the packets as
// well as the items and money held on the server. As unread packets stay queued for a client,
// tests that compare exact packet lists first read away what came earlier.
constexpr uint8_t kTradeAccept = 3;
constexpr uint8_t kTradeRefuse = 4;
// An offer with index 0 is money, and its amount is the sum; other indexes name a place in the
// bag.
constexpr int16_t kTradeMoneyIndex = 0;

DemoBytes TradeAsk(uint32_t accountId) { return req::BuildU32(0x00E4, accountId); }
DemoBytes TradeAnswer(uint8_t answer) { return req::BuildByte(req::kTradeAnswer, answer); }
// The index travels as an unsigned 16-bit value; OfferAnswer() casts it back, so tests can compare
// it with the signed index they sent.
DemoBytes TradeOffer(int16_t index, uint32_t amount) {
    return req::BuildIndexAmount(req::kTradeAddItem, static_cast<uint16_t>(index), amount);
}
DemoBytes TradeLock() { return req::BuildIdOnly(req::kTradeLock); }
DemoBytes TradeCancel() { return req::BuildIdOnly(req::kTradeCancel); }
DemoBytes TradeConfirm() { return req::BuildIdOnly(req::kTradeConfirm); }

// Adds the trade game to the two players. The helpers cover what the tests share: opening a trade,
// reading the answer to an offer, and comparing both players with their starting state.
class DemoTradeGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        // Registered before the players enter, so the trade game is in place for their first
        // packet on the map.
        m_server.AddMapGame(&m_trade);
        EnterBoth();
    }

    // Alder asks, Corwin accepts; the packets each got are dropped.
    void OpenTrade() {
        Answers(m_alder, TradeAsk(kDemoCorwinAccount));
        Answers(m_corwin, TradeAnswer(kTradeAccept));
        Pending(m_alder);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks would still run and fail after it.
        ASSERT_TRUE(m_trade.InTrade(kDemoAlderAccount));
    }

    // Expects exactly one 0x00EA packet of 5 bytes and returns its index (offset 2) and result
    // (offset 4). A function that returns a value cannot use ASSERT, so a missing answer gives a
    // pair that no test expects, and answers[0] is not read from an empty list.
    static std::pair<int16_t, uint8_t> OfferAnswer(const std::vector<DemoBytes>& packets) {
        const std::vector<DemoBytes> answers = DemoPacketsWith(packets, 0x00EA);
        EXPECT_EQ(answers.size(), 1u);
        if (answers.empty()) return {-1, 0xEE};
        EXPECT_EQ(answers[0].size(), 5u);
        return {static_cast<int16_t>(DemoPacketU16(answers[0], 2)), answers[0][4]};
    }

    // Holds only while nothing else has changed the bags: both players start with the same money,
    // five tonics and one card. The dagger and the tunic are not counted here.
    void ExpectNothingMoved() {
        EXPECT_EQ(Money(kDemoAlderAccount), kDemoStartMoney);
        EXPECT_EQ(Money(kDemoCorwinAccount), kDemoStartMoney);
        EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
        EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kRedTonicId), 5);
        EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kSlimeCardId), 1);
        EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kSlimeCardId), 1);
    }

    demo_server::DemoTradeGame m_trade{m_server, m_players, m_items, Logger()};
};

TEST_F(DemoTradeGameTest, AWholeTradeOfTonicsAndACardForMoney) {
    // The request reaches Corwin with Alder's name, character id and level.
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, TradeAsk(kDemoCorwinAccount))).empty());
    const std::vector<DemoBytes> asked = DemoPacketsWith(Pending(m_corwin), 0x01F4);
    ASSERT_EQ(asked.size(), 1u);
    // 2 bytes of id, 24 of name, 4 of character id and 2 of level make 32.
    ASSERT_EQ(asked[0].size(), 32u);
    EXPECT_EQ(DemoPacketText(asked[0], 2, 24), "Alder");
    EXPECT_EQ(DemoPacketU32(asked[0], 26), kDemoAlderCharacter);
    EXPECT_EQ(DemoPacketU16(asked[0], 30), kDemoLevel);

    // The acceptance: each side learns the other's character id and level.
    const std::vector<DemoBytes> corwinReply = DemoPacketsWith(Answers(m_corwin, TradeAnswer(kTradeAccept)), 0x01F5);
    const std::vector<DemoBytes> alderReply = DemoPacketsWith(Pending(m_alder), 0x01F5);
    ASSERT_EQ(corwinReply.size(), 1u);
    ASSERT_EQ(alderReply.size(), 1u);
    ASSERT_EQ(alderReply[0].size(), 9u);
    EXPECT_EQ(alderReply[0][2], kTradeAccept);
    EXPECT_EQ(DemoPacketU32(alderReply[0], 3), kDemoCorwinCharacter);
    EXPECT_EQ(DemoPacketU16(alderReply[0], 7), kDemoLevel);
    EXPECT_EQ(corwinReply[0][2], kTradeAccept);
    EXPECT_EQ(DemoPacketU32(corwinReply[0], 3), kDemoAlderCharacter);

    // Alder offers two tonics, then the card; Corwin sees each (0x080F).
    EXPECT_EQ(OfferAnswer(Answers(m_alder, TradeOffer(kDemoTonicIndex, 2))),
              std::make_pair(kDemoTonicIndex, demo_server::DemoTradeGame::kOfferTaken));
    EXPECT_EQ(OfferAnswer(Answers(m_alder, TradeOffer(kDemoCardIndex, 1))),
              std::make_pair(kDemoCardIndex, demo_server::DemoTradeGame::kOfferTaken));
    // Corwin's client was not read between the two offers, so this one call returns both, in the
    // order they were made.
    const std::vector<DemoBytes> seenByCorwin = DemoPacketsWith(Pending(m_corwin), 0x080F);
    ASSERT_EQ(seenByCorwin.size(), 2u);
    ASSERT_EQ(seenByCorwin[0].size(), 30u);
    EXPECT_EQ(DemoPacketU32(seenByCorwin[0], 2), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(seenByCorwin[0][6], sample_world::kHealingItem);
    EXPECT_EQ(DemoPacketU32(seenByCorwin[0], 7), 2u);
    EXPECT_EQ(seenByCorwin[0][11], 1);  // identified
    EXPECT_EQ(DemoPacketU32(seenByCorwin[1], 2), static_cast<uint32_t>(sample_world::kSlimeCardId));
    EXPECT_EQ(seenByCorwin[1][6], sample_world::kCardItem);

    // Corwin offers money in two steps: Alder sees the whole sum each time.
    EXPECT_EQ(OfferAnswer(Answers(m_corwin, TradeOffer(kTradeMoneyIndex, 200))),
              std::make_pair(kTradeMoneyIndex, demo_server::DemoTradeGame::kOfferTaken));
    // A further money offer adds to the one before: 200 and then 100 show Alder 300, not 100.
    Answers(m_corwin, TradeOffer(kTradeMoneyIndex, 100));
    const std::vector<DemoBytes> moneySeen = DemoPacketsWith(Pending(m_alder), 0x080F);
    ASSERT_EQ(moneySeen.size(), 2u);
    // Money is shown with item id 0 and the sum in the amount field.
    EXPECT_EQ(DemoPacketU32(moneySeen[0], 2), 0u);
    EXPECT_EQ(DemoPacketU32(moneySeen[0], 7), 200u);
    EXPECT_EQ(DemoPacketU32(moneySeen[1], 7), 300u);

    // The locks: 0 to the one who locks, 1 to the partner.
    const std::vector<DemoBytes> alderLock = DemoPacketsWith(Answers(m_alder, TradeLock()), 0x00EC);
    ASSERT_EQ(alderLock.size(), 1u);
    EXPECT_EQ(alderLock[0][2], 0);
    const std::vector<DemoBytes> corwinSees = DemoPacketsWith(Pending(m_corwin), 0x00EC);
    ASSERT_EQ(corwinSees.size(), 1u);
    EXPECT_EQ(corwinSees[0][2], 1);
    // Both locks must stand before the confirmations count. The two reads also clear the lock
    // packets, so the next check sees only what the confirmation brings.
    Answers(m_corwin, TradeLock());
    Pending(m_alder);

    // One confirmation moves nothing; the second completes the trade.
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, TradeConfirm())).empty());
    // The exchange happens while Corwin's confirmation is handled: his packets are its answers,
    // and Alder's wait to be fetched.
    const std::vector<DemoBytes> corwinDone = Answers(m_corwin, TradeConfirm());
    const std::vector<DemoBytes> alderDone = Pending(m_alder);
    for (const std::vector<DemoBytes>* done : {&corwinDone, &alderDone}) {
        const std::vector<DemoBytes> results = DemoPacketsWith(*done, 0x00F0);
        ASSERT_EQ(results.size(), 1u);
        // Result 0 reports a completed trade, and each side must get it exactly once.
        EXPECT_EQ(results[0][2], 0);
    }
    // Alder's client already took the offered items off its list: no
    // count-lowered packet, only the new weight and the money.
    EXPECT_TRUE(DemoPacketsWith(alderDone, 0x00AF).empty());
    // Alder receives only money, so no item is announced to him.
    EXPECT_TRUE(DemoPacketsWith(alderDone, 0x0A37).empty());
    EXPECT_EQ(DemoStatusValues(alderDone, kDemoMoneyStatus), (std::vector<int32_t>{kDemoStartMoney + 300}));
    // Weights are in tenths: two tonics of 70 and the card of 10 take off 150. Only the last value
    // sent has to be the final weight.
    EXPECT_EQ(DemoStatusValues(alderDone, kDemoWeightStatus).back(), kDemoStartWeight - 2 * 70 - 10);
    // Corwin gets the tonics on his own stack and the card on his own card's
    // stack, and pays.
    const std::vector<DemoBytes> obtained = DemoPacketsWith(corwinDone, 0x0A37);
    // The items arrive in the order they were offered, with the amount at offset 4 and the item id
    // at offset 6.
    ASSERT_EQ(obtained.size(), 2u);
    EXPECT_EQ(DemoPacketU32(obtained[0], 6), static_cast<uint32_t>(sample_world::kRedTonicId));
    EXPECT_EQ(DemoPacketU16(obtained[0], 4), 2);
    EXPECT_EQ(DemoPacketU32(obtained[1], 6), static_cast<uint32_t>(sample_world::kSlimeCardId));
    EXPECT_EQ(DemoStatusValues(corwinDone, kDemoMoneyStatus), (std::vector<int32_t>{kDemoStartMoney - 300}));

    // From five tonics and one card each: 5 - 2 = 3 and 5 + 2 = 7 tonics, 1 - 1 = 0 and 1 + 1 = 2
    // cards.
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 3);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kSlimeCardId), 0);
    EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kRedTonicId), 7);
    EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kSlimeCardId), 2);
    EXPECT_EQ(Money(kDemoAlderAccount), kDemoStartMoney + 300);
    EXPECT_EQ(Money(kDemoCorwinAccount), kDemoStartMoney - 300);
    EXPECT_FALSE(m_trade.InTrade(kDemoAlderAccount));
    EXPECT_FALSE(m_trade.InTrade(kDemoCorwinAccount));
}

TEST_F(DemoTradeGameTest, ARefusedRequestTellsBothAndOpensNoTrade) {
    Answers(m_alder, TradeAsk(kDemoCorwinAccount));
    const std::vector<DemoBytes> corwinReply = DemoPacketsWith(Answers(m_corwin, TradeAnswer(kTradeRefuse)), 0x01F5);
    const std::vector<DemoBytes> alderReply = DemoPacketsWith(Pending(m_alder), 0x01F5);
    ASSERT_EQ(corwinReply.size(), 1u);
    ASSERT_EQ(alderReply.size(), 1u);
    EXPECT_EQ(corwinReply[0][2], kTradeRefuse);
    EXPECT_EQ(alderReply[0][2], kTradeRefuse);
    EXPECT_FALSE(m_trade.InTrade(kDemoAlderAccount));
    EXPECT_FALSE(m_trade.InTrade(kDemoCorwinAccount));
    // An offer now is outside any trade.
    EXPECT_EQ(OfferAnswer(Answers(m_alder, TradeOffer(kDemoTonicIndex, 1))).second,
              demo_server::DemoTradeGame::kOfferRefused);
    ExpectNothingMoved();
}

TEST_F(DemoTradeGameTest, RequestsThatCannotBeAskedAreAnsweredAtOnce) {
    struct AskCase {
        const char* name;
        uint32_t accountId;
        uint8_t result;
    };
    // Both cases give the same result, and no request is left waiting: the real request after the
    // loop would otherwise find Alder busy.
    const std::vector<AskCase> cases = {
        {"oneself", kDemoAlderAccount, demo_server::DemoTradeGame::kTradeNobody},
        {"an account not on the map", 2000099, demo_server::DemoTradeGame::kTradeNobody},
    };
    for (const AskCase& ask : cases) {
        SCOPED_TRACE(ask.name);
        const std::vector<DemoBytes> reply = DemoPacketsWith(Answers(m_alder, TradeAsk(ask.accountId)), 0x01F5);
        ASSERT_EQ(reply.size(), 1u);
        EXPECT_EQ(reply[0][2], ask.result);
        EXPECT_FALSE(m_trade.InTrade(kDemoAlderAccount));
    }
    // While a request waits, neither side can be asked again.
    Answers(m_alder, TradeAsk(kDemoCorwinAccount));
    // Asking back is not taken as accepting: Corwin is told that the other side is busy, and
    // Alder's request keeps waiting.
    const std::vector<DemoBytes> busy = DemoPacketsWith(Answers(m_corwin, TradeAsk(kDemoAlderAccount)), 0x01F5);
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(busy[0][2], demo_server::DemoTradeGame::kTradeBusy);
    // Only the asked player answers: Alder's own acceptance is ignored.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, TradeAnswer(kTradeAccept)), 0x01F5).empty());
}

TEST_F(DemoTradeGameTest, OffersOfWhatIsNotHeldAreRefusedAndNotShown) {
    OpenTrade();
    struct OfferCase {
        const char* name;
        int16_t index;
        uint32_t amount;
        uint8_t result;
    };
    // The cases share one trade, so their order matters: offers add up, and a refused one leaves
    // the total as it was. After three tonics, three more would make 6 of 5 and are refused, yet
    // two more still fit, as 3 + 2 = 5. Money works the same way, but a sum of 0 is taken while 0
    // of an item is refused.
    const std::vector<OfferCase> cases = {
        {"six of five tonics", kDemoTonicIndex, 6, demo_server::DemoTradeGame::kOfferRefused},
        {"the worn tunic", kDemoTunicIndex, 1, demo_server::DemoTradeGame::kOfferRefused},
        {"an empty bag index", 40, 1, demo_server::DemoTradeGame::kOfferRefused},
        {"none of the dagger", kDemoDaggerIndex, 0, demo_server::DemoTradeGame::kOfferRefused},
        {"more money than held", kTradeMoneyIndex, kDemoStartMoney + 1, demo_server::DemoTradeGame::kOfferRefused},
        {"no money", kTradeMoneyIndex, 0, demo_server::DemoTradeGame::kOfferTaken},
        {"three tonics", kDemoTonicIndex, 3, demo_server::DemoTradeGame::kOfferTaken},
        {"three more tonics (6 of 5)", kDemoTonicIndex, 3, demo_server::DemoTradeGame::kOfferRefused},
        {"two more tonics (5 of 5)", kDemoTonicIndex, 2, demo_server::DemoTradeGame::kOfferTaken},
        {"all the money", kTradeMoneyIndex, kDemoStartMoney, demo_server::DemoTradeGame::kOfferTaken},
        {"one zido more", kTradeMoneyIndex, 1, demo_server::DemoTradeGame::kOfferRefused},
    };
    for (const OfferCase& offer : cases) {
        SCOPED_TRACE(offer.name);
        EXPECT_EQ(OfferAnswer(Answers(m_alder, TradeOffer(offer.index, offer.amount))),
                  std::make_pair(offer.index, offer.result));
        // Read after every offer, so the count belongs to this case alone: a taken offer is shown
        // to the partner once, a refused one not at all.
        const size_t shown = DemoPacketsWith(Pending(m_corwin), 0x080F).size();
        EXPECT_EQ(shown, offer.result == demo_server::DemoTradeGame::kOfferTaken ? 1u : 0u);
    }
    // After the lock nothing more is taken.
    Answers(m_alder, TradeLock());
    // Alder holds the card and has not offered it yet, so the lock is what refuses it.
    EXPECT_EQ(OfferAnswer(Answers(m_alder, TradeOffer(kDemoCardIndex, 1))).second,
              demo_server::DemoTradeGame::kOfferRefused);
}

// Corwin can carry two more tonics (7.0 each) than his bag holds: a third
// is too heavy (result 1) until he offers his dagger (40.0), which leaves
// with the trade; his limit lowered below what he would carry afterwards,
// before the confirmations, cancels it.
TEST_F(DemoTradeGameTest, OffersTooHeavyForThePartnerAreRefused) {
    constexpr int32_t kTonicWeight = 70;
    // Exactly two tonics of room, 140 tenths. The limit is set on the server's own sheet, before
    // any offer is weighed.
    m_players.Sheet(kDemoCorwinAccount)->capacity = kDemoStartWeight + 2 * kTonicWeight;
    OpenTrade();
    struct OfferCase {
        const char* name;
        testkit::LoginTestClient* offerer;
        int16_t index;
        uint32_t amount;
        uint8_t result;
    };
    // Run in order within one trade, as each offer is weighed with all earlier ones from both
    // sides. Two tonics add 140 and just fit; a third makes 210 and does not. With the dagger
    // going out the balance is 210 - 400 = -190, so the same third tonic is taken.
    const std::vector<OfferCase> cases = {
        {"two tonics: as much as he can carry", &m_alder, kDemoTonicIndex, 2, demo_server::DemoTradeGame::kOfferTaken},
        {"a third tonic", &m_alder, kDemoTonicIndex, 1, demo_server::DemoTradeGame::kOfferRefused},
        {"Corwin's dagger", &m_corwin, kDemoDaggerIndex, 1, demo_server::DemoTradeGame::kOfferTaken},
        {"the third tonic once the dagger goes", &m_alder, kDemoTonicIndex, 1,
         demo_server::DemoTradeGame::kOfferTaken},
    };
    for (const OfferCase& offer : cases) {
        SCOPED_TRACE(offer.name);
        EXPECT_EQ(OfferAnswer(Answers(*offer.offerer, TradeOffer(offer.index, offer.amount))),
                  std::make_pair(offer.index, offer.result));
        Pending(m_alder);
        Pending(m_corwin);
    }
    Answers(m_alder, TradeLock());
    Answers(m_corwin, TradeLock());
    // One tenth less than he would carry after the trade.
    constexpr int32_t kDaggerWeight = 400;
    // After the trade Corwin would carry 190 less than at the start, and the limit is now 191
    // less. Both sides have locked by then, so only a fresh weighing at the confirmations can
    // notice it.
    m_players.Sheet(kDemoCorwinAccount)->capacity = kDemoStartWeight - kDaggerWeight + 3 * kTonicWeight - 1;
    Answers(m_alder, TradeConfirm());
    EXPECT_EQ(DemoPacketIds(Answers(m_corwin, TradeConfirm())), (std::vector<uint16_t>{0x00EE}));
    EXPECT_FALSE(m_trade.InTrade(kDemoCorwinAccount));
    ExpectNothingMoved();
}

TEST_F(DemoTradeGameTest, ConfirmingBeforeBothLockedCompletesNothing) {
    OpenTrade();
    Answers(m_alder, TradeOffer(kDemoTonicIndex, 1));
    Answers(m_alder, TradeLock());
    // Alder has locked and Corwin has not: neither player's confirmation may complete the trade,
    // whichever of them sends it.
    EXPECT_TRUE(DemoPacketsWith(Answers(m_alder, TradeConfirm()), 0x00F0).empty());
    EXPECT_TRUE(DemoPacketsWith(Answers(m_corwin, TradeConfirm()), 0x00F0).empty());
    // Once Corwin locked, both confirm again and the tonic moves.
    Answers(m_corwin, TradeLock());
    Answers(m_alder, TradeConfirm());
    EXPECT_EQ(DemoPacketsWith(Answers(m_corwin, TradeConfirm()), 0x00F0).size(), 1u);
    // Five of his own and the one offered: the early confirmations neither ended the trade nor
    // moved the tonic twice.
    EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kRedTonicId), 6);
}

TEST_F(DemoTradeGameTest, ACancelEndsTheTradeForBothAndMovesNothing) {
    OpenTrade();
    Answers(m_alder, TradeOffer(kDemoTonicIndex, 2));
    Answers(m_corwin, TradeOffer(kTradeMoneyIndex, 500));
    // Besides locking, this reads away the packet that showed Alder the 500, so the exact
    // comparison below finds the cancel alone.
    Answers(m_alder, TradeLock());
    Pending(m_corwin);
    // Corwin can still cancel after his partner has locked, and both sides get the same single
    // packet.
    EXPECT_EQ(DemoPacketIds(Answers(m_corwin, TradeCancel())), (std::vector<uint16_t>{0x00EE}));
    EXPECT_EQ(DemoPacketIds(Pending(m_alder)), (std::vector<uint16_t>{0x00EE}));
    EXPECT_FALSE(m_trade.InTrade(kDemoAlderAccount));
    EXPECT_FALSE(m_trade.InTrade(kDemoCorwinAccount));
    // A confirmation afterwards finds no trade.
    EXPECT_TRUE(DemoPacketIds(Answers(m_alder, TradeConfirm())).empty());
    ExpectNothingMoved();
}

TEST_F(DemoTradeGameTest, ATradeWhoseOfferWasUsedUpMeanwhileIsCancelled) {
    OpenTrade();
    Answers(m_alder, TradeOffer(kDemoTonicIndex, 5));
    Answers(m_alder, TradeLock());
    Answers(m_corwin, TradeLock());
    // The tonics leave Alder's bag another way before the confirmations.
    ASSERT_TRUE(m_items.Take(kDemoAlderAccount, kDemoTonicIndex, 5, true, [](const DemoBytes&) {}));
    Answers(m_alder, TradeConfirm());
    // The second confirmation checks the offer against the bag again. Without that, Corwin would
    // be given tonics that Alder no longer has.
    const std::vector<DemoBytes> corwinEnd = Answers(m_corwin, TradeConfirm());
    EXPECT_EQ(DemoPacketIds(corwinEnd), (std::vector<uint16_t>{0x00EE}));
    // ExpectNothingMoved() does not fit here, since Alder's own tonics are gone; Corwin's side
    // shows that the trade moved nothing.
    EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kRedTonicId), 5);
    EXPECT_EQ(Money(kDemoCorwinAccount), kDemoStartMoney);
}

TEST_F(DemoTradeGameTest, APartnerWhoLeavesTheMapCancelsTheTrade) {
    OpenTrade();
    Answers(m_alder, TradeOffer(kDemoTonicIndex, 1));
    Pending(m_corwin);
    m_corwin.ConnectTo(m_server.CharacterPort());  // drops the map connection
    // The server notices the closed connection only while it is polled. The limit of 50 rounds
    // keeps a failure from hanging the test, and the ASSERT below reports it.
    for (int poll = 0; poll < 50 && m_server.FindMapPlayer(kDemoCorwinAccount); ++poll) m_server.Poll();
    ASSERT_FALSE(m_server.FindMapPlayer(kDemoCorwinAccount));
    // Corwin sends no cancel, so the trade game has to find his absence itself; after this call
    // Alder gets the usual cancel packet without having sent anything.
    m_trade.Tick();
    EXPECT_EQ(DemoPacketIds(Pending(m_alder)), (std::vector<uint16_t>{0x00EE}));
    EXPECT_FALSE(m_trade.InTrade(kDemoAlderAccount));
    // The offered tonic was still in Alder's bag during the trade, so the cancel leaves him all
    // five.
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
}

}  // namespace
