#include "support/StoredRunChecks.h"

#include "platform/DbConnection.h"
#include "platform/DbRecordset.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace testsupport {

namespace {

QString query(platform::DbConnection& db, const QString& sql)
{
    return db.execute(sql).getString(QStringLiteral("|"), QStringLiteral("\n"));
}

platform::DbConnection& readOnly(platform::DbConnection& db, const QString& databaseFile)
{
    db.openFile(databaseFile, true);
    return db;
}

} // namespace

QString untrueRecords(const QString& databaseFile)
{
    platform::DbConnection db;
    return untrueRecords(readOnly(db, databaseFile));
}

QString untrueRecords(platform::DbConnection& db)
{
    QString found;
    for (char c = 'A'; c <= 'P'; ++c) {
        const QString l = QString(QLatin1Char(c));
        found += query(db, "SELECT 'verdict without reading', r.TestUnitID, '" + l + "' FROM TestResults r WHERE r." + l
                               + "_Result IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TestMeasurements m "
                                 "WHERE m.TestUnitID = r.TestUnitID AND m."
                               + l + "_Value IS NOT NULL)");
    }
    return found
           + query(db, QStringLiteral("SELECT 'completed step without reading', u.TestUnitID FROM TestUnit u "
                                      "JOIN Tests t ON t.TestID = u.TestID "
                                      "JOIN TestGroups g ON g.GroupID = t.GroupID "
                                      "WHERE g.Completed <> ")
                           + db.dialect().booleanLiteral(false)
                           + QStringLiteral(" AND NOT EXISTS "
                                            "(SELECT 1 FROM TestMeasurements m WHERE m.TestUnitID = u.TestUnitID)"));
}

QString rowsOfNoRun(const QString& databaseFile)
{
    platform::DbConnection db;
    readOnly(db, databaseFile);
    struct Owned {
        const char* table;
        const char* key;
        const char* ownerKey;
        const char* owner;
    };
    static constexpr Owned kOwned[] = {
        {"Tests", "TestID", "GroupID", "TestGroups"},
        {"Zamo24PaceProperties", "Zamo24PacePropertiesID", "GroupID", "TestGroups"},
        {"UnitMasterDiagnostics", "UnitMasterDiagnosticsID", "GroupID", "TestGroups"},
        {"TestUnit", "TestUnitID", "TestID", "Tests"},
        {"TestMeasurements", "MeasurementID", "TestUnitID", "TestUnit"},
        {"TestResults", "ResultID", "TestUnitID", "TestUnit"},
    };
    QString found;
    for (const Owned& o : kOwned)
        found += query(db, QStringLiteral("SELECT '%1', r.%2 FROM %1 r WHERE NOT EXISTS "
                                          "(SELECT 1 FROM %4 o WHERE o.%3 = r.%3)")
                               .arg(o.table, o.key, o.ownerKey, o.owner));
    return found;
}

QString groupEnds(const QString& databaseFile)
{
    platform::DbConnection db;
    return groupEnds(readOnly(db, databaseFile));
}

QString groupEnds(platform::DbConnection& db)
{
    return query(
        db,
        QStringLiteral(
            "SELECT GroupID, Completed, Cancelled FROM TestGroups WHERE DateExecuted IS NOT NULL ORDER BY GroupID"));
}

QString condensedGroups(const QString& databaseFile)
{
    platform::DbConnection db;
    return query(readOnly(db, databaseFile),
                 QStringLiteral("SELECT s.GroupID, c.GroupID FROM TestGroups s JOIN TestGroups c "
                                "ON c.GroupID = s.Zamo80CondensedID AND c.Zamo80CondensedID = s.UniqueGroupID "
                                "WHERE s.DateExecuted IS NOT NULL ORDER BY s.GroupID"));
}

namespace {

// "A2" sorts as unit 2, letter A.
void sortByUnitAndLetter(QStringList& electrodes)
{
    std::sort(electrodes.begin(), electrodes.end(), [](const QString& a, const QString& b) {
        return std::make_pair(a.mid(1, 1), a.left(1)) < std::make_pair(b.mid(1, 1), b.left(1));
    });
}

QString reading(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("-") : QString::number(value.toDouble(), 'f', 3);
}

} // namespace

