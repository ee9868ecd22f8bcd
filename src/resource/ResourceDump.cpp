/*
 * Turns a loaded resource into plain text: one "name: value" line per field, with nested items
 * indented two spaces further. DumpResourceFile picks a row of the type table by the file name's
 * extension, has that row make an empty resource, loads it and passes it to the row's dumper. The
 * dumpers for the single types each fill a DumpText of their own, leaving nested parts to the
 * helpers, and return its text. Pixels, light maps and the quad tree appear as FNV-1a digests, so
 * a change in them shows up without their contents being listed. The wording and order of the
 * lines are the format itself, so changing either changes the dumps of unchanged resources.
 */
#include "resource/ResourceDump.h"

#include <array>
#include <bit>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "3dlib/CTexture.h"
#include "platform/AsciiCase.h"
#include "resource/C3dAttr.h"
#include "resource/C3dWorldRes.h"
#include "resource/C3dModelResV1.h"
#include "resource/C3dModelResV2.h"
#include "resource/CActRes.h"
#include "resource/CBitmapRes.h"
#include "resource/CEZeffectRes.h"
#include "resource/CEmblemRes.h"
#include "resource/CGndRes.h"
#include "resource/CGifRes.h"
#include "resource/CImfRes.h"
#include "resource/CPaletteRes.h"
#include "resource/CRmaRes.h"
#include "resource/CSprRes.h"

namespace {

// Collects the lines of a dump with the indent of the current nesting.
class DumpText {
public:
    // The value is appended unchanged, so a line break inside it would split the line in two.
    // Names that come from a resource therefore go through Quote before they get here.
    void Field(std::string_view name, const std::string& value) {
        m_text.append(m_indent, ' ');
        m_text.append(name);
        m_text += ": ";
        m_text += value;
        m_text += '\n';
    }
    // Opens a nested item: its heading line, then its fields one step further in.
    void Open(const std::string& heading) {
        m_text.append(m_indent, ' ');
        m_text += heading;
        m_text += '\n';
        m_indent += 2;
    }
    // Must pair with an earlier Open. The indent is unsigned, so one Close too many wraps it to a
    // huge number and the next line's append throws std::length_error.
    void Close() { m_indent -= 2; }
    // Refers to the member, which dies with the object. The dumpers return std::string by value,
    // so the text is copied out before their local DumpText goes.
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
    // Counted in spaces, not in levels: inside two open items it is 4.
    size_t m_indent = 0;
};

std::string Int(int64_t value) { return std::to_string(value); }

// Six significant digits hide the noise of the widening to double: 0.1f prints as 0.1, not
// 0.100000001. The price is that 1234567 prints as 1.23457e+06, so floats that differ further down
// look the same in a dump. The longest results, such as -1.17549e-38, fit the buffer easily.
std::string Float(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
    return buffer;
}

// The digit count is a minimum, filled up with zeros, and never cuts a value: Hex(0x1A, 4) gives
// "001a" but Hex(0x123, 2) gives "123". A uint32_t needs 8 digits at most, so the buffer suffices
// for widths up to 15.
std::string Hex(uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*x", digits, value);
    return buffer;
}

std::string Bool(bool value) { return value ? "yes" : "no"; }

// Keeps any name on one line and its end visible. A quote or backslash gets a backslash before it
// and a control byte becomes two hex digits, so a tab reads \x09 and a\b reads "a\\b". Bytes from
// 0x80 up pass through unchanged, which leaves multi-byte names in their own code page.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        // Compared as unsigned, because where char is signed a byte such as 0xB0 is negative,
        // would count as below 0x20 and be escaped as a control character.
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            quoted += '\\';
            quoted += character;
        } else if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\x" + Hex(byte, 2);
        } else {
            quoted += character;
        }
    }
    return quoted + "\"";
}

std::string Ints(const std::array<int32_t, 4>& values) {
    return Int(values[0]) + " " + Int(values[1]) + " " + Int(values[2]) + " " + Int(values[3]);
}

std::string Floats(const std::array<float, 4>& values) {
    return Float(values[0]) + " " + Float(values[1]) + " " + Float(values[2]) + " " + Float(values[3]);
}

// The pixel 0xFF102030 enters the digest as the bytes 30 20 10 FF. The digest knows nothing of
// width and height, so 2 x 8 and 4 x 4 pictures with the same pixel sequence share one; callers
// that need the shape print the size as well. With no pixels the result is 811c9dc5, the starting
// value of Fnv1a32.
std::string PixelDigest(const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    // Little-endian bytes of each pixel, so that the digest does not depend on the host.
    for (const uint32_t pixel : pixels) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(pixel >> shift));
    }
    return Hex(Fnv1a32(bytes.data(), bytes.size()), 8);
}

