#include "support/SharedBenchFolder.h"

#include "platform/DbConnection.h"
#include "platform/DbError.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace testsupport {

void PrintTo(const FileAccess& access, std::ostream* os)
{
    *os << access.uid << ":" << access.gid << " " << std::oct << access.mode << std::dec;
}

FileAccess accessOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

bool setAccess(const QString& path, const FileAccess& access)
{
    const QByteArray native = QFile::encodeName(path);
    return ::chown(native.constData(), access.uid, access.gid) == 0 && ::chmod(native.constData(), access.mode) == 0;
}

SharedBenchFolder::SharedBenchFolder() : m_path(m_outer.filePath(QStringLiteral("bench")))
{
    m_made = UnprivilegedChild::mayRun() && m_outer.isValid()
             && ::chmod(QFile::encodeName(m_outer.path()).constData(), 0755) == 0 && QDir().mkdir(m_path)
             && setAccess(m_path, {0, Operators, 02775});
}

ChildOutcome SharedBenchFolder::operatorWrites(uid_t user, const QString& databaseFile)
{
    return UnprivilegedChild(user, user, {Operators}).run([&] {
        try {
            platform::DbConnection db;
            db.openFile(databaseFile, false);
            db.execute(
                QStringLiteral("INSERT INTO TestGroups (UniqueGroupID, LotNumber) VALUES (9999, 'Next operator')"));
            return 0;
        } catch (const platform::DbError& e) {
            std::puts(qPrintable(e.text()));
            return 1;
        }
    });
}

} // namespace testsupport
