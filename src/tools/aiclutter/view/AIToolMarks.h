#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QColor;

namespace corvane {

// The tool marks on the AI Clutter folder's badges: the glyphs of up to three installed AI
// applications, cut out of their icons.
class AIToolMarks {
public:
    struct Badge {
        QString name;
        // Only the alpha channel counts: the glyph, drawn in whatever colour the card wants.
        std::optional<QImage> mark;

        bool operator==(const Badge&) const = default;
    };

    using Locate = std::function<std::optional<QString>(const QString& bundleIdentifier)>;
    using IconForPath = std::function<QImage(const QString& path)>;

    static constexpr int kBadgeCount = 3;
    static constexpr int kRenderSide = 256;

    // The bundle identifiers tried, group by group; within a group the first installed one counts.
    static const QList<QStringList>& candidateGroups();

    // The three badges of this process: looked up and cut on the first call, then kept, so
    // an application installed while the app runs shows from the next launch.
    static const QList<Badge>& badges();

    // Three badges from what is installed: one per group with an installed application, in
    // group order, then "AI" badges without a mark.
    static QList<Badge> makeBadges(const Locate& locate, const IconForPath& iconForPath);

    // The glyph of an application icon: the parts that differ clearly from the icon's plate
    // colour, cropped with a small margin. None for an icon without such parts.
    static std::optional<QImage> mark(const QImage& icon);

    // A mark drawn in one colour, keeping its alpha.
    static QImage tinted(const QImage& mark, const QColor& colour);
};

} // namespace corvane
