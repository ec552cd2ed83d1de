/*
 * Converts between RTF text and Qt rich text. RtfReader walks the RTF one character at a time with
 * a stack of group states: '{' pushes a copy of the current state and '}' pops it, so formatting
 * set inside a group ends with it. Control words either change the current state's format or
 * destination, or feed the font and colour tables that later \f and \cf look up. Text reaches a
 * cursor in the reader's own document only when the destination is Text. RtfWriter goes the other
 * way, collecting fonts and colours while it writes each run, then placing their tables before the
 * body.
 */
#include "platform/rtftext.h"

#include "platform/textcodec.h"

#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Where the plain characters of the current group go: into the document, into the font table's
// names, into the colour table's separators, or nowhere.
enum class Destination { Text, FontTable, ColourTable, Skipped };

struct GroupState
{
    QTextCharFormat format;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct ControlWord
{
    QString word;
    // The number after the word, sign included. It is absent when no number follows, as in "\b"
    // versus "\b0".
    std::optional<int> parameter;
};

class RtfReader
{
public:
    explicit RtfReader(const QString &rtf) : m_rtf(rtf), m_cursor(&m_document) {}

    QTextDocumentFragment read()
    {
        // The base state is never removed by endGroup, so a stray '}' cannot empty the stack and
        // state() always has an entry.
        m_states.append(GroupState());
        while (m_position < m_rtf.size())
            readNext();
        return QTextDocumentFragment(&m_document);
    }

private:
    GroupState &state() { return m_states.last(); }

    void readNext()
    {
        const QChar c = m_rtf.at(m_position++);
        if (c == u'{') {
            m_states.append(state());
        } else if (c == u'}') {
            endGroup();
        } else if (c == u'\\') {
            readControl();
        } else if (c != u'\r' && c != u'\n') {
            addText(QString(c));
        }
    }

    void endGroup()
    {
        // A font entry closed by its brace without a ';', such as "{\f0 Arial}", is stored here.
        // After a ';' the name is already empty and nothing more is added.
        if (state().destination == Destination::FontTable)
            addFont();
        if (m_states.size() > 1)
            m_states.removeLast();
    }

    void readControl()
    {
        // A backslash at the very end of the text is dropped.
        if (m_position >= m_rtf.size())
            return;
        const QChar c = m_rtf.at(m_position);
        // A control symbol is a backslash and one non-letter; a control word is a run of letters
        // with an optional number.
        if (!c.isLetter()) {
            ++m_position;
            readSymbol(c);
            return;
        }
        readWord(nextControlWord());
    }

    void readSymbol(QChar c)
    {
        if (c == u'\'') {
            // \'hh is one byte in hex, decoded through decodeText. A pair that is not hex gives no
            // text, though both characters are still passed over.
            addText(windows1252(m_rtf.mid(m_position, 2)));
            m_position += 2;
        } else if (c == u'*') {
            // \* marks a destination the reader may ignore, so everything else in that group is
            // dropped.
            state().destination = Destination::Skipped;
        } else if (c == u'~') {
            addText(QString(QChar(0x00a0)));
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            addText(QString(c));
        } else if (c == u'\r' || c == u'\n') {
            // A backslash before a line end is a paragraph break.
            newParagraph();
        }
    }

    ControlWord nextControlWord()
    {
        const qsizetype start = m_position;
        while (m_position < m_rtf.size() && m_rtf.at(m_position).isLetter())
            ++m_position;
        ControlWord control{m_rtf.mid(start, m_position - start), std::nullopt};
        const qsizetype numberStart = m_position;
        if (m_position < m_rtf.size() && m_rtf.at(m_position) == u'-')
            ++m_position;
        while (m_position < m_rtf.size() && m_rtf.at(m_position).isDigit())
            ++m_position;
        if (m_position > numberStart)
            control.parameter = m_rtf.mid(numberStart, m_position - numberStart).toInt();
        // One space after a control word only delimits it and is not text.
        if (m_position < m_rtf.size() && m_rtf.at(m_position) == u' ')
            ++m_position;
        return control;
    }

