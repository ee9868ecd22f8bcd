#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/TextRasterizer.h"

namespace testkit {

// One DrawText call of a fake font.
struct FakeTextDraw {
    platform::FontSpec fontSpec;
    int32_t x = 0;
    int32_t y = 0;
    std::u16string text;
    uint32_t colour = 0;
};

// A text rasterizer with made-up metrics: every character advances by
// `advance` pixels, with ABC widths (1, advance - 3, 2) for italic fonts and
// (0, advance, 0) otherwise; the cell height is the requested height's size.
// It records the fonts it creates and the runs they draw.
class FakeTextRasterizer final : public platform::TextRasterizer {
public:
    int32_t advance = 10;
    std::vector<platform::FontSpec> created;
    std::vector<FakeTextDraw> draws;

    std::unique_ptr<platform::TextFont> CreateFont(const platform::FontSpec& fontSpec) override {
        created.push_back(fontSpec);
        return std::make_unique<Font>(*this, fontSpec);
    }

private:
    class Font final : public platform::TextFont {
    public:
        Font(FakeTextRasterizer& owner, const platform::FontSpec& fontSpec)
            : m_owner(owner), m_spec(fontSpec) {}

        platform::TextMetrics GetMetrics() const override {
            platform::TextMetrics metrics;
            metrics.height = CellHeight();
            return metrics;
        }
        platform::TextExtent GetTextExtent(std::u16string_view text) const override {
            return {static_cast<int32_t>(text.size()) * m_owner.advance, CellHeight()};
        }
        platform::AbcWidths GetCharAbcWidths(char32_t) const override {
            if (m_spec.italic) return {1, m_owner.advance - 3, 2};
            return {0, m_owner.advance, 0};
        }
        void DrawText(const platform::TextTarget&, int32_t x, int32_t y, std::u16string_view text,
                      uint32_t colour) const override {
            m_owner.draws.push_back({m_spec, x, y, std::u16string(text), colour});
        }

    private:
        int32_t CellHeight() const { return m_spec.height < 0 ? -m_spec.height : m_spec.height; }

        FakeTextRasterizer& m_owner;
        platform::FontSpec m_spec;
    };
};

}  // namespace testkit
