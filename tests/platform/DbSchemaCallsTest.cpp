// Where a table or an index of an SQLite file calls a function as a row is
// written, read from the statement that made it: what only looks like a call
// (a name, a type, a string, a comment, a table named as a function) is
// none, and a call is found however it is written and named after what makes
// it; and whether a table generates a column.

#include "platform/DbSchemaCalls.h"

#include <gtest/gtest.h>

using platform::DbSchemaCalls;

namespace {

const QStringList kFunctions = {"instr", "replace", "like"};

TEST(DbSchemaCalls, FindsACallOnlyWhereTheFileComputesOneAndNamesWhatMakesIt)
{
    const struct {
        const char* sql;
        const char* function; // "" for none
        const char* caller;
        bool generates;
    } tables[] = {
        {"CREATE TABLE TestGroups (GroupID INTEGER PRIMARY KEY AUTOINCREMENT, Notes LONGTEXT, DemoMode BOOLEAN NOT "
         "NULL DEFAULT 0, UNIQUE (GroupID) ON CONFLICT REPLACE)",
         "", "", false},
        {"CREATE TABLE \"instr\" (replace instr(10) DEFAULT 'instr(a, b)', [like] TEXT /* instr(a, b) */ CHECK "
         "(CAST(upper([like]) AS TEXT) <> 'LIKE(') -- replace(a, b, c)\n, \"Like\" TEXT REFERENCES instr(replace))",
         "", "", false},
        {"CREATE TABLE T (A TEXT CHECK (\"INSTR\" /* b */ (A, 'b') = 0))", "instr",
         "the CHECK constraint of column A of table T", false},
        {"CREATE TABLE T (A TEXT, CONSTRAINT NoX CHECK (length(A) > 0 AND A NOT LIKE 'x%'))", "like",
         "a CHECK constraint of table T", false},
        {"CREATE TABLE T (A TEXT, \"B \"\"c\"\"\" INTEGER GENERATED ALWAYS AS (length(Replace(A, 'x', 'yy'))) "
         "STORED)",
         "replace", "the generated column B \"c\" of table T", true},
        {"CREATE TABLE T (A TEXT, B AS (length(A)))", "", "", true},
        {"CREATE TABLE T (A TEXT DEFAULT (instr('ab', 'b')))", "instr", "the default of column A of table T", false},
        {"CREATE VIRTUAL TABLE T USING fts5(a, tokenize = \"instr(a)\")", "", "", false},
    };
    for (const auto& c : tables) {
        SCOPED_TRACE(c.sql);
        bool generates = false;
        const DbSchemaCalls::Call call = DbSchemaCalls::inTable("T", c.sql, kFunctions, &generates);
        EXPECT_EQ(call.function, c.function);
        EXPECT_EQ(call.caller, c.caller);
        EXPECT_EQ(generates, c.generates);
    }

    const struct {
        const char* sql;
        const char* function;
    } indexes[] = {
        {"CREATE UNIQUE INDEX TestGroups_UniqueGroupID ON TestGroups (UniqueGroupID)", ""},
        {"CREATE INDEX I ON instr (\"replace\" COLLATE NOCASE DESC, \"like\")", ""},
        {"CREATE INDEX I ON instr (a, instr(a, 'b'))", "instr"},
        {"CREATE INDEX I ON instr (a) WHERE b Like 'x%'", "like"},
        {"CREATE INDEX I ON instr (a) WHERE 'instr(a)' <> a", ""},
    };
    for (const auto& c : indexes) {
        SCOPED_TRACE(c.sql);
        const DbSchemaCalls::Call call = DbSchemaCalls::inIndex("I", "instr", c.sql, kFunctions);
        EXPECT_EQ(call.function, c.function);
        EXPECT_EQ(call.caller, *c.function ? "index I of table instr" : "");
    }
}

} // namespace
