/*
 * Keeps one options object for all callers, built with its defaults on the first call.
 */
#include "3dlib/ClientOptions.h"

ClientOptions& GetClientOptions() {
    static ClientOptions options;
    return options;
}
