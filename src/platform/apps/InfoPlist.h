#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvane {

// The Info.plist of an application bundle, with the keys the application reads.
struct InfoPlist {
    QVariantMap values;

    // A bundle's Contents/Info.plist; nullopt when it is missing, unreadable or not a dictionary.
    static std::optional<InfoPlist> readFromBundle(const QString& bundlePath);
    // A property-list file at `path` holding a dictionary, read as a bundle's is.
    static std::optional<InfoPlist> readFromFile(const QString& path);
    static std::optional<InfoPlist> fromVariant(const QVariant& root);

    // The string under key; empty when the key is absent or holds another type.
    QString string(const QString& key) const;

    QString bundleIdentifier() const { return string(QStringLiteral("CFBundleIdentifier")); }
    QString bundleName() const { return string(QStringLiteral("CFBundleName")); }
    QString displayName() const { return string(QStringLiteral("CFBundleDisplayName")); }
    QString executable() const { return string(QStringLiteral("CFBundleExecutable")); }
    QString shortVersion() const { return string(QStringLiteral("CFBundleShortVersionString")); }
    QString version() const { return string(QStringLiteral("CFBundleVersion")); }
    QString iconFile() const { return string(QStringLiteral("CFBundleIconFile")); }
    QString iconName() const { return string(QStringLiteral("CFBundleIconName")); }

    bool operator==(const InfoPlist&) const = default;
};

} // namespace corvane
