#pragma once
// Companion files that SQLite itself leaves beside a database file when the
// program that wrote them is killed (the program is tests/tools/
// zamo_database_session, whose path the test gives): they hold committed or
// half-done writes that SQLite pairs with whatever file lies at the path.

#include <QString>

namespace testsupport {

// The table that the other program's database holds, and no results file.
inline const QString OtherProgramsTable = QStringLiteral("OtherProgramsTable");

// A database of another program at path, in write-ahead mode with its
// automatic checkpoints off: it makes OtherProgramsTable with a row, and is
// killed, so that its "-wal" (with those committed frames) and "-shm" stay
// beside the file. Unless keepFile, the database file itself is then removed
// (an operator who deletes it to start afresh), the two files left. False
// when the files are not there as said.
bool leaveWriteAheadLog(const QString& program, const QString& path, bool keepFile = false);

// A database of another program at path, killed in the middle of a
// transaction large enough to write to the file: a hot "-journal" stays
// beside the half-written file. False when it is not there.
bool leaveHotJournal(const QString& program, const QString& path);

} // namespace testsupport
