#pragma once

#include <QLatin1Char>
#include <QString>

#include <string>

namespace corvane::test {

// A table row's name as a test name: gtest takes only letters, digits and underscores, so the
// spaces and ampersands of names such as "Large & Old Files" go.
inline std::string parameterName(const char* rowName)
{
    QString name = QString::fromUtf8(rowName);
    name.remove(QLatin1Char(' ')).remove(QLatin1Char('&'));
    return name.toStdString();
}

} // namespace corvane::test
