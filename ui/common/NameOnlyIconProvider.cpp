#include "ui/common/NameOnlyIconProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace ui {

namespace {

QMimeType byName(const QFileInfo& info)
{
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

} // namespace

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isDir())
        return QFileIconProvider::icon(info);
    return QIcon::fromTheme(byName(info).iconName(), QFileIconProvider::icon(QAbstractFileIconProvider::File));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QFileIconProvider::type(info);
    return byName(info).comment();
}

} // namespace ui
