/*
 * Holds the process's one set of service pointers and gives it out in two ways: whole, to be
 * filled in or read unchecked, and through accessors that stop the program when their pointer is
 * null. The accessors read the pointer anew at each call, so a service replaced in the set is used
 * from the next call on. The set never deletes a service; whoever installs one has to keep it
 * alive.
 */
#include "platform/Services.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

Services g_services;

// Returns a reference, so callers need no null test of their own; the name serves the message
// only.
template <typename Service>
Service& Require(Service* service, const char* name) {
    if (service == nullptr) {
        std::fprintf(stderr, "platform: the %s service was used before it was installed\n", name);
        std::abort();
    }
    return *service;
}

}  // namespace

// Nothing is checked here. The optional webBrowsers pointer has no accessor, so its users take it
// from this set and test it for null themselves.
Services& GetServices() { return g_services; }

Clock& GetClock() { return Require(g_services.clock, "clock"); }
RandomSource& GetRandom() { return Require(g_services.random, "random"); }
MessageBoxes& GetMessageBoxes() { return Require(g_services.messageBoxes, "message box"); }
SettingsStore& GetSettings() { return Require(g_services.settings, "settings"); }
FileSystem& GetFileSystem() { return Require(g_services.files, "file system"); }
TextInput& GetTextInput() { return Require(g_services.textInput, "text input"); }
Clipboard& GetClipboard() { return Require(g_services.clipboard, "clipboard"); }
FontRegistry& GetFontRegistry() { return Require(g_services.fonts, "font registry"); }
ImageCodec& GetImageCodec() { return Require(g_services.imageCodec, "image codec"); }
RenderDeviceFactory& GetRenderDeviceFactory() {
    return Require(g_services.renderDevices, "render device factory");
}
TextRasterizer& GetTextRasterizer() { return Require(g_services.text, "text rasterizer"); }
SoundMixer& GetSoundMixer() { return Require(g_services.sound, "sound mixer"); }
MovieDecoderFactory& GetMovieDecoderFactory() { return Require(g_services.movies, "movie decoder"); }
SkinnedModelRuntime& GetSkinnedModelRuntime() {
    return Require(g_services.skinnedModels, "skinned model runtime");
}
ProcessLauncher& GetProcessLauncher() { return Require(g_services.processes, "process launcher"); }
ZipArchiveReader& GetZipArchiveReader() { return Require(g_services.zipArchives, "zip archive reader"); }
SocketFactory& GetSocketFactory() { return Require(g_services.sockets, "socket factory"); }

}  // namespace platform
