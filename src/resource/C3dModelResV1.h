#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dKeyTracks.h"
#include "platform/ByteStream.h"
#include "resource/C3dModelRes.h"

class CResourceCache;

// A node of a first-format model: its mesh (already moved by the node's
// offset matrix), its placement as position, axis-angle rotation and scale,
// and its rotation key track.
class C3dNodeResV1 : public C3dNodeRes {
public:
    C3dVector m_position;
    C3dVector m_rotationAxis;
    float m_rotationAngle = 0.0f;
    C3dVector m_scale;
    std::vector<C3dPosKey> m_posKeys;  // the file format has none
    std::vector<C3dRotKey> m_rotKeys;
};

// A model of the first format (".rsm" files).
//
// Layout (little-endian, packed): "VRSM", major version 1, minor version 0
// to 5 (one byte each), animation length and shade type (int32), the alpha
// byte from minor 4 on, 16 reserved bytes; the texture names (count, 40 bytes
// each), the main node name (40 bytes), the nodes (count, records) and the
// volume boxes (count; records of 40 bytes from minor 3, 36 bytes in minor 2,
// none before). Minor 1 stores texture vertices without colour and faces
// without a smoothing group.
class C3dModelResV1 : public C3dModelRes {
public:
    // Length of every fixed name field of the file.
    static constexpr size_t kNameLength = 40;
    static constexpr uint8_t kMajorVersion = 1;
    static constexpr uint8_t kNewestMinorVersion = 5;

    C3dModelResV1() = default;

    std::unique_ptr<CRes> Clone() override;
    // Reads a first-format file. A file that does not open gives false
    // without a box. A wrong signature, an unsupported version or a damaged
    // file (data ending early, an index outside its list) shows an "Error"
    // box and gives false; the model keeps what it read until Reset.
    bool Load(const std::string& name) override;

    int32_t GetAnimLength() const { return m_animLength; }

private:
    // Each reader answers false when the data ends early or an index or
    // count does not fit the file.
    bool ReadHeader(platform::ByteReader& reader, uint8_t minor);
    bool ReadBody(platform::ByteReader& reader, uint8_t minor);
    bool ReadTextureNames(platform::ByteReader& reader, std::vector<std::string>& textureNames);
    bool ReadNode(platform::ByteReader& reader, uint8_t minor, const std::vector<std::string>& textureNames);
    bool ReadVolumeBoxes(platform::ByteReader& reader, uint8_t minor);
    // Shows the damaged-file box for `name` and answers false.
    static bool ReportDamaged(const std::string& name);

    int32_t m_animLength = 0;
};

// Registers the first-format prototype under "rsm" with the folder "model\".
void RegisterModelResV1Type(CResourceCache& cache);