    void readWord(const ControlWord &control)
    {
        static const QStringList skipped = {u"stylesheet"_s, u"info"_s, u"pict"_s, u"object"_s,
                                            u"header"_s, u"footer"_s, u"listtable"_s,
                                            u"listoverridetable"_s, u"themedata"_s, u"latentstyles"_s};
        const QString &word = control.word;
        // A word without a number counts as 1, so "\b" turns bold on and "\b0" turns it off.
        const int value = control.parameter.value_or(1);
        QTextCharFormat &format = state().format;
        // Destination words only mark the current group. \fs counts half points, so \fs24 sets 12
        // point. A word not listed here, such as \red inside the colour table, is tried as a
        // colour part last and is otherwise ignored.
        if (word == u"fonttbl")
            state().destination = Destination::FontTable;
        else if (word == u"colortbl")
            state().destination = Destination::ColourTable;
        else if (skipped.contains(word))
            state().destination = Destination::Skipped;
        else if (word == u"par" || word == u"line")
            newParagraph();
        else if (word == u"tab")
            addText(QStringLiteral("\t"));
        else if (word == u"u")
            addUnicode(control.parameter.value_or(0));
        else if (word == u"uc")
            state().unicodeSkip = value;
        else if (word == u"f")
            readFontNumber(value);
        else if (word == u"fs")
            format.setFontPointSize(value / 2.0);
        else if (word == u"cf")
            setColour(value);
        else if (word == u"b")
            format.setFontWeight(value ? QFont::Bold : QFont::Normal);
        else if (word == u"i")
            format.setFontItalic(value != 0);
        else if (word == u"ul")
            format.setFontUnderline(value != 0);
        else if (word == u"ulnone")
            format.setFontUnderline(false);
        else if (word == u"plain")
            format = QTextCharFormat();
        else if (state().destination == Destination::ColourTable)
            readColourPart(word, value);
    }

    void readFontNumber(int number)
    {
        // Inside the font table, \fN starts a new entry whose name follows. Elsewhere it selects a
        // font already listed, and an unknown number leaves the family unchanged.
        if (state().destination == Destination::FontTable) {
            m_fontNumber = number;
            m_fontName.clear();
            return;
        }
        if (m_fonts.contains(number))
            state().format.setFontFamilies({m_fonts.value(number)});
    }

    void readColourPart(const QString &word, int value)
    {
        if (word == u"red")
            m_colour.setRed(value);
        else if (word == u"green")
            m_colour.setGreen(value);
        else if (word == u"blue")
            m_colour.setBlue(value);
    }

    void setColour(int index)
    {
        // Index 0 and numbers past the end of the table both fall back to the default colour.
        if (index > 0 && index < m_colours.size())
            state().format.setForeground(m_colours.at(index));
        else
            state().format.clearForeground();
    }

    void addUnicode(int code)
    {
        addText(QString(QChar(char16_t(code < 0 ? code + 65536 : code))));
        // The replacement characters for readers without Unicode follow.
        for (int skip = state().unicodeSkip; skip > 0 && m_position < m_rtf.size(); --skip) {
            // A \'hh fallback counts as one character and spans four positions. A brace ends the
            // fallback early so that the group structure stays intact.
            if (m_rtf.at(m_position) == u'\\' && QStringView(m_rtf).mid(m_position + 1).startsWith(u'\''))
                m_position += 4;
            else if (m_rtf.at(m_position) == u'{' || m_rtf.at(m_position) == u'}')
                break;
            else
                ++m_position;
        }
    }

    void addText(const QString &text)
    {
        switch (state().destination) {
        case Destination::Text:
            m_cursor.insertText(text, state().format);
            break;
        case Destination::FontTable:
            // In the font table, ';' ends a name and any other text adds to it.
            if (text == u";")
                addFont();
            else
                m_fontName += text;
            break;
        case Destination::ColourTable:
            // Each ';' closes one colour entry and resets the parts for the next. The bare ';'
            // right after \colortbl gives entry 0, which setColour never uses.
            if (text == u";") {
                m_colours.append(m_colour);
                m_colour = QColor(0, 0, 0);
            }
            break;
        case Destination::Skipped:
            break;
        }
    }

    void addFont()
    {
        const QString name = m_fontName.trimmed();
        // An entry with no \f number before it, or with an empty name, is not stored. A later
        // entry with the same number replaces the earlier one.
        if (m_fontNumber >= 0 && !name.isEmpty())
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
    }

    void newParagraph()
    {
        // Paragraph marks inside tables or skipped groups add nothing.
        if (state().destination == Destination::Text)
            m_cursor.insertBlock();
    }

    static QString windows1252(const QString &hex)
    {
        bool isHex = false;
        const int byte = hex.toInt(&isHex, 16);
        return isHex ? decodeText(QByteArray(1, char(byte))).text : QString();
    }

