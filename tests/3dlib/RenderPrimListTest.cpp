#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "3dlib/RenderPrimList.h"

namespace {

std::vector<RPRIM*> Listed(const RenderPrimList& list) {
    return std::vector<RPRIM*>(list.begin(), list.end());
}

// Pushes and runs of places, across several growths from a small reserve:
// every primitive stays listed in the order it was put in, and a run's
// places follow what was listed before it.
TEST(RenderPrimListTest, PushesAndRunsOfPlacesKeepTheOrderAcrossGrowths) {
    std::array<RPRIM, 12> prims;
    RenderPrimList list;
    list.Reserve(2);
    list.PushBack(&prims[0]);
    list.PushBack(&prims[1]);
    list.PushBack(&prims[2]);  // beyond the reserve
    RPRIM** places = list.TakePlaces(6);
    ASSERT_EQ(9u, list.Size());
    for (size_t i = 0; i < 6; ++i) places[i] = &prims[3 + i];
    list.PushBack(&prims[9]);
    RPRIM** more = list.TakePlaces(2);
    more[0] = &prims[10];
    more[1] = &prims[11];

    std::vector<RPRIM*> expected;
    for (RPRIM& prim : prims) expected.push_back(&prim);
    EXPECT_EQ(expected, Listed(list));
    EXPECT_EQ(&prims[4], list[4]);
}

// A cleared list lists nothing, and is filled again from its first place.
TEST(RenderPrimListTest, AClearedListStartsAgainFromItsFirstPlace) {
    std::array<RPRIM, 3> prims;
    RenderPrimList list;
    list.PushBack(&prims[0]);
    list.PushBack(&prims[1]);
    list.Clear();
    EXPECT_EQ(0u, list.Size());
    EXPECT_EQ(list.begin(), list.end());

    RPRIM** places = list.TakePlaces(1);
    EXPECT_EQ(list.begin(), places);
    places[0] = &prims[2];
    EXPECT_EQ(std::vector<RPRIM*>{&prims[2]}, Listed(list));
    EXPECT_EQ(list.end(), list.TakePlaces(0));
    EXPECT_EQ(1u, list.Size());
}

}  // namespace
