/*
 * Finds the extension by cutting the path down to its last component.
 */
#include "platform/foundation/FilePathExtension.h"

namespace corvane {

QString filePathExtension(const QString& path)
{
    QStringView name(path);
    while (name.size() > 1 && name.endsWith(u'/'))
        name.chop(1);
    name = name.mid(name.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A missing dot gives -1, ".profile" gives 0.
    return dot <= 0 ? QString() : name.mid(dot + 1).toString();
}

} // namespace corvane
