#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "modaldriver.h"
#include "platform/textcodec.h"
#include "score/exportdialogs.h"
#include "score/exporthost.h"
#include "score/exportviags.h"
#include "score/f_export.h"
#include "filesizelimit.h"
#include "testpaths.h"
#include "userfoldertest.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// What the main window was asked to show while exports ran.
class RecordingExportHost : public ExportHost
{
public:
    explicit RecordingExportHost(const Library &library) : m_library(library) {}

    const Library &library() const override { return m_library; }
    QString editorText() const override { return editor; }
    void AfficherMessage(const QString &text) override { messages.append(text); }
    void clearScoreMessage() override { messages.append(QStringLiteral("<cleared>")); }
    void refreshScore() override { ++refreshes; }
    void ghostscriptMissing() override { manualMode = true; }
    void showPrintProgress(bool visible, int value) override
    {
        if (visible)
            progress.append(value);
        progressShown = visible;
    }
    QWidget *dialogParent() const override { return nullptr; }

    QString editor;
    QStringList messages;
    int refreshes = 0;
    bool manualMode = false;
    QList<int> progress;
    bool progressShown = false;

private:
    const Library &m_library;
};

// Answers the save dialog with the queued paths (Cancel when none) and the
// printer dialog with a PDF printer writing printerOutput (Cancel when empty).
class ScriptedExportDialogs : public ExportDialogs
{
public:
    std::optional<QString> chooseExportPath(const SaveRequest &request) override
    {
        requests.append(request);
        return paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.takeFirst());
    }

    std::unique_ptr<QPrinter> choosePrinter() override
    {
        ++printerQuestions;
        if (printerOutput.isEmpty())
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printerOutput);
        printer->setPageSize(QPageSize(QPageSize::A4));
        return printer;
    }

    QStringList paths;
    QList<SaveRequest> requests;
    QString printerOutput;
    int printerQuestions = 0;
};

