/*
 * Tests that a file opened through the opener and saved in place keeps its blocks, directives and
 * free text, never begins with a byte-order mark, and saves the same bytes a second time.
 * openSaveAndClose writes nothing itself: it opens the file on disk, saves it, reads the bytes
 * back, counts the tunes under the body node and drops the file from the library, so each call
 * starts fresh. holdsInOrder checks the saved lines against each case's run and against the lines
 * untouchableLines takes from the input. A second fixture edits an open file, changes it on disk,
 * then saves or closes it.
 */
#include "filesfixture.h"

#include "app/trimspaces.h"
#include "library/abclines.h"
#include "library/fileopener.h"
#include "library/libraryopentarget.h"
#include "toolcheck.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <functional>

namespace {

// One round-trip case: the input bytes, the tune count expected after each of two opens, and a run
// of lines the CRLF-split saved file must hold one after another.
struct OpenSaveCase
{
    // Label printed by SCOPED_TRACE with any failure of this case.
    const char *why;
    QByteArray file;
    // Compared with the children of the file's body node after the first and after the second
    // open.
    int tunes;
    // A "" at the end of the run matches the empty piece left after the file's final CRLF, so it
    // also says the last line ends with a line end.
    QStringList saved;   // lines that follow one another in the saved file
};

// The byte-order-mark cases hold the mark as raw UTF-8 bytes; the Windows-1252 case holds a byte
// that is not valid UTF-8 on its own. The ":: on the last line" case has no final line feed.
const OpenSaveCase kOpenSaveCases[] = {
    {"a block before the music takes no key line", "X:1\nT:Loop\n%%beginps\n{ } loop\n%%endps\nK:C\nCDEF|\n", 1,
     {"T:Loop", "%%beginps", "{ } loop", "%%endps", "K:C", "CDEF|"}},
    {"the added key line comes after the block", "X:1\nT:Loop\n%%beginps\n{ } loop\n%%endps\nCDEF|\n", 1,
     {"T:Loop", "%%beginps", "{ } loop", "%%endps", "K:C", "CDEF|"}},
    {"a block in a tune keeps :|: and X:", "X:1\nT:t\nK:C\nabc|\n%%beginps\n(:|:) show\nX:2 pop\n%%endps\nd:|:e|\n", 1,
     {"abc|", "%%beginps", "(:|:) show", "X:2 pop", "%%endps", "d:||:e|"}},
    {"X: in a header block starts no tune", "%%beginps\nX:1 pop\n%%endps\nX:1\nT:t\nK:C\nabc\n", 1,
     {"%%beginps", "X:1 pop", "%%endps"}},
    {":: before a directive", "X:1\nT:t\nK:C\nabc def::\n%%MIDI program 1\nfed cba|\n", 1,
     {"abc def:|", "%%MIDI program 1", "|:fed cba|"}},
    {":: before a block", "X:1\nT:t\nK:C\nabc::\n%%beginps\n/x 1 def\n%%endps\ndef|\nX:2\nT:u\nK:C\nabc\n", 2,
     {"abc:|", "%%beginps", "/x 1 def", "%%endps", "|:def|"}},
    {":: before a comment", "X:1\nT:t\nK:C\nabc::\n% second time\ndef|\n", 1, {"abc:|", "% second time", "|:def|"}},
    {":: before a field line", "X:1\nT:t\nK:C\nabc::\nP:B\ndef|\n", 1, {"abc:|", "P:B", "|:def|"}},
    {":: with blanks after it", "X:1\nT:t\nK:C\nabc::   \ndef|\n", 1, {"abc:|", "|:def|"}},
    {"lone colons make new double repeats", "X:1\nT:t\nK:C\nabc::\n:\n:\ndef|\n", 1,
     {"abc:|", "|:|", "|:|", "|:def|"}},
    {":: on the last line stays", "X:1\nT:t\nK:C\nabc::", 1, {"abc::"}},
    {"an empty line ends a / line's join: the line after it is free text",
     "X:1\nT:Slash\nM:4/4\nL:1/8\nK:C\nCDEF G4\n\n/2 c\n", 1, {"K:C", "CDEF G4", "", "/2 c", ""}},
    {"so it is between two tunes", "X:1\nT:t\nK:C\nCDEF G4\n\n/ end of the tunes /\nX:2\nT:u\nK:C\nabc\n", 2,
     {"CDEF G4", "", "/ end of the tunes /", "", "X:2"}},
    {"an empty line ends a field's continuation: the text after it is free text",
     "X:1\nT:t\nK:C\nabc|\nN:note \\\n\nThanks for playing these tunes\n", 1,
     {"abc|", "N:note \\", "", "Thanks for playing these tunes", ""}},
    {"prose after a tune keeps its spaced bars and double repeats",
     "X:1\nT:t\nK:C\nabc|\n\nPlay A part | | then B ::\nend\n", 1, {"abc|", "", "Play A part | | then B ::", "end", ""}},
    {"an empty P: stays in the header: no key line comes before the tune's own",
     "X:1\nT:t\nP:\nM:4/4\nL:1/8\nK:D\nDEFG A2 A2|\n", 1,
     {"X:1", "T:t", "P:", "M:4/4", "L:1/8", "K:D", "DEFG A2 A2|", ""}},
    {"so does one of a tab", "X:1\nT:t\nP:\t\nM:4/4\nL:1/8\nK:D\nDEFG A2 A2|\n", 1,
     {"X:1", "T:t", "P:\t", "M:4/4", "L:1/8", "K:D", "DEFG A2 A2|", ""}},
    {"and one of a comment", "X:1\nT:t\nP: %\nM:4/4\nL:1/8\nK:D\nDEFG A2 A2|\n", 1,
     {"X:1", "T:t", "P: %", "M:4/4", "L:1/8", "K:D", "DEFG A2 A2|", ""}},
    {"a line that is no field before the tune's K: stays in the header",
     "X:1\nT:t\nM:4/4\n  a stray text line\nK:G\nGABc d2 d2|\n", 1,
     {"X:1", "T:t", "M:4/4", "a stray text line", "K:G", "GABc d2 d2|", ""}},
    {"a |: carried in a header passes over an empty key line: the text before it stays header text",
     "X:1\nT:t\nNotes on bars 3 and 4 ::\n|:P:AB\nK:\nabc|\n", 1,
     {"X:1", "T:t", "Notes on bars 3 and 4 ::", "P:AB", "K:", "|:abc|", ""}},
    {"a |: passes over an empty field: after a field left open it would be that field's text",
     "X:1\nT:t\n|:N:note \\\nP:\n\n|:W:words\n", 1, {"N:note \\", "P:", "W:words", "K:C", "|:", ""}},
    {"before the first tune / joins the music line above empty lines, which the header does not keep",
     "Tunes of mine\n\n/ part one /\nX:1\nT:t\nK:C\nabc|\n", 1, {"Tunes of mine/ part one /"}},
    {"a PostScript block that the library reads as lines keeps its |: in the opening's reading too",
     "X:1\nT:t\nN bars ::\n%%beginpsx\n|:K:G\n%%endps\nabc|\n", 1,
     {"K:C", "N bars :|", "%%beginpsx", "|:K:G", "%%endps", "|:abc|"}},
    {"a byte-order mark where a second file was joined on",
     "X:1\nT:First\nK:C\nC|\n\n\xef\xbb\xbfX:2\nT:Second\nK:G\nG|\n", 2, {"X:2", "T:Second", "K:G", "G|"}},
    {"a byte-order mark on the first filled line", "\n\xef\xbb\xbfX:1\nT:First\nK:C\nC|\n", 1,
     {"X:1", "T:First"}},
    {"a byte-order mark in a Windows-1252 file", "X:1\nT:Caf\xe9\nK:C\nC|\n\n\xef\xbb\xbfX:2\nT:Second\nK:G\nG|\n", 2,
     {"X:2", "T:Second", "K:G", "G|"}},
    {"a line after a field ending with \\ continues the field",
     "X:1\nT:t\nN:first half of a note \\\nsecond half of the note.\nM:4/4\nL:1/8\nK:G\nGABc dBAG|\n", 1,
     {"T:t", "N:first half of a note \\", "second half of the note.", "M:4/4", "L:1/8", "K:G", "GABc dBAG|", ""}},
    {"a +: line continues the field", "X:1\nT:t\nN:first half\n+:second half\nM:4/4\nL:1/8\nK:G\nGABc dBAG|\n", 1,
     {"T:t", "N:first half", "+:second half", "M:4/4", "L:1/8", "K:G", "GABc dBAG|", ""}},
    {"a missing key goes after the continued field", "X:1\nT:t\nN:first half \\\nsecond half.\nGABc|\n", 1,
     {"T:t", "N:first half \\", "second half.", "K:C", "GABc|", ""}},
    {"an X: line ending with \\ continues nothing: the missing title goes after it", "X:1 \\\ncd:|:\nef|\n", 1,
     {"K:C", "cd:|", "|:ef|", ""}},
    {"a field keeps its double repeat", "X:1\nT:Reel ::\nI: :: ::\nK:C\nabc|\n", 1,
     {"T:Reel ::", "I: :: ::", "K:C", "abc|", ""}},
    {"an X: line ending in :: keeps it", "X: :\nT:t\nK:C\nCDEF|\n", 1, {"X::", "T:t", "K:C", "CDEF|", ""}},
    {"/ never joins a field behind |:", "X:1\nT:Slash\nM:4/4\nL:1/8\nK:C\nCDEF G4|\n|:P:B\n/2 c\n", 1,
     {"CDEF G4|", "P:B", "|:/2 c", ""}},
    {"/ never joins a field ending with ::", "X:1\nT:t\nK:C\nCDEF G4|\nN:twice ::\n\n/2 c\n", 1,
     {"CDEF G4|", "N:twice ::", "", "/2 c", ""}},
    {"a field of colons, an empty line and /", "X:1\nT:t\nK:C\nabc|\nI::\n\n/\n", 1, {"abc|", "I::", "", "/", ""}},
    {"|: moved off a field stays in the tune before its empty line", "X:1\nT:t\nK:C\nCDEF G4|\n|:P:B\n\n/2 c\n", 1,
     {"CDEF G4|", "P:B", "|:", "", "/2 c", ""}},
    {"free text after a tune's empty line stays apart from the tune",
     "X:1\nT:t\nK:C\nabc|\n\nThanks for playing these tunes\n\nX:2\nT:u\nK:C\ndef|\n\n0\n", 2,
     {"abc|", "", "Thanks for playing these tunes", "", "X:2", "T:u", "K:C", "def|", "", "0", "", ""}},
    {"a / line after the tune's empty line stays free text with the text after it",
     "X:1\nT:t\nK:C\nCDEF G4\n\n/2 c\nThanks for playing these tunes\n", 1,
     {"CDEF G4", "", "/2 c", "Thanks for playing these tunes", ""}},
    {"spaced bars join on music lines only",
     "X:1\nT:t\nI: :| ||\nK:C\nab| |c\nw: | | ha ha\n% a comment | | kept?\n", 1,
     {"I: :| ||", "K:C", "ab||c", "w: | | ha ha", "% a comment | | kept?", ""}},
    {"overlapping repeat signs", "X:1\nT:t\nK:C\nab:|:|:cd|\nabcd efga:|:|:|:\ncd|\n", 1,
     {"ab:||:||:cd|", "abcd efga:||:||:|", "|:cd|", ""}},
};

// True when needles are found in lines in their order, each whole.
bool holdsInOrder(const QStringList &lines, const QStringList &needles, bool consecutive)
{
    // at is one past the last match, so each needle is looked for only after the one before it.
    qsizetype at = 0;
    for (qsizetype n = 0; n < needles.size(); ++n) {
        if (consecutive && n > 0) {
            if (lines.value(at) != needles[n])
                return false;
        } else {
            // Loose mode lets other lines stand between matches, but never matches a needle before
            // the previous one.
            while (at < lines.size() && lines[at] != needles[n])
                ++at;
            if (at == lines.size())
                return false;
        }
        ++at;
    }
    // An empty needle list holds for any lines.
    return true;
}

// The directive lines and the block lines of a file, trimmed.
QStringList untouchableLines(const QByteArray &file)
{
    // Split on LF to match the table's input bytes; the caller splits the saved text on CRLF.
    const QStringList lines = QString::fromUtf8(file).split(u'\n');
    // blocks is read with the same index as lines, one entry per line.
    const QList<BlockLine> blocks = blockLinesOf(lines);
    QStringList kept;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = trimSpaces(lines[i]);
        // Keeps each line inside a block and each directive line; trimming lets a line still match
        // when the saver drops its outer spaces, as with "  a stray text line".
        if (blocks[i] != BlockLine::Outside || line.startsWith(u"%%"))
            kept.append(line);
    }
    return kept;
}

} // namespace

