#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ApplicationFolder.h"
#include "platform/foundation/CorruptFileAside.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <pthread.h>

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

// Makes the settings folder, then writes the file atomically; on the writer's thread.
std::optional<QString> writeSettingsFile(const QString& path, const QByteArray& contents)
{
    // Said here with its reason (permission, read-only file system), not as the write's later
    // "No such file or directory".
    try {
        ensureApplicationFolder(QFileInfo(path).absolutePath());
    } catch (const ApplicationFolderError& error) {
        return QStringLiteral("Could not write the settings file %1: %2").arg(path, error.description());
    }
    if (const std::optional<QString> failure = writeOwnFile(path, contents))
        return QStringLiteral("Could not save the settings: ") + *failure;
    return std::nullopt;
}

// The path as every store of this process names it, however it was spelled.
QString storeKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

struct UserDefaults::State {
    QString filePath;
    QString key;
    FileWriter writeFile;
    mutable std::mutex mutex;
    std::condition_variable changed; // the writer waits for a change or the end
    mutable std::condition_variable written; // flushes wait for a write to finish
    QVariantMap values;
    // False when the file on disk could not be read or moved aside: values then live in memory
    // only, so the user's file is never overwritten with less than it held.
    bool persists = true;
    // Changes are counted: `attempted` is the latest one whose write has ended, well or not,
    // `saved` the latest one the file holds.
    quint64 changes = 0;
    quint64 attempted = 0;
    quint64 saved = 0;
    bool stopping = false;
    std::thread writer; // started by the first change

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

    // Called with the mutex held, after `values` changed.
    void changeMade()
    {
        ++changes;
        if (!persists)
            return;
        if (!writer.joinable())
            writer = std::thread([this] { runWriter(); });
        changed.notify_one();
    }

    void runWriter()
    {
        pthread_setname_np(pthread_self(), "defaults write");
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || attempted < changes; });
            if (attempted == changes)
                return;
            const quint64 change = changes;
            const QVariantMap latest = values;
            lock.unlock();
            const bool wrote = write(latest);
            lock.lock();
            attempted = change;
            if (wrote)
                saved = change;
            written.notify_all();
        }
    }

    bool write(const QVariantMap& latest) const
    {
        const QByteArray bytes = binaryPropertyList(QVariant(latest));
        if (bytes.isEmpty()) {
            qCWarning(lcFoundation).noquote() << "Could not encode the settings for" << filePath;
            return false;
        }
        if (const std::optional<QString> failure = writeFile(filePath, bytes)) {
            qCWarning(lcFoundation).noquote() << *failure;
            return false;
        }
        return true;
    }

    void flush() const
    {
        std::unique_lock lock(mutex);
        if (!persists)
            return;
        const quint64 change = changes;
        written.wait(lock, [this, change] { return attempted >= change; });
    }

    // Writes what is left, then ends the writer.
    void stopWriter()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_one();
        if (writer.joinable())
            writer.join();
    }

    // The stores of this process, so one opened on a path first waits for what the others
    // still have to write there. Never destroyed: stores may come and go late in the process.
    struct OpenStores {
        std::mutex mutex;
        std::vector<std::weak_ptr<const State>> states;
    };
    static OpenStores& openStores()
    {
        static auto* const shared = new OpenStores;
        return *shared;
    }

    static void flushStoresOf(const QString& key)
    {
        std::vector<std::shared_ptr<const State>> same;
        {
            OpenStores& stores = openStores();
            std::lock_guard lock(stores.mutex);
            for (const std::weak_ptr<const State>& weak : stores.states) {
                if (std::shared_ptr<const State> state = weak.lock(); state && state->key == key)
                    same.push_back(std::move(state));
            }
        }
        for (const std::shared_ptr<const State>& state : same)
            state->flush();
    }

    static void addOpenStore(const std::shared_ptr<const State>& state)
    {
        OpenStores& stores = openStores();
        std::lock_guard lock(stores.mutex);
        std::erase_if(stores.states, [](const std::weak_ptr<const State>& weak) { return weak.expired(); });
        stores.states.push_back(state);
    }
};

namespace {

UserDefaults* standardStore = nullptr;

void flushStandardStore()
{
    standardStore->flush();
}

} // namespace

UserDefaults::UserDefaults(QString filePath, QObject* parent)
    : UserDefaults(std::move(filePath), writeSettingsFile, parent)
{
}

UserDefaults::UserDefaults(QString filePath, FileWriter writer, QObject* parent)
    : QObject(parent)
    , state_(std::make_shared<State>())
{
    state_->filePath = std::move(filePath);
    state_->key = storeKey(state_->filePath);
    state_->writeFile = std::move(writer);
    State::flushStoresOf(state_->key);
    state_->load();
    State::addOpenStore(state_);
}

UserDefaults::~UserDefaults()
{
    state_->stopWriter();
}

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
        standardStore = defaults;
        if (QCoreApplication* app = QCoreApplication::instance()) {
            // Its change signals belong on the GUI thread even when a worker asks first.
            defaults->moveToThread(app->thread());
            // On the way out, and once more for changes made while the application object goes.
            QObject::connect(app, &QCoreApplication::aboutToQuit, defaults, flushStandardStore, Qt::DirectConnection);
            qAddPostRoutine(flushStandardStore);
        } else {
            std::atexit(flushStandardStore);
        }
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
    std::lock_guard lock(state_->mutex);
    return state_->saved < state_->changes;
}

void UserDefaults::flush() const
{
    state_->flush();
}

QVariant UserDefaults::value(const QString& key) const
{
    std::lock_guard lock(state_->mutex);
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
    std::lock_guard lock(state_->mutex);
    return state_->values.contains(key);
}

QStringList UserDefaults::keys() const
{
    std::lock_guard lock(state_->mutex);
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
        std::lock_guard lock(state_->mutex);
        const auto existing = state_->values.constFind(key);
        if (existing != state_->values.cend() && existing->typeId() == stored->typeId() && *existing == *stored)
            return;
        state_->values.insert(key, *stored);
        state_->changeMade();
    }
    notifyChanged({key});
}

void UserDefaults::removeValue(const QString& key)
{
    {
        std::lock_guard lock(state_->mutex);
        if (state_->values.remove(key) == 0)
            return;
        state_->changeMade();
    }
    notifyChanged({key});
}

void UserDefaults::removeValues(const QString& keyPrefix)
{
    QStringList removed;
    {
        std::lock_guard lock(state_->mutex);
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
        state_->changeMade();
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
