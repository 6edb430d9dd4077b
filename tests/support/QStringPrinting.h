#pragma once

#include <QString>

#include <ostream>

// Qt's own types live in the global namespace, where gtest looks for their printer.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
