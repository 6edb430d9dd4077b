#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// A table of uniform type identifiers, their parents and the extensions that name them,
// standing in for the platform's type registry: the one place content types come from and are
// tested against.

// The type of a regular file, from its name's extension; "public.data" when the extension
// names no known type.
QString contentTypeOfFileName(const QString& fileName);

bool isKnownContentType(const QString& identifier);

// Every identifier of the table, in no particular order.
QStringList knownContentTypes();

// A type conforms to itself and to every type above it.
bool contentTypeConforms(const QString& type, const QString& ancestor);

} // namespace corvane
