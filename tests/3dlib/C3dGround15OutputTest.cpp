// Everything a ground build produces for a small generated map, folded into
// one digest: the surfaces, the tiles, the light-map records, the cell
// colours and the light-map samples. The digest was taken from a build that
// is known to be right; any change to what the ground produces shows here.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dGround15.h"
#include "3dlib/CTexture.h"
#include "GroundFixture.h"

namespace {

// FNV-1a over 32-bit words.
class Digest {
public:
    // The bytes go in from the lowest up by shifting, so the result does not depend on the
    // machine's byte order. Each byte is mixed in before the multiply, which makes the digest
    // depend on the order of the words as well as on their values.
    void Add(uint32_t word) {
        for (int32_t shift = 0; shift < 32; shift += 8) {
            m_value ^= (word >> shift) & 0xFF;
            m_value *= 1099511628211ull;
        }
    }
    void Add(int32_t value) { Add(static_cast<uint32_t>(value)); }
    // Floats enter by their bit pattern: a change in the last bit of a result shows, and 0.0f and
    // -0.0f count as different.
    void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
    void Add(const C3dVector& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 14695981039346656037ull;
};

// Pointers differ from run to run, so the digest takes the position in the vector instead, and -1
// for null. The item must be an element of that vector, or the subtraction means nothing.
template <typename T>
int32_t IndexIn(const T* item, const std::vector<T>& items) {
    return item == nullptr ? -1 : static_cast<int32_t>(item - items.data());
}

// The order of the calls is part of the digest. Adding, dropping or moving one changes the value
// for an unchanged ground, and kSevenByFiveDigest then has to be taken anew.
uint64_t GroundDigest(C3dGround15& ground) {
    Digest digest;
    digest.Add(ground.GetWidth());
    digest.Add(ground.GetHeight());
    const std::vector<GROUND_SURFACE>& surfaces = ground.GetSurfaces();
    const std::vector<LIGHTMAP_RECORD>& records = ground.GetLightmaps().records;
    digest.Add(static_cast<int32_t>(surfaces.size()));
    for (const GROUND_SURFACE& surface : surfaces) {
        for (const GROUND_VERTEX& vertex : surface.vertices) {
            digest.Add(vertex.pos);
            digest.Add(vertex.colour);
            digest.Add(vertex.u);
            digest.Add(vertex.v);
            digest.Add(vertex.lu);
            digest.Add(vertex.lv);
        }
        // The texture is represented by its used width, with -1 for none. Two textures of equal
        // used width would look the same here, which is why the fixture adds one of another shape.
        digest.Add(surface.texture != nullptr ? surface.texture->GetUsedWidth() : -1);
        digest.Add(IndexIn(surface.lightmap, records));
        digest.Add(surface.lightmapTexture != nullptr ? 1 : 0);
        digest.Add(surface.colour);
        digest.Add(surface.seeThrough ? 1 : 0);
    }
    for (int32_t y = 0; y < ground.GetHeight(); ++y) {
        for (int32_t x = 0; x < ground.GetWidth(); ++x) {
            const GROUND_TILE& tile = *ground.GetTile(x, y);
            for (int32_t k = 0; k < 4; ++k) {
                digest.Add(tile.heights[k]);
                digest.Add(tile.water[k]);
            }
            digest.Add(IndexIn<GROUND_SURFACE>(tile.top, surfaces));
            digest.Add(IndexIn<GROUND_SURFACE>(tile.wallX, surfaces));
            digest.Add(IndexIn<GROUND_SURFACE>(tile.wallY, surfaces));
            // The braces widen each byte to 32 bits before the shift: red 1, green 2, blue 3
            // become 0x010203.
            digest.Add((uint32_t{tile.red} << 16) | (uint32_t{tile.green} << 8) | tile.blue);
        }
    }
    for (const LIGHTMAP_RECORD& record : records) {
        digest.Add((uint32_t{record.red} << 16) | (uint32_t{record.green} << 8) | record.blue);
        for (int32_t k = 0; k < 4; ++k) {
            digest.Add(record.u[k]);
            digest.Add(record.v[k]);
            digest.Add(record.samples[k]);
        }
    }
    // A tile has two cells each way, and the loops run one cell past the ground on every side. For
    // 7 x 5 tiles that is cx -1..14 and cy -1..10, so the answers outside the ground are in the
    // digest too.
    for (int32_t cy = -1; cy <= ground.GetHeight() * 2; ++cy) {
        for (int32_t cx = -1; cx <= ground.GetWidth() * 2; ++cx) {
            float colour[3] = {};
            ground.GetCellColor(cx, cy, colour[0], colour[1], colour[2]);
            for (const float channel : colour) digest.Add(channel);
            int32_t sample[4] = {};
            ground.SampleLightmap(cx, cy, sample[0], sample[1], sample[2], sample[3]);
            for (const int32_t value : sample) digest.Add(value);
        }
    }
    return digest.Value();
}

class C3dGround15OutputTest : public GroundFixture {
protected:
    void SetUp() override {
        GroundFixture::SetUp();
        // A second texture narrower than its power-of-two page, so that its
        // used ratio differs from the first one's.
        const std::vector<uint32_t> pixels(48, 0xFF996633);
        const std::vector<uint8_t> bmp = testkit::WriteBmp24(6, 8, pixels);
        WriteDataFile("texture/dirt.bmp", std::string(bmp.begin(), bmp.end()));
    }

