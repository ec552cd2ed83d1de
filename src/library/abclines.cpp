/*
 * Sorts ABC text lines into kinds and places: an icon name per line, a normalised K: line, a
 * title, block markers and tune places. tunePlacesOf works in passes: blockLinesOf marks
 * %%begin/%%end blocks, headerRolesOf gives each line outside them a role, using
 * FieldContinuations to spot continued fields, keyLinesFollow looks backward for K: lines, and
 * TuneReading walks forward through the roles. TuneReading and FieldContinuations carry state from
 * line to line, so each must see the lines in order.
 */
#include "library/abclines.h"

#include "app/trimspaces.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

const QChar kSpace = u' ';

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The kinds of line GetIconeLigne names.
enum class LineIcon : quint8 { Include, Directive, Remark, Music, Part, Field, Voice };

// P:A is a part label (a body line), P:AB a part order (a header field).
// An empty P:, blanks or a comment aside, labels no part: it is a field like
// any other, and starting the body there would put the tune's own M:, L:
// and K: lines into it.
LineIcon partOrField(QStringView line)
{
    // For the lines sent here ":" is at 1, so value is all after "P:". "P:A" gives Part, "P:AB"
    // Field, and "P: % x" Field, its value blank before the "%".
    const QStringView value = line.mid(line.indexOf(u':') + 1);
    if (withoutOuterBlanks(value.left(value.indexOf(u'%'))).isEmpty())
        return LineIcon::Field;
    return withoutOuterSpaces(value).size() > 1 ? LineIcon::Field : LineIcon::Part;
}

// The kind of a line trimmed of spaces.
LineIcon lineIconOf(QStringView ligne)
{
    // "%%abc-include" is 13 characters, compared without regard to case.
    if (ligne.startsWith(u"%%"))
        return ligne.left(13).compare(u"%%abc-include", Qt::CaseInsensitive) == 0 ? LineIcon::Include
                                                                                   : LineIcon::Directive;
    if (ligne.startsWith(u'%') || ligne.startsWith(u"r:"))
        return LineIcon::Remark;
    // Without a letter-like first character and ":" second, the line is music.
    if (ligne.size() < 2 || ligne[1] != u':')
        return LineIcon::Music;
    if (ligne[0] == u'P')
        return partOrField(ligne);
    if (ligne[0] == u'V')
        return LineIcon::Voice;
    // A non-letter before ":" is music, so "|:" opens a repeat, not a field.
    return isAsciiLetter(ligne[0]) ? LineIcon::Field : LineIcon::Music;
}

QString iconName(LineIcon icon)
{
    switch (icon) {
    case LineIcon::Include:
        return QStringLiteral("include");
    case LineIcon::Directive:
        return QStringLiteral("chpetend");
    case LineIcon::Remark:
        return QStringLiteral("rem");
    case LineIcon::Music:
        return QStringLiteral("mus");
    case LineIcon::Part:
        return QStringLiteral("part");
    case LineIcon::Field:
        return QStringLiteral("propr");
    case LineIcon::Voice:
        return QStringLiteral("voix");
    }
    // Reached only for a value outside the enum.
    return QStringLiteral("mus");
}

