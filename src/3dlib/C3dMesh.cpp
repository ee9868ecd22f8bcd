/*
 * Computes one normal per face, then one per face corner by summing the normals of faces that meet
 * at that vertex and share a smoothing group. The face normals must be complete first, because the
 * corner pass reads those of neighbouring faces. Corner k of face i is stored at i * 3 + k.
 */
#include "3dlib/C3dMesh.h"

#include <cstddef>
#include <map>

namespace {

bool HasGroup(const C3dFace& face, int32_t group) {
    for (int32_t own : face.smoothingGroups) {
        if (own == group) return true;
    }
    return false;
}

}  // namespace

void C3dMesh::ComputeNormals() {
    const size_t faceCount = m_faces.size();
    const size_t vertexCount = m_vertices.size();
    if (m_faceNormals.size() != faceCount) m_faceNormals.assign(faceCount, C3dVector());

    // Face normals; a face that names a vertex the mesh does not have gets none.
    for (size_t i = 0; i < faceCount; ++i) {
        const C3dFace& face = m_faces[i];
        bool valid = true;
        for (uint16_t index : face.vertex) valid = valid && index < vertexCount;
        if (!valid) {
            m_faceNormals[i] = C3dVector();
            continue;
        }
        const C3dVector& v0 = m_vertices[face.vertex[0]];
        const C3dVector& v1 = m_vertices[face.vertex[1]];
        const C3dVector& v2 = m_vertices[face.vertex[2]];
        // Vertex order sets the sign: (1,0,0), (0,1,0), (0,0,0) gives (0,0,-1). A face without
        // area gets the zero vector.
        m_faceNormals[i] = (v1 - v2).Cross(v0 - v2).Normalized();
    }

    // The faces at each vertex, in face order; a face that uses a vertex
    // twice is listed twice.
    std::map<uint16_t, std::vector<size_t>> facesAtVertex;
    for (size_t i = 0; i < faceCount; ++i) {
        for (uint16_t index : m_faces[i].vertex) facesAtVertex[index].push_back(i);
    }

    if (m_cornerNormals.size() != faceCount * 3) m_cornerNormals.assign(faceCount * 3, C3dVector());
    for (size_t i = 0; i < faceCount; ++i) {
        const C3dFace& face = m_faces[i];
        for (size_t k = 0; k < 3; ++k) {
            C3dVector sum;
            // The list includes the face itself. A neighbour sharing two groups is added twice and
            // so weighs double.
            for (size_t neighbour : facesAtVertex[face.vertex[k]]) {
                for (int32_t group : face.smoothingGroups) {
                    if (HasGroup(m_faces[neighbour], group)) sum += m_faceNormals[neighbour];
                }
            }
            m_cornerNormals[i * 3 + k] = sum.Normalized();
        }
    }
}
