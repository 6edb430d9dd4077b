#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace corvane {

// Typed settings kept in one property-list file. Every change is written at once, atomically,
// so a crash or a full disk never leaves half a file. A key holding another type reads as absent from the
// typed getters. A file that is not a property list with a dictionary at its root (or nests
// deeper than 64 levels), and a link, FIFO or device at the name, is moved aside (kept next
// to it as "<name>.corrupt-<UTC time>") and the store starts empty.
// All members are safe to call from any thread; valueChanged arrives on the object's thread.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    explicit UserDefaults(QString filePath, QObject* parent = nullptr);
    ~UserDefaults() override;

    // The application's store: "<GenericConfigLocation>/app.corvane.Corvane.plist".
    static UserDefaults& standard();
    static QString standardFilePath();

    QString filePath() const;
    // True when the latest change could not be written (a full disk, say) or the file is not
    // ours to replace; the failure is logged and the next change writes every value again.
    bool hasUnsavedChanges() const;

    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const; // an integer reads as double too
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;
    std::optional<QDateTime> dateValue(const QString& key) const;
    std::optional<QStringList> stringListValue(const QString& key) const;

    // Raw: bool, qint64, double, QString, QByteArray, QDateTime, QVariantList, QVariantMap;
    // invalid when absent.
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList keys() const;

    // An invalid QVariant removes the key. A value with no property-list form (a QUrl, say)
    // is refused with a warning and changes nothing.
    void setValue(const QString& key, const QVariant& value);
    void removeValue(const QString& key);
    // Removes every key beginning with the prefix.
    void removeValues(const QString& keyPrefix);

Q_SIGNALS:
    void valueChanged(const QString& key);

private:
    void notifyChanged(const QStringList& keys);

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace corvane
