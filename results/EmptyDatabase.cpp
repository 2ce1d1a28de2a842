#include "results/EmptyDatabase.h"

#include "config/Log.h"
#include "platform/DbConnection.h"
#include "platform/DbError.h"
#include "platform/WholeFile.h"
#include "results/LeftoverCompanions.h"
#include "results/ResultsSchema.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace results {

QString buildEmptyDatabase(const QString& path, QString* why)
{
    const auto refuse = [&](const QString& cause) {
        const QString text = QStringLiteral("Cannot create the database file ") + path + QStringLiteral(": ") + cause;
        config::writeLog(text);
        if (why)
            *why = text;
        return QString();
    };
    const QFileInfo target(path);
    // Reserve a unique temporary name next to the target, so that the final
    // rename stays on one file system.
    QString temporary;
    {
        QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                               + QStringLiteral(".XXXXXX"));
        if (!reserve.open())
            return refuse(reserve.errorString());
        temporary = reserve.fileName();
    } // removed here; the name is ours to create
    try {
        {
            platform::DbConnection connection;
            connection.createFile(temporary);
            ResultsSchema::create(connection, ResultsSchema::TemplateRevision);
            connection.close();
        }
        // Nothing left beside the path may pair with the new file.
        const LeftoverOutcome place =
            clearLeftoverCompanions(path, platform::DbConnection::DefaultBusyWaitMilliseconds);
        for (const QString& line : place.logLines)
            config::writeLog(line);
        if (!place.clear)
            throw platform::DbError(place.cause);
        // A file it takes the place of gives it its mode, owner and group.
        const QString notKept = platform::WholeFile::keepAccess(path, temporary);
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
            throw platform::DbError(QStringLiteral("cannot rename %1 to %2").arg(temporary, path));
        if (!notKept.isEmpty())
            config::writeLog(notKept);
        return path;
    } catch (const platform::DbError& e) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        return refuse(e.text());
    }
}

} // namespace results
