#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace corvane {

// What the remove dialog pictures above its card: an application's icon, a fan of up to three
// file icons by extension, or nothing.
struct LFRemoveIllustration {
    enum class Kind { none, app, files };

    Kind kind = Kind::none;
    QUrl applicationUrl; // app: the bundle's file URL
    QStringList fileExtensions; // files: one extension per item, only the first three drawn

    static LFRemoveIllustration app(const QUrl& bundleUrl) { return {Kind::app, bundleUrl, {}}; }
    static LFRemoveIllustration files(const QStringList& extensions) { return {Kind::files, {}, extensions}; }
    static LFRemoveIllustration none() { return {}; }

    // Equal when the same case with equal payloads; the other case's payload never counts.
    bool operator==(const LFRemoveIllustration& other) const;

    // Where one file card rests once fanned: turned by rotation degrees and moved by
    // (offsetX, offsetY) points, positive y downward. Unfanned, every card is upright at (0, 8).
    struct FanCard {
        QString fileExtension;
        double rotation = 0;
        double offsetX = 0;
        double offsetY = 0;

        bool operator==(const FanCard&) const = default;
    };
    // The cards of a files picture, in list order, so that later cards lie on top.
    QList<FanCard> fanCards() const;
};

QString toString(LFRemoveIllustration::Kind kind);

} // namespace corvane
