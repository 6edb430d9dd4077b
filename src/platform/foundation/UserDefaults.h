#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

// Typed settings kept in one property-list file. A change is seen by every read at once; the file
// is written by the store's own thread, which writes the latest values whole and atomically, so a
// crash or a full disk never leaves half a file, and changes made while a write is under way go
// out together in the next one. A key holding another type reads as absent from the
// typed getters. A file that is not a property list with a dictionary at its root (or nests
// deeper than 64 levels), and a link, FIFO or device at the name, is moved aside (kept next
// to it as "<name>.corrupt-<UTC time>") and the store starts empty.
// All members are safe to call from any thread; valueChanged arrives on the object's thread.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    // Writes the encoded settings to the path on the writer's thread; the sentence saying what
    // failed, nothing on success.
    using FileWriter = std::function<std::optional<QString>(const QString& path, const QByteArray& contents)>;

    // Opening waits for what another store of this process still has to write to the same path,
    // so it reads every change made through that one.
    explicit UserDefaults(QString filePath, QObject* parent = nullptr);
    UserDefaults(QString filePath, FileWriter writer, QObject* parent = nullptr);
    // Writes what is still pending and waits for it.
    ~UserDefaults() override;

    // The application's store: "<GenericConfigLocation>/app.corvane.Corvane.plist". Flushed when
    // the application quits.
    static UserDefaults& standard();
    static QString standardFilePath();

    QString filePath() const;
    // True while the latest change is not yet on the disk: its write is still to come, it failed
    // (a full disk, say), or the file is not ours to replace. A failure is logged and the next
    // change writes every value again.
    bool hasUnsavedChanges() const;
    // Returns once every change made before it has been written, or its write has failed.
    void flush() const;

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
    // Shared with stores opened later on the same path, which wait for its writes.
    std::shared_ptr<State> state_;
};

} // namespace corvane
