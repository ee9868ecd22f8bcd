#pragma once

#include <cstdint>

// The key sequence that every sent packet id is XOR-ed with: a linear
// congruential generator stepped once per packet and reset on every new
// connection so that both ends start from the same state. The reset leaves
// state, multiplier and addend at zero, so every step yields 0.
class CPacketKeyGen {
public:
    // NextKey kinds: 0 steps; any other value resets. The connection code
    // passes 1 after a map-server connect and 2 after an account- or
    // character-server connect.
    static constexpr int kStep = 0;
    static constexpr int kResetMapServer = 1;
    static constexpr int kResetLoginServer = 2;

    static bool CreateInstance();
    static void DestroyInstance();

    // A value in 0..0x7FFF.
    int32_t NextKey(int32_t kind);

    uint32_t GetState() const { return m_state; }
    uint32_t GetMultiplier() const { return m_multiplier; }
    uint32_t GetAddend() const { return m_addend; }

private:
    CPacketKeyGen() : m_created(true) {}

    bool m_created = false;
    uint32_t m_state = 0;
    uint32_t m_multiplier = 0;
    uint32_t m_addend = 0;

    static CPacketKeyGen* s_instance;
    friend CPacketKeyGen* InstanceCPacketKeyGen();
    friend class CPacketKeyGenTest;
};

CPacketKeyGen* InstanceCPacketKeyGen();

// Stands for the key sequence in the start-up chain of singletons: creating
// it creates the sequence, destroying it destroys the sequence.
class CReassemblyPacketMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();

    bool IsKeyGenCreated() const { return m_keyGenCreated; }

private:
    CReassemblyPacketMgr() = default;

    bool m_keyGenCreated = false;

    static CReassemblyPacketMgr* s_instance;
    friend CReassemblyPacketMgr* InstanceCReassemblyPacketMgr();
};

CReassemblyPacketMgr* InstanceCReassemblyPacketMgr();