// Files opened through the opener, as every open command does, saved in
// place, closed and opened again.
class OpenSaveTest : public FilesTest
{
protected:
    // What one open and save leaves. tunes stays -1 when the open fails, which shows up as a
    // mismatch against any count in the table.
    struct Saved
    {
        QByteArray bytes;
        int tunes = -1;
    };

    Saved openSaveAndClose(const QString &file)
    {
        // An empty key means the open failed; the texts the program showed are printed with the
        // failure.
        const QString key = opener.FichierOuvrir(file, false, true, false);
        EXPECT_FALSE(key.isEmpty()) << shownTexts().join("\n").toStdString();
        if (key.isEmpty())
            return {};
        // Saved in place, so the next open reads exactly these bytes.
        EXPECT_TRUE(saver.FichierEnregistrer(key, FileSaver::Save)) << shownTexts().join("\n").toStdString();
        // The tune count is read here, while the file is still in the library.
        const Saved saved{readBytes(file), node(key + "_bdyFile")->childCount()};
        // Dropping the file's node lets the next call open the saved bytes afresh.
        library.store().remove(node(key));
        return saved;
    }

    // Declared before opener, and members are built in declaration order, so target exists when
    // opener is built from it.
    LibraryOpenTarget target{library, recents};
    FileOpener opener{target};
};

