/*
 * Gives publish tests a fixture that builds a site under the test home and reads back what was
 * written. SiteTest extends ExportTest: SetUp points abc2midi at a fixed path, makes the site
 * folder, then wraps the program's real conversions in HookedSiteExports so a test can step in
 * before any PDF or MIDI call. request fills a SiteBuildRequest for a mode and tune keys, build
 * starts a SiteBuild and waits for its finished signal, and the remaining helpers read site files
 * and the prompter's boxes. UnusedMidiDialog is handed to the real exports and fails the test if
 * it is ever asked anything.
 */
#pragma once

#include "../score/exportfixture.h"

#include "player/midiexport.h"
#include "publish/programsiteexports.h"
#include "publish/sitebuild.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrl>

#include <functional>

// Never asked: a build names every MIDI file.
class UnusedMidiDialog : public MidiSaveDialog
{
public:
    // Fails the test and answers with no file, so a build that prompts for a MIDI path is caught
    // rather than blocking.
    std::optional<QString> chooseMidiFile(const QString &, const QString &, const QString &) override
    {
        ADD_FAILURE() << "a site build asked where to write a MIDI file";
        return std::nullopt;
    }
};

// The program's conversions, with a hook before each call that may answer
// in their place (to make one fail) or act as the user meanwhile.
class HookedSiteExports : public SiteExports
{
public:
    using Hook = std::function<std::optional<QString>(int call, const QString &path)>;

    explicit HookedSiteExports(SiteExports &real) : m_real(real) {}

    QString exportPdf(const QString &kTune, const QString &path) override
    {
        // The counter is bumped only while a hook is set, so pdfCalls counts hooked calls from 1.
        // A hook returning nullopt lets the real conversion run; any string it returns is handed
        // back as the result instead.
        if (pdfHook)
            if (const std::optional<QString> answer = pdfHook(++pdfCalls, path))
                return *answer;
        return m_real.exportPdf(kTune, path);
    }
    QString exportMidi(const QString &kTune, const QString &path) override
    {
        // Same rule as the PDF path: midiCalls counts from 1 and only while midiHook is set.
        if (midiHook)
            if (const std::optional<QString> answer = midiHook(++midiCalls, path))
                return *answer;
        return m_real.exportMidi(kTune, path);
    }

    Hook pdfHook, midiHook;
    int pdfCalls = 0, midiCalls = 0;

private:
    // Held by reference, so the wrapped exports must outlive this object.
    SiteExports &m_real;
};

// The export fixture with abc2midi, a site root and the site's sources.
class SiteTest : public ExportTest
{
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        gToolAbc2midi = QStringLiteral("/usr/bin/abc2midi");
        gCmdAbc2midi = QStringLiteral(" -o ");
        ASSERT_TRUE(QDir().mkpath(homePath(QStringLiteral("site"))));
        // Order matters: the hooked wrapper keeps a reference to realExports, so the real exports
        // are made first and, declared earlier, are destroyed after the wrapper.
        realExports = std::make_unique<ProgramSiteExports>(library, *exporter, midiDialog);
        exports = std::make_unique<HookedSiteExports>(*realExports);
    }

    QString root() const { return homePath(QStringLiteral("site")); }
    QString sitePath(const QString &relative) const { return root() + u'/' + relative; }
    static QString siteSources() { return sourcePath(QStringLiteral("resources/abcweb")); }

    SiteBuildRequest request(SiteMode mode, const QStringList &tuneKeys) const
    {
        SiteBuildRequest r;
        r.mode = mode;
        r.root = root();
        r.tuneKeys = tuneKeys;
        r.fileKey = gKFileCur;
        r.indexName = QStringLiteral("abcindex.htm");
        r.siteTitle = QStringLiteral("My tunes");
        // A full ABC copy is asked for in every mode except Tune.
        r.fullCopy = mode != SiteMode::Tune;
        r.fieldBoxes = defaultFieldBoxes();
        r.footer = PageFooter{QStringLiteral("Made with"), {}};
        return r;
    }

    // Runs a build to its end.
    SiteBuild::Outcome build(SiteBuild &siteBuild)
    {
        EXPECT_TRUE(WebSiteTree(root()).CheckWebStructure(siteSources()));
        // The spy is attached before start so a finished signal sent while start is still running
        // is not missed.
        QSignalSpy finished(&siteBuild, &SiteBuild::finished);
        siteBuild.start();
        EXPECT_TRUE(finished.wait(240000));
        // If no finished signal came within 240 s the spy is empty, and the outcome reads as
        // Failed instead of indexing an empty list.
        return finished.isEmpty() ? SiteBuild::Outcome::Failed : finished.first().first().value<SiteBuild::Outcome>();
    }

    SiteBuild::Outcome build(const SiteBuildRequest &r)
    {
        // The build gets the hooked exports, so any pdfHook or midiHook set by the test applies to
        // it.
        SiteBuild siteBuild(library, *exports, r);
        return build(siteBuild);
    }

    QStringList tuneKeys(const QString &fileKey) const { return SiteBuild::fileTuneKeys(library, fileKey); }

    QStringList filesIn(const QString &folder) const
    {
        return QDir(sitePath(folder)).entryList(QDir::Files, QDir::Name);
    }

    QString siteText(const QString &relative) const { return QString::fromUtf8(readBytes(sitePath(relative))); }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Shown &box : prompter->shown)
            texts << box.text;
        return texts;
    }

    UnusedMidiDialog midiDialog;
    std::unique_ptr<ProgramSiteExports> realExports;
    std::unique_ptr<HookedSiteExports> exports;
};
