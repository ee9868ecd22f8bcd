#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "platform/ByteStream.h"
#include "resource/CRes.h"

// A 3D model placed on the map.
struct RSW_MODEL {
    std::string name;           // empty before version 1.3
    std::string modelFileName;  // the model file, below the model folder
    std::string nodeName;       // the node the instance starts at
    C3dVector position;
    C3dVector rotation;
    C3dVector scale;
    int32_t animationType = 0;  // 1 plays once, 2 loops
    int32_t furtherValue = 0;
    float animationSpeed = 1.0f;
};

// An ambient sound emitter of the map.
struct RSW_SOUND {
    std::string name;
    std::string waveFileName;
    C3dVector position;
    float volume = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
    float range = 0.0f;
    float cycle = 4.0f;  // seconds between repeats
};

// An ambient effect of the map.
struct RSW_EFFECT {
    std::string name;
    C3dVector position;
    int32_t effectId = 0;
    float emissionInterval = 0.0f;
    std::array<int32_t, 4> params{};
};

// One node of the stored scene quad tree: its bounding volume.
struct RSW_QUADNODE {
    C3dVector maximum;
    C3dVector minimum;
    C3dVector halfSize;
    C3dVector centre;
};

// The world file of a map (".rsw"): the names of its ground mesh and ground
// attribute files, the water and sun-light parameters, the ground extent,
// the placed models, sounds and effects and, from version 2.1, the bounding
// volumes of the scene quad tree. Loading it also hands the light colours
// to the map environment.
//
// File layout (little-endian): "VRSW", major and minor version, then the
// header fields present in the version (see Load), the object count and the
// objects (an int32 type and its record each), then the quad tree.
class C3dWorldRes : public CRes {
public:
    // The stored quad tree: a root and five levels of four children, in
    // pre-order (a node, then the subtrees of its four children in order).
    static constexpr int32_t kQuadTreeDepth = 5;
    static constexpr int32_t kQuadTreeNodeCount = 1365;

    C3dWorldRes() = default;

    std::unique_ptr<CRes> Clone() override;
    // Reads the world from the file `name`. A missing file gives false
    // without a message; a wrong signature ("Invalid Format"), an
    // unsupported version and a damaged file (cut short, a count past the
    // data, an unknown object type) show an "Error" box and give false. A
    // failed load leaves the lists and the quad tree empty and the map
    // environment untouched.
    bool Load(const std::string& name) override;
    // Empties the three lists and drops the quad tree; names and parameters stay.
    void Reset() override;

    const std::vector<RSW_MODEL>& GetModels() const { return m_models; }
    const std::vector<RSW_EFFECT>& GetEffects() const { return m_effects; }
    const std::vector<RSW_SOUND>& GetSounds() const { return m_sounds; }
    // True when the file carried a quad tree (version 2.1 and later).
    bool HasQuadTree() const { return !m_quadTree.empty(); }
    // The stored quad tree's nodes in pre-order; empty when there is none.
    const std::vector<RSW_QUADNODE>& GetQuadTree() const { return m_quadTree; }

    const std::string& GetGroundFileName() const { return m_groundFileName; }
    const std::string& GetAttributeFileName() const { return m_attributeFileName; }
    const std::string& GetFourthName() const { return m_fourthName; }

    float GetWaterLevel() const { return m_waterLevel; }
    int32_t GetWaterType() const { return m_waterType; }
    float GetWaveHeight() const { return m_waveHeight; }
    float GetWaveSpeed() const { return m_waveSpeed; }
    float GetWavePitch() const { return m_wavePitch; }
    int32_t GetWaterAnimationSpeed() const { return m_waterAnimationSpeed; }

    int32_t GetLightLongitude() const { return m_lightLongitude; }
    int32_t GetLightLatitude() const { return m_lightLatitude; }
    const C3dVector& GetLightDirection() const { return m_lightDirection; }
    const std::array<float, 3>& GetDiffuse() const { return m_diffuse; }
    const std::array<float, 3>& GetAmbient() const { return m_ambient; }

    uint8_t GetMajorVersion() const { return m_majorVersion; }
    uint8_t GetMinorVersion() const { return m_minorVersion; }
    // The ground extent as stored: four int32 (default -500, 500, -500, 500).
    const std::array<int32_t, 4>& GetGroundExtent() const { return m_groundExtent; }
    // The renderer's two-pass alpha switch; 0 unless the file carries it (version 2.2).
    uint8_t GetRenderFlag() const { return m_renderFlag; }

private:
    // True when the file's version is at least major.minor.
    bool IsAtLeast(uint8_t major, uint8_t minor) const;
    // The parts of the file after the version bytes; false for a damaged file.
    bool ReadHeader(platform::ByteReader& reader);
    bool ReadWater(platform::ByteReader& reader);
    bool ReadLight(platform::ByteReader& reader);
    bool ReadObjects(platform::ByteReader& reader, const std::string& name);
    bool ReadModel(platform::ByteReader& reader);
    bool ReadSound(platform::ByteReader& reader);
    bool ReadEffect(platform::ByteReader& reader);
    bool ReadQuadTree(platform::ByteReader& reader);
    // Sets the header fields to their values for a file without them.
    void SetDefaults();
    void ComputeLightDirection();
    // Gives the light colours to the map environment.
    void ApplyLightToMapEnvironment() const;

    std::vector<RSW_MODEL> m_models;
    std::vector<RSW_EFFECT> m_effects;
    std::vector<RSW_SOUND> m_sounds;
    std::vector<RSW_QUADNODE> m_quadTree;

    std::string m_groundFileName;
    std::string m_attributeFileName;
    std::string m_fourthName;

    float m_waterLevel = 0.0f;
    int32_t m_waterType = 0;
    float m_waveHeight = 1.0f;
    float m_waveSpeed = 2.0f;
    float m_wavePitch = 50.0f;
    int32_t m_waterAnimationSpeed = 3;

    int32_t m_lightLongitude = 45;
    int32_t m_lightLatitude = 45;
    C3dVector m_lightDirection;
    std::array<float, 3> m_diffuse{1.0f, 1.0f, 1.0f};
    std::array<float, 3> m_ambient{0.3f, 0.3f, 0.3f};

    uint8_t m_majorVersion = 0;
    uint8_t m_minorVersion = 0;
    std::array<int32_t, 4> m_groundExtent{-500, 500, -500, 500};
    uint8_t m_renderFlag = 0;
};

class CResourceCache;
// Registers the world file loader for the extension "rsw" (no folder).
void RegisterWorldResType(CResourceCache& cache);
