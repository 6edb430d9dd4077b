#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class UserDefaults;

// A settings row's model over the user defaults it reads and writes; told of every key stored
// there, and of the store itself being replaced.
class StoredSettingsModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    // The UserDefaults to read and write.
    Q_PROPERTY(QObject* defaults READ defaults WRITE setDefaults NOTIFY defaultsChanged)

public:
    QObject* defaults() const;
    void setDefaults(QObject* defaults);

Q_SIGNALS:
    void defaultsChanged();

protected:
    explicit StoredSettingsModel(QObject* parent = nullptr);

    // Null until QML hands the store over.
    UserDefaults* store() const;
    // A key was stored; an empty key: the whole store was replaced.
    virtual void storedSettingChanged(const QString& key) = 0;

private:
    QPointer<UserDefaults> defaults_;
};

} // namespace corvane
