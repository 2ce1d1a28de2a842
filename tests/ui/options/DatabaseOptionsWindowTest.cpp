// The database options window: new settings are tried with a real open before
// they are kept; only those that open reach settings.ini (seven keys, in their
// order) and run the database check again; a folder change offers the copy of
// the current database file; the connection test against the private server.

#include "config/StationSettings.h"
#include "platform/DbConnection.h"
#include "platform/IniFile.h"
#include "platform/ScriptedPrompts.h"
#include "results/EmptyDatabase.h"
#include "results/ResultsDatabase.h"
#include "support/InstalledLog.h"
#include "support/LeftoverJournals.h"
#include "support/OtherDatabaseProgram.h"
#include "support/PgTestDatabase.h"
#include "support/ServerDatabaseSettings.h"
#include "support/SharedBenchFolder.h"
#include "support/UnprivilegedChild.h"
#include "ui/options/DatabaseOptionsWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::MsgResult;

namespace {

class DatabaseOptionsWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString current = dir.filePath("current");
    QString other = dir.filePath("other");
    QString settingsFile = dir.filePath("settings.ini");
    config::StationSettings settings;
    results::ResultsDatabase database{settings};
    platform::ScriptedPrompts* prompts = nullptr;
    int checks = 0;
    std::unique_ptr<ui::DatabaseOptionsWindow> window;

    void SetUp() override
    {
        prompts = platform::ScriptedPrompts::installNew();
        settings.paths.settingsFile = settingsFile;
        settings.database.localDatabaseFolder = current;
        settings.paths.placeDatabase(current);
        QDir().mkpath(current);
        QDir().mkpath(other);
        ASSERT_FALSE(results::buildEmptyDatabase(settings.paths.databaseFile).isEmpty());
        {
            QFile ini(settingsFile);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Reports]\r\nPrintReport=0\r\n");
        }
        window = std::make_unique<ui::DatabaseOptionsWindow>(settings, database, [this] { ++checks; });
    }
    void TearDown() override
    {
        window.reset();
        database.closeDatabase();
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray databaseSection(bool local, const QString& host, const QString& instance, const QString& name,
                                      const QString& user, const QString& password, const QString& folder)
    {
        return QString("[Database]\r\nUseLocalDatabase=%1\r\nSQLServerHost=%2\r\nSQLServerInstance=%3\r\n"
                       "SQLServerDatabaseName=%4\r\nSQLUsername=%5\r\nSQLPassword=%6\r\nLocalDatabaseFolder=%7\r\n")
            .arg(local ? "1" : "0", host, instance, name, user, password, folder)
            .toUtf8();
    }
};

TEST_F(DatabaseOptionsWindowTest, ShowsTheSettingsInForceAndEnablesTheFieldsOfTheChosenKind)
{
    EXPECT_EQ(window->windowTitle(), "Database Options");
    EXPECT_TRUE(window->localDatabaseButton->isChecked());
    EXPECT_EQ(window->folderEdit->text(), current);
    EXPECT_EQ(window->databaseNameEdit->text(), "ZAMO_Results");
    EXPECT_TRUE(window->selectFolderButton->isEnabled());
    EXPECT_FALSE(window->serverHostEdit->isEnabled());
    EXPECT_TRUE(window->testStatusLabel->text().isEmpty());
    window->serverDatabaseButton->click();
    EXPECT_FALSE(window->selectFolderButton->isEnabled());
    for (QLineEdit* box : {window->serverHostEdit, window->serverInstanceEdit, window->databaseNameEdit,
                           window->usernameEdit, window->passwordEdit})
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_EQ(window->folderEdit->text(), current) << "the folder box stays as it was";
    EXPECT_EQ(window->passwordEdit->echoMode(), QLineEdit::Password);
}

