#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// A tool's logo as our screens draw it: filled outlines on the 24-unit glyph grid, painted in
// whatever colour the tile wants (a template, only its shape counts).
struct DeveloperToolLogo {
    QString fillPath;

    bool operator==(const DeveloperToolLogo&) const = default;
};

// The logos of one process, by resource name. A logo that loaded is kept for good; one that is
// missing or does not read as a logo is not, so the next icon looks for it again.
// GUI thread only.
class DeveloperToolLogoCache {
public:
    using Load = std::function<std::optional<DeveloperToolLogo>(const QString& name)>;

    explicit DeveloperToolLogoCache(Load load);

    // Loads from the module's "logos/<name>.svg" resources.
    static DeveloperToolLogoCache& shared();

    std::optional<DeveloperToolLogo> logo(const QString& name);

    // The logo in an SVG document: the outlines of its paths, when it is drawn on a
    // "0 0 24 24" view box. Anything else, or no path at all, is none.
    static std::optional<DeveloperToolLogo> read(const QByteArray& svg);
    // The resource of that name, read as above; none when it is missing.
    static std::optional<DeveloperToolLogo> loadResource(const QString& name);

private:
    Load load_;
    QHash<QString, DeveloperToolLogo> logos_;
};

} // namespace corvane
