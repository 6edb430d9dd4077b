/*
 * Builds the test tree with direct system calls and points the process environment at it. The
 * helpers resolve a relative path with path(), make the missing parents with addDirectory(), then
 * create the entry; bundles and launch agents are addFile() calls fed with XML from plistXml().
 * The fixture's one field is its root folder, so what exists is read from the disk and not from
 * memory. Errors leave through fail() as exceptions. The scoped classes at the end save a variable
 * before changing it and restore it in their destructors, so nested scopes of one variable must
 * end in reverse order.
 */
#include "support/HomeFixture.h"

#include "platform/foundation/PathText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {

namespace {

// Throws with the text as UTF-8. Callers put no return after it and count on not coming back.
[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// The characters that HTML escaping replaces include the ones that would break XML element text,
// such as the ampersand in "A & B".
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Declared ahead because dictionaries and values call each other: a value may be a dictionary,
// whose values come back here.
void appendValue(QByteArray& out, const QVariant& value, int depth);

void appendIndent(QByteArray& out, int depth)
{
    out.append(QByteArray(depth, '\t'));
}

// Writes the pairs in list order and does not look for duplicates, so a key given twice appears
// twice. Keys sit one level deeper than the dict tags.
void appendDictionary(QByteArray& out, const PlistEntries& entries, int depth)
{
    appendIndent(out, depth);
    out.append("<dict>\n");
    for (const auto& [key, value] : entries) {
        appendIndent(out, depth + 1);
        out.append("<key>" + escaped(key).toUtf8() + "</key>\n");
        appendValue(out, value, depth + 1);
    }
    appendIndent(out, depth);
    out.append("</dict>\n");
}

// Chooses the element by the exact type stored in the variant, without trying conversions. A bool
// therefore has to be stored as a bool: an int 1 comes out as an integer element, not as true.
void appendValue(QByteArray& out, const QVariant& value, int depth)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        appendIndent(out, depth);
        out.append(value.toBool() ? "<true/>\n" : "<false/>\n");
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        appendIndent(out, depth);
        out.append("<integer>" + value.toString().toUtf8() + "</integer>\n");
        return;
    case QMetaType::Double:
        appendIndent(out, depth);
        // Seventeen significant digits are enough to read back the same double; 0.1 is written as
        // 0.10000000000000001.
        out.append("<real>" + QByteArray::number(value.toDouble(), 'g', 17) + "</real>\n");
        return;
    case QMetaType::QByteArray:
        appendIndent(out, depth);
        out.append("<data>" + value.toByteArray().toBase64() + "</data>\n");
        return;
    // toList() also turns a string list into a list of variants, so one loop serves both types and
    // each element goes through the type switch again.
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        appendIndent(out, depth);
        out.append("<array>\n");
        for (const QVariant& element : value.toList())
            appendValue(out, element, depth + 1);
        appendIndent(out, depth);
        out.append("</array>\n");
        return;
    }
    // QVariantMap is sorted by key, so a nested dictionary comes out in key order, unlike the
    // outer one, which keeps the caller's order.
    case QMetaType::QVariantMap: {
        PlistEntries entries;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            entries.append({it.key(), it.value()});
        appendDictionary(out, entries, depth);
        return;
    }
    case QMetaType::QString:
        appendIndent(out, depth);
        out.append("<string>" + escaped(value.toString()).toUtf8() + "</string>\n");
        return;
    // An unlisted type, such as a QDateTime, stops the test here instead of silently leaving a key
    // without a value, which would make the dictionary malformed.
    default:
        fail(QStringLiteral("no property-list form for a value of type %1").arg(value.typeName()));
    }
}

