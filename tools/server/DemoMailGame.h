#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/LoginTestServer.h"

namespace demo_server {

class DemoItemGame;
class DemoPlayerGame;

// An item a mail carries: its kind and count.
struct DemoMailItem {
    int32_t itemId = 0;
    int32_t count = 0;
};

// One mail of a character's mailbox.
struct DemoMail {
    int64_t id = 0;
    std::string sender;
    std::string title;
    std::string body;
    int64_t zido = 0;
    std::vector<DemoMailItem> items;
    bool read = false;
};

// The post office of the demo map: mail per character while the server
// runs.
//
// Writing: the compose window opens on request (0x0A08 answered by 0x0A12),
// the recipient is checked by name (0x0A13, 0x0A51), inventory items move
// into the attachments (0x0A04, 0x0A05) and the mail is sent (0x0A6E,
// 0x09ED) with its title, text, attachments and zido. Attachments that are
// not sent go back to the bag when the compose window closes (0x0A03).
// Reading: the mailbox lists the mail (0x0AC0 and 0x0AC1 answered by
// 0x0AC2), a mail is read (0x09EA, 0x09EB), its items and zido are taken
// (0x09F3, 0x09F4; 0x09F1, 0x09F2) and it is deleted (0x09F5, 0x09F6).
//
// What the player does not hold (an unknown index, more than lies there, a
// sixth attachment, more zido than it has) is refused and changes nothing;
// an attachment taken once is gone, so a second take is refused.
class DemoMailGame : public testkit::LoginTestServer::MapGame {
public:
    using LogLine = std::function<void(const std::string&)>;

    static constexpr size_t kMaxAttachments = 5;

    DemoMailGame(testkit::LoginTestServer& server, DemoPlayerGame& players, DemoItemGame& items, LogLine log);

    void OnMapLoaded(uint32_t accountId, const Reply& reply) override;
    void OnRequest(uint32_t accountId, const std::vector<uint8_t>& packet, const Reply& reply) override;

    // The mailbox of a character, by name; null before its first mail.
    const std::vector<DemoMail>* Mailbox(const std::string& characterName) const;

private:
    using MapPlayer = testkit::LoginTestServer::MapPlayer;

    struct Attachment {
        int16_t index = 0;
        int32_t itemId = 0;
        int32_t count = 0;
    };

    void SendList(const MapPlayer& player, const Reply& reply);
    void Read(const MapPlayer& player, int64_t mailId, const Reply& reply);
    void TakeItems(const MapPlayer& player, int64_t mailId, const Reply& reply);
    void TakeZido(const MapPlayer& player, int64_t mailId, const Reply& reply);
    void Delete(const MapPlayer& player, int64_t mailId, const Reply& reply);
    void OpenCompose(const MapPlayer& player, const std::string& recipient, const Reply& reply);
    void CheckRecipient(const std::string& name, const Reply& reply);
    void Attach(const MapPlayer& player, int16_t index, int32_t count, const Reply& reply);
    void GiveAttachmentsBack(const MapPlayer& player, const Reply& reply);
    void Send(const MapPlayer& player, const std::vector<uint8_t>& packet, const Reply& reply);
    DemoMail* FindMail(const std::string& characterName, int64_t mailId);
    std::optional<MapPlayer> FindPlayer(uint32_t accountId) const;

    testkit::LoginTestServer& m_server;
    DemoPlayerGame& m_players;
    DemoItemGame& m_items;
    LogLine m_log;
    std::map<std::string, std::vector<DemoMail>> m_mailboxes;       // by character name
    std::map<std::string, MapPlayer> m_characters;                  // every character seen, by name
    std::map<uint32_t, std::vector<Attachment>> m_attachments;      // of the mail being written, by account
    int64_t m_nextMailId = 1;
};

}  // namespace demo_server
