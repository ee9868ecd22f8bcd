// Grounds, ground attributes, worlds, models and skinned models.

#include <array>
#include <string>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTextureCache.h"
#include "FuzzTarget.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/SkinnedModelFile.h"
#include "platform/SkinnedModelFileRuntime.h"
#include "resource/C3dAnimModelRes.h"
#include "resource/C3dAttr.h"
#include "resource/C3dGrannyModelRes.h"
#include "resource/C3dModelResV1.h"
#include "resource/C3dModelResV2.h"
#include "resource/C3dWorldRes.h"
#include "resource/CGndRes.h"
#include "resource/CGrannyAnimStore.h"
#include "resource/CResourceCache.h"
#include "support/AnimModelWriter.h"
#include "support/GroundAttributeWriter.h"
#include "support/GroundMeshWriter.h"
#include "support/Model2Writer.h"
#include "support/ModelWriter.h"
#include "support/ScopedServices.h"
#include "support/SkinnedModelSamples.h"
#include "support/WorldFileWriter.h"

namespace fuzz {

namespace {


// The last row (or column) index a walk over a grid visits: one past the
// grid, unless the grid has no cells, where a huge declared other side would
// only make the walk slow.
int32_t WalkEnd(int32_t count, int32_t otherCount) { return otherCount == 0 ? 1 : count; }

// The models make textures: the process-wide device is opened on a small
// recording device for one load and everything it made is given back
// afterwards.
class ModelStage {
public:
    // The members are already initialised when this body runs, so the recording factory is
    // registered before Open. Open reports success as 0. A failed open is only remembered in
    // m_opened, and the caller's load still runs.
    ModelStage() {
        GetC3dDevice().SetCalibrationEnabled(false);
        m_opened = GetC3dDevice().Open(m_factory, DisplayModeDesc{32, 32, 32, 0}, 0) == 0;
    }
    ~ModelStage() {
        // Textures and cached resources are given back while the device is still open; releasing
        // the device first would leave them to be freed without it.
        CTextureCache::GetInstance().DeleteAllTextures();
        CResourceCache::GetInstance().ReleaseAll();
        // Release is paired with a successful Open only, while calibration is switched back on in
        // either case because the constructor switched it off unconditionally.
        if (m_opened) GetC3dDevice().Release();
        GetC3dDevice().SetCalibrationEnabled(true);
    }

