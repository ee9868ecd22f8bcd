// The post office of the demo map over real loopback sockets: Alder writes
// Corwin a mail with a red tonic and zido, Corwin reads it and takes both
// once; the requests it refuses change nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DemoTwoPlayers.h"
#include "sample_data/SampleItems.h"
#include "server/DemoMailGame.h"

namespace {

// Plays two clients against one mail service: request builders lay out raw bytes, and the tests
// send them and check the replies, the bags, the money and the stored mailbox. An attachment
// leaves the sender's bag as soon as it is attached; an accepted send carries it off, while a
// refused send or a closed window returns it. The mail id needed to read, take from and delete a
// mail comes out of the list reply, so the list is asked for first. Numbers go out low byte first:
// 0x0A04 in two bytes becomes 04 0A.
void PutLittleEndian(DemoBytes& bytes, uint64_t value, size_t width) {
    for (size_t byte = 0; byte < width; ++byte) bytes.push_back(static_cast<uint8_t>(value >> (8 * byte)));
}

// The field is 24 bytes wide whatever the name: a short one is padded with zeros, a longer one is
// cut and then has no terminating zero.
void PutName(DemoBytes& bytes, const std::string& name) {
    for (size_t at = 0; at < 24; ++at) bytes.push_back(at < name.size() ? static_cast<uint8_t>(name[at]) : 0);
}

DemoBytes NameRequest(uint16_t id, const std::string& name) {
    DemoBytes bytes;
    PutLittleEndian(bytes, id, 2);
    PutName(bytes, name);
    return bytes;
}

DemoBytes AttachRequest(int16_t index, uint16_t count) {
    DemoBytes bytes;
    PutLittleEndian(bytes, 0x0A04, 2);
    PutLittleEndian(bytes, static_cast<uint16_t>(index), 2);
    PutLittleEndian(bytes, count, 2);
    return bytes;
}

// 0x0A6E as the game mode builds it.
DemoBytes SendRequest(const std::string& recipient, int64_t zido, const std::string& title, const std::string& body) {
    DemoBytes bytes;
    PutLittleEndian(bytes, 0x0A6E, 2);
    // Holds the place of the packet length, which is known only once both texts are appended.
    PutLittleEndian(bytes, 0, 2);
    PutName(bytes, recipient);
    PutName(bytes, "Alder");
    PutLittleEndian(bytes, static_cast<uint64_t>(zido), 8);
    // Both lengths count the closing zero: "A gift" gives 7 and "For the road." gives 14. The list
    // and read replies give 6 and 13 for the same texts, without it.
    PutLittleEndian(bytes, title.size() + 1, 2);
    PutLittleEndian(bytes, body.size() + 1, 2);
    // Corwin's character id goes out whatever name is asked for, so the send to "Nobody" is
    // refused although this id is a real one.
    PutLittleEndian(bytes, kDemoCorwinCharacter, 4);
    bytes.insert(bytes.end(), title.begin(), title.end());
    bytes.push_back(0);
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.push_back(0);
    // The fixed part is 68 bytes; with 7 for the title and 14 for the body the length is 89,
    // stored low byte first over the two zeros.
    bytes[2] = static_cast<uint8_t>(bytes.size());
    bytes[3] = static_cast<uint8_t>(bytes.size() >> 8);
    return bytes;
}

// 0x09EA (read) and 0x09F5 (delete): tab, then the id; 0x09F3 (items) and
// 0x09F1 (zido): the id, then the tab.
DemoBytes TabIdRequest(uint16_t id, int64_t mailId) {
    DemoBytes bytes;
    PutLittleEndian(bytes, id, 2);
    bytes.push_back(0);
    PutLittleEndian(bytes, static_cast<uint64_t>(mailId), 8);
    return bytes;
}
DemoBytes IdTabRequest(uint16_t id, int64_t mailId) {
    DemoBytes bytes;
    PutLittleEndian(bytes, id, 2);
    PutLittleEndian(bytes, static_cast<uint64_t>(mailId), 8);
    bytes.push_back(0);
    return bytes;
}

DemoBytes OpenMailbox() {
    DemoBytes bytes;
    PutLittleEndian(bytes, 0x0AC0, 2);
    PutLittleEndian(bytes, 0, 8);
    PutLittleEndian(bytes, 0, 8);
    PutLittleEndian(bytes, 0, 8);
    return bytes;
}

// Joins two 32-bit halves, low half first. The upper half is widened before the shift, since
// shifting a 32-bit value by 32 is undefined. It also reads the 64-bit zido amount of a mail.
int64_t MailIdAt(const DemoBytes& packet, size_t offset) {
    return static_cast<int64_t>(DemoPacketU32(packet, offset) | uint64_t{DemoPacketU32(packet, offset + 4)} << 32);
}

// The one packet of `id` among `packets`.
DemoBytes Only(const std::vector<DemoBytes>& packets, uint16_t id) {
    const std::vector<DemoBytes> found = DemoPacketsWith(packets, id);
    EXPECT_EQ(found.size(), 1u) << std::hex << id;
    // The check above does not end the test, so something must be returned when no packet came.
    // Its bytes of 0xEE equal neither 0 nor 1, the result values callers compare with.
    return found.empty() ? DemoBytes(16, 0xEE) : found[0];
}

class DemoMailGameTest : public DemoTwoPlayers {
protected:
    void SetUp() override {
        m_server.AddMapGame(&m_mail);
        EnterBoth();
    }

