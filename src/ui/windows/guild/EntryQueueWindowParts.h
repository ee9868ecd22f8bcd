#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "script/CheckedFormat.h"

class UIBitmapButton;
class UITextViewer;
class UIWindow;

// Pieces that the entry queue's windows share.
namespace entry_queue {

// The folder of the shared buttons and of the battle field pictures.
inline constexpr const char* kInterfaceFolder = "유저인터페이스\\";
inline constexpr const char* kBattleFieldFolder = "유저인터페이스\\battle_field\\";

// Message `id` used as a format with `args`, cut to 259 bytes; the message's
// own text when it does not fit the arguments.
std::string FormatMessage(int32_t id, std::initializer_list<FormatArg> args);

// A button with the three faces `folder` + base + (".bmp", "_a.bmp",
// "_b.bmp"), sized to its largest face, at (x, y) with control id `id`,
// added to `parent`.
UIBitmapButton* AddButton(UIWindow& parent, const char* folder, const char* base, int32_t x, int32_t y,
                          int32_t id);

// A text viewer at (x, y) of w x h on the panel's colour, added to `parent`.
UITextViewer* AddViewer(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h);
// Appends one line (message 29, 38 bytes per line).
void AppendLine(UITextViewer& viewer, const char* line);

// ((screen width - 640) / 2 + 185, (screen height - 480) / 2 + 180).
void MoveToQueueDialogPlace(UIWindow& window);

}  // namespace entry_queue
