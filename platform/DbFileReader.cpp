#include "platform/DbFileReader.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace platform {

namespace {

// The system's error number of the call that failed just now; EIO where
// it left none.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

void tell(int* errorNumber, int error)
{
    if (errorNumber)
        *errorNumber = error;
}

} // namespace

DbFileReader::DbFileReader() = default;

DbFileReader::~DbFileReader()
{
    close();
}

bool DbFileReader::open(const QString& path, int* errorNumber)
{
    close();
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    if (!files) {
        tell(errorNumber, ENOSYS);
        return false;
    }
    // Opened as a main database file: SQLite shares what it knows of the
    // file (its locks, descriptors kept open) only among those.
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const sqlite3_filename filename = sqlite3_create_filename(name.constData(), "", "", 0, nullptr);
    if (!filename) {
        tell(errorNumber, ENOMEM);
        return false;
    }
    m_storage = std::make_unique<char[]>(size_t(files->szOsFile));
    auto* file = reinterpret_cast<sqlite3_file*>(m_storage.get());
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB;
    errno = 0;
    const int result = files->xOpen(files, filename, file, flags, &flags);
    const int error = lastError();
    sqlite3_free_filename(filename);
    if (result != SQLITE_OK) {
        // A file object that failed to open is closed only where it has
        // methods.
        if (file->pMethods)
            file->pMethods->xClose(file);
        m_storage.reset();
        tell(errorNumber, error);
        return false;
    }
    m_file = file;
    m_open = true;
    return true;
}

qint64 DbFileReader::size(int* errorNumber)
{
    if (!m_open) {
        tell(errorNumber, EBADF);
        return -1;
    }
    sqlite3_int64 bytes = 0;
    errno = 0;
    if (m_file->pMethods->xFileSize(m_file, &bytes) != SQLITE_OK) {
        tell(errorNumber, lastError());
        return -1;
    }
    return qint64(bytes);
}

qint64 DbFileReader::read(qint64 offset, char* data, qint64 size, int* errorNumber)
{
    // SQLite reads whole pieces: a piece past the end fills with zeros and
    // tells only that it was short. So the piece ends at the end of the
    // file as it stands, and where the file grew shorter meanwhile, at its
    // new end.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const qint64 total = this->size(errorNumber);
        if (total < 0)
            return -1;
        const qint64 count = std::clamp<qint64>(total - offset, 0, std::min<qint64>(size, INT_MAX));
        if (count == 0)
            return 0;
        errno = 0;
        const int result = m_file->pMethods->xRead(m_file, data, int(count), offset);
        if (result == SQLITE_OK)
            return count;
        if (result != SQLITE_IOERR_SHORT_READ) {
            tell(errorNumber, lastError());
            return -1;
        }
    }
    tell(errorNumber, EIO);
    return -1;
}

QByteArray DbFileReader::head(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 count = m_open ? read(0, bytes.data(), size) : -1;
    bytes.truncate(std::max<qint64>(count, 0));
    return bytes;
}

bool DbFileReader::beingWritten()
{
    int reserved = 0;
    return !m_open || m_file->pMethods->xCheckReservedLock(m_file, &reserved) != SQLITE_OK || reserved != 0;
}

void DbFileReader::close()
{
    if (m_open)
        m_file->pMethods->xClose(m_file);
    m_open = false;
    m_file = nullptr;
    m_storage.reset();
}

} // namespace platform