    // Alder writes Corwin a mail with one red tonic and `zido`.
    void MailCorwin(int64_t zido) {
        // Opens the compose window. Other tests attach without this step, so attaching does not
        // depend on it.
        EXPECT_EQ(Only(Answers(m_alder, NameRequest(0x0A08, "Corwin")), 0x0A12)[26], 1);
        const DemoBytes attached = Only(Answers(m_alder, AttachRequest(kDemoTonicIndex, 1)), 0x0A05);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_EQ(attached.size(), 63u);
        EXPECT_EQ(attached[2], 0);
        EXPECT_EQ(DemoPacketU16(attached, 3), kDemoTonicIndex);
        EXPECT_EQ(DemoPacketU16(attached, 5), 1);
        EXPECT_EQ(DemoPacketU32(attached, 7), static_cast<uint32_t>(sample_world::kRedTonicId));
        EXPECT_EQ(DemoPacketU16(attached, 56), 70);  // one tonic weighs 7.0
        // Alder starts with five tonics, and the attached one is gone from the bag before anything
        // is sent.
        EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 4);
        const std::vector<DemoBytes> sent = Answers(m_alder, SendRequest("Corwin", zido, "A gift", "For the road."));
        EXPECT_EQ(Only(sent, 0x09ED)[2], 0);
    }

    demo_server::DemoMailGame m_mail{m_server, m_players, m_items, Logger()};
};

