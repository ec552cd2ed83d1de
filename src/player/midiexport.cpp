/*
 * Exports ABC to MIDI through the abc2midi tool. ExportToMidi classifies the source as a tune, a
 * file or plain text, and asks for a target unless one is given. It then gathers the text: a tune
 * gets its file's Q: tempo, while files and text get their X: numbers rewritten as 1..n. The text
 * is written into an emptied cache folder, and abc2midi runs there while the export waits for the
 * expected output. The files it made are written over their targets and deleted from the folder.
 * The result is abc2midi's log plus the moves; most failures show their message and return an
 * empty string.
 */
#include "player/midiexport.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/newfilename.h"
#include "app/prompter.h"
#include "app/toolcommand.h"
#include "app/waitfordispo.h"
#include "library/library.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "player/abc2midioutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace {
const QString kCrLf = u"\r\n"_s;
const QString kContext = u"ExportToMidi"_s;
const QString kAbcFile = u"tmp_mid.abc"_s;
const QString kTuneMidiFile = u"tmp_mid.mid"_s;
// The limit given to WaitForDispo for the expected file to appear.
constexpr int kWaitLimitMs = 6000;
constexpr int kTitleLength = 20;
constexpr int kErrorLineCount = 5;

// abc2midi names the file of a file's tune after its X: number.
QString numberedMidiFile(int number)
{
    // Tune 3 gives "tmp_mid3.mid".
    return u"tmp_mid%1.mid"_s.arg(number);
}

QString msg(const QString &key)
{
    return GetLangString(u"Msg"_s, key);
}

// The export's own folder in the cache: nothing else is ever deleted.
QString exportFolder()
{
    return gDirUser + u"/user/cache/midiexport"_s;
}

Status emptyExportFolder()
{
    const QString folder = exportFolder();
    // Deletes the folder and then checks that it is really empty, so a file left by an earlier
    // export can't pass as new output.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder) || !QDir(folder).isEmpty())
        return Failure{u"The working folder %1 could not be emptied."_s.arg(QDir::toNativeSeparators(folder))};
    return {};
}

void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The new file is copied beside the target and renamed over it only once
// complete, so a target on another file system that fills up half-way keeps
// its old bytes.
Status moveInto(const QString &made, const QByteArray &bytes, const QString &target)
{
    // The file in the cache is removed only after the target was written; on failure it stays
    // where it is.
    const Status written = writeFileAtomically(target, bytes);
    if (written)
        QFile::remove(made);
    return written;
}

QString logText(const QByteArray &standardOutput)
{
    QString text;
    const QStringList lines = QString::fromLocal8Bit(standardOutput).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A trailing newline leaves an empty last piece, which is dropped so the log gains no
        // extra line.
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break;
        // Each line ends in CR LF, whether abc2midi wrote LF or CR LF.
        text += QString(lines[i]).remove(u'\r') + kCrLf;
    }
    return text;
}

QString firstLines(const QString &text)
{
    // Only the first five log lines go into an error report.
    return text.split(kCrLf).mid(0, kErrorLineCount).join(kCrLf).trimmed();
}

QString insertTempoLine(const QString &tuneText, int tempo)
{
    QString text = tuneText;
    const qsizetype lineEnd = text.indexOf(kCrLf);
    // The Q: line goes right after the first line. A tempo of 0, or text with no CR LF, leaves the
    // text as it is.
    if (tempo > 0 && lineEnd >= 0)
        text.insert(lineEnd + 2, u"Q:"_s + QString::number(tempo) + kCrLf);
    return text;
}
} // namespace

MidiExport::MidiExport(const Library &library, MidiSaveDialog &dialog, QString editorText)
    : m_library(library), m_dialog(dialog), m_editorText(std::move(editorText))
{
}

