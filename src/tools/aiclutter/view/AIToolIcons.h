#pragma once

#include "tools/aiclutter/AITool.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// The installed application icons of the AI tools, looked up once per tool for the life of
// the process. A lookup that found nothing is kept too, so it is never repeated: an
// application installed or removed later changes nothing until the next launch.
class AIToolIcons {
public:
    using Locate = std::function<std::optional<QString>(const QString& bundleIdentifier)>;
    using IconForPath = std::function<QImage(const QString& path)>;

    AIToolIcons(Locate locate, IconForPath iconForPath);

    // Looks where applications are installed and reads their bundle icons.
    static AIToolIcons& shared();

    // The icon of the first installed application among the tool's icon identifiers; none
    // when none is installed or its icon cannot be drawn here.
    std::optional<QImage> applicationIcon(AITool tool);

    // The installed bundle with that identifier.
    std::optional<QString> applicationPath(const QString& bundleIdentifier) const;

private:
    Locate locate_;
    IconForPath iconForPath_;
    // Views ask on the GUI thread; an image provider may read from its own.
    QMutex mutex_;
    QHash<AITool, std::optional<QImage>> cache_;
};

} // namespace corvane
