#pragma once

#include <cstdint>

#include "support/LoginTestServer.h"

namespace demo_server {

// The demo account. It only ever serves the loopback address, so its name
// and password are fixed settings of the program (shown by --help).
constexpr const char* kDemoAccountName = "demo";
constexpr const char* kDemoPassword = "demo1234";  // the login window asks for 6 or more
// The guest account, with one character: a second player on the map.
constexpr const char* kGuestAccountName = "guest";
constexpr const char* kGuestPassword = "guest1234";

// Gives `server` the demo world of the sample map: the demo account with two
// characters, the guest account with one, a few standing NPCs and monsters that wander in their
// meadows. Walks stay on the map, away from its edge.
void PopulateDemoWorld(testkit::LoginTestServer& server);

// Adds `count` more monsters that wander over the map, packed in a square
// around the spawn point so that a small crowd is in view, for runs that
// test the client with a crowded map.
void AddCrowd(testkit::LoginTestServer& server, uint32_t count);

}  // namespace demo_server