TEST_F(OpenSaveTest, BlocksAndDirectivesSurviveAndASecondRoundChangesNothing)
{
    // Every case uses the same path; each openSaveAndClose removes its node, so no case sees the
    // one before.
    for (const OpenSaveCase &c : kOpenSaveCases) {
        SCOPED_TRACE(c.why);
        writeBytes(path("tunes.abc"), c.file);
        const Saved once = openSaveAndClose(path("tunes.abc"));
        // The second round opens the first save's output, showing whether saving reaches a fixed
        // form.
        const Saved twice = openSaveAndClose(path("tunes.abc"));
        // Saved files use CRLF, so this split leaves an empty last piece after the final line end.
        const QStringList lines = QString::fromUtf8(once.bytes).split("\r\n");
        EXPECT_EQ(once.tunes, c.tunes);
        EXPECT_EQ(twice.tunes, c.tunes);
        EXPECT_TRUE(holdsInOrder(lines, c.saved, true)) << once.bytes.toStdString();
        // Loose order: every directive and block line of the input must survive, in input order,
        // whatever the saver puts around them.
        EXPECT_TRUE(holdsInOrder(lines, untouchableLines(c.file), false)) << once.bytes.toStdString();
        // Any reshaping the first save does must already be final, or the second save would
        // differ.
        EXPECT_EQ(twice.bytes.toStdString(), once.bytes.toStdString());
        // Searches the whole output, so a mark from the middle of a joined input is caught as well
        // as one at the start.
        EXPECT_FALSE(once.bytes.contains("\xef\xbb\xbf")) << "no file begins with a byte-order mark";
    }
    // Checked once after all cases: no case may have shown any text.
    EXPECT_EQ(shownTexts(), QStringList());
}

