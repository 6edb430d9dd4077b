#include "cleanup/removal/HostRemoval.h"

#include "cleanup/removal/RemovalTarget.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/SafeRemoval.h"

#include <QFile>
#include <QStandardPaths>

#include <string>
#include <vector>

namespace corvane {

ResolvedItemHandle openRemovalTarget(const RemovalTarget& target, RemovalError::Action action)
{
    std::vector<std::string> components;
    components.reserve(static_cast<std::size_t>(target.components.size()));
    for (const QString& component : target.components)
        components.push_back(QFile::encodeName(component).toStdString());
    SafeRemovalError error;
    std::optional<ResolvedItemHandle> handle = ResolvedItemHandle::open(
        QFile::encodeName(target.folderPath).toStdString(), components, target.identity, &error);
    if (!handle)
        throw RemovalError(action, error);
    return std::move(*handle);
}

void removeTargetPermanently(const RemovalTarget& target)
{
    const ResolvedItemHandle handle = openRemovalTarget(target, RemovalError::Action::delete_);
    if (const std::optional<SafeRemovalError> error = removePermanently(handle))
        throw RemovalError(RemovalError::Action::delete_, *error);
}

QString moveTargetToTrash(const RemovalTarget& target, Trash& trash)
{
    const ResolvedItemHandle handle = openRemovalTarget(target, RemovalError::Action::moveToTrash);
    std::string place;
    if (const std::optional<SafeRemovalError> error = trash.moveToTrash(handle, &place))
        throw RemovalError(RemovalError::Action::moveToTrash, *error);
    return QFile::decodeName(QByteArray::fromStdString(place));
}

std::shared_ptr<Trash> makeHomeTrash()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::make_shared<FreedesktopTrash>(QFile::encodeName(data + QStringLiteral("/Trash")).toStdString());
}

} // namespace corvane
