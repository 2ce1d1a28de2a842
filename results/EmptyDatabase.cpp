#include "results/EmptyDatabase.h"

#include "config/Log.h"
#include "platform/DbError.h"
#include "platform/WholeFile.h"
#include "results/LeftoverCompanions.h"
#include "results/ResultsSchema.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace results {

QString buildEmptyDatabaseBeside(const QString& path, const std::function<void(platform::DbConnection&)>& fill)
{
    // A name next to the target, so that a rename stays on one file system.
    QString cause;
    const QString made = platform::WholeFile::freeNameBeside(path, &cause);
    if (made.isEmpty())
        throw platform::DbError(QStringLiteral("Cannot make a new file in %1").arg(QFileInfo(path).absolutePath()),
                                cause);
    try {
        platform::DbConnection connection;
        connection.createFile(made);
        ResultsSchema::create(connection, ResultsSchema::TemplateRevision);
        if (fill)
            fill(connection);
        connection.close();
    } catch (const platform::DbError&) {
        removeDatabaseFile(made);
        throw;
    }
    return made;
}

void removeDatabaseFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

QString buildEmptyDatabase(const QString& path, QString* why, int busyWaitMilliseconds)
{
    const auto refuse = [&](const QString& cause) {
        const QString text = QStringLiteral("Cannot create the database file ") + path + QStringLiteral(": ") + cause;
        config::writeLog(text);
        if (why)
            *why = text;
        return QString();
    };
    // A file that comes to the path meanwhile is another program's.
    const bool replacing = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    QString temporary;
    try {
        temporary = buildEmptyDatabaseBeside(path);
        // Nothing left beside the path may pair with the new file.
        const LeftoverOutcome place = clearLeftoverCompanions(path, busyWaitMilliseconds);
        for (const QString& line : place.logLines)
            config::writeLog(line);
        if (!place.clear)
            throw platform::DbError(place.cause);
        // A file it takes the place of gives it its mode, owner and group.
        const QString notKept = platform::WholeFile::keepAccess(path, temporary);
        QString cause;
        if (replacing ? std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0
                      : !platform::WholeFile::move(temporary, path, &cause))
            throw platform::DbError(QStringLiteral("cannot rename %1 to %2").arg(temporary, path), cause);
        if (!notKept.isEmpty())
            config::writeLog(notKept);
        return path;
    } catch (const platform::DbError& e) {
        if (!temporary.isEmpty())
            removeDatabaseFile(temporary);
        return refuse(e.text());
    }
}

} // namespace results
