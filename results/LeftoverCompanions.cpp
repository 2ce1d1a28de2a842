#include "results/LeftoverCompanions.h"

#include "platform/Clock.h"
#include "platform/DbCompanionFiles.h"
#include "results/DatabaseArchive.h"

#include <QFileInfo>

namespace results {

LeftoverOutcome clearLeftoverCompanions(const QString& databaseFile, int waitMilliseconds)
{
    const platform::DbCompanionFiles companions(databaseFile);
    LeftoverOutcome outcome;
    if (companions.present().isEmpty()) {
        outcome.clear = true;
        return outcome;
    }
    if (!companions.waitUntilFree(waitMilliseconds)) {
        outcome.held = true;
        outcome.cause = heldByAnotherProgram(databaseFile);
        return outcome;
    }
    const QString archiveFolder = QFileInfo(databaseFile).absolutePath() + QStringLiteral("/Archive");
    const QString name = QStringLiteral("Leftover-") + archiveFileName(platform::Clock::now());
    outcome.clear = companions.moveAside(archiveFolder, name, &outcome.logLines, &outcome.cause);
    return outcome;
}

QString heldByAnotherProgram(const QString& databaseFile)
{
    return QStringLiteral("another program holds the database file %1 (it has the file open in write-ahead mode, or "
                          "is writing to it); close that program, or its connection to the file, and try again")
        .arg(databaseFile);
}

} // namespace results
