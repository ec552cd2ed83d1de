/*
 * Converts between ABC backslash mnemonics and accented letters in a single left-to-right scan.
 * MnemonicConverter uses nextCandidate to jump to the next backslash or percent sign, and also,
 * when encoding, to any character from © upward. step then sends that position to backslash
 * handling, PostScript block skipping or letter encoding. replace gathers output in m_out, which
 * stays null until the first replacement, so a text needing none is returned as given.
 * ProgressSteps receives the scan position on every loop turn and reports in steps of 5 up to 58.
 */
#include "app/accents.h"

#include <QStringView>

#include <algorithm>
#include <iterator>

namespace {

// The two characters that follow the backslash of a mnemonic.
struct Mnemonic
{
    char16_t letter;
    // Two mnemonic characters plus the terminating null, which QLatin1StringView relies on when it
    // builds the encoded form.
    char code[3];
};

// In the order of the progress steps.
constexpr Mnemonic kMnemonics[] = {
    {u'à', "`a"}, {u'À', "`A"}, {u'á', "'a"}, {u'Á', "'A"}, {u'â', "^a"}, {u'Â', "^A"},
    {u'ã', "~a"}, {u'Ã', "~A"}, {u'ä', "\"a"}, {u'Ä', "\"A"}, {u'å', "oa"}, {u'Å', "oA"},
    {u'ç', ",c"}, {u'Ç', ",C"},
    {u'è', "`e"}, {u'È', "`E"}, {u'é', "'e"}, {u'É', "'E"}, {u'ê', "^e"}, {u'Ê', "^E"},
    {u'ë', "\"e"}, {u'Ë', "\"E"},
    {u'ì', "`i"}, {u'Ì', "`I"}, {u'í', "'i"}, {u'Í', "'I"}, {u'î', "^i"}, {u'Î', "^I"},
    {u'ï', "\"i"}, {u'Ï', "\"I"},
    {u'ñ', "~n"}, {u'Ñ', "~N"},
    {u'ò', "`o"}, {u'Ò', "`O"}, {u'ó', "'o"}, {u'Ó', "'O"}, {u'ô', "^o"}, {u'Ô', "^O"},
    {u'ö', "\"o"}, {u'Ö', "\"O"}, {u'õ', "~o"}, {u'Õ', "~O"}, {u'ø', "/o"}, {u'Ø', "/O"},
    {u'ù', "`u"}, {u'Ù', "`U"}, {u'ú', "'u"}, {u'Ú', "'U"}, {u'û', "^u"}, {u'Û', "^U"},
    {u'ü', "\"u"}, {u'Ü', "\"U"},
    {u'ý', "'y"}, {u'Ý', "'Y"}, {u'ÿ', "\"y"},
    {u'æ', "ae"}, {u'Æ', "AE"}, {u'ß', "ss"},
};
// Adding or removing a table entry breaks the build until this count is changed.
static_assert(std::size(kMnemonics) == 58);

constexpr int kProgressMaximum = 58;
// With a maximum of 58, the values reported are 0, 5, 10 … 55 and then 58.
constexpr int kProgressStep = 5;
constexpr QStringView kBlockStart = u"%%beginps";
constexpr QStringView kBlockEnd = u"%%endps";
constexpr QStringView kCopyright = u"(C)";

// Linear search; returns null for a character outside the table, such as ©.
const Mnemonic *mnemonicOfLetter(QChar letter)
{
    const auto found = std::find_if(std::begin(kMnemonics), std::end(kMnemonics),
                                    [letter](const Mnemonic &m) { return m.letter == letter; });
    return found == std::end(kMnemonics) ? nullptr : found;
}

const Mnemonic *mnemonicOfCode(QStringView code)
{
    // Near the end of the text the view after a backslash can be shorter than two characters, and
    // then nothing matches.
    if (code.size() != 2)
        return nullptr;
    const auto found = std::find_if(std::begin(kMnemonics), std::end(kMnemonics), [code](const Mnemonic &m) {
        // Case-sensitive, so "'e" finds é and "'E" finds É.
        return code[0] == QLatin1Char(m.code[0]) && code[1] == QLatin1Char(m.code[1]);
    });
    return found == std::end(kMnemonics) ? nullptr : found;
}

bool isLineBreak(QChar c)
{
    // Each of CR and LF is a break by itself; nextLineStart treats a CR LF pair as one.
    return c == u'\n' || c == u'\r';
}

// Reports the steps 0, 5, 10 … 55 as the scan passes the matching share of
// the text, and the maximum at the end.
class ProgressSteps
{
public:
    // The report is held by reference, so it must outlive this object. In run it is the caller's
    // argument.
    ProgressSteps(const ProgressReport &report, qsizetype textSize)
        : m_report(report), m_textSize(textSize)
    {
        show(0);
    }

