// main() of the benchmark program: an offscreen Qt application, then the benchmarks.
#include "platform/DbReaderServer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <optional>

int main(int argc, char** argv)
{
    // A database file from outside is read in a process of this program file.
    if (const std::optional<int> reader = platform::DbReaderServer::serveIfAsked(argc, argv))
        return *reader;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