bool startsWithModeWord(QStringView rest)
{
    static const std::array<QStringView, 10> modes = {u"min", u"maj", u"mix", u"dor", u"phr",
                                                      u"lyd", u"ion", u"aeo", u"loc", u"m"};
    for (QStringView mode : modes) {
        if (rest.startsWith(mode, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool startsWithLowerTonic(QStringView value)
{
    // Examples: "dmix" gives true through the mode word, "bb" through the flat and the end, "exp"
    // false since "xp" is no mode, "none" false since "n" is no tonic.
    if (value.isEmpty() || value[0] < u'a' || value[0] > u'g')
        return false;
    QStringView rest = value.mid(1);
    if (rest.startsWith(u'#') || rest.startsWith(u'b'))
        rest = rest.mid(1);
    return rest.isEmpty() || rest[0] == kSpace || startsWithModeWord(rest);
}

// The letters after "%%begin" or "%%end" that name a block; empty for any
// other line.
QStringView blockName(QStringView line, QStringView marker)
{
    if (!line.startsWith(marker))
        return {};
    const QStringView rest = line.mid(marker.size());
    // "%%beginps x" gives "ps"; "%%begin" alone gives empty, so it opens no block.
    return rest.left(std::find_if_not(rest.begin(), rest.end(), isAsciiLetter) - rest.begin());
}

// For each "%%begin<name>" line, the first later "%%end<name>" line, or -1;
// found walking back, so a file of unclosed blocks costs one pass.
QList<qsizetype> closingLines(const QList<QStringView> &lines)
{
    QList<qsizetype> closing(lines.size(), -1);
    QHash<QStringView, qsizetype> nextEnd;
    // Walking back, nextEnd holds for each name the nearest later %%end, replaced as closer ones
    // are met; lines "%%beginps", "x", "%%endps" give closing[0] = 2.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QStringView line = withoutOuterSpaces(lines[i]);
        if (const QStringView end = blockName(line, u"%%end"); !end.isEmpty())
            nextEnd.insert(end, i);
        else if (const QStringView begin = blockName(line, u"%%begin"); !begin.isEmpty())
            closing[i] = nextEnd.value(begin, -1);
    }
    return closing;
}

// Whether the line ends with the "\" that continues it on the next line; a
// comment may follow the "\" ("%" starts one unless "\" escapes it).
bool endsWithContinuationMark(QStringView line)
{
    qsizetype comment = line.indexOf(u'%');
    // A "%" right after "\" is escaped, so the search goes on past it.
    while (comment > 0 && line[comment - 1] == u'\\')
        comment = line.indexOf(u'%', comment + 1);
    QStringView text = comment < 0 ? line : line.first(comment);
    while (text.endsWith(u' ') || text.endsWith(u'\t'))
        text.chop(1);
    return text.endsWith(u'\\');
}

// What a line does to the tune it stands in. Block lines and a field's
// continuations, whatever they hold, are Other.
enum class HeaderRole : quint8 { Empty, TuneStart, Key, Music, Part, Other };

HeaderRole headerRoleOf(QStringView line, bool continuesField)
{
    if (line.isEmpty())
        return HeaderRole::Empty;
    // A continuation is Other whatever it holds, so a "+:" line is never music.
    if (continuesField)
        return HeaderRole::Other;
    if (line.startsWith(u"X:"))
        return HeaderRole::TuneStart;
    if (line.startsWith(u"K:"))
        return HeaderRole::Key;
    switch (lineIconOf(line)) {
    case LineIcon::Music:
        return HeaderRole::Music;
    case LineIcon::Part:
        return HeaderRole::Part;
    default:
        return HeaderRole::Other;
    }
}

QList<HeaderRole> headerRolesOf(const QList<QStringView> &lines)
{
    const QList<BlockLine> blocks = blockLinesOf(lines);
    FieldContinuations fields;
    QList<HeaderRole> roles;
    roles.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = withoutOuterSpaces(lines[i]);
        const bool continuesField = fields.continuesField(line);
        // Every line inside a block or marking one is Other.
        roles.append(blocks[i] == BlockLine::Outside ? headerRoleOf(line, continuesField) : HeaderRole::Other);
    }
    return roles;
}

// For each line, whether a K: line comes after it before any part line, X:
// line or empty line.
QList<bool> keyLinesFollow(const QList<HeaderRole> &roles)
{
    QList<bool> follows(roles.size(), false);
    bool keyFollows = false;
    for (qsizetype i = roles.size() - 1; i >= 0; --i) {
        // Set before line i's own role is looked at, so a K: line's flag tells only of the lines
        // after it.
        follows[i] = keyFollows;
        if (roles[i] == HeaderRole::Key)
            keyFollows = true;
        else if (roles[i] == HeaderRole::Part || roles[i] == HeaderRole::TuneStart || roles[i] == HeaderRole::Empty)
            keyFollows = false;
    }
    return follows;
}

// The places of a text's lines, one after the other.
class TuneReading
{
public:
    TunePlace placeOf(HeaderRole role, bool keyFollows)
    {
        // An X: line starts a new header from any place, clearing whether K: was seen.
        if (role == HeaderRole::TuneStart) {
            m_place = TunePlace::Header;
            m_isHeaderComplete = false;
            return m_place;
        }
        switch (m_place) {
        case TunePlace::Header:
        case TunePlace::HeaderText:
            return inHeader(role, keyFollows);
        case TunePlace::Body:
            // The body ends at its first empty line.
            return role == HeaderRole::Empty ? end() : TunePlace::Body;
        case TunePlace::End:
        case TunePlace::FreeText:
            // After an end, every line up to the next X: is free text.
            m_place = TunePlace::FreeText;
            return m_place;
        case TunePlace::BeforeTunes:
            break;
        }
        // Every line before the first X: stays BeforeTunes.
        return TunePlace::BeforeTunes;
    }

private:
    TunePlace inHeader(HeaderRole role, bool keyFollows)
    {
        switch (role) {
        case HeaderRole::Key:
            m_isHeaderComplete = true;
            return TunePlace::Header;
        case HeaderRole::Empty:
            // An empty line ends the tune only once K: was seen; before it the header goes on.
            return m_isHeaderComplete ? end() : TunePlace::Header;
        case HeaderRole::Music:
            // A music-like line before K:, with a K: still ahead before any part, X: or empty
            // line, is header text; otherwise music or a part line starts the body even without
            // K:.
            if (!m_isHeaderComplete && keyFollows)
                return TunePlace::HeaderText;
            [[fallthrough]];
        case HeaderRole::Part:
            m_place = TunePlace::Body;
            return m_place;
        default:
            return TunePlace::Header;
        }
    }

    TunePlace end()
    {
        m_place = TunePlace::End;
        return m_place;
    }

    TunePlace m_place = TunePlace::BeforeTunes;
    bool m_isHeaderComplete = false;
};

} // namespace

QString GetIconeLigne(QString &ligne)
{
    // The caller's string is trimmed in place.
    ligne = trimSpaces(ligne);
    return iconName(lineIconOf(ligne));
}

QString normalizedKeyLine(QStringView line)
{
    // The first two characters are taken as "K:"; "K: dmix" gives "K:Dmix", "K:none" stays
    // "K:none".
    QString value = trimSpaces(line.mid(2));
    if (startsWithLowerTonic(value))
        value[0] = value[0].toUpper();
    return QStringLiteral("K:") + value;
}

bool isAbcFieldLine(QStringView line)
{
    return line.size() >= 2 && isAsciiLetter(line[0]) && line[1] == u':';
}

QString titleOfLine(QStringView line)
{
    QStringView title = withoutLeadingSpaces(line.mid(2));
    // The last "%" starts the comment; "T: Reel % x" gives "Reel".
    const qsizetype comment = title.lastIndexOf(u'%');
    if (comment >= 0)
        title = withoutTrailingSpaces(title.left(comment));
    return title.toString();
}

bool FieldContinuations::continuesField(QStringView line)
{
    // An empty line closes any open field.
    line = withoutOuterSpaces(line);
    if (line.isEmpty()) {
        m_isFieldOpen = false;
        return false;
    }
    const bool standsAlone = line.startsWith(u'%') || isAbcFieldLine(line);
    // "+:" always continues; any other line continues only an open field and only when it is no
    // comment and no field line.
    const bool continues = line.startsWith(u"+:") || (m_isFieldOpen && !standsAlone);
    // A field other than X:, or a continuation, keeps the field open when it ends in "\": "T:a \"
    // then "b" makes "b" a continuation.
    const bool mayGoOn = continues || (isAbcFieldLine(line) && !line.startsWith(u"X:"));
    m_isFieldOpen = mayGoOn && endsWithContinuationMark(line);
    return continues;
}

QList<BlockLine> blockLinesOf(const QList<QStringView> &lines)
{
    QList<BlockLine> places(lines.size(), BlockLine::Outside);
    const auto opensBlock = [](QStringView line) { return withoutOuterSpaces(line).startsWith(u"%%begin"); };
    // Without any %%begin every line is Outside and no search for closings is made.
    if (std::none_of(lines.cbegin(), lines.cend(), opensBlock))
        return places;
    const QList<qsizetype> closing = closingLines(lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // An unclosed %%begin has -1 and stays Outside.
        if (closing[i] < 0)
            continue;
        std::fill(places.begin() + i + 1, places.begin() + closing[i], BlockLine::Inside);
        places[i] = BlockLine::Marker;
        places[closing[i]] = BlockLine::Marker;
        // The walk jumps to the closing line, so a %%begin inside a block stays Inside and opens
        // nothing.
        i = closing[i];
    }
    return places;
}

QList<BlockLine> blockLinesOf(const QStringList &lines)
{
    return blockLinesOf(QList<QStringView>(lines.cbegin(), lines.cend()));
}

QList<TunePlace> tunePlacesOf(const QList<QStringView> &lines)
{
    const QList<HeaderRole> roles = headerRolesOf(lines);
    const QList<bool> keyFollows = keyLinesFollow(roles);
    QList<TunePlace> places;
    places.reserve(lines.size());
    TuneReading reading;
    // One TuneReading carries its place from each line to the next.
    for (qsizetype i = 0; i < lines.size(); ++i)
        places.append(reading.placeOf(roles[i], keyFollows[i]));
    return places;
}

QList<TunePlace> tunePlacesOf(const QStringList &lines)
{
    return tunePlacesOf(QList<QStringView>(lines.cbegin(), lines.cend()));
}
