// A database file from outside read in a process of its own, bounded from
// outside (its address space capped by the system): one step that SQLite never interrupts is stopped at the time
// limit, rows that would take gigabytes are refused without this program
// taking them, and after either the next file reads as before.

#include "platform/DbConnection.h"
#include "platform/DbError.h"
#include "platform/DbReaderProcess.h"
#include "platform/DbReaderServer.h"
#include "support/BoundlessFiles.h"
#include "support/OldRevisionDatabase.h"
#include "support/PeakMemory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

using platform::DbConnection;
using platform::DbError;

namespace {

QString made(const QTemporaryDir& dir, const QString& name, const std::function<void(DbConnection&)>& make)
{
    const QString path = dir.filePath(name);
    DbConnection db;
    db.createFile(path);
    make(db);
    return path;
}

// The lines of the system's limits ("Max address space ...") of each
// process that this program started to read a file from outside.
QStringList readersLimits(const char* limit)
{
    QStringList lines;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + pid + "/stat");
        QFile commandLine("/proc/" + pid + "/cmdline");
        if (!stat.open(QIODevice::ReadOnly) || !commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        if (line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLong() != ::getpid()
            || !commandLine.readAll().split('\0').contains(platform::DbReaderServer::ReaderSwitch))
            continue;
        QFile limits("/proc/" + pid + "/limits");
        if (limits.open(QIODevice::ReadOnly))
            for (const QByteArray& l : limits.readAll().split('\n'))
                if (l.startsWith(limit))
                    lines << QString::fromLatin1(l.simplified());
    }
    return lines;
}

// The failure of the statement; a DbError with no text where it did not fail.
DbError failureOf(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const DbError& e) {
        return e;
    }
    return DbError(QString());
}

TEST(OutsideFileReader, WhatSQLiteWouldNotBoundIsStoppedFromOutsideAndTheNextFileIsRead)
{
    QTemporaryDir dir;
    const QString sound = made(dir, "sound.mdb", [](DbConnection& db) {
        testsupport::buildOldRevisionDatabase(db, 15, {3, 1, 1});
    });
    const struct {
        const char* file;
        std::function<void(DbConnection&)> make;
        QString statement;
        bool overTime; // else over the memory
    } cases[] = {
        {"steps of plain operators that SQLite never stops",
         [](auto& db) { testsupport::makeOperatorVersionView(db, 40); }, "SELECT DBRevNumber FROM Version", true},
        {"rows of 2 MB lots", [](auto& db) { testsupport::makeWideLotView(db, 1000); },
         "SELECT UniqueGroupID, LotNumberSortField FROM TestGroups", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = made(dir, QString(c.file).left(8) + ".mdb", c.make);
        for (const bool rowByRow : {false, true}) {
            DbConnection outside;
            outside.setStatementTimeLimit(1000);
            outside.openFile(path, true);
            const QString cap = QString::number(platform::DbReaderProcess::MemoryBytes);
            EXPECT_TRUE(readersLimits("Max address space").contains("Max address space " + cap + " " + cap + " bytes"))
                << readersLimits("Max address space").join('\n').toStdString();
            testsupport::resetPeakMemory();
            const qint64 before = testsupport::peakMemoryBytes();
            QElapsedTimer took;
            took.start();
            const DbError e = failureOf([&] {
                if (rowByRow)
                    for (platform::DbRowReader rows = outside.read(c.statement); rows.next();) {
                    }
                else
                    outside.execute(c.statement);
            });
            EXPECT_LT(took.elapsed(), 60000);
            EXPECT_LT(testsupport::peakMemoryBytes() - before, qint64(256) << 20);
            EXPECT_EQ(e.overTime(), c.overTime) << e.text().toStdString();
            EXPECT_EQ(e.overMemory(), !c.overTime) << e.text().toStdString();
            EXPECT_TRUE(e.cause().contains(c.overTime ? "processor" : "MB")) << e.cause().toStdString();

            DbConnection next;
            next.limitAsFileFromOutside();
            next.openFile(sound, true);
            EXPECT_EQ(next.execute("SELECT COUNT(*) FROM TestGroups").value(0).toInt(), 3);
        }
    }
}

} // namespace
