/*
 * Holds the latest progress of one removal and derives from it the texts and figures that QML
 * binds to. setProgress is the way in: it stores the progress, passes it to the row model and then
 * signals once for all the derived properties. The static functions hold the rules and work on a
 * given progress, while the getters apply them to the stored one.
 */
#include "tools/uninstaller/view/ApplicationRemovalPicture.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "tools/uninstaller/view/ApplicationRemovalRows.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace corvane {

ApplicationRemovalPicture::ApplicationRemovalPicture(QObject* parent)
    : ApplicationRemovalPicture(QString(), parent)
{
}

// The row model is a child of this object, so Qt deletes it along with the picture.
ApplicationRemovalPicture::ApplicationRemovalPicture(const QString& homePath, QObject* parent)
    : QObject(parent)
    , rows_(new ApplicationRemovalRows(homePath.isEmpty() ? QDir::homePath() : homePath, this))
{
}

QString ApplicationRemovalPicture::title(const ApplicationRemovalProgress& progress)
{
    const QString& name = progress.application.displayName;
    return progress.permanently ? QStringLiteral("Deleting ") + name
                                : QStringLiteral("Moving ") + name + QStringLiteral(" to the Trash");
}

QString ApplicationRemovalPicture::bytesVerb(const ApplicationRemovalProgress& progress)
{
    return progress.permanently ? QStringLiteral("freed ") : QStringLiteral("moved ");
}

QString ApplicationRemovalPicture::countCaption(const ApplicationRemovalProgress& progress)
{
    const qsizetype count = progress.items.size();
    // The count is held between 0 and the number of items: 5 completed of 3 reads "3 OF 3 DONE".
    return QStringLiteral("%1 OF %2 DONE").arg(std::min<qsizetype>(std::max(progress.completed, 0), count)).arg(count);
}

QString ApplicationRemovalPicture::footnote(const ApplicationRemovalProgress& progress)
{
    return progress.permanently ? QStringLiteral("Each item goes to the Trash first, then is deleted from it.")
                                : QStringLiteral("Moved items show in the Trash with their original names.");
}

double ApplicationRemovalPicture::progressFraction(const ApplicationRemovalProgress& progress)
{
    qint64 total = 0;
    for (const OwnedApplicationItem& item : progress.items)
        total += item.candidate.allocatedSize;
    // Items that take no space would otherwise lead to a division by zero.
    if (total <= 0)
        return 0;
    const double ratio = double(progress.bytesSoFar()) / double(total);
    return std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0;
}

void ApplicationRemovalPicture::setProgress(const ApplicationRemovalProgress& progress)
{
    // An unchanged progress stops here, so bindings are not evaluated again for nothing.
    if (progress == progress_)
        return;
    progress_ = progress;
    // The rows are updated before the signal, so a handler that reads them finds them in step with
    // the texts.
    rows_->setProgress(progress_);
    Q_EMIT progressChanged();
}

QString ApplicationRemovalPicture::bytesText() const
{
    return formatByteCount(progress_.bytesSoFar());
}

} // namespace corvane
