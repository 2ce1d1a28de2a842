#pragma once
// A folder seen, for the life of the object, also at a second path where
// nothing may be written, not even by root (a read-only bind mount): the
// same files, so a program that writes at the folder's own path (another
// user, say) changes what is read at the view, while everything that goes
// through the view finds a folder it cannot write. Mounting needs the right
// to (root, or a mount namespace of the test's own: OwnMountNamespace);
// without it mounted() is false and the test skips itself.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class ReadOnlyView {
public:
    explicit ReadOnlyView(const QString& folder);
    ~ReadOnlyView();
    ReadOnlyView(const ReadOnlyView&) = delete;
    ReadOnlyView& operator=(const ReadOnlyView&) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    // The path of the view; a name in the folder seen through it.
    QString path() const { return m_view.path(); }
    QString filePath(const QString& name) const { return m_view.filePath(name); }

private:
    QTemporaryDir m_view;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace testsupport
