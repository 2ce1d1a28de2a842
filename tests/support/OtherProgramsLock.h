#pragma once
// Another program holding an SQLite database file locked ("BEGIN EXCLUSIVE",
// which keeps readers out too) for a time of its own: the program of
// tests/tools/zamo_database_lock, whose path the test binary gets as
// ZAMO_DATABASE_LOCK. The lock ends by itself, also while the test's thread
// waits for it inside a statement, or when the test releases it.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class OtherProgramsLock {
public:
    explicit OtherProgramsLock(const QString& program) : m_program(program) {}
    ~OtherProgramsLock();

    // Locks the file for the milliseconds given from now; false (with the
    // program's words in why()) when it could not.
    bool hold(const QString& file, int milliseconds);
    // Locks the file until release(), however long the test takes.
    bool hold(const QString& file);
    // Ends a lock held until released, and waits for its end.
    bool release();
    // Waits until the lock has ended; false when the program failed.
    bool waitForEnd();
    QString why() const { return m_why; }

private:
    bool start(const QStringList& arguments);

    QString m_program;
    QProcess m_process;
    QString m_why;
};

} // namespace testsupport
