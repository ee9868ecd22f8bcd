#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/CharacterRecord.h"
#include "mode/packets/AccountServerPackets.h"
#include "net/CMorConnection.h"

namespace testkit {

// The client's side of the login sequence over loopback sockets, made of
// the client's own connection class, request builders and answer parsers:
// it logs in, enters the character server the acceptance names, selects a
// character and enters the map server the selection names. Needs the
// process services to hold real sockets (platform::PosixSocketFactory).
//
// Every wait runs `pump` (an in-process server's Poll; nothing for a server
// in another process) between short sleeps and gives up after `patienceMs`.
class LoginTestClient {
public:
    explicit LoginTestClient(std::function<void()> pump = {}, int32_t patienceMs = 20000);

    // The whole road to the map. False, with `error` set, when a step is
    // refused or does not come.
    bool EnterMap(uint16_t accountPort, const std::string& account, const std::string& password, uint8_t slot,
                  std::string& error);

    // The road in two parts: the login and the character list; the
    // selection of `slot` and the map server's entry.
    bool EnterCharacterServer(uint16_t accountPort, const std::string& account, const std::string& password,
                              std::string& error);
    bool SelectCharacter(uint8_t slot, std::string& error);

    // What the road showed.
    const std::vector<CharacterRecord>& Characters() const { return m_characters; }
    const std::string& MapName() const { return m_mapName; }
    int32_t EntryX() const { return m_entryX; }
    int32_t EntryY() const { return m_entryY; }

    // On the map: the map-loaded notice 0x007D and the walk 0x035F.
    void SendMapLoaded();
    void Walk(int32_t x, int32_t y);
    void Send(const std::vector<uint8_t>& packet);
    // Opens a connection to 127.0.0.1:`port` in place of the current one.
    bool ConnectTo(uint16_t port);

    // The next packet; nothing when the connection closes or the patience
    // ends first.
    std::optional<std::vector<uint8_t>> NextPacket();
    // Reads packets until one with `id` comes; every packet read is appended
    // to `seen` when given. Nothing when none comes.
    std::optional<std::vector<uint8_t>> WaitFor(uint16_t id,
                                                std::vector<std::vector<uint8_t>>* seen = nullptr);
    // True when the server closes the connection within the patience.
    bool WaitForClose();

private:
    std::optional<uint32_t> RawPrefix();

    std::function<void()> m_pump;
    int32_t m_patienceMs;
    CMorConnection m_connection;
    AcceptLogin m_accepted;
    std::vector<CharacterRecord> m_characters;
    std::string m_mapName;
    int32_t m_entryX = 0;
    int32_t m_entryY = 0;
};

}  // namespace testkit
