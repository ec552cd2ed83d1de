#include "library/newtunenumber.h"

#include <QSet>
#include <QString>

#include <algorithm>

namespace {

// Longer digit runs are cut so their value fits in a qint64.
constexpr qsizetype kMaxDigits = 18;

struct TakenNumbers
{
    QSet<QString> prefixes;   // every leading part of every X: line's digits
    qint64 largest = 0;
};

bool startsLine(QStringView text, qsizetype at)
{
    return at == 0 || text[at - 1] == u'\n' || text[at - 1] == u'\r';
}

QStringView digitsAfter(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at] == u' ')
        ++at;
    qsizetype end = at;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    return text.mid(at, end - at);
}

void take(TakenNumbers &taken, QStringView digits)
{
    digits = digits.left(kMaxDigits);
    for (qsizetype length = 1; length <= digits.size(); ++length)
        taken.prefixes.insert(digits.left(length).toString());
    if (!digits.isEmpty())
        taken.largest = std::max(taken.largest, digits.toLongLong());
}

TakenNumbers takenNumbers(QStringView fileText)
{
    TakenNumbers taken;
    for (qsizetype at = fileText.indexOf(u"X:"); at >= 0; at = fileText.indexOf(u"X:", at + 2)) {
        if (startsLine(fileText, at))
            take(taken, digitsAfter(fileText, at + 2));
    }
    return taken;
}

} // namespace

qint64 newTuneNumber(QStringView fileText, int tuneCount)
{
    if (tuneCount == 0)
        return 1;
    const TakenNumbers taken = takenNumbers(fileText);
    for (qint64 candidate = tuneCount + 1; candidate >= 0; --candidate) {
        if (!taken.prefixes.contains(QString::number(candidate)))
            return candidate;
    }
    return taken.largest + 1;
}