    QString m_rtf;
    qsizetype m_position = 0;
    QTextDocument m_document;
    QTextCursor m_cursor;
    QList<GroupState> m_states;
    QHash<int, QString> m_fonts;
    // Number of the font-table entry being read, or -1 until a \f is seen in the table.
    int m_fontNumber = -1;
    QString m_fontName;
    // Entry 0 is the automatic colour, written as an empty entry.
    QList<QColor> m_colours;
    // The colour being built from \red, \green and \blue until its ';'.
    QColor m_colour = QColor(0, 0, 0);
};

QString escaped(const QString &text)
{
    QString rtf;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            rtf += u'\\' + QString(c);
        else if (c == u'\t')
            rtf += u"\\tab "_s;
        else if (c == QChar::LineSeparator)
            rtf += u"\\line "_s;
        else if (c.unicode() < 0x80)
            rtf += c;
        else
            rtf += u"\\u"_s + QString::number(qint16(c.unicode())) + u'?';
    }
    return rtf;
}

class RtfWriter
{
public:
    QString write(const QTextDocumentFragment &fragment)
    {
        QTextDocument document;
        // Copying the fragment into a fresh document gives blocks and runs that can be walked.
        QTextCursor(&document).insertFragment(fragment);
        QString body;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // \par separates paragraphs rather than ending them, so the last paragraph has no
            // trailing mark. The reader ignores the CR LF that follows \par.
            if (block != document.begin())
                body += u"\\par\r\n"_s;
            for (auto run = block.begin(); !run.atEnd(); ++run)
                body += runText(run.fragment());
        }
        // The tables are assembled only after the body, because writing the runs is what fills
        // m_fonts and m_colours.
        return u"{\\rtf1\\ansi\\deff0"_s + fontTable() + colourTable() + u"\r\n"_s + body + u"}"_s;
    }

private:
    QString runText(const QTextFragment &run)
    {
        const QTextCharFormat format = run.charFormat();
        // Each run starts from \plain and states all its formatting, so no run depends on the one
        // before. \f is always written; size and colour are written only when the format sets
        // them.
        QString controls = u"\\plain\\f"_s + QString::number(fontNumber(format.font().family()));
        if (format.hasProperty(QTextFormat::FontPointSize))
            controls += u"\\fs"_s + QString::number(qRound(format.fontPointSize() * 2));
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            controls += u"\\cf"_s + QString::number(colourNumber(format.foreground().color()));
        if (format.fontWeight() >= QFont::Bold)
            controls += u"\\b"_s;
        if (format.fontItalic())
            controls += u"\\i"_s;
        if (format.fontUnderline())
            controls += u"\\ul"_s;
        // The space ends the last control word, so run text that begins with a letter or digit is
        // not read into that word.
        return controls + u' ' + escaped(run.text());
    }

    int fontNumber(const QString &family)
    {
        if (!m_fonts.contains(family))
            m_fonts.append(family);
        // Fonts are numbered by first use, starting at 0.
        return int(m_fonts.indexOf(family));
    }

    int colourNumber(const QColor &colour)
    {
        if (!m_colours.contains(colour.rgb()))
            m_colours.append(colour.rgb());
        // Colours are numbered from 1 because the table always begins with the empty entry 0, the
        // ';' right after \colortbl.
        return int(m_colours.indexOf(colour.rgb())) + 1;
    }

    QString fontTable() const
    {
        QString table = u"{\\fonttbl"_s;
        for (qsizetype n = 0; n < m_fonts.size(); ++n)
            table += u"{\\f"_s + QString::number(n) + u' ' + escaped(m_fonts.at(n)) + u";}"_s;
        return table + u'}';
    }

    QString colourTable() const
    {
        QString table = u"{\\colortbl ;"_s;
        for (const QRgb colour : m_colours)
            table += u"\\red%1\\green%2\\blue%3;"_s.arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
        return table + u'}';
    }

    QStringList m_fonts;
    QList<QRgb> m_colours;
};

} // namespace

bool isRtf(const QString &text)
{
    // Only the RTF header at the start of the text is checked.
    return text.startsWith(u"{\\rtf");
}

QTextDocumentFragment fragmentFromRtf(const QString &rtf)
{
    return RtfReader(rtf).read();
}

QString rtfFromFragment(const QTextDocumentFragment &fragment)
{
    return RtfWriter().write(fragment);
}
