/*
 * Answers the mail requests of players on the map: listing, reading, emptying and deleting mail,
 * and writing new mail. OnRequest looks up the player, picks the handler by the packet's first two
 * bytes, and the handler answers through `reply`. While a mail is being written, attached items
 * leave the bag and wait in m_attachments under the account, until Send moves them into a mail or
 * GiveAttachmentsBack returns them. Sent mail lies in m_mailboxes under the recipient's character
 * name, and taking from it goes through the item game for items and the player game for zido. Send
 * accepts only recipients that OnMapLoaded has recorded, and all of this state lives in memory.
 */
#include "server/DemoMailGame.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/ByteStream.h"
#include "sample_data/SampleItems.h"
#include "server/DemoItemEntries.h"
#include "server/DemoItemGame.h"
#include "server/DemoPlayerGame.h"

namespace demo_server {

namespace {

using sample_world::SampleItemKind;

// Requests the post office answers.
constexpr uint16_t kOpenMailbox = 0x0AC0;
constexpr uint16_t kRefreshMailbox = 0x0AC1;
constexpr uint16_t kReadMail = 0x09EA;
constexpr uint16_t kTakeMailItems = 0x09F3;
constexpr uint16_t kTakeMailZido = 0x09F1;
constexpr uint16_t kDeleteMail = 0x09F5;
constexpr uint16_t kOpenCompose = 0x0A08;
constexpr uint16_t kCheckRecipient = 0x0A13;
constexpr uint16_t kAttachItem = 0x0A04;
constexpr uint16_t kDetachItem = 0x0A06;
constexpr uint16_t kComposeClosed = 0x0A03;
constexpr uint16_t kSendMail = 0x0A6E;

// Packets the post office sends.
constexpr uint16_t kMailListPage = 0x0AC2;
constexpr uint16_t kMailContents = 0x09EB;
constexpr uint16_t kMailItemsTaken = 0x09F4;
constexpr uint16_t kMailZidoTaken = 0x09F2;
constexpr uint16_t kMailDeleted = 0x09F6;
constexpr uint16_t kComposeOpened = 0x0A12;
constexpr uint16_t kRecipientInfo = 0x0A51;
constexpr uint16_t kAttachResult = 0x0A05;
constexpr uint16_t kDetachResult = 0x0A07;
constexpr uint16_t kSendResult = 0x09ED;

// Names travel as fixed fields of this many bytes, in the requests read here as well as in the
// packets written.
constexpr size_t kMailNameWidth = 24;
// Every mail of the demo lies in the first tab and keeps a week.
constexpr uint8_t kMailTab = 0;
constexpr uint32_t kMailLifetimeSeconds = 7 * 24 * 3600;
// The two attachment values are separate bits: a mail with both zido and items is listed with 2 |
// 4 = 6.
constexpr uint8_t kZidoAttached = 2;
constexpr uint8_t kItemsAttached = 4;
constexpr uint8_t kLastPage = 1;
// Answers: 0 done; 1 refused (nothing there to take, or a mail that cannot
// go); 2 too heavy to take.
constexpr uint8_t kMailDone = 0;
constexpr uint8_t kMailRefused = 1;
constexpr uint8_t kMailTooHeavy = 2;
constexpr uint8_t kComposeAllowed = 1;
// The detach answer counts the other way round from the codes above: here 0 means refused.
constexpr uint8_t kDetachRefused = 0;
// The send request: id, length, recipient, own name, zido, title and text
// lengths (with their terminators), recipient id, then both texts.
constexpr size_t kSendHead = 68;
// Both limits count text without its terminator, while the lengths in the request include it, so
// Send compares against the limit plus one.
constexpr size_t kMaxTitleBytes = 40;
constexpr size_t kMaxBodyBytes = 500;

// Reads little-endian without a bounds check, so the caller must have made sure that offset + 1
// lies inside the packet. The bytes 6E 0A give 0x0A6E.
uint16_t MailU16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

uint32_t MailU32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(MailU16At(bytes, offset)) | (static_cast<uint32_t>(MailU16At(bytes, offset + 2)) << 16);
}

// Joins two little-endian halves, the low one first. The high half is widened before the shift,
// because shifting a 32-bit value by 32 is undefined. Needs eight readable bytes at `offset`.
int64_t MailI64At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<int64_t>(static_cast<uint64_t>(MailU32At(bytes, offset)) |
                                static_cast<uint64_t>(MailU32At(bytes, offset + 4)) << 32);
}

