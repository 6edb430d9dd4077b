#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ApplicationFolder.h"
#include "platform/foundation/CorruptFileAside.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>

#include <optional>

namespace corvane {

namespace {

// A settings file this large is not ours; reading it whole would only waste memory.
constexpr qint64 largestReadableFile = 64LL * 1024 * 1024;

// Keeps an unreadable entry next to where it was so nothing the user had is lost. Returns false
// when it could not be moved; the entry must then not be replaced.
bool moveAside(const QString& path, const QString& problem)
{
    QString failure;
    const std::optional<QString> target = moveCorruptFileAside(path, {}, &failure);
    if (!target) {
        qCWarning(lcFoundation).noquote() << "Could not move the unreadable settings file aside:" << failure;
        return false;
    }
    const QString why =
        problem.isEmpty() ? QStringLiteral("\u201c%1\u201d is not a readable property list").arg(path) : problem;
    qCWarning(lcFoundation).noquote() << "Unreadable settings:" << why << "- it was kept as" << *target
                                      << "and the settings start empty";
    return true;
}

} // namespace

struct UserDefaults::State {
    QString filePath;
    mutable QMutex mutex;
    QVariantMap values;
    // False when the file on disk could not be read or moved aside: values then live in memory
    // only, so the user's file is never overwritten with less than it held.
    bool persists = true;
    // True while the last write failed: the next change writes everything again.
    bool unsaved = false;

    void load()
    {
        const OwnFileRead file = readOwnFile(filePath, largestReadableFile);
        switch (file.outcome) {
        case OwnFileRead::Outcome::missing:
            return;
        case OwnFileRead::Outcome::notAFile:
        case OwnFileRead::Outcome::tooLarge:
            persists = moveAside(filePath, file.problem);
            return;
        case OwnFileRead::Outcome::folder:
        case OwnFileRead::Outcome::unreadable:
            qCWarning(lcFoundation).noquote()
                << "Could not read the settings file:" << file.problem << "- changes are kept in memory only";
            persists = false;
            return;
        case OwnFileRead::Outcome::read:
            break;
        }
        if (file.contents.isEmpty())
            return;
        const std::optional<QVariant> root = parsePropertyList(file.contents);
        if (!root || root->typeId() != QMetaType::QVariantMap) {
            persists = moveAside(filePath, {});
            return;
        }
        values = root->toMap();
    }

    // Called with the mutex held, so the file always follows the order of changes.
    void write()
    {
        unsaved = true;
        if (!persists)
            return;
        const QByteArray bytes = binaryPropertyList(QVariant(values));
        if (bytes.isEmpty()) {
            qCWarning(lcFoundation).noquote() << "Could not encode the settings for" << filePath;
            return;
        }
        // Said here with its reason (permission, read-only file system), not as the write's
        // later "No such file or directory".
        try {
            ensureApplicationFolder(QFileInfo(filePath).absolutePath());
        } catch (const ApplicationFolderError& error) {
            qCWarning(lcFoundation).noquote()
                << "Could not write the settings file" << filePath << ":" << error.description();
            return;
        }
        if (const std::optional<QString> failure = writeOwnFile(filePath, bytes)) {
            qCWarning(lcFoundation).noquote() << "Could not save the settings:" << *failure;
            return;
        }
        unsaved = false;
    }
};

UserDefaults::UserDefaults(QString filePath, QObject* parent)
    : QObject(parent)
    , state_(std::make_unique<State>())
{
    state_->filePath = std::move(filePath);
    state_->load();
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + AppPaths::bundleIdentifier() + QStringLiteral(".plist");
}

UserDefaults& UserDefaults::standard()
{
    // Never destroyed: code running late in shutdown may still read settings.
    static UserDefaults* const instance = [] {
        auto* defaults = new UserDefaults(standardFilePath());
        // Its change signals belong on the GUI thread even when a worker asks first.
        if (QCoreApplication* app = QCoreApplication::instance())
            defaults->moveToThread(app->thread());
        return defaults;
    }();
    return *instance;
}

QString UserDefaults::filePath() const
{
    return state_->filePath;
}

bool UserDefaults::hasUnsavedChanges() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->unsaved;
}

QVariant UserDefaults::value(const QString& key) const
{
    QMutexLocker lock(&state_->mutex);
    return state_->values.value(key);
}

std::optional<bool> UserDefaults::boolValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::Bool)
        return std::nullopt;
    return stored.toBool();
}

std::optional<qint64> UserDefaults::integerValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return stored.toLongLong();
}

std::optional<double> UserDefaults::doubleValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::Double && stored.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return stored.toDouble();
}

std::optional<QString> UserDefaults::stringValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString();
}

std::optional<QByteArray> UserDefaults::dataValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return stored.toByteArray();
}

std::optional<QDateTime> UserDefaults::dateValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return stored.toDateTime();
}

std::optional<QStringList> UserDefaults::stringListValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList result;
    for (const QVariant& element : stored.toList()) {
        if (element.typeId() != QMetaType::QString)
            return std::nullopt;
        result << element.toString();
    }
    return result;
}

bool UserDefaults::contains(const QString& key) const
{
    QMutexLocker lock(&state_->mutex);
    return state_->values.contains(key);
}

QStringList UserDefaults::keys() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->values.keys();
}

void UserDefaults::setValue(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        removeValue(key);
        return;
    }
    const std::optional<QVariant> stored = propertyListValue(value);
    if (!stored || key.contains(QChar(u'\0'))) {
        qCWarning(lcFoundation).noquote() << "The value for" << key << "of type" << value.typeName()
                                          << "cannot be kept in the settings; it was not stored";
        return;
    }
    {
        QMutexLocker lock(&state_->mutex);
        const auto existing = state_->values.constFind(key);
        if (existing != state_->values.cend() && existing->typeId() == stored->typeId() && *existing == *stored)
            return;
        state_->values.insert(key, *stored);
        state_->write();
    }
    notifyChanged({key});
}

void UserDefaults::removeValue(const QString& key)
{
    {
        QMutexLocker lock(&state_->mutex);
        if (state_->values.remove(key) == 0)
            return;
        state_->write();
    }
    notifyChanged({key});
}

void UserDefaults::removeValues(const QString& keyPrefix)
{
    QStringList removed;
    {
        QMutexLocker lock(&state_->mutex);
        for (auto it = state_->values.begin(); it != state_->values.end();) {
            if (it.key().startsWith(keyPrefix)) {
                removed << it.key();
                it = state_->values.erase(it);
            } else {
                ++it;
            }
        }
        if (removed.isEmpty())
            return;
        state_->write();
    }
    notifyChanged(removed);
}

void UserDefaults::notifyChanged(const QStringList& keys)
{
    const bool onOwnThread = QThread::currentThread() == thread();
    for (const QString& key : keys) {
        if (onOwnThread)
            Q_EMIT valueChanged(key);
        else
            QMetaObject::invokeMethod(
                this, [this, key] { Q_EMIT valueChanged(key); }, Qt::QueuedConnection);
    }
}

} // namespace corvane
