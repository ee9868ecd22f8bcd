#include "data/WorldViewWorld.h"

#include <algorithm>

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"

namespace {

// The user-interface folder in front of picture names.
constexpr char kWorldViewInterfaceFolder[] = "유저인터페이스\\";

int32_t Scaled(int32_t value, float factor) { return static_cast<int32_t>(static_cast<float>(value) * factor + 0.5f); }

void ScaleRect(WorldViewRect& rect, float xFactor, float yFactor, int32_t topMargin) {
    rect.left = Scaled(rect.left, xFactor);
    rect.right = Scaled(rect.right, xFactor);
    rect.top = Scaled(rect.top, yFactor) + topMargin;
    rect.bottom = Scaled(rect.bottom, yFactor) + topMargin;
}

}  // namespace

const WorldViewRect& WorldViewField::HitRect() const {
    if (IsMarkable() || maps.empty()) return rect;
    return maps.front()->rect;
}

void WorldViewWorld::AddMap(int32_t fieldId, const std::string& fieldName, std::unique_ptr<WorldViewMap> map) {
    WorldViewField* field = FindField(fieldId);
    if (field == nullptr) {
        auto made = std::make_unique<WorldViewField>();
        made->name = fieldName;
        made->secondText = fieldName;
        made->id = fieldId;
        made->rect = map->rect;
        field = made.get();
        m_fields.push_back(std::move(made));
    }
    field->rect.left = std::min(field->rect.left, map->rect.left);
    field->rect.top = std::min(field->rect.top, map->rect.top);
    field->rect.right = std::max(field->rect.right, map->rect.right);
    field->rect.bottom = std::max(field->rect.bottom, map->rect.bottom);
    field->maps.push_back(std::move(map));
}

WorldViewField* WorldViewWorld::FindField(int32_t fieldId) {
    for (const std::unique_ptr<WorldViewField>& field : m_fields) {
        if (field->id == fieldId) return field.get();
    }
    return nullptr;
}

bool WorldViewWorld::LoadTexture() {
    const std::string path = kWorldViewInterfaceFolder + m_pictureName;
    m_texture = CTextureCache::GetInstance().GetTexture(path.c_str(), false, true);
    return m_texture != nullptr;
}

int32_t WorldViewWorld::Draw(int32_t x, int32_t y, int32_t width, int32_t height) {
    LoadTexture();
    if (m_texture == nullptr) return 0;
    m_texture->DrawStretch(x, y, width, height);
    return 1;
}

void WorldViewWorld::FitToScreen(int32_t screenWidth, int32_t screenHeight, uint32_t imageWidth,
                                 uint32_t imageHeight) {
    if (imageWidth == 0 || imageHeight == 0) return;
    const float xFactor = static_cast<float>(screenWidth) / static_cast<float>(imageWidth);
    const float yFactor = static_cast<float>(screenHeight - kTopMargin) / static_cast<float>(imageHeight);
    for (const std::unique_ptr<WorldViewField>& field : m_fields) {
        ScaleRect(field->rect, xFactor, yFactor, kTopMargin);
        for (const std::unique_ptr<WorldViewMap>& map : field->maps) ScaleRect(map->rect, xFactor, yFactor, kTopMargin);
    }
}

const WorldViewMap* WorldViewWorld::HitTest(int32_t x, int32_t y, int32_t& fieldIndex) const {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const WorldViewField& field = *m_fields[i];
        if (!field.HitRect().ContainsStrictly(x, y)) continue;
        fieldIndex = static_cast<int32_t>(i);
        for (const std::unique_ptr<WorldViewMap>& map : field.maps) {
            if (map->rect.ContainsStrictly(x, y)) return map.get();
        }
        return nullptr;
    }
    return nullptr;
}

const WorldViewField* WorldViewWorld::TownFieldAtPoint(int32_t x, int32_t y, int32_t& fieldIndex) const {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const WorldViewField& field = *m_fields[i];
        if (field.IsMarkable() || !field.HitRect().ContainsStrictly(x, y)) continue;
        fieldIndex = static_cast<int32_t>(i);
        return &field;
    }
    return nullptr;
}

const WorldViewMap* WorldViewWorld::FindMap(const std::string& mapName) const {
    int32_t fieldIndex = 0;
    return FindMapWithField(fieldIndex, mapName);
}

const WorldViewMap* WorldViewWorld::FindMapWithField(int32_t& fieldIndex, const std::string& mapName) const {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        for (const std::unique_ptr<WorldViewMap>& map : m_fields[i]->maps) {
            if (map->mapName != mapName) continue;
            fieldIndex = static_cast<int32_t>(i);
            return map.get();
        }
    }
    return nullptr;
}