void SpriteImage(DumpText& dump, const CSprImage& image, bool indexed) {
    dump.Field("stored size", Int(image.width) + " x " + Int(image.height));
    dump.Field("drawn size", Int(image.DrawnWidth()) + " x " + Int(image.DrawnHeight()));
    dump.Field("halved", Int(image.halvedX) + " " + Int(image.halvedY));
    if (!indexed) {
        dump.Field("pixels", Int(image.trueColourWidth) + " x " + Int(image.trueColourHeight));
        dump.Field("digest", PixelDigest(image.trueColourPixels));
        return;
    }
    // An indexed image keeps its data packed, so it is unpacked first and the digest covers the
    // decoded bytes: two different packings of the same image give the same digest. Data that
    // cannot be unpacked gets a word in place of the digest, and the dump goes on with the next
    // image.
    std::vector<uint8_t> pixels;
    if (CSprRes::DecodeZeroRuns(image.data.data(), image.data.size(), image.width, image.height, pixels)) {
        dump.Field("digest", Hex(Fnv1a32(pixels.data(), pixels.size()), 8));
    } else {
        dump.Field("digest", "undecodable");
    }
}

void SpriteList(DumpText& dump, const CSprRes& sprite, int list, const char* countName,
                const char* itemName) {
    const size_t count = sprite.GetImageCount(list);
    dump.Field(countName, Int(static_cast<int64_t>(count)));
    for (size_t index = 0; index < count; ++index) {
        dump.Open(std::string(itemName) + " " + Int(static_cast<int64_t>(index)));
        // The list number decides two things at once: which images are fetched and, through the
        // last argument, whether SpriteImage unpacks data or digests true colour pixels. The image
        // pointer is dereferenced unchecked, which relies on index staying below GetImageCount for
        // the same list.
        SpriteImage(dump, *sprite.GetImage(list, static_cast<int>(index)), list == CSprRes::kIndexedList);
        dump.Close();
    }
}

void Clip(DumpText& dump, const CSprClip& clip) {
    dump.Field("position", Int(clip.x) + " " + Int(clip.y));
    dump.Field("sprite", Int(clip.spriteType) + " " + Int(clip.spriteIndex));
    dump.Field("flags", Hex(clip.flags, 8));
    const auto& colour = clip.colour;
    // The four channels run together with two digits each, so 255, 128, 0, 255 reads ff8000ff. The
    // order is that of the array.
    dump.Field("colour", Hex(colour[0], 2) + Hex(colour[1], 2) + Hex(colour[2], 2) + Hex(colour[3], 2));
    dump.Field("zoom", Float(clip.zoomX) + " " + Float(clip.zoomY));
    dump.Field("angle", Int(clip.angle));
}

void Motion(DumpText& dump, const CMotion& motion) {
    dump.Field("rect1", Ints(motion.rect1));
    dump.Field("rect2", Ints(motion.rect2));
    dump.Field("event", Int(motion.eventId));
    // This is the count the motion carries, while the loop below follows the size of the vector. A
    // difference between the two therefore shows in the dump and cannot lead the loop past the
    // end. The attach points are treated the same way.
    dump.Field("clip count", Int(motion.clipCount));
    for (size_t index = 0; index < motion.clips.size(); ++index) {
        dump.Open("clip " + Int(static_cast<int64_t>(index)));
        Clip(dump, motion.clips[index]);
        dump.Close();
    }
    dump.Field("attach count", Int(motion.attachCount));
    for (size_t index = 0; index < motion.attachPoints.size(); ++index) {
        const CAttachPoint& point = motion.attachPoints[index];
        dump.Field("attach " + Int(static_cast<int64_t>(index)),
                   Int(point.x) + " " + Int(point.y) + " attr " + Int(point.attr));
    }
}

void ClipKey(DumpText& dump, const AniClipKey& key) {
    dump.Field("frame", Int(key.frame));
    dump.Field("type", Int(key.type));
    dump.Field("position", Float(key.x) + " " + Float(key.y));
    dump.Field("texture rect", Floats(key.textureRect));
    dump.Field("spare", Floats(key.spare));
    dump.Field("corners x", Floats(key.cornerX));
    dump.Field("corners y", Floats(key.cornerY));
    dump.Field("texture frame", Float(key.textureFrame));
    dump.Field("texture animation",
               Int(key.textureAnimationMode) + " step " + Float(key.textureAnimationStep));
    dump.Field("angle", Float(key.angle));
    dump.Field("colour", Floats(key.colour));
    dump.Field("blend", Int(key.sourceBlend) + " " + Int(key.destinationBlend));
    dump.Field("render value", Int(key.renderValue));
}

void ClipLayer(DumpText& dump, const AniClipLayer& layer) {
    dump.Field("textures", Int(layer.GetTextureCount()));
    for (int32_t index = 0; index < layer.GetTextureCount(); ++index) {
        dump.Field("texture " + Int(index), Quote(layer.GetTextureName(index)));
    }
    dump.Field("keys", Int(layer.GetKeyFrameCount()));
    for (int32_t index = 0; index < layer.GetKeyFrameCount(); ++index) {
        dump.Open("key " + Int(index));
        // A key that GetKeyFrame does not deliver is printed with default values instead of being
        // left out, so the number of key items equals the "keys" line above and later keys keep
        // their index.
        ClipKey(dump, layer.GetKeyFrame(index).value_or(AniClipKey{}));
        dump.Close();
    }
}