    // A copy would run the teardown of the process-wide device a second time.
    ModelStage(const ModelStage&) = delete;
    ModelStage& operator=(const ModelStage&) = delete;

private:
    // Must stay above m_services, which takes its address. Members are destroyed in reverse order,
    // so the services go before the factory they point to.
    platform::RecordingRenderDeviceFactory m_factory;
    testkit::ScopedServices m_services{platform::Services{.renderDevices = &m_factory}};
    bool m_opened = false;
};

// --- ground mesh ---------------------------------------------------------

testkit::GroundMeshWriter GroundWithTilesAndSurfaces() {
    testkit::GroundMeshWriter writer(3, 2);
    writer.SetNameLength(16).AddTexture("grass.bmp").AddTexture("rock.bmp");
    // The two surfaces use lightmaps 1 and 0, so both seeds built on this ground have to add two
    // lightmaps. The second surface has texture index -1, which lies outside the two textures.
    writer.AddSurface({.u = {0, 1, 0, 1}, .v = {0, 0, 1, 1}, .textureIndex = 1, .lightmapIndex = 1});
    writer.AddSurface({.textureIndex = -1, .lightmapIndex = 0});
    for (int32_t y = 0; y < 2; ++y) {
        // x % 2 gives 0, 1, 0 along a row, so both surfaces are used. y - 1 gives -1 for the first
        // row and 0 for the second, which puts a negative index in the file as well.
        for (int32_t x = 0; x < 3; ++x) writer.SetTile(x, y, {1, 2, 3, 4}, x % 2, y - 1, 1);
    }
    return writer;
}

std::vector<Bytes> GroundSeeds() {
    // The two seeds share tiles and surfaces and differ in how lightmaps are stored: packed blocks
    // with entries here, raw 256-byte blocks under version 1.7 below.
    testkit::GroundMeshWriter packed = GroundWithTilesAndSurfaces();
    std::array<uint8_t, 64> ramp{};
    // The last value is 63 * 4 = 252, so the ramp fits a byte without wrapping.
    for (size_t k = 0; k < ramp.size(); ++k) ramp[k] = static_cast<uint8_t>(k * 4);
    packed.AddPackedBlock(ramp).AddPackedBlock({});
    packed.AddLightmapEntry(0, 1, 0, 1).AddLightmapEntry(1, 1, 1, 0);

    testkit::GroundMeshWriter raw = GroundWithTilesAndSurfaces();
    std::array<uint8_t, 256> lightmap{};
    lightmap[3] = 200;
    raw.SetVersion(1, 7).AddRawLightmap(lightmap).AddRawLightmap({});

    return {TextBytes(packed.Bytes()), TextBytes(raw.Bytes())};
}

// Loads, then reads every record through the accessors, which read the
// file's memory image directly.
bool LoadGround(const Bytes& bytes) {
    WriteDataFile("fuzz.gnd", bytes);
    CGndRes ground;
    if (!ground.Load("fuzz.gnd")) return false;
    // Each walk starts one before the first index and ends one past the last: with two textures it
    // asks for -1, 0, 1 and 2. The accessors have to cope with both outer indices.
    for (int32_t index = -1; index <= ground.GetTextureCount(); ++index) ground.GetTextureName(index);
    for (int32_t index = -1; index <= ground.GetSurfaceCount(); ++index) ground.GetSurface(index);
    CGndRes::Lightmap lightmap{};
    for (int32_t index = -1; index <= ground.GetLightmapCount(); ++index) ground.GetLightmap(index, lightmap);
    const int32_t width = ground.GetWidth();
    const int32_t height = ground.GetHeight();
    // For the 3 x 2 seed this is y from -1 to 2 and x from -1 to 3, 20 calls. With width 0 and a
    // huge height, WalkEnd cuts y to -1..1 and x to -1..0, so only 6 calls remain.
    for (int32_t y = -1; y <= WalkEnd(height, width); ++y) {
        for (int32_t x = -1; x <= WalkEnd(width, height); ++x) ground.GetTile(x, y);
    }
    return true;
}

// --- ground attributes ---------------------------------------------------

std::vector<Bytes> AttributeSeeds() {
    std::vector<Bytes> seeds;
    for (const uint8_t minor : {1, 2}) {
        testkit::GroundAttributeWriter writer(3, 2);
        // (2, 1) is the last cell of the 3 x 2 grid, and its heights run from negative to
        // positive.
        writer.SetVersion(1, minor).SetCell(1, 0, {1, 2, 3, 4}, 1).SetCell(2, 1, {-5, 0, 5, 0}, 5);
        seeds.push_back(TextBytes(writer.Bytes()));
    }
    return seeds;
}

// Loads, then asks for heights and cells over and just past the grid.
bool LoadAttributes(const Bytes& bytes) {
    WriteDataFile("fuzz.gat", bytes);
    C3dAttr attributes;
    if (!attributes.Load("fuzz.gat")) return false;
    const int32_t width = attributes.GetGridWidth();
    const int32_t height = attributes.GetGridHeight();
    for (int32_t y = -1; y <= WalkEnd(height, width); ++y) {
        for (int32_t x = -1; x <= WalkEnd(width, height); ++x) attributes.IsPassable(x, y);
    }
    float minimum = 0.0f;
    float maximum = 0.0f;
    // The corners reach one cell before the grid and one past it. The arguments go x before y, so
    // WalkEnd(width, height) comes first, and the walk limit also bounds this range for an empty
    // grid.
    attributes.GetHeightRange(-1, -1, WalkEnd(width, height), WalkEnd(height, width), minimum, maximum);
    const float cell = static_cast<float>(attributes.GetCellSize());
    // Offsets are world distances, not cell indices: one cell either side of the origin, the
    // origin itself, and two far points. Heights are asked along one diagonal and cell types along
    // the other.
    for (const float offset : {-1000.0f, -cell, 0.0f, cell, 1000.0f}) {
        attributes.GetHeight(offset, offset);
        attributes.GetCellTypeAt(offset, -offset);
    }
    return true;
}

// --- world ---------------------------------------------------------------

std::vector<Bytes> WorldSeeds() {
    const std::array<std::array<uint8_t, 2>, 9> versions = {
        {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 8}, {1, 9}, {2, 0}, {2, 2}}};
    std::vector<Bytes> seeds;
    // The content is the same for each version, so the seeds differ only in what the writer does
    // with the version numbers.
    for (const auto& [major, minor] : versions) {
        testkit::WorldFileWriter writer(major, minor);
        writer.Header().renderFlag = 1;
        // One record of each of the four kinds, so each kind's reading code is reached from the
        // unmodified seeds.
        writer.AddModel({.name = "tree", .modelFileName = "tree.rsm", .nodeName = "trunk"});
        writer.AddLightSource();
        writer.AddSound({.name = "bird", .waveFileName = "bird.wav", .cycle = 3.0f});
        writer.AddEffect({.name = "fire", .effectId = 47, .params = {1, 2, 3, 4}});
        seeds.push_back(TextBytes(writer.Bytes()));
    }
    return seeds;
}

// Unlike the model loaders, this one opens no ModelStage; only the world file itself is loaded.
bool LoadWorld(const Bytes& bytes) {
    WriteDataFile("fuzz.rsw", bytes);
    C3dWorldRes world;
    return world.Load("fuzz.rsw");
}

// --- models of version 1 -------------------------------------------------

testkit::ModelNodeV1 ModelNode(const std::string& name, const std::string& parent) {
    testkit::ModelNodeV1 node;
    node.name = name;
    node.parentName = parent;
    node.textureIndices = {0, 1};
    node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    node.texVertices = {{0xFF102030, 0.0f, 0.0f}, {0x80FFFFFF, 1.0f, 0.5f}};
    // The first triple of a face stays within the four vertices (0 to 3) and the second within the
    // two texture vertices (0 and 1). Changing either list means checking these indices too.
    node.faces = {testkit::ModelFace{{1, 3, 2}, {1, 1, 0}, 1, 1, 4},
                  testkit::ModelFace{{0, 1, 2}, {0, 1, 0}, 0, 0, 2}};
    // The last key is at 40, the animation length that ModelSeeds sets.
    node.rotKeys = {{0, {0, 0, 0, 1}}, {40, {0, 1, 0, 0}}};
    return node;
}

std::vector<Bytes> ModelSeeds() {
    std::vector<Bytes> seeds;
    for (const uint8_t minor : {1, 2, 3, 4, 5}) {
        testkit::ModelWriter writer;
        writer.SetVersion(1, minor).SetAnimLength(40).SetShadeType(2).SetAlpha(200);
        // Two textures are needed because each node refers to indices 0 and 1.
        writer.AddTexture("wall.bmp").AddTexture("intro.bik").SetMainNode("root");
        // The parent is linked by name: "child" names "root", and "root" has an empty parent and
        // is also the main node.
        writer.AddNode(ModelNode("root", "")).AddNode(ModelNode("child", "root"));
        writer.AddVolumeBox({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 1});
        seeds.push_back(TextBytes(writer.Bytes()));
    }
    return seeds;
}

bool LoadModel(const Bytes& bytes) {
    WriteDataFile("model/fuzz.rsm", bytes);
    // Declared before the model, so the device is open during the load and is closed only after
    // the model has been destroyed.
    ModelStage stage;
    C3dModelResV1 model;
    const bool loaded = model.Load("model\\fuzz.rsm");
    // Reset lets go of what the model holds before the stage deletes the textures and the cached
    // resources.
    model.Reset();
    return loaded;
}

// --- models of version 2 -------------------------------------------------

testkit::Model2Node Model2Node(const std::string& name, const std::string& parent, uint8_t minor) {
    testkit::Model2Node node;
    node.name = name;
    node.parent = parent;
    // Minor version 3 carries texture names in the node itself. The others carry indices into the
    // file's texture list, which Model2Seeds fills for just those versions; the two conditions
    // must stay in step.
    if (minor == 3) {
        node.textureNames = {"wall.bmp", "roof.bmp"};
    } else {
        node.textureIndices = {1, 0};
    }
    // Nine values with 1, 2, 3 on the diagonal, then 10, 20, 30. The differing numbers make a
    // mixed-up order visible.
    node.matrix = {1, 0, 0, 0, 2, 0, 0, 0, 3, 10, 20, 30};
    node.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    node.texVertices = {{0xFF102030, 0.0f, 0.5f}, {0x80FFFFFF, 1.0f, 0.25f}, {0xFFFFFFFF, 0.5f, 1.0f}};
    node.faces = {testkit::Model2Face{{1, 3, 2}, {0, 1, 2}, 1, 1, {4, 8}, {}},
                  testkit::Model2Face{{0, 1, 2}, {2, 1, 0}, 0, 0, {}, {}}};
    node.scaleKeys = {C3dVecKey{0, 1, 1, 1, 0}, C3dVecKey{10, 2, 2, 2, 7}};
    node.rotKeys = {C3dRotKey{5, 0, 0, 0.5f, 0.5f}};
    node.posKeys = {C3dVecKey{3, -1, -2, -3, 9}};
    node.texAnims = {testkit::Model2TexAnim{1, {{0, {C3dTexAnimKey{0, 0.5f}, C3dTexAnimKey{10, 1.0f}}}}}};
    return node;
}

std::vector<Bytes> Model2Seeds() {
    std::vector<Bytes> seeds;
    for (const uint8_t minor : {1, 2, 3}) {
        testkit::Model2Writer writer(minor);
        writer.SetHeader(90, 2, 200, 15.0f);
        // The two names added here are what the node indices {1, 0} refer to.
        if (minor != 3) writer.AddTexture("wall.bmp").AddTexture("roof.bmp");
        writer.AddRoot("base").AddRoot("flag");
        writer.AddNode(Model2Node("base", "", minor)).AddNode(Model2Node("flag", "base", minor));
        testkit::Model2VolumeBox box;
        // Gives 0.5, 1.5, 2.5 and so on, so no two values of the box are equal.
        for (size_t i = 0; i < box.values.size(); ++i) box.values[i] = static_cast<float>(i) + 0.5f;
        box.flag = 6;
        writer.AddVolumeBox(box);
        seeds.push_back(TextBytes(writer.Bytes()));
    }
    return seeds;
}

bool LoadModel2(const Bytes& bytes) {
    WriteDataFile("model/fuzz.rsm2", bytes);
    // The same order as in LoadModel: stage before model, and Reset before the stage is torn down.
    ModelStage stage;
    C3dModelResV2 model;
    const bool loaded = model.Load("model\\fuzz.rsm2");
    model.Reset();
    return loaded;
}

// --- animated models -----------------------------------------------------

testkit::AnimModelNode AnimNode(const std::string& name, const std::string& parent, bool shared) {
    testkit::AnimModelNode node;
    node.name = name;
    node.parent = parent;
    node.textureIndices = {1, 0};
    // Two frames of three vertices; the second is the first moved to z = 5. The number of frames
    // has to match the SetFrameCount(2) in AnimModelSeeds.
    node.vertexFrames = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}};
    node.sharedTexVertices = shared;
    const std::vector<C3dTexVertex> texVertices = {{0xFF000001, 0, 0}, {0xFF000002, 1, 0}};
    node.texVertexFrames = {texVertices};
    // Shared texture vertices are stored as one frame for the whole node. Without sharing there is
    // one per vertex frame, so a second is added to make two.
    if (!shared) node.texVertexFrames.push_back(texVertices);
    node.faces = {C3dAnimFace{{0, 1, 2}, {0, 1, 1}, 1, 0, 1, 7}};
    return node;
}

