// The prompt seam's file dialogs on screen: they list a folder without
// opening its files, so a results file that a connection of the program
// holds in write-ahead mode keeps its locks while a dialog shows its folder
// (closing any descriptor of a file drops the locks the process holds on it).

#include "platform/DbConnection.h"
#include "support/ModalWindows.h"
#include "support/OwnLocks.h"
#include "ui/common/InteractivePrompts.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(InteractivePromptsTest, AFileDialogOverTheFolderOfAHeldResultsFileLeavesItsLocks)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QTemporaryDir dir;
        const QString file = dir.filePath("ZAMO_Results.mdb");
        platform::DbConnection db;
        db.createFile(file);
        db.execute("PRAGMA journal_mode=WAL");
        db.execute("CREATE TABLE Held (Value INTEGER)");
        db.execute("INSERT INTO Held VALUES (1)");
        const QStringList held = testsupport::ownLocks(file + "-shm");
        ASSERT_FALSE(held.isEmpty());

        QStringList whileShown;
        bool listed = false;
        testsupport::whenModal([&](QWidget* modal) {
            // The dialog lists the folder, with each file's icon and type:
            // looked at once it has told the type of each of the three files,
            // however long a busy machine makes that take.
            const auto* model = modal->findChild<QFileSystemModel*>();
            const auto typed = [&] {
                for (const QString& name : {file, file + "-wal", file + "-shm"})
                    if (model->type(model->index(name)).isEmpty())
                        return false;
                return true;
            };
            QElapsedTimer shown;
            shown.start();
            while (!(listed = typed()) && shown.elapsed() < 60000 && testsupport::ownLocks(file + "-shm") == held)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            whileShown = testsupport::ownLocks(file + "-shm");
            qobject_cast<QDialog*>(modal)->reject();
        });
        ui::InteractivePrompts prompts;
        const platform::FileDialogRequest request{"Results", dir.path(), QString(), "All Files (*)", QString()};
        EXPECT_EQ(save ? prompts.saveFile(request) : prompts.openFile(request), QString());
        EXPECT_TRUE(listed) << "the dialog told the files' types";
        EXPECT_EQ(whileShown, held);
        EXPECT_EQ(testsupport::ownLocks(file + "-shm"), held);
    }
}

} // namespace