// Takes the base type, so that gifs and emblems print their picture with the same lines as a plain
// bitmap, ahead of their frames.
void Picture(DumpText& dump, const CBitmapRes& bitmap) {
    dump.Field("size", Int(bitmap.GetWidth()) + " x " + Int(bitmap.GetHeight()));
    dump.Field("alpha", Bool(bitmap.HasAlpha()));
    dump.Field("digest", PixelDigest(bitmap.GetPixels()));
}

void GifFrames(DumpText& dump, const CGifRes& gif) {
    dump.Field("frames", Int(static_cast<int64_t>(gif.GetFrameCount())));
    dump.Field("loop count", Int(gif.GetLoopCount()));
    for (size_t index = 0; index < gif.GetFrameCount(); ++index) {
        // The frame is only referred to, not copied, which matters because it carries a full set
        // of pixels. Its delay is printed as the number it holds, without conversion to a unit.
        const CGifRes::Frame& frame = gif.GetFrame(index);
        dump.Open("frame " + Int(static_cast<int64_t>(index)));
        dump.Field("delay", Int(frame.delay));
        dump.Field("digest", PixelDigest(frame.pixels));
        dump.Close();
    }
}

// ---- Models of the first format

std::string Vector(const C3dVector& vector) {
    return Float(vector.x) + " " + Float(vector.y) + " " + Float(vector.z);
}

std::string Names(const std::vector<std::string>& names) {
    std::string text;
    // The test for an empty text works as a test for the first name because Quote returns at least
    // its two quote marks. An empty name in front thus still gets its separator: an empty name
    // followed by "a" reads "" "a".
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + Quote(name);
    return text;
}

// Meshes are listed in full instead of as a digest, so a dump shows which vertex or face differs.
// The vertex lines carry no number; their position in the list is the only index they have, so
// they must stay in the order of the vector.
void ModelMesh(DumpText& dump, const C3dMesh& mesh) {
    dump.Field("vertices", Int(mesh.GetVertexCount()));
    for (const C3dVector& vertex : mesh.m_vertices) dump.Field("vertex", Vector(vertex));
    dump.Field("texture vertices", Int(mesh.GetTexVertexCount()));
    for (const C3dTexVertex& texVertex : mesh.m_texVertices) {
        dump.Field("texture vertex",
                   Hex(texVertex.colour, 8) + " " + Float(texVertex.u) + " " + Float(texVertex.v));
    }
    dump.Field("faces", Int(mesh.GetFaceCount()));
    for (const C3dFace& face : mesh.m_faces) {
        std::string groups;
        // Each group brings its own leading space and the label before them has none at its end.
        // Groups 1 and 2 read "groups 1 2", and a face without groups ends in "groups" with no
        // trailing space.
        for (const int32_t group : face.smoothingGroups) groups += " " + Int(group);
        dump.Field("face", "vertices " + Int(face.vertex[0]) + " " + Int(face.vertex[1]) + " " +
                               Int(face.vertex[2]) + " texture vertices " + Int(face.texVertex[0]) + " " +
                               Int(face.texVertex[1]) + " " + Int(face.texVertex[2]) + " slot " +
                               Int(face.textureSlot) + " two-sided " + Int(face.twoSided) + " groups" +
                               groups);
    }
}

// The name, parent and texture slots that nodes of both formats start with.
void NodeNameAndTextures(DumpText& dump, const C3dNodeRes& node) {
    dump.Field("name", Quote(node.m_name));
    dump.Field("parent", Quote(node.m_parentName));
    std::vector<std::string> textureNames;
    for (const CTexture* texture : node.m_textures) {
        // An unset slot is kept as an empty name instead of being skipped. Otherwise the names
        // behind it would move up, and the slot numbers that faces and texture animations print
        // would no longer match the position in this list.
        textureNames.push_back(texture != nullptr ? texture->GetName() : "");
    }
    // Count and names share one line: two slots, the second unset, read 2 "a.bmp" "". Without
    // slots the line is just 0.
    dump.Field("texture slots", Int(static_cast<int64_t>(node.m_textures.size())) +
                                    (textureNames.empty() ? "" : " " + Names(textureNames)));
}

// Serves the nodes of both model formats. The count line is written even for an empty list, so a
// node without rotation keys shows 0.
void RotKeys(DumpText& dump, const std::vector<C3dRotKey>& keys) {
    dump.Field("rotation keys", Int(static_cast<int64_t>(keys.size())));
    for (const C3dRotKey& key : keys) {
        dump.Field("rotation key", Int(key.frame) + " " + Floats({key.x, key.y, key.z, key.w}));
    }
}

void ModelNodeV1(DumpText& dump, const C3dNodeRes& base) {
    // The cast is unchecked. It holds only when the nodes come from a model of the first format,
    // which is why DumpModelV1 is the one caller that hands this function to ModelBody.
    const auto& node = static_cast<const C3dNodeResV1&>(base);
    NodeNameAndTextures(dump, node);
    dump.Field("position", Vector(node.m_position));
    dump.Field("rotation", Vector(node.m_rotationAxis) + " angle " + Float(node.m_rotationAngle));
    dump.Field("scale", Vector(node.m_scale));
    // A node without a mesh prints no mesh lines at all, which differs from a node with an empty
    // mesh: that one shows its vertex, texture vertex and face counts as 0.
    if (node.m_mesh) ModelMesh(dump, *node.m_mesh);
    RotKeys(dump, node.m_rotKeys);
}

