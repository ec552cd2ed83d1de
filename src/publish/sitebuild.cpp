/*
 * Builds a web site from tunes one at a time, driven by zero-delay and pause timers so the event
 * loop runs between steps. start resets the state; startTune writes a tune's ABC copy and PDF;
 * finishTune, after the request's pause, writes its MIDI file and page and schedules the next
 * tune; after the last one a list or file build writes the optional full ABC copy and the index.
 * Every path ends in end, which clears the running flag and emits finished with the outcome;
 * cancellation is checked before each tune and after the last.
 */
#include "publish/sitebuild.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/usernames.h"
#include "core/tooloutcome.h"
#include "library/filenodes.h"
#include "library/library.h"
#include "platform/textfile.h"
#include "score/exportsource.h"
#include "score/printabc.h"
#include "score/scoreworkingtext.h"

#include <QFileInfo>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
const QString kCrLf = u"\r\n"_s;
const QString kContext = u"HtmlMaker"_s;

QString msg(const QString &key)
{
    return GetLangString(u"Msg"_s, key);
}

void critical(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Critical);
}

bool isFilled(const QString &path)
{
    const QFileInfo file(path);
    // An existing but empty file counts as a failed conversion.
    return file.isFile() && file.size() > 0;
}

// Text files of the site are UTF-8, so an ABC copy declares UTF-8 too.
Status writeUtf8(const QString &path, const QString &text)
{
    return writeTextFile(path, text + kCrLf, TextEncoding::Utf8);
}

QString fullCopyNameOfIndex(const QString &indexName)
{
    // "songs.htm" gives "songs.abc"; every ".htm" in the name is replaced.
    return QString(indexName).replace(u".htm"_s, u".abc"_s);
}
} // namespace

SiteBuild::SiteBuild(const Library &library, SiteExports &exports, SiteBuildRequest request)
    : m_library(library), m_exports(exports), m_request(std::move(request)), m_site(m_request.root)
{
}

QStringList SiteBuild::fileTuneKeys(const Library &library, const QString &kFile)
{
    QStringList keys;
    for (const LibraryNode *tune : tuneNodesOf(library.store(), kFile))
        keys.append(tune->key);
    return keys;
}

void SiteBuild::start()
{
    m_cancelled = false;
    m_running = true;
    m_entries.clear();
    m_listCopy.clear();
    m_resultPath.clear();
    m_pageNames = PageNames();
    // The first tune starts from the event loop, so start returns before any work or progress is
    // done.
    QTimer::singleShot(0, this, &SiteBuild::startTune);
}

void SiteBuild::startTune()
{
    if (m_cancelled)
        return end(Outcome::Cancelled);
    // Reached only when the request holds no keys, since finishTune schedules startTune only while
    // tunes remain; an empty build fails.
    if (m_entries.size() >= m_request.tuneKeys.size())
        return end(Outcome::Failed);
    emit progress(int(m_entries.size()), int(m_request.tuneKeys.size()));
    const QString key = m_request.tuneKeys.at(m_entries.size());
    const LibraryNode *tune = m_library.store().node(key);
    if (!tune) {
        Prompter::instance().errorReport(kContext, u"The tune %1 is no longer open."_s.arg(key));
        return tuneFailed();
    }
    const TuneCaption caption = parseTuneCaption(tune->text);
    m_tune = {key, caption, publishedTuneTitle(caption.title, abcSourceFileName(m_library, key), caption.x), {}};
    // writeTuneAbc has already ended the build itself when it returns false.
    if (!writeTuneAbc())
        return;
    if (const std::optional<Outcome> stopped = convertPdf())
        return *stopped == Outcome::Cancelled ? end(Outcome::Cancelled) : tuneFailed();
    QTimer::singleShot(m_request.pauseMs, this, &SiteBuild::finishTune);
}

void SiteBuild::finishTune()
{
    if (const std::optional<Outcome> stopped = convertMidi())
        return *stopped == Outcome::Cancelled ? end(Outcome::Cancelled) : tuneFailed();
    if (!writeTunePage())
        return tuneFailed();
    m_entries.append({m_tune.pageName + u".htm"_s, m_tune.title});
    addToFullCopy();
    // With three keys, startTune is scheduled after the first and second tunes, and the end result
    // is built after the third.
    if (m_entries.size() < m_request.tuneKeys.size())
        return QTimer::singleShot(0, this, &SiteBuild::startTune);
    if (m_request.mode == SiteMode::Tune) {
        // A tune build writes no index and no full copy; its result is the last tune's page.
        m_resultPath = m_site.tunePage(m_tune.pageName);
        return end(Outcome::Built);
    }
    // Cancelled during the last tune: no full copy, no index, as between tunes.
    if (m_cancelled)
        return end(Outcome::Cancelled);
    end(writeIndex() ? Outcome::Built : Outcome::Failed);
}

// A name the file system refuses is asked again until one works or the
// user cancels, which cancels the build.
bool SiteBuild::writeTuneAbc()
{
    const Result<QString> text = m_library.GetStringTune(m_tune.key, true, 0);
    if (!text) {
        Prompter::instance().errorReport(kContext, text.error());
        tuneFailed();
        return false;
    }
    QString name = m_pageNames.claim(TunePageName(m_tune.caption.title, m_tune.caption.x));
    // The loop repeats while the write fails; the answer replaces the name only when its trimmed
    // form passes isAcceptableUserName, otherwise the same name is tried again and the question
    // returns.
    while (!writeUtf8(m_site.tuneAbc(name), withUtf8Charsets(*text))) {
        const std::optional<QString> answer = Prompter::instance().input(msg(u"<wrongRadicHtm>"_s), {}, name);
        if (!answer) {
            end(Outcome::Cancelled);
            return false;
        }
        if (isAcceptableUserName(answer->trimmed()))
            name = m_pageNames.claim(answer->trimmed());
    }
    m_tune.pageName = name;
    return true;
}

