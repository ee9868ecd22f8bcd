#pragma once

#include <cstdint>

// Rules that only the main service (service type 0) applies.

// In service type 0 rewrites `text` in place into the form in which that
// service's data files store key names: a fixed one-to-one substitution of
// ASCII letters and digits that is its own inverse, so the same call turns a
// stored name back into plain text. Double-byte characters and every other
// byte stay as they are, and the length does not change. Other service types
// leave the text unchanged. Returns `text`; a null text is returned as is.
char* ScrambleName(char* text);

// True, in service type 0 only, for the few accounts whose characters the
// actor code draws through its special path.
bool IsSpecialLookAid(uint32_t accountId);