// ---- Models of the second format

std::string Matrix(const C3dMatrix& matrix) {
    std::string text;
    // All rows go on one line, first row first. The empty test finds the first value, since Float
    // always returns at least one character.
    for (const auto& row : matrix.m) {
        for (const float value : row) text += (text.empty() ? "" : " ") + Float(value);
    }
    return text;
}

// The caller's word starts both line names, so "scale" gives "scale keys" for the count and "scale
// key" for each entry. That keeps the scale and position tracks of one node apart.
void VecKeys(DumpText& dump, const char* what, const std::vector<C3dVecKey>& keys) {
    dump.Field(std::string(what) + " keys", Int(static_cast<int64_t>(keys.size())));
    for (const C3dVecKey& key : keys) {
        dump.Field(std::string(what) + " key", Int(key.frame) + " " + Vector({key.x, key.y, key.z}));
    }
}

void TexAnims(DumpText& dump, const std::map<int32_t, C3dTexAnimTrack>& animations) {
    // std::map hands out the slots in ascending order, so the lines do not depend on the order in
    // which they were inserted. Each line holds one channel with its keys as frame:value pairs,
    // such as "slot 0 channel 1 keys 0:0.5 10:1". There is no count line; a node without texture
    // animations adds nothing.
    for (const auto& [slot, track] : animations) {
        for (const auto& [channel, keys] : track) {
            std::string text = "slot " + Int(slot) + " channel " + Int(channel) + " keys";
            for (const C3dTexAnimKey& key : keys) text += " " + Int(key.frame) + ":" + Float(key.value);
            dump.Field("texture animation", text);
        }
    }
}

void ModelNodeV2(DumpText& dump, const C3dNodeRes& base) {
    // Valid for nodes of the second format only, as with ModelNodeV1. Where that one prints
    // position, rotation and scale, this one prints a matrix, and its scale and position keys
    // follow as separate tracks.
    const auto& node = static_cast<const C3dNodeResV2&>(base);
    NodeNameAndTextures(dump, node);
    dump.Field("matrix", Matrix(node.m_matrix));
    if (node.m_mesh) ModelMesh(dump, *node.m_mesh);
    VecKeys(dump, "scale", node.m_scaleKeys);
    RotKeys(dump, node.m_rotKeys);
    VecKeys(dump, "position", node.m_posKeys);
    TexAnims(dump, node.m_texAnims);
}

void VolumeBox(DumpText& dump, const C3dVolumeBox& box) {
    dump.Field("volume box", "size " + Vector(box.size) + " position " + Vector(box.position) + " rotation " +
                                 Vector(box.rotation) + " flag " + Int(box.flag));
}

// The fields both model formats share, after each format's own header:
// shading, names, the nodes (by the format's node dumper) and volume boxes.
void ModelBody(DumpText& dump, const C3dModelRes& model, void (*dumpNode)(DumpText&, const C3dNodeRes&)) {
    dump.Field("shade type", Int(model.GetShadeType()));
    dump.Field("alpha", Int(model.GetAlpha()));
    dump.Field("root names", Names(model.GetRootNames()));
    dump.Field("video textures", Names(model.GetVideoTextures()));
    dump.Field("nodes", Int(static_cast<int64_t>(model.GetNodes().size())));
    for (size_t index = 0; index < model.GetNodes().size(); ++index) {
        dump.Open("node " + Int(static_cast<int64_t>(index)));
        // The one step that differs between the formats. The function passed in must fit the
        // model, as it casts the node down to its own type and the compiler cannot check the
        // pairing here.
        dumpNode(dump, *model.GetNodes()[index]);
        dump.Close();
    }
    dump.Field("volume boxes", Int(static_cast<int64_t>(model.GetVolumeBoxes().size())));
    for (const std::unique_ptr<C3dVolumeBox>& box : model.GetVolumeBoxes()) VolumeBox(dump, *box);
}

// ---- Ground meshes and worlds

std::string Colour(const std::array<float, 3>& colour) {
    return Float(colour[0]) + " " + Float(colour[1]) + " " + Float(colour[2]);
}

void GroundSurface(DumpText& dump, const GND_SURFACE& surface) {
    dump.Field("u", Floats(surface.u));
    dump.Field("v", Floats(surface.v));
    // Texture and light map are written as bare indexes. The names and digests they can be
    // compared with stand once, further up in the ground mesh dump.
    dump.Field("texture", Int(surface.textureIndex));
    dump.Field("light map", Int(surface.lightmapIndex));
    dump.Field("colour", Hex(surface.colour, 8));
}

void WorldModel(DumpText& dump, const RSW_MODEL& model) {
    dump.Field("name", Quote(model.name));
    dump.Field("file", Quote(model.modelFileName));
    dump.Field("node", Quote(model.nodeName));
    dump.Field("position", Vector(model.position));
    dump.Field("rotation", Vector(model.rotation));
    dump.Field("scale", Vector(model.scale));
    dump.Field("animation", "type " + Int(model.animationType) + " speed " + Float(model.animationSpeed));
    dump.Field("further value", Int(model.furtherValue));
}