// A text of at most `width` bytes at `offset`, up to its first zero byte.
std::string MailTextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
    std::string text;
    // Stops at whichever comes first: the field's width, the packet's end or a zero byte. A name
    // that fills all 24 bytes therefore needs no terminator.
    for (size_t at = offset; at < offset + width && at < bytes.size() && bytes[at] != 0; ++at)
        text.push_back(static_cast<char>(bytes[at]));
    return text;
}

// Writes the low half first, the same order MailI64At reads, so an id the client sends back
// matches the one it was given.
void WriteMailId(platform::ByteWriter& writer, int64_t id) {
    const auto bits = static_cast<uint64_t>(id);
    writer.U32(static_cast<uint32_t>(bits));
    writer.U32(static_cast<uint32_t>(bits >> 32));
}

// Pads a short name with zeros and cuts a longer one at the field width, so that the fields after
// it keep their place. A name of exactly 24 bytes goes out without a terminator.
void WriteName(platform::ByteWriter& writer, const std::string& name) {
    for (size_t at = 0; at < kMailNameWidth; ++at) writer.U8(at < name.size() ? static_cast<uint8_t>(name[at]) : 0);
}

uint8_t AttachmentFlags(const DemoMail& mail) {
    return static_cast<uint8_t>((mail.zido > 0 ? kZidoAttached : 0) | (mail.items.empty() ? 0 : kItemsAttached));
}

// Fills in the total length at bytes 2 and 3, low byte first, once the packet is complete. The
// writer must already hold the id and a two-byte placeholder there, and it is emptied by the move.
// A packet of 300 bytes gets 2C 01.
std::vector<uint8_t> WithLength(platform::ByteWriter& writer) {
    std::vector<uint8_t> bytes = std::move(writer.Bytes());
    bytes[2] = static_cast<uint8_t>(bytes.size());
    bytes[3] = static_cast<uint8_t>(bytes.size() >> 8);
    return bytes;
}

// The 59-byte item entry of the contents answer.
void WriteMailItem(platform::ByteWriter& writer, const DemoMailItem& item) {
    // A kind missing from the sample items is still written, with type 0, so the entry keeps its
    // length.
    const SampleItemKind* kind = sample_world::FindSampleItem(item.itemId);
    writer.U16(static_cast<uint16_t>(item.count));
    writer.U32(static_cast<uint32_t>(item.itemId));
    writer.U8(1);  // identified
    writer.U8(0);  // damaged
    writer.U8(0);  // refine
    WriteEmptyCards(writer);
    writer.U32(0);  // location
    writer.U8(kind != nullptr ? kind->type : 0);
    writer.U16(0);  // look
    writer.U16(0);  // bind type
    for (int option = 0; option < 5; ++option) {
        writer.U16(0);
        writer.U16(0);
        writer.U8(0);
    }
}

// Builds the answer to both take requests, which differ only in the packet id: 2 + 8 + 1 + 1 = 12
// bytes.
std::vector<uint8_t> TakenPacket(uint16_t id, int64_t mailId, uint8_t result) {
    platform::ByteWriter writer;
    writer.U16(id);
    WriteMailId(writer, mailId);
    writer.U8(kMailTab);
    writer.U8(result);
    return std::move(writer.Bytes());
}

std::vector<uint8_t> SendResultPacket(uint8_t result) {
    platform::ByteWriter writer;
    writer.U16(kSendResult);
    writer.U8(result);
    return std::move(writer.Bytes());
}

}  // namespace

DemoMailGame::DemoMailGame(testkit::LoginTestServer& server, DemoPlayerGame& players, DemoItemGame& items,
                           LogLine log)
    : m_server(server), m_players(players), m_items(items), m_log(std::move(log)) {}

// Records the character under its name, which is what makes it reachable as a recipient. A later
// map entry overwrites the record, and nothing here removes it, so a character that has left can
// still be mailed.
void DemoMailGame::OnMapLoaded(uint32_t accountId, const Reply& /*reply*/) {
    if (const std::optional<MapPlayer> player = FindPlayer(accountId))
        m_characters[player->characterName] = *player;
}

