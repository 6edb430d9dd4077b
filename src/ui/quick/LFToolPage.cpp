/*
 * Carries calls from QML to the C++ rules for the tool pages and brings the answers back in types
 * QML can read. Arguments that may be missing become optionals first, and structures return as
 * maps whose keys are the property names QML sees, so renaming a key breaks its readers without a
 * compile error. The object holds no state of its own; besides the arguments, some answers use the
 * default locale, and pointSize uses the primary screen.
 */
#include "ui/quick/LFToolPage.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "ui/BalancedLineWidth.h"
#include "ui/ProgressBarRule.h"
#include "ui/RollingNumberText.h"
#include "ui/SizeFigureText.h"
#include "ui/ToolHeroRules.h"
#include "ui/quick/QmlByteCount.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace corvane {
namespace {

// An undefined value arrives as an invalid QVariant and a JavaScript null as a valid one that is
// null, so both tests are needed. Zero is neither: a fraction of 0 stays a real value.
bool absent(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

std::optional<double> optionalReal(const QVariant& value)
{
    if (absent(value))
        return std::nullopt;
    return value.toDouble();
}

std::optional<qint64> optionalInteger(const QVariant& value)
{
    if (absent(value))
        return std::nullopt;
    return value.toLongLong();
}

QString animationName(ProgressBarRule::Animation animation)
{
    // With no default case, the compiler can warn when an enumerator is added but not handled
    // here. Such a value would come out as "none".
    switch (animation) {
    case ProgressBarRule::Animation::linear:
        return QStringLiteral("linear");
    case ProgressBarRule::Animation::easeInOut:
        return QStringLiteral("easeInOut");
    case ProgressBarRule::Animation::none:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

LFToolPage::LFToolPage(QObject* parent)
    : QObject(parent)
{
}

QVariantMap LFToolPage::headline(const QString& headline, const QString& accentWord) const
{
    const auto split = ToolHero::splitHeadline(headline, accentWord);
    // Without a split the whole headline goes into before and after is empty, so all three keys
    // are present in both cases.
    if (!split)
        return {{QStringLiteral("accented"), false},
                {QStringLiteral("before"), headline},
                {QStringLiteral("after"), QString()}};
    return {{QStringLiteral("accented"), true},
            {QStringLiteral("before"), split->before},
            {QStringLiteral("after"), split->after}};
}

qreal LFToolPage::idleFolderDrop(qreal arrival, qreal departure) const
{
    return ToolHero::idleFolderDrop(arrival, departure);
}

int LFToolPage::scanningPapers(const QVariant& fraction) const
{
    return ToolHero::scanningPapers(optionalReal(fraction));
}

QString LFToolPage::scanningFolderValue(const QVariant& foundBytes, const QVariant& foundCount) const
{
    return ToolHero::scanningFolderValue(optionalInteger(foundBytes), optionalInteger(foundCount), QLocale());
}

QVariantMap LFToolPage::idleLayout(qreal availableWidth) const
{
    const ToolHero::IdleLayout layout = ToolHero::idleLayout(availableWidth);
    // frameHeight is a constant of the rules, not part of the computed layout; it is added so that
    // QML gets every measure from one call.
    return {{QStringLiteral("compact"), layout.compact},
            {QStringLiteral("scale"), layout.scale},
            {QStringLiteral("columnWidth"), layout.columnWidth},
            {QStringLiteral("gap"), layout.gap},
            {QStringLiteral("frameWidth"), layout.frameWidth},
            {QStringLiteral("frameHeight"), ToolHero::kIdleFrameHeight},
            {QStringLiteral("padding"), layout.padding}};
}

bool LFToolPage::scanningStacked(qreal availableHeight, qreal stackedHeight, qreal sideBySideHeight) const
{
    // Any layout other than stacked reads as false.
    return ToolHero::scanningLayout(availableHeight, stackedHeight, sideBySideHeight)
        == ToolHero::ScanningLayout::stacked;
}

QVariantMap LFToolPage::progressUpdate(const QVariant& reached, const QVariant& fraction, bool reduceMotion) const
{
    const auto update = ProgressBarRule::update(optionalReal(reached), optionalReal(fraction), reduceMotion);
    // Only changes is set here. The other keys would read as undefined in QML, so a caller has to
    // test changes before using them.
    if (!update)
        return {{QStringLiteral("changes"), false}};
    return {{QStringLiteral("changes"), true},
            {QStringLiteral("reached"), update->reached},
            {QStringLiteral("animation"), animationName(update->animation)},
            {QStringLiteral("duration"), update->milliseconds}};
}

QString LFToolPage::progressAccessibilityValue(const QVariant& reached) const
{
    return ProgressBarRule::accessibilityValue(optionalReal(reached));
}

QVariantMap LFToolPage::progressFill(const QVariant& reached, qreal barWidth, bool reduceMotion, bool slides) const
{
    const ProgressBarRule::Fill fill = ProgressBarRule::fill(optionalReal(reached), barWidth, reduceMotion, slides);
    return {{QStringLiteral("x"), fill.x}, {QStringLiteral("width"), fill.width}};
}

QString LFToolPage::byteCount(double bytes) const
{
    // The double is passed on as it is, without byteCountFromQml, so the text helper does any
    // rounding.
    return rollingNumberText(bytes, RollingNumberFormat::bytes, QLocale());
}

QString LFToolPage::sizeText(double bytes) const
{
    return formatByteCount(byteCountFromQml(bytes));
}

QVariantMap LFToolPage::sizeFigure(double bytes) const
{
    // Uses the same conversion as sizeText, so both start from the same whole number of bytes for
    // one input.
    const SizeFigureText figure = sizeFigureText(byteCountFromQml(bytes));
    return {{QStringLiteral("number"), figure.number},
            {QStringLiteral("unit"), figure.unit},
            {QStringLiteral("split"), figure.split}};
}

qreal LFToolPage::pointSize(qreal size) const
{
    // Fonts turn points into pixels at the primary screen's logical resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At 96 dpi a size of 13 becomes 13 * 72 / 96 = 9.75 points, which the font turns back into 13
    // pixels. Without a screen, 72 leaves the size unchanged, and the test below keeps a zero
    // resolution from being divided by.
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 72;
    return dpi > 0 ? size * 72 / dpi : size;
}

qreal LFToolPage::balancedWidth(const QFont& font, const QString& text, qreal widest) const
{
    return balancedLineWidth(font, text, widest);
}

} // namespace corvane