QString MidiExport::ExportToMidi(const QString &source, const QString &givenOutFile)
{
    const Kind kind = exportSourceKind(source);
    if (kind == Kind::Empty)
        return {};
    // A given target skips the dialog.
    const std::optional<QString> outFile = givenOutFile.isEmpty() ? chooseTarget(kind, source) : givenOutFile;
    if (!outFile)
        return {};
    std::optional<QString> text = textToConvert(kind, source);
    if (!text)
        return {};
    int tuneCount = 1;
    // Files and text are renumbered so that abc2midi's output names run from 1 to tuneCount. A
    // single tune is not renumbered and gets an explicit output name instead.
    if (kind != Kind::Tune)
        text = renumberTunes(*text, tuneCount);
    const QString folder = exportFolder();
    Status written = emptyExportFolder();
    if (written)
        written = writeTextFile(folder + u'/' + kAbcFile, *text + kCrLf, TextEncoding::Utf8);
    if (!written) {
        Prompter::instance().errorReport(kContext, written.error());
        return {};
    }

    QStringList arguments{kAbcFile};
    // Only a single tune gets the user's abc2midi options and the output name. A run of several
    // tunes relies on abc2midi naming each file after its X: number.
    if (kind == Kind::Tune)
        arguments << splitToolOptions(gCmdAbc2midi) << kTuneMidiFile;
    // The run waits for tune 1's file, which renumbering ensures exists as a number.
    const QString expected = kind == Kind::Tune ? kTuneMidiFile : numberedMidiFile(1);
    const ToolOutcome outcome = WaitForDispo({gToolAbc2midi, arguments, folder}, expected, kWaitLimitMs);
    using Outcome = ToolOutcome::Status;
    if (outcome.status == Outcome::TimedOut || outcome.status == Outcome::Cancelled) {
        warn(outcome.text);
        // After a timeout or a cancel, the tool's message is both shown and returned as the
        // result.
        return outcome.text;
    }
    if (outcome.status == Outcome::StartFailed) {
        Prompter::instance().errorReport(kContext, outcome.text);
        return kTimeoutText;
    }

    QString result = logText(outcome.standardOutput);
    if (kind == Kind::Tune) {
        // withMidiExtension turns "song" into "song.mid" but leaves "SONG.MID" as it is.
        const QString moved = moveTuneFile(folder, withMidiExtension(*outFile), outcome);
        if (!moved.isEmpty()) {
            // A failed move is reported together with the head of abc2midi's log.
            Prompter::instance().errorReport(kContext, moved + u"\r\n\r\n"_s + firstLines(result));
            return {};
        }
    } else {
        const std::optional<QString> moves = moveNumberedFiles(folder, *outFile, tuneCount, outcome);
        if (!moves)
            return {};
        result += *moves;
    }
    return u"* * * Return message from abc2midi * * *"_s + kCrLf + result;
}

std::optional<QString> MidiExport::chooseTarget(Kind kind, const QString &source)
{
    // The start folder comes from exportStartFolder with this setting, the last export folder and
    // dirDef. The same setting later decides what gLastExportDir becomes.
    const QString keepFolder = generalSetting(u"keepLastExportDir"_s, u"1"_s);
    const QString folder = exportStartFolder(keepFolder, gLastExportDir, generalSetting(u"dirDef"_s, {}));
    QString proposed;
    if (kind == Kind::Tune)
        proposed = proposedTuneMidiName(m_editorText);
    else if (kind == Kind::File)
        if (const Result<QString> path = m_library.GetPathFile(source))
            proposed = proposedFileMidiName(*path);
    // Text exports, and tunes or files that yield no name, fall back to a new NewMidiFile name in
    // that folder.
    if (proposed.isEmpty())
        proposed = GetNewFileName(u"NewMidiFile"_s, u"mid"_s, folder) + u".mid"_s;
    const QString title = kind == Kind::Tune   ? msg(u"<exportTuneMidi>"_s)
                          : kind == Kind::File ? msg(u"<exportFileMidi>"_s)
                                               : msg(u"<exportAbcMidi>"_s);
    const std::optional<QString> chosen = m_dialog.chooseMidiFile(title, proposed, folder);
    if (!chosen)
        return std::nullopt;
    gLastExportDir = lastExportFolderAfter(keepFolder, *chosen);
    return chosen;
}

std::optional<QString> MidiExport::textToConvert(Kind kind, const QString &source) const
{
    if (kind == Kind::Text)
        return source;
    if (kind == Kind::File) {
        const Result<QString> file = m_library.GetStringFile(source, false, true);
        if (!file) {
            Prompter::instance().errorReport(kContext, file.error());
            return std::nullopt;
        }
        return *file;
    }
    const Result<QString> tune = m_library.GetStringTune(source, true, 0);
    const Result<QString> fileKey = Library::GetKFile(source);
    // Both the tune's text and its file key must be found. When both fail, the tune's error is the
    // one shown.
    if (!tune || !fileKey) {
        Prompter::instance().errorReport(kContext, tune ? fileKey.error() : tune.error());
        return std::nullopt;
    }
    // The file header's tempo is inserted, so the tune alone plays at its file's Q: speed.
    return insertTempoLine(*tune, GetFileTempo(m_library, *fileKey));
}

// Empty when the tune's file is in place, else why it is not.
QString MidiExport::moveTuneFile(const QString &folder, const QString &outFile, const ToolOutcome &run) const
{
    const QString made = folder + u'/' + kTuneMidiFile;
    if (!QFileInfo::exists(made))
        return u"abc2midi made no MIDI file of this tune."_s;
    const Result<QByteArray> midi = readAbc2midiOutput(run, made);
    if (!midi)
        return midi.error();
    // A read-only target stops the move before anything is written.
    if (const Status writable = refuseReadOnlyTarget(outFile); !writable)
        return writable.error();
    return moveInto(made, *midi, outFile).error();
}

