// The conditions a benchmark ran under: cores, rasteriser threads, load.
#include "RunConditions.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

// Builds one line of text from the process's CPU affinity, an environment variable and the system
// load, with a substitute for each that cannot be read.
std::string runConditions() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const long cores = sched_getaffinity(0, sizeof set, &set) == 0 ? long(CPU_COUNT(&set))
                                                                   : sysconf(_SC_NPROCESSORS_ONLN);
    const char* threads = std::getenv("LP_NUM_THREADS");
    double load[1] = {-1};
    // A load that cannot be read prints as -1.0.
    if (getloadavg(load, 1) != 1) load[0] = -1;
    char text[160];
    std::snprintf(text, sizeof text, "%ld cores, LP_NUM_THREADS=%s, load %.1f", cores, threads ? threads : "unset",
                  load[0]);
    return text;
}

}  // namespace bench
