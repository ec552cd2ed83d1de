/*
 * Runs the web site maker window, which publishes one tune, one open file or a list of tunes into
 * a chosen folder. The constructor builds the frames, lays them out, connects them, fills in the
 * texts, restores the saved folder and pause, and hides the advanced frames. The opener calls one
 * setUp method, which goes through setMode and Form_Activate to fit the controls to the mode. Make
 * turns the controls into a SiteBuildRequest, checks it, and starts a SiteBuild held in m_build.
 * That build's progress signal drives the bar, and its finished signal reaches buildFinished.
 * Cancel, Esc and the close box all go through reject: during a build they cancel it and mark the
 * window to close once the build has stopped.
 */
#include "publish/f_htmlMaker.h"

#include "app/desktopopen.h"
#include "app/general.h"
#include "app/helptopics.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/makeraddresses.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "app/usernames.h"
#include "app/waitcursor.h"
#include "library/library.h"
#include "platform/numbers.h"
#include "platform/specialfolders.h"
#include "score/exportviags.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The help topic that bt_hlp_Click opens.
constexpr int kHelpContext = 95;
// The upper end of the pause slider, and the bound that readSettings clamps a stored pause to.
constexpr int kMaxPauseMs = 800;
// How far right and down of the owner's top left corner the window opens, converted to pixels by
// twipsToPixels.
constexpr int kOwnerOffsetTwips = 500;

// Reads a text from the "Htm" section of the language file by its key, such as "<doc>".
QString htm(const QString &key)
{
    return GetLangString(u"Htm"_s, key);
}

// Turns an icon name into a 32 by 32 pixmap of the matching svg in the resource folder: "note"
// loads img/note.svg.
QPixmap picture(const QString &name)
{
    return QIcon(resourcePath(u"img/"_s + name + u".svg"_s)).pixmap(32, 32);
}

// font() returns a copy, so the changed copy has to be set back on the box.
void setBold(QCheckBox *box, bool bold)
{
    QFont font = box->font();
    font.setBold(bold);
    box->setFont(font);
}
} // namespace

// The order matters. Every widget must exist before layOut, connectControls and loadLang use it.
// readSettings calls setSiteRoot, which needs the folder model and the tree. showAdvanced is the
// only place that gives bt_advanced its caption.
f_htmlMaker::f_htmlMaker(const Library &library, SiteExports &exports, QWidget *parent)
    : QDialog(parent), m_library(library), m_exports(exports)
{
    setObjectName(u"f_htmlMaker"_s);
    setModal(true);
    createDocumentFrame();
    createIndexFrame();
    createRootFrame();
    createFieldFrame();
    createMoreFrame();
    createButtons();
    layOut();
    connectControls();
    loadLang();
    readSettings();
    showAdvanced(false);
    placeOverOwner();
}

// Without an owner the window stays where the system places it. With one, it takes the owner's
// icon and sits 500 twips right of and below the owner's top left corner.
void f_htmlMaker::placeOverOwner()
{
    const QWidget *owner = parentWidget();
    if (!owner)
        return;
    setWindowIcon(owner->windowIcon());
    const int offset = twipsToPixels(kOwnerOffsetTwips);
    move(owner->geometry().topLeft() + QPoint(offset, offset));
}

f_htmlMaker::~f_htmlMaker() = default;

void f_htmlMaker::createDocumentFrame()
{
    // The mode's icon sits on the left, and the node caption takes the rest of the width and
    // wraps.
    fr_doc = new QGroupBox(this);
    img_icone = new QLabel(fr_doc);
    lab_doc = new QLabel(fr_doc);
    lab_doc->setWordWrap(true);
    auto *layout = new QHBoxLayout(fr_doc);
    layout->addWidget(img_icone);
    layout->addWidget(lab_doc, 1);
}

void f_htmlMaker::createIndexFrame()
{
    fr_indexFile = new QGroupBox(this);
    lab_ttrHtm = new QLabel(fr_indexFile);
    txt_ttrHtm = new QLineEdit(fr_indexFile);
    lab_fileName = new QLabel(fr_indexFile);
    // The index page name starts as "abcindex.htm". refusal checks it only outside tune mode.
    txt_indexfile = new QLineEdit(u"abcindex.htm"_s, fr_indexFile);
    auto *layout = new QGridLayout(fr_indexFile);
    layout->addWidget(lab_ttrHtm, 0, 0);
    layout->addWidget(txt_ttrHtm, 0, 1);
    layout->addWidget(lab_fileName, 1, 0);
    layout->addWidget(txt_indexfile, 1, 1);
}

