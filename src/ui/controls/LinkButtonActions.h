#pragma once

#include <cstdint>
#include <string>

#include "data/ItemRecord.h"

class UITextButton;

// What a click on a link button of a text viewer does; the link's arguments
// are the button's link arguments.

// The decimal value of a link argument's leading digits (after an optional
// sign); 0 when there are none.
int32_t LinkNumberArg(const UITextButton& button, int32_t index);
// Opens the address in the system's browser, when it is an http or https one.
void OpenWebLink(const UITextButton& button);
// Starts the route guide to the named place, or searches the name.
void StartNaviLink(const UITextButton& button);
// Shows the item in the item description window; `shown` keeps the record
// the window is handed.
void OpenItemLink(const UITextButton& button, ITEM_RECORD& shown);
// Opens the quest window on the quest.
void OpenQuestLink(const UITextButton& button);