// The exports replace a tune's old PDF and MIDI files only with complete
// new ones: a failed conversion keeps what the last build published.
// Nothing when the PDF file was written; Esc during the wait cancels.
std::optional<SiteBuild::Outcome> SiteBuild::convertPdf()
{
    const QString pdf = m_site.tunePdf(m_tune.pageName);
    const QString answer = m_exports.exportPdf(m_tune.key, pdf);
    if (answer == kEscapeText)
        return Outcome::Cancelled;
    // Success needs both an empty answer and a non-empty PDF file, so an export that answers
    // nothing but writes nothing still fails.
    if (answer.isEmpty() && isFilled(pdf))
        return std::nullopt;
    critical(u"ABC>PS>PDF conversion failure"_s + kCrLf + kCrLf + m_tune.key);
    return Outcome::Failed;
}

// Nothing when the MIDI file was written; Esc during the wait cancels. The
// export answers nothing when an error it has shown ended it.
std::optional<SiteBuild::Outcome> SiteBuild::convertMidi()
{
    const QString midi = m_site.tuneMidi(m_tune.pageName);
    const QString answer = m_exports.exportMidi(m_tune.key, midi);
    if (answer == kEscapeText)
        return Outcome::Cancelled;
    // Unlike the PDF export, success here needs a non-empty answer; an empty one or the timeout
    // text fails even when a file was written.
    if (!answer.isEmpty() && answer != kTimeoutText && isFilled(midi))
        return std::nullopt;
    critical(u"ABC>MIDI conversion failure"_s + kCrLf + kCrLf + m_tune.key);
    return Outcome::Failed;
}

bool SiteBuild::writeTunePage()
{
    const LibraryNode *tune = m_library.store().node(m_tune.key);
    TunePageContent content;
    content.title = m_tune.title;
    content.x = m_tune.caption.x;
    content.pageName = m_tune.pageName;
    // A tune build's page has no back link; list and file pages link to the index page.
    content.backLink = m_request.mode == SiteMode::Tune ? QString() : m_request.indexName;
    // A tune that has left the store since the build began still gets a page, with no fields.
    content.fields = pageFields(m_request.fieldBoxes, tune ? headerLinesOf(*tune) : QStringList());
    content.footer = m_request.footer;
    return writePage(m_site.tunePage(m_tune.pageName), tunePageText(content));
}

void SiteBuild::addToFullCopy()
{
    if (m_request.mode != SiteMode::List || !m_request.fullCopy)
        return;
    // Called after the tune's entry is appended, so the first tune passes 1, the second 2; a tune
    // whose text cannot be made is left out silently.
    const Result<QString> text = m_library.GetStringTune(m_tune.key, true, int(m_entries.size()));
    if (text)
        m_listCopy.append(*text + kCrLf);
}

// A file's copy is named after the file; a list's, or a file never saved,
// after the index page.
bool SiteBuild::writeFullCopy(std::optional<QString> &name)
{
    // The index-based name is set first, so it stands when the file's path is missing or "<new>".
    name = fullCopyNameOfIndex(m_request.indexName);
    if (m_request.mode == SiteMode::List)
        return writePage(m_site.fullCopy(*name), withUtf8Charsets(u"%abc"_s + kCrLf + gCreatorLine + kCrLf + kCrLf
                                                                   + m_listCopy.join(QString())));
    const Result<QString> text = m_library.GetStringFile(m_request.fileKey, false, true);
    if (!text) {
        Prompter::instance().errorReport(kContext, text.error());
        return false;
    }
    if (const Result<QString> path = m_library.GetPathFile(m_request.fileKey); path && *path != u"<new>")
        name = QFileInfo(*path).fileName();
    return writePage(m_site.fullCopy(*name), withUtf8Charsets(*text));
}

bool SiteBuild::writeIndex()
{
    IndexPageContent content;
    content.siteTitle = m_request.siteTitle;
    content.entries = m_entries;
    content.footer = m_request.footer;
    content.fullCopyCaption = GetLangString(u"Htm"_s, u"<lnkFullFile>"_s);
    if (m_request.fullCopy && !writeFullCopy(content.fullCopyName))
        return false;
    const QString index = m_site.indexPage(m_request.indexName);
    if (!writePage(index, indexPageText(content)))
        return false;
    // Set only after the index page is written, so a failed full copy or index leaves the result
    // path empty.
    m_resultPath = index;
    return true;
}

bool SiteBuild::writePage(const QString &path, const QString &text)
{
    if (const Status written = writeUtf8(path, text); !written) {
        Prompter::instance().errorReport(kContext, written.error());
        return false;
    }
    return true;
}

void SiteBuild::tuneFailed()
{
    // A single-tune build ends without the <fail2htm> warning.
    if (m_request.mode != SiteMode::Tune)
        Prompter::instance().message(msg(u"<fail2htm>"_s), Prompter::Buttons::Ok, Prompter::Icon::Warning);
    end(Outcome::Failed);
}

void SiteBuild::end(Outcome outcome)
{
    m_running = false;
    // Progress goes back to 0 of the total before finished, so a progress display resets on every
    // outcome.
    emit progress(0, int(m_request.tuneKeys.size()));
    emit finished(outcome);
}