void f_htmlMaker::createRootFrame()
{
    fr_htmlRoot = new QGroupBox(this);
    // The model lists only folders, without "." and "..", starting from the file system's root. It
    // reads them in the background.
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QDir::rootPath());
    dir_htm = new QTreeView(fr_htmlRoot);
    dir_htm->setModel(m_folders);
    // Every column after the name is hidden, so the tree shows folder names only.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        dir_htm->hideColumn(column);
    dir_htm->header()->hide();
    dir_htm->setMinimumHeight(160);
    lab_htmlRoot = new QLabel(fr_htmlRoot);
    lab_htmlRoot->setWordWrap(true);
    bt_newDir = new QPushButton(fr_htmlRoot);
    lab_info = new QLabel(fr_htmlRoot);
    lab_info->setWordWrap(true);
    img_Note = new QLabel(fr_htmlRoot);
    img_Note->setPixmap(picture(u"note"_s));
    auto *layout = new QGridLayout(fr_htmlRoot);
    // Row 0 holds the tree across three columns. Row 1 holds the chosen path and the new-folder
    // button. Row 2 holds the note icon and the info text. Column 1 takes the spare width.
    layout->addWidget(dir_htm, 0, 0, 1, 3);
    layout->addWidget(lab_htmlRoot, 1, 0, 1, 2);
    layout->addWidget(bt_newDir, 1, 2);
    layout->addWidget(img_Note, 2, 0);
    layout->addWidget(lab_info, 2, 1, 1, 2);
    layout->setColumnStretch(1, 1);
}

void f_htmlMaker::createFieldFrame()
{
    fr_inclChp = new QGroupBox(this);
    auto *layout = new QVBoxLayout(fr_inclChp);
    layout->setSpacing(0);
    // Each default field becomes a check box, and its place in chk_field is its index. A gap of 6
    // pixels sets off the boxes from index 26 on. When built, only ticked boxes below 26 are bold,
    // while chk_field_Click later bolds any box that is ticked.
    const QList<FieldBox> boxes = defaultFieldBoxes();
    for (qsizetype index = 0; index < boxes.size(); ++index) {
        auto *box = new QCheckBox(boxes[index].caption, fr_inclChp);
        // The object name carries the index, for example "chk_field(3)".
        box->setObjectName(u"chk_field(%1)"_s.arg(index));
        box->setChecked(boxes[index].ticked);
        setBold(box, boxes[index].ticked && index < 26);
        if (index == 26)
            layout->addSpacing(6);
        layout->addWidget(box);
        chk_field.append(box);
    }
}

void f_htmlMaker::createMoreFrame()
{
    fr_more = new QGroupBox(this);
    bt_pdfSetup = new QPushButton(fr_more);
    // The PDF setup button stays greyed until Form_Activate enables it.
    bt_pdfSetup->setEnabled(false);
    chk_footer = new QCheckBox(fr_more);
    chk_footer->setChecked(true);
    chk_fullFile = new QCheckBox(fr_more);
    sl_speed = new QSlider(Qt::Horizontal, fr_more);
    // The pause runs from 0 to 800 ms. The 400 here is replaced by the stored value in
    // readSettings.
    sl_speed->setRange(0, kMaxPauseMs);
    sl_speed->setValue(400);
    lab_speed = new QLabel(fr_more);
    auto *layout = new QVBoxLayout(fr_more);
    layout->addWidget(bt_pdfSetup);
    layout->addWidget(chk_footer);
    layout->addWidget(chk_fullFile);
    layout->addWidget(lab_speed);
    layout->addWidget(sl_speed);
    layout->addStretch(1);
}

void f_htmlMaker::createButtons()
{
    // The bar shows no text. Its range and value come from the build's progress signal.
    Progr = new QProgressBar(this);
    Progr->setTextVisible(false);
    Progr->setValue(0);
    bt_advanced = new QPushButton(this);
    bt_make = new QPushButton(this);
    bt_make->setDefault(true);
    bt_esc = new QPushButton(this);
    bt_hlp = new QToolButton(this);
    // The theme's help icon is used when there is one; otherwise img/hlpxp.svg from the resource
    // folder.
    bt_hlp->setIcon(QIcon::fromTheme(u"help-contents"_s, QIcon(resourcePath(u"img/hlpxp.svg"_s))));
    bt_hlp->setAutoRaise(true);
}

