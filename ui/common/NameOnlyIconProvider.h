#pragma once
// The icons and type names of a file dialog, told from a file's name alone.
// Qt's own provider opens a file whose name tells nothing to guess its type
// from its first bytes, and closing that descriptor drops every record lock
// the process holds on the file: a results database's "-shm" file, whose
// lock tells other programs that this program still reads through its log.
// A folder keeps its usual icon and name.

#include <QFileIconProvider>

namespace ui {

class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

} // namespace ui
