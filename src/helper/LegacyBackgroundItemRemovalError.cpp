#include "helper/LegacyBackgroundItemRemovalError.h"

#include <utility>

namespace corvane {

LegacyBackgroundItemRemovalError::LegacyBackgroundItemRemovalError(Case errorCase, QString subject, QString reason)
    : case_(errorCase)
    , subject_(std::move(subject))
    , reason_(std::move(reason))
{
}

LegacyBackgroundItemRemovalError LegacyBackgroundItemRemovalError::itemNotFound(const QString& label)
{
    return {Case::itemNotFound, label, {}};
}

LegacyBackgroundItemRemovalError LegacyBackgroundItemRemovalError::ambiguousItem(const QString& label)
{
    return {Case::ambiguousItem, label, {}};
}

LegacyBackgroundItemRemovalError LegacyBackgroundItemRemovalError::itemChanged(const QString& label)
{
    return {Case::itemChanged, label, {}};
}

LegacyBackgroundItemRemovalError LegacyBackgroundItemRemovalError::removalFailed(const QString& label,
                                                                                 const QString& reason)
{
    return {Case::removalFailed, label, reason};
}

LegacyBackgroundItemRemovalError LegacyBackgroundItemRemovalError::unsafePath(const QString& path)
{
    return {Case::unsafePath, path, {}};
}

LegacyBackgroundItemRemovalError LegacyBackgroundItemRemovalError::invalidRequest()
{
    return {Case::invalidRequest, {}, {}};
}

LegacyBackgroundItemRemovalError LegacyBackgroundItemRemovalError::userUnavailable()
{
    return {Case::userUnavailable, {}, {}};
}

LegacyBackgroundItemRemovalError LegacyBackgroundItemRemovalError::archiveUnavailable()
{
    return {Case::archiveUnavailable, {}, {}};
}

LegacyBackgroundItemRemovalError LegacyBackgroundItemRemovalError::authorizationDenied()
{
    return {Case::authorizationDenied, {}, {}};
}

QString LegacyBackgroundItemRemovalError::description() const
{
    switch (case_) {
    case Case::itemNotFound:
        return QStringLiteral("The background item ") + subject_
            + QStringLiteral(" is no longer present in an allowed launchd folder.");
    case Case::ambiguousItem:
        return QStringLiteral("More than one background item uses the label ") + subject_
            + QStringLiteral(" in the same launchd location.");
    case Case::itemChanged:
        return QStringLiteral("The background item ") + subject_
            + QStringLiteral(" changed during removal, so Corvane stopped safely.");
    case Case::removalFailed:
        return QStringLiteral("The background item ") + subject_ + QStringLiteral(" could not be removed: ") + reason_
            + QLatin1Char('.');
    case Case::unsafePath:
        return subject_ + QStringLiteral(" contains a symbolic link or is unavailable, so Corvane stopped safely.");
    case Case::invalidRequest:
        return QStringLiteral("The background-item request was invalid.");
    case Case::userUnavailable:
        return QStringLiteral("The signed-in user\u2019s home directory could not be resolved safely.");
    case Case::archiveUnavailable:
        break;
    case Case::authorizationDenied:
        return QStringLiteral("An administrator must approve removing items that start for every user.");
    }
    return QStringLiteral("Corvane could not create its protected background-item archive.");
}

} // namespace corvane
