#pragma once

#include <QString>

namespace corvane {

// A small table of uniform type identifiers and their parents, standing in for the type
// system a rule's expected content types are written against.

// The type of a regular file, from its name's extension; "public.data" when the extension
// names no known type.
QString contentTypeOfFileName(const QString& fileName);

bool isKnownContentType(const QString& identifier);

// A type conforms to itself and to every type above it.
bool contentTypeConforms(const QString& type, const QString& ancestor);

} // namespace corvane
