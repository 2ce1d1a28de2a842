// Another program's connection to an SQLite database file, kept open as
// long as the program runs: each line on standard input is run as one
// statement on the file named on the command line, and answered on standard
// output with "ok" or "failed: <why>"; a line that starts with "=" is
// answered with "=" and the first value of the statement's first row
// instead. The end of input closes the connection and ends the program.
//
//     zamo_database_session <database file>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: zamo_database_session <database file>\n");
        return 2;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        if (!db.open()) {
            std::fprintf(stderr, "cannot open %s: %s\n", argv[1], db.lastError().text().toLocal8Bit().constData());
            return 1;
        }
        std::string line;
        while (std::getline(std::cin, line))
            answer(db, line);
        db.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    return 0;
}
