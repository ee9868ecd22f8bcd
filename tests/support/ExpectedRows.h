#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// The rows of an expected-rows file under tests/expected/: one row a line,
// fields separated by tabs; lines starting with '#' and empty lines are
// skipped. A file that cannot be read fails the calling test and gives no rows.
std::vector<std::vector<std::string>> ReadExpectedRows(std::string_view fileName);

// The ids of a list as the tables write them: numbers separated by commas,
// where "a to b" or "a-b" stands for every id from a to b.
std::vector<int32_t> ExpandIdList(std::string_view text);

// The number written in `text` (decimal, or hexadecimal after "0x"); fails
// the calling test and gives 0 when it is not one.
int64_t ParseNumber(std::string_view text);

}  // namespace testkit