// Tune n's file (abc2midi names it after X:n) becomes target n, once every
// file is whole. A read-only target stops the export; the files moved
// before it stay.
std::optional<QString> MidiExport::moveNumberedFiles(const QString &folder, const QString &outFile, int tuneCount,
                                                     const ToolOutcome &run) const
{
    // Every made file is read before any target is touched, so a failed read stops the export with
    // no target changed.
    const std::optional<std::map<int, QByteArray>> midiFiles = numberedMidiFiles(folder, tuneCount, run);
    if (!midiFiles)
        return std::nullopt;
    QString moves;
    // std::map walks the tune numbers in ascending order.
    for (const auto &[number, midi] : *midiFiles) {
        const QString made = folder + u'/' + numberedMidiFile(number);
        const QString target = numberedMidiTarget(outFile, number);
        // A read-only target is a warning, not an error report, and stops the loop here; earlier
        // targets are already replaced.
        if (const Status writable = refuseReadOnlyTarget(target); !writable) {
            warn(writable.error());
            return std::nullopt;
        }
        if (const Status replaced = moveInto(made, midi, target); !replaced) {
            Prompter::instance().errorReport(kContext, replaced.error());
            return std::nullopt;
        }
        // Each move adds a Deleting line and a Writing line to the log that ExportToMidi returns.
        moves += kCrLf + u"Deleting "_s + nativePath(made) + kCrLf + u"Writing "_s + nativePath(target);
    }
    return moves;
}

// abc2midi's file of each tune that has one, by tune number; nothing, the
// failure shown, when the run or any of them failed.
std::optional<std::map<int, QByteArray>> MidiExport::numberedMidiFiles(const QString &folder, int tuneCount,
                                                                       const ToolOutcome &run) const
{
    std::map<int, QByteArray> midiFiles;
    for (int number = 1; number <= tuneCount; ++number) {
        const QString made = folder + u'/' + numberedMidiFile(number);
        // A tune that abc2midi made no file of is skipped, not treated as a failure.
        if (!QFileInfo::exists(made))
            continue;
        const Result<QByteArray> midi = readAbc2midiOutput(run, made);
        if (!midi) {
            Prompter::instance().errorReport(kContext, midi.error());
            return std::nullopt;
        }
        midiFiles[number] = *midi;
    }
    return midiFiles;
}

QString proposedTuneMidiName(QStringView editorText)
{
    // The first "T:" anywhere in the text is taken. The 20 characters after it, cut at a line end,
    // become the name.
    const qsizetype title = editorText.indexOf(u"T:");
    if (title < 0)
        return {};
    QString name = editorText.mid(title + 2, kTitleLength).toString();
    // CR LF is tried first, then a lone CR, then LF; the first kind that occurs in the name cuts
    // it.
    for (const QString &lineEnd : {kCrLf, u"\r"_s, u"\n"_s}) {
        if (const qsizetype end = name.indexOf(lineEnd); end >= 0) {
            name.truncate(end);
            break;
        }
    }
    name += u".mid"_s;
    // Characters forbidden in Windows file names become underscores: "T:A/B" proposes "A_B.mid".
    static const QRegularExpression forbidden(uR"([\\/?*:<>|"])"_s);
    return name.replace(forbidden, u"_"_s);
}

QString proposedFileMidiName(const QString &filePath)
{
    // "<new>" is taken as a file with no path, so no name is proposed.
    if (filePath.isEmpty() || filePath == u"<new>")
        return {};
    const QString name = QFileInfo(filePath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // "reels.abc" gives "reels.mid", and "reels" also gives "reels.mid".
    return dot < 0 ? name + u".mid"_s : name.left(dot + 1) + u"mid"_s;
}

QString withMidiExtension(const QString &path)
{
    return path.endsWith(u".mid"_s, Qt::CaseInsensitive) ? path : path + u".mid"_s;
}

QString numberedMidiTarget(const QString &outFile, int number)
{
    const QString file = withMidiExtension(outFile);
    const qsizetype extension = file.size() - 4;
    // The number goes before the last four characters, the extension: "out.mid" with tune 2 gives
    // "out2.mid".
    return file.left(extension) + QString::number(number) + file.mid(extension);
}

QString renumberTunes(const QString &text, int &count)
{
    // Matches a whole line from its start, leading spaces or tabs included, when its first other
    // characters are "X:".
    static const QRegularExpression referenceLine(u"^[ \\t]*X:[^\\r\\n]*"_s, QRegularExpression::MultilineOption);
    QString renumbered;
    count = 0;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : referenceLine.globalMatch(text)) {
        renumbered += QStringView(text).mid(copied, match.capturedStart() - copied);
        // The n-th X: line becomes "X:n", and count ends as the number of lines replaced; text
        // with none leaves count at 0.
        renumbered += u"X:"_s + QString::number(++count);
        copied = match.capturedEnd();
    }
    return renumbered + text.mid(copied);
}

int GetFileTempo(const Library &library, const QString &fileKey)
{
    const LibraryNode *file = library.store().node(fileKey);
    // The file node's first child holds its header lines.
    const LibraryNode *header = file ? file->firstChild() : nullptr;
    for (int row = 0; header && row < header->childCount(); ++row) {
        const QString &line = header->child(row)->text;
        // The first line starting with "Q:" decides; any later ones are ignored.
        if (!line.startsWith(u"Q:"_s))
            continue;
        const QString value = line.mid(2);
        const qsizetype equals = value.indexOf(u'=');
        // "Q:1/4=120" gives 120, and "Q:100" gives 100.
        return int(roundHalfEven(Val(equals < 0 ? value : value.mid(equals + 1))));
    }
    // No header or no Q: line gives 0, which insertTempoLine treats as no tempo.
    return 0;
}