void DemoMailGame::OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) {
    // The id needs two bytes; the size checks in the cases below guard the reads that follow it.
    if (packet.size() < 2) return;
    const uint16_t id = MailU16At(packet, 0);
    const std::optional<MapPlayer> player = FindPlayer(accountId);
    if (!player) return;
    switch (id) {
        case kOpenMailbox:
        case kRefreshMailbox:
            return SendList(*player, reply);
        // Read and delete requests carry a byte between the packet id and the mail id, so the mail
        // id starts at 3. The two take requests have it at 2, directly after the packet id. Both
        // need at least 11 bytes.
        case kReadMail:
            if (packet.size() >= 11) Read(*player, MailI64At(packet, 3), reply);
            return;
        case kTakeMailItems:
            if (packet.size() >= 11) TakeItems(*player, MailI64At(packet, 2), reply);
            return;
        case kTakeMailZido:
            if (packet.size() >= 11) TakeZido(*player, MailI64At(packet, 2), reply);
            return;
        case kDeleteMail:
            if (packet.size() >= 11) Delete(*player, MailI64At(packet, 3), reply);
            return;
        case kOpenCompose:
            if (packet.size() >= 2 + kMailNameWidth) OpenCompose(*player, MailTextAt(packet, 2, kMailNameWidth), reply);
            return;
        case kCheckRecipient:
            if (packet.size() >= 2 + kMailNameWidth) CheckRecipient(MailTextAt(packet, 2, kMailNameWidth), reply);
            return;
        case kAttachItem:
            if (packet.size() >= 6)
                Attach(*player, static_cast<int16_t>(MailU16At(packet, 2)), MailU16At(packet, 4), reply);
            return;
        case kDetachItem: {
            // The demo gives attachments back only with the compose window.
            platform::ByteWriter writer;
            writer.U16(kDetachResult);
            writer.U8(kDetachRefused);
            // Echoes the index the client asked about, or 0 when the packet is too short to hold
            // one. The attachment itself stays where it is.
            writer.U16(packet.size() >= 4 ? MailU16At(packet, 2) : 0);
            writer.U16(0);
            writer.U16(0);
            reply(writer.Bytes());
            return;
        }
        case kComposeClosed:
            return GiveAttachmentsBack(*player, reply);
        case kSendMail:
            return Send(*player, packet, reply);
        default:
            return;
    }
}

// Looks up without creating an entry, unlike the handlers, which use operator[]. Listing an unused
// mailbox leaves an empty one behind, so a caller can get an empty vector as well as null.
const std::vector<DemoMail>* DemoMailGame::Mailbox(const std::string& characterName) const {
    const auto found = m_mailboxes.find(characterName);
    return found != m_mailboxes.end() ? &found->second : nullptr;
}

// Sends the whole mailbox as a single page, oldest mail first, since Send appends. An empty
// mailbox still gets an answer, the 5-byte head alone. Each mail adds 41 bytes plus its title, so
// one mail titled "Hi" makes 5 + 43 = 48 bytes.
void DemoMailGame::SendList(const MapPlayer& player, const Reply& reply) {
    platform::ByteWriter writer;
    writer.U16(kMailListPage);
    writer.U16(0);
    writer.U8(kLastPage);
    for (const DemoMail& mail : m_mailboxes[player.characterName]) {
        writer.U8(kMailTab);
        WriteMailId(writer, mail.id);
        writer.U8(mail.read ? 1 : 0);
        writer.U8(AttachmentFlags(mail));
        WriteName(writer, mail.sender);
        // The same full lifetime is sent at each listing; it is not counted down.
        writer.U32(kMailLifetimeSeconds);
        writer.U16(static_cast<uint16_t>(mail.title.size()));
        for (const char c : mail.title) writer.U8(static_cast<uint8_t>(c));
    }
    reply(WithLength(writer));
}