void f_htmlMaker::layOut()
{
    // The main column is on the left, with the fields frame and the advanced frame to its right.
    auto *main = new QVBoxLayout;
    main->addWidget(fr_doc);
    main->addWidget(fr_indexFile);
    main->addWidget(fr_htmlRoot, 1);
    main->addWidget(Progr);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_hlp);
    buttons->addWidget(bt_advanced);
    buttons->addStretch(1);
    buttons->addWidget(bt_make);
    buttons->addWidget(bt_esc);
    main->addLayout(buttons);
    auto *advanced = new QVBoxLayout;
    advanced->addWidget(fr_more);
    auto *all = new QHBoxLayout(this);
    all->addLayout(main, 1);
    all->addWidget(fr_inclChp);
    all->addLayout(advanced);
    // With SetMinAndMaxSize the window's size limits follow its contents. Hiding or showing the
    // advanced frames together with adjustSize resizes the window.
    all->setSizeConstraint(QLayout::SetMinAndMaxSize);
    fr_htmlRoot->setMinimumWidth(360);
}

void f_htmlMaker::connectControls()
{
    connect(bt_make, &QPushButton::clicked, this, &f_htmlMaker::bt_make_Click);
    connect(bt_esc, &QPushButton::clicked, this, &f_htmlMaker::bt_esc_Click);
    connect(bt_advanced, &QPushButton::clicked, this, &f_htmlMaker::bt_advanced_Click);
    connect(bt_newDir, &QPushButton::clicked, this, &f_htmlMaker::bt_newDir_Click);
    connect(bt_pdfSetup, &QPushButton::clicked, this, &f_htmlMaker::bt_pdfSetup_Click);
    connect(bt_hlp, &QToolButton::clicked, this, &f_htmlMaker::bt_hlp_Click);
    // Each lambda captures its own index, so chk_field_Click knows which box was clicked.
    for (int index = 0; index < chk_field.size(); ++index)
        connect(chk_field[index], &QCheckBox::clicked, this, [this, index] { chk_field_Click(index); });
    // Picking a folder in the tree updates the path label through dir_htm_Change.
    connect(dir_htm->selectionModel(), &QItemSelectionModel::currentChanged, this, &f_htmlMaker::dir_htm_Change);
    // Folders are read in the background: the chosen one comes into view once read.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this,
            [this] { dir_htm->scrollTo(dir_htm->currentIndex()); });
}

// All captions come from the "Htm" section, except the help tooltip from "TTText". bt_advanced
// gets its caption from showAdvanced instead.
void f_htmlMaker::loadLang()
{
    setWindowTitle(htm(u"<htmlMaker>"_s));
    fr_doc->setTitle(htm(u"<doc>"_s));
    fr_indexFile->setTitle(htm(u"<indexFile>"_s));
    lab_ttrHtm->setText(htm(u"<ttrHtm>"_s));
    lab_fileName->setText(htm(u"<fileName>"_s));
    fr_htmlRoot->setTitle(htm(u"<htmlRoot>"_s));
    bt_newDir->setText(htm(u"<newDir>"_s));
    lab_info->setText(htm(u"<info>"_s));
    fr_inclChp->setTitle(htm(u"<inclChp>"_s));
    bt_pdfSetup->setText(htm(u"<pdfSetup>"_s));
    chk_footer->setText(htm(u"<writefooter>"_s));
    chk_fullFile->setText(htm(u"<fullFile>"_s));
    lab_speed->setText(htm(u"<buildSpeed>"_s));
    bt_make->setText(htm(u"<make>"_s));
    bt_esc->setText(htm(u"<cancel>"_s));
    bt_hlp->setToolTip(GetLangString(u"TTText"_s, u"<hlp>"_s));
}