// Free text after a tune and text in a tune's header are no music: the
// saved file reads to abcm2ps and abc2midi as the file did.
TEST_F(OpenSaveTest, FreeTextAndHeaderTextGiveTheToolsNothingNew)
{
    const QByteArray file = "X:1\nT:Thanks\nM:4/4\nL:1/8\nK:G\nGABc dBAG|\n\nThanks for playing these tunes\n\n"
                            "X:2\nT:Last\nM:3/4\nL:1/8\nK:D\nd2 fd A2|\n\n0\n\n"
                            "X:3\nT:Twice\nM:4/4\nL:1/8\nK:G\nGABc dBAG::\n\nThanks for playing these tunes\n\n"
                            "X:4\nT:Part\nM:4/4\nL:1/8\nK:G\nGABc dBAG|\n|:P:B\n\nThanks for playing these tunes\n\n"
                            "X:5\nT:Note\nM:4/4\nL:1/8\nK:G\nGABc dBAG|\nN:note \\\n\nThanks for playing these tunes\n\n"
                            "X:6\nT:Words\nM:4/4\nL:1/8\nK:G\nGABc dBAG|\nw:la la la la la la la \\\n\nThanks for playing\n"
                            "W:words \\\n\nThanks for playing these tunes\n\n"
                            "X:7\nT:Slash\nM:4/4\nL:1/8\nK:G\nGABc dBAG|\n\n/ end of the tunes /\n"
                            "X:8\nT:Prose\nM:4/4\nL:1/8\nK:G\nGABc dBAG|\n\nPlay A part | | then B ::\nand end\n\n"
                            "X:9\nT:Stray\nM:4/4\n  a stray text line\nN bars 13 and 21 are |f2ed|\nK:G\nGABc d2 d2|\n\n"
                            "/ end of the tunes /\n"
                            "X:10\nT:Sung twice\nM:4/4\nL:1/8\nK:G\nGABc dBAG::\nw:la la la la la la la la \\\n\n"
                            "Thanks for playing these tunes\n\n"
                            "X:11\nT:Tabbed\nM:4/4\nL:1/8\nK:G\nGABc dBAG::\n% c\n\t\nThanks for playing these tunes\n\n"
                            "X:12\nT:Tabbed slash\nM:4/4\nL:1/8\nK:G\nGABc dBAG|\n\t\n/ end of the tunes /\n";
    writeBytes(path("tunes.abc"), file);
    const Saved saved = openSaveAndClose(path("tunes.abc"));
    // The original and the saved bytes both go through the tools; verdicts[0] is read as the
    // original's and verdicts[1] as the saved file's.
    const QList<ToolVerdict> verdicts = toolVerdicts({{file, true}, {saved.bytes, true}});
    ASSERT_EQ(verdicts.size(), 2);
    // Only messages the saved file gives beyond the original's, and placed in a tune, fail the
    // test.
    EXPECT_EQ(messageLines(newMessages(verdicts[0].messages, verdicts[1].messages, MessagePlace::Tune)), "")
        << saved.bytes.toStdString();
    // An empty list means the tools found no tune that plays differently after the save.
    EXPECT_EQ(playedOtherwise(verdicts[0], verdicts[1]), QList<int>());
}

