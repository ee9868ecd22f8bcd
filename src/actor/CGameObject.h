#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

struct C3dMatrix;

// Hands out the serials of the game objects: the last serial given, counted
// up from 0, so the first object of a run gets 1 and no serial repeats.
class CGameObjectIDGenerator {
public:
    CGameObjectIDGenerator() = default;
    virtual ~CGameObjectIDGenerator() = default;

    CGameObjectIDGenerator(const CGameObjectIDGenerator&) = delete;
    CGameObjectIDGenerator& operator=(const CGameObjectIDGenerator&) = delete;

    uint64_t NextSerial() { return ++m_lastSerial; }
    uint64_t GetLastSerial() const { return m_lastSerial; }

private:
    uint64_t m_lastSerial = 0;
};

// The process-wide serial generator.
CGameObjectIDGenerator& GetGameObjectIDGenerator();

// Every live object of a map: the player, other actors, ground items, ground
// skills and the effect and sound emitters. The world processes and draws
// the objects of its object list every frame and deletes them through this
// interface.
class CGameObject {
public:
    CGameObject();
    virtual ~CGameObject() = default;

    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // The objects live in the large-page arena: a frame walks all of them,
    // and packed on few pages they cost few address translation misses.
    // The destructor is virtual, so a delete gives the full size back.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory, size_t size) noexcept;

    // One logic tick; false when the object must be removed from the world.
    virtual bool OnProcess();
    // The object's message handler. Message arguments may carry pointers.
    virtual intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                             intptr_t value3, intptr_t value4);
    // Draws the object with the frame's view matrix.
    virtual void Render(const C3dMatrix& viewMatrix);
    // The screen direction 0..7 of a world angle in degrees, relative to the
    // camera's horizontal angle; 0 without a game mode.
    virtual int32_t GetDirIndex(float angle);

    uint64_t GetSerial() const { return m_serial; }
    void SetSerial(uint64_t serial) { m_serial = serial; }
    // Non-zero while the object still has work and may not be deleted yet.
    int32_t GetBusyFlag() const { return m_busyFlag; }
    void SetBusyFlag(int32_t busy) { m_busyFlag = busy; }

private:
    uint64_t m_serial = 0;
    int32_t m_busyFlag = 0;
};
