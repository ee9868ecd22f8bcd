/*
 * Checks a table of render states and per-stage texture states: its start values, what its setters
 * return and how it treats numbers that have no name. A setter compares the new value with the one
 * held and returns whether anything changed; a getter returns the value held, or zero for a state
 * that was never given one. Each table test builds its own table, so nothing carries over between
 * tests. The last test covers the functions that turn state numbers into text, which the
 * start-value test also uses in its failure messages.
 */
#include <gtest/gtest.h>

#include <bit>

#include "platform/DeviceStateTable.h"

namespace {

using platform::DeviceStateTable;
using platform::RenderState;
using platform::StageState;

// One expected start value, in the raw 32-bit form that GetRenderState returns.
struct RenderStart {
    RenderState state;
    uint32_t value;
};

// Values are plain 32-bit words, so the float states are compared by their bits: FogEnd starts as
// 0x3F800000, the pattern of 1.0f, and not as the integer 1.
const RenderStart kRenderStarts[] = {
    {RenderState::ZEnable, 1},
    {RenderState::ZWriteEnable, 1},
    {RenderState::AlphaTestEnable, 0},
    {RenderState::SrcBlend, platform::Blend::One},
    {RenderState::DestBlend, platform::Blend::Zero},
    {RenderState::CullMode, platform::Cull::CounterClockwise},
    {RenderState::ZFunc, platform::Compare::LessEqual},
    {RenderState::AlphaRef, 0},
    {RenderState::AlphaFunc, platform::Compare::Always},
    {RenderState::AlphaBlendEnable, 0},
    {RenderState::FogEnable, 0},
    {RenderState::FogColor, 0},
    {RenderState::FogTableMode, platform::FogMode::None},
    {RenderState::FogStart, std::bit_cast<uint32_t>(0.0f)},
    {RenderState::FogEnd, std::bit_cast<uint32_t>(1.0f)},
    {RenderState::FogDensity, std::bit_cast<uint32_t>(1.0f)},
    {RenderState::ColorKeyEnable, 0},
    {RenderState::RangeFogEnable, 0},
    {RenderState::Lighting, 1},
    {RenderState::Ambient, 0},
    {RenderState::FogVertexMode, platform::FogMode::None},
    {RenderState::TexturePerspective, 1},
};

TEST(DeviceStateTableTest, RenderStatesStartAsTheFixedFunctionPipelineDoes) {
    const DeviceStateTable table;
    for (const RenderStart& start : kRenderStarts) {
        EXPECT_EQ(table.GetRenderState(start.state), start.value) << platform::RenderStateName(start.state);
    }
}

// Stage 0 alone starts active, with different operations for color and alpha. The arguments,
// addressing and filters start the same on every stage, which is why only the operations are
// checked under the stage > 0 condition.
TEST(DeviceStateTableTest, StageZeroModulatesAndTheOtherStagesAreDisabled) {
    const DeviceStateTable table;
    EXPECT_EQ(table.GetStageState(0, StageState::ColorOp), platform::TextureOp::Modulate);
    EXPECT_EQ(table.GetStageState(0, StageState::AlphaOp), platform::TextureOp::SelectArg1);
    for (int32_t stage = 0; stage < DeviceStateTable::kStageCount; ++stage) {
        SCOPED_TRACE(stage);
        if (stage > 0) {
            EXPECT_EQ(table.GetStageState(stage, StageState::ColorOp), platform::TextureOp::Disable);
            EXPECT_EQ(table.GetStageState(stage, StageState::AlphaOp), platform::TextureOp::Disable);
        }
        EXPECT_EQ(table.GetStageState(stage, StageState::ColorArg1), platform::TextureArg::Texture);
        EXPECT_EQ(table.GetStageState(stage, StageState::ColorArg2), platform::TextureArg::Current);
        EXPECT_EQ(table.GetStageState(stage, StageState::AlphaArg1), platform::TextureArg::Texture);
        EXPECT_EQ(table.GetStageState(stage, StageState::AlphaArg2), platform::TextureArg::Current);
        // The one start value that differs by stage in this group: stage 3, for example, starts
        // with coordinate set 3, so a table filled with one constant would fail here.
        EXPECT_EQ(table.GetStageState(stage, StageState::TexCoordIndex), static_cast<uint32_t>(stage));
        EXPECT_EQ(table.GetStageState(stage, StageState::AddressU), platform::TextureAddress::Wrap);
        EXPECT_EQ(table.GetStageState(stage, StageState::AddressV), platform::TextureAddress::Wrap);
        EXPECT_EQ(table.GetStageState(stage, StageState::BorderColor), 0u);
        EXPECT_EQ(table.GetStageState(stage, StageState::MagFilter), platform::TextureFilter::Point);
        EXPECT_EQ(table.GetStageState(stage, StageState::MinFilter), platform::TextureFilter::Point);
        EXPECT_EQ(table.GetStageState(stage, StageState::MipFilter), platform::TextureFilter::MipNone);
    }
}

// Address acts as a shorthand that writes AddressU and AddressV of the same stage. The check on
// stage 0 shows that the neighbor keeps its start value.
TEST(DeviceStateTableTest, AddressSetsBothDirections) {
    DeviceStateTable table;
    EXPECT_TRUE(table.SetStageState(1, StageState::Address, platform::TextureAddress::Clamp));
    EXPECT_EQ(table.GetStageState(1, StageState::AddressU), platform::TextureAddress::Clamp);
    EXPECT_EQ(table.GetStageState(1, StageState::AddressV), platform::TextureAddress::Clamp);
    EXPECT_EQ(table.GetStageState(0, StageState::AddressU), platform::TextureAddress::Wrap);

    // Only V changes here, which leaves stage 1 with Clamp for U and Mirror for V. A setter that
    // compared Address with its own last value would then see Clamp again and wrongly skip the
    // write below.
    EXPECT_TRUE(table.SetStageState(1, StageState::AddressV, platform::TextureAddress::Mirror));
    EXPECT_EQ(table.GetStageState(1, StageState::AddressU), platform::TextureAddress::Clamp);
    // Setting Address again with its old value still changes V back.
    EXPECT_TRUE(table.SetStageState(1, StageState::Address, platform::TextureAddress::Clamp));
    EXPECT_EQ(table.GetStageState(1, StageState::AddressV), platform::TextureAddress::Clamp);
}

TEST(DeviceStateTableTest, SettersTellWhetherTheValueChanged) {
    DeviceStateTable table;
    // A new table already holds 1 for ZEnable, so writing 1 is no change even though nobody has
    // set the state before. Callers can rely on false meaning that the value held stays the same.
    EXPECT_FALSE(table.SetRenderState(RenderState::ZEnable, 1));
    EXPECT_TRUE(table.SetRenderState(RenderState::ZEnable, 0));
    EXPECT_EQ(table.GetRenderState(RenderState::ZEnable), 0u);
    EXPECT_FALSE(table.SetStageState(0, StageState::ColorOp, platform::TextureOp::Modulate));
    EXPECT_TRUE(table.SetStageState(0, StageState::ColorOp, platform::TextureOp::Add));
}

// 99 and 24 stand for numbers without a name. They read as zero until set and then keep their
// value like named states.
TEST(DeviceStateTableTest, KeepsUnknownStatesAndReadsUnsetOnesAsZero) {
    DeviceStateTable table;
    const auto unknownRender = static_cast<RenderState>(99);
    const auto unknownStage = static_cast<StageState>(24);
    EXPECT_EQ(table.GetRenderState(unknownRender), 0u);
    EXPECT_EQ(table.GetStageState(3, unknownStage), 0u);
    table.SetRenderState(unknownRender, 7);
    table.SetStageState(3, unknownStage, 8);
    EXPECT_EQ(table.GetRenderState(unknownRender), 7u);
    EXPECT_EQ(table.GetStageState(3, unknownStage), 8u);
    // Unknown stage states are kept per stage: the 8 written to stage 3 must not show up in stage
    // 2.
    EXPECT_EQ(table.GetStageState(2, unknownStage), 0u);
}

// Numbers beyond any the device names, up to the largest a caller can pass,
// are kept like the others, and tell changes the same way.
TEST(DeviceStateTableTest, KeepsStatesOfAnyNumber) {
    DeviceStateTable table;
    // The numbers lie on both sides of the 8-bit limit and reach the largest 32-bit value, so
    // storage that is indexed directly by number or that narrows it would fail.
    for (const uint32_t number : {255u, 256u, 4096u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(number);
        const auto render = static_cast<RenderState>(number);
        const auto stage = static_cast<StageState>(number);
        EXPECT_FALSE(table.SetRenderState(render, 0)) << "an unset state reads as 0";
        // The XOR gives each number its own nonzero value, for example 256 ^ 0x5A = 346. It
        // therefore counts as a change from the unset 0, and two numbers sharing a slot would be
        // noticed.
        EXPECT_TRUE(table.SetRenderState(render, number ^ 0x5Au));
        EXPECT_FALSE(table.SetRenderState(render, number ^ 0x5Au));
        EXPECT_EQ(table.GetRenderState(render), number ^ 0x5Au);
        EXPECT_FALSE(table.SetStageState(7, stage, 0));
        EXPECT_TRUE(table.SetStageState(7, stage, number ^ 0xA5u));
        EXPECT_EQ(table.GetStageState(7, stage), number ^ 0xA5u);
        EXPECT_EQ(table.GetStageState(6, stage), 0u);
        // Going back to zero is a change as well, since the state held a nonzero value just
        // before.
        EXPECT_TRUE(table.SetStageState(7, stage, 0));
        EXPECT_EQ(table.GetStageState(7, stage), 0u);
    }
    // Render state 4096 still holds 0x105A from the loop, so the zero read below shows that Reset
    // dropped it.
    table.Reset();
    EXPECT_EQ(table.GetRenderState(static_cast<RenderState>(4096)), 0u);
    EXPECT_EQ(table.GetStageState(7, static_cast<StageState>(4096)), 0u);
}

// Valid stages are 0 to 7, so 8 and -1 are the nearest numbers outside on each side. A set there
// reports no change and a get returns zero.
TEST(DeviceStateTableTest, IgnoresStagesOutsideTheTable) {
    DeviceStateTable table;
    EXPECT_FALSE(table.SetStageState(8, StageState::ColorOp, 5));
    EXPECT_FALSE(table.SetStageState(-1, StageState::ColorOp, 5));
    EXPECT_EQ(table.GetStageState(8, StageState::ColorOp), 0u);
    EXPECT_EQ(table.GetStageState(-1, StageState::ColorOp), 0u);
}

// One named render state, one unknown number and one stage state are moved off their start values
// first, so each kind of storage has something to undo.
TEST(DeviceStateTableTest, ResetRestoresStartValuesAndDropsUnknownStates) {
    DeviceStateTable table;
    table.SetRenderState(RenderState::CullMode, platform::Cull::None);
    table.SetRenderState(static_cast<RenderState>(99), 7);
    table.SetStageState(1, StageState::ColorOp, platform::TextureOp::Modulate);
    table.Reset();
    EXPECT_EQ(table.GetRenderState(RenderState::CullMode), platform::Cull::CounterClockwise);
    EXPECT_EQ(table.GetRenderState(static_cast<RenderState>(99)), 0u);
    EXPECT_EQ(table.GetStageState(1, StageState::ColorOp), platform::TextureOp::Disable);
}

// A number without a name becomes its decimal text, so a message about an unknown state still
// tells which one it was.
TEST(RenderStatesTest, NamesStatesInUpperCaseAndUnknownOnesByNumber) {
    EXPECT_EQ(platform::RenderStateName(RenderState::ZEnable), "ZENABLE");
    EXPECT_EQ(platform::RenderStateName(RenderState::SrcBlend), "SRCBLEND");
    EXPECT_EQ(platform::RenderStateName(RenderState::FogVertexMode), "FOGVERTEXMODE");
    EXPECT_EQ(platform::RenderStateName(static_cast<RenderState>(99)), "99");
    EXPECT_EQ(platform::StageStateName(StageState::ColorOp), "COLOROP");
    EXPECT_EQ(platform::StageStateName(StageState::Address), "ADDRESS");
    EXPECT_EQ(platform::StageStateName(StageState::MipFilter), "MIPFILTER");
    EXPECT_EQ(platform::StageStateName(static_cast<StageState>(24)), "24");
}

}  // namespace
