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

// A default computes nothing when it is a literal, however many parentheses
// stand around it: a number with its sign as SQLite reads one, a string, a
// blob, NULL, TRUE, FALSE or the current time; anything else in parentheses
// is an expression.
TEST(DbSchemaCalls, ADefaultIsALiteralInAnyParenthesesOrAnExpression)
{
    const char* const literals[] = {"((0))",         "(X'00')", "(x'0a1B')",   "(1e-3)",
                                    "(1E+3)",        "(.5)",    "(2.)",        "(0x1F)",
                                    "((-1))",        "(('a'))", "(('it''s'))", "(+1.5e-3)",
                                    "( ( NULL ) )",  "(true)",  "(False)",     "(current_timestamp)",
                                    "(Current_Date)"};
    const char* const expressions[] = {"(1+1)",
                                       "(abs(1))",
                                       "(-(0))",
                                       "((0) + 1)",
                                       "(- -1)",
                                       "(-'a')",
                                       "(1 || 'a')",
                                       "('a' COLLATE NOCASE)",
                                       "(B)",
                                       "(\"B\")",
                                       "(x)",
                                       "(1e)",
                                       "(0x)",
                                       "(1.2.3)",
                                       "((1)",
                                       "(X'0')",
                                       "(CAST(1 AS TEXT))",
                                       "(1e-3 * 2)",
                                       "((NULL) IS NULL)"};
    const auto partOf = [](const char* value) {
        const QString sql = QString("CREATE TABLE T (A TEXT DEFAULT %1, B TEXT)").arg(value);
        return DbSchemaCalls::inTable("T", sql, kFunctions).part;
    };
    for (const char* value : literals)
        EXPECT_EQ(partOf(value), "") << value;
    for (const char* value : expressions)
        EXPECT_EQ(partOf(value), "the default of column A of table T") << value;
}

// A definition is read as SQLite reads it: what its statement makes and its
// keywords in any case and between any blanks and comments, and its names
// in every quoting (a string names a column of an index); a view or a
// trigger is no table or index.
TEST(DbSchemaCalls, ReadsWhatADefinitionMakesInAnyCaseAndNamesInEveryQuoting)
{
    const char* const table = "the CHECK constraint of column A of table T";
    const char* const index = "index I of table T";
    const struct {
        const char* name;
        const char* sql;
        const char* part;
        const char* function;
        bool generates;
    } definitions[] = {
        {"T", "create table T (A text check (Instr(A, 'b')))", table, "instr", false},
        {"T", "Create Temp Table T (A, [B c] Generated Always As (REPLACE(A, 'b', 'c')) Virtual)",
         "the generated column B c of table T", "replace", true},
        {"T", "CREATE TEMPORARY TABLE T (A, `B``c` as (A))", "the generated column B`c of table T", "", true},
        {"T", "create table T (A, 'it''s' Default (instr('a', 'b')))", "the default of column it's of table T", "instr",
         false},
        {"T", "cReAtE/* a */TABLE\nT(\"A\"\"\" TEXT, CONSTRAINT c cHeCk (A lIkE 'x'))", "a CHECK constraint of table T",
         "like", false},
        {"T", "CREATE TABLE T (A TEXT PRIMARY KEY, B TEXT) without rowid", "", "", false},
        {"T", "create virtual table T using fts5(a)", "the virtual table T", "", false},
        {"I", "create unique index I on T (a, instr(a, 'b'))", index, "instr", false},
        {"I", "CREATE INDEX I ON T (a COLLATE nocase desc) where a not like 'x'", index, "like", false},
        {"I", "create index I on T ([a] collate 'NOCASE' ASC, `b`, \"c\", 'd' desc)", "", "", false},
        {"I", "create index I on T (a, x'00')", index, "", false},
        {"V", "CREATE VIEW V AS SELECT instr(a, 'b') FROM T", "", "", false},
        {"G", "create trigger G after insert on T begin select instr(new.a, 'b'); end", "", "", false},
    };
    for (const auto& c : definitions) {
        SCOPED_TRACE(c.sql);
        bool generates = false;
        const DbSchemaCalls::Computing computing =
            DbSchemaCalls::inDefinition(c.name, "T", c.sql, kFunctions, &generates);
        EXPECT_EQ(computing.part, c.part);
        EXPECT_EQ(computing.function, c.function);
        EXPECT_EQ(generates, c.generates);
    }
}

} // namespace
