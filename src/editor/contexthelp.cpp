/*
 * Maps the caret or selection of a CR LF text to a help topic. styleAtCaret classifies characters
 * with abcStyleAt through singleStyle. contextHelpId turns that style into a topic number; for
 * field names and values it looks up the letter starting the caret's line. contextHelpIdAt chains
 * the two with caretLineText.
 */
#include "editor/contexthelp.h"

#include "app/trimspaces.h"
#include "editor/abclineclassifier.h"
#include "editor/linetune.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The one style of the characters from start to end, line ends counted as
// notes; none when they differ. Each line is classified once.
std::optional<AbcStyle> singleStyle(const QString &text, qsizetype start, qsizetype end)
{
    std::optional<AbcStyle> found;
    // Starts at the beginning of the line holding start, since abcStyleAt classifies a character
    // within its whole line.
    qsizetype lineStart = start == 0 ? 0 : text.lastIndexOf(u'\n', start - 1) + 1;
    while (lineStart < end) {
        qsizetype lineEnd = text.indexOf(kLineEnd, lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QStringView line = QStringView(text).mid(lineStart, lineEnd - lineStart);
        // The range may run into the CR LF after the line; those positions count as Note, so Note
        // text plus its line end still has one style.
        const qsizetype last = std::min(end, lineEnd + kLineEnd.size());
        for (qsizetype i = std::max(start, lineStart); i < last; ++i) {
            const AbcStyle style = i < lineEnd ? abcStyleAt(line, i - lineStart) : AbcStyle::Note;
            // Stops at the second style found without classifying the rest.
            if (found && *found != style)
                return std::nullopt;
            found = style;
        }
        lineStart = lineEnd + kLineEnd.size();
    }
    // An empty range yields no style.
    return found;
}

int fieldHelpId(QStringView line)
{
    static const QHash<QString, int> ids = {
        {u"A:"_s, 103}, {u"B:"_s, 104}, {u"C:"_s, 105}, {u"D:"_s, 106}, {u"E:"_s, 107},
        {u"F:"_s, 108}, {u"G:"_s, 109}, {u"H:"_s, 110}, {u"I:"_s, 111}, {u"K:"_s, 112},
        {u"L:"_s, 113}, {u"M:"_s, 114}, {u"m:"_s, 115}, {u"N:"_s, 116}, {u"O:"_s, 117},
        {u"P:"_s, 118}, {u"Q:"_s, 119}, {u"R:"_s, 120}, {u"r:"_s, 121}, {u"S:"_s, 122},
        {u"s:"_s, 123}, {u"T:"_s, 124}, {u"U:"_s, 125}, {u"u:"_s, 125}, {u"V:"_s, 126},
        {u"W:"_s, 127}, {u"w:"_s, 128}, {u"X:"_s, 129}, {u"Z:"_s, 130},
    };
    // Only the first two characters are looked up, so "K: G" and "K:" give the same topic; U: and
    // u: share one topic, and 0 means none.
    return ids.value(line.left(2).toString(), 0);
}

} // namespace

std::optional<AbcStyle> styleAtCaret(const QString &text, int selStart, int selLength)
{
    if (selLength > 0)
        return singleStyle(text, selStart, selStart + selLength);
    if (text.isEmpty())
        return AbcStyle::Note;
    // The character before the caret. A caret at 0 uses the first character, and a caret past the
    // end is clamped to the last one.
    const qsizetype before = selStart > 0 ? std::min<qsizetype>(selStart, text.size()) - 1 : 0;
    return singleStyle(text, before, before + 1);
}

std::optional<int> contextHelpId(std::optional<AbcStyle> style, QStringView caretLine)
{
    if (!style)
        return std::nullopt;
    switch (*style) {
    case AbcStyle::Note:
        return 147;
    case AbcStyle::Comment:
        return 140;
    case AbcStyle::FieldName:
    case AbcStyle::FieldValue:
        if (const int id = fieldHelpId(withoutOuterSpaces(caretLine)))
            return id;
        return std::nullopt;
    case AbcStyle::Bar:
        return 141;
    case AbcStyle::Bracket:
        return 145;
    case AbcStyle::Quoted:
        return 142;
    case AbcStyle::Ornament:
        return 143;
    case AbcStyle::Directive:
        return 144;
    case AbcStyle::Continuation:
        return 146;
    case AbcStyle::PartValue:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> contextHelpIdAt(const QString &text, int selStart, int selLength)
{
    return contextHelpId(styleAtCaret(text, selStart, selLength), caretLineText(text, selStart));
}