void WorldSound(DumpText& dump, const RSW_SOUND& sound) {
    dump.Field("name", Quote(sound.name));
    dump.Field("wave", Quote(sound.waveFileName));
    dump.Field("position", Vector(sound.position));
    dump.Field("volume", Float(sound.volume));
    dump.Field("size", Int(sound.width) + " x " + Int(sound.height));
    dump.Field("range", Float(sound.range));
    dump.Field("cycle", Float(sound.cycle));
}

void WorldEffect(DumpText& dump, const RSW_EFFECT& effect) {
    dump.Field("name", Quote(effect.name));
    dump.Field("position", Vector(effect.position));
    dump.Field("effect id", Int(effect.effectId));
    dump.Field("interval", Float(effect.emissionInterval));
    dump.Field("params", Ints(effect.params));
}

// The FNV-1a digest of the little-endian bytes of every node's twelve floats.
std::string QuadTreeDigest(const std::vector<RSW_QUADNODE>& nodes) {
    std::vector<uint8_t> bytes;
    for (const RSW_QUADNODE& node : nodes) {
        // Four vectors of three floats make 48 bytes per node. The order of the vectors is part of
        // the digest, so rearranging this list would change the result for an unchanged tree.
        for (const C3dVector& vector : {node.maximum, node.minimum, node.halfSize, node.centre}) {
            for (const float value : {vector.x, vector.y, vector.z}) {
                // Takes the exact bits, not the rounded text of Float, so even a change in a
                // float's last bit alters the digest. 1.0f is 0x3F800000 and goes in as 00 00 80
                // 3F.
                const auto bits = std::bit_cast<uint32_t>(value);
                for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
            }
        }
    }
    return Hex(Fnv1a32(bytes.data(), bytes.size()), 8);
}

// ---- Loading by extension

struct FileType {
    // Written without the dot, since FindType compares it with what follows the dot.
    const char* extension;
    const char* folder;  // the folder the resource cache puts the names of this extension in
    // The two functions of a row belong together: dump takes any CRes but casts it to the type
    // that make of the same row creates. Never pass it a resource made by another row.
    std::function<std::unique_ptr<CRes>()> make;
    std::function<std::string(const CRes&)> dump;
};

// Names the resource type once for both functions, so the object that make creates is the type
// dump casts to. A dumper written for another type does not compile, which leaves the unchecked
// static_cast with nothing to go wrong as long as a row's own resource is passed in.
template <typename Resource>
FileType Type(const char* extension, const char* folder, std::string (*dumper)(const Resource&)) {
    return FileType{
        extension, folder, [] { return std::make_unique<Resource>(); },
        [dumper](const CRes& resource) { return dumper(static_cast<const Resource&>(resource)); }};
}

const std::vector<FileType>& FileTypes() {
    // Built on the first call and kept until the program ends. FindType returns pointers into this
    // vector, which stay valid because it is const and never grows.
    static const std::vector<FileType> types = {
        Type<CSprRes>("spr", "sprite\\", DumpSprite),
        Type<CActRes>("act", "sprite\\", DumpAction),
        Type<CPaletteRes>("pal", "palette\\", DumpPalette),
        Type<CImfRes>("imf", "imf\\", DumpLayerPriority),
        Type<CRmaRes>("rma", "model\\", DumpRma),
        Type<C3dModelResV1>("rsm", "model\\", DumpModelV1),
        Type<C3dModelResV2>("rsm2", "model\\", DumpModelV2),
        Type<CBitmapRes>("bmp", "texture\\", DumpBitmap),
        Type<CBitmapRes>("tga", "texture\\", DumpBitmap),
        Type<CBitmapRes>("jpg", "texture\\", DumpBitmap),
        Type<CBitmapRes>("png", "texture\\", DumpBitmap),
        Type<CGifRes>("gif", "texture\\", DumpGif),
        Type<CEmblemRes>("ebm", "..\\_tmpEmblem\\", DumpEmblem),
        Type<C3dAttr>("gat", "", DumpGroundAttributes),
        Type<CEZeffectRes>("str", "effect\\", DumpEffectClip),
        Type<CGndRes>("gnd", "", DumpGroundMesh),
        Type<C3dWorldRes>("rsw", "", DumpWorld),
    };
    return types;
}

const FileType* FindType(const std::string& fileName) {
    // The last dot counts, so "a.b.SPR" is looked up as "SPR" and finds the sprite row. A dot that
    // stands only in a folder part gives something like "x/name", which matches no row.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return nullptr;
    // The view is cut from fileName itself. Calling substr on the string instead would create a
    // temporary, and the view would point into freed memory after this statement.
    const std::string_view extension = std::string_view(fileName).substr(dot + 1);
    for (const FileType& type : FileTypes()) {
        // The whole extension must match, so "rsm2" is never taken for "rsm" and the order of the
        // rows does not matter.
        if (platform::EqualsIgnoringAsciiCase(extension, type.extension)) return &type;
    }
    return nullptr;
}

}  // namespace

