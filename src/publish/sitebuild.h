#pragma once

#include "publish/fieldboxes.h"
#include "publish/sitepages.h"
#include "publish/tunepagename.h"
#include "publish/websitetree.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class Library;

// The conversions a build asks for each tune, behind an interface so that
// the program gives its export engine and tests can make one fail.
class SiteExports
{
public:
    virtual ~SiteExports() = default;
    // Empty when the PDF file was written, kEscapeText when the user pressed
    // Esc, else the failure text.
    virtual QString exportPdf(const QString &kTune, const QString &pdfPath) = 0;
    // The MIDI export's answer (kEscapeText when the user pressed Esc).
    virtual QString exportMidi(const QString &kTune, const QString &midiPath) = 0;
};

enum class SiteMode { Tune, File, List };

// Everything a build reads from the window, taken when it starts.
struct SiteBuildRequest
{
    SiteMode mode = SiteMode::Tune;
    QString root;
    QStringList tuneKeys;          // in build order
    QString fileKey;               // file mode: the file published whole
    QString indexName;             // file and list modes
    QString siteTitle;
    bool fullCopy = false;         // file and list modes: all the ABC text in abcweb/abcf
    QList<FieldBox> fieldBoxes;
    std::optional<PageFooter> footer;
    int pauseMs = 0;               // between a tune's PDF and MIDI conversions
};

// One build of a site: per tune its ABC copy, PDF, MIDI file and page, then
// in file and list modes the full ABC copy and the index page. Tunes are
// built one at a time from the event loop, so the window's Cancel is heard
// between tunes and during the pause; a cancelled or failed build writes
// no index. Failures are told through the prompter as they happen.
class SiteBuild : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Built, Failed, Cancelled };

    SiteBuild(const Library &library, SiteExports &exports, SiteBuildRequest request);

    // The site folders must exist (WebSiteTree::CheckWebStructure).
    void start();
    // Stops the build before its next tune, or before the full copy and the
    // index when the last tune is under way.
    void cancel() { m_cancelled = true; }
    bool isRunning() const { return m_running; }
    // After a build: tune mode the page written, else the index page.
    QString resultPath() const { return m_resultPath; }

    // The tunes of an open file in tree order.
    static QStringList fileTuneKeys(const Library &library, const QString &kFile);

signals:
    void progress(int done, int total);
    void finished(SiteBuild::Outcome outcome);

private:
    struct TuneInWork
    {
        QString key;
        TuneCaption caption;
        QString title;   // as published
        QString pageName;
    };

    void startTune();
    void finishTune();
    bool writeTuneAbc();
    std::optional<Outcome> convertPdf();
    std::optional<Outcome> convertMidi();
    bool writeTunePage();
    void addToFullCopy();
    bool writeFullCopy(std::optional<QString> &name);
    bool writeIndex();
    void end(Outcome outcome);
    void tuneFailed();
    bool writePage(const QString &path, const QString &text);

    const Library &m_library;
    SiteExports &m_exports;
    SiteBuildRequest m_request;
    WebSiteTree m_site;
    PageNames m_pageNames;
    TuneInWork m_tune;
    QList<IndexEntry> m_entries;
    QStringList m_listCopy;
    QString m_resultPath;
    bool m_cancelled = false;
    bool m_running = false;
};
