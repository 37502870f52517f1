// How a benchmark ran, for the first line of its figures: the cores the
// process may use, the software rasteriser's thread count (LP_NUM_THREADS)
// and the machine's load, so that figures from a shared machine say how
// busy it was.
#pragma once
#include <string>

namespace bench {

// "15 cores, LP_NUM_THREADS=4, load 9.3" (load: the one-minute average now).
std::string runConditions();

}  // namespace bench
