#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class C3dAttr;
class C3dWorldRes;
class C3dModelResV1;
class C3dModelResV2;
class CActRes;
class CBitmapRes;
class CEZeffectRes;
class CEmblemRes;
class CGndRes;
class CGifRes;
class CImfRes;
class CPaletteRes;
class CRmaRes;
class CSprRes;

// Stable text forms of loaded resources, for the dump tool and for tests that
// compare a whole file's content with a golden text.
//
// The form is one field per line, "name: value", with a line "kind N" that
// opens each nested item (an image, an action, a motion ...) and two more
// spaces of indent for the fields inside it. Lists keep the file's order,
// which is meaningful for every list here; the defined actions of an RMA file
// are printed by action number. Numbers are decimal, colours and digests
// hexadecimal, floats in the shortest form of up to 6 significant digits.
// Texts are quoted, with '"', '\' and control bytes escaped (\xNN); other
// bytes stay in the game's code page. Pictures are given by size, alpha flag
// and the FNV-1a 32-bit digest of their pixels, not pixel by pixel.

// FNV-1a, 32 bits, of `size` bytes.
uint32_t Fnv1a32(const uint8_t* data, size_t size);

std::string DumpSprite(const CSprRes& sprite);
std::string DumpAction(const CActRes& action);
std::string DumpPalette(const CPaletteRes& palette);
std::string DumpLayerPriority(const CImfRes& priorities);
std::string DumpRma(const CRmaRes& rma);
std::string DumpBitmap(const CBitmapRes& bitmap);
std::string DumpGif(const CGifRes& gif);
std::string DumpEmblem(const CEmblemRes& emblem);
std::string DumpGroundAttributes(const C3dAttr& attributes);
std::string DumpEffectClip(const CEZeffectRes& clip);
// Light maps and the quad tree are given by their digests.
std::string DumpGroundMesh(const CGndRes& ground);
std::string DumpWorld(const C3dWorldRes& world);
std::string DumpModelV1(const C3dModelResV1& model);
std::string DumpModelV2(const C3dModelResV2& model);

// Loads the data file `fileName` (a base name without folders, in the game's
// code page) with the loader of its extension (spr, act, pal, imf, rma, bmp,
// tga, jpg, png, gif, ebm, gat, str, rsm, rsm2; any case) and puts its text form in
// `text`. The loader is given the name below the folder of its extension
// ("sprite\a.spr"), as the resource cache would give it, and reads it through
// CFile. Action files of versions 0x0200 to 0x0204 take their sprite from the
// resource cache, which must have the sprite loader registered.
//
// False, with a one-line reason in `error`, for an unknown extension or a
// file the loader refuses (the loader shows its own "Error" box first).
bool DumpResourceFile(const std::string& fileName, std::string& text, std::string& error);
