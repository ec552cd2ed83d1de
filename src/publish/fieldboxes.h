#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One of the 29 boxes that choose the header lines shown on a tune page.
// Its caption is the field letter, ": " and the field's name; a header line
// matches the first box whose caption begins with the line's first
// character (exactly: "r" and "R" are two boxes).
struct FieldBox
{
    QString caption;
    bool ticked = false;
};

inline constexpr int kFieldBoxCount = 29;

// The boxes as the window makes them: A to Z, "%" and "r" and "w", the
// names from the language file, the usual fields ticked.
QList<FieldBox> defaultFieldBoxes();

struct PageField
{
    QString name;    // the caption from its fourth character on
    QString value;   // the header line from its third character on
};

struct PageFields
{
    bool showIndex = false;   // the first box of letter "X" is ticked
    QList<PageField> fields;  // in the order of the header lines
};

// What a tune page shows of the tune's header lines.
PageFields pageFields(const QList<FieldBox> &boxes, const QStringList &headerLines);