TEST_F(DemoMailGameTest, AlderMailsCorwinATonicAndZidoAndCorwinTakesBothOnce) {
    MailCorwin(100);
    EXPECT_EQ(Money(kDemoAlderAccount), kDemoStartMoney - 100);
    // Still four: sending takes nothing more from the bag than attaching did.
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 4);

    const DemoBytes list = Only(Answers(m_corwin, OpenMailbox()), 0x0AC2);
    // A header of 5 bytes, 41 fixed bytes for the one mail, then its 6 title characters; the title
    // therefore starts at 5 + 41 = 46.
    ASSERT_EQ(list.size(), 5u + 41u + 6u);
    EXPECT_EQ(DemoPacketU16(list, 2), list.size());
    EXPECT_EQ(list[4], 1);  // the last page
    EXPECT_EQ(list[5], 0);  // tab
    const int64_t mailId = MailIdAt(list, 6);
    EXPECT_EQ(list[14], 0);  // not read
    // Two flags are set together for a mail that holds both zido and an item; the test does not
    // tell which bit stands for which.
    EXPECT_EQ(list[15], 2 | 4);
    EXPECT_EQ(DemoPacketText(list, 16, 24), "Alder");
    EXPECT_EQ(DemoPacketU16(list, 44), 6);
    EXPECT_EQ(DemoPacketText(list, 46, 6), "A gift");

    const DemoBytes contents = Only(Answers(m_corwin, TabIdRequest(0x09EA, mailId)), 0x09EB);
    // 24 bytes up to the body, 13 body characters, and 59 bytes for the single item, which so
    // begins at 24 + 13 = 37.
    ASSERT_EQ(contents.size(), 24u + 13u + 59u);
    EXPECT_EQ(MailIdAt(contents, 5), mailId);
    EXPECT_EQ(DemoPacketU16(contents, 13), 13);
    EXPECT_EQ(MailIdAt(contents, 15), 100);
    EXPECT_EQ(contents[23], 1);
    EXPECT_EQ(DemoPacketText(contents, 24, 13), "For the road.");
    EXPECT_EQ(DemoPacketU16(contents, 37), 1);
    EXPECT_EQ(DemoPacketU32(contents, 39), static_cast<uint32_t>(sample_world::kRedTonicId));

    const std::vector<DemoBytes> items = Answers(m_corwin, IdTabRequest(0x09F3, mailId));
    EXPECT_EQ(Only(items, 0x09F4)[11], 0);
    // Corwin also starts with five, so the taken tonic makes six.
    EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kRedTonicId), 6);
    const std::vector<DemoBytes> zido = Answers(m_corwin, IdTabRequest(0x09F1, mailId));
    EXPECT_EQ(Only(zido, 0x09F2)[11], 0);
    // The new total arrives as a status packet among the answers to the take, and the account must
    // agree with it.
    EXPECT_EQ(DemoStatusValues(zido, kDemoMoneyStatus), std::vector<int32_t>{kDemoStartMoney + 100});
    EXPECT_EQ(Money(kDemoCorwinAccount), kDemoStartMoney + 100);

    // A second take of either is refused and changes nothing.
    EXPECT_EQ(Only(Answers(m_corwin, IdTabRequest(0x09F3, mailId)), 0x09F4)[11], 1);
    EXPECT_EQ(Only(Answers(m_corwin, IdTabRequest(0x09F1, mailId)), 0x09F2)[11], 1);
    EXPECT_EQ(CountOf(kDemoCorwinAccount, sample_world::kRedTonicId), 6);
    EXPECT_EQ(Money(kDemoCorwinAccount), kDemoStartMoney + 100);

    const DemoBytes deleted = Only(Answers(m_corwin, TabIdRequest(0x09F5, mailId)), 0x09F6);
    // The id sits at 3 rather than 2 because the tab byte comes first, as in the delete request.
    EXPECT_EQ(MailIdAt(deleted, 3), mailId);
    // The mailbox still exists once its last mail is deleted, so the pointer is not null here; a
    // character who never got mail has none at all.
    EXPECT_TRUE(m_mail.Mailbox("Corwin")->empty());
}

TEST_F(DemoMailGameTest, TheRecipientCheckNamesAKnownCharacterAndGivesZeroForAnUnknownOne) {
    const DemoBytes known = Only(Answers(m_alder, NameRequest(0x0A13, "Corwin")), 0x0A51);
    ASSERT_EQ(known.size(), 34u);
    EXPECT_EQ(DemoPacketU32(known, 2), kDemoCorwinAccount);
    EXPECT_EQ(DemoPacketText(known, 10, 24), "Corwin");
    // An unknown name is still answered, with account id 0 in place of an error packet.
    EXPECT_EQ(DemoPacketU32(Only(Answers(m_alder, NameRequest(0x0A13, "Nobody")), 0x0A51), 2), 0u);
}

