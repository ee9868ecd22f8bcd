#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The motion-count and delay tables of the sprites, keyed by act-file name (code page 949 bytes).
class CSpriteDataInfoMgr {
public:
    using MotionCountTable = std::map<std::string, std::vector<int32_t>>;
    using DelayTable = std::map<std::string, std::vector<float>>;

    virtual ~CSpriteDataInfoMgr() = default;

    // False when the manager exists already or cannot be allocated.
    static bool CreateInstance();
    static void DestroyInstance();
    static CSpriteDataInfoMgr* GetInstance() { return s_instance; }

    // Builds the motion-count table, then the delay table; always true.
    bool Init();
    void BuildMotionCountTable();
    void BuildDelayTable();

    // The frame delay of an action of an act file, or 0.0 when the table has no entry for it.
    float GetDelay(std::string actName, int32_t action) const;
    // The motion count of an action that plays once, or 0 when the table has no entry for it.
    int32_t GetMotionCount(std::string actName, int32_t action) const;
    // True when the table has an entry for the action and it is not `value`.
    bool IsMotionCountDifferent(std::string actName, int32_t action, int32_t value) const;

    const DelayTable& GetDelayTable() const { return m_delayTable; }
    const MotionCountTable& GetMotionCountTable() const { return m_motionCountTable; }

private:
    CSpriteDataInfoMgr() = default;

    inline static CSpriteDataInfoMgr* s_instance = nullptr;
    MotionCountTable m_motionCountTable;
    DelayTable m_delayTable;
};