    void reach(qsizetype position)
    {
        // A long jump in position reports every step it passed. The loop stops while the next step
        // would still be below 58, so 55 is the last value reach can report.
        while (position >= m_nextPosition && m_value + kProgressStep < kProgressMaximum) {
            show(m_value + kProgressStep);
        }
    }

    void finish() { show(kProgressMaximum); }

private:
    void show(int value)
    {
        m_value = value;
        // The position that triggers the next step. For a text of 580 characters, show(0) sets it
        // to 580 × 5 / 58 = 50, and show(5) sets it to 100.
        m_nextPosition = m_textSize * (value + kProgressStep) / kProgressMaximum;
        if (m_report)
            m_report(value, kProgressMaximum);
    }

    const ProgressReport &m_report;
    qsizetype m_textSize;
    qsizetype m_nextPosition = 0;
    int m_value = 0;
};

enum class Direction { Decode, Encode };

// One left-to-right scan. Unchanged stretches are copied in one piece when the
// next replacement comes, and a text without any is returned as it is, which
// keeps large files fast.
class MnemonicConverter
{
public:
    // Both the reference and the view point into the caller's text, which must outlive the
    // converter.
    MnemonicConverter(const QString &text, Direction direction)
        : m_source(text), m_text(text), m_direction(direction)
    {
    }

    QString run(const ProgressReport &report)
    {
        ProgressSteps progress(report, m_text.size());
        qsizetype at = 0;
        // An empty text skips the loop and only reports 0 and then 58.
        while (at < m_text.size()) {
            progress.reach(at);
            at = nextCandidate(at);
            // nextCandidate returns the text size when no candidate is left.
            if (at < m_text.size())
                at = step(at);
        }
        progress.finish();
        if (m_out.isNull())
            return m_source;
        // Appends the tail after the last replaced token.
        m_out.append(m_text.sliced(m_copiedUpTo));
        return m_out;
    }

private:
    // The next character that may start a token other than itself.
    qsizetype nextCandidate(qsizetype from) const
    {
        const bool encoding = m_direction == Direction::Encode;
        const auto found = std::find_if(m_text.begin() + from, m_text.end(), [encoding](QChar c) {
            // © is U+00A9, and every letter in kMnemonics lies above it, so every table letter and
            // © itself stop the scan.
            return c == u'\\' || c == u'%' || (encoding && c.unicode() >= u'©');
        });
        return found - m_text.begin();
    }

    // Handles the token at `at` and returns where the next one starts.
    qsizetype step(qsizetype at)
    {
        const QChar c = m_text[at];
        if (c == u'\\')
            return afterBackslash(at);
        // A percent sign mid-line, or one not followed by the block marker, falls through and is
        // passed over.
        if (c == u'%' && isLineStart(at) && m_text.sliced(at).startsWith(kBlockStart))
            return postScriptBlockEnd(at);
        if (m_direction == Direction::Encode && c.unicode() >= u'©')
            return encodeLetter(at);
        return at + 1;
    }

