#include "tools/aiclutter/view/AIClutterArt.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "tools/aiclutter/AITool.h"
#include "tools/aiclutter/view/AIToolIcons.h"
#include "ui/quick/QmlByteCount.h"

#include <QColor>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QUrl>

#include <algorithm>

namespace corvane {
namespace {

// Borrowed when set from outside: replacing it deletes nothing, and setting null makes the next
// sharedInstance call build a new default.
AIClutterArt* installedArt = nullptr;

class ArtImageProvider final : public QQuickImageProvider {
public:
    explicit ArtImageProvider(AIClutterArt* art)
        : QQuickImageProvider(QQuickImageProvider::Image)
        , art_(art)
    {
    }

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override
    {
        QImage image = art_ ? art_->image(id) : QImage();
        // Qt expects the original size here, so it is taken before any scaling.
        if (size)
            *size = image.size();
        // The proportions are kept: a 64 by 64 icon requested at 32 by 16 comes out 16 by 16.
        if (!image.isNull() && requestedSize.isValid())
            image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    }

private:
    // The engine owns the provider and may outlive the art. This pointer clears itself when the
    // art is destroyed, and later requests get a null image.
    QPointer<AIClutterArt> art_;
};

QString providerSource(const QString& path)
{
    return QStringLiteral("image://%1/%2").arg(QLatin1String(AIClutterArt::kProviderName), path);
}

} // namespace

// The icons are held by reference and must outlive this object.
AIClutterArt::AIClutterArt(AIToolIcons& icons, BadgeSource badges, QObject* parent)
    : QObject(parent)
    , icons_(icons)
    , badgeSource_(std::move(badges))
{
}

AIClutterArt* AIClutterArt::sharedInstance()
{
    if (installedArt == nullptr) {
        // Made once for the process when nothing was installed; it lives as long as the process.
        installedArt = new AIClutterArt(AIToolIcons::shared(), [] { return AIToolMarks::badges(); });
    }
    return installedArt;
}

void AIClutterArt::setSharedInstance(AIClutterArt* art)
{
    installedArt = art;
}

AIClutterArt* AIClutterArt::create(QQmlEngine* engine, QJSEngine*)
{
    AIClutterArt* art = sharedInstance();
    // Shared with other engines: the engine must not delete it.
    QJSEngine::setObjectOwnership(art, QJSEngine::CppOwnership);
    const QString provider = QLatin1String(kProviderName);
    // The engine takes ownership of the provider, so an engine needs one of its own even though
    // the art is shared.
    if (engine->imageProvider(provider) == nullptr)
        engine->addImageProvider(provider, new ArtImageProvider(art));
    return art;
}

QVariantMap AIClutterArt::toolIcon(AIClutterViewModel::Tool tool)
{
    const auto engineTool = static_cast<AITool>(tool);
    // The cast keeps the number, so both enums must number the tools alike. A value outside the
    // list gets the empty entry below and never reaches the table of tool facts as an index.
    const bool isTool = std::find(allAITools.cbegin(), allAITools.cend(), engineTool) != allAITools.cend();
    const std::optional<AITool> known = isTool ? std::optional(engineTool) : std::nullopt;
    if (!known)
        return {{QStringLiteral("source"), QString()},
                {QStringLiteral("letters"), QString()},
                {QStringLiteral("tint"), QColor(Qt::transparent)}};
    const AIToolMonogram monogram = corvane::monogram(*known);
    const bool hasIcon = icons_.applicationIcon(*known).has_value();
    return {
        {QStringLiteral("source"), hasIcon ? providerSource(QStringLiteral("tool/") + toString(*known)) : QString()},
        {QStringLiteral("letters"), monogram.letters},
        {QStringLiteral("tint"), QColor(QRgb(monogram.tint))}};
}

const QList<AIToolMarks::Badge>& AIClutterArt::keptBadges()
{
    // The source is asked once. Even an empty list counts as kept, because the optional then holds
    // a value.
    if (!badges_)
        badges_ = badgeSource_();
    return *badges_;
}

QVariantList AIClutterArt::badges()
{
    QVariantList list;
    const QList<AIToolMarks::Badge>& badges = keptBadges();
    // A badge without a mark still uses up its index. If only the third has one, its source ends
    // in "mark/2".
    for (qsizetype index = 0; index < badges.size(); ++index) {
        const AIToolMarks::Badge& badge = badges[index];
        list.append(QVariantMap{
            {QStringLiteral("name"), badge.name},
            {QStringLiteral("markSource"),
             badge.mark ? providerSource(QStringLiteral("mark/%1").arg(index)) : QString()},
        });
    }
    return list;
}

QString AIClutterArt::clearedNote(double freedBytes) const
{
    return formatByteCount(byteCountFromQml(freedBytes)) + QStringLiteral(" cleared");
}

QImage AIClutterArt::image(const QString& id)
{
    // "mark/2" splits into "mark" and "2". Without a slash the position is -1, and both parts
    // become the whole id, so a bare "tool" names no tool and gives a null image.
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QString kind = id.left(slash);
    const QString key = id.mid(slash + 1);
    if (kind == QLatin1String("tool")) {
        if (const std::optional<AITool> tool = aiToolFromString(key))
            return icons_.applicationIcon(*tool).value_or(QImage());
    } else if (kind == QLatin1String("mark")) {
        // A failed toInt returns 0, which is a possible index, so the flag must be checked too.
        bool isIndex = false;
        const int index = key.toInt(&isIndex);
        const QList<AIToolMarks::Badge>& badges = keptBadges();
        if (isIndex && index >= 0 && index < badges.size() && badges[index].mark)
            return AIToolMarks::tinted(*badges[index].mark, QColor(QRgb(kMarkColour)));
    }
    return {};
}

} // namespace corvane