// Runs Ghostscript's command line on a file: the text it prints.
inline QString ghostscriptOutput(const QStringList &arguments)
{
    QProcess gs;
    gs.start(QStringLiteral("gs"), QStringList{QStringLiteral("-q"), QStringLiteral("-dSAFER"),
                                               QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE")}
                                       + arguments);
    EXPECT_TRUE(gs.waitForFinished(120000));
    return QString::fromUtf8(gs.readAllStandardOutput() + gs.readAllStandardError());
}

inline int pdfPageCount(const QString &pdf)
{
    return int(ghostscriptOutput({QStringLiteral("-sDEVICE=bbox"), pdf}).count(QStringLiteral("%%BoundingBox")));
}

// The PDF's text as Ghostscript reads it back.
inline QString pdfText(const QString &pdf)
{
    return ghostscriptOutput({QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-sOutputFile=-"), pdf});
}

// The title pdfinfo reads from the PDF's document information.
inline QString pdfTitle(const QString &pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf});
    EXPECT_TRUE(pdfinfo.waitForFinished(120000));
    const QRegularExpression title(QStringLiteral(R"(^Title:\s*(.*)$)"), QRegularExpression::MultilineOption);
    return title.match(QString::fromUtf8(pdfinfo.readAllStandardOutput())).captured(1);
}

// The pages abcm2ps reports for a text with the given options.
inline int abcm2psPageCount(const QString &abcPath, const QStringList &options)
{
    QProcess abcm2ps;
    abcm2ps.start(QStringLiteral("abcm2ps"), QStringList{abcPath} + options
                                                 + QStringList{QStringLiteral("-O"), abcPath + QStringLiteral(".ps")});
    EXPECT_TRUE(abcm2ps.waitForFinished(120000));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral(R"(\((\d+) pages?)"))
                                              .match(QString::fromUtf8(abcm2ps.readAllStandardOutput()
                                                                       + abcm2ps.readAllStandardError()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// A tune of `lines` music lines: with the initial format 10 make one page,
// 30 three, 87 seven.
inline QString longTune(int lines, const QString &title = QStringLiteral("Long"))
{
    QString tune = QStringLiteral("X:1\r\nT:%1\r\nM:4/4\r\nL:1/8\r\nK:C\r\n").arg(title);
    for (int line = 0; line < lines; ++line)
        tune += QStringLiteral("CDEF GABc|cBAG FEDC|CDEF GABc|cBAG FEDC|\r\n");
    return tune;
}

// Two tunes of a page each.
inline QString twoPageTunes()
{
    return longTune(10, QStringLiteral("One")) + QStringLiteral("\r\n")
        + longTune(10, QStringLiteral("Two")).replace(QStringLiteral("X:1"), QStringLiteral("X:2"));
}

// A tune whose text is set in fifteen fonts: the PDF, which holds the
// fonts, is about five times the size of abcm2ps's PostScript, which only
// names them.
inline QString manyFontsTune()
{
    QString tune = QStringLiteral("X:1\r\nT:Fonts\r\nM:4/4\r\nL:1/8\r\nK:C\r\n");
    for (const char *font : {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic", "Helvetica",
                             "Helvetica-Bold", "Helvetica-Oblique", "Courier", "Courier-Bold", "Palatino-Roman",
                             "Palatino-Bold", "NewCenturySchlbk-Roman", "Bookman-Light", "AvantGarde-Book",
                             "ZapfChancery-MediumItalic"})
        tune += QStringLiteral("%%textfont %1 12\r\n%%text ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz "
                               "0123456789\r\n")
                    .arg(QLatin1String(font));
    return tune + QStringLiteral("CDEF GABc|\r\n");
}

// A new user's data folder and settings, a library with its trash, the
// export over a recording host and scripted dialogs, and a driver that
// answers the format window.
class ExportTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        QDir().mkpath(userPath(QStringLiteral("user/cache")));
        gToolAbcm2ps = QStringLiteral("/usr/bin/abcm2ps");
        gCmdAbcm2ps = QStringLiteral(" -s0.65 -O ");
        gLocAbcm2ps = QStringLiteral(" ");
        gOptTabs.clear();
        gFmtFile = userPath(QStringLiteral("tabs.fmt"));
        gLastExportDir.clear();
        gKTuneCur.clear();
        gKFileCur.clear();
        gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]");
        ASSERT_TRUE(library.createRootAndTrash(userPath(QStringLiteral("trash"))));
        exporter = std::make_unique<GhostscriptExport>(host, dialogs, gsHostPath());
    }

    void TearDown() override
    {
        exporter.reset();
        gKTuneCur.clear();
        gKFileCur.clear();
        UserFolderTest::TearDown();
    }

    // Opens the bytes as a file of the library; its first tune becomes current.
    QString addFile(const QByteArray &bytes, const QString &name = QStringLiteral("tunes.abc"))
    {
        const DecodedText text = decodeText(bytes);
        QString normalised = text.text;
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        const Result<QString> key =
            library.AddStringFile(userPath(name), normalised, false, true, false, {}, {}, Library::ReuseNode,
                                  text.encoding);
        EXPECT_TRUE(key) << key.error().toStdString();
        gKFileCur = key ? *key : QString();
        gKTuneCur = gKFileCur + QStringLiteral("_tune1");
        return gKFileCur;
    }

    // The format window is answered by `answer`, then OK.
    void answerFormatWindow(const std::function<void(f_export &)> &answer = {})
    {
        driver.answer<f_export>([answer](f_export &window) {
            if (answer)
                answer(window);
            window.bt_ok_Click();
        });
    }

    // abcm2ps whose PostScript a file-size limit of 20 KiB cuts, as a full
    // disk would: it still exits with 0 and says it wrote every page.
    void useCutAbcm2ps()
    {
        gToolAbcm2ps = homePath(QStringLiteral("bin/abcm2ps"));
        writeToolUnderFileSizeLimit(gToolAbcm2ps, QStringLiteral("/usr/bin/abcm2ps"), 40);
    }

    QString homePath(const QString &relative) const { return userPath(relative); }
    QString cachePath(const QString &name) const { return userPath(QStringLiteral("user/cache/") + name); }

    Library library;
    RecordingExportHost host{library};
    ScriptedExportDialogs dialogs;
    std::unique_ptr<GhostscriptExport> exporter;
    ModalDriver driver;
};
