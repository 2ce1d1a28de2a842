#pragma once
// The process that reads a database file from outside for a program
// (DbReaderProcess starts it): the same program file, started with the
// switch ReaderSwitch. It opens the file on a connection of its own, runs
// each statement it is sent and answers with its rows or its failure, one
// after the other, until its input ends. What a statement takes of the
// processor and of memory is this process's, which the program bounds from
// outside (DbReaderProcess): a file whose reading would hold it too long or
// take too much is stopped by the program, which goes on.

#include <optional>

namespace platform {

class DbReaderServer {
public:
    static constexpr char ReaderSwitch[] = "--zamo-database-reader";

    // Serves as the reader when the program was started with the switch,
    // and gives the exit code then; nothing otherwise. Called first in
    // main(), before any other work of the program.
    static std::optional<int> serveIfAsked(int argc, char** argv);
};

} // namespace platform