// A stored folder that is gone leaves the pickers as they are; none at all
// starts in the documents folder. A pause out of range is brought back in.
void f_htmlMaker::readSettings()
{
    const QString stored = generalSetting(u"dirHtm"_s, {});
    const QString start = stored.isEmpty() ? GetSpecialFolderPath(5) : stored;
    if (!start.isEmpty() && QFileInfo(start).isDir())
        setSiteRoot(start);
    // The pause is stored as text. It is rounded half to even, then kept in range: a stored 1200
    // becomes 800 and -3 becomes 0.
    const qint64 pause = roundHalfEven(Val(generalSetting(u"speedHtm"_s, u"400"_s)));
    sl_speed->setValue(int(std::clamp<qint64>(pause, 0, kMaxPauseMs)));
}

// Without an ini file nothing is saved. Only buildFinished calls this, so settings are saved only
// after a build that was neither cancelled nor followed by a pending close.
void f_htmlMaker::writeSettings() const
{
    if (!gIni)
        return;
    gIni->writeValue(u"General"_s, u"dirHtm"_s, lab_htmlRoot->text());
    gIni->writeValue(u"General"_s, u"speedHtm"_s, QString::number(sl_speed->value()));
}

// Tune mode publishes the one key stored here, shown with the "tune" icon.
void f_htmlMaker::setUpTune(const QString &kTune, const QString &nodeText)
{
    M_kTune = kTune;
    setMode(SiteMode::Tune, nodeText, u"tune"_s);
}

// The file's alias becomes the default site title.
void f_htmlMaker::setUpFile(const QString &kFile, const QString &nodeText, const QString &alias)
{
    M_kFile = kFile;
    txt_ttrHtm->setText(alias);
    setMode(SiteMode::File, nodeText, u"fileabc"_s);
}

// "#" in M_kFile marks list mode. The list's caption becomes the site title, and in parentheses
// the node caption.
void f_htmlMaker::setUpList(const QStringList &tuneKeys)
{
    M_kFile = u"#"_s;
    m_listKeys = tuneKeys;
    const QString list = GetLangString(u"MainForm"_s, u"<lstTunes>"_s);
    txt_ttrHtm->setText(list);
    setMode(SiteMode::List, u'(' + list + u')', u"fileabc"_s);
}

// m_modeSet lets bt_make_Click proceed; before any setUp call a click on Make does nothing.
// Form_Activate then fits the controls to the new mode.
void f_htmlMaker::setMode(SiteMode mode, const QString &nodeText, const QString &icon)
{
    m_mode = mode;
    m_modeSet = true;
    lab_doc->setText(nodeText);
    img_icone->setPixmap(picture(icon));
    Form_Activate();
}

bool f_htmlMaker::event(QEvent *event)
{
    // Each activation fits the controls to the mode again, except during a build. buildFinished
    // calls Form_Activate itself once the build ends.
    if (event->type() == QEvent::WindowActivate && !isBuilding())
        Form_Activate();
    return QDialog::event(event);
}

// Every activation ticks the full copy again in file and list modes.
void f_htmlMaker::Form_Activate()
{
    // Tune mode unticks and greys the full copy, and it hides the index page frame, whose name
    // refusal checks only outside tune mode. PDF setup becomes available once a mode is applied.
    const bool tuneMode = m_mode == SiteMode::Tune;
    chk_fullFile->setChecked(!tuneMode);
    chk_fullFile->setEnabled(!tuneMode);
    fr_indexFile->setVisible(!tuneMode);
    bt_pdfSetup->setEnabled(true);
}

void f_htmlMaker::bt_advanced_Click()
{
    showAdvanced(!fr_more->isVisible());
}

// Both advanced frames share one visibility. The caption points the way the next click goes: "<< "
// before the text when shown, " >>" after it when hidden. adjustSize then fits the window to what
// is left.
void f_htmlMaker::showAdvanced(bool shown)
{
    fr_inclChp->setVisible(shown);
    fr_more->setVisible(shown);
    const QString advanced = htm(u"<advanced>"_s);
    bt_advanced->setText(shown ? u"<< "_s + advanced : advanced + u" >>"_s);
    adjustSize();
}

void f_htmlMaker::chk_field_Click(int index)
{
    // A box is bold exactly while it is ticked.
    setBold(chk_field[index], chk_field[index]->isChecked());
}

QString f_htmlMaker::siteRoot() const
{
    // The label is the source of truth. setSiteRoot and dir_htm_Change keep it, and writeSettings
    // saves it.
    return lab_htmlRoot->text();
}