// Marks the mail as read, which the next listing shows, and sends its text, zido and items without
// taking anything out. An id that is not in this player's mailbox gets no answer.
void DemoMailGame::Read(const MapPlayer& player, int64_t mailId, const Reply& reply) {
    DemoMail* mail = FindMail(player.characterName, mailId);
    if (mail == nullptr) return;
    mail->read = true;
    platform::ByteWriter writer;
    writer.U16(kMailContents);
    writer.U16(0);
    writer.U8(kMailTab);
    WriteMailId(writer, mail->id);
    // The counts come before the data they describe: the head is 24 bytes, then the text, then 59
    // bytes per item. A text of 10 bytes with two items makes 24 + 10 + 118 = 152.
    writer.U16(static_cast<uint16_t>(mail->body.size()));
    writer.U32(static_cast<uint32_t>(static_cast<uint64_t>(mail->zido)));
    writer.U32(static_cast<uint32_t>(static_cast<uint64_t>(mail->zido) >> 32));
    writer.U8(static_cast<uint8_t>(mail->items.size()));
    for (const char c : mail->body) writer.U8(static_cast<uint8_t>(c));
    for (const DemoMailItem& item : mail->items) WriteMailItem(writer, item);
    reply(WithLength(writer));
}

// Takes all items or none: room and total weight are checked before the first item moves, so a
// refused mail keeps its attachments and can be tried again later.
void DemoMailGame::TakeItems(const MapPlayer& player, int64_t mailId, const Reply& reply) {
    DemoMail* mail = FindMail(player.characterName, mailId);
    if (mail == nullptr || mail->items.empty()) return reply(TakenPacket(kMailItemsTaken, mailId, kMailRefused));
    int64_t weight = 0;
    for (const DemoMailItem& item : mail->items) {
        const SampleItemKind* kind = sample_world::FindSampleItem(item.itemId);
        // Widened to 64 bits before the multiplication, so a large count cannot overflow. Three
        // items of weight 50 add 150, in the tenths that CanCarry expects.
        weight += int64_t{kind != nullptr ? kind->weight : 0} * item.count;
        if (!m_items.HasRoomFor(player.accountId, item.itemId))
            return reply(TakenPacket(kMailItemsTaken, mailId, kMailTooHeavy));
    }
    if (!m_items.CanCarry(player.accountId, weight)) return reply(TakenPacket(kMailItemsTaken, mailId, kMailTooHeavy));
    // The mail's list is emptied before the first item is given, so a repeated request finds
    // nothing and is refused. The loop runs over the list that std::exchange returned, which lives
    // until the loop ends.
    for (const DemoMailItem& item : std::exchange(mail->items, {})) m_items.Give(player.accountId, item.itemId, item.count, reply);
    reply(TakenPacket(kMailItemsTaken, mailId, kMailDone));
    m_log(player.characterName + " took the items of mail " + std::to_string(mailId));
}

void DemoMailGame::TakeZido(const MapPlayer& player, int64_t mailId, const Reply& reply) {
    DemoMail* mail = FindMail(player.characterName, mailId);
    if (mail == nullptr || mail->zido <= 0) return reply(TakenPacket(kMailZidoTaken, mailId, kMailRefused));
    // The zido is cleared only after ChangeMoney succeeds. If that fails, the amount stays in the
    // mail and the client gets the same code as for items that are too heavy.
    if (!m_players.ChangeMoney(player.accountId, mail->zido, reply))
        return reply(TakenPacket(kMailZidoTaken, mailId, kMailTooHeavy));
    // Logged before the amount is set to zero, because the line reads it from the mail.
    m_log(player.characterName + " took " + std::to_string(mail->zido) + " zido of mail " + std::to_string(mailId));
    mail->zido = 0;
    reply(TakenPacket(kMailZidoTaken, mailId, kMailDone));
}

// Removes the mail together with whatever it still carries. An unknown id gets no answer. Erasing
// shifts the mails behind it, so pointers from FindMail must not be kept across this call.
void DemoMailGame::Delete(const MapPlayer& player, int64_t mailId, const Reply& reply) {
    std::vector<DemoMail>& mailbox = m_mailboxes[player.characterName];
    const auto erased = std::erase_if(mailbox, [mailId](const DemoMail& mail) { return mail.id == mailId; });
    if (erased == 0) return;
    platform::ByteWriter writer;
    writer.U16(kMailDeleted);
    writer.U8(kMailTab);
    WriteMailId(writer, mailId);
    reply(writer.Bytes());
}

