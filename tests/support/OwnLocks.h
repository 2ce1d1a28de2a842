#pragma once
// The record locks that this process holds on a file, as the system lists
// them (/proc/locks), each as "<READ|WRITE> <first byte>-<last byte>", in
// the order of their names: what a connection of this process holds, seen
// from outside, and what another program that looks at the file finds.

#include <QString>
#include <QStringList>

namespace testsupport {

// Empty where the file is gone, or the list cannot be read.
QStringList ownLocks(const QString& path);

} // namespace testsupport
