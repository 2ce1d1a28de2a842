// The report viewer program: builds the application object, puts the prompts
// on screen and hands over to the viewer's start-up.
#include "app/viewer/ViewerStartUp.h"
#include "platform/DbReaderServer.h"
#include "platform/Prompts.h"
#include "ui/common/InteractivePrompts.h"

#include <QApplication>

#include <memory>
#include <optional>

int main(int argc, char** argv)
{
    // A database file from outside is read in a process of this program file.
    if (const std::optional<int> reader = platform::DbReaderServer::serveIfAsked(argc, argv))
        return *reader;
    QApplication app(argc, argv);
    platform::Prompts::install(std::make_unique<ui::InteractivePrompts>());
    return app::ViewerStartUp::run();
}