// The 32-bit FNV-1a hash; the multiplication wraps modulo 2^32 by design. The single byte 0x61
// gives e40c292c. With size 0 the data pointer is never read, so the null pointer an empty vector
// may return is allowed, and the result is the starting value.
uint32_t Fnv1a32(const uint8_t* data, size_t size) {
    uint32_t hash = 0x811C9DC5u;
    for (size_t index = 0; index < size; ++index) {
        // The byte goes in before the multiplication. The other order is FNV-1, a different hash,
        // and would alter the digests in existing dumps.
        hash ^= data[index];
        hash *= 0x01000193u;
    }
    return hash;
}

std::string DumpSprite(const CSprRes& sprite) {
    DumpText dump;
    dump.Field("kind", "sprite");
    // Printed beside the "indexed images" count that SpriteList takes from the list itself, so a
    // header that disagrees with the images shows up.
    dump.Field("indexed count in header", Int(sprite.GetIndexedCount()));
    SpriteList(dump, sprite, CSprRes::kIndexedList, "indexed images", "indexed");
    SpriteList(dump, sprite, CSprRes::kTrueColourList, "true colour images", "true colour");
    const auto& palette = sprite.GetPalette();
    // Copied into a vector because PixelDigest takes one; the palette is digested as if its
    // entries were a row of pixels.
    dump.Field("palette digest", PixelDigest(std::vector<uint32_t>(palette.begin(), palette.end())));
    return dump.Text();
}

std::string DumpAction(const CActRes& action) {
    DumpText dump;
    dump.Field("kind", "action");
    dump.Field("actions", Int(action.GetActionCount()));
    for (int32_t index = 0; index < action.GetActionCount(); ++index) {
        const std::vector<CMotion>& motions = action.GetAction(index);
        dump.Open("action " + Int(index));
        dump.Field("delay", Float(action.GetDelay(index)));
        dump.Field("motions", Int(static_cast<int64_t>(motions.size())));
        for (size_t motion = 0; motion < motions.size(); ++motion) {
            // The nesting goes three deep: the action heading stands at indent 0, its motions at
            // 2, the clips that Motion opens at 4 and their fields at 6. Each Open has its Close
            // in the same loop pass, so the next heading returns to its level.
            dump.Open("motion " + Int(static_cast<int64_t>(motion)));
            Motion(dump, motions[motion]);
            dump.Close();
        }
        dump.Close();
    }
    // Event names are listed once, after the actions and at the outer level. The motions above
    // print just their event number.
    for (int32_t index = 0; index < action.GetEventCount(); ++index) {
        dump.Field("event " + Int(index), Quote(action.GetEventName(index)));
    }
    dump.Field("largest clip count", Int(action.GetMaxClipCount()));
    return dump.Text();
}

std::string DumpPalette(const CPaletteRes& palette) {
    DumpText dump;
    dump.Field("kind", "palette");
    // Starts out zeroed, so a byte that CopyRawColours left alone would print as 00 instead of as
    // a random value.
    std::array<uint8_t, CPaletteRes::kRawColourBytes> raw{};
    palette.CopyRawColours(raw);
    for (size_t index = 0; index < CPaletteRes::kColourCount; ++index) {
        // Four bytes per colour, so colour 5 starts at byte 20. The fourth byte is set apart by a
        // space, as in "ff8000 00". Unlike the sprite's palette, which is reduced to a digest,
        // each colour gets a line here.
        const uint8_t* entry = raw.data() + index * 4;
        dump.Field("colour " + Int(static_cast<int64_t>(index)),
                   Hex(entry[0], 2) + Hex(entry[1], 2) + Hex(entry[2], 2) + " " + Hex(entry[3], 2));
    }
    return dump.Text();
}

std::string DumpLayerPriority(const CImfRes& priorities) {
    DumpText dump;
    dump.Field("kind", "layer priority");
    dump.Field("layers", Int(priorities.GetLayerCount()));
    for (int32_t layer = 0; layer < priorities.GetLayerCount(); ++layer) {
        dump.Open("layer " + Int(layer));
        dump.Field("actions", Int(priorities.GetActionCount(layer)));
        // The number of actions belongs to the layer, and the number of motions to the pair of
        // layer and action. Both are asked for again with the current indexes, as one layer's
        // counts need not hold for the next.
        for (int32_t action = 0; action < priorities.GetActionCount(layer); ++action) {
            dump.Open("action " + Int(action));
            dump.Field("motions", Int(priorities.GetMotionCount(layer, action)));
            for (int32_t motion = 0; motion < priorities.GetMotionCount(layer, action); ++motion) {
                const CImfRes::Offset offset = priorities.GetOffset(layer, action, motion);
                dump.Field("motion " + Int(motion), "priority " +
                                                        Int(priorities.GetPriority(layer, action, motion)) +
                                                        " offset " + Int(offset.x) + " " + Int(offset.y));
            }
            dump.Close();
        }
        dump.Close();
    }
    return dump.Text();
}

