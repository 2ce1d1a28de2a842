#pragma once
// Clears the path of a results file, before a new or copied file is put
// there, of the companion files that SQLite would pair with it
// (platform::DbCompanionFiles): a "-wal" or hot "-journal" left by a
// program that was killed or held another file there. They may hold
// someone's last writes, so they are moved into the archive folder beside
// the path ("Archive/"), under names of their own that pair with no file
// ("Leftover-ZAMO_Results-<yyyymmdd>-<hhnnss>.mdb-wal", the clock's moment),
// and each move is told as a line for the log. Companions that an open
// connection uses (another program holds the file) are waited for within
// the wait given and otherwise left where they are: the path is then not
// clear, and nothing may be put there.

#include <QString>
#include <QStringList>

namespace results {

struct LeftoverOutcome {
    bool clear = false;   // nothing beside the path any more
    bool held = false;    // not clear: another program holds the file
    QString cause;        // why not clear
    QStringList logLines; // what was set aside, and where
};

LeftoverOutcome clearLeftoverCompanions(const QString& databaseFile, int waitMilliseconds);

// What the operator and the log are told of a file that another program
// holds: what that program does with it, as far as its locks tell now
// (platform::DbFileHolders), else only that it holds it.
QString heldByAnotherProgram(const QString& databaseFile);

} // namespace results
