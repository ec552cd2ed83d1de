/*
 * Splitting is left to QProcess::splitCommand, whose quoting rules apply.
 */
#include "app/toolcommand.h"

#include <QProcess>

QStringList splitToolOptions(const QString &optionText)
{
    return QProcess::splitCommand(optionText);
}
