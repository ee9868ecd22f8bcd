#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "3dlib/C3dMesh.h"

namespace {

constexpr float kC3dMeshTolerance = 1e-5f;

void C3dMeshExpectNear(const C3dVector& actual, const C3dVector& expected) {
    EXPECT_NEAR(actual.x, expected.x, kC3dMeshTolerance);
    EXPECT_NEAR(actual.y, expected.y, kC3dMeshTolerance);
    EXPECT_NEAR(actual.z, expected.z, kC3dMeshTolerance);
}

C3dFace Face(uint16_t a, uint16_t b, uint16_t c, std::initializer_list<int32_t> groups) {
    C3dFace face;
    face.vertex = {a, b, c};
    face.smoothingGroups = groups;
    return face;
}

// Three faces meeting at the corner vertex 0 of a cube, facing -z, -y and -x.
C3dMesh CubeCorner(std::initializer_list<int32_t> groupsA, std::initializer_list<int32_t> groupsB,
                   std::initializer_list<int32_t> groupsC) {
    C3dMesh mesh;
    mesh.m_vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    mesh.m_faces.push_back(Face(0, 1, 2, groupsA));  // z = 0 plane
    mesh.m_faces.push_back(Face(0, 3, 1, groupsB));  // y = 0 plane
    mesh.m_faces.push_back(Face(0, 2, 3, groupsC));  // x = 0 plane
    return mesh;
}

TEST(C3dMeshTest, NewMeshIsEmpty) {
    const C3dMesh mesh;
    EXPECT_EQ(mesh.GetVertexCount(), 0);
    EXPECT_EQ(mesh.GetFaceCount(), 0);
    EXPECT_EQ(mesh.GetTexVertexCount(), 0);
    EXPECT_TRUE(mesh.m_faceNormals.empty());
    EXPECT_TRUE(mesh.m_cornerNormals.empty());
}

TEST(C3dMeshTest, FaceNormalsFollowTheWindingRule) {
    C3dMesh mesh = CubeCorner({}, {}, {});
    mesh.ComputeNormals();
    ASSERT_EQ(mesh.m_faceNormals.size(), 3u);
    // (V1 - V2) x (V0 - V2).
    C3dMeshExpectNear(mesh.m_faceNormals[0], C3dVector(0, 0, -1));
    C3dMeshExpectNear(mesh.m_faceNormals[1], C3dVector(0, -1, 0));
    C3dMeshExpectNear(mesh.m_faceNormals[2], C3dVector(-1, 0, 0));
    // Without smoothing groups every corner normal is zero.
    ASSERT_EQ(mesh.m_cornerNormals.size(), 9u);
    for (const C3dVector& normal : mesh.m_cornerNormals) EXPECT_EQ(normal, C3dVector());
}

TEST(C3dMeshTest, CornerNormalsAverageFacesOfSharedGroups) {
    C3dMesh mesh = CubeCorner({1}, {1}, {2});
    mesh.ComputeNormals();
    const float h = std::sqrt(0.5f);
    // Corner 0 of faces A and B: A and B share group 1; C does not.
    C3dMeshExpectNear(mesh.m_cornerNormals[0], C3dVector(0, -h, -h));
    C3dMeshExpectNear(mesh.m_cornerNormals[3], C3dVector(0, -h, -h));
    // Corner 0 of face C: only itself.
    C3dMeshExpectNear(mesh.m_cornerNormals[6], C3dVector(-1, 0, 0));
    // Vertex 1 is shared by A (corner 1) and B (corner 2).
    C3dMeshExpectNear(mesh.m_cornerNormals[1], C3dVector(0, -h, -h));
    C3dMeshExpectNear(mesh.m_cornerNormals[5], C3dVector(0, -h, -h));
    // Vertex 2 is shared by A and C, which have no group in common.
    C3dMeshExpectNear(mesh.m_cornerNormals[2], C3dVector(0, 0, -1));
    C3dMeshExpectNear(mesh.m_cornerNormals[7], C3dVector(-1, 0, 0));
}

TEST(C3dMeshTest, NeighbourCountsOncePerSharedGroup) {
    // A shares groups 1 and 2 with B and group 1 with C: A's corner at
    // vertex 0 sums 2 A + 2 B + C.
    C3dMesh mesh = CubeCorner({1, 2}, {1, 2}, {1});
    mesh.ComputeNormals();
    C3dMeshExpectNear(mesh.m_cornerNormals[0], C3dVector(-1, -2, -2) * (1.0f / 3.0f));
    // C shares only group 1 with each: C + A + B.
    const float third = 1.0f / std::sqrt(3.0f);
    C3dMeshExpectNear(mesh.m_cornerNormals[6], C3dVector(-third, -third, -third));
}

TEST(C3dMeshTest, RepeatedComputationGivesTheSameNormals) {
    C3dMesh mesh = CubeCorner({1}, {1}, {1});
    mesh.ComputeNormals();
    const std::vector<C3dVector> first = mesh.m_cornerNormals;
    mesh.ComputeNormals();
    ASSERT_EQ(mesh.m_cornerNormals.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) C3dMeshExpectNear(mesh.m_cornerNormals[i], first[i]);
}

TEST(C3dMeshTest, DamagedFacesGetZeroNormalsInsteadOfNaN) {
    C3dMesh mesh;
    mesh.m_vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}};
    mesh.m_faces.push_back(Face(0, 1, 2, {1}));    // no area
    mesh.m_faces.push_back(Face(0, 1, 900, {1}));  // vertex the mesh does not have
    mesh.m_faces.push_back(Face(0, 1, 3, {1}));    // sound
    mesh.ComputeNormals();
    EXPECT_EQ(mesh.m_faceNormals[0], C3dVector());
    EXPECT_EQ(mesh.m_faceNormals[1], C3dVector());
    C3dMeshExpectNear(mesh.m_faceNormals[2], C3dVector(0, 0, -1));
    for (const C3dVector& normal : mesh.m_cornerNormals) {
        EXPECT_TRUE(std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z));
    }
    // The sound face's corners at vertices 0 and 1 are only its own normal.
    C3dMeshExpectNear(mesh.m_cornerNormals[6], C3dVector(0, 0, -1));
    // The degenerate face's corners take the sound neighbour's normal.
    C3dMeshExpectNear(mesh.m_cornerNormals[0], C3dVector(0, 0, -1));
    // Its third vertex is shared with nobody: zero.
    EXPECT_EQ(mesh.m_cornerNormals[2], C3dVector());
}

}  // namespace