// The sleep runs in the background because a shell handles a trap only after its foreground
// command ends, while wait is interrupted by the signal. A foreground sleep would delay the exit
// by up to a second. The sleep child itself may outlive the script for that long.
QByteArray defaultScript()
{
    // Stays up until it is asked to quit, and answers SIGTERM at once; the script
    // itself (not a child) is what runs, so /proc shows it as the bundle's executable.
    return "#!/bin/sh\n"
           "trap 'exit 0' TERM INT\n"
           "while :; do sleep 1 & wait $!; done\n";
}

} // namespace

QByteArray plistXml(const PlistEntries& entries)
{
    QByteArray out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    appendDictionary(out, entries, 0);
    out.append("</plist>\n");
    return out;
}

// Each character becomes one byte, so the name must stay within Latin-1; a character above U+00FF
// has no byte to stand for it.
QString latin1Name(QStringView name)
{
    return pathText(name.toLatin1());
}

const QStringList& HomeFixture::standardFolders()
{
    static const QStringList folders = {
        QStringLiteral("Library/Caches"),
        QStringLiteral("Library/Logs"),
        QStringLiteral("Library/Application Support"),
        QStringLiteral("Library/Containers"),
        QStringLiteral("Library/Group Containers"),
        QStringLiteral("Library/Preferences"),
        QStringLiteral("Library/LaunchAgents"),
        QStringLiteral("Library/Saved Application State"),
        QStringLiteral("Desktop"),
        QStringLiteral("Documents"),
        QStringLiteral("Downloads"),
        QStringLiteral("Movies"),
        QStringLiteral("Music"),
        QStringLiteral("Pictures"),
    };
    return folders;
}

// The first path is absolute and goes through path() unchanged; the others are relative and land
// in the home folder, which is itself made as their parent.
HomeFixture::HomeFixture()
{
    addDirectory(applicationsPath());
    for (const QString& folder : standardFolders())
        addDirectory(folder);
}

QString HomeFixture::rootPath() const
{
    return root_.path();
}

QString HomeFixture::homePath() const
{
    return root_.filePath(QStringLiteral("Users/tester"));
}

QString HomeFixture::applicationsPath() const
{
    return root_.filePath(QStringLiteral("Applications"));
}

QString HomeFixture::libraryPath(const QString& relative) const
{
    return relative.isEmpty() ? path(QStringLiteral("Library")) : path(QStringLiteral("Library/") + relative);
}

// Applying this twice gives the same result as once, since the first result is absolute. addFile()
// and the link helpers rely on that when they pass a resolved folder on to addDirectory().
QString HomeFixture::path(const QString& relative) const
{
    if (QDir::isAbsolutePath(relative))
        return relative;
    return homePath() + QLatin1Char('/') + relative;
}

// Folders and files are made by the bytes of their path texts, so a name need not be UTF-8.
QString HomeFixture::addDirectory(const QString& relative) const
{
    const QString full = path(relative);
    QByteArray bytes = pathBytes(full);
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    // Makes each level from the top down. For "/t/a/b" the search starts behind the leading slash
    // and makes "/t", "/t/a" and, once no slash is left, "/t/a/b". EEXIST counts as success
    // because the upper levels are normally there already.
    for (qsizetype slash = 0; slash != -1;) {
        slash = bytes.indexOf('/', slash + 1);
        const QByteArray folder = slash == -1 ? bytes : bytes.first(slash);
        if (::mkdir(folder.constData(), 0755) != 0 && errno != EEXIST)
            fail(QStringLiteral("could not create the folder ") + full);
    }
    return full;
}

