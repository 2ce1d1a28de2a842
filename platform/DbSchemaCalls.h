#pragma once
// What a table or an index of an SQLite file computes as a row is written
// or read, read from the statement that made it as the file keeps it
// (sqlite_master.sql), since SQLite tells it nowhere else. A table computes
// nothing when each column is a name with a type and constraints that
// compute nothing (a key, NOT NULL, UNIQUE, a collation, a reference, a
// default that is a literal, also in parentheses, however many); it computes in a
// CHECK constraint, a generated column (AS an expression, stored or not) and
// a default that is an expression (in parentheses), and a virtual table's
// module computes its rows. An index computes nothing when it names columns only, each perhaps
// with its collation and order; it computes in an expression among them and
// in its condition (WHERE). The station's results databases compute nothing
// so. Strings, comments and names, quoted or not, are no calls; a quoted
// name written as a function is one ("INSTR" (a, b)); LIKE and GLOB are
// calls of like() and glob().

#include <QString>
#include <QStringList>

namespace platform {

class DbSchemaCalls {
public:
    struct Computing {
        QString part;     // "a CHECK constraint of table TestGroups"; "" when nothing is computed
        QString function; // the first of the functions given that the part calls, in lower case; "" for none
    };

    // What the statement that made a table or an index of the file computes,
    // as SQLite reads it: what the statement makes is read from its words
    // (CREATE TABLE, create index, CREATE VIRTUAL TABLE ...), whatever the
    // type beside it in the file says (SQLite compares that in any case).
    // Nothing for a view or a trigger, whose calls the time limit refuses
    // (DbTimeLimit). The table is the one an index is on.
    static Computing inDefinition(const QString& name, const QString& table, const QString& sql,
                                  const QStringList& functions, bool* generates = nullptr);
    // The first part of the CREATE TABLE statement of the table that
    // computes, with the first of the functions (given in lower case) that it
    // calls. *generates (when given) is set when that part is a generated
    // column; the reading ends at that part.
    static Computing inTable(const QString& table, const QString& sql, const QStringList& functions,
                             bool* generates = nullptr);
    // What the CREATE INDEX statement of the index on the table computes
    // (the index as the part), with the first of the functions it calls.
    static Computing inIndex(const QString& index, const QString& table, const QString& sql,
                             const QStringList& functions);
};

} // namespace platform
