#pragma once

#include "platform/foundation/AppError.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>

namespace corvane {

// Why login items could not be read or taken off the list.
class LoginItemError final : public AppError {
public:
    enum class Case { itemNoLongerRegistered, removalFailed, storeUnavailable, noSelection };

    // `name` is the app's file name without its extension. `removedBefore` are the apps taken
    // off the list by the same removal before it failed.
    static LoginItemError itemNoLongerRegistered(QString name, QList<QUrl> removedBefore = {});
    static LoginItemError removalFailed(QString name, std::int32_t status, QList<QUrl> removedBefore = {});
    static LoginItemError storeUnavailable();
    static LoginItemError noSelection();

    Case errorCase() const { return case_; }
    const QString& name() const { return name_; }
    std::int32_t status() const { return status_; }
    const QList<QUrl>& removedBefore() const { return removedBefore_; }

    QString description() const override;

    bool operator==(const LoginItemError& other) const;

private:
    LoginItemError(Case errorCase, QString name, std::int32_t status, QList<QUrl> removedBefore);

    Case case_;
    QString name_;
    std::int32_t status_ = 0;
    QList<QUrl> removedBefore_;
};

} // namespace corvane
