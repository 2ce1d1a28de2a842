// Files from outside that compute what they define themselves, opened in the
// viewer with the time limit of a file from outside as it stands (30 s) and
// the repair of a revision-10 file as it runs: whatever a table, an index, a
// trigger or a view of the file computes (also one whose row in the schema
// is typed in capitals), and however long one step of it
// would run or however much memory it would hold, the file is refused with a
// message that names what computes (or listed) well within a minute, and
// SQLite's heap stays within its bound; every sound file of revisions 4 to
// 15, the revision-10 file with its legacy column and the station's empty
// database raised to 15 are listed.

#include "ViewerFixture.h"
#include "platform/DbTimeLimit.h"
#include "results/EmptyDatabase.h"
#include "results/SchemaUpgrades.h"
#include "support/RecordingUpkeepObserver.h"

#include <QElapsedTimer>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <functional>

using testsupport::OldRevisionSeed;

namespace {

// A JSON object of n keys, all named key.
QString object(int keys, const char* key)
{
    return QString("'{' || replace(printf('%.*c', %1, 'x'), 'x', '\"%2\":1,') || '\"end\":0}'").arg(keys).arg(key);
}

// Each group's notes and lot an object of so many keys: the file's data,
// which merged take minutes in one step.
void fillWithObjects(platform::DbConnection& db, int keys)
{
    db.execute("UPDATE TestGroups SET Notes = " + object(keys, "a") + ", LotNumber = " + object(keys, "b"));
}

// Merging a group's notes with its lot.
const QString slowPatch = "json_patch(Notes, LotNumber)";

// 252 texts of almost 100 million characters side by side: 24 GB at once.
QString sideBySide()
{
    QStringList calls;
    for (int i = 0; i < 126; ++i)
        calls << "length(printf('%.*c', 99999999, 'x'))";
    const QString half = "max(" + calls.join(", ") + ")";
    return "max(" + half + ", " + half + ")";
}

// A column of the row of a table or an index in the file's schema, as a
// program of its own could have written it; its rows (and an index's
// entries) stay as they are.
void writeSchemaRow(platform::DbConnection& db, const QString& name, const QString& column, const QString& value)
{
    db.execute("PRAGMA writable_schema = ON");
    db.execute("UPDATE sqlite_master SET " + column + " = ? WHERE name = ?",
               {platform::DbParameter::fromValue(value), platform::DbParameter::fromValue(name)});
    db.execute("PRAGMA writable_schema = OFF");
}

// The definition of a table or an index of the file.
void rewrite(platform::DbConnection& db, const QString& name, const QString& sql)
{
    writeSchemaRow(db, name, "sql", sql);
}

// The type of a table's or an index's row, in a case that the station never
// writes and SQLite reads as any other.
void retype(platform::DbConnection& db, const QString& name, const QString& type)
{
    writeSchemaRow(db, name, "type", type);
}

// Adds the clause to the definition of table TestGroups.
void addToTestGroups(platform::DbConnection& db, const QString& clause)
{
    const QString sql =
        db.execute("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'TestGroups'").value(0).toString();
    rewrite(db, "TestGroups", sql.left(sql.size() - 1) + ", " + clause + ")");
}

// An index of TestGroups that computes what is given.
void addIndex(platform::DbConnection& db, const QString& sql)
{
    db.execute("CREATE INDEX Slow ON TestGroups (GroupID)");
    rewrite(db, "Slow", sql);
}

struct ComputedCase {
    const char* what;
    std::function<void(platform::DbConnection&)> make; // on the revision-10 file with its legacy column
    QString refused;
};

void PrintTo(const ComputedCase& c, std::ostream* os)
{
    *os << c.what;
}

QString computes(const QString& part)
{
    return part + " computes what the file itself defines, which no results database does, and was refused";
}

// The objects of slowPatch are made by replace(), of one long step itself.
QString callsInView(const QString& function, const QString& view)
{
    return "the query calls " + function + "() in the file's own view or trigger " + view
           + ", which no results database has, and was refused";
}

std::vector<ComputedCase> computedCases()
{
    const QString check = "a CHECK constraint of table TestGroups";
    return {
        {"a CHECK of 252 printf calls side by side in max()",
         [](auto& db) { addToTestGroups(db, "CHECK (" + sideBySide() + " > 0)"); }, computes(check)},
        {"a CHECK calling json_patch of large objects",
         [](auto& db) { addToTestGroups(db, "CHECK (" + slowPatch + " IS NOT NULL)"); }, computes(check)},
        {"an index on json_patch of large objects",
         [](auto& db) { addIndex(db, "CREATE INDEX Slow ON TestGroups (" + slowPatch + ")"); },
         computes("index Slow of table TestGroups")},
        {"a partial index whose condition calls \"PRINTF\"",
         [](auto& db) {
             addIndex(db, "CREATE INDEX Slow ON TestGroups (GroupID) WHERE "
                              + sideBySide().replace("printf", "\"PRINTF\"") + " > 0");
         },
         computes("index Slow of table TestGroups")},
        {"an AFTER UPDATE trigger calling json_patch",
         [](auto& db) {
             db.execute("CREATE TRIGGER Slow AFTER UPDATE ON TestGroups BEGIN SELECT json_patch(new.Notes, "
                        "new.LotNumber); END");
         },
         callsInView("json_patch", "Slow")},
        {"an AFTER UPDATE trigger calling printf side by side",
         [](auto& db) {
             db.execute("CREATE TRIGGER Slow AFTER UPDATE ON TestGroups BEGIN SELECT " + sideBySide() + "; END");
         },
         callsInView("max", "Slow")},
        {"a CHECK naming DemoMode that calls json_patch(json_set(...))",
         [](auto& db) {
             // Both demonstration columns, so the repair's update checks each group.
             db.execute("ALTER TABLE TestGroups ADD COLUMN DemoMode INTEGER NOT NULL DEFAULT 0");
             addToTestGroups(
                 db,
                 "CHECK (DemoMode IS NULL OR json_patch(json_set(Notes, '$.demo', DemoMode), LotNumber) IS NOT NULL)");
         },
         computes(check)},
        {"a view in place of a table, calling json_patch",
         [](auto& db) {
             db.execute("ALTER TABLE Version RENAME TO VersionStored");
             db.execute("CREATE VIEW Version AS SELECT ID, DBRevNumber FROM VersionStored WHERE EXISTS (SELECT 1 "
                        "FROM TestGroups WHERE "
                        + slowPatch + " IS NOT NULL)");
         },
         callsInView("json_patch", "Version")},
        {"a view in place of a table, calling printf side by side",
         [](auto& db) {
             db.execute("ALTER TABLE Version RENAME TO VersionStored");
             db.execute("CREATE VIEW Version AS SELECT ID, DBRevNumber FROM VersionStored WHERE " + sideBySide()
                        + " > 0");
         },
         callsInView("max", "Version")},
        {"a default calling printf side by side",
         [](auto& db) { addToTestGroups(db, "Slow INTEGER DEFAULT (" + sideBySide() + ")"); },
         computes("the default of column Slow of table TestGroups")},
        {"a stored generated column calling json_patch",
         [](auto& db) { addToTestGroups(db, "Slow TEXT GENERATED ALWAYS AS (" + slowPatch + ") STORED"); },
         computes("the generated column Slow of table TestGroups")},
        {"a stored generated column calling printf side by side",
         [](auto& db) { addToTestGroups(db, "Slow INTEGER GENERATED ALWAYS AS (" + sideBySide() + ") STORED"); },
         computes("the generated column Slow of table TestGroups")},
        {"a CHECK calling json_patch in a table typed TABLE",
         [](auto& db) {
             addToTestGroups(db, "CHECK (" + slowPatch + " IS NOT NULL)");
             retype(db, "TestGroups", "TABLE");
         },
         computes(check)},
        {"a virtual generated column calling json_patch in a table typed Table",
         [](auto& db) {
             addToTestGroups(db, "Slow TEXT GENERATED ALWAYS AS (" + slowPatch + ") VIRTUAL");
             retype(db, "TestGroups", "Table");
         },
         "column Slow of table TestGroups is computed by the file itself as it is read, which no results database "
         "does, and was refused"},
        {"an index on json_patch typed INDEX",
         [](auto& db) {
             addIndex(db, "CREATE INDEX Slow ON TestGroups (" + slowPatch + ")");
             retype(db, "Slow", "INDEX");
         },
         computes("index Slow of table TestGroups")},
    };
}

class ViewerComputedFile : public ::testing::TestWithParam<ComputedCase> {
protected:
    testsupport::TempDataHome home;
};

// Opens the file as the viewer's "File..." does, and tells what it saw.
viewer::DatabaseChoice openWithinAMinute(const QString& path, qint64* heap)
{
    sqlite3_memory_highwater(1);
    viewer::ViewerDatabase db;
    viewer::ViewerReportList list(db);
    QElapsedTimer took;
    took.start();
    const viewer::DatabaseChoice choice = list.chooseFile(path, {});
    EXPECT_LT(took.elapsed(), 60000);
    *heap = sqlite3_memory_highwater(0);
    return choice;
}

TEST_P(ViewerComputedFile, IsRefusedWithWhatComputesNamedWithinAMinuteAndInBoundedMemory)
{
    const ComputedCase& c = GetParam();
    const OldDatabase old(platform::DbBackend::SQLite, 10, OldRevisionSeed{6, 1, 1}, true);
    {
        auto db = old.connect();
        fillWithObjects(*db, 240000);
        c.make(*db);
    }
    const QByteArray before = old.bytes();
    qint64 heap = 0;
    const viewer::DatabaseChoice choice = openWithinAMinute(old.path(), &heap);
    EXPECT_EQ(choice.status, "No Database Selected");
    EXPECT_THAT(choice.list.failure.toStdString(), ::testing::EndsWith(c.refused.toStdString()));
    EXPECT_LE(heap, platform::DbTimeLimit::LargestHeapBytes);
    EXPECT_EQ(old.bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Viewer, ViewerComputedFile, ::testing::ValuesIn(computedCases()),
                         [](const ::testing::TestParamInfo<ComputedCase>& info) {
                             return "Shape" + std::to_string(info.index);
                         });

TEST(ViewerSoundFile, EveryRevisionTheLegacyRevision10AndTheTemplateRaisedTo15AreListed)
{
    testsupport::TempDataHome home;
    std::vector<std::unique_ptr<OldDatabase>> files;
    for (int revision = 4; revision <= 15; ++revision)
        files.push_back(std::make_unique<OldDatabase>(platform::DbBackend::SQLite, revision));
    files.push_back(std::make_unique<OldDatabase>(platform::DbBackend::SQLite, 10, OldRevisionSeed{6, 1, 1}, true));
    QStringList paths;
    for (const auto& file : files)
        paths << file->path();
    QTemporaryDir dir;
    paths << dir.filePath("ZAMO_Results.mdb");
    ASSERT_FALSE(results::buildEmptyDatabase(paths.last()).isEmpty());
    {
        platform::DbConnection db;
        db.openFile(paths.last(), false);
        testsupport::RecordingUpkeepObserver observer;
        ASSERT_TRUE(results::SchemaUpgrades(db, observer).upgradeLocalFrom(14))
            << observer.logLines.join('\n').toStdString();
    }
    const QStringList statuses = {
        "Version 4 Database Selected",  "Version 5 Database Selected",  "Version 6 Database Selected",
        "Version 7 Database Selected",  "Version 8 Database Selected",  "Version 9 Database Selected",
        "Version 10 Database Selected", "Version 11 Database Selected", "Version 12 Database Selected",
        "Version 13 Database Selected", "Version 14 Database Selected", "Version 15 Database Selected",
        "Version 10 Database Selected", "Version 15 Database Selected"};
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        qint64 heap = 0;
        const viewer::DatabaseChoice choice = openWithinAMinute(paths[i], &heap);
        EXPECT_EQ(choice.status, statuses[i]);
        EXPECT_EQ(choice.list.failure.toStdString(), "");
        EXPECT_EQ(choice.list.repairFailure.toStdString(), "");
        EXPECT_EQ(choice.list.page.rows.isEmpty(), i == paths.size() - 1) << "the template holds no group";
    }
}

} // namespace