std::vector<Bytes> AnimModelSeeds() {
    std::vector<Bytes> seeds;
    for (const uint8_t minor : {1, 2, 3}) {
        testkit::AnimModelWriter writer(1, minor);
        writer.SetHeaderFloats(2.5f, {1, 2, 3}).SetThirdHeaderValue(77).SetHeaderValues(11, 12);
        writer.SetFrameCount(2).AddTexture("skin.bmp").AddTexture("cloth.bmp").SetMainNode("body");
        // "body" shares its texture vertices and "arm" does not, so each file holds both layouts.
        writer.AddNode(AnimNode("body", "", true)).AddNode(AnimNode("arm", "body", false));
        seeds.push_back(TextBytes(writer.Bytes()));
    }
    return seeds;
}

bool LoadAnimModel(const Bytes& bytes) {
    WriteDataFile("model/fuzz.rsx", bytes);
    ModelStage stage;
    C3dAnimModelRes model;
    const bool loaded = model.Load("model\\fuzz.rsx");
    model.Reset();
    return loaded;
}

// --- skinned models ------------------------------------------------------

std::vector<Bytes> SkinnedSeeds() {
    const platform::SkinnedModelFile full = testkit::SmallSkinnedModelFile();
    platform::SkinnedModelFile bare;
    // The bare file keeps the skeletons and the first mesh but drops that mesh's materials and
    // groups, which covers the empty lists. It needs the sample to have at least one mesh.
    bare.skeletons = full.skeletons;
    bare.meshes = {full.meshes[0]};
    bare.meshes[0].materials.clear();
    bare.meshes[0].groups.clear();
    bare.models.push_back({"stick", 0, {0}});
    return {full.Write(), bare.Write()};
}

