// fontconfig keeps allocations from parsing its configuration files for the
// life of the process; the leak checker is told to ignore that library only,
// so that leaks of our own text code still fail these tests.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
