#pragma once
// Where the test groups of a folder of results files are (the live file and
// its archives): for each group (UniqueGroupID), how many files hold it, and
// which files fail SQLite's integrity check. Tests of other programs that
// write beside an archive check with it that every group is in exactly one
// sound file.

#include <QList>
#include <QMap>
#include <QStringList>

namespace testsupport {

struct GroupCensus {
    QMap<int, int> filesOf; // group -> the number of files that hold it
    QStringList unsound;    // the files whose integrity check fails

    // Counts the groups of each file (opened read-only).
    static GroupCensus of(const QStringList& files);

    // What is amiss, one text each ("1042 in 0 files"): a group of told
    // (committed, as far as anyone was told) not in exactly one file, and a
    // group in more than one file or in one without being in told or maybe
    // (sent, but never answered).
    QStringList misplaced(const QList<int>& told, const QList<int>& maybe = {}) const;
};

} // namespace testsupport
