/*
 * Measures a partition by running du and parsing its output on the way. The job builds the
 * arguments, gives them to the runner it was passed and lets each chunk go straight into a local
 * parser; once the runner returns, the finished map is bundled with the exit status. The runner is
 * a parameter, so the job itself does not depend on how the process is started.
 */
#include "tools/veviroduz/VevirOduzDiskUsageJob.h"

#include "platform/foundation/PathText.h"
#include "platform/process/StreamingProcess.h"
#include "tools/veviroduz/VevirOduzDUStreamParser.h"

#include <QProcessEnvironment>
#include <QUrl>

#include <optional>

namespace corvane {

namespace {

// The inherited environment with every locale setting replaced by "C": LC_ALL or any LC_ value
// would outweigh LANG.
QStringList vevirOduzDiskUsageEnvironment()
{
    QStringList environment;
    for (const QString& entry : QProcessEnvironment::systemEnvironment().toStringList()) {
        // "LANG=" is matched with its equals sign, so LANGUAGE stays; gettext ignores that one in
        // the "C" locale.
        if (!entry.startsWith(QLatin1String("LC_")) && !entry.startsWith(QLatin1String("LANG=")))
            environment.append(entry);
    }
    environment.append(QStringLiteral("LANG=C"));
    return environment;
}

} // namespace

VevirOduzDiskUsageRunner hostDiskUsageRunner()
{
    return [](const QStringList& arguments, const std::function<void(QByteArrayView)>& output, std::stop_token stop) {
        return runStreamingProcess(QStringLiteral("/usr/bin/du"), arguments, vevirOduzDiskUsageEnvironment(), output,
                                   std::move(stop));
    };
}

// The parser relies on two of these: "-k", since it multiplies sizes by 1024, and "-0", since it
// splits at NUL. "--" ends the options, so a path beginning with "-" is still read as a path.
QStringList vevirOduzDiskUsageArguments(int maximumDepth, const QByteArray& partitionPath)
{
    // GNU du has no -I; its --exclude matches the last name at any depth alike.
    return {QStringLiteral("-k"),
            QStringLiteral("-x"),
            QStringLiteral("-d"),
            QString::number(maximumDepth),
            QStringLiteral("--exclude=Volumes"),
            QStringLiteral("--exclude=.Spotlight-V100"),
            QStringLiteral("--exclude=.fseventsd"),
            QStringLiteral("--exclude=.TemporaryItems"),
            QStringLiteral("-0"),
            QStringLiteral("--"),
            pathText(partitionPath)};
}

VevirOduzCompletedPartition runVevirOduzDiskUsageJob(const VevirOduzDiskUsageRunner& runDiskUsage,
                                                     const QByteArray& partitionPath, const QStringList& baseComponents,
                                                     int maximumDepth, const QUuid& scanIdentifier,
                                                     std::stop_token stop)
{
    VevirOduzDUStreamParser parser(QUrl::fromLocalFile(pathText(partitionPath)), scanIdentifier, std::nullopt, {},
                                   VevirOduzDUStreamParser::RecordSeparator::nul);
    // The callback refers to the local parser, so a runner must not call it after returning. If
    // the runner throws, the parser and what it has gathered are dropped.
    const int status = runDiskUsage(
        vevirOduzDiskUsageArguments(maximumDepth, partitionPath),
        [&parser](QByteArrayView chunk) { parser.consume(chunk); }, std::move(stop));
    // A non-zero status does not discard the map; both are returned, and the caller has to look at
    // the status.
    return VevirOduzCompletedPartition{parser.finish(), status, partitionPath, baseComponents};
}

} // namespace corvane
