#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An error message of abcm2ps, placed by the tune it is in: tunes counted
// from 1 by their "X:" lines (0 for the file header), lines from 1.
struct EngravingError
{
    int tune = 0;
    int line = 0;
    QString message;   // without the "file:line:column: error: " prefix
};

// The error messages of each ABC file (UTF-8, CR LF or LF line ends), abcm2ps
// running on a few files at a time. A file abcm2ps cannot finish on in a
// minute fails the test.
QList<QList<EngravingError>> engravingErrors(const QStringList &abcFiles);

// The errors of `after` that `before` does not have, each key counted as
// often as it comes; keyOf gives what is compared ("tune 3: Bad tie").
template<typename KeyOf>
QStringList newErrors(const QList<EngravingError> &before, const QList<EngravingError> &after, KeyOf keyOf)
{
    QStringList remaining;
    for (const EngravingError &error : before)
        remaining.append(keyOf(error));
    QStringList added;
    for (const EngravingError &error : after) {
        const QString key = keyOf(error);
        if (!remaining.removeOne(key))
            added.append(key);
    }
    return added;
}
