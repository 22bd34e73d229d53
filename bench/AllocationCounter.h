#pragma once

// Counts every C++ allocation of the program it is linked into (it replaces the global operator
// new and delete): the bytes live now and their high-water mark, as the allocator hands them
// out. Thread-safe.
namespace bench {

long long liveBytes();
long long peakBytes();
// Starts a new high-water mark from the bytes live now.
void resetPeakBytes();

}  // namespace bench
