#pragma once

#include <cstdint>

// The message table: every text the client shows that does not come from a
// data script, indexed by message id. Until LoadMsgStringTable runs, every
// entry reads "NO MSG".

inline constexpr int32_t kMsgStringCount = 3809;

// Fills the table from "msgStringTable.txt" (through the language folder,
// then the archives or the data folder): message i of the file becomes entry
// i; entries the file does not reach, and every entry when the file cannot be
// read, read "NO MSG". Texts returned before stay valid only until this runs
// again.
void LoadMsgStringTable();

// The text of message `id`. With the character-set tags on, a text that does
// not begin with "/" and is not "NO MSG" gets the tag of the input language
// in front. An id outside 0..3808 gives "NO MSG : <id>" in one shared buffer
// that the next such call overwrites.
const char* MsgStr(int32_t id);

// The table entry itself, never tagged; for texts that are joined into one.
// An id outside the table gives the same text as MsgStr.
const char* GetRawMsgStr(int32_t id);
