#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTexture;

// A rectangle on the world-map picture (later on the screen); a point on
// its border is outside it.
struct WorldViewRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool ContainsStrictly(int32_t x, int32_t y) const { return left < x && x < right && top < y && y < bottom; }
    bool operator==(const WorldViewRect&) const = default;
};

// One map of a world-map field.
struct WorldViewMap {
    WorldViewRect rect;
    std::string mapName;  // the map's world file name
    std::string secondText;
    std::string thirdText;
};

// A field of a world: its maps and the rectangle around them. Fields with an
// id of 100 or above are dungeons: hit-tested by their own rectangle, and
// their maps can be marked.
struct WorldViewField {
    static constexpr int32_t kFirstMarkableId = 100;

    std::string name;
    std::string secondText;
    int32_t id = 0;
    WorldViewRect rect;
    std::vector<std::unique_ptr<WorldViewMap>> maps;

    bool IsMarkable() const { return id >= kFirstMarkableId; }
    // The rectangle a point is tested against.
    const WorldViewRect& HitRect() const;
};

// A marked or selected map of the world map.
struct WorldViewMark {
    int32_t worldIndex = 0;
    int32_t fieldIndex = 0;
    // 0 for route marks and the selection; for target marks a count of 0 to
    // 9999, plus kNpcPresent when an NPC is among the targets.
    int32_t value = 0;
    std::string mapName;
    WorldViewRect rect;
    std::vector<std::string> texts;

    static constexpr int32_t kNpcPresent = 10000;
};

// One world of the world map: a picture with its fields.
class WorldViewWorld {
public:
    WorldViewWorld(std::string name, std::string pictureName)
        : m_name(std::move(name)), m_pictureName(std::move(pictureName)) {}

    const std::string& GetName() const { return m_name; }
    const std::string& GetPictureName() const { return m_pictureName; }
    CTexture* GetTexture() const { return m_texture; }
    std::vector<std::unique_ptr<WorldViewField>>& GetFields() { return m_fields; }
    const std::vector<std::unique_ptr<WorldViewField>>& GetFields() const { return m_fields; }

    // Appends the map to the field of that id (made from the map when there
    // is none) and widens the field's rectangle around it.
    void AddMap(int32_t fieldId, const std::string& fieldName, std::unique_ptr<WorldViewMap> map);
    WorldViewField* FindField(int32_t fieldId);
    // Gets the picture from the texture cache; false when none came back.
    bool LoadTexture();
    // Draws the picture with the texture's own stretching draw.
    int32_t Draw(int32_t x, int32_t y, int32_t width, int32_t height);
    // Converts every field and map rectangle from picture pixels to screen
    // pixels, leaving the top rows of the screen free; nothing for a picture
    // without pixels.
    void FitToScreen(int32_t screenWidth, int32_t screenHeight, uint32_t imageWidth, uint32_t imageHeight);
    // Rows at the top of the screen that the world map leaves free.
    static constexpr int32_t kTopMargin = 17;

    // The map under a point (screen pixels): the first field whose hit
    // rectangle holds it, then the first of its maps that holds it.
    const WorldViewMap* HitTest(int32_t x, int32_t y, int32_t& fieldIndex) const;
    // The first town field (id below 100) whose hit rectangle holds the point.
    const WorldViewField* TownFieldAtPoint(int32_t x, int32_t y, int32_t& fieldIndex) const;
    const WorldViewMap* FindMap(const std::string& mapName) const;
    const WorldViewMap* FindMapWithField(int32_t& fieldIndex, const std::string& mapName) const;

private:
    std::string m_name;
    std::string m_pictureName;  // below the user-interface folder
    CTexture* m_texture = nullptr;
    std::vector<std::unique_ptr<WorldViewField>> m_fields;
};
