/*
 * Builds the errors of the login-item tools and words them for the user. The factories share one
 * private constructor and leave the fields their case does not use empty or zero. That lets
 * equality compare all four fields whatever the case.
 */
#include "tools/startup/LoginItemError.h"

#include "platform/foundation/SystemErrorText.h"

#include <utility>

namespace corvane {

LoginItemError::LoginItemError(Case errorCase, QString name, std::int32_t status, QList<QUrl> removedBefore)
    : case_(errorCase)
    , name_(std::move(name))
    , status_(status)
    , removedBefore_(std::move(removedBefore))
{
}

LoginItemError LoginItemError::itemNoLongerRegistered(QString name, QList<QUrl> removedBefore)
{
    return LoginItemError(Case::itemNoLongerRegistered, std::move(name), 0, std::move(removedBefore));
}

LoginItemError LoginItemError::removalFailed(QString name, std::int32_t status, QList<QUrl> removedBefore)
{
    return LoginItemError(Case::removalFailed, std::move(name), status, std::move(removedBefore));
}

LoginItemError LoginItemError::storeUnavailable()
{
    return LoginItemError(Case::storeUnavailable, {}, 0, {});
}

LoginItemError LoginItemError::noSelection()
{
    return LoginItemError(Case::noSelection, {}, 0, {});
}

QString LoginItemError::description() const
{
    switch (case_) {
    case Case::itemNoLongerRegistered:
        return name_ + QStringLiteral(" is no longer registered to open at login. Rescan to refresh the list.");
    case Case::removalFailed: {
        // The status is the error number of the write that failed; a bare number tells no one anything.
        QString status = QString::number(status_);
        // A status without a known text stays a bare number: 13 reads "(status 13)", or "(status
        // 13: " followed by the text when there is one.
        if (const std::optional<QString> meaning = knownSystemErrorText(status_))
            status += QStringLiteral(": ") + *meaning;
        // Both markers are filled in one call, so a "%2" inside the app's name stays as it is;
        // chained calls would replace it.
        return QStringLiteral("macOS could not remove %1 from Login Items (status %2).").arg(name_, status);
    }
    case Case::storeUnavailable:
        return QStringLiteral("macOS did not make the current user\u2019s Login Items list available.");
    case Case::noSelection:
        return QStringLiteral("Select at least one login item to remove.");
    }
    // Reached only when case_ holds none of the listed values.
    return {};
}

bool LoginItemError::operator==(const LoginItemError& other) const
{
    // The removed URLs must also match in order, as lists compare element by element.
    return case_ == other.case_ && name_ == other.name_ && status_ == other.status_
        && removedBefore_ == other.removedBefore_;
}

} // namespace corvane
