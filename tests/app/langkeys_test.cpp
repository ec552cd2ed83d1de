/*
 * Checks that the language files fit the code. A regular expression finds each GetLangString call
 * in the sources whose section and key are both literals, and kDynamicFamilies adds the keys built
 * at run time; the English and French files must hold them all. Other tests check that no key
 * stands twice in a section of a language file, and that the French texts and help never say
 * "morceau". Files are read with readTextFile, and language files are parsed with ProfileText.
 */
#include "testpaths.h"

#include "platform/profiletext.h"
#include "platform/textfile.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct LangKey
{
    QString section;
    QString key;
    QString usedIn;

    // Only section and key are compared, so expected lists can leave usedIn empty.
    bool operator==(const LangKey &other) const
    {
        return section == other.section && key == other.key;
    }
};

// Families of keys built at run time, which no scan of literals can find,
// e.g. {"GM", "<gm", 0, 127, ">"}.
struct KeyFamily
{
    const char *section;
    const char *prefix;
    int first;
    int last;
    const char *suffix;
};

// Each family gives one key per number from first to last, both included; GM gives 128 keys, from
// <gm0> to <gm127>.
const std::vector<KeyFamily> kDynamicFamilies = {
    {"GM", "<gm", 0, 127, ">"},
    {"MainForm", "<chp", 0, 32, ">"},
    {"Tips", "<", 0, 7, ">"},   // the tips, up to Tips <count>
};

// Every GetLangString call whose section and key are string literals:
// "x", u"x", u"x"_s, QStringLiteral("x"), QLatin1String("x").
QList<LangKey> langKeysUsedIn(const QString &source, const QString &fileName)
{
    // Matches one literal: an optional QStringLiteral, QLatin1String or QString wrapper with
    // optional parentheses, an optional u prefix, the quoted text with its backslash escapes, and
    // an optional _s, _qs or _L1 suffix. The only capture is the text between the quotes.
    static const QString literal =
        uR"re((?:QStringLiteral|QLatin1String|QString)?\s*\(?\s*u?"((?:[^"\\]|\\.)*)"\s*\)?(?:_s|_qs|_L1)?)re"_s;
    // Two literals must follow the opening parenthesis, separated by a comma, so a call whose
    // first argument is a variable is skipped. Captures 1 and 2 are the section and the key, and
    // \s also matches line breaks, so a call split over lines is still found.
    static const QRegularExpression call(uR"(\bGetLangString\s*\(\s*)"_s + literal + uR"(\s*,\s*)"_s
                                         + literal);
    QList<LangKey> keys;
    for (const QRegularExpressionMatch &match : call.globalMatch(source))
        keys.append({match.captured(1), match.captured(2), fileName});
    return keys;
}

QList<LangKey> langKeysUsedInSources()
{
    const QString sourceDir = sourcePath(u"src"_s);
    QList<LangKey> keys;
    // Walks every .cpp and .h file under src and its subfolders.
    QDirIterator files(sourceDir, {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const Result<DecodedText> source = readTextFile(path);
        // An unreadable source fails the test, but the scan goes on with the other files.
        EXPECT_TRUE(source) << source.error().toStdString();
        if (source)
            keys += langKeysUsedIn(source->text, path.mid(sourceDir.size() + 1));
    }
    for (const KeyFamily &family : kDynamicFamilies) {
        for (int n = family.first; n <= family.last; ++n)
            keys.append({QString::fromUtf8(family.section),
                         QString::fromUtf8(family.prefix) + QString::number(n) + QString::fromUtf8(family.suffix),
                         u"(built at run time)"_s});
    }
    return keys;
}

} // namespace

TEST(LangKeys, ScannerFindsLiteralCallsInEveryForm)
{
    const QString source = uR"cpp(
        box(GetLangString("Msg", "<prevInstance>"));
        title = GetLangString(QStringLiteral("TTText"), QStringLiteral("<titleDef>"), {});
        const QString caption = GetLangString(u"Options"_s,
                                              u"<saveBak>"_s);
        GetLangString(section, u"<dynamic>"_s);
        GetLangString(QLatin1String("Menus"), u"<mnuFile>", QStringLiteral("File"));
    )cpp"_s;
    const QList<LangKey> expected = {
        {u"Msg"_s, u"<prevInstance>"_s, {}},
        {u"TTText"_s, u"<titleDef>"_s, {}},
        {u"Options"_s, u"<saveBak>"_s, {}},
        {u"Menus"_s, u"<mnuFile>"_s, {}},
    };
    EXPECT_EQ(langKeysUsedIn(source, u"sample.cpp"_s), expected);
}