std::string DumpRma(const CRmaRes& rma) {
    DumpText dump;
    dump.Field("kind", "rma");
    // The limit is the highest action number, not a count, hence the <=. Undefined actions are
    // skipped without a line, so the printed numbers can have gaps, and each heading keeps the
    // real number.
    for (int32_t action = 0; action <= CRmaRes::kMaxActionNumber; ++action) {
        if (!rma.IsActionDefined(action)) continue;
        dump.Open("action " + Int(action));
        dump.Field("params", Int(rma.GetParam1(action)) + " " + Int(rma.GetParam2(action)) + " " +
                                 Int(rma.GetParam3(action)));
        dump.Field("first extra value", Int(rma.GetFirstExtraValue(action)));
        dump.Field("rsx name", Quote(rma.GetRsxName(action)));
        dump.Close();
    }
    dump.Field("interior zoom", Float(rma.GetInteriorZoom()));
    dump.Field("shadow zoom", Float(rma.GetShadowZoom()));
    dump.Field("interior offset", Int(rma.GetInteriorOffsetX()) + " " + Int(rma.GetInteriorOffsetY()));
    const std::array<int32_t, 2>& frames = rma.GetInteriorFrames();
    dump.Field("interior frames", Int(frames[0]) + " " + Int(frames[1]));
    return dump.Text();
}

// Used for several picture formats, and the kind line does not say which. A bmp and a png that
// load to the same size, alpha flag and pixels therefore give the same text.
std::string DumpBitmap(const CBitmapRes& bitmap) {
    DumpText dump;
    dump.Field("kind", "picture");
    Picture(dump, bitmap);
    return dump.Text();
}

std::string DumpGif(const CGifRes& gif) {
    DumpText dump;
    dump.Field("kind", "gif");
    Picture(dump, gif);
    GifFrames(dump, gif);
    return dump.Text();
}

std::string DumpEmblem(const CEmblemRes& emblem) {
    DumpText dump;
    dump.Field("kind", "emblem");
    // The emblem's picture goes through the same two helpers as a gif, so the two dumps differ
    // only in the kind line when the pictures are equal.
    Picture(dump, emblem.GetPicture());
    GifFrames(dump, emblem.GetPicture());
    return dump.Text();
}

std::string DumpGroundAttributes(const C3dAttr& attributes) {
    DumpText dump;
    dump.Field("kind", "ground attributes");
    dump.Field("size", Int(attributes.GetGridWidth()) + " x " + Int(attributes.GetGridHeight()));
    dump.Field("cell size", Int(attributes.GetCellSize()));
    // Goes row by row with x running fastest: a 2 x 2 grid lists cells 0 0, 1 0, 0 1 and 1 1.
    // There is a line for every cell, so the text grows with width times height. The cell pointer
    // is used unchecked, which relies on both loops staying inside the grid.
    for (int32_t y = 0; y < attributes.GetGridHeight(); ++y) {
        for (int32_t x = 0; x < attributes.GetGridWidth(); ++x) {
            const ATTR_CELL* cell = attributes.GetCell(x, y);
            dump.Field("cell " + Int(x) + " " + Int(y),
                       "type " + Int(cell->type) + " heights " + Floats(cell->heights));
        }
    }
    return dump.Text();
}

std::string DumpEffectClip(const CEZeffectRes& clip) {
    DumpText dump;
    dump.Field("kind", "effect clip");
    dump.Field("frames", Int(clip.GetFrameCount()));
    dump.Field("header value", Int(clip.GetHeaderValue()));
    dump.Field("layers", Int(clip.GetLayerCount()));
    for (int32_t index = 0; index < clip.GetLayerCount(); ++index) {
        dump.Open("layer " + Int(index));
        ClipLayer(dump, *clip.GetLayer(index));
        dump.Close();
    }
    return dump.Text();
}

std::string DumpModelV2(const C3dModelResV2& model) {
    DumpText dump;
    dump.Field("kind", "model");
    dump.Field("major version", Int(model.GetMajorVersion()));
    dump.Field("animation length", Int(model.GetAnimLength()));
    dump.Field("frames per second", Float(model.GetFramesPerSecond()));
    // ModelNodeV2 has to go with a model of the second format here, because its cast is unchecked.
    ModelBody(dump, model, ModelNodeV2);
    return dump.Text();
}

// Both formats print the kind "model". This one has no frames per second line, and its nodes show
// position, rotation and scale where the second format has a matrix.
std::string DumpModelV1(const C3dModelResV1& model) {
    DumpText dump;
    dump.Field("kind", "model");
    dump.Field("major version", Int(model.GetMajorVersion()));
    dump.Field("animation length", Int(model.GetAnimLength()));
    ModelBody(dump, model, ModelNodeV1);
    return dump.Text();
}