void f_htmlMaker::setSiteRoot(const QString &path)
{
    // The path is cleaned first, so "a//b/" matches the model's "a/b". Each ancestor is expanded
    // so the folder can be seen. The label takes the cleaned path even when the model has not read
    // that folder yet.
    const QModelIndex folder = m_folders->index(QDir::cleanPath(path));
    for (QModelIndex above = folder.parent(); above.isValid(); above = above.parent())
        dir_htm->expand(above);
    dir_htm->setCurrentIndex(folder);
    dir_htm->scrollTo(folder);
    lab_htmlRoot->setText(QDir::cleanPath(path));
}

void f_htmlMaker::dir_htm_Change()
{
    // With no current item the path is empty, and the label keeps its last folder.
    const QString path = m_folders->filePath(dir_htm->currentIndex());
    if (!path.isEmpty())
        lab_htmlRoot->setText(path);
}

// Asked again until a folder is made or the answer is empty or cancelled.
void f_htmlMaker::bt_newDir_Click()
{
    // The new folder goes under the current site root. It is made only when a root is chosen, the
    // trimmed name is accepted, and mkdir succeeds, which it does not if the folder already
    // exists. On success the new folder becomes the root.
    for (;;) {
        const std::optional<QString> answer =
            Prompter::instance().input(htm(u"<chooseNewDir>"_s), htm(u"<newDir>"_s), {});
        if (!answer || answer->isEmpty())
            return;
        const QString name = answer->trimmed();
        const QString path = siteRoot() + u'/' + name;
        if (!siteRoot().isEmpty() && isAcceptableUserName(name) && QDir().mkdir(path)) {
            setSiteRoot(path);
            return;
        }
        Prompter::instance().message(GetLangString(u"Msg"_s, u"<invalDirName>"_s), Prompter::Buttons::Ok,
                                     Prompter::Icon::Warning);
    }
}

// The tune whose PDF setup is shown. Tune mode takes gKTuneCur, file mode the file's first tune,
// and list mode the first listed key. value(0) gives an empty key when the list is empty.
QString f_htmlMaker::pdfSetupKey() const
{
    switch (m_mode) {
    case SiteMode::Tune:
        return gKTuneCur;
    case SiteMode::File:
        return SiteBuild::fileTuneKeys(m_library, M_kFile).value(0);
    case SiteMode::List:
        return m_listKeys.value(0);
    }
    return {};
}

void f_htmlMaker::bt_pdfSetup_Click()
{
    const QString key = pdfSetupKey();
    // With no tune to show, the click does nothing.
    if (key.isEmpty())
        return;
    // The wait cursor lasts until the export call returns and wait goes out of scope.
    WaitCursor wait;
    ExportViaGs(key, u"setup"_s);
}

void f_htmlMaker::bt_hlp_Click()
{
    openHelpTopic(kHelpContext);
}

// The checks run in order and the first failure wins: a missing root or a root that is not a
// folder, then a bad index name outside tune mode, then no tunes. nullopt means the build may
// start.
std::optional<QString> f_htmlMaker::refusal(const SiteBuildRequest &request) const
{
    if (request.root.isEmpty() || !QFileInfo(request.root).isDir())
        return htm(u"<noRoot>"_s);
    if (request.mode != SiteMode::Tune && !isAcceptableUserName(request.indexName))
        return htm(u"<badIndexName>"_s);
    if (request.tuneKeys.isEmpty())
        return htm(u"<noTunes>"_s);
    return std::nullopt;
}

SiteBuildRequest f_htmlMaker::buildRequest() const
{
    SiteBuildRequest request;
    request.mode = m_mode;
    request.root = siteRoot();
    // The keys depend on the mode: the single tune, the tunes of the file under M_kFile, or the
    // keys given to setUpList.
    request.tuneKeys = m_mode == SiteMode::Tune   ? QStringList{M_kTune}
                       : m_mode == SiteMode::File ? SiteBuild::fileTuneKeys(m_library, M_kFile)
                                                  : m_listKeys;
    // Empty keys are dropped. Tune mode with an empty M_kTune thus gives an empty list, and
    // refusal answers "<noTunes>".
    request.tuneKeys.removeAll(QString());
    request.fileKey = M_kFile;
    request.indexName = txt_indexfile->text().trimmed();
    request.siteTitle = txt_ttrHtm->text();
    // Tune mode never makes a full copy, whatever the box shows.
    request.fullCopy = m_mode != SiteMode::Tune && chk_fullFile->isChecked();
    // The fields go in box order, as caption and tick pairs.
    for (const QCheckBox *box : chk_field)
        request.fieldBoxes.append({box->text(), box->isChecked()});
    // The footer, with its text and the maker's web page, is set only when its box is ticked.
    if (chk_footer->isChecked())
        request.footer = PageFooter{htm(u"<footer>"_s), makerWebPage()};
    request.pauseMs = sl_speed->value();
    return request;
}

