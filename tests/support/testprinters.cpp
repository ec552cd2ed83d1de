/*
 * Gives GoogleTest text forms for Qt and project values. Strings go through PrintToString on their
 * UTF-8 form, so they come out quoted and escaped. Structures print their fields, and a nested
 * field goes back through the PrintTo that matches its type. The stream operators sit in an
 * anonymous namespace, so they serve only this file's printers.
 */
#include "testprinters.h"

namespace {

// Routing through std::string lets GoogleTest add the quotes and escapes, so a"b prints as "a\"b".
std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << ::testing::PrintToString(text.toStdString());
}

std::ostream &operator<<(std::ostream &os, const std::optional<int> &value)
{
    return value ? os << *value : os << '-';
}

} // namespace

void PrintTo(const QString &text, std::ostream *os)
{
    *os << text;
}

void PrintTo(QStringView text, std::ostream *os)
{
    *os << text.toString();
}

void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '{';
    // The first item follows a blank and later ones a comma: { "a", "b" } for two items, {} for
    // none.
    for (qsizetype i = 0; i < texts.size(); ++i)
        *os << (i ? ", " : " ") << texts[i];
    *os << (texts.isEmpty() ? "}" : " }");
}

void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << ::testing::PrintToString(bytes.toStdString());
}

void PrintTo(QChar character, std::ostream *os)
{
    *os << QString(character) << QStringLiteral(" (U+%1)").arg(uint(character.unicode()), 4, 16, QChar(u'0')).toUpper();
}

void PrintTo(const QUrl &url, std::ostream *os)
{
    *os << url.toString();
}

void PrintTo(const QColor &colour, std::ostream *os)
{
    *os << (colour.isValid() ? colour.name(QColor::HexArgb).toStdString() : "invalid colour");
}

void PrintTo(const QSize &size, std::ostream *os)
{
    *os << size.width() << 'x' << size.height();
}

void PrintTo(const QPoint &point, std::ostream *os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << rect.width() << 'x' << rect.height() << " at (" << rect.x() << ", " << rect.y() << ')';
}

void PrintTo(const AbcStyleRun &run, std::ostream *os)
{
    *os << '{' << run.start << " +" << run.length << ' ';
    // The style prints through whichever PrintTo overload matches its type.
    PrintTo(run.style, os);
    *os << '}';
}

void PrintTo(const AutoTextEntry &entry, std::ostream *os)
{
    *os << '{' << entry.code << " -> " << entry.text << '}';
}

void PrintTo(const ControlState &state, std::ostream *os)
{
    *os << '{' << state.control << ' ';
    // The property prints through its own overload; boolalpha makes the value read true or false
    // instead of 1 or 0.
    PrintTo(state.property, os);
    *os << ' ' << std::boolalpha << state.value << '}';
}

void PrintTo(const ControlPlacement &placement, std::ostream *os)
{
    *os << '{' << placement.left << ", " << placement.top << ", " << placement.width << ", " << placement.height
        << '}';
}

void PrintTo(const FullScreenZoom::Range &range, std::ostream *os)
{
    *os << '[' << range.minimum << ", " << range.maximum << ']';
}

void PrintTo(const FullScreenZoom::View &view, std::ostream *os)
{
    *os << "{zoom " << view.zoom << ", scroll " << view.scroll << '}';
}

void PrintTo(const LineSpan &span, std::ostream *os)
{
    *os << "{lines " << span.first << " to " << span.last << '}';
}

// Printed like a call, for example handler(3) for the handler and its index.
void PrintTo(const MenuCall &call, std::ostream *os)
{
    *os << call.handler << '(' << call.index << ')';
}

void PrintTo(const SavedTune &tune, std::ostream *os)
{
    *os << '{' << tune.path << " #" << tune.position << " X:" << tune.xValue << ' ' << tune.caption << '}';
}

void PrintTo(const ScrollRange &range, std::ostream *os)
{
    *os << "{max " << range.maximum << ", page " << range.pageStep << '}';
}

void PrintTo(const Splitters &splitters, std::ostream *os)
{
    *os << "{V " << splitters.dragVLeft << ", HD " << splitters.dragHDTop << ", HG " << splitters.dragHGTop << '}';
}

void PrintTo(const StoredSplitters &splitters, std::ostream *os)
{
    *os << "{X " << splitters.panelX << ", YD " << splitters.panelYD << ", YG " << splitters.panelYG << '}';
}

void PrintTo(const TextSpan &span, std::ostream *os)
{
    *os << '{' << span.start << " +" << span.length << '}';
}