// Besides every file, each file with the next one joined on, as `cat`
// joins them, the second beginning with a byte-order mark: its tunes must
// not disappear into the last tune of the first.
TEST_F(OpenSaveTest, EveryCorpusFileSavesTheSameBytesTheSecondTime)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList files = copyOfCorpusAbcFiles(path("corpus"));
    ASSERT_GE(files.size(), 40);
    // One joined file: its path, the two files it is made of, and whether the first ends with a
    // line feed, which decides below whether its tune count is checked.
    struct Joined
    {
        QString path, first, second;
        bool firstEndsWithALineEnd;
    };
    QList<Joined> joined;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QByteArray first = readBytes(files[i]);
        // The last file is joined with the first, so each file is once a first part and once a
        // second; with three files the third is joined with the first.
        const QString &second = files[(i + 1) % files.size()];
        joined.append({files[i] + ".joined.abc", files[i], second, first.endsWith('\n')});
        // The mark stands between the two parts as `cat` leaves it when the second file begins
        // with one.
        writeBytes(joined.last().path, first + "\xef\xbb\xbf" + readBytes(second));
    }
    // Plain files and joined files go through the same double round; the counts of both kinds are
    // compared only after all are opened.
    QStringList all = files;
    for (const Joined &file : joined)
        all << file.path;

    QHash<QString, int> tunes;
    for (const QString &file : all) {
        SCOPED_TRACE(file.toStdString());
        const Saved once = openSaveAndClose(file);
        const Saved twice = openSaveAndClose(file);
        // Counted from the first open and keyed by path, for the sum check below.
        tunes[file] = once.tunes;
        EXPECT_EQ(twice.tunes, once.tunes);
        EXPECT_TRUE(twice.bytes == once.bytes) << "first save:\n" << once.bytes.toStdString() << "\nsecond save:\n"
                                               << twice.bytes.toStdString();
    }
    for (const Joined &file : joined) {
        // Only a first part ending in a line feed leaves the mark at the start of a line of its
        // own; other joins are checked only for a stable second save.
        if (!file.firstEndsWithALineEnd)
            continue;
        // The joined file must hold the tunes of both parts, so none of the second part's tunes
        // merged into the first part's last tune.
        EXPECT_EQ(tunes[file.path], tunes[file.first] + tunes[file.second]) << file.path.toStdString();
    }
}

