#pragma once

#include <cstdint>

struct C3dMatrix;

// Every live object of a map: the player, other actors, ground items, ground
// skills and the effect and sound emitters. The world processes and draws
// the objects of its object list every frame and deletes them through this
// interface.
class CGameObject {
public:
    CGameObject() = default;
    virtual ~CGameObject() = default;

    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // One logic tick; false when the object must be removed from the world.
    virtual bool OnProcess();
    // The object's message handler. Message arguments may carry pointers.
    virtual intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                             intptr_t value3, intptr_t value4);
    // Draws the object with the frame's view matrix.
    virtual void Render(const C3dMatrix& viewMatrix);

    uint64_t GetSerial() const { return m_serial; }
    void SetSerial(uint64_t serial) { m_serial = serial; }
    // Non-zero while the object still has work and may not be deleted yet.
    int32_t GetBusyFlag() const { return m_busyFlag; }
    void SetBusyFlag(int32_t busy) { m_busyFlag = busy; }

private:
    uint64_t m_serial = 0;
    int32_t m_busyFlag = 0;
};
