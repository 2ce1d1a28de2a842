#pragma once
// Where a table or an index of an SQLite file calls a function as a row is
// written, read from the statement that made it as the file keeps it
// (sqlite_master.sql), since SQLite tells it nowhere else: in a CHECK
// constraint, a generated column or a default of a table, and in the
// expressions and the condition (WHERE) of an index. LIKE and GLOB are
// calls of like() and glob(). Strings, comments and names, quoted or not,
// are no calls; a quoted name written as a function is one ("INSTR" (a, b)).
// The arguments of a virtual table are its module's, never computed.

#include <QString>
#include <QStringList>

namespace platform {

class DbSchemaCalls {
public:
    struct Call {
        QString function; // in lower case: "instr"; "" for no call
        QString caller;   // "the CHECK constraint of column Notes of table TestGroups"
    };

    // The first call of one of the functions (given in lower case) in the
    // CREATE TABLE statement of the table. *generates (when given) is set
    // once a generated column (AS an expression, stored or not) is read;
    // the reading ends at the call.
    static Call inTable(const QString& table, const QString& sql, const QStringList& functions,
                        bool* generates = nullptr);
    // The first call of one of the functions in the CREATE INDEX statement of
    // the index on the table.
    static Call inIndex(const QString& index, const QString& table, const QString& sql, const QStringList& functions);
};

} // namespace platform
