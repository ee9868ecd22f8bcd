/*
 * Fills a skinned-model structure by hand, with parts that refer to each other by list position or
 * by name. List positions follow the order of the push_back calls, so inserting an element earlier
 * shifts what the numbers point at. Most fields stay at their defaults, and the few that are set
 * have distinct values.
 */
#include "support/SkinnedModelSamples.h"

namespace testkit {

// A small file with one of everything: a 2 x 1 texture, a material using it,
// a two-bone skeleton, a rigid and a skinned mesh, a model and an animation.
platform::SkinnedModelFile SmallSkinnedModelFile() {
    platform::SkinnedModelFile file;
    // Eight bytes are 2 x 1 pixels of four bytes each.
    file.textures.push_back({"skin.bmp", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}});
    file.materials.push_back({"skin", 0});
    // -1 stands for no texture, while "skin" above uses texture 0.
    file.materials.push_back({"bare", -1});

    platform::SkinnedFileSkeleton skeleton{"body", {}};
    skeleton.bones.push_back({"root", -1, {}});
    // Its parent is bone 0, "root", whose own parent of -1 marks the top of the skeleton.
    platform::SkinnedFileBone arm{"arm", 0, {}};
    arm.rest.position[0] = 1.5f;
    arm.rest.rotation[2] = 0.5f;
    arm.rest.scale[1] = 2.0f;
    skeleton.bones.push_back(arm);
    file.skeletons.push_back(skeleton);

    platform::SkinnedFileMesh stick;
    stick.name = "stick";
    stick.kind = platform::SkinnedMeshKind::Rigid;
    stick.boneNames = {"arm"};
    // Material 1 is "bare", so this mesh is untextured.
    stick.materials = {1};
    stick.groups = {{0, 0, 3}};
    stick.indices = {0, 1, 2};
    stick.vertices.resize(3);
    stick.vertices[2].position[1] = 7.0f;
    stick.vertices[2].uv[0] = 0.25f;
    file.meshes.push_back(stick);

    platform::SkinnedFileMesh sleeve;
    sleeve.name = "sleeve";
    sleeve.kind = platform::SkinnedMeshKind::Skinned;
    sleeve.boneNames = {"root", "arm"};
    sleeve.materials = {0, 1};
    sleeve.groups = {{1, 0, 3}, {0, 3, 0}};
    sleeve.indices = {2, 1, 0};
    platform::SkinnedFileVertex vertex;
    vertex.normal[2] = 1.0f;
    // Index 1 is "arm" both in this mesh's bone names and in the skeleton. The two weights add up
    // to 1.
    vertex.bones[0] = 1;
    vertex.weights[0] = 0.75f;
    vertex.weights[1] = 0.25f;
    sleeve.vertices = {vertex, vertex, vertex};
    file.meshes.push_back(sleeve);

    file.models.push_back({"body", 0, {0, 1}});

    platform::SkinnedFileAnimation wave{"wave", 2.0f, {}};
    platform::SkinnedFileTrack track{"arm", {}};
    track.keys.push_back({0.0f, {}});
    // The last key's time equals the animation's length of 2.0, so the track spans all of it.
    platform::SkinnedFileKey last{2.0f, {}};
    last.transform.position[2] = -3.0f;
    track.keys.push_back(last);
    wave.tracks.push_back(track);
    file.animations.push_back(wave);
    return file;
}

}  // namespace testkit
