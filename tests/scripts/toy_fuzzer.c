/* A toy fuzz target for the test of scripts/run-fuzzers. Built with PLANT_UB=1, an input that
   starts with "UB" shifts a signed integer past its width: undefined behaviour that the
   script must report as a finding. */
#include <stddef.h>
#include <stdint.h>

volatile int toy_sink;

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 2 && data[0] == 'U' && data[1] == 'B') {
        volatile int one = 1;
        volatile int bits = PLANT_UB ? 31 + (int)size : 1;
        toy_sink = one << bits;
    } else if (size > 3 && data[3] == '!') {
        toy_sink = 2;
    }
    return 0;
}
