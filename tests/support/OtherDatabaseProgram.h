#pragma once
// Another program with a database file open (tests/tools/
// zamo_database_session, whose path the test program is given): it opens
// the file at once and keeps it open until the object goes; each statement
// runs there and is waited for. One that opens and closes over and over
// (OpensAndCloses) instead opens the file, in write-ahead mode, for each
// statement and closes it after; statements may then also be sent without
// waiting (send), to run while the test goes on.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class OtherDatabaseProgram {
public:
    enum class Connection { KeptOpen, OpensAndCloses };

    OtherDatabaseProgram(const QString& program, const QString& databasePath,
                         Connection connection = Connection::KeptOpen);
    ~OtherDatabaseProgram();
    OtherDatabaseProgram(const OtherDatabaseProgram&) = delete;
    OtherDatabaseProgram& operator=(const OtherDatabaseProgram&) = delete;

    // Runs the statement in the other program: "ok", or why it failed.
    QString run(const QString& sql);
    // The first value of the statement's first row there (empty without a
    // row), or why it failed ("failed: ...").
    QString value(const QString& sql);
    // Sends the statements to be run there one after the other, without
    // waiting; answered() tells how many of all sent so far have been run,
    // answers() what each of those sent answered ("ok", "failed: ..."), in
    // their order, as far as they have been run.
    void send(const QStringList& statements);
    int answered();
    QStringList answers();
    // Ends the program: its connection closed, as at the end of the object.
    void end();
    // Kills the program (SIGKILL), as a crash or a power cut would end it:
    // its connection is never closed, and its files stay as they stand.
    void kill();

private:
    QString answer(const QString& line);

    QProcess m_process;
    int m_answered = 0;
    QStringList m_answersToSent;
};

} // namespace testsupport
