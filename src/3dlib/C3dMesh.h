#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/C3dMath.h"

// One triangle of a model mesh: indices into the mesh's vertices and
// texture vertices, the node texture slot it is drawn with, whether it is
// drawn from both sides, and its smoothing groups.
struct C3dFace {
    std::array<uint16_t, 3> vertex{};
    std::array<uint16_t, 3> texVertex{};
    uint16_t textureSlot = 0;
    int32_t twoSided = 0;
    std::vector<int32_t> smoothingGroups;
};

// A texture vertex: an ARGB colour and texture coordinates.
struct C3dTexVertex {
    uint32_t colour = 0;
    float u = 0.0f;
    float v = 0.0f;
};

// The mesh of one model node. The model loaders fill the vertices, faces and
// texture vertices, sort the faces by texture slot and then call
// ComputeNormals once; the instance nodes draw it.
class C3dMesh {
public:
    static constexpr int kIndexListCount = 32;

    C3dMesh() = default;

    int32_t GetVertexCount() const { return static_cast<int32_t>(m_vertices.size()); }
    int32_t GetFaceCount() const { return static_cast<int32_t>(m_faces.size()); }
    int32_t GetTexVertexCount() const { return static_cast<int32_t>(m_texVertices.size()); }

    // Builds one unit normal per face, n = (V1 - V2) x (V0 - V2) normalised,
    // and three corner normals per face (corner k of face i at 3i + k): the
    // sum over the faces that share the corner's vertex, each added once per
    // smoothing group it shares with face i (face i itself included),
    // normalised. A face without smoothing groups gets zero corner normals.
    // A degenerate face, or one with a vertex index outside the vertices,
    // gets a zero face normal and adds nothing to its neighbours.
    void ComputeNormals();

    std::vector<C3dVector> m_vertices;
    std::vector<C3dFace> m_faces;
    std::vector<C3dTexVertex> m_texVertices;
    // Empty until ComputeNormals.
    std::vector<C3dVector> m_faceNormals;
    std::vector<C3dVector> m_cornerNormals;
    // Vertex index lists that the drawing code may keep per mesh; created
    // empty.
    std::array<std::vector<uint16_t>, kIndexListCount> m_indexLists;
};
