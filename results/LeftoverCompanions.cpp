#include "results/LeftoverCompanions.h"

#include "platform/Clock.h"
#include "platform/DbCompanionFiles.h"
#include "platform/DbFileHolders.h"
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
    QString use;
    switch (platform::DbFileHolders::of(databaseFile)) {
    case platform::DbFileHolders::Use::WriteAhead:
        use = QStringLiteral(" (it has the file open in write-ahead mode)");
        break;
    case platform::DbFileHolders::Use::Writing: use = QStringLiteral(" (it is writing to it)"); break;
    case platform::DbFileHolders::Use::Reading: use = QStringLiteral(" (it is reading it)"); break;
    case platform::DbFileHolders::Use::None: break;
    }
    return QStringLiteral("another program holds the database file %1%2; close that program, or its connection to "
                          "the file, and try again")
        .arg(databaseFile, use);
}

} // namespace results
