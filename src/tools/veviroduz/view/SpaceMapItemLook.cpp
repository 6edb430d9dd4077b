/*
 * Picks icon and colour from an item's kind and its url's extension. The icon asks the extension
 * first and the tint the kind, so a directory Foo.app gets the application icon but a folder tint.
 */
#include "tools/veviroduz/view/SpaceMapItemLook.h"

#include "platform/foundation/LFFileKind.h"
#include "tools/veviroduz/VevirOduzItem.h"
#include "ui/FileKindLook.h"

namespace corvane {

QString spaceMapPathExtension(const QUrl& url)
{
    QString path = url.path();
    // With the slash left on, the last component of "/x/Foo.app/" would be empty and the extension
    // lost.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives "gz"; ".profile" (dot at 0) and "README" (-1) give nothing.
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

LFFolderKind spaceMapFolderKind(const VevirOduzItem& item)
{
    return folderKindFor(item.displayName, item.relativePath);
}

SpaceMapIconLook spaceMapIconLook(const VevirOduzItem& item)
{
    // Compared as written: "App" is no application bundle.
    if (spaceMapPathExtension(item.url) == QLatin1String("app"))
        return SpaceMapIconLook::application;
    return item.kind == VevirOduzItemKind::directory ? SpaceMapIconLook::folder : SpaceMapIconLook::file;
}

QColor spaceMapRowTint(const VevirOduzItem& item)
{
    if (item.kind == VevirOduzItemKind::directory)
        return QColor::fromRgb(folderKindPalette(spaceMapFolderKind(item)).frontTop);
    return QColor::fromRgb(fileKindTint(fileKindForExtension(spaceMapPathExtension(item.url))));
}

} // namespace corvane
