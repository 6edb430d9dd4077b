#include "cleanup/removal/HostRemoval.h"

#include "cleanup/ItemRemovalStep.h"
#include "cleanup/removal/RemovalError.h"
#include "cleanup/removal/RemovalTarget.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/SafeRemoval.h"

#include <QFile>
#include <QStandardPaths>

#include <string>

namespace corvane {

namespace {

ItemRemovalStep reachTarget(const RemovalTarget& target, RemovalError::Action action)
{
    ItemRemovalStep step(target.folderPath, target.components, target.identity);
    if (step.problem())
        throw RemovalError(action, step.error());
    return step;
}

} // namespace

void removeTargetPermanently(const RemovalTarget& target)
{
    const ItemRemovalStep step = reachTarget(target, RemovalError::Action::delete_);
    if (const std::optional<SafeRemovalError> error = removePermanently(step.item()))
        throw RemovalError(RemovalError::Action::delete_, *error);
}

QString moveTargetToTrash(const RemovalTarget& target, Trash& trash)
{
    const ItemRemovalStep step = reachTarget(target, RemovalError::Action::moveToTrash);
    std::string place;
    if (const std::optional<SafeRemovalError> error = trash.moveToTrash(step.item(), &place))
        throw RemovalError(RemovalError::Action::moveToTrash, *error);
    return QFile::decodeName(QByteArray::fromStdString(place));
}

std::shared_ptr<Trash> makeHomeTrash()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::make_shared<FreedesktopTrash>(QFile::encodeName(data + QStringLiteral("/Trash")).toStdString());
}

} // namespace corvane
