#include "helper/HelperConfiguration.h"

#include <QDir>
#include <QHash>

namespace corvane {

namespace {

// The systemd service's RuntimeDirectory, readable by root alone.
constexpr char16_t helperRuntimeFolder[] = u"/run/corvane-maintenance-helper";

const QString testRootOption = QStringLiteral("--test-root");
const QString listenOption = QStringLiteral("--listen");
const QString clientExecutableOption = QStringLiteral("--client-executable");
const QString systemOwnerOption = QStringLiteral("--system-owner");
const QString testAuthorizationOption = QStringLiteral("--test-authorization");

bool isHelperPathOption(const QString& option)
{
    return option == testRootOption || option == listenOption || option == clientExecutableOption;
}

} // namespace

std::optional<HelperConfiguration> HelperConfiguration::fromArguments(const QStringList& arguments,
                                                                      const QString& helperFolder)
{
    if (arguments.isEmpty()) {
        HelperConfiguration production;
        production.clientExecutable =
            QDir::cleanPath(helperFolder + QLatin1Char('/') + QStringLiteral(CORVANE_HELPER_TO_APPLICATION));
        production.runtimeFolder = QString::fromUtf16(helperRuntimeFolder);
        return production;
    }

    QHash<QString, QString> values;
    for (qsizetype index = 0; index < arguments.size(); index += 2) {
        const QString& option = arguments.at(index);
        const bool known =
            isHelperPathOption(option) || option == systemOwnerOption || option == testAuthorizationOption;
        if (!known || values.contains(option) || index + 1 >= arguments.size())
            return std::nullopt;
        const QString value = arguments.at(index + 1);
        if (isHelperPathOption(option) && !QDir::isAbsolutePath(value))
            return std::nullopt;
        values.insert(option, isHelperPathOption(option) ? QDir::cleanPath(value) : value);
    }
    if (!values.contains(testRootOption) || !values.contains(listenOption) || !values.contains(clientExecutableOption))
        return std::nullopt;

    HelperConfiguration test;
    test.locations = SystemLocations::underRoot(values.value(testRootOption));
    test.listenPath = values.value(listenOption);
    test.clientExecutable = values.value(clientExecutableOption);
    test.runtimeFolder = test.locations.path(helperRuntimeFolder);
    if (values.contains(systemOwnerOption)) {
        const QString owner = values.value(systemOwnerOption);
        bool ok = false;
        test.systemOwner = owner.toUInt(&ok);
        if (!ok || owner.isEmpty() || !owner.front().isDigit())
            return std::nullopt;
    }
    const QString authorization = values.value(testAuthorizationOption, QStringLiteral("deny"));
    if (authorization != QLatin1String("allow") && authorization != QLatin1String("deny"))
        return std::nullopt;
    test.testAuthorization = authorization == QLatin1String("allow");
    return test;
}

QString helperUsage()
{
    return QStringLiteral(
        "usage: corvane-maintenance-helper\n"
        "       corvane-maintenance-helper --test-root DIR --listen PATH --client-executable PATH\n"
        "                                  [--system-owner UID] [--test-authorization allow|deny]\n");
}

} // namespace corvane
