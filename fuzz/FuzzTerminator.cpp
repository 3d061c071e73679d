// The fuzz targets that stand on the program's layers: the program's fatal
// path ends the process through the terminator, and a process that ends
// itself is a finding, not a quiet exit. libFuzzer calls this before the
// first input; the corpus driver does too.

#include "core/WER.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WER::SetTerminator([](int code) {
        std::fprintf(stderr, "fuzz: the program ended itself (exit code %d)\n", code);
        std::abort();
    });
    return 0;
}
