#include "support/GroupCensus.h"

#include "platform/DbConnection.h"

namespace testsupport {

GroupCensus GroupCensus::of(const QStringList& files)
{
    GroupCensus census;
    for (const QString& file : files) {
        platform::DbConnection db;
        db.openFile(file, true);
        if (db.execute(QStringLiteral("PRAGMA integrity_check")).value(0).toString() != QLatin1String("ok"))
            census.unsound << file;
        for (platform::DbRecordset rs = db.execute(QStringLiteral("SELECT UniqueGroupID FROM TestGroups")); !rs.eof();
             rs.moveNext())
            ++census.filesOf[rs.value(0).toInt()];
    }
    return census;
}

QStringList GroupCensus::misplaced(const QList<int>& told, const QList<int>& maybe) const
{
    const auto text = [](int group, int files) { return QStringLiteral("%1 in %2 files").arg(group).arg(files); };
    QStringList wrong;
    for (const int group : told)
        if (filesOf.value(group) != 1)
            wrong << text(group, filesOf.value(group));
    for (auto held = filesOf.cbegin(); held != filesOf.cend(); ++held)
        if (held.value() > 1 || (!told.contains(held.key()) && !maybe.contains(held.key())))
            wrong << text(held.key(), held.value());
    return wrong;
}

} // namespace testsupport