TEST_F(DatabaseOptionsWindowTest, SavingWritesTheSevenKeysInOrderAndRunsTheCheckAgain)
{
    window->serverHostEdit->setText("bench-server");
    window->usernameEdit->setText("tester");
    window->saveButton->click();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(bytes(settingsFile),
              "[Reports]\r\nPrintReport=0\r\n"
                  + databaseSection(true, "bench-server", "", "ZAMO_Results", "tester", "", current));
    EXPECT_EQ(settings.database.serverHost, "bench-server");
    EXPECT_NE(database.sharedConnection(), nullptr) << "the test open stays for the check";
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// Folders are told apart as the file system tells them: letter case counts,
// a spelling of the same folder does not.
TEST_F(DatabaseOptionsWindowTest, AFolderIsAChangeWhenTheFileSystemHoldsItApart)
{
    QDir().mkpath(dir.filePath("CURRENT"));
    ASSERT_TRUE(QFile::link(current, dir.filePath("link")));
    const struct {
        QString choice;
        bool change;
    } cases[] = {
        {current, false},
        {current + "/", false},
        {dir.filePath("other/../current"), false},
        {dir.filePath("link"), false}, // a link to the folder in use
        {dir.filePath("CURRENT"), true},
        {dir.filePath("Current"), true}, // not there yet
        {other, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.toStdString());
        database.closeDatabase();
        settings.database.localDatabaseFolder = current;
        settings.paths.placeDatabase(current);
        window = std::make_unique<ui::DatabaseOptionsWindow>(settings, database, [this] { ++checks; });
        prompts->shown.clear();
        prompts->fileAnswers = {c.choice};
        prompts->messageAnswers = {MsgResult::Cancel};
        window->selectFolderButton->click();
        EXPECT_EQ(window->folderEdit->text(), c.choice);
        ASSERT_TRUE(window->save());
        QStringList boxes;
        for (const platform::ShownPrompt& p : prompts->shown)
            if (p.kind == "message")
                boxes << p.title;
        EXPECT_EQ(boxes, c.change ? QStringList{"Copy Database?"} : QStringList());
    }
}

TEST_F(DatabaseOptionsWindowTest, ANewFolderOffersTheCopyOfTheCurrentFile)
{
    const QString copyOffer = "A new database folder has been specified.  Click OK to copy the current database to "
                              "the new location, \r\nor click CANCEL to load the database found in the new "
                              "location.  If no database is found, a new blank database file will be created.";
    const QString currentFile = settings.paths.databaseFile;
    const QString otherFile = other + "/ZAMO_Results.mdb";
    {
        platform::DbConnection db;
        db.openFile(currentFile, false);
        db.execute("CREATE TABLE Marker (Id INTEGER)");
    }

    // Cancel: the new folder gets a new, empty database, as the prompt says.
    prompts->fileAnswers = {other};
    prompts->messageAnswers = {MsgResult::Cancel};
    window->selectFolderButton->click();
    ASSERT_TRUE(window->save());
    EXPECT_EQ(prompts->messages(), QStringList{copyOffer});
    EXPECT_EQ(prompts->shown.last().title, "Copy Database?");
    EXPECT_EQ(database.getDBRevNumber(otherFile), 14);
    EXPECT_EQ(settings.paths.databaseFile, otherFile);
    EXPECT_TRUE(bytes(settingsFile).endsWith("LocalDatabaseFolder=" + other.toUtf8() + "\r\n"));

    // OK: the file in force (now the new, empty one) is copied over the
    // marked one there.
    database.closeDatabase();
    window->load();
    prompts->shown.clear();
    prompts->fileAnswers = {current};
    prompts->messageAnswers = {MsgResult::Ok};
    const QByteArray otherBytes = bytes(otherFile);
    window->selectFolderButton->click();
    ASSERT_TRUE(window->save());
    EXPECT_EQ(prompts->messages(), QStringList{copyOffer});
    EXPECT_EQ(bytes(currentFile), otherBytes);
    EXPECT_EQ(settings.paths.databaseFile, currentFile);
    EXPECT_EQ(checks, 2);
}

TEST_F(DatabaseOptionsWindowTest, AFailedCopyReloadsTheOriginalDatabase)
{
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unreachable = dir.filePath("blocked/db");
    prompts->fileAnswers = {unreachable};
    prompts->messageAnswers = {MsgResult::Ok, MsgResult::Ok};
    window->selectFolderButton->click();
    ASSERT_TRUE(window->save());
    ASSERT_EQ(prompts->messages().size(), 2);
    EXPECT_EQ(prompts->messages()[1], "Error copying database file to " + unreachable
                                          + "/ZAMO_Results.mdb.\r\nReloading original database.\r\n\r\n"
                                            "[Error #20 - Not a directory]");
    EXPECT_EQ(settings.paths.databaseFile, current + "/ZAMO_Results.mdb");
    EXPECT_EQ(settings.database.localDatabaseFolder, current + "/");
    EXPECT_TRUE(bytes(settingsFile).endsWith("LocalDatabaseFolder=" + current.toUtf8() + "/\r\n"));
}

// The file that the copy takes the place of has a killed program's files
// beside it: the "-wal" of its last writes, or the hot "-journal" of a
// transaction cut off. The copy is the current file, whole; they are kept
// in the new folder's archive folder, under a name of their own.
TEST_F(DatabaseOptionsWindowTest, ACopyOverAFileBesideALeftoverJournalIsTheCurrentFileWhole)
{
    {
        platform::DbConnection db;
        db.openFile(settings.paths.databaseFile, false);
        db.execute("CREATE TABLE Marker (Id INTEGER)");
    }
    const struct {
        const char* folder;
        const char* suffix;
        bool (*leave)(const QString& program, const QString& path);
    } cases[] = {
        {"beside-log", "-wal",
         [](const QString& program, const QString& path) {
             return testsupport::leaveWriteAheadLog(program, path, true);
         }},
        {"beside-journal", "-journal", &testsupport::leaveHotJournal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = dir.filePath(c.folder);
        const QString target = folder + "/ZAMO_Results.mdb";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(c.leave(ZAMO_DATABASE_SESSION, target));
        const QByteArray left = bytes(target + c.suffix);
        database.closeDatabase();
        window->load();
        prompts->fileAnswers = {folder};
        prompts->messageAnswers = {MsgResult::Ok};
        window->selectFolderButton->click();
        ASSERT_TRUE(window->save());
        ASSERT_EQ(settings.paths.databaseFile, target);
        database.closeDatabase();

        EXPECT_FALSE(QFile::exists(target + c.suffix));
        const QStringList aside = QDir(folder + "/Archive").entryList({"Leftover-ZAMO_Results-*" + QString(c.suffix)});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(bytes(folder + "/Archive/" + aside[0]), left) << "kept as it was";
        platform::DbConnection db;
        db.openFile(target, true);
        EXPECT_EQ(db.execute("PRAGMA integrity_check").value(0).toString(), "ok");
        EXPECT_EQ(db.execute("SELECT group_concat(name) FROM sqlite_master WHERE name IN ('Marker', ?)",
                             {{"name", platform::DbType::VarChar, -1, testsupport::OtherProgramsTable}})
                      .value(0)
                      .toString(),
                  "Marker");
    }
}

// The copy to a folder that a bench's operators share takes the place of
// their results file there as that file was: its mode and group, and its
// owner where the copier may give files away (root); where not, the log
// says so. The next operator of the group writes to it.
TEST_F(DatabaseOptionsWindowTest, ACopyOverAFileTheOperatorsShareKeepsItsModeGroupAndOwner)
{
    using testsupport::SharedBenchFolder;
    ZAMO_SHARED_BENCH_FOLDER(shared);
    constexpr uid_t Copier = SharedBenchFolder::OtherOperator;
    const QString sharedFile = shared.filePath("ZAMO_Results.mdb");
    // The copier's settings.ini and log, which every operator may write.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(settingsFile, QFileDevice::Permissions(0x6666)));
    const QString logFile = dir.filePath("station.log");
    {
        QFile made(logFile);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        ASSERT_TRUE(made.setPermissions(QFileDevice::Permissions(0x6666)));
    }
    testsupport::InstalledLog log;
    log.setPath(logFile);
    {
        platform::DbConnection db;
        db.openFile(settings.paths.databaseFile, false);
        db.execute("CREATE TABLE Marker (Id INTEGER)");
    }
    const struct {
        const char* who;
        uid_t copier;
        testsupport::FileAccess after;
        QString notKept;
    } cases[] = {
        {"root", 0, SharedBenchFolder::GroupsFile, ""},
        {"another operator",
         Copier,
         {Copier, SharedBenchFolder::Operators, 0664},
         sharedFile + " was made anew without its owner 64242 (it now has owner 64444): " + qt_error_string(EPERM)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        QFile::remove(sharedFile);
        ASSERT_FALSE(results::buildEmptyDatabase(sharedFile).isEmpty());
        ASSERT_TRUE(testsupport::setAccess(sharedFile, SharedBenchFolder::GroupsFile));
        database.closeDatabase();
        settings.database.localDatabaseFolder = current;
        settings.paths.placeDatabase(current);
        window = std::make_unique<ui::DatabaseOptionsWindow>(settings, database, [this] { ++checks; });
        prompts->fileAnswers = {shared.path()};
        prompts->messageAnswers = {MsgResult::Ok};
        window->selectFolderButton->click();
        const qsizetype logged = bytes(logFile).size();

        const testsupport::ChildOutcome copied =
            testsupport::UnprivilegedChild(c.copier, c.copier, {SharedBenchFolder::Operators}).run([&] {
                return window->save() ? 0 : 1;
            });
        ASSERT_EQ(copied.exitCode, 0) << copied.output.toStdString();
        EXPECT_EQ(testsupport::accessOf(sharedFile), c.after);
        {
            platform::DbConnection db;
            db.openFile(sharedFile, true);
            EXPECT_EQ(db.execute("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Marker'").value(0).toInt(), 1)
                << "the copy is there";
        }
        const QByteArray lines = bytes(logFile).mid(logged);
        EXPECT_EQ(lines.contains(" was made anew without "), !c.notKept.isEmpty()) << lines.toStdString();
        EXPECT_TRUE(lines.contains(c.notKept.toUtf8())) << lines.toStdString();
        const testsupport::ChildOutcome next =
            SharedBenchFolder::operatorWrites(SharedBenchFolder::NextOperator, sharedFile);
        EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
    }
}

// The current file, in a folder that a bench's operators share, is held in
// write-ahead mode by another program, so that its copy is made through
// SQLite's online backup: the copy that an operator makes into another
// folder of theirs has the file's mode, and the next operator of the group
// writes to it.
TEST_F(DatabaseOptionsWindowTest, ACopyOfAFileHeldInWriteAheadModeIsTheGroupsToWrite)
{
    using testsupport::SharedBenchFolder;
    ZAMO_SHARED_BENCH_FOLDER(shared);
    constexpr uid_t Copier = SharedBenchFolder::OtherOperator;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(settingsFile, QFileDevice::Permissions(0x6666)));
    const QString sharedFile = shared.filePath("ZAMO_Results.mdb");
    const QString newFolder = shared.filePath("new");
    ASSERT_TRUE(QDir().mkpath(newFolder));
    ASSERT_TRUE(testsupport::setAccess(newFolder, {0, SharedBenchFolder::Operators, 02775}));
    ASSERT_FALSE(results::buildEmptyDatabase(sharedFile).isEmpty());
    ASSERT_TRUE(testsupport::setAccess(sharedFile, SharedBenchFolder::GroupsFile));
    testsupport::OtherDatabaseProgram holder(ZAMO_DATABASE_SESSION, sharedFile);
    ASSERT_EQ(holder.value("PRAGMA journal_mode = WAL"), "wal");
    ASSERT_EQ(holder.run("INSERT INTO TestGroups (UniqueGroupID, LotNumber) VALUES (1, 'Held')"), "ok");
    database.closeDatabase();
    settings.database.localDatabaseFolder = shared.path();
    settings.paths.placeDatabase(shared.path());
    window = std::make_unique<ui::DatabaseOptionsWindow>(settings, database, [this] { ++checks; });
    prompts->fileAnswers = {newFolder};
    prompts->messageAnswers = {MsgResult::Ok};
    window->selectFolderButton->click();

    const testsupport::ChildOutcome copied =
        testsupport::UnprivilegedChild(Copier, Copier, {SharedBenchFolder::Operators}).run([&] {
            return window->save() ? 0 : 1;
        });
    ASSERT_EQ(copied.exitCode, 0) << copied.output.toStdString();
    const QString copy = newFolder + "/ZAMO_Results.mdb";
    EXPECT_EQ(testsupport::accessOf(copy), (testsupport::FileAccess{Copier, SharedBenchFolder::Operators, 0664}));
    {
        platform::DbConnection db;
        db.openFile(copy, true);
        EXPECT_EQ(db.execute("SELECT LotNumber FROM TestGroups").value(0).toString(), "Held") << "the held row too";
    }
    const testsupport::ChildOutcome next = SharedBenchFolder::operatorWrites(SharedBenchFolder::NextOperator, copy);
    EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
}

// The new folder holds no results file, but another program holds one there
// in write-ahead mode (the file removed under it, its log and index left at
// the path). The operator answers CANCEL to the copy: no new file can be
// made there, and the operator is told why; nothing is saved, and the other
// program's files stay as they are.
TEST_F(DatabaseOptionsWindowTest, ANewFolderBesideAHeldLogAnsweredCancelTellsWhyAndSavesNothing)
{
    const QString otherFile = other + "/ZAMO_Results.mdb";
    ASSERT_FALSE(results::buildEmptyDatabase(otherFile).isEmpty());
    testsupport::OtherDatabaseProgram holder(ZAMO_DATABASE_SESSION, otherFile);
    ASSERT_EQ(holder.value("PRAGMA journal_mode = WAL"), "wal");
    ASSERT_EQ(holder.run("INSERT INTO TestGroups (UniqueGroupID) VALUES (1)"), "ok");
    ASSERT_TRUE(QFile::remove(otherFile));
    database.setBusyWaitMilliseconds(200);
    const QByteArray saved = bytes(settingsFile);

    prompts->fileAnswers = {other};
    prompts->messageAnswers = {MsgResult::Cancel};
    window->selectFolderButton->click();
    EXPECT_FALSE(window->save());
    ASSERT_EQ(prompts->messages().size(), 2);
    EXPECT_EQ(prompts->messages()[1], "Cannot create the database file " + otherFile
                                          + ": another program holds the database file " + otherFile
                                          + " (it has the file open in write-ahead mode); close that program, or its "
                                            "connection to the file, and try again.\r\nNothing was saved.");
    EXPECT_EQ(window->testStatusLabel->text(), "Database connection failed!");
    EXPECT_EQ(settings.paths.databaseFile, current + "/ZAMO_Results.mdb");
    EXPECT_EQ(bytes(settingsFile), saved);
    EXPECT_FALSE(QFile::exists(otherFile));
    EXPECT_TRUE(QFile::exists(otherFile + "-wal")) << "the other program's log stays";
    EXPECT_EQ(holder.value("SELECT COUNT(*) FROM TestGroups"), "1");
}

// What is saved is what was tested: a text that settings.ini would give
// back otherwise is refused before anything is tried, the operator told
// which box and why, and the connection, the settings and the file stay as
// they were. Up to 255 characters, inner blanks included, are kept.
TEST_F(DatabaseOptionsWindowTest, ATextThatSettingsWouldNotKeepAsTypedIsRefused)
{
    const QString blank = "it begins or ends with a blank, which the file does not keep";
    const QString tooLong = "it is longer than 255 characters, of which the file keeps only the first 255";
    const QString longFolder = dir.filePath(QString(295 - dir.path().size(), 'f'));
    ASSERT_EQ(longFolder.size(), 296);
    const struct {
        QLineEdit* box;
        QString text;
        const char* label;
        QString why;
    } cases[] = {
        {window->passwordEdit, "secret ", "Password", blank},
        {window->passwordEdit, QString(300, 'p'), "Password", tooLong},
        {window->usernameEdit, " zamo", "Username", blank},
        {window->databaseNameEdit, QString(256, 'd'), "Database", tooLong},
        {window->folderEdit, other + " ", "Folder Path", blank},
        {window->folderEdit, longFolder, "Folder Path", tooLong},
        {window->serverHostEdit, "bench\nserver", "Server IP/Hostname",
         "it holds a line break, which the file cannot hold"},
    };
    ASSERT_TRUE(database.openDatabase(false));
    const QByteArray before = bytes(settingsFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        window->load();
        prompts->shown.clear();
        c.box->setText(c.text);
        EXPECT_FALSE(window->save());
        EXPECT_EQ(prompts->messages(), QStringList{QString("The text in \"%1\" cannot be saved in settings.ini as "
                                                           "typed: %2.\r\nNothing was saved.")
                                                       .arg(c.label, c.why)});
        EXPECT_EQ(prompts->shown.last().title, "Database Options");
        EXPECT_EQ(bytes(settingsFile), before);
        EXPECT_EQ(settings.database.localDatabaseFolder, current);
        EXPECT_EQ(settings.database.password, "");
        EXPECT_NE(database.sharedConnection(), nullptr) << "the connection in use stays open";
        EXPECT_EQ(checks, 0);
    }

    window->load();
    prompts->shown.clear();
    window->usernameEdit->setText(QString(255, 'u'));
    window->passwordEdit->setText("pass word");
    ASSERT_TRUE(window->save());
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(platform::IniFile::read(settingsFile, "Database", "SQLUsername"), QString(255, 'u'));
    EXPECT_EQ(platform::IniFile::read(settingsFile, "Database", "SQLPassword"), "pass word");
}

class ServerOptionsTest : public DatabaseOptionsWindowTest {
protected:
    void SetUp() override
    {
        DatabaseOptionsWindowTest::SetUp();
        ZAMO_REQUIRE_PG_TEST_SERVER();
        server = std::make_unique<testsupport::PgTestDatabase>();
        config::DatabaseSettings made;
        testsupport::useServerDatabase(made, server->address());
        window->serverDatabaseButton->click();
        window->serverHostEdit->setText(made.serverHost);
        window->serverInstanceEdit->setText(made.serverInstance);
        window->databaseNameEdit->setText(made.serverDatabaseName);
        window->usernameEdit->setText(made.username);
        window->passwordEdit->setText(made.password);
        serverSettings = made;
    }
    void TearDown() override
    {
        database.closeDatabase();
        DatabaseOptionsWindowTest::TearDown();
        server.reset();
    }
    std::unique_ptr<testsupport::PgTestDatabase> server;
    config::DatabaseSettings serverSettings;
};

TEST_F(ServerOptionsTest, AWrongPasswordKeepsEverythingAsItWas)
{
    const QByteArray before = bytes(settingsFile);
    window->passwordEdit->setText(serverSettings.password + "-wrong");
    window->saveButton->click();
    EXPECT_EQ(window->testStatusLabel->text(), "Database connection failed!");
    EXPECT_EQ(bytes(settingsFile), before);
    EXPECT_TRUE(settings.database.useLocalDatabase);
    EXPECT_EQ(settings.database.serverHost, "");
    EXPECT_EQ(settings.paths.databaseFile, current + "/ZAMO_Results.mdb");
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(window->result(), QDialog::Rejected) << "the window stays";
    ASSERT_TRUE(database.openDatabase(false)) << "the station keeps using the local file";
    EXPECT_EQ(database.sharedConnection()->backend(), platform::DbBackend::SQLite);
}

TEST_F(ServerOptionsTest, ALoginThatOpensIsSaved)
{
    window->saveButton->click();
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(settings.database.useLocalDatabase);
    ASSERT_NE(database.sharedConnection(), nullptr);
    EXPECT_EQ(database.sharedConnection()->backend(), platform::DbBackend::PostgreSQL);
    EXPECT_TRUE(bytes(settingsFile)
                    .endsWith(databaseSection(false, serverSettings.serverHost, serverSettings.serverInstance,
                                              serverSettings.serverDatabaseName, serverSettings.username,
                                              serverSettings.password, current)));
}

} // namespace
