#pragma once
// Results files from outside whose reading, as SQLite runs it, has no bound
// that SQLite itself enforces: one step that computes for a minute, rows
// that take gigabytes, a definition the file types in capitals. Each is
// made in the empty database of the connection given (revision 15 or the
// legacy revision 10) and throws platform::DbError where it cannot be.

#include "platform/DbConnection.h"

namespace testsupport {

// Revision 15 whose Version is a view of plain operators, no function: the
// revision adds terms times a stored text of 99 million digits, each term
// a third of a second on a quiet processor, in so few steps of SQLite (two
// a term, at most 40 terms) that it never asks after a time limit.
void makeOperatorVersionView(platform::DbConnection& db, int terms);

// Revision 15 of the groups given, whose TestGroups is a view that gives
// each group a lot of 2 MB, made of one of 1 MB stored once.
void makeWideLotView(platform::DbConnection& db, int groups);

// The legacy revision 10 whose table TestGroups checks each row it is given
// by merging two JSON objects of 200,000 keys (minutes in one step), with its
// definition typed "TABLE" in the file's catalogue.
void makeCapitalTypedCheck(platform::DbConnection& db);

} // namespace testsupport