    qsizetype afterBackslash(qsizetype at)
    {
        // Holds up to two characters after the backslash; fewer at the end of the text.
        const QStringView next = m_text.sliced(at + 1).left(2);
        // A doubled backslash is skipped whole, so its second backslash can never start a
        // mnemonic.
        if (next.startsWith(u'\\'))
            return at + 2;
        // Skipping the letter keeps "\é" as it is. Encoding it would give "\\'e", which decodes as
        // an escaped backslash followed by plain "'e".
        if (m_direction == Direction::Encode)
            return !next.isEmpty() && mnemonicOfLetter(next[0]) ? at + 2 : at + 1;
        if (const Mnemonic *mnemonic = mnemonicOfCode(next)) {
            // Replaces three characters, for example "\'e" becomes é. A backslash without a known
            // code stays, and the scan resumes at the next character.
            replace(at, 3, QStringView(&mnemonic->letter, 1));
            return at + 3;
        }
        return at + 1;
    }

    qsizetype encodeLetter(qsizetype at)
    {
        const QChar c = m_text[at];
        // Characters of © or above that are neither © nor in the table stay unchanged.
        if (c == u'©') {
            replace(at, 1, kCopyright);
        } else if (const Mnemonic *mnemonic = mnemonicOfLetter(c)) {
            // For example, é becomes "\'e".
            replace(at, 1, QString(u'\\') + QLatin1StringView(mnemonic->code));
        }
        return at + 1;
    }

    bool isLineStart(qsizetype at) const { return at == 0 || isLineBreak(m_text[at - 1]); }

    // From a "%%beginps" line through the end of the next line starting with
    // "%%endps", or to the end of the text when there is none.
    qsizetype postScriptBlockEnd(qsizetype blockStart) const
    {
        // Searching starts on the following line, so "%%endps" on the begin line does not close
        // the block.
        qsizetype lineStart = nextLineStart(blockStart);
        while (lineStart < m_text.size() && !m_text.sliced(lineStart).startsWith(kBlockEnd))
            lineStart = nextLineStart(lineStart);
        // Points at the end line's break, not past it, so nothing inside the block is ever
        // replaced.
        return lineEnd(lineStart);
    }

    qsizetype lineEnd(qsizetype from) const
    {
        // Index of the next CR or LF at or after from, or the text size when there is none.
        const auto end = std::find_if(m_text.begin() + from, m_text.end(), isLineBreak);
        return end - m_text.begin();
    }

    qsizetype nextLineStart(qsizetype from) const
    {
        const qsizetype end = lineEnd(from);
        if (end + 1 < m_text.size() && m_text[end] == u'\r' && m_text[end + 1] == u'\n')
            return end + 2;
        // Never exceeds the size when the last line has no break.
        return std::min(end + 1, m_text.size());
    }

    void replace(qsizetype at, qsizetype length, QStringView replacement)
    {
        // The first replacement reserves 1/8 extra room for encoding growth, since each letter
        // becomes three characters: 800 characters reserve 900.
        if (m_out.isNull())
            m_out.reserve(m_text.size() + m_text.size() / 8);
        // Replacements must come in increasing position order, which the single scan ensures.
        m_out.append(m_text.sliced(m_copiedUpTo, at - m_copiedUpTo));
        m_out.append(replacement);
        // Everything before m_copiedUpTo is already in m_out.
        m_copiedUpTo = at + length;
    }

    const QString &m_source;
    QStringView m_text;
    Direction m_direction;
    QString m_out;
    qsizetype m_copiedUpTo = 0;
};

} // namespace

QString ConvAbcToAccents(const QString &text, const ProgressReport &progress)
{
    // The temporary converter lives until the end of the full expression, so its references stay
    // valid for run.
    return MnemonicConverter(text, Direction::Decode).run(progress);
}

QString ConvAccentsToAbc(const QString &text, const ProgressReport &progress)
{
    return MnemonicConverter(text, Direction::Encode).run(progress);
}
