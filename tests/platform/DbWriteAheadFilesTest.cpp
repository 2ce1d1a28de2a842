// Whether a program has a database file open in write-ahead mode: another
// process, a connection of this process (whose locks the look leaves where
// they are), none with a "-shm" file left behind, none at all.

#include "platform/DbConnection.h"
#include "platform/DbWriteAheadFiles.h"
#include "support/OtherDatabaseProgram.h"
#include "support/OwnLocks.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// This process's shared lock on byte 128 of the file, as the system lists it.
int ownLocksOnTheInUseByte(const QString& path)
{
    return int(testsupport::ownLocks(path).count("READ 128-128"));
}

TEST(DbWriteAheadFiles, AFileIsHeldWhileAProgramHasItOpenInWriteAheadMode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("results.db");
    const platform::DbWriteAheadFiles files(path);
    {
        platform::DbConnection db;
        db.createFile(path);
        db.execute("CREATE TABLE t (x INTEGER)");
    }
    EXPECT_FALSE(files.held()) << "no -shm";

    {
        testsupport::OtherDatabaseProgram other(ZAMO_DATABASE_SESSION, path);
        ASSERT_EQ(other.run("PRAGMA journal_mode = WAL"), "ok");
        ASSERT_EQ(other.run("INSERT INTO t VALUES (1)"), "ok");
        EXPECT_TRUE(files.held()) << "another process";
    }
    EXPECT_FALSE(QFileInfo::exists(files.indexPath())) << "the last connection removes it";

    {
        platform::DbConnection own;
        own.createFile(dir.filePath("own.db"));
        own.execute("PRAGMA journal_mode = WAL");
        own.execute("CREATE TABLE t (x INTEGER)");
        const platform::DbWriteAheadFiles ownFiles(own.databaseName());
        const int locks = ownLocksOnTheInUseByte(ownFiles.indexPath());
        ASSERT_EQ(locks, 1) << "the connection's own lock, as the system lists it";
        EXPECT_TRUE(ownFiles.held()) << "a connection of this process";
        EXPECT_TRUE(ownFiles.held());
        EXPECT_EQ(ownLocksOnTheInUseByte(ownFiles.indexPath()), locks) << "looking took the connection's lock away";

        // Its index as a program that ended without removing it left it.
        ASSERT_TRUE(QFile::copy(ownFiles.indexPath(), files.indexPath()));
    }
    EXPECT_FALSE(files.held()) << "a -shm that no program holds";
}

} // namespace
