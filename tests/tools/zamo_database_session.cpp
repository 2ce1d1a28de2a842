// Another program's connection to an SQLite database file, kept open as
// long as the program runs: each line on standard input is run as one
// statement on the file named on the command line, and answered on standard
// output with "ok" or "failed: <why>"; a line that starts with "=" is
// answered with "=" and the first value of the statement's first row
// instead. The end of input closes the connection and ends the program.
//
// With --each, the program opens and closes the file over and over as some
// programs do: each line gets a connection of its own, opened in
// write-ahead mode before the statement and closed after it.
//
//     zamo_database_session [--each] <database file>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void answer(QSqlDatabase& db, const std::string& line)
{
    const bool value = !line.empty() && line[0] == '=';
    QSqlQuery query(db);
    if (!query.exec(QString::fromStdString(value ? line.substr(1) : line)))
        std::printf("failed: %s\n", query.lastError().text().toLocal8Bit().constData());
    else if (value)
        std::printf("=%s\n", query.next() ? query.value(0).toString().toUtf8().constData() : "");
    else
        std::printf("ok\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool each = argc == 3 && std::strcmp(argv[1], "--each") == 0;
    if (argc != 2 && !each) {
        std::fprintf(stderr, "usage: zamo_database_session [--each] <database file>\n");
        return 2;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[argc - 1]));
        const auto open = [&] {
            if (db.open())
                return true;
            std::fprintf(stderr, "cannot open %s: %s\n", argv[argc - 1],
                         db.lastError().text().toLocal8Bit().constData());
            return false;
        };
        if (!each && !open())
            return 1;
        std::string line;
        while (std::getline(std::cin, line)) {
            if (each) {
                if (!open())
                    return 1;
                QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            }
            answer(db, line);
            if (each)
                db.close();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    return 0;
}
