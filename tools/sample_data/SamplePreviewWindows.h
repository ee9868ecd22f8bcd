#pragma once

#include <span>
#include <vector>

#include "sample_data/SampleClientFolder.h"
#include "sample_data/SampleGameWindows.h"

namespace sample_data {

// The files of the dressing room and the taming slot machine: the dressing
// room's turn arrows and background, and the slot machine's sprite and
// action ("data/sprite/SlotMachine"): an idle action of four reel pictures
// and a spin action of eight, each picture showing its frame number.
void AddPreviewWindowFiles(std::vector<GeneratedFile>& files);

// The texts of the dressing room's categories and the movie window's question.
std::span<const MessageText> PreviewWindowMessageTexts();

// The slot machine's pictures are this large, centred on the window.
inline constexpr int32_t kSlotMachineWidth = 120;
inline constexpr int32_t kSlotMachineHeight = 80;
inline constexpr int32_t kSlotMachineIdleFrames = 4;
inline constexpr int32_t kSlotMachineSpinFrames = 8;

}  // namespace sample_data
