#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/C3dMesh.h"
#include "resource/CRes.h"

class C3dModelRes;
class CNamedMovieList;
class CTexture;

// A box that blocks the camera's sight or marks a model's volume. The
// loaders fill size, position, rotation and flag; the instance computes the
// corners and the two matrices.
struct C3dVolumeBox {
    C3dVector size;      // half extents along x, y and z
    C3dVector position;  // centre
    C3dVector rotation;  // about x, y and z, in degrees
    std::array<C3dVector, 8> corners{};
    C3dMatrix matrix;
    C3dMatrix secondMatrix;
    int32_t flag = 0;
};

// One node of a model resource: a named mesh with its textures, placed in a
// tree by its parent's name. The model owns every node; a node's children
// list only points at nodes of the model's node list.
class C3dNodeRes {
public:
    C3dNodeRes() = default;
    // Gives back the use of each texture (which unloads a texture nobody
    // else holds) and destroys the mesh.
    virtual ~C3dNodeRes();

    C3dNodeRes(const C3dNodeRes&) = delete;
    C3dNodeRes& operator=(const C3dNodeRes&) = delete;

    // Appends a texture slot holding one use of `texture` (null stays an
    // empty slot that holds nothing).
    void AddTexture(CTexture* texture);

    std::string m_name;
    std::string m_parentName;  // empty for a root node
    C3dModelRes* m_owner = nullptr;
    C3dNodeRes* m_parent = nullptr;
    std::vector<C3dNodeRes*> m_children;
    std::vector<CTexture*> m_textures;  // one per texture slot
    std::unique_ptr<C3dMesh> m_mesh;
    uint8_t m_alpha = 255;
};

// A 3D model file loaded into memory: a flat list of nodes, the names of the
// nodes where instances start their node trees, the meshes by node name, the
// volume boxes and a few model-wide settings. Each file format derives its
// own class with its own Load. The resource is never animated or drawn; the
// instances read it.
class C3dModelRes : public CRes {
public:
    C3dModelRes() = default;
    // Frees the nodes and boxes still held (Reset frees them earlier).
    ~C3dModelRes() override;

    // The base knows no format.
    bool Load(const std::string& name) override;
    // Deletes every node and volume box and empties the node list, the root
    // names, the mesh map and the video texture list. Major version, shade
    // type, alpha and file name keep their values.
    void Reset() override;

    // The first node in file order whose name equals `name` exactly; null when none.
    C3dNodeRes* FindNode(const std::string& name) const;
    // Calls `function` once with each root name, in order.
    void ForEachRootName(const std::function<void(const std::string&)>& function) const;
    // Hands a placement's world position to the movie of each video texture
    // name, in list order, opening the movie in `movies` when needed. A null
    // list (no game mode or no world) does nothing.
    void PlaceVideoTextures(CNamedMovieList* movies, float x, float y, float z) const;

    int32_t GetMajorVersion() const { return m_majorVersion; }
    const std::vector<std::unique_ptr<C3dNodeRes>>& GetNodes() const { return m_nodes; }
    const std::vector<std::string>& GetRootNames() const { return m_rootNames; }
    // The mesh of the last node bearing `name`; null when none.
    C3dMesh* FindMesh(const std::string& name) const;
    const std::map<std::string, C3dMesh*>& GetMeshByName() const { return m_meshByName; }
    const std::vector<std::unique_ptr<C3dVolumeBox>>& GetVolumeBoxes() const { return m_volumeBoxes; }
    const std::string& GetFileName() const { return m_fileName; }
    int32_t GetShadeType() const { return m_shadeType; }
    uint8_t GetAlpha() const { return m_alpha; }
    const std::vector<std::string>& GetVideoTextures() const { return m_videoTextures; }

protected:
    // Appends a node and makes its mesh the one of its name.
    void AddNode(std::unique_ptr<C3dNodeRes> node);
    // Sets the parent and children links of every node that names a parent
    // found by FindNode; the others stay without a parent, and so does a
    // node whose link would close a loop.
    void LinkNodes();
    // True when `ancestor` is `node` or lies on its parent chain.
    static bool IsAncestorOrSelf(const C3dNodeRes& ancestor, const C3dNodeRes& node);

    int32_t m_majorVersion = 0;
    std::vector<std::unique_ptr<C3dNodeRes>> m_nodes;
    std::vector<std::string> m_rootNames;
    std::map<std::string, C3dMesh*> m_meshByName;
    std::vector<std::unique_ptr<C3dVolumeBox>> m_volumeBoxes;
    std::string m_fileName;
    int32_t m_shadeType = 0;
    uint8_t m_alpha = 255;
    std::vector<std::string> m_videoTextures;
};
