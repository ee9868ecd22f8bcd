#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

// Folder helpers over the platform file system. Paths are game paths in the
// game's code page, relative to the client folder, with '\' between parts.

// Creates every folder along `path` (a\b\c makes a, a\b and a\b\c). True when
// all of them exist as folders afterwards; false for an empty path or at the
// first folder that cannot be made.
bool MakeFolderPath(std::string_view path);

// Deletes the folder `path` with all its files and subfolders, read-only
// files included. Symbolic links inside it are removed, never followed.
// Failures are not reported.
void DeleteFolderTree(std::string_view path);

// Appends the names of the entries matching `folder` + `pattern` ('*' and '?'
// in the last part only; the caller supplies the separator), folders
// included. As in the Windows file search, the pattern "*.*" matches
// every name, with or without a dot. Nothing is added when nothing matches.
void FindFilesToList(std::list<std::string>& out, std::string_view folder, std::string_view pattern);
void FindFilesToVector(std::vector<std::string>& out, std::string_view folder, std::string_view pattern);