void DemoMailGame::OpenCompose(const MapPlayer& player, const std::string& recipient, const Reply& reply) {
    // Returns what an earlier, unfinished mail still held, so that each compose window starts
    // without attachments.
    GiveAttachmentsBack(player, reply);
    platform::ByteWriter writer;
    writer.U16(kComposeOpened);
    WriteName(writer, recipient);
    // The recipient's name is only echoed here; whether it is known is decided in Send.
    writer.U8(kComposeAllowed);
    reply(writer.Bytes());
}

// Answers for an unknown name too, with account id, level and job all 0. For a known one the
// values are those recorded at its latest map entry, not looked up anew.
void DemoMailGame::CheckRecipient(const std::string& name, const Reply& reply) {
    const auto found = m_characters.find(name);
    platform::ByteWriter writer;
    writer.U16(kRecipientInfo);
    writer.U32(found != m_characters.end() ? found->second.accountId : 0);
    writer.U16(found != m_characters.end() ? static_cast<uint16_t>(found->second.baseLevel) : 0);
    writer.U16(found != m_characters.end() ? static_cast<uint16_t>(found->second.job) : 0);
    WriteName(writer, name);
    reply(writer.Bytes());
}

// Moves `count` of a bag item into the list of the mail being written. Attaching from an index
// already on the list raises that entry instead of adding one: 3 and then 2 from the same index
// leave one entry of 5.
void DemoMailGame::Attach(const MapPlayer& player, int16_t index, int32_t count, const Reply& reply) {
    std::vector<Attachment>& attachments = m_attachments[player.accountId];
    const DemoBagItem* held = m_items.Held(player.accountId, index);
    const auto same = std::find_if(attachments.begin(), attachments.end(),
                                   [index](const Attachment& attachment) { return attachment.index == index; });
    // An index already attached needs no new entry, so it can still grow when all five are in use.
    const bool room = same != attachments.end() || attachments.size() < kMaxAttachments;
    // Copied before Take runs, since `held` points into the bag and Take may change or remove that
    // entry.
    const int32_t itemId = held != nullptr ? held->itemId : 0;
    platform::ByteWriter writer;
    writer.U16(kAttachResult);
    // Take comes last in the condition, so the bag is touched only once the other checks have
    // passed. It refuses a count larger than the stack, or a worn item. With `tell` false the
    // client gets no count-lowered packet, only the weight.
    if (held == nullptr || !room || !m_items.Take(player.accountId, index, count, false, reply)) {
        writer.U8(kMailRefused);
        // A refusal has the same 63 bytes as a success: three are written already and zeros fill
        // the rest.
        for (size_t rest = 3; rest < 63; ++rest) writer.U8(0);
        return reply(writer.Bytes());
    }
    if (same != attachments.end()) {
        same->count += count;
    } else {
        attachments.push_back({index, itemId, count});
    }
    const SampleItemKind* kind = sample_world::FindSampleItem(itemId);
    int32_t weight = 0;
    // The answer reports the weight of all attachments together, while the count written below is
    // only what this request added.
    for (const Attachment& attachment : attachments) {
        const SampleItemKind* attachedKind = sample_world::FindSampleItem(attachment.itemId);
        weight += (attachedKind != nullptr ? attachedKind->weight : 0) * attachment.count;
    }
    writer.U8(kMailDone);
    writer.U16(static_cast<uint16_t>(index));
    writer.U16(static_cast<uint16_t>(count));
    writer.U32(static_cast<uint32_t>(itemId));
    writer.U8(kind != nullptr ? kind->type : 0);
    writer.U8(1);  // identified
    writer.U8(0);  // damaged
    writer.U8(0);  // refine
    WriteEmptyCards(writer);
    for (int option = 0; option < 5; ++option) {
        writer.U16(0);
        writer.U16(0);
        writer.U8(0);
    }
    writer.U16(static_cast<uint16_t>(weight));
    writer.U8(0);   // favourite tab
    writer.U32(0);  // location
    reply(writer.Bytes());
}

