/*
 * Turns the program's arguments into one file path by joining them with spaces, trimming, and
 * removing one pair of enclosing quotes.
 */
#include "startup/commandline.h"

#include "app/general.h"
#include "app/trimspaces.h"

namespace {

QString withoutEnclosingQuotes(const QString &text)
{
    // A lone quote both starts and ends the text, so the size test keeps it unchanged.
    if (text.size() >= 2 && text.startsWith(gQuote) && text.endsWith(gQuote))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

QString commandLinePath(const QStringList &arguments)
{
    return trimSpaces(withoutEnclosingQuotes(trimSpaces(arguments.join(u' '))));
}
