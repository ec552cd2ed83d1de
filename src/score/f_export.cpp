// The format window's frame: its columns, the settings tree, the export
// panel, the commands and the preview.

#include "score/f_export.h"

#include "app/desktopopen.h"
#include "app/general.h"
#include "app/helptopics.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "app/usercache.h"
#include "controls/controlfactory.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "score/formatpreview.h"
#include "score/ghostscripthost.h"
#include "score/tablatures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>

namespace {

// The help topic that bt_hlp_Click opens.
constexpr int kHelpContext = 82;
// The window's fixed size in twips; createColumns turns both values into pixels with
// twipsToPixels.
constexpr int kWidthTwips = 11745;
constexpr int kHeightTwips = 7980;
// How far right and down from the parent's position placeBesideParent puts the window, in twips on
// each axis.
constexpr int kOffsetTwips = 100;
// Both scroll bars start at minus this value. scr_viewH_Change moves the image to minus the bar's
// value, so at -60 the image sits twipsToPixels(60) right of, and below, the frame's corner.
constexpr int kImageMarginTwips = 60;
// The resolution resolutionOf falls back to when the box holds no usable number.
constexpr int kDefaultResolution = 120;
// The index of the export panel in fr_fmt. It must match the output node's key "k6", because
// tr_fmt_NodeClick shows the panel whose index is the number after the "k".
constexpr int kExportPanel = 6;
constexpr int kLeftColumnWidth = 190;
constexpr int kPanelWidth = 335;

// Both the language section of this window's texts and the ini section where bt_ok_Click stores
// the print resolution.
const QString kSection = QStringLiteral("Export");

// A tree entry. key is stored under Qt::UserRole and names the panel to show; text is the language
// key of its label.
struct TreeNode
{
    const char *key;
    const char *text;
};

// Each child key is "k" plus a panel index. The output group's one child shows the export panel,
// and the format keys show panels 0 to 5 and 7.
constexpr TreeNode kOutputNodes[] = {{"k6", "<expDoc>"}};
constexpr TreeNode kFormatNodes[] = {
    {"k0", "<pageAndMargins>"}, {"k2", "<hdrAndFtr>"}, {"k4", "<blocTtr>"}, {"k7", "<partsAndVoices>"},
    {"k3", "<words>"},          {"k1", "<misc>"},      {"k5", "<handWr>"},
};

QString exportText(const char *key)
{
    return GetLangString(kSection, QLatin1String(key));
}

QString nodeKey(const QTreeWidgetItem *node)
{
    return node->data(0, Qt::UserRole).toString();
}

// Adds a bold, expanded top-level node with one child per entry. Each node keeps its key under
// Qt::UserRole for nodeKey.
template<size_t N>
void addGroupNode(QTreeWidget *tree, const char *key, const char *text, const TreeNode (&children)[N])
{
    auto *group = new QTreeWidgetItem(tree, {exportText(text)});
    group->setData(0, Qt::UserRole, QLatin1String(key));
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    for (const TreeNode &child : children) {
        auto *node = new QTreeWidgetItem(group, {exportText(child.text)});
        node->setData(0, Qt::UserRole, QLatin1String(child.key));
    }
    group->setExpanded(true);
}

// The resolution of an export from the box: its leading number rounded,
// halves to even, or the default when that is not a usable resolution.
int resolutionOf(const QString &text)
{
    // Example: "120.5" gives 120 and "121.5" gives 122, because halves round to even. "0", a
    // negative number or anything above 32767 falls back to 120.
    const qint64 resolution = roundHalfEven(Val(text));
    return resolution > 0 && resolution <= std::numeric_limits<qint16>::max() ? int(resolution) : kDefaultResolution;
}

} // namespace

