#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The data scripts of the party booking and store search windows: the
// regions and maps a booking names, the booking help text, and the place of
// the store search window.
void AddBookingFiles(std::vector<GeneratedFile>& files);

// The texts the party booking and store search windows show.
std::span<const MessageText> BookingMessageTexts();

}  // namespace sample_data
