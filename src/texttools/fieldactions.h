#pragma once

#include <QList>
#include <QString>

// What the field-action tab does with its field line in each tune in range
// (opt_action's index).
enum class FieldAction { Add = 0, ReplaceFirst = 1, ReplaceLast = 2, ReplaceAll = 3 };

// One tune of the file: its node's caption ("[7] Title ") and its text as
// the library rebuilds it ("X:7" first, every line ended by CR LF).
struct FieldActionTune
{
    QString caption;
    QString text;
};

struct FieldActionRequest
{
    QString fieldLine;     // as typed; its blanks at either end do not count
    FieldAction action = FieldAction::Add;
    QString fromNumber;    // range boxes; both empty: every tune
    QString toNumber;
};

// The field line used: the typed text without blanks at either end.
QString fieldLineOf(const QString &typed);
// A tag (the field line's first two characters) is valid when it begins
// with "%" or ends with ":". Adding an "X:" line is refused too: it would
// cut every tune in two.
bool isValidFieldTag(const QString &fieldLine, FieldAction action);

// The file's new text: the header, CR LF, then each tune followed by CR LF,
// the tunes in range changed. A tune runs from the one whose caption holds
// "[from]" (letter case ignored; every tune when from is empty) until after
// the one that holds "[to]", and opens again at a later "[from]". Adding puts
// the line after the tune's first "T:" line, or after its "X:" line; the
// replacing actions change lines whose first two characters are the tag
// (letter case ignored) and do nothing with a comment tag. Free text after
// a tune's ending empty line and the text of "%%begin…" blocks hold no
// field of the tune: no action finds or changes a line there.
QString applyFieldAction(const QString &header, const QList<FieldActionTune> &tunes,
                         const FieldActionRequest &request);
