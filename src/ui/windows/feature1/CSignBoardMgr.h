#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One sign board of the data scripts' table.
struct SIGNBOARD_INFO {
    int32_t cellX = 0;
    int32_t cellY = 0;
    // Subtracted from the ground height (the table's value less 3).
    int32_t height = 0;
    std::string mapName;  // without ".rsw"; compared without regard to ASCII case
    int32_t kind = 1;     // 1 bitmap sign, 2 animated sprite, 3 labelled sign
    std::string text;
    std::string bitmap;
    std::string colour;
};

// The sign boards of every map. The table is read once at start-up; each time
// the game mode has entered a map the signs of that map are made and handed
// to its world.
class CSignBoardMgr {
public:
    static constexpr int32_t kBitmapSign = 1;
    static constexpr int32_t kSpriteSign = 2;
    static constexpr int32_t kLabelledSign = 3;

    // False when the manager exists already.
    static bool CreateInstance();
    static void DestroyInstance();
    static CSignBoardMgr* GetInstance() { return s_instance; }

    void Load();
    void LoadSignBoardList();
    // Makes the signs of the current map in the running game mode's world.
    void BuildSignBoards();

    // The bitmap path of a sign of kind 1 or 3: the user-interface folder is
    // put in front unless the name holds it already.
    static std::string SignBitmapPath(const std::string& bitmap);

    const std::vector<SIGNBOARD_INFO>& GetEntries() const { return m_entries; }

    bool m_ready = true;

private:
    CSignBoardMgr() = default;

    std::vector<SIGNBOARD_INFO> m_entries;

    inline static CSignBoardMgr* s_instance = nullptr;
};