// Puts each waiting attachment back at the bag index it came from. The list is emptied first, so a
// second call does nothing. It runs when the compose window opens or closes and when a complete
// send request is refused.
void DemoMailGame::GiveAttachmentsBack(const MapPlayer& player, const Reply& reply) {
    for (const Attachment& attachment : std::exchange(m_attachments[player.accountId], {}))
        m_items.PutBack(player.accountId, attachment.index, attachment.itemId, attachment.count, reply);
}

// The sender's client puts its attachments back on its own list when it
// sends; the server moves them into the mail instead.
void DemoMailGame::Send(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply) {
    // A request shorter than its fixed head is refused before anything is read from it, and the
    // attachments stay on the list until the compose window closes or opens again.
    if (packet.size() < kSendHead) return reply(SendResultPacket(kMailRefused));
    const std::string recipient = MailTextAt(packet, 4, kMailNameWidth);
    const int64_t zido = MailI64At(packet, 52);
    const size_t titleLength = MailU16At(packet, 60);
    const size_t bodyLength = MailU16At(packet, 62);
    const auto found = m_characters.find(recipient);
    // The lengths come from the client, so they are checked against the limits and the real packet
    // size. A title "Hi" and a text "Hello" arrive as lengths 3 and 6 and need 68 + 3 + 6 = 77
    // bytes.
    const bool fits = titleLength <= kMaxTitleBytes + 1 && bodyLength <= kMaxBodyBytes + 1 &&
                      kSendHead + titleLength + bodyLength <= packet.size();
    // A negative amount has to be refused before the next step, where -zido would turn it into a
    // gain for the sender.
    bool refused = found == m_characters.end() || recipient == player.characterName || !fits || zido < 0;
    // The zido leaves the sender only for a mail that goes.
    if (!refused && !m_players.ChangeMoney(player.accountId, -zido, reply)) refused = true;
    if (refused) {
        GiveAttachmentsBack(player, reply);
        return reply(SendResultPacket(kMailRefused));
    }
    DemoMail mail;
    // Ids come from one counter for all mailboxes, so no two mails share one while the server
    // runs.
    mail.id = m_nextMailId++;
    mail.sender = player.characterName;
    mail.title = MailTextAt(packet, kSendHead, titleLength);
    // The text starts right behind the title, counted with its terminator: a title length of 3
    // puts it at 71. MailTextAt stops at the zero byte, so the terminators are not stored.
    mail.body = MailTextAt(packet, kSendHead + titleLength, bodyLength);
    mail.zido = zido;
    for (const Attachment& attachment : std::exchange(m_attachments[player.accountId], {})) {
        mail.items.push_back({attachment.itemId, attachment.count});
        // The client put the attachment back on its list when it sent: the
        // bag follows, and both lose it again, so that it is in the mail only.
        m_items.PutBack(player.accountId, attachment.index, attachment.itemId, attachment.count, reply);
        // Must follow PutBack, since the bag gave these items up in Attach and would have nothing
        // to take. `tell` is true here, so the client hears that the items it put back are gone
        // again.
        m_items.Take(player.accountId, attachment.index, attachment.count, true, reply);
    }
    // Creates the mailbox if this is the recipient's first mail. The recipient is sent nothing at
    // this point and sees the mail when it next asks for its list.
    m_mailboxes[recipient].push_back(std::move(mail));
    reply(SendResultPacket(kMailDone));
    m_log(player.characterName + " mailed " + recipient);
}

// Searches only the named character's mailbox, so an id belonging to someone else's mail is not
// found. The pointer leads into the vector and is valid only until a mail is added to or erased
// from that mailbox.
DemoMail* DemoMailGame::FindMail(const std::string& characterName, int64_t mailId) {
    std::vector<DemoMail>& mailbox = m_mailboxes[characterName];
    const auto found =
        std::find_if(mailbox.begin(), mailbox.end(), [mailId](const DemoMail& mail) { return mail.id == mailId; });
    return found != mailbox.end() ? &*found : nullptr;
}

// Asks the server anew for each request. When it knows no such player on a map, OnRequest drops
// the request without an answer.
std::optional<DemoMailGame::MapPlayer> DemoMailGame::FindPlayer(uint32_t accountId) const {
    return m_server.FindMapPlayer(accountId);
}

}  // namespace demo_server