TEST_F(DemoMailGameTest, RefusedSendsAndAttachmentsMoveNothing) {
    // An index the bag does not hold, more than lies there.
    EXPECT_EQ(Only(Answers(m_alder, AttachRequest(40, 1)), 0x0A05)[2], 1);
    // Nine are asked for where five lie, and the request is refused whole rather than cut down to
    // five.
    EXPECT_EQ(Only(Answers(m_alder, AttachRequest(kDemoTonicIndex, 9)), 0x0A05)[2], 1);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);

    // An unknown recipient and more zido than Alder has: refused, and the
    // attachment goes back to the bag.
    EXPECT_EQ(Only(Answers(m_alder, AttachRequest(kDemoTonicIndex, 2)), 0x0A05)[2], 0);
    EXPECT_EQ(Only(Answers(m_alder, SendRequest("Nobody", 0, "t", "b")), 0x09ED)[2], 1);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
    // The refused send emptied the draft, so the two tonics must be attached again for the second
    // refusal.
    EXPECT_EQ(Only(Answers(m_alder, AttachRequest(kDemoTonicIndex, 2)), 0x0A05)[2], 0);
    // One zido more than Alder owns is the smallest amount that must fail.
    EXPECT_EQ(Only(Answers(m_alder, SendRequest("Corwin", kDemoStartMoney + 1, "t", "b")), 0x09ED)[2], 1);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
    EXPECT_EQ(Money(kDemoAlderAccount), kDemoStartMoney);
    // Refused sends do not even create a mailbox for Corwin.
    EXPECT_EQ(m_mail.Mailbox("Corwin"), nullptr);
}

TEST_F(DemoMailGameTest, ClosingTheComposeWindowPutsTheAttachmentsBackWithoutTellingTheClient) {
    EXPECT_EQ(Only(Answers(m_alder, AttachRequest(kDemoTonicIndex, 2)), 0x0A05)[2], 0);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 3);
    // The whole request is its two-byte id, 0x0A03, low byte first.
    const std::vector<DemoBytes> closed = Answers(m_alder, DemoBytes{0x03, 0x0A});
    // The client put them back on its list itself: only the weight is sent.
    EXPECT_EQ(DemoPacketIds(closed), std::vector<uint16_t>{0x00B0});
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 5);
}

TEST_F(DemoMailGameTest, AMailOfFiveAttachmentsTakesNoSixth) {
    // Five different stacks, one piece of each, fill the mail; the tonic goes first, which fixes
    // its place in the stored list.
    for (const int16_t index : {kDemoTonicIndex, kDemoDaggerIndex, kDemoCapIndex, kDemoCardIndex, kDemoJournalIndex})
        EXPECT_EQ(Only(Answers(m_alder, AttachRequest(index, 1)), 0x0A05)[2], 0) << index;
    // A second part of an attached stack joins its attachment.
    EXPECT_EQ(Only(Answers(m_alder, AttachRequest(kDemoTonicIndex, 1)), 0x0A05)[2], 0);
    // The worn tunic cannot go at all.
    EXPECT_EQ(Only(Answers(m_alder, AttachRequest(kDemoTunicIndex, 1)), 0x0A05)[2], 1);
    EXPECT_EQ(Only(Answers(m_alder, SendRequest("Corwin", 0, "All", "of it")), 0x09ED)[2], 0);
    const std::vector<demo_server::DemoMail>* mailbox = m_mail.Mailbox("Corwin");
    // The pointer is null if no mail arrived, so this must stop the test before the mailbox is
    // read.
    ASSERT_NE(mailbox, nullptr);
    ASSERT_EQ(mailbox->size(), 1u);
    ASSERT_EQ((*mailbox)[0].items.size(), 5u);
    // Attachments keep the order they were added in, so entry 0 is the tonic: 1 + 1 = 2 pieces in
    // one entry, leaving 5 - 2 = 3 in the bag.
    EXPECT_EQ((*mailbox)[0].items[0].count, 2);
    EXPECT_EQ(CountOf(kDemoAlderAccount, sample_world::kRedTonicId), 3);
}

}  // namespace