void f_htmlMaker::bt_make_Click()
{
    // A click before a setUp call, or during a build, is ignored.
    if (!m_modeSet || isBuilding())
        return;
    SiteBuildRequest request = buildRequest();
    if (const std::optional<QString> refused = refusal(request)) {
        Prompter::instance().message(*refused, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    // The site folder must pass the structure check against the "abcweb" resource before any tune
    // is written. A failure is reported and nothing is built.
    if (const Status folders = WebSiteTree(request.root).CheckWebStructure(resourcePath(u"abcweb"_s)); !folders) {
        Prompter::instance().errorReport(u"CheckWebStructure"_s, folders.error());
        return;
    }
    // The request moves into the new build. Assigning to m_build destroys the previous build,
    // which is not running here.
    m_build = std::make_unique<SiteBuild>(m_library, m_exports, std::move(request));
    connect(m_build.get(), &SiteBuild::progress, this, [this](int done, int total) {
        // A maximum of at least 1 keeps a total of 0 from turning the bar into a busy indicator; 0
        // of 0 shows as 0 of 1.
        Progr->setMaximum(std::max(total, 1));
        Progr->setValue(done);
    });
    connect(m_build.get(), &SiteBuild::finished, this, &f_htmlMaker::buildFinished);
    // The controls are disabled before start, so no signal from the build finds them live.
    setBuilding(true);
    m_build->start();
}

void f_htmlMaker::setBuilding(bool building)
{
    // Cancel and the progress bar are the only controls left enabled. The wait cursor lives in
    // m_waitCursor for the whole build.
    for (QWidget *control : QList<QWidget *>{fr_doc, fr_indexFile, fr_htmlRoot, fr_inclChp, fr_more, bt_advanced,
                                              bt_make, bt_hlp})
        control->setEnabled(!building);
    if (building)
        m_waitCursor = std::make_unique<WaitCursor>();
    else
        m_waitCursor.reset();
}

void f_htmlMaker::buildFinished(SiteBuild::Outcome outcome)
{
    // Controls come back first, and Form_Activate restores the mode's states, such as the greyed
    // full copy in tune mode.
    setBuilding(false);
    Form_Activate();
    if (m_closeWhenStopped) {
        // A close asked for during the build is carried out now through the base class, without
        // passing through the override again.
        QDialog::reject();
        return;
    }
    if (outcome == SiteBuild::Outcome::Cancelled)
        return;
    // Only a finished build offers to open resultPath. Other outcomes skip the offer but still
    // save the settings.
    if (outcome == SiteBuild::Outcome::Built
        && Prompter::instance().message(GetLangString(u"Msg"_s, u"<viewHtm>"_s), Prompter::Buttons::YesNo,
                                        Prompter::Icon::Question)
               == Prompter::Answer::Yes)
        openOnDesktop(QUrl::fromLocalFile(m_build->resultPath()));
    writeSettings();
}

void f_htmlMaker::bt_esc_Click()
{
    // Cancel goes through the same path as Esc.
    reject();
}

void f_htmlMaker::reject()
{
    // Esc and Cancel arrive here. During a build the window stays open: the build is asked to
    // stop, and buildFinished closes the window.
    if (!isBuilding()) {
        QDialog::reject();
        return;
    }
    m_build->cancel();
    m_closeWhenStopped = true;
}

void f_htmlMaker::closeEvent(QCloseEvent *event)
{
    // During a build the close box is refused, so the window stays. It then acts like Cancel.
    if (!isBuilding())
        return QDialog::closeEvent(event);
    event->ignore();
    reject();
}