QString HomeFixture::addFile(const QString& relative, const QByteArray& contents) const
{
    const QString full = path(relative);
    // The section drops the last component: "/t/a/b.txt" gives "/t/a".
    addDirectory(full.section(QLatin1Char('/'), 0, -2));
    // An existing file is emptied and rewritten. O_NOFOLLOW makes the open fail when the last
    // component is a symbolic link, so a link's target is not overwritten by mistake.
    const int descriptor =
        ::open(pathBytes(full).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool written = descriptor >= 0;
    // write() may take fewer bytes than asked, so the loop goes on from what is done. Empty
    // contents skip it and still count as written once the file is open.
    for (qsizetype done = 0; written && done < contents.size();) {
        const ssize_t part =
            ::write(descriptor, contents.constData() + done, static_cast<size_t>(contents.size() - done));
        written = part > 0;
        done += written ? part : 0;
    }
    // Closed before the check below, because fail() throws and the descriptor would stay open.
    if (descriptor >= 0)
        ::close(descriptor);
    if (!written)
        fail(QStringLiteral("could not write ") + full);
    return full;
}

QString HomeFixture::addFile(const QString& relative, qint64 size, Allocation allocation, char fill) const
{
    // The other overload makes the parents and an empty file first, so the length starts from zero
    // in both modes.
    const QString full = addFile(relative);
    QFile file;
    const int descriptor = ::open(pathBytes(full).constData(), O_RDWR | O_CLOEXEC);
    // QFile gets a descriptor instead of a name, which keeps names that are not UTF-8 working.
    // AutoCloseHandle makes it close the descriptor at the end.
    if (descriptor < 0 || !file.open(descriptor, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle))
        fail(QStringLiteral("could not open ") + full);
    // The fill character plays no part here: the extended range reads as zeros.
    if (allocation == Allocation::Sparse) {
        if (!file.resize(size))
            fail(QStringLiteral("could not set the length of ") + full);
        return full;
    }
    // At most 1 MiB is held in memory whatever the size. A file of 2.5 MiB takes two full chunks
    // and a half one; size 0 writes nothing.
    const QByteArray chunk(qMin<qint64>(size, 1 << 20), fill);
    for (qint64 written = 0; written < size;) {
        const qint64 part = qMin<qint64>(chunk.size(), size - written);
        if (file.write(chunk.constData(), part) != part)
            fail(QStringLiteral("could not write ") + full);
        written += part;
    }
    return full;
}

QString HomeFixture::addApplication(const AppBundleDescription& appInfo) const
{
    const QString parent = appInfo.parentFolder.isEmpty() ? applicationsPath() : appInfo.parentFolder;
    const QString bundle = parent + QLatin1Char('/') + appInfo.name + QStringLiteral(".app");
    const QString executable = appInfo.executable.isEmpty() ? appInfo.name : appInfo.executable;

    PlistEntries info = {
        {QStringLiteral("CFBundleIdentifier"), appInfo.bundleIdentifier},
        {QStringLiteral("CFBundleName"), appInfo.name},
        {QStringLiteral("CFBundleShortVersionString"), appInfo.shortVersion},
        {QStringLiteral("CFBundleVersion"), appInfo.version},
        {QStringLiteral("CFBundleExecutable"), executable},
    };
    // The key holds the name without a suffix while the file gets ".icns". The eight bytes need an
    // explicit length because a zero byte would end the literal early.
    if (!appInfo.iconFile.isEmpty()) {
        info.append({QStringLiteral("CFBundleIconFile"), appInfo.iconFile});
        // Not a real icon: readers must cope with whatever the file holds.
        addFile(bundle + QStringLiteral("/Contents/Resources/") + appInfo.iconFile + QStringLiteral(".icns"),
                QByteArray("icns\0\0\0\x08", 8));
    }
    // Appended, not merged: an extra key that repeats a standard one is written a second time and
    // does not replace it.
    info.append(appInfo.extraInfo);
    addFile(bundle + QStringLiteral("/Contents/Info.plist"), plistXml(info));

    const QString program = addFile(bundle + QStringLiteral("/Contents/MacOS/") + executable,
                                    appInfo.script.isEmpty() ? defaultScript() : appInfo.script);
    // addFile() creates files with mode 0644, so the program could not be started without this
    // step.
    if (::chmod(pathBytes(program).constData(), 0755) != 0)
        fail(QStringLiteral("could not make executable ") + program);
    return bundle;
}

QString HomeFixture::addLaunchAgent(const QString& label, const QStringList& programArguments, bool runAtLoad) const
{
    const PlistEntries entries = {
        {QStringLiteral("Label"), label},
        {QStringLiteral("ProgramArguments"), programArguments},
        {QStringLiteral("RunAtLoad"), runAtLoad},
    };
    return addFile(QStringLiteral("Library/LaunchAgents/") + label + QStringLiteral(".plist"), plistXml(entries));
}

QString HomeFixture::addSymlink(const QString& relative, const QString& target) const
{
    const QString full = path(relative);
    addDirectory(full.section(QLatin1Char('/'), 0, -2));
    // The target skips path(), so a relative one is resolved from the link's own folder and not
    // from the home folder. An entry already at the link's place makes this fail.
    if (::symlink(pathBytes(target).constData(), pathBytes(full).constData()) != 0)
        fail(QStringLiteral("could not link ") + full);
    return full;
}

QString HomeFixture::addHardLink(const QString& relative, const QString& existing) const
{
    const QString full = path(relative);
    addDirectory(full.section(QLatin1Char('/'), 0, -2));
    // Unlike a symbolic link's target, the existing file is resolved with path() and has to be
    // there already.
    if (::link(pathBytes(path(existing)).constData(), pathBytes(full).constData()) != 0)
        fail(QStringLiteral("could not hard-link ") + full);
    return full;
}

void HomeFixture::setModificationTime(const QString& relative, const QDateTime& time) const
{
    const QString full = path(relative);
    // Set by path so that folders can be dated too; the access time stays.
    const qint64 milliseconds = time.toMSecsSinceEpoch();
    struct timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    // Splits milliseconds into seconds and nanoseconds: 1500 becomes 1 s and 500,000,000 ns.
    times[1].tv_sec = static_cast<time_t>(milliseconds / 1000);
    times[1].tv_nsec = static_cast<long>((milliseconds % 1000) * 1'000'000);
    // A negative time is turned away first, since the remainder above would be negative too, which
    // is no valid nanosecond count: -1 ms would give -1,000,000.
    if (milliseconds < 0 || ::utimensat(AT_FDCWD, pathBytes(full).constData(), times, 0) != 0)
        fail(QStringLiteral("could not set the modification time of ") + full);
}

void HomeFixture::setTimes(const QString& relative, const QDateTime& accessed, const QDateTime& modified) const
{
    const QString full = path(relative);
    // Access time comes first, modification time second, as utimensat() expects.
    const struct timespec times[2] = {
        {static_cast<time_t>(accessed.toSecsSinceEpoch()), 0},
        {static_cast<time_t>(modified.toSecsSinceEpoch()), 0},
    };
    if (::utimensat(AT_FDCWD, pathBytes(full).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        fail(QStringLiteral("could not set the times of ") + full);
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(QByteArray name, const std::optional<QByteArray>& value)
    : name_(std::move(name))
{
    // qgetenv() gives an empty array for an unset variable as well as for an empty one, so the
    // presence test is what lets the destructor tell them apart. The code reads name_ because the
    // parameter has been moved from.
    if (qEnvironmentVariableIsSet(name_.constData()))
        previous_ = qgetenv(name_.constData());
    if (value)
        qputenv(name_.constData(), *value);
    else
        qunsetenv(name_.constData());
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (previous_)
        qputenv(name_.constData(), *previous_);
    else
        qunsetenv(name_.constData());
}

// Each member saves and restores its own variable. The environment belongs to the whole process,
// so other threads see the change as well.
ScopedHome::ScopedHome(const QString& home)
    : home_("HOME", pathBytes(home))
    , dataHome_("XDG_DATA_HOME", std::nullopt)
    , cacheHome_("XDG_CACHE_HOME", std::nullopt)
    , configHome_("XDG_CONFIG_HOME", std::nullopt)
    , stateHome_("XDG_STATE_HOME", std::nullopt)
{
}

} // namespace corvane::test
