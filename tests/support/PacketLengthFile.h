#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "net/CPacketLengthTable.h"

namespace testkit {

// Reads the packet-length data file (src/net/packet_lengths.tsv): a header
// line, then one id a line with the tab-separated fields id (0x and four hex
// digits), name, kind (fixed or var), length, recordable (0 or 1) and
// source; empty lines and lines starting with # are skipped. Nothing, with
// "line N: reason" in `error`, when the file cannot be read or a row is
// malformed.
std::optional<std::vector<PacketLenEntry>> ReadPacketLengthFile(const std::filesystem::path& path,
                                                                std::string& error);

// The same rows from text already in memory.
std::optional<std::vector<PacketLenEntry>> ParsePacketLengthText(const std::string& text, std::string& error);

}  // namespace testkit
