#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// The header fields of a world file; each is written only in the versions
// that carry it.
struct WorldFileHeader {
    uint8_t renderFlag = 0;
    std::string firstName = "first";
    std::string groundFileName = "map.gnd";
    std::string attributeFileName = "map.gat";
    std::string fourthName = "fourth";
    float waterLevel = 0.0f;
    int32_t waterType = 0;
    float waveHeight = 1.0f;
    float waveSpeed = 2.0f;
    float wavePitch = 50.0f;
    int32_t waterAnimationSpeed = 3;
    int32_t lightLongitude = 45;
    int32_t lightLatitude = 45;
    std::array<float, 3> diffuse{1.0f, 1.0f, 1.0f};
    std::array<float, 3> ambient{0.3f, 0.3f, 0.3f};
    int32_t unusedValue = 0;
    std::array<int32_t, 4> groundExtent{-500, 500, -500, 500};
};

struct WorldModelRecord {
    std::string name{};  // written from version 1.3
    std::string modelFileName{};
    std::string nodeName{};
    std::array<float, 3> position{};
    std::array<float, 3> rotation{};
    std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
    int32_t animationType = 0;    // from version 1.3
    float animationSpeed = 1.0f;  // from version 1.3
    int32_t furtherValue = 0;     // from version 1.3
};

struct WorldSoundRecord {
    std::string name{};
    std::string waveFileName{};
    std::array<float, 3> position{};
    float volume = 1.0f;
    int32_t width = 0;
    int32_t height = 0;
    float range = 0.0f;
    float cycle = 0.0f;  // written from version 2.0
};

struct WorldEffectRecord {
    std::string name{};
    std::array<float, 3> position{};
    int32_t effectId = 0;
    float emissionInterval = 0.0f;
    std::array<int32_t, 4> params{};
};

// Writes world (".rsw") files in code, each field only in the versions that
// carry it. Names longer than their field are cut to the field without a
// zero. Quad tree node i is written with its twelve floats i * 12 + 0 ..
// i * 12 + 11 (maximum, minimum, half size, centre) unless set.
//
//   WorldFileWriter writer(2, 1);
//   writer.Header().waterLevel = -3.0f;
//   writer.AddModel({.modelFileName = "tree.rsm"});
//   WriteDiskFile(folder.File("data/map.rsw"), writer.Bytes());
class WorldFileWriter {
public:
    static constexpr int32_t kQuadTreeNodeCount = 1365;

    WorldFileWriter(uint8_t major, uint8_t minor);

    WorldFileWriter& SetSignature(const std::string& signature);
    WorldFileHeader& Header() { return m_header; }

    WorldFileWriter& AddModel(const WorldModelRecord& model);
    WorldFileWriter& AddLightSource();
    WorldFileWriter& AddSound(const WorldSoundRecord& sound);
    WorldFileWriter& AddEffect(const WorldEffectRecord& effect);
    // An object of a type without a record: only the type is written.
    WorldFileWriter& AddBareType(int32_t type);
    // The object count written in place of the real one.
    WorldFileWriter& DeclareObjectCount(int32_t count);
    WorldFileWriter& SetQuadTreeNode(int32_t index, const std::array<float, 12>& values);

    // The file's bytes.
    std::string Bytes() const;

private:
    bool IsAtLeast(uint8_t major, uint8_t minor) const;

    uint8_t m_major;
    uint8_t m_minor;
    std::string m_signature = "VRSW";
    WorldFileHeader m_header;
    std::vector<std::vector<uint8_t>> m_objects;  // each with its type
    std::optional<int32_t> m_declaredObjectCount;
    std::vector<std::array<float, 12>> m_quadTree;
};

}  // namespace testkit
