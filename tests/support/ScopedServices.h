#pragma once

#include "3dlib/CFontTable.h"
#include "platform/Services.h"

namespace testkit {

// Installs services for the length of a scope and puts the previous set back
// afterwards. Members left empty keep what was installed before. A scope that
// installed a text rasterizer also drops the font table on leaving, since its
// fonts were made by that rasterizer and die with it.
class ScopedServices {
public:
    explicit ScopedServices(const platform::Services& services) : m_saved(platform::GetServices()) {
        platform::Services& current = platform::GetServices();
        if (services.clock) current.clock = services.clock;
        if (services.random) current.random = services.random;
        if (services.messageBoxes) current.messageBoxes = services.messageBoxes;
        if (services.settings) current.settings = services.settings;
        if (services.files) current.files = services.files;
        if (services.textInput) current.textInput = services.textInput;
        if (services.clipboard) current.clipboard = services.clipboard;
        if (services.fonts) current.fonts = services.fonts;
        if (services.imageCodec) current.imageCodec = services.imageCodec;
        if (services.renderDevices) current.renderDevices = services.renderDevices;
        if (services.text) current.text = services.text;
        if (services.sound) current.sound = services.sound;
        if (services.movies) current.movies = services.movies;
        if (services.skinnedModels) current.skinnedModels = services.skinnedModels;
        if (services.processes) current.processes = services.processes;
        if (services.zipArchives) current.zipArchives = services.zipArchives;
        if (services.webBrowsers) current.webBrowsers = services.webBrowsers;
        if (services.sockets) current.sockets = services.sockets;
        current.codePage = services.codePage;
    }
    ~ScopedServices() {
        if (platform::GetServices().text != m_saved.text) CFontTable::DestroyInstance();
        platform::GetServices() = m_saved;
    }

    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    platform::Services m_saved;
};

}  // namespace testkit
