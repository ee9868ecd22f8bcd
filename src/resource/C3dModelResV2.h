#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/C3dKeyTracks.h"
#include "3dlib/C3dMath.h"
#include "platform/ByteStream.h"
#include "resource/C3dModelRes.h"

// A node of a second-format model: its mesh (vertices as stored), the matrix
// that places it, its scale, rotation and position key tracks and, from
// minor 3 on, texture-coordinate animations by texture slot.
class C3dNodeResV2 : public C3dNodeRes {
public:
    C3dMatrix m_matrix;
    std::vector<C3dVecKey> m_scaleKeys;
    std::vector<C3dRotKey> m_rotKeys;
    std::vector<C3dVecKey> m_posKeys;
    std::map<int32_t, C3dTexAnimTrack> m_texAnims;
};

// A model of the second format (".rsm2" files).
//
// Layout (little-endian, packed): "VRSM", major version 2, minor version 1
// to 3 (one byte each); animation length in frames and shade type (int32),
// alpha (byte), frames per second (float32). Minors 1 and 2 then list the
// model's texture names; every minor then has the root names, the nodes and
// the 232-byte volume boxes, each list led by an int32 count. A string is an
// int32 length followed by that many bytes. Minor 1 stores 24-byte faces,
// minors 2 and 3 faces of their own length with any number of smoothing
// groups; minor 3 names each node's textures directly and adds texture
// animations.
class C3dModelResV2 : public C3dModelRes {
public:
    static constexpr uint8_t kMajorVersion = 2;
    static constexpr uint8_t kOldestMinorVersion = 1;
    static constexpr uint8_t kNewestMinorVersion = 3;

    C3dModelResV2() = default;

    std::unique_ptr<CRes> Clone() override;
    // Reads a second-format file. A file that does not open gives false
    // without a box. A wrong signature, a version other than 2.1 to 2.3 or a
    // damaged file (data ending early, a count or index outside its list)
    // shows an "Error" box and gives false; the model keeps what it read
    // until Reset.
    bool Load(const std::string& name) override;

    float GetFramesPerSecond() const { return m_framesPerSecond; }
    int32_t GetAnimLength() const { return m_animLength; }

private:
    // The body readers: everything after the two version bytes. False when
    // the data is damaged.
    bool LoadMinor1(platform::ByteReader& reader);
    bool LoadMinor2(platform::ByteReader& reader);
    bool LoadMinor3(platform::ByteReader& reader);

    // The parts the body readers share, in file order.
    bool ReadHeader(platform::ByteReader& reader);
    bool ReadRootNames(platform::ByteReader& reader);
    bool ReadNodes(platform::ByteReader& reader, uint8_t minor, const std::vector<std::string>& textureNames);
    bool ReadNode(platform::ByteReader& reader, uint8_t minor, const std::vector<std::string>& textureNames,
                  C3dNodeResV2& node);
    bool ReadNodeTextures(platform::ByteReader& reader, uint8_t minor,
                          const std::vector<std::string>& textureNames, C3dNodeResV2& node);
    bool ReadMesh(platform::ByteReader& reader, uint8_t minor, const C3dNodeResV2& node, C3dMesh& mesh);
    static bool ReadTexAnims(platform::ByteReader& reader, C3dNodeResV2& node);
    bool ReadVolumeBoxes(platform::ByteReader& reader);

    float m_framesPerSecond = 0.0f;
    int32_t m_animLength = 0;
};
