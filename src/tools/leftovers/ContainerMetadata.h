#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace corvane {

// The parsed ".com.apple.containermanagerd.metadata.plist" inside a container folder. Containers
// are written by any app, so at most 1 MiB is read, never through a link or from a FIFO or
// device, and a list nested deeper than the property-list limit is refused. None when the file
// is missing, refused or not a property list.
std::optional<QVariant> readContainerMetadata(const QString& containerPath);

// The non-empty "MCMMetadataCreator" string of the container's metadata dictionary.
std::optional<QString> containerMetadataCreator(const QString& containerPath);

// The first non-empty "CFBundleDisplayName", "CFBundleName" or
// "MCMMetadataUserInfoKeyBundleDisplayName" string, looked for in a dictionary, then in each of
// its values in turn, and in each element of an array.
std::optional<QString> containerMetadataDisplayName(const QVariant& value);

} // namespace corvane
