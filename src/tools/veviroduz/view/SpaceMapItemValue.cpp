#include "tools/veviroduz/view/SpaceMapItemValue.h"

#include "tools/veviroduz/VevirOduzItem.h"
#include "ui/quick/QmlByteCount.h"

#include <array>
#include <utility>

namespace corvane {
namespace {

constexpr std::array<std::pair<VevirOduzItemKind, const char*>, 4> kItemValueKinds = {{
    {VevirOduzItemKind::directory, "directory"},
    {VevirOduzItemKind::file, "file"},
    {VevirOduzItemKind::symbolicLink, "symbolicLink"},
    {VevirOduzItemKind::other, "other"},
}};

QString itemValueKindText(VevirOduzItemKind kind)
{
    for (const auto& [candidate, text] : kItemValueKinds) {
        if (candidate == kind)
            return QString::fromLatin1(text);
    }
    return QStringLiteral("other");
}

VevirOduzItemKind itemValueKind(const QString& text)
{
    for (const auto& [kind, candidate] : kItemValueKinds) {
        if (text == QLatin1String(candidate))
            return kind;
    }
    return VevirOduzItemKind::other;
}

} // namespace

QVariantMap spaceMapItemValue(const VevirOduzItem& item)
{
    return {
        {QStringLiteral("id"), item.id},
        {QStringLiteral("displayName"), item.displayName},
        {QStringLiteral("relativePath"), item.relativePath},
        {QStringLiteral("url"), item.url},
        {QStringLiteral("kind"), itemValueKindText(item.kind)},
        {QStringLiteral("allocatedSize"), double(item.allocatedSize)},
        {QStringLiteral("safetyDetail"), item.safetyDetail},
        {QStringLiteral("handoff"), item.handoff ? toString(*item.handoff) : QString()},
    };
}

VevirOduzItem spaceMapItemFromValue(const QVariantMap& value)
{
    VevirOduzItem item;
    item.id = value.value(QStringLiteral("id")).toString();
    item.displayName = value.value(QStringLiteral("displayName")).toString();
    item.relativePath = value.value(QStringLiteral("relativePath")).toString();
    item.url = value.value(QStringLiteral("url")).toUrl();
    item.kind = itemValueKind(value.value(QStringLiteral("kind")).toString());
    item.allocatedSize = byteCountFromQml(value.value(QStringLiteral("allocatedSize")).toDouble());
    item.safetyDetail = value.value(QStringLiteral("safetyDetail")).toString();
    item.handoff = appRouteFromString(value.value(QStringLiteral("handoff")).toString());
    return item;
}

} // namespace corvane
