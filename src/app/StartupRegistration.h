#pragma once

class CResourceCache;

// Fills the tables the rest of the client takes for granted, once, before
// anything else runs: the resource types of the cache (extension, folder and
// loader, in a fixed order) and the interface skin manager's default skin.
// The message table needs no step: every slot reads "NO MSG" from the start.
// Registering into a cache that has the rows already changes nothing.
void RegisterStartupTables(CResourceCache& cache);
