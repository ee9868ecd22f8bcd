// Mesa's software rasteriser leaves allocations behind in a driver library that
// is unloaded before the leak checker runs, so they cannot be told apart by
// module. The pixel tests therefore run without the leak checker; AddressSanitizer
// still checks every memory access.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