// Parses straight from memory, without a data file or a device. The error text is discarded; only
// whether a file came back counts.
bool ReadSkinned(const Bytes& bytes) {
    std::string error;
    return platform::SkinnedModelFile::Read(bytes.data(), bytes.size(), error).has_value();
}

// The game's loader of skinned models on the real runtime: it reads the file
// itself and builds its instance, textures and meshes from what the runtime
// accepted.
bool LoadSkinnedModel(const Bytes& bytes) {
    WriteDataFile("model/3dmob/m_3.gr2", bytes);
    // Declared before the services that point to it, so it is destroyed after them.
    platform::SkinnedModelFileRuntime runtime;
    testkit::ScopedServices services{platform::Services{.skinnedModels = &runtime}};
    ModelStage stage;
    bool loaded = false;
    {
        // The inner block ends the model's life before the animation store is destroyed, and while
        // the runtime, the services and the device still exist.
        C3dGrannyModelRes model;
        loaded = model.Load("model\\3dmob\\m_3.gr2");
        model.Reset();
    }
    // The store is process-wide; destroying it keeps animations of one input from being found by
    // the next.
    CGrannyAnimStore::DestroyInstance();
    return loaded;
}

}  // namespace

// "mvsk" and "gr2" share their seeds but not their path: the first runs only the parser, the
// second the game's loader on top of the runtime.
std::vector<FuzzTarget> WorldAndModelTargets() {
    return {
        {"gnd", GroundSeeds, LoadGround},    {"gat", AttributeSeeds, LoadAttributes},
        {"rsw", WorldSeeds, LoadWorld},      {"rsm", ModelSeeds, LoadModel},
        {"rsm2", Model2Seeds, LoadModel2},   {"rsx", AnimModelSeeds, LoadAnimModel},
        {"mvsk", SkinnedSeeds, ReadSkinned}, {"gr2", SkinnedSeeds, LoadSkinnedModel},
    };
}

}  // namespace fuzz
