#pragma once
// The empty results database that the station carries: every table, index
// and fixed row, at the revision number ResultsSchema::TemplateRevision.

#include "platform/DbConnection.h"

#include <QString>

#include <functional>

namespace results {

// Writes a new empty database file at path, whole or not at all: it is built
// under a temporary name in the same folder and then renamed over path
// (an existing file there is replaced only once the new one is complete,
// and the new one keeps its mode, owner and group as a file saved whole
// does; what it could not keep is logged; where no file was, one that
// another program made there meanwhile is never replaced). Companion files left beside path
// are set aside first (LeftoverCompanions, logged); while another program
// holds them, also after waiting for them for busyWaitMilliseconds, nothing
// is written.
// Returns path, or "" when the file could not be made (logged, and the
// cause given in why; path is then as it was).
QString buildEmptyDatabase(const QString& path, QString* why = nullptr,
                           int busyWaitMilliseconds = platform::DbConnection::DefaultBusyWaitMilliseconds);

// A new file beside path (in its folder, under a name of its own) that
// holds the empty database and what fill then writes to it on its
// connection: its name. Throws platform::DbError, leaving no file, when it
// cannot be made whole.
QString buildEmptyDatabaseBeside(const QString& path, const std::function<void(platform::DbConnection&)>& fill = {});

// Removes a database file that the program made, and its journal.
void removeDatabaseFile(const QString& path);

} // namespace results
