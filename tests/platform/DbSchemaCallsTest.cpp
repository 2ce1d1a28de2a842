// What a table or an index of an SQLite file computes as a row is written or
// read, read from the statement that made it: the tables and indexes of a
// results database (names, types, keys, collations, references, literal
// defaults, also in parentheses) compute nothing, and what only looks like a call (a name, a type,
// a string, a comment, a table named as a function) is none; every CHECK
// constraint, generated column, default in parentheses, index expression or
// condition and virtual table computes, named after what makes it, with the
// first of the functions looked for that it calls, however it is written.

#include "platform/DbSchemaCalls.h"

#include <gtest/gtest.h>

using platform::DbSchemaCalls;

namespace {

const QStringList kFunctions = {"instr", "replace", "like"};

TEST(DbSchemaCalls, AdmitsWhatAResultsDatabaseDefinesAndNamesWhateverComputes)
{
    const struct {
        const char* sql;
        const char* part; // "" for nothing computed
        const char* function;
        bool generates;
    } tables[] = {
        {"CREATE TABLE TestGroups (GroupID INTEGER PRIMARY KEY AUTOINCREMENT, Notes LONGTEXT, DemoMode BOOLEAN NOT "
         "NULL DEFAULT 0, Lot VARCHAR(250) DEFAULT -1.5e3, UNIQUE (GroupID) ON CONFLICT REPLACE)",
         "", "", false},
        {"CREATE TABLE \"instr\" (replace instr(10) DEFAULT 'instr(a, b)', [like] TEXT /* CHECK (instr(a, b)) */ "
         "DEFAULT +1 COLLATE NOCASE -- AS (replace(a, b, c))\n, \"Like\" TEXT DEFAULT x'00' REFERENCES "
         "instr(replace) ON DELETE CASCADE, b DEFAULT CURRENT_TIMESTAMP, c DEFAULT NULL, d DEFAULT (0), e DEFAULT "
         "(-1.5), f DEFAULT ('(x)'), g DEFAULT (NULL))",
         "", "", false},
        {"CREATE TABLE T (A TEXT CHECK (\"INSTR\" /* b */ (A, 'b') = 0))",
         "the CHECK constraint of column A of table T", "instr", false},
        {"CREATE TABLE T (A TEXT, CONSTRAINT NoX CHECK (length(A) > 0 AND A NOT LIKE 'x%'))",
         "a CHECK constraint of table T", "like", false},
        {"CREATE TABLE T (A TEXT CHECK (A <> ''))", "the CHECK constraint of column A of table T", "", false},
        {"CREATE TABLE T (A TEXT, \"B \"\"c\"\"\" INTEGER GENERATED ALWAYS AS (length(Replace(A, 'x', 'yy'))) "
         "STORED)",
         "the generated column B \"c\" of table T", "replace", true},
        {"CREATE TABLE T (A TEXT, B AS (length(A)))", "the generated column B of table T", "", true},
        {"CREATE TABLE T (A TEXT DEFAULT (instr('ab', 'b')))", "the default of column A of table T", "instr", false},
        {"CREATE TABLE T (A TEXT, B INTEGER DEFAULT (0 + 0))", "the default of column B of table T", "", false},
        {"CREATE TABLE T (A TEXT, B INTEGER DEFAULT (-(0)))", "the default of column B of table T", "", false},
        {"CREATE VIRTUAL TABLE T USING fts5(a, tokenize = \"instr(a)\")", "the virtual table T", "", false},
    };
    for (const auto& c : tables) {
        SCOPED_TRACE(c.sql);
        bool generates = false;
        const DbSchemaCalls::Computing computing = DbSchemaCalls::inTable("T", c.sql, kFunctions, &generates);
        EXPECT_EQ(computing.part, c.part);
        EXPECT_EQ(computing.function, c.function);
        EXPECT_EQ(generates, c.generates);
    }

    const struct {
        const char* sql;
        bool computes;
        const char* function;
    } indexes[] = {
        {"CREATE UNIQUE INDEX TestGroups_UniqueGroupID ON TestGroups (UniqueGroupID)", false, ""},
        {"CREATE INDEX IF NOT EXISTS I ON instr (\"replace\" COLLATE NOCASE DESC, \"like\" ASC, [b])", false, ""},
        {"CREATE INDEX I ON instr (a, instr(a, 'b'))", true, "instr"},
        {"CREATE INDEX I ON instr (a) WHERE b Like 'x%'", true, "like"},
        {"CREATE INDEX I ON instr (a) WHERE 'instr(a)' <> a", true, ""},
        {"CREATE INDEX I ON instr (a + 0)", true, ""},
        {"CREATE INDEX I ON instr (a IS NULL)", true, ""},
        {"CREATE INDEX I ON instr (a) WHERE \"PRINTF\"('%s', a) <> ''", true, ""},
    };
    for (const auto& c : indexes) {
        SCOPED_TRACE(c.sql);
        const DbSchemaCalls::Computing computing = DbSchemaCalls::inIndex("I", "instr", c.sql, kFunctions);
        EXPECT_EQ(computing.part, c.computes ? "index I of table instr" : "");
        EXPECT_EQ(computing.function, c.function);
    }
}

} // namespace
