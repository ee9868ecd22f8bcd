#include "net/CMorConnection.h"

CMorConnection* CMorConnection::s_instance = nullptr;

bool CMorConnection::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CMorConnection();
    return true;
}

void CMorConnection::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CMorConnection::Send(int32_t length, const uint8_t* packet) {
    if (length > 0 && packet != nullptr) m_sentPackets.emplace_back(packet, packet + length);
    return true;
}