f_export::f_export(const QString &typFich, const QString &fileAlias, QWidget *parent)
    : QDialog(parent)
    , M_typFich(typFich)
    , m_preview(new FormatPreview(userCacheFolder(), new GhostscriptHost, this))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (parent)
        setWindowIcon(parent->windowIcon());
    // The controls and fr_fmt's panels must exist before any signal is connected to them or any
    // format is shown in them.
    createColumns();
    connectFrame();
    connectPreview();
    connectPanels();
    placeBesideParent();
    fillFontLists();
    // Reading the format needs the tablature list filled first, because ReadFormat passes its
    // count on. No entry is selected until the format picks one.
    ReadTabsFromFmt(lst_Tabs);
    lst_Tabs->setCurrentIndex(-1);
    ReadFormat();
    // The file alias is used only when the format left the middle header empty.
    if (txt_hdrMid->text().isEmpty())
        txt_hdrMid->setText(fileAlias);
    showOutputMode();
    LoadLang();
}

// The caller's type is chosen in the list; direct printing for "PRN"; the
// format alone ("SETUP") shows no output.
void f_export::showOutputMode()
{
    txt_resol->setText(QString::number(M_gsResolution));
    // The match is exact and case-sensitive. "PDF", "PNG", "BMP" and "JPG" select their entry;
    // "PRN" and "SETUP" match none and leave the list unselected.
    const int type = lst_typFile->findText(M_typFich, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (type >= 0) {
        lst_typFile->setCurrentIndex(type);
        lst_typFile_Click();
    }
    // Checks the direct-printing button and disables the type list; M_typFich stays "PRN".
    if (M_typFich == u"PRN")
        opt_export_Click(0);
    if (M_typFich != u"SETUP")
        return;
    // For "SETUP" the output choices are hidden and M_typFich stays "SETUP".
    for (QWidget *output : {static_cast<QWidget *>(opt_export[0]), static_cast<QWidget *>(opt_export[1]),
                            static_cast<QWidget *>(lst_typFile)})
        output->hide();
}

f_export::~f_export() = default;

QString f_export::formatFilePath()
{
    // BuildFormat writes this file, ReadFormat reads it back at startup, and bt_reinit_Click
    // deletes it.
    return gDirUser + QStringLiteral("/user/format.fmt");
}

void f_export::createColumns()
{
    // The create calls run before any layout is built. createExportPanel indexes fr_fmt at
    // kExportPanel, so fr_fmt must hold that panel by then.
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    createLeftColumn();
    createPanels();
    createExportPanel();
    createPreviewColumn();
    auto *columns = new QHBoxLayout(this);
    auto *leftColumn = new QWidget(this);
    leftColumn->setFixedWidth(kLeftColumnWidth);
    auto *left = new QVBoxLayout(leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(tr_fmt, 1);
    left->addWidget(chk_jumpFormat);
    auto *buttons = new QGridLayout;
    buttons->addWidget(bt_ok, 0, 0, 1, 2);
    buttons->addWidget(bt_cancel, 1, 0, 1, 2);
    buttons->addWidget(bt_reinit, 2, 0);
    buttons->addWidget(bt_hlp, 2, 1, Qt::AlignRight);
    left->addLayout(buttons);
    columns->addWidget(leftColumn);
    pic_fmt->setFixedWidth(kPanelWidth);
    columns->addWidget(pic_fmt);
    auto *right = new QVBoxLayout;
    auto *view = new QGridLayout;
    view->setSpacing(0);
    view->addWidget(pic_preview, 0, 0);
    view->addWidget(scr_viewV, 0, 1);
    view->addWidget(scr_viewH, 1, 0);
    right->addLayout(view, 1);
    auto *pageRow = new QHBoxLayout;
    pageRow->addWidget(bt_preview);
    pageRow->addStretch();
    pageRow->addWidget(txt_page);
    pageRow->addWidget(upd_page);
    right->addLayout(pageRow);
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(lab_zoom);
    zoomRow->addWidget(sl_view, 1);
    right->addLayout(zoomRow);
    columns->addLayout(right, 1);
}

void f_export::createLeftColumn()
{
    createTree();
    chk_jumpFormat = makeControl<QCheckBox>(this, QStringLiteral("chk_jumpFormat"));
    bt_ok = makeControl<QPushButton>(this, QStringLiteral("bt_ok"));
    bt_cancel = makeControl<QPushButton>(this, QStringLiteral("bt_cancel"));
    bt_reinit = makeControl<QPushButton>(this, QStringLiteral("bt_reinit"));
    bt_hlp = makeControl<QToolButton>(this, QStringLiteral("bt_hlp"));
    // The platform theme's help icon, or the bundled SVG when the theme has none.
    bt_hlp->setIcon(QIcon::fromTheme(QStringLiteral("help-contents"), QIcon(resourcePath(QStringLiteral("img/hlpxp.svg")))));
    // Until the first preview has been asked for.
    bt_ok->setEnabled(false);
    // Enter presses OK once it is enabled.
    bt_ok->setDefault(true);
}

void f_export::createTree()
{
    tr_fmt = makeControl<QTreeWidget>(this, QStringLiteral("tr_fmt"));
    tr_fmt->setHeaderHidden(true);
    // Removing the root decoration keeps both groups flat with no expand arrows; addGroupNode
    // expands them.
    tr_fmt->setRootIsDecorated(false);
    addGroupNode(tr_fmt, "output", "<output>", kOutputNodes);
    addGroupNode(tr_fmt, "fmt", "<fmt>", kFormatNodes);
}

void f_export::createExportPanel()
{
    QGroupBox *panel = fr_fmt.at(kExportPanel);
    lab_inputDoc = makeControl<QLabel>(panel, QStringLiteral("lab_inputDoc"));
    lab_document = makeControl<QLabel>(panel, QStringLiteral("lab_document"));
    lab_document->setWordWrap(true);
    lab_outputDoc = makeControl<QLabel>(panel, QStringLiteral("lab_outputDoc"));
    // Index 0 is direct printing and index 1 is file export, going by LoadLang's texts. File
    // export is the default choice.
    opt_export = makeArray<QRadioButton>(panel, QStringLiteral("opt_export"), {QString(), QString()});
    opt_export[1]->setChecked(true);
    lst_typFile = makeControl<QComboBox>(panel, QStringLiteral("lst_typFile"));
    lst_typFile->addItems({QStringLiteral("PDF"), QStringLiteral("PNG"), QStringLiteral("BMP"), QStringLiteral("JPG")});
    // Nothing is selected until showOutputMode or opt_export_Click picks an entry.
    // lst_typFile_Click treats index 0 as PDF, so the order of the items above matters.
    lst_typFile->setCurrentIndex(-1);
    lab_infoDoc = makeControl<QLabel>(panel, QStringLiteral("lab_infoDoc"));
    lab_infoDoc->setWordWrap(true);
    lab_resol = makeControl<QLabel>(panel, QStringLiteral("lab_resol"));
    txt_resol = makeControl<QLineEdit>(panel, QStringLiteral("txt_resol"));
    txt_resol->setFixedWidth(60);
    upd_resol = makeControl<QSpinBox>(panel, QStringLiteral("upd_resol"));
    // txt_resol_Change follows the text box only within this 80 to 800 range. The box itself
    // accepts any text, and resolutionOf decides what is used.
    upd_resol->setRange(80, 800);
    upd_resol->setSingleStep(20);
    upd_resol->setFixedWidth(18);

    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(lab_inputDoc);
    layout->addWidget(lab_document);
    layout->addSpacing(12);
    layout->addWidget(lab_outputDoc);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(opt_export[1]);
    fileRow->addWidget(lst_typFile);
    fileRow->addStretch();
    layout->addLayout(fileRow);
    layout->addWidget(lab_infoDoc);
    layout->addWidget(opt_export[0]);
    layout->addSpacing(12);
    auto *resolutionRow = new QHBoxLayout;
    resolutionRow->addWidget(lab_resol);
    resolutionRow->addWidget(txt_resol);
    resolutionRow->addWidget(upd_resol);
    resolutionRow->addStretch();
    layout->addLayout(resolutionRow);
    layout->addStretch();
}

void f_export::createPreviewColumn()
{
    pic_preview = makeControl<QFrame>(this, QStringLiteral("pic_preview"));
    pic_preview->setFrameShape(QFrame::StyledPanel);
    pic_preview->setFocusPolicy(Qt::StrongFocus);
    pic_preview->setBackgroundRole(QPalette::Base);
    pic_preview->setAutoFillBackground(true);
    img_preView = makeControl<QLabel>(pic_preview, QStringLiteral("img_preView"));
    scr_viewH = makeControl<QScrollBar>(this, QStringLiteral("scr_viewH"));
    scr_viewH->setOrientation(Qt::Horizontal);
    // The scroll values are in twips. They start at -kImageMarginTwips so the image begins with a
    // margin.
    scr_viewH->setRange(-kImageMarginTwips, 15000);
    scr_viewV = makeControl<QScrollBar>(this, QStringLiteral("scr_viewV"));
    scr_viewV->setOrientation(Qt::Vertical);
    scr_viewV->setRange(-kImageMarginTwips, 20000);
    for (QScrollBar *bar : {scr_viewH, scr_viewV}) {
        bar->setPageStep(1000);
        bar->setValue(-kImageMarginTwips);
    }
    bt_preview = makeControl<QPushButton>(this, QStringLiteral("bt_preview"));
    bt_preview->setEnabled(false);
    txt_page = makeControl<QLineEdit>(this, QStringLiteral("txt_page"));
    txt_page->setFixedWidth(40);
    upd_page = makeControl<QSpinBox>(this, QStringLiteral("upd_page"));
    upd_page->setRange(1, 200);
    upd_page->setFixedWidth(18);
    // Without focus the spin box's arrows leave keyboard input with the page box.
    upd_page->setFocusPolicy(Qt::NoFocus);
    sl_view = makeControl<QSlider>(this, QStringLiteral("sl_view"));
    sl_view->setOrientation(Qt::Horizontal);
    // The slider's value is the preview resolution passed in each request, from 20 to 250,
    // starting at 30.
    sl_view->setRange(20, 250);
    sl_view->setValue(30);
    sl_view->setSingleStep(1);
    sl_view->setPageStep(5);
    sl_view->setTickInterval(10);
    sl_view->setTickPosition(QSlider::TicksBelow);
    // A change is a new preview: taken when the thumb is let go.
    sl_view->setTracking(false);
    lab_zoom = makeControl<QLabel>(this, QStringLiteral("lab_zoom"));
    // Shows the placeholder and places it at the bars' starting offsets.
    showPlaceholder();
    scr_viewH_Change();
    scr_viewV_Change();
}

void f_export::connectFrame()
{
    connect(tr_fmt, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        // currentItemChanged can pass a null item, for example when the tree loses its current
        // node; that case is ignored.
        if (node)
            tr_fmt_NodeClick(node);
    });
    // Runs after the connection so the handler fires and shows only the export panel.
    tr_fmt->setCurrentItem(tr_fmt->topLevelItem(0)->child(0));
    connect(opt_export[0], &QRadioButton::clicked, this, [this] { opt_export_Click(0); });
    connect(opt_export[1], &QRadioButton::clicked, this, [this] { opt_export_Click(1); });
    // activated fires only on a user's choice, not on setCurrentIndex. That is why showOutputMode
    // and opt_export_Click call lst_typFile_Click themselves.
    connect(lst_typFile, &QComboBox::activated, this, &f_export::lst_typFile_Click);
    connect(txt_resol, &QLineEdit::textChanged, this, &f_export::txt_resol_Change);
    connect(upd_resol, &QSpinBox::valueChanged, this, [this](int value) {
        // Only a real difference rewrites the text, and txt_resol_Change blocks upd_resol's
        // signals, so the two controls never loop. Stepping from 200 to 220 writes "220"; typing
        // "200" sets the spin box silently.
        if (value != roundHalfEven(Val(txt_resol->text())))
            txt_resol->setText(QString::number(value));
    });
    connect(bt_ok, &QPushButton::clicked, this, &f_export::bt_ok_Click);
    connect(bt_cancel, &QPushButton::clicked, this, &f_export::bt_cancel_Click);
    connect(bt_reinit, &QPushButton::clicked, this, &f_export::bt_reinit_Click);
    connect(bt_hlp, &QToolButton::clicked, this, &f_export::bt_hlp_Click);
}

void f_export::connectPreview()
{
    connect(m_preview, &FormatPreview::pageShown, this, &f_export::showPreviewPicture);
    // A missing page puts back the placeholder, clears the page number and re-enables the preview
    // controls.
    connect(m_preview, &FormatPreview::pageMissing, this, [this] {
        showPlaceholder();
        txt_page->clear();
        previewEnded();
    });
    connect(bt_preview, &QPushButton::clicked, this, &f_export::bt_preview_Click);
    connect(upd_page, &QSpinBox::valueChanged, this, &f_export::upd_page_Change);
    connect(txt_page, &QLineEdit::textChanged, this, [this] {
        const int page = pageInBox();
        // Out-of-range text such as "0" or "300" leaves the spin box alone. The blocker stops
        // upd_page_Change, so typing a page starts no preview until the button is pressed.
        if (page < upd_page->minimum() || page > upd_page->maximum())
            return;
        const QSignalBlocker quiet(upd_page);
        upd_page->setValue(page);
    });
    connect(sl_view, &QSlider::valueChanged, this, &f_export::sl_view_Change);
    connect(scr_viewH, &QScrollBar::valueChanged, this, &f_export::scr_viewH_Change);
    connect(scr_viewV, &QScrollBar::valueChanged, this, &f_export::scr_viewV_Change);
}

void f_export::placeBesideParent()
{
    if (const QWidget *main = parentWidget())
        move(main->pos() + QPoint(twipsToPixels(kOffsetTwips), twipsToPixels(kOffsetTwips)));
}

void f_export::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // Runs only on the first show. The zero timer lets the window appear before the first preview
    // is asked for; m_activated also lets previewEnded re-enable the preview button.
    QTimer::singleShot(0, this, &f_export::Form_Activate);
}