// Files changed on disk while open and modified. The prompter and the Save As dialog answer from
// queued lists, and their shown lists record what the program asked.
class ChangedOnDiskTest : public OpenSaveTest
{
protected:
    static constexpr const char *kRead = "X:1\nT:One\nK:C\nabc\n";
    // kTheirs starts with kRead and adds a tune, so after the change the disk holds other bytes of
    // another size.
    static constexpr const char *kTheirs = "X:1\nT:One\nK:C\nabc\n\nX:2\nT:Theirs\nK:C\ndef\n";

    // Opens the file as it is on disk and edits it.
    QString openEdited(const QByteArray &bytes)
    {
        writeBytes(path("set.abc"), bytes);
        const QString key = opener.FichierOuvrir(path("set.abc"), false, true, false);
        EXPECT_FALSE(key.isEmpty());
        // The added tune's T:Mine line later shows which file on disk holds the program's edit.
        QString tune = "X:3\r\nT:Mine\r\nK:C\r\nabc";
        EXPECT_TRUE(library.AddStringTune(tune, key));
        // Marks the file as having unsaved edits, so save and close treat it as modified.
        closer.SetFlagModifFile(key);
        return key;
    }

    // Opens the file edited, then another program changes it on disk; a
    // Save As is offered copy.abc. The file's key.
    QString openEditedThenChangedOnDisk()
    {
        // Removed first, so copy.abc existing afterwards shows that a Save As took place.
        QFile::remove(path("copy.abc"));
        dialog.shown.clear();
        // The dialog's queued answer; the cases expect it shown only when the change question is
        // answered No.
        dialog.answers = {SaveChoice{path("copy.abc"), 1}};
        prompter->shown.clear();
        const QString key = openEdited(kRead);
        // Written after the open, so the bytes the program read now differ from those on disk.
        writeBytes(path("set.abc"), kTheirs);
        return key;
    }

    static QString question()
    {
        // The expected question: the two message strings with a blank line between; the tests put
        // the file's path and another blank line in front.
        return GetLangString("Msg", "<changedOnDisk>") + "\r\n\r\n" + GetLangString("Msg", "<changedOnDiskAsk>");
    }
};