std::string DumpGroundMesh(const CGndRes& ground) {
    DumpText dump;
    dump.Field("kind", "ground mesh");
    // The two parts are joined as whole numbers, so 1 and 10 read "1.10" and stay distinct from
    // "1.1".
    dump.Field("version", Int(ground.GetMajorVersion()) + "." + Int(ground.GetMinorVersion()));
    dump.Field("size", Int(ground.GetWidth()) + " x " + Int(ground.GetHeight()));
    dump.Field("tile size", Float(ground.GetTileSize()));
    dump.Field("textures", Int(ground.GetTextureCount()));
    for (int32_t index = 0; index < ground.GetTextureCount(); ++index) {
        dump.Field("texture " + Int(index), Quote(ground.GetTextureName(index)));
    }
    dump.Field("light maps", Int(ground.GetLightmapCount()));
    // Declared outside the loop so that one buffer serves all light maps; only a digest of each is
    // written.
    CGndRes::Lightmap lightmap{};
    for (int32_t index = 0; index < ground.GetLightmapCount(); ++index) {
        ground.GetLightmap(index, lightmap);
        dump.Field("light map " + Int(index), Hex(Fnv1a32(lightmap.data(), lightmap.size()), 8));
    }
    dump.Field("surfaces", Int(ground.GetSurfaceCount()));
    for (int32_t index = 0; index < ground.GetSurfaceCount(); ++index) {
        dump.Open("surface " + Int(index));
        // As with clip keys, a surface that is not delivered prints as a default one, so the
        // numbering that the tiles refer to does not shift. The tiles below are handled the same
        // way.
        GroundSurface(dump, ground.GetSurface(index).value_or(GND_SURFACE{}));
        dump.Close();
    }
    for (int32_t y = 0; y < ground.GetHeight(); ++y) {
        for (int32_t x = 0; x < ground.GetWidth(); ++x) {
            const GND_TILE tile = ground.GetTile(x, y).value_or(GND_TILE{});
            dump.Field("tile " + Int(x) + " " + Int(y),
                       "heights " + Floats(tile.heights) + " surfaces " + Int(tile.topSurface) + " " +
                           Int(tile.frontSurface) + " " + Int(tile.rightSurface));
        }
    }
    return dump.Text();
}

std::string DumpWorld(const C3dWorldRes& world) {
    DumpText dump;
    dump.Field("kind", "world");
    dump.Field("version", Int(world.GetMajorVersion()) + "." + Int(world.GetMinorVersion()));
    dump.Field("render flag", Int(world.GetRenderFlag()));
    dump.Field("ground file", Quote(world.GetGroundFileName()));
    dump.Field("attribute file", Quote(world.GetAttributeFileName()));
    dump.Field("fourth name", Quote(world.GetFourthName()));
    dump.Field("water", "level " + Float(world.GetWaterLevel()) + " type " + Int(world.GetWaterType()) +
                            " animation speed " + Int(world.GetWaterAnimationSpeed()));
    dump.Field("waves", "height " + Float(world.GetWaveHeight()) + " speed " + Float(world.GetWaveSpeed()) +
                            " pitch " + Float(world.GetWavePitch()));
    dump.Field("light", "longitude " + Int(world.GetLightLongitude()) + " latitude " +
                            Int(world.GetLightLatitude()) + " direction " + Vector(world.GetLightDirection()));
    dump.Field("diffuse", Colour(world.GetDiffuse()));
    dump.Field("ambient", Colour(world.GetAmbient()));
    dump.Field("ground extent", Ints(world.GetGroundExtent()));
    dump.Field("models", Int(static_cast<int64_t>(world.GetModels().size())));
    for (size_t index = 0; index < world.GetModels().size(); ++index) {
        dump.Open("model " + Int(static_cast<int64_t>(index)));
        WorldModel(dump, world.GetModels()[index]);
        dump.Close();
    }
    dump.Field("sounds", Int(static_cast<int64_t>(world.GetSounds().size())));
    for (size_t index = 0; index < world.GetSounds().size(); ++index) {
        dump.Open("sound " + Int(static_cast<int64_t>(index)));
        WorldSound(dump, world.GetSounds()[index]);
        dump.Close();
    }
    dump.Field("effects", Int(static_cast<int64_t>(world.GetEffects().size())));
    for (size_t index = 0; index < world.GetEffects().size(); ++index) {
        dump.Open("effect " + Int(static_cast<int64_t>(index)));
        WorldEffect(dump, world.GetEffects()[index]);
        dump.Close();
    }
    // Having no tree and having an empty one are different results: the first prints "none", the
    // second "0 nodes, digest 811c9dc5".
    const std::vector<RSW_QUADNODE>& tree = world.GetQuadTree();
    dump.Field("quad tree", world.HasQuadTree()
                                ? Int(static_cast<int64_t>(tree.size())) + " nodes, digest " + QuadTreeDigest(tree)
                                : "none");
    return dump.Text();
}

// On success text is replaced and error is left as it was; on failure error is set and text keeps
// its former content. The caller must go by the return value, not by whether one of the strings is
// empty.
bool DumpResourceFile(const std::string& fileName, std::string& text, std::string& error) {
    const FileType* type = FindType(fileName);
    if (type == nullptr) {
        // The list is written by hand and repeats the extensions in FileTypes, so a new row there
        // needs its extension added here.
        error = "unknown file type (known: spr act pal imf rma rsm rsm2 bmp tga jpg png gif ebm gat str gnd rsw)";
        return false;
    }
    const std::unique_ptr<CRes> resource = type->make();
    // The folder of the type is put in front, so callers pass the name without it: "x.spr" is
    // loaded as sprite\x.spr. Load answers with a plain bool, so a missing file and a damaged one
    // end in the same message.
    if (!resource->Load(type->folder + fileName)) {
        error = "the file is missing or damaged";
        return false;
    }
    text = type->dump(*resource);
    return true;
}
