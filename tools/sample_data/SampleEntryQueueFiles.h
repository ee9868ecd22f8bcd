#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The battle queues of the sample client: the data script that declares
// them (its queue names are those the demo server runs), the apply, leave
// and queue pictures the entry queue's windows draw.
void AddEntryQueueFiles(std::vector<GeneratedFile>& files);

// The texts of the entry queue's windows, boxes and chat lines.
std::span<const MessageText> EntryQueueMessageTexts();

}  // namespace sample_data