TEST_F(ChangedOnDiskTest, SavingOverAnotherProgramsChangeAsksFirst)
{
    struct Case
    {
        const char *why;
        Prompter::Answer answer;
        bool saved;
        bool theirsKept;
        bool savedAs;
    };
    // Yes saves over the other change; No saves to copy.abc through the dialog and leaves the
    // other change on disk; Cancel writes nothing, so the save returns false and the file stays
    // modified.
    const Case cases[] = {
        {"Yes writes over it", Prompter::Answer::Yes, true, false, false},
        {"No saves under another name", Prompter::Answer::No, true, true, true},
        {"Cancel saves nothing and the file stays modified", Prompter::Answer::Cancel, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString key = openEditedThenChangedOnDisk();
        // A single answer is queued, for the change question; exactly one question is expected.
        prompter->answers = {c.answer};

        EXPECT_EQ(saver.FichierEnregistrer(key, FileSaver::Save), c.saved);
        ASSERT_EQ(prompter->shown.size(), 1);
        EXPECT_EQ(prompter->shown[0].text, path("set.abc") + "\r\n\r\n" + question());
        EXPECT_EQ(prompter->shown[0].buttons, Prompter::Buttons::YesNoCancel);
        EXPECT_EQ(readBytes(path("set.abc")) == kTheirs, c.theirsKept);
        EXPECT_EQ(dialog.shown.size(), c.savedAs ? 1 : 0);
        EXPECT_EQ(QFile::exists(path("copy.abc")), c.savedAs);
        // The test expects the image fileabc after a save and fileabcm for a file still modified.
        EXPECT_EQ(node(key)->image, c.saved ? "fileabc" : "fileabcm");
        // Removed so that the next case opens set.abc again.
        library.store().remove(node(key));
    }
}

TEST_F(ChangedOnDiskTest, OnlyOtherBytesOnDiskBringTheQuestion)
{
    const QByteArray read = "X:1\nT:One\nK:C\nabc\n";
    struct Case
    {
        const char *why;
        std::function<void(const QString &)> change;
        bool asked;
    };
    // Only the last case changes the content: T:Two has as many bytes as T:One, so the size stays
    // the same. A newer time with the same bytes, or a removed file, brings no question.
    const Case cases[] = {
        {"unchanged", [](const QString &) {}, false},
        {"touched, the same bytes",
         [](const QString &file) {
             QFile touched(file);
             ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
             // Moves the modification time two minutes ahead without writing, so the bytes stay
             // the same.
             touched.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime);
         },
         false},
        {"removed", [](const QString &file) { QFile::remove(file); }, false},
        {"other bytes of the same size", [](const QString &file) { writeBytes(file, "X:1\nT:Two\nK:C\nabc\n"); },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        const QString key = openEdited(read);
        c.change(path("set.abc"));
        // Cancel is queued in case a question comes: then the save returns false. With no question
        // the save succeeds.
        prompter->answers = {Prompter::Answer::Cancel};
        EXPECT_EQ(saver.FichierEnregistrer(key, FileSaver::Save), !c.asked);
        EXPECT_EQ(prompter->shown.size(), c.asked ? 1 : 0);
        library.store().remove(node(key));
    }
}

TEST_F(ChangedOnDiskTest, WhatTheProgramWroteItselfIsNoChange)
{
    const QString key = openEdited("X:1\nT:One\nK:C\nabc\n");
    ASSERT_TRUE(saver.FichierEnregistrer(key, FileSaver::Save));
    // Marked modified again without any other program touching the file, so the second save meets
    // only the bytes the first one wrote.
    closer.SetFlagModifFile(key);
    EXPECT_TRUE(saver.FichierEnregistrer(key, FileSaver::Save));
    // Neither save may have shown a question or any other text.
    EXPECT_EQ(shownTexts(), QStringList());
}

// Closing a modified file writes it as Save does, by either close command:
// over another program's change only after the same question.
TEST_F(ChangedOnDiskTest, ClosingOverAnotherProgramsChangeAsksFirst)
{
    struct Case
    {
        const char *why;
        bool closeAll;
        Prompter::Answer answer;
        bool closed;
        bool theirsKept;
        bool savedAs;
    };
    const Case cases[] = {
        {"Close, Yes writes over it", false, Prompter::Answer::Yes, true, false, false},
        {"Close, No saves under another name", false, Prompter::Answer::No, true, true, true},
        {"Close, Cancel keeps the file open", false, Prompter::Answer::Cancel, false, true, false},
        {"Close all, Yes writes over it", true, Prompter::Answer::Yes, true, false, false},
        {"Close all, No saves under another name", true, Prompter::Answer::No, true, true, true},
        {"Close all, Cancel keeps the file open", true, Prompter::Answer::Cancel, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString key = openEditedThenChangedOnDisk();
        // Yes answers the question about saving the modified file on close; the case's answer then
        // goes to the change question.
        prompter->answers = {Prompter::Answer::Yes, c.answer};
        // Makes this file the current one for the close commands.
        gKFileCur = key;

        if (c.closeAll)
            closer.mnu_closeAll_Click();
        else
            closer.mnu_closeFile_Click();

        ASSERT_EQ(prompter->shown.size(), 2) << "the save question, then the one about the change";
        EXPECT_EQ(prompter->shown[1].text, path("set.abc") + "\r\n\r\n" + question());
        EXPECT_EQ(readBytes(path("set.abc")) == kTheirs, c.theirsKept);
        // T:Mine marks the program's edit: after No it is in copy.abc, after Yes in set.abc, and
        // after Cancel set.abc holds only the other program's bytes.
        EXPECT_EQ(readBytes(path(c.savedAs ? "copy.abc" : "set.abc")).contains("T:Mine"), c.closed);
        EXPECT_EQ(dialog.shown.size(), c.savedAs ? 1 : 0);
        // A closed file has no node left in the library.
        EXPECT_EQ(node(key) == nullptr, c.closed);
        if (!c.closed) {
            EXPECT_EQ(node(key)->image, "fileabcm");
            // Cancel leaves the file open, so it is removed here before the next case opens
            // set.abc again.
            library.store().remove(node(key));
        }
    }
}
