/*
 * Holds the single process-wide options object, created on first use.
 */
#include "app/ClientOptions.h"

ClientOptions& GetClientOptions() {
    static ClientOptions options;
    return options;
}
