#pragma once
// The most memory this process has held at once (its peak resident size),
// counted from the last reset: what the program took of the machine.

#include <QtGlobal>

namespace testsupport {

// Counts the peak from now on (the system's "clear_refs").
void resetPeakMemory();
// In bytes; -1 where the system does not tell.
qint64 peakMemoryBytes();

} // namespace testsupport
