#include "score/gshost/saferarguments.h"

#include <QRegularExpression>

namespace {

const QString kSafer = QStringLiteral("-dSAFER");

// -d/-D/-s/-S define a name: NOSAFER or DELAYSAFER with any value switches
// SAFER off. --permit-* widens the files allowed under it, and an @file
// argument reads more arguments past this check.
bool weakensSafer(const QString &argument)
{
    static const QRegularExpression saferOff(QStringLiteral("^-[dDsS](NO|DELAY)SAFER($|=)"));
    return saferOff.match(argument).hasMatch()
        || argument.startsWith(QLatin1String("--permit-"))
        || argument.startsWith(QLatin1Char('@'));
}

} // namespace

Result<QStringList> saferArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        if (weakensSafer(argument))
            return Failure{QStringLiteral("Ghostscript option refused, files are only read in safe mode: %1")
                               .arg(argument)};
    }
    // First among the options, so that it is in force before any file is read.
    QStringList safer = arguments.isEmpty() ? QStringList{QStringLiteral("gs")} : arguments;
    if (safer.value(1) != kSafer)
        safer.insert(1, kSafer);
    return safer;
}
