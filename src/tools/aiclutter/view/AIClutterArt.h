#pragma once

#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/aiclutter/view/AIToolMarks.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace corvane {

class AIToolIcons;

// The AI Clutter pictures for QML: tool icons and monograms, the folder's badges and the
// note of a finished clean. Icons and marks are served by the image provider "aiclutterart"
// that this singleton adds to its engine.
class AIClutterArt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char* kProviderName = "aiclutterart";
    // The colour a badge draws its mark in.
    static constexpr unsigned kMarkColour = 0x9A9AA0;

    using BadgeSource = std::function<QList<AIToolMarks::Badge>()>;

    AIClutterArt(AIToolIcons& icons, BadgeSource badges, QObject* parent = nullptr);

    // The instance QML gets: the installed one, else one over the process's tool icons and
    // tool marks.
    static AIClutterArt* sharedInstance();
    static void setSharedInstance(AIClutterArt* art);
    static AIClutterArt* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // {source, letters, tint} of a tool: source is the installed application's icon, empty
    // when the monogram tile is to be drawn.
    Q_INVOKABLE QVariantMap toolIcon(corvane::AIClutterViewModel::Tool tool);
    // [{name, markSource}] of the three badges; markSource is empty without a mark.
    Q_INVOKABLE QVariantList badges();
    // "1.2 GB cleared".
    Q_INVOKABLE QString clearedNote(double freedBytes) const;

    // What the image provider serves: "tool/<stored text>" or "mark/<badge index>".
    QImage image(const QString& id);

private:
    const QList<AIToolMarks::Badge>& keptBadges();

    AIToolIcons& icons_;
    BadgeSource badgeSource_;
    std::optional<QList<AIToolMarks::Badge>> badges_;
};

} // namespace corvane
