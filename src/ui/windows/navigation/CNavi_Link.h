#pragma once

#include "ui/windows/navigation/CNavi_Object.h"

// A warp portal, transport service or teleport scroll: an object whose
// position is where it is used, leading to a cell of a destination map.
class CNavi_Link : public CNavi_Object {
public:
    CNavi_Link() { m_type = kNaviDefaultLinkType; }
    CNavi_Link(int32_t type, int32_t id, const char* name, const char* secondName, int32_t x, int32_t y,
               NAVI_MAP_RECORD* ownerMap, NAVI_MAP_RECORD* destMap, int32_t destX, int32_t destY);

    // A scroll link (type 400) stands on whatever map the player is on.
    NAVI_MAP_RECORD* GetOwnerMap() const override;
    CNavi_Link* AsLink() override { return this; }
    // Link kinds 200 to 206; anything else becomes 200.
    void SetType(int32_t type) override;

    NAVI_MAP_RECORD* GetDestMap() const { return m_destMap; }
    // Empty without a destination.
    const char* GetDestMapName() const;
    NaviCell GetDestPos() const { return {m_destX, m_destY}; }

    int32_t GetRouteMark() const { return m_routeMark; }
    void SetRouteMark(int32_t mark) { m_routeMark = mark; }

    const std::vector<NAVI_LINK_ENTRY>& GetOnward() const { return m_onward; }
    size_t OnwardCount() const { return m_onward.size(); }
    void AddOnward(const NAVI_LINK_ENTRY& entry) { m_onward.push_back(entry); }
    void ClearOnward() { m_onward.clear(); }
    void EraseOnward(size_t position);
    CNavi_Object* FindOnwardByDest(int32_t destX, int32_t destY) const;

private:
    NAVI_MAP_RECORD* m_destMap = nullptr;
    int32_t m_destX = 0;
    int32_t m_destY = 0;
    int32_t m_routeMark = 0;
    std::vector<NAVI_LINK_ENTRY> m_onward;
};
