#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SkinnedModelRuntime.h"

class CTexture;

// A texture of a skinned model file: the texture's file name and the texture
// made from its image, or none when the image could not be used.
struct GrannyTextureRecord {
    std::string name;
    std::unique_ptr<CTexture> texture;

    GrannyTextureRecord();
    ~GrannyTextureRecord();
    GrannyTextureRecord(GrannyTextureRecord&&) noexcept;
    GrannyTextureRecord& operator=(GrannyTextureRecord&&) noexcept;
};

// One mesh of an instantiated model, prepared for drawing.
struct GrannyMeshRecord {
    const platform::SkinnedMesh* mesh = nullptr;
    platform::SkinnedMeshBinding* binding = nullptr;
    platform::SkinnedMeshDeformer* deformer = nullptr;  // none for a rigid mesh
    std::vector<uint16_t> indices;
    int32_t vertexCount = 0;
    // False when an index names a vertex the mesh does not have: such a mesh
    // is never handed out for drawing.
    bool indicesValid = true;
    // The rigid mesh's vertices in the drawing layout; empty for a skinned one.
    std::vector<platform::SkinnedVertex> rigidVertices;
    // Per material binding of the mesh, its texture record or none.
    std::vector<const GrannyTextureRecord*> materialTextures;
};

// The first model of a file, instantiated: the model instance, its world
// pose and one record per mesh binding of the model.
struct GrannyInstanceRecord {
    platform::SkinnedModelInstance* instance = nullptr;
    platform::SkinnedWorldPose* worldPose = nullptr;
    int32_t boneCount = 0;  // of the world pose
    std::vector<GrannyMeshRecord> meshes;
};

// What building an instance record raises: the largest bone count and the
// largest deform size in bytes (vertex count x 32 of a skinned mesh).
struct GrannyInstanceLimits {
    int32_t largestBoneCount = 0;
    int32_t largestDeformSize = 0;
};

// Instantiates `model` (none gives a record without an instance or meshes):
// a world pose of the skeleton's bone count and, per mesh binding, the mesh,
// its binding to the instance's skeleton, its index list, and either a copy
// of its vertices (rigid, when `copyRigidVertices`) or a deformer (skinned;
// "Granny didn't find a matching deformer ..." when none can be made).
std::unique_ptr<GrannyInstanceRecord> CreateGrannyInstance(const platform::SkinnedModel* model,
                                                           bool copyRigidVertices,
                                                           GrannyInstanceLimits& limits);
// Frees everything the record holds through the runtime and empties it.
void FreeGrannyInstance(GrannyInstanceRecord& record);

// The process-wide store of the skinned models' animations. Each animation
// lives in a file of its own; the store loads it on first use and keeps it
// for the rest of the run. Entries are addressed by a model number (0 to 9)
// and an animation index (0 "stand", 1 "move", 2 "attack", 3 "dead",
// 4 "damage").
//
// Animation files are found by these rules: index 0 is the file
// "model\3dmob\<job name>" of the model number's job id; the others are
// "model\3dmob_bone\<model number>_<animation name>.gr2". Loading a file
// reads it twice: once as the store's current file (its first model is
// instanced and kept until the next load) and once for the animation that
// the table keeps.
class CGrannyAnimStore {
public:
    static constexpr int32_t kModelNumbers = 10;
    static constexpr int32_t kAnimationIndices = 5;
    static constexpr float kFieldValue = 1920.0f;

    // Gives the job name of a job id and sex (-1 for the player's own). Until
    // start-up installs one, every job name is empty, so animation index 0
    // finds no file.
    using JobNameProvider = std::function<std::string(int32_t jobId, int32_t sex)>;

    // The one store, made on first use.
    static CGrannyAnimStore& GetInstance();
    // Frees the store and everything it loaded (the files, the animations,
    // the instance record and the local pose) through the runtime, which must
    // still be installed. The next GetInstance makes a fresh, empty store.
    // Shut-down calls it; tests call it to start from an empty store.
    static void DestroyInstance();

    static void SetJobNameProvider(JobNameProvider provider);

    CGrannyAnimStore(const CGrannyAnimStore&) = delete;
    CGrannyAnimStore& operator=(const CGrannyAnimStore&) = delete;

    // Does nothing; start-up calls it before the first load.
    void Init();
    // The animation of (model number, animation index), loading its file on
    // the first request; none outside 0..9 and 0..4, when the file is missing
    // or its load fails (the next request tries again). Model number 1 never
    // loads a file.
    const platform::SkinnedAnimation* GetAnimation(int32_t modelNumber, int32_t animationIndex);
    // Loads the file `path` as the store's current file and stores its
    // animation at (model number, animation index); false on failure.
    bool LoadFile(const std::string& path, int32_t modelNumber, int32_t animationIndex);
    // The single animation of the file `name` (cut at its first '.', in place)
    // + `suffix` + ".gr2", read anew; none when it cannot be read, when
    // `record` has no model instance or the file holds other than one
    // animation.
    const platform::SkinnedAnimation* LoadAnimation(const GrannyInstanceRecord* record, std::string& name,
                                                    const std::string& suffix);
    // Frees the instance record of the current file.
    void FreeInstance();

    // The path built by the last GetAnimation (empty when it built none).
    const std::string& GetPath() const { return m_path; }
    // The current file's name, without its extension after a load.
    const std::string& GetFileName() const { return m_fileName; }
    const GrannyInstanceRecord* GetInstanceRecord() const { return m_instance.get(); }
    int32_t GetTextureCount() const { return m_textureCount; }
    int32_t GetModelCount() const { return m_modelCount; }
    int32_t GetLargestBoneCount() const { return m_limits.largestBoneCount; }
    int32_t GetLargestDeformSize() const { return m_limits.largestDeformSize; }
    int32_t GetDeformFlag() const { return m_deformFlag; }
    float GetFieldValue() const { return m_fieldValue; }
    // The stored entry, without loading; none outside the table.
    const platform::SkinnedAnimation* GetStoredAnimation(int32_t modelNumber, int32_t animationIndex) const;

private:
    CGrannyAnimStore() = default;
    ~CGrannyAnimStore();

    // The path of an entry's file; empty when there is none to look for.
    static std::string BuildPath(int32_t modelNumber, int32_t animationIndex);
    // Reads a file through CFile; null when it does not open or is no file.
    static platform::SkinnedFile* ReadFile(const std::string& path);
    static void FreeLoadSections(platform::SkinnedFile* file);
    // Instances the file's first model as the current instance record.
    void ReplaceInstance(platform::SkinnedFile* file, const platform::SkinnedFileInfo& info);

    float m_fieldValue = 0.0f;
    platform::SkinnedFile* m_file = nullptr;  // the current file, backing m_instance
    int32_t m_textureCount = 0;
    int32_t m_modelCount = 0;
    std::unique_ptr<GrannyInstanceRecord> m_instance;
    GrannyInstanceLimits m_limits;
    platform::SkinnedLocalPose* m_localPose = nullptr;
    int32_t m_deformFlag = 0;
    std::string m_fileName;
    std::string m_path;
    const platform::SkinnedAnimation* m_animations[kModelNumbers][kAnimationIndices] = {};
    // The second copies that the stored animations live in.
    std::vector<platform::SkinnedFile*> m_animationFiles;
};