TEST(LangKeys, EveryLanguageFileHoldsEveryKeyTheCodeUses)
{
    const QList<LangKey> used = langKeysUsedInSources();
    for (const QString &language : {u"English"_s, u"Francais"_s}) {
        SCOPED_TRACE(language.toStdString());
        const Result<DecodedText> file =
            readTextFile(sourcePath(u"resources/lang/"_s) + language + u".txt"_s);
        ASSERT_TRUE(file) << file.error().toStdString();
        // A file decoded as Windows-1252 fails here, since the language files must be UTF-8.
        EXPECT_NE(file->encoding, TextEncoding::Windows1252) << "language files are UTF-8";

        const ProfileText texts = ProfileText::parse(file->text);
        QStringList missing;
        for (const LangKey &key : used) {
            // A key is missing when ProfileText gives no value for its section and key.
            if (!texts.value(key.section, key.key))
                missing.append(u"[%1] %2 (%3)"_s.arg(key.section, key.key, key.usedIn));
        }
        // Entries repeat only when one file uses the same key more than once; those collapse into
        // one line.
        missing.removeDuplicates();
        EXPECT_TRUE(missing.isEmpty()) << language.toStdString() << ".txt lacks:\n"
                                       << missing.join(u'\n').toStdString();
    }
}

// The reader keeps the first of two equal keys, so a second one, with its
// text meant for another window, would be shown nowhere.
TEST(LangKeys, NoKeyStandsTwiceInASection)
{
    for (const QString &language : {u"English"_s, u"Francais"_s}) {
        SCOPED_TRACE(language.toStdString());
        const Result<DecodedText> file =
            readTextFile(sourcePath(u"resources/lang/"_s) + language + u".txt"_s);
        ASSERT_TRUE(file) << file.error().toStdString();
        QString section;
        QSet<QString> seen;
        QStringList twice;
        // Lines starting with '[' set the section. Only lines starting with '<' that hold '='
        // count as keys, each key being the text before the first '=' joined to the section, so
        // equal keys in different sections do not clash.
        for (const QString &line : file->text.split(u'\n')) {
            if (line.startsWith(u'['))
                section = line.trimmed();
            if (!line.startsWith(u'<') || !line.contains(u'='))
                continue;
            const QString key = section + line.left(line.indexOf(u'='));
            if (seen.contains(key))
                twice.append(key);
            seen.insert(key);
        }
        EXPECT_TRUE(twice.isEmpty()) << twice.join(u'\n').toStdString();
    }
}

// The French texts and help call a tune "air"; a "morceau" here and there
// reads as something else.
TEST(LangKeys, FrenchCallsATuneAnAirEverywhere)
{
    QStringList files{sourcePath(u"resources/lang/Francais.txt"_s)};
    QDirIterator help(sourcePath(u"resources/help/Francais"_s), {u"*.html"_s}, QDir::Files);
    while (help.hasNext())
        files.append(help.next());
    // Matches "morceau" or "morceaux" as a whole word, in any case.
    const QRegularExpression morceau(u"\\bmorceaux?\\b"_s, QRegularExpression::CaseInsensitiveOption);
    for (const QString &path : std::as_const(files)) {
        SCOPED_TRACE(path.toStdString());
        const Result<DecodedText> file = readTextFile(path);
        ASSERT_TRUE(file) << file.error().toStdString();
        QStringList lines = file->text.split(u'\n');
        // Only the offending lines are kept, so the failure message lists them.
        lines.removeIf([&](const QString &line) { return !line.contains(morceau); });
        EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
    }
}
