/*
 * Turns view model values into strings for QML, leaving most wording to installers_text. Byte
 * counts arrive as double, the number type of QML, and pass through byteCountFromQml() before they
 * are formatted.
 */
#include "InstallersText.h"

#include "tools/smartscan/installers/InstallersPageText.h"
#include "ui/PhaseName.h"
#include "ui/quick/QmlByteCount.h"

#include <QVariant>

namespace corvane {

InstallersText::InstallersText(QObject* parent)
    : QObject(parent)
{
}

QString InstallersText::stateName(InstallersViewModel::State state) const
{
    return phaseName(QVariant::fromValue(state));
}

QString InstallersText::phase(InstallersViewModel::State state) const
{
    // The pair joins ready to cleaning, so starting a removal changes stateName() but not the
    // phase.
    return phaseName(QVariant::fromValue(state), {{QStringLiteral("ready"), QStringLiteral("cleaning")}});
}

QString InstallersText::foundCaption(int count) const
{
    return installers_text::foundCaption(count);
}

QVariant InstallersText::foundNote(double selectedBytes) const
{
    const std::optional<QString> note = installers_text::foundNote(byteCountFromQml(selectedBytes));
    // An invalid QVariant reaches QML as undefined, which a binding can tell from an empty string.
    return note ? QVariant(*note) : QVariant();
}

QString InstallersText::selection(int selectedCount, double selectedBytes) const
{
    // Both parts are escaped before the bold tags go around them, so only these tags act as
    // markup.
    return QStringLiteral("<b>") + installers_text::size(byteCountFromQml(selectedBytes)).toHtmlEscaped()
        + installers_text::selectionSuffix(selectedCount).toHtmlEscaped() + QStringLiteral("</b>");
}

QString InstallersText::removeButtonTitle(int selectedCount, double selectedBytes) const
{
    return installers_text::removeButtonTitle(selectedCount, byteCountFromQml(selectedBytes));
}

QString InstallersText::doneSentence(int count, bool permanently, int leftInTrash, int goneCount) const
{
    return installers_text::doneSentence(count, permanently, leftInTrash, goneCount);
}

QString InstallersText::removedLabel(double bytes) const
{
    return installers_text::removedLabel(byteCountFromQml(bytes));
}

} // namespace corvane
