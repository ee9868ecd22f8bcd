/*
 * Publishes the one live environment through a file-local pointer, so that the free functions the
 * targets call can reach its folder and box count without being handed the object. The pointer is
 * set on construction and cleared on destruction; outside that span the count is zero and the
 * folder is an empty string.
 */
#include "FuzzEnvironment.h"

#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

FuzzEnvironment* g_environment = nullptr;

}  // namespace

FuzzEnvironment::FuzzEnvironment()
    : m_services(MakeServices()) {
    g_environment = this;
}

FuzzEnvironment::~FuzzEnvironment() { g_environment = nullptr; }

// Runs from the initializer of m_services, which is declared last, so the members whose addresses
// it takes already exist.
platform::Services FuzzEnvironment::MakeServices() {
    platform::Services services;
    services.files = &m_files;
    services.clock = &m_clock;
    services.messageBoxes = &m_boxes;
    services.settings = &m_settings;
    services.text = &m_text;
    services.random = &m_random;
    return services;
}

long MessageBoxCount() { return g_environment != nullptr ? g_environment->BoxCount() : 0; }

std::string ClientFolder() { return g_environment != nullptr ? g_environment->Folder() : std::string(); }

void WriteClientFile(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = std::filesystem::path(ClientFolder()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteDataFile(const std::string& name, const Bytes& bytes) { WriteClientFile("data/" + name, bytes); }

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace fuzz
