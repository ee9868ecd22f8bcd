#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/CRes.h"

class CResourceCache;
class CTokenizer;

// One action of an RMA file.
struct RmaAction {
    int32_t param2 = -1;  // -1 until the action is defined
    int32_t param3 = -1;
    int32_t param1 = 4;
    std::vector<int32_t> extraValues;
};

// An RMA file ("rma", below "model\"): a small text file of a model's actions
// and its interior and shadow display settings, one statement a line, read
// with CTokenizer:
//
//   #rsxname <name>                     the rsx name of the actions that follow
//   #action <n> <p1> <p2> <p3> [values] defines action n
//   #interiorzoom, #shadowzoom <number>
//   #interioroffsetx, #interioroffsety <integer>
//   #interiorframes <integer> <integer>
//
// Mistakes are shown in "Error" boxes and reading goes on with the next line.
class CRmaRes : public CRes {
public:
    // Action numbers run from 0 to kMaxActionNumber; a larger one would only
    // make the action list grow without use.
    static constexpr int32_t kMaxActionNumber = 0xFFFF;

    std::unique_ptr<CRes> Clone() override;
    // Reads the file; false only when it cannot be opened.
    bool Load(const std::string& name) override;
    // Empties the actions and rsx names; the zoom, offset and frame values stay.
    void Reset() override;

    // True when action `action` exists and was defined by an "#action" line.
    bool IsActionDefined(int32_t action) const;
    // The values of an action; an action outside the list answers the
    // values of an undefined one (param1 4, param2 -1, param3 -1).
    int32_t GetParam1(int32_t action) const { return GetAction(action).param1; }
    int32_t GetParam2(int32_t action) const { return GetAction(action).param2; }
    int32_t GetParam3(int32_t action) const { return GetAction(action).param3; }
    // The first extra value of an action, or -1 when it has none.
    int32_t GetFirstExtraValue(int32_t action) const;
    // True when `value` is among the extra values of an action.
    bool HasExtraValue(int32_t action, int32_t value) const;
    // The rsx name that was current when the action was defined; empty when
    // there was none.
    const std::string& GetRsxName(int32_t action) const;

    float GetInteriorZoom() const { return m_interiorZoom; }
    float GetShadowZoom() const { return m_shadowZoom; }
    int32_t GetInteriorOffsetX() const { return m_interiorOffsetX; }
    int32_t GetInteriorOffsetY() const { return m_interiorOffsetY; }
    const std::array<int32_t, 2>& GetInteriorFrames() const { return m_interiorFrames; }

private:
    const RmaAction& GetAction(int32_t action) const;
    // One statement; `rsxIndex` is the index of the current rsx name.
    void ReadStatement(const CTokenizer& tokens, int32_t& rsxIndex);
    void ReadAction(const CTokenizer& tokens, int32_t rsxIndex);

    std::vector<RmaAction> m_actionEntries;
    std::vector<std::string> m_rsxNames;
    std::vector<int32_t> m_actionRsxIndex;  // parallel to m_actionEntries
    float m_interiorZoom = 1.0f;
    float m_shadowZoom = 1.0f;
    int32_t m_interiorOffsetX = 0;
    int32_t m_interiorOffsetY = 0;
    std::array<int32_t, 2> m_interiorFrames{0, 0};
};

// Registers the RMA loader for the extension "rma" with the folder "model\".
void RegisterRmaResType(CResourceCache& cache);
