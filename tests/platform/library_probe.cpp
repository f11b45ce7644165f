// A library for the tests of library loading: one entry that says it is there.
extern "C" __attribute__((visibility("default"))) int noctilog_probe() { return 42; }