// The first preview is asked for; the window's commands need not wait for it.
void f_export::Form_Activate()
{
    // Page 1, with the format built first and its PostScript not kept.
    Preview(1, false, false);
    bt_preview->setEnabled(true);
    bt_ok->setEnabled(true);
    bt_ok->setFocus();
}

void f_export::tr_fmt_NodeClick(QTreeWidgetItem *node)
{
    // Example: key "k3" gives mid(1) "3", so fr_fmt[3] is shown and every other panel is hidden.
    const int shown = int(roundHalfEven(Val(nodeKey(node).mid(1))));
    for (int index = 0; index < fr_fmt.size(); ++index)
        fr_fmt[index]->setVisible(index == shown);
}

void f_export::opt_export_Click(int index)
{
    // showOutputMode calls this as well, so the button is checked here rather than by the click.
    opt_export[index]->setChecked(true);
    lst_typFile->setEnabled(index == 1);
    if (index == 0) {
        M_typFich = QStringLiteral("PRN");
        return;
    }
    // Switching to file export with no type chosen picks PDF and updates the note.
    if (lst_typFile->currentIndex() < 0) {
        lst_typFile->setCurrentIndex(0);
        lst_typFile_Click();
    }
    M_typFich = lst_typFile->currentText();
}

void f_export::lst_typFile_Click()
{
    const bool isPdf = lst_typFile->currentIndex() == 0;
    // Any type other than PDF gets the note that it cannot hold several pages.
    lab_infoDoc->setText(isPdf ? QString() : GetLangString(QStringLiteral("Msg"), QStringLiteral("<noMultipage>")));
    M_typFich = lst_typFile->currentText();
}

