/*
 * Holds the format-independent part of a model resource: it owns the nodes, finds nodes and meshes
 * by name and joins the nodes into trees. A derived loader appends nodes through AddNode and runs
 * LinkNodes once when all of them are present. The mesh map, the parent links and the child lists
 * hold plain pointers into what the node list owns, so they are valid only until Reset.
 */
#include "resource/C3dModelRes.h"

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "framework/CMoviePlayer.h"

C3dNodeRes::~C3dNodeRes() {
    for (CTexture* texture : m_textures) {
        if (texture == nullptr) continue;
        texture->Release();
        CTextureCache::GetInstance().ReleaseTexture(texture);
    }
}

void C3dNodeRes::AddTexture(CTexture* texture) {
    m_textures.push_back(texture);
    if (texture != nullptr) texture->AddRef();
}

C3dModelRes::~C3dModelRes() { Reset(); }

bool C3dModelRes::Load(const std::string& /*name*/) { return false; }

void C3dModelRes::Reset() {
    m_meshByName.clear();
    m_nodes.clear();
    m_rootNames.clear();
    m_volumeBoxes.clear();
    m_videoTextures.clear();
}

C3dNodeRes* C3dModelRes::FindNode(const std::string& name) const {
    for (const std::unique_ptr<C3dNodeRes>& node : m_nodes) {
        if (node->m_name == name) return node.get();
    }
    return nullptr;
}

C3dMesh* C3dModelRes::FindMesh(const std::string& name) const {
    const auto found = m_meshByName.find(name);
    return found != m_meshByName.end() ? found->second : nullptr;
}

void C3dModelRes::ForEachRootName(const std::function<void(const std::string&)>& function) const {
    for (const std::string& name : m_rootNames) function(name);
}

void C3dModelRes::PlaceVideoTextures(CNamedMovieList* movies, float x, float y, float z) const {
    if (movies == nullptr) return;
    for (const std::string& name : m_videoTextures) {
        NamedMovie* movie = CMoviePlayer::OpenMovie(movies, name.c_str(), CMoviePlayer::kLoopRestart);
        if (movie != nullptr) movie->AddSoundSource(x, y, z);
    }
}

void C3dModelRes::AddNode(std::unique_ptr<C3dNodeRes> node) {
    // Must come before the move, which leaves the pointer null. Name and mesh have to be set by
    // now; a repeated name overwrites the map entry, while FindNode keeps returning the earlier
    // node.
    m_meshByName[node->m_name] = node->m_mesh.get();
    m_nodes.push_back(std::move(node));
}

bool C3dModelRes::IsAncestorOrSelf(const C3dNodeRes& ancestor, const C3dNodeRes& node) {
    for (const C3dNodeRes* step = &node; step != nullptr; step = step->m_parent) {
        if (step == &ancestor) return true;
    }
    return false;
}

// Needs the full node list, since a parent may stand after its child. When A names B and B names
// A, A is linked under B first; B then finds itself on A's parent chain and stays a root.
void C3dModelRes::LinkNodes() {
    for (const std::unique_ptr<C3dNodeRes>& node : m_nodes) {
        if (node->m_parentName.empty()) continue;
        C3dNodeRes* parent = FindNode(node->m_parentName);
        // A parent that is the node itself or one of its descendants would
        // make the tree a loop; such a node stays without a parent.
        if (parent == nullptr || IsAncestorOrSelf(*node, *parent)) continue;
        node->m_parent = parent;
        parent->m_children.push_back(node.get());
    }
}
