/*
 * Reads tool logos out of SVG resources and keeps those that could be read. A lookup goes to the
 * kept logos first, then through the loader given at construction, which for the shared cache
 * opens a resource and parses it.
 */
#include "tools/developer/screens/DeveloperToolLogoCache.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

namespace corvane {

DeveloperToolLogoCache::DeveloperToolLogoCache(Load load)
    : load_(std::move(load))
{
}

DeveloperToolLogoCache& DeveloperToolLogoCache::shared()
{
    static DeveloperToolLogoCache cache(&DeveloperToolLogoCache::loadResource);
    return cache;
}

std::optional<DeveloperToolLogo> DeveloperToolLogoCache::logo(const QString& name)
{
    if (auto kept = logos_.constFind(name); kept != logos_.constEnd())
        return *kept;
    std::optional<DeveloperToolLogo> loaded = load_(name);
    if (loaded)
        logos_.insert(name, *loaded);
    return loaded;
}

std::optional<DeveloperToolLogo> DeveloperToolLogoCache::read(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("svg"))
        return std::nullopt;
    const QStringList box =
        reader.attributes().value(QLatin1String("viewBox")).toString().simplified().split(QLatin1Char(' '));
    // Compared as text after runs of white space are collapsed, so "0,0,24,24" or "0 0 24.0 24" is
    // refused although it means the same box.
    if (box != QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("24"), QStringLiteral("24")})
        return std::nullopt;
    QStringList paths;
    while (!reader.atEnd()) {
        reader.readNext();
        // Finds paths at any depth, also inside groups.
        if (reader.isStartElement() && reader.name() == QLatin1String("path")) {
            const QString data = reader.attributes().value(QLatin1String("d")).toString().simplified();
            if (!data.isEmpty())
                paths << data;
        }
    }
    // The loop also ends on malformed XML, so without this check a truncated document would give a
    // logo from the paths read so far.
    if (reader.hasError() || paths.isEmpty())
        return std::nullopt;
    return DeveloperToolLogo{paths.join(QLatin1Char(' '))};
}

std::optional<DeveloperToolLogo> DeveloperToolLogoCache::loadResource(const QString& name)
{
    QFile file(QStringLiteral(":/qt/qml/Corvane/Tools/Developer/logos/") + name + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read(file.readAll());
}

} // namespace corvane
