#include "support/ReadOnlyView.h"

#include <QFile>

#include <sys/mount.h>

#include <cerrno>

namespace testsupport {

ReadOnlyView::ReadOnlyView(const QString& folder)
{
    const QByteArray view = QFile::encodeName(m_view.path());
    if (::mount(QFile::encodeName(folder).constData(), view.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_whyNot = "cannot bind the folder to a second path (" + qt_error_string(errno) + ")";
        return;
    }
    if (::mount(nullptr, view.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        m_whyNot = "cannot make the second path read-only (" + qt_error_string(errno) + ")";
        ::umount2(view.constData(), MNT_DETACH);
        return;
    }
    m_mounted = true;
}

ReadOnlyView::~ReadOnlyView()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_view.path()).constData(), MNT_DETACH);
}

} // namespace testsupport
