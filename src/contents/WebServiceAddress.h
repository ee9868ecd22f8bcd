#pragma once

#include <string>

// Where the web services are. The client-info file names the base address
// ("scheme://host:port") of each of the three service hosts in its
// "webservice" element: "live", "qm" and "local". The host follows the
// server type and the launch flavour: primary servers use the QM host with a
// "Dev" flavour, test servers with a "QmVantor" flavour, else both use the
// live host; local servers use the local host; other server types have none.
// Only http and https addresses are taken.
namespace web_service {

// The base address for the client's server type and flavour; empty when the
// file names none.
std::string BaseAddress();
// The base address followed by `path`; empty when there is no base address.
std::string Url(const char* path);

}  // namespace web_service