QStringList judgedInGroup(const QString& databaseFile, qint32 group)
{
    platform::DbConnection db;
    readOnly(db, databaseFile);
    QStringList judged;
    for (platform::DbRecordset rows = db.execute(
             QStringLiteral("SELECT u.TestUnitID AS TestUnitID, u.UnitNumber AS UnitNumber, r.* FROM TestResults r "
                            "JOIN TestUnit u ON r.TestUnitID = u.TestUnitID JOIN Tests t ON t.TestID = u.TestID "
                            "WHERE t.GroupID = %1")
                 .arg(group));
         !rows.eof(); rows.moveNext()) {
        const QString testUnit = rows.value(QStringLiteral("TestUnitID")).toString();
        for (char c = 'A'; c <= 'P'; ++c) {
            const QString letter(QLatin1Char{c});
            const QString code = rows.value(letter + QStringLiteral("_Result")).toString();
            if (code.isEmpty())
                continue;
            const platform::DbRecordset last =
                db.execute(QStringLiteral("SELECT %1_Value FROM TestMeasurements WHERE TestUnitID = %2 AND %1_Value "
                                          "IS NOT NULL ORDER BY MeasurementID DESC")
                               .arg(letter, testUnit));
            judged << letter + rows.value(QStringLiteral("UnitNumber")).toString() + QLatin1Char(' ') + code
                          + QLatin1Char(' ') + (last.eof() ? QStringLiteral("-") : reading(last.value(0)));
        }
    }
    sortByUnitAndLetter(judged);
    return judged;
}

QStringList toldRecorded(const QString& operatorLog)
{
    static const std::map<QString, QString> codes{
        {QStringLiteral("Passed"), QStringLiteral("PASS")},
        {QStringLiteral("Failed"), QStringLiteral("FAIL")},
        {QStringLiteral("Marginal Pass"), QStringLiteral("PASS?")},
        {QStringLiteral("Passed with Expired Channel"), QStringLiteral("PASS*")}};
    static const QRegularExpression measurement(
        QStringLiteral("(?:^|- )Measurement recorded for (\\w\\d) at .*: (\\S+)$"));
    static const QRegularExpression result(QStringLiteral("Final result recorded for (\\w\\d): (.+)$"));
    std::map<QString, QString> readings;
    QStringList told;
    for (const QString& line : operatorLog.split(QRegularExpression(QStringLiteral("[\\r\\n]+")))) {
        if (const QRegularExpressionMatch m = measurement.match(line); m.hasMatch())
            readings[m.captured(1)] = m.captured(2);
        if (const QRegularExpressionMatch m = result.match(line); m.hasMatch()) {
            const auto code = codes.find(m.captured(2));
            const auto value = readings.find(m.captured(1));
            told << m.captured(1) + QLatin1Char(' ') + (code == codes.end() ? m.captured(2) : code->second)
                        + QLatin1Char(' ') + (value == readings.end() ? QStringLiteral("-") : value->second);
        }
    }
    sortByUnitAndLetter(told);
    return told;
}

QString diagnosedUnits(const QString& databaseFile, qint32 group)
{
    platform::DbConnection db;
    QStringList units;
    for (platform::DbRecordset rows =
             readOnly(db, databaseFile)
                 .execute(QStringLiteral("SELECT UnitNumber FROM UnitMasterDiagnostics WHERE GroupID = %1 "
                                         "ORDER BY UnitNumber")
                              .arg(group));
         !rows.eof(); rows.moveNext())
        units << rows.value(0).toString();
    return units.join(QLatin1Char(','));
}

qsizetype lostRecordLines(const QStringList& operatorLines)
{
    qsizetype lost = 0;
    for (const QString& line : operatorLines)
        if (line.startsWith(QStringLiteral("* Unable to record "))
            && !(line.startsWith(QStringLiteral("* Unable to record the cancelled test group: "))
                 && line.contains(QStringLiteral(" - the cancel waits "))))
            ++lost;
    return lost;
}

QString lostCountLine(qsizetype lost)
{
    return QStringLiteral("* %1 %2 of this run could not be stored")
        .arg(lost)
        .arg(lost == 1 ? QStringLiteral("record") : QStringLiteral("records"));
}

} // namespace testsupport
