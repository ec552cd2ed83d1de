/*
 * Builds the field boxes of a tune page and picks, from a tune's header lines, the fields that
 * ticked boxes show. defaultFieldBoxes makes the boxes, and pageFields matches each header line to
 * a box by the first character of the box's caption.
 */
#include "publish/fieldboxes.h"

#include "app/langtexts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int kLetterCount = 26;

bool tickedAtCreation(QChar letter)
{
    // The letters listed start unticked; every other letter from A to Z starts ticked.
    return !u"EFIJLMPQUVY"_s.contains(letter);
}

FieldBox makeBox(QChar letter, int keyNumber, bool ticked)
{
    const QString key = u"<chp%1>"_s.arg(keyNumber);
    const QString name = GetLangString(u"MainForm"_s, key);
    return {QString(letter) + u": "_s + name, ticked};
}

const FieldBox *boxOf(const QList<FieldBox> &boxes, QChar first)
{
    const auto found = std::find_if(boxes.begin(), boxes.end(),
                                    [first](const FieldBox &box) { return box.caption.startsWith(first); });
    return found == boxes.end() ? nullptr : &*found;
}
} // namespace

QList<FieldBox> defaultFieldBoxes()
{
    QList<FieldBox> boxes;
    // Letter A gets the language key <chp1> and Z gets <chp26>; the three extra boxes follow with
    // keys 0, 28 and 31.
    for (int index = 0; index < kLetterCount; ++index) {
        const QChar letter(u'A' + index);
        boxes.append(makeBox(letter, index + 1, tickedAtCreation(letter)));
    }
    boxes.append(makeBox(u'%', 0, false));
    boxes.append(makeBox(u'r', 28, false));
    boxes.append(makeBox(u'w', 31, true));
    return boxes;
}

PageFields pageFields(const QList<FieldBox> &boxes, const QStringList &headerLines)
{
    PageFields page;
    if (const FieldBox *index = boxOf(boxes, u'X'))
        page.showIndex = index->ticked;
    for (const QString &line : headerLines) {
        const FieldBox *box = line.isEmpty() ? nullptr : boxOf(boxes, line.front());
        // For the box "T: Title" and the line "T:My tune", the field is named "Title" and holds
        // "My tune".
        if (box && box->ticked)
            page.fields.append({box->caption.mid(3), line.mid(2)});
    }
    return page;
}
