#include "support/BoundlessFiles.h"

#include "support/OldRevisionDatabase.h"

#include <QStringList>

namespace testsupport {

void makeOperatorVersionView(platform::DbConnection& db, int terms)
{
    buildOldRevisionDatabase(db, 15, {2, 1, 1});
    db.execute(QStringLiteral("CREATE TABLE Digits (Text TEXT)"));
    db.execute(QStringLiteral("INSERT INTO Digits VALUES (printf('%.*c', 99000000, '1'))"));
    QStringList sum;
    for (int i = 0; i < terms; ++i)
        sum << QStringLiteral("Text");
    db.execute(QStringLiteral("ALTER TABLE Version RENAME TO VersionStored"));
    db.execute(QStringLiteral("CREATE VIEW Version AS SELECT ID, DBRevNumber + 0 * (%1) AS DBRevNumber "
                              "FROM VersionStored, Digits")
                   .arg(sum.join(QLatin1Char('+'))));
}

void makeWideLotView(platform::DbConnection& db, int groups)
{
    buildOldRevisionDatabase(db, 15, {groups, 1, 1});
    db.execute(QStringLiteral("CREATE TABLE Lot (Text TEXT)"));
    db.execute(QStringLiteral("INSERT INTO Lot VALUES (printf('%.*c', 1048576, 'L'))"));
    db.execute(QStringLiteral("ALTER TABLE TestGroups RENAME TO TestGroupsStored"));
    db.execute(QStringLiteral("ALTER TABLE TestGroupsStored RENAME COLUMN LotNumberSortField TO LotStored"));
    db.execute(QStringLiteral("CREATE VIEW TestGroups AS SELECT TestGroupsStored.*, Lot.Text || Lot.Text AS "
                              "LotNumberSortField FROM TestGroupsStored, Lot"));
}

void makeCapitalTypedCheck(platform::DbConnection& db)
{
    buildOldRevisionDatabase(db, 10, {6, 1, 1}, true);
    const QString object = QStringLiteral("'{' || replace(printf('%.*c', 200000, 'x'), 'x', '\"%1\":1,') || "
                                          "'\"end\":0}'");
    db.execute(QStringLiteral("UPDATE TestGroups SET Notes = %1, LotNumber = %2")
                   .arg(object.arg(QLatin1Char('a')), object.arg(QLatin1Char('b'))));
    // Both demonstration columns, so the repair's update checks each group.
    db.execute(QStringLiteral("ALTER TABLE TestGroups ADD COLUMN DemoMode INTEGER NOT NULL DEFAULT 0"));
    const QString check = QStringLiteral(
        "CHECK (DemoMode IS NULL OR json_patch(json_set(Notes, '$.demo', DemoMode), LotNumber) IS NOT NULL)");
    const QString sql =
        db.execute(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'TestGroups'")).value(0).toString();
    db.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    db.execute(
        QStringLiteral("UPDATE sqlite_master SET type = 'TABLE', sql = ? WHERE name = 'TestGroups'"),
        {platform::DbParameter::fromValue(sql.left(sql.size() - 1) + QStringLiteral(", ") + check + QLatin1Char(')'))});
    db.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
}

} // namespace testsupport
