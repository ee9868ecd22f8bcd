#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/SkinnedModelFile.h"

namespace platform {

// Parses the text description of a skinned-model file.
//
// One item a line; words are separated by blanks; '#' starts a comment that
// runs to the end of the line; names are single words and must be unique
// within their kind. Items refer to earlier items by name. Numbers are
// decimal ("1", "-0.5", "2e-3").
//
//   texture NAME WIDTH HEIGHT HEX
//       HEX holds WIDTH x HEIGHT pixels of 8 hex digits each (RRGGBBAA), rows top first.
//   material NAME TEXTURE|-
//       TEXTURE is the diffuse colour texture, "-" for none.
//   skeleton NAME
//   bone NAME PARENT|- PX PY PZ QX QY QZ QW SX SY SZ
//       A bone of the last skeleton: its parent (an earlier bone of that skeleton, "-" for a root)
//       and its rest transform (position, rotation quaternion, scale).
//   mesh NAME rigid|skinned
//   meshbone BONE
//       A bone of the last mesh, by skeleton bone name; a rigid mesh has exactly one.
//   meshmaterial MATERIAL
//       Appends a material to the last mesh.
//   group MATERIAL FIRST COUNT
//       A triangle group of the last mesh: a material of the mesh and a range of its index list.
//   vertex PX PY PZ NX NY NZ U V [BONE WEIGHT]...
//       A vertex of the last mesh; a skinned mesh's vertex names 1 to 4 of its mesh bones with weights.
//   triangle A B C
//       Three vertex indices of the last mesh, appended to its index list.
//   model NAME SKELETON [MESH]...
//   animation NAME DURATION
//   key BONE TIME PX PY PZ QX QY QZ QW SX SY SZ
//       A key of the last animation for the bone named; keys of one bone come in time order.
//
// On failure `error` reads "line N: what is wrong" (or, for a rule that only
// the whole description can break, the message of SkinnedModelFile::Check).
std::optional<SkinnedModelFile> ParseSkinnedModelText(std::string_view text, std::string& error);

}  // namespace platform
