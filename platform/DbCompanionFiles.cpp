#include "platform/DbCompanionFiles.h"

#include "platform/DbFileReader.h"
#include "platform/DbWriteAheadFiles.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace platform {

DbCompanionFiles::DbCompanionFiles(const QString& databasePath) : m_database(databasePath) {}

const QStringList& DbCompanionFiles::suffixes()
{
    static const QStringList all{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return all;
}

QStringList DbCompanionFiles::present() const
{
    QStringList found;
    for (const QString& suffix : suffixes()) {
        const QFileInfo file(m_database + suffix);
        if (file.exists() || file.isSymLink())
            found << file.filePath();
    }
    return found;
}

bool DbCompanionFiles::inUse() const
{
    if (present().isEmpty())
        return false;
    if (DbWriteAheadFiles(m_database).held())
        return true;
    if (!QFileInfo::exists(m_database))
        return false;
    DbFileReader file;
    int error = 0;
    return !file.open(m_database, &error) || file.beingWritten();
}

bool DbCompanionFiles::waitUntilFree(int milliseconds) const
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (inUse()) {
        if (steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool DbCompanionFiles::moveAside(const QString& folder, const QString& name, QStringList* moved, QString* why) const
{
    const QStringList files = present();
    if (files.isEmpty())
        return true;
    QString cause;
    if (!WholeFile::makeFolder(folder, &cause)) {
        *why = QStringLiteral("the folder %1 cannot be made (%2)").arg(folder, cause);
        return false;
    }
    // One free ending for all of them, so that they stay together.
    const QString stem = WholeFile::freeStem(QDir(folder).filePath(name), suffixes());
    for (const QString& file : files) {
        const QString target = stem + file.mid(m_database.size());
        if (!WholeFile::move(file, target, &cause)) {
            *why = QStringLiteral("%1 cannot be moved to %2 (%3)").arg(file, target, cause);
            return false;
        }
        *moved << QStringLiteral("Left-over file %1 set aside as %2").arg(file, target);
    }
    return true;
}

} // namespace platform
