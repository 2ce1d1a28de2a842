#pragma once
// Another program with a database file open (tests/tools/
// zamo_database_session, whose path the test program is given): it opens
// the file at once and keeps it open until the object goes; each statement
// runs there and is waited for.

#include <QProcess>
#include <QString>

namespace testsupport {

class OtherDatabaseProgram {
public:
    OtherDatabaseProgram(const QString& program, const QString& databasePath);
    ~OtherDatabaseProgram();
    OtherDatabaseProgram(const OtherDatabaseProgram&) = delete;
    OtherDatabaseProgram& operator=(const OtherDatabaseProgram&) = delete;

    // Runs the statement in the other program: "ok", or why it failed.
    QString run(const QString& sql);
    // The first value of the statement's first row there (empty without a
    // row), or why it failed ("failed: ...").
    QString value(const QString& sql);

private:
    QString answer(const QString& line);

    QProcess m_process;
};

} // namespace testsupport
