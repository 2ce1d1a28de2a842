// A connection keeps its locks on its database file for as long as it is
// open, whatever else of this process looks at the file meanwhile: another
// connection (a report, the revision check, an archive's), read-only or
// read-write, that reads the header and opens, reads and closes the file,
// or a copy of the file (a backup). A connection in write-ahead mode holds
// the file locked from its open to its close, and so tells other programs
// that it has the file open.

#include "platform/DbConnection.h"
#include "platform/DbError.h"
#include "platform/WholeFile.h"
#include "support/OtherDatabaseProgram.h"
#include "support/OwnLocks.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DbConnectionLocks, ASecondLookAtAnOpenFileLeavesTheLocksOfItsConnection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("results.db");
    {
        platform::DbConnection db;
        db.createFile(path);
        db.execute("CREATE TABLE t (x INTEGER)");
    }
    // Another program has the file open in write-ahead mode, and so every
    // connection of this process reads and writes it so too.
    testsupport::OtherDatabaseProgram other(ZAMO_DATABASE_SESSION, path);
    ASSERT_EQ(other.run("PRAGMA journal_mode = WAL"), "ok");
    ASSERT_EQ(other.run("INSERT INTO t VALUES (1)"), "ok");

    const QString copy = dir.filePath("copy.db");
    const struct {
        const char* look;
        std::function<void()> take;
    } looks[] = {
        {"a read-only connection",
         [&] {
             platform::DbConnection c;
             c.openFile(path, true);
             EXPECT_EQ(c.execute("SELECT COUNT(*) FROM t").value(0).toInt(), 1);
         }},
        {"a read-write connection", [&] { platform::DbConnection().openFile(path, false); }},
        {"a copy",
         [&] {
             QString why;
             EXPECT_TRUE(platform::WholeFile::copy(path, copy, {}, &why)) << why.toStdString();
             QFile::remove(copy);
         }},
    };
    for (const bool readOnly : {true, false}) {
        const char* connection = readOnly ? "a read-only connection" : "a read-write connection";
        platform::DbConnection own;
        own.openFile(path, readOnly);
        EXPECT_EQ(own.execute("SELECT COUNT(*) FROM t").value(0).toInt(), 1);
        const QStringList locks = testsupport::ownLocks(path);
        ASSERT_FALSE(locks.isEmpty()) << connection << " in write-ahead mode holds the file locked";
        for (const auto& look : looks) {
            look.take();
            EXPECT_EQ(testsupport::ownLocks(path), locks) << look.look << " beside " << connection;
        }
    }
    EXPECT_EQ(testsupport::ownLocks(path), QStringList()) << "every connection closed";
}

} // namespace
