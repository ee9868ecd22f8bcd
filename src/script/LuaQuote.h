#pragma once

#include <string>

// Quotes a text as Lua's %q does: the text in double quotes with '"', '\',
// line feeds, carriage returns and NUL bytes escaped, so that a Lua file the
// client writes reads back as exactly these bytes and nothing else.
std::string QuoteLua(const std::string& text);
