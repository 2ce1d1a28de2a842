#pragma once
// The record locks that this program holds on a file, itself or through a
// process it started to read a file from outside, as the system lists them
// (/proc/locks), each as "<READ|WRITE> <first byte>-<last byte>", each once,
// in the order of their names: what the program's connections hold, seen
// from outside, and what another program that looks at the file finds.

#include <QString>
#include <QStringList>

namespace testsupport {

// Empty where the file is gone, or the list cannot be read.
QStringList ownLocks(const QString& path);

} // namespace testsupport