    // A width x height ground with hills, both textures, three light maps,
    // walls where neighbours differ in height, a few tiles without a top and
    // a few surface indices past the list.
    static testkit::GroundMeshWriter HillyWriter(int32_t width, int32_t height) {
        testkit::GroundMeshWriter writer = MakeWriter(width, height, 3);
        writer.AddTexture("dirt.bmp");
        int32_t surfaces = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // In the 7 x 5 ground y * 7 stays below 40, so no two tiles share a top colour and
                // a mixed-up surface shows.
                testkit::GroundMeshSurface top = Surface(0xFF000000u | static_cast<uint32_t>(x * 40 + y * 7),
                                                         static_cast<uint16_t>((x + 2 * y) % 3));
                top.textureIndex = static_cast<int16_t>((x + y) % 2);
                writer.AddSurface(top);
                // The index runs from 0 to 3 but there are three light maps, so some walls name a
                // missing one.
                testkit::GroundMeshSurface wall = Surface(0xFF808080u, static_cast<uint16_t>((x + y) % 4));
                writer.AddSurface(wall);
                // Gives 0, -2, -4, -6 or -8. One step in x moves the remainder by 2 and one step
                // in y by 3, so direct neighbours always differ in height.
                const float base = static_cast<float>(((x * 7 + y * 3) % 5) * -2);
                const std::array<float, 4> heights = {base, base - 1.0f, base + 0.5f, base};
                // Tiles (1, 3), (3, 1), (2, 4), (4, 2) and (6, 3) of the 7 x 5 ground get no top.
                const int32_t topIndex = (x * y) % 5 == 3 ? -1 : surfaces;
                const int32_t wallIndex = (x + y) % 3 == 0 ? surfaces + 1 : 9999;
                // Where x + y is a multiple of 6, both wall slots name the same file surface.
                writer.SetTile(x, y, heights, topIndex, wallIndex, (x + y) % 2 == 0 ? surfaces + 1 : -1);
                // Two surfaces were added for this tile whether or not it names them, so the count
                // has to move by two to stay in step with the writer's list.
                surfaces += 2;
            }
        }
        return writer;
    }

    // Builds the writer's ground into `ground` with a slanted light.
    void BuildInto(C3dGround15& ground, const testkit::GroundMeshWriter& writer) {
        WriteDataFile("map.gnd", writer.Bytes());
        // A failed assertion leaves this helper but not the test that called it, which then goes
        // on with an unbuilt ground.
        ASSERT_TRUE(m_gnd.Load("map.gnd"));
        ground.SetAttr(&m_attr);
        // The channels of both colours differ from each other, so swapped channels would change
        // the digest.
        ground.Build(m_gnd, C3dVector(0.3f, -0.8f, 0.5f).Normalized(), C3dVector(0.9f, 0.8f, 0.7f),
                     C3dVector(0.2f, 0.25f, 0.3f));
        // Cell colours are mixed from the light-map samples, so this has to follow Build.
        ground.BuildCellColors();
    }
};

// Holds for HillyWriter(7, 5) under the light set in BuildInto; a change to either gives another
// value.
constexpr uint64_t kSevenByFiveDigest = 13470551635079787672ull;

TEST_F(C3dGround15OutputTest, ASmallHillyGroundBuildsTheKnownArrays) {
    C3dGround15 ground;
    BuildInto(ground, HillyWriter(7, 5));
    EXPECT_EQ(GroundDigest(ground), kSevenByFiveDigest);
}

// The larger map leaves 108 tiles behind, against 35 in the second. Anything kept from them would
// make the two digests differ, and the comparison with the constant rules out that both are wrong
// in the same way.
TEST_F(C3dGround15OutputTest, ABuildIntoAGroundThatHeldALargerMapMatchesAFreshBuild) {
    C3dGround15 reused;
    BuildInto(reused, HillyWriter(12, 9));
    BuildInto(reused, HillyWriter(7, 5));
    C3dGround15 fresh;
    BuildInto(fresh, HillyWriter(7, 5));
    EXPECT_EQ(GroundDigest(reused), GroundDigest(fresh));
    EXPECT_EQ(GroundDigest(reused), kSevenByFiveDigest);
}

}  // namespace
