#pragma once

#include <string>

// The manager singletons of the client, made in one fixed chain at start-up
// and removed in a fixed order at shut-down.

// The result of the chain: ok with the text "good", or the failing step's text.
struct SingletonChainResult {
    bool ok = false;
    std::string text;
};

// Runs the chain of 33 steps; the first step whose singleton cannot be made
// ends it with that step's text, and the singletons made before stay alive.
// A chain that ends after it started the asynchronous workers stops them
// first, so that no worker thread outlives a failed start.
SingletonChainResult CreateSingletons();

// Removes the singletons in the shut-down order: the web-service and guild
// managers first, then a bounded wait for pending saves, the workers' stop
// and every other manager, the sound manager last.
void DestroySingletons();