void f_export::txt_resol_Change()
{
    const qint64 resolution = roundHalfEven(Val(txt_resol->text()));
    // Text out of range, or not a number, leaves the spin box unchanged. The blocker keeps its
    // valueChanged from rewriting the text, so "200.0" stays as typed.
    if (resolution < upd_resol->minimum() || resolution > upd_resol->maximum())
        return;
    const QSignalBlocker quiet(upd_resol);
    upd_resol->setValue(int(resolution));
}

void f_export::bt_ok_Click()
{
    // Writes the format file and sets M_gsPaperSize from it before the dialog closes.
    BuildFormat();
    M_gsResolution = resolutionOf(txt_resol->text());
    endPreview();
    // The resolution is stored only for direct printing, and only when an ini file is open.
    if (opt_export[0]->isChecked() && gIni)
        gIni->writeValue(kSection, QStringLiteral("printResolution"), QString::number(M_gsResolution));
    accept();
}

void f_export::bt_cancel_Click()
{
    // After a cancel M_gsPaperSize is empty; OK leaves it set by BuildFormat.
    M_gsPaperSize.clear();
    endPreview();
    QDialog::reject();
}

void f_export::reject()
{
    // Esc and the close button go through the same cleanup as Cancel.
    bt_cancel_Click();
}

