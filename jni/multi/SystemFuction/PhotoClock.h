// The clock that names saved photos (milliseconds since the epoch). Tests
// replace it to make two saves fall in the same millisecond.
#pragma once
#include <cstdint>
#include <functional>

using PhotoClock = std::function<int64_t()>;
// An empty clock restores the system time.
void setPhotoClock(PhotoClock clock);
int64_t photoClockNow();
