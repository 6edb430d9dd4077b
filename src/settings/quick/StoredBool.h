#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class UserDefaults;

// One Boolean setting of the user defaults for QML: reading gives the default while the key is
// absent (or holds another type), writing stores at once, and every binding to the same key
// follows changes made anywhere.
//   StoredBool { id: playSounds; defaults: context.defaults; key: "settings.playSounds"; defaultValue: true }
class StoredBool : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The UserDefaults to read and write.
    Q_PROPERTY(QObject* defaults READ defaults WRITE setDefaults NOTIFY definitionChanged)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY definitionChanged)
    Q_PROPERTY(bool defaultValue READ defaultValue WRITE setDefaultValue NOTIFY definitionChanged)
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit StoredBool(QObject* parent = nullptr);

    QObject* defaults() const;
    void setDefaults(QObject* defaults);
    QString key() const { return key_; }
    void setKey(const QString& key);
    bool defaultValue() const { return defaultValue_; }
    void setDefaultValue(bool value);

    bool value() const;
    // Without defaults or a key nothing is stored.
    void setValue(bool value);
    Q_INVOKABLE void toggle() { setValue(!value()); }

Q_SIGNALS:
    void definitionChanged();
    void valueChanged();

private:
    void storedValueChanged(const QString& key);
    void redefine();

    QPointer<UserDefaults> defaults_;
    QString key_;
    bool defaultValue_ = false;
    bool lastValue_ = false;
};

} // namespace corvane