void f_export::bt_reinit_Click()
{
    // With the file gone, the next ReadFormat returns at once and the window starts from its
    // defaults; this window then closes as a cancel.
    QFile::remove(formatFilePath());
    bt_cancel_Click();
}

void f_export::bt_hlp_Click()
{
    openHelpTopic(kHelpContext);
}

void f_export::bt_seeDoc_Click()
{
    openOnDesktop(QUrl::fromLocalFile(resourcePath(QStringLiteral("ref/abcm2ps_format.txt"))));
}

// Its own run is stopped; the preview's PostScript is not kept.
void f_export::endPreview()
{
    // Stops the preview's run and deletes its PostScript, whether OK, Cancel or reinit closes the
    // window.
    m_preview->cancel();
    QFile::remove(m_preview->postScriptPath());
}

void f_export::BuildFormat()
{
    const EngravingFormat settings = format();
    // The Ghostscript paper name is kept for Preview's requests and after OK.
    M_gsPaperSize = ghostscriptPaperName(settings.paper);
    // A failed write is reported, and the caller goes on regardless.
    if (const Status written = writeEngravingFormat(formatFilePath(), settings); !written)
        Prompter::instance().errorReport(QStringLiteral("BuildFormat"), written.error());
}

void f_export::ReadFormat()
{
    txt_handWr->clear();
    if (!QFile::exists(formatFilePath()))
        return;
    // While the read format fills the controls, Preview returns at once. The flag is cleared again
    // on both the error path and the normal path.
    M_flagPreviewDisabled = true;
    const Result<DecodedText> file = readTextFile(formatFilePath());
    if (!file) {
        M_flagPreviewDisabled = false;
        Prompter::instance().errorReport(QStringLiteral("ReadFormat"), file.error());
        return;
    }
    // Reading starts from the controls' current settings and the number of tablatures. It returns
    // the first bad line and any tablature the format names that the list lacks.
    const FormatReading reading = readEngravingFormat(file->text, format(), lst_Tabs->count());
    showFormat(reading.format);
    M_flagPreviewDisabled = false;
    if (!reading.firstBadLine.isEmpty())
        Prompter::instance().errorReport(QStringLiteral("ReadFormat"), reading.firstBadLine);
    if (reading.missingTablature)
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<tabGone>"))
                                         .arg(*reading.missingTablature)
                                         .arg(QDir::toNativeSeparators(gFmtFile)),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

void f_export::Preview(int page, bool keepformat, bool keepps)
{
    // ReadFormat sets this flag while it fills the controls.
    if (M_flagPreviewDisabled)
        return;
    // keepformat skips rewriting the format file. Page and zoom changes pass true, and so does
    // keepps; the first preview and the preview button pass false for both.
    if (!keepformat)
        BuildFormat();
    PreviewRequest request;
    request.abcPath = M_fichABC;
    request.tuneFile = m_tuneFile;
    request.fileName = m_tuneFileName;
    request.formatPath = formatFilePath();
    request.abcm2ps = gToolAbcm2ps;
    request.fontOption = gLocAbcm2ps;
    request.tablatureFile = gFmtFile;
    request.tablatureIndex = addedTablature();
    // M_gsPaperSize is empty before the first BuildFormat and after a cancel. The paper then comes
    // from the controls' current format.
    request.paper = M_gsPaperSize.isEmpty() ? ghostscriptPaperName(format().paper) : M_gsPaperSize;
    request.page = page;
    request.resolution = sl_view->value();
    request.keepPostScript = keepps;
    m_preview->request(request);
}

int f_export::addedTablature() const
{
    // -1 when no tablature is to be added.
    return chk_addTabs->isChecked() ? lst_Tabs->currentIndex() : -1;
}

int f_export::pageInBox() const
{
    return int(roundHalfEven(Val(txt_page->text())));
}

void f_export::bt_preview_Click()
{
    // Stays disabled until previewEnded.
    bt_preview->setEnabled(false);
    Preview(qMax(1, pageInBox()), false, false);
}

void f_export::upd_page_Change(int page)
{
    // Setting the text fires txt_page's handler. That handler finds the value already equal and
    // changes nothing.
    txt_page->setText(QString::number(page));
    Preview(pageInBox(), true, true);
}

void f_export::sl_view_Change()
{
    // Disabled until the preview ends, so a second zoom change cannot be asked for while one is
    // running.
    sl_view->setEnabled(false);
    Preview(qMax(1, pageInBox()), true, true);
}

void f_export::scr_viewH_Change()
{
    // The bar's value is in twips. The image moves the opposite way by the same amount in pixels.
    img_preView->move(-twipsToPixels(scr_viewH->value()), img_preView->y());
    pic_preview->setFocus();
}

void f_export::scr_viewV_Change()
{
    img_preView->move(img_preView->x(), -twipsToPixels(scr_viewV->value()));
    pic_preview->setFocus();
}

void f_export::showPreviewPicture(const QImage &image, int page)
{
    img_preView->setPixmap(QPixmap::fromImage(image));
    img_preView->adjustSize();
    // The page actually shown is written back; the text handler syncs the spin box silently.
    txt_page->setText(QString::number(page));
    previewEnded();
}

void f_export::showPlaceholder()
{
    img_preView->setPixmap(QPixmap(resourcePath(QStringLiteral("img/preview.svg"))));
    img_preView->adjustSize();
}

void f_export::previewEnded()
{
    sl_view->setEnabled(true);
    // Before Form_Activate has run, the preview button stays disabled.
    bt_preview->setEnabled(m_activated);
}

void f_export::LoadLang()
{
    setWindowTitle(exportText("<export>"));
    bt_ok->setText(GetLangString(QStringLiteral("Common"), QStringLiteral("<ok>")));
    bt_cancel->setText(exportText("<cancel>"));
    bt_reinit->setText(exportText("<reinit>"));
    bt_preview->setText(exportText("<preview>"));
    chk_jumpFormat->setText(exportText("<jumpFormat>"));
    fr_fmt[kExportPanel]->setTitle(exportText("<expDoc>"));
    lab_resol->setText(exportText("<resol>"));
    lab_inputDoc->setText(exportText("<inputDoc>"));
    lab_outputDoc->setText(exportText("<outputDoc>"));
    opt_export[0]->setText(exportText("<directPrnt>"));
    opt_export[1]->setText(exportText("<expFile>"));
    lab_zoom->setText(GetLangString(QStringLiteral("Common"), QStringLiteral("<zoom>")));
    bt_hlp->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<hlp>")));
    const QString page = GetLangString(QStringLiteral("TTText"), QStringLiteral("<page>"));
    upd_page->setToolTip(page);
    txt_page->setToolTip(page);
    // The panels' own texts are loaded after the frame's texts.
    loadPanelTexts();
}
