/*
 * Builds the modal options dialog: six tab pages, added in kPages order, plus OK, Apply, Cancel
 * and help buttons. Each control whose caption comes from the language file is registered in
 * m_texts by object name, and each check box also in m_flags. LoadLang fills the captions from
 * kOptionTexts, and the load methods fill values from the settings file and globals. choices()
 * gathers the controls into one OptionsChoices, which applyOptions stores through the host. The
 * constructor must run LoadLang before loadLists, because the language pass creates the list
 * entries the stored indexes then select.
 */
#include "options/f_Options.h"

#include "app/desktopopen.h"
#include "app/general.h"
#include "app/helptopics.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/languagechoice.h"
#include "app/numbersettings.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "app/toolsettings.h"
#include "app/waitcursor.h"
#include "options/fileassociation.h"
#include "options/ghostscriptinfo.h"
#include "options/optionflags.h"
#include "options/optionrules.h"
#include "options/optionshost.h"
#include "options/optiontexts.h"
#include "options/templatefolder.h"
#include "platform/specialfolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kEditeur = QStringLiteral("Editeur");
const QString kPlayer = QStringLiteral("Player");
const QString kTools = QStringLiteral("Tools");

// One entry per page, indexed by the Page value. selectTab matches tabKey and the help button
// opens helpContextId.
struct PageInfo
{
    const char *tabKey;
    const char *title;       // the page's title panel
    int helpContextId;
};

// The order must match the order in which the constructor adds the pages, since Page values index
// both.
constexpr PageInfo kPages[] = {
    {"doss", "lab_Files", 21}, {"model", "lab_Tmpl", 22}, {"editeur", "lab_Editor", 23},
    {"tools", "lab_Tools", 25}, {"audio", "lab_Audio", 26},  {"divers", "lab_Misc", 24},
};

// Tool rows from top to bottom: path box index, options box name and the
// labels of the files that go with the options on the command line.
struct ToolRow
{
    int index;
    const char *label;
    const char *optionsBox;
    const char *before;
    const char *after;
};

// Rows are shown in this order, which differs from index order: the midi2abc box (index 6) is the
// fourth row on screen.
constexpr ToolRow kToolRows[] = {
    {0, "lab_visuBitmap", nullptr, nullptr, nullptr},
    {1, "lab_visuPdf", nullptr, nullptr, nullptr},
    {2, "lab_gs", nullptr, nullptr, nullptr},
    {6, "lab_toolMidi2abc", "txt_CmdMidi2abc", "\"MIDIfile'\"", "\"ABCfile\""},
    {3, "lab_Tool2ps", "txt_Cmd2ps", "\"ABCfile\"", "\"PSfile'\""},
    {4, "lab_Tool2midi", "txt_Cmd2midi", "\"ABCfile\"", "\"MIDIfile'\""},
    {5, "lab_tool2abc", "txt_Cmd2abc", "\"ABCfile\"", "\"ABCfile\""},
    {7, "lab_fmtFile", nullptr, nullptr, nullptr},
};

// Must cover every index used in kToolRows, 0 to 7.
constexpr int kToolCount = 8;
// The Ghostscript row shows a found title and cannot be edited or picked.
constexpr int kGhostscriptRow = 2;
constexpr int kFormatFileRow = 7;

const QLatin1String kFontSample("Fiddlecrest |: AB CD EF Ga :|");
const QLatin1String kLanguageNote("NB: Full translated interface needs to restart Fiddlecrest");
const QLatin1String kTranslateText(
    "You can translate Fiddlecrest in other languages by translating and adding a new file "
    "'&lt;languageName&gt;.txt' in the 'lang' directory (<a href=\"lang\">click here to open the 'lang' directory</a>).");

QString msg(const char *key)
{
    return GetLangString(QStringLiteral("Msg"), QLatin1String(key));
}

// Reads through gIni; when the key is missing, the given default is returned.
QString setting(const QString &section, const char *key, const QString &defaultValue = {})
{
    return gIni->getValue(section, QLatin1String(key), defaultValue);
}

// The pattern allows any run of digits, including none. The validator is a child of the box and is
// deleted with it.
QLineEdit *digitsOnly(QLineEdit *box)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(digits, box));
    return box;
}

template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The entries are made at the first call; a later one, after Apply in
// another language, renames them and keeps the one chosen.
void setEntryTexts(QComboBox *list, const QStringList &texts)
{
    if (list->count() == 0) {
        list->addItems(texts);
        return;
    }
    for (int row = 0; row < texts.size(); ++row)
        list->setItemText(row, texts.at(row));
}

void selectIndex(QComboBox *list, int index)
{
    // An out-of-range index clears the selection: a stored 7 in a four-entry list selects nothing.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

} // namespace

f_Options::f_Options(OptionsHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    WaitCursor wait;
    setObjectName(QStringLiteral("f_Options"));
    setModal(true);
    ongl_Opt = named(new QTabWidget(this), "ongl_Opt");
    // Lets Form_KeyDown see Ctrl+Tab before the tab widget acts on it.
    ongl_Opt->installEventFilter(this);
    // newPage appends to m_titles and pic_Opt in this order, so m_titles[page] in LoadLang is the
    // title of tab page.
    for (QWidget *page : {createFilesPage(), createTemplatesPage(), createEditorPage(), createToolsPage(),
                          createAudioPage(), createMiscPage()})
        ongl_Opt->addTab(page, QString());
    createButtons();
    connectTypingRules();
    // setListEntryTexts here creates the instrument and double-click entries. If loadLists ran
    // first, selectIndex would find empty lists and select nothing.
    LoadLang(gLangue);
    loadLists();
    loadDefaultFolder();
    loadFlags();
    loadTexts();
    loadFonts();
    // The dialog always opens on the Files page; callers move it with selectPage or selectTab.
    ongl_Opt->setCurrentIndex(Files);
}

QWidget *f_Options::newPage(Page page, QWidget *content)
{
    auto *picture = new QWidget;
    picture->setObjectName(QStringLiteral("pic_Opt(%1)").arg(int(page)));
    auto *layout = new QVBoxLayout(picture);
    auto *title = named(new QLabel, kPages[page].title);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The title is bold and 1.3 times the normal point size; its text is copied from the tab in
    // LoadLang.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    m_titles.append(title);
    layout->addWidget(title);
    layout->addWidget(content, 1);
    pic_Opt.append(picture);
    return picture;
}

QCheckBox *f_Options::newFlag(const char *name, QWidget *parent)
{
    auto *box = named(new QCheckBox(parent), name);
    // Registered twice: m_flags drives loading and choices(), and m_texts gives the caption.
    m_flags.insert(QLatin1String(name), box);
    m_texts.insert(QLatin1String(name), box);
    return box;
}

QWidget *f_Options::createFilesPage()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *folderFrame = named(new QGroupBox, "fr_defDir");
    auto *folderRow = new QHBoxLayout(folderFrame);
    lab_path = named(new QLineEdit, "lab_path");
    lab_path->setReadOnly(true);
    auto *dir1 = named(new QToolButton, "Dir1");
    dir1->setText(QStringLiteral("…"));
    connect(dir1, &QToolButton::clicked, this, [this] {
        // A cancelled dialog returns an empty path, which keeps the current folder.
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), m_defaultFolder,
                                                                 QFileDialog::DontUseNativeDialog);
        if (!folder.isEmpty())
            setDefaultFolder(folder);
    });
    folderRow->addWidget(lab_path, 1);
    folderRow->addWidget(dir1);
    m_texts.insert(QStringLiteral("fr_defDir"), folderFrame);
    layout->addWidget(folderFrame);
    for (const char *name : {"lab_dirInfo"}) {
        auto *label = named(new QLabel, name);
        label->setWordWrap(true);
        m_texts.insert(QLatin1String(name), label);
        layout->addWidget(label);
    }
    for (const char *name : {"chk_Bak", "chk_openFiles", "chk_abcStr", "chk_noSaveHdrFile", "chk_Alias", "chk_lastDir"})
        layout->addWidget(newFlag(name, content));
    bt_reinitOp = named(new QPushButton, "bt_reinitOp");
    bt_extAbc = named(new QPushButton, "bt_extAbc");
    bt_seeApDat = named(new QPushButton, "bt_seeApDat");
    auto *infoExt = named(new QLabel, "lab_infoExt");
    auto *apDat = named(new QLabel, "lab_apDatFolder");
    for (QWidget *widget : std::initializer_list<QWidget *>{bt_reinitOp, infoExt, bt_extAbc, apDat, bt_seeApDat}) {
        m_texts.insert(widget->objectName(), widget);
        // Buttons stay at their own width on the left; labels take the full row.
        layout->addWidget(widget, 0, qobject_cast<QPushButton *>(widget) ? Qt::AlignLeft : Qt::Alignment());
    }
    layout->addStretch();
    connect(bt_reinitOp, &QPushButton::clicked, this, &f_Options::bt_reinitOp_Click);
    connect(bt_extAbc, &QPushButton::clicked, this, &f_Options::bt_extAbc_Click);
    connect(bt_seeApDat, &QPushButton::clicked, this, &f_Options::bt_seeApDat_Click);
    // toggled also fires on setChecked in loadFlags, so Alias is disabled from the start when the
    // stored flag is on.
    connect(m_flags.value(QStringLiteral("chk_noSaveHdrFile")), &QCheckBox::toggled, this,
            &f_Options::chk_noSaveHdrFile_Toggled);
    // clicked fires only on a user click, so the advice appears when the user ticks the box, never
    // while loading.
    connect(m_flags.value(QStringLiteral("chk_noSaveHdrFile")), &QCheckBox::clicked, this, [](bool ticked) {
        if (ticked)
            Prompter::instance().message(msg("<noHdrAdv>"), Prompter::Buttons::Ok, Prompter::Icon::Information);
    });
    return newPage(Files, content);
}

QWidget *f_Options::createTemplatesPage()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    const auto label = [this](const char *name) {
        auto *text = named(new QLabel, name);
        text->setWordWrap(true);
        m_texts.insert(QLatin1String(name), text);
        return text;
    };
    lst_Mdl = named(new QListWidget, "lst_Mdl");
    lst_mdlDef = named(new QComboBox, "lst_mdlDef");
    txt_fichMdl = named(new QLineEdit, "txt_fichMdl");
    txt_Mdl = named(new QPlainTextEdit, "txt_Mdl");
    bt_newTmpl = named(new QPushButton, "bt_newTmpl");
    // Captioned "ok" and not registered in m_texts, so the language pass never renames it.
    bt_newName = named(new QPushButton(QStringLiteral("ok")), "bt_newName");
    bt_saveMdl = named(new QPushButton, "bt_saveMdl");
    bt_delTmpl = named(new QPushButton, "bt_delTmpl");
    for (QPushButton *button : {bt_newTmpl, bt_saveMdl, bt_delTmpl})
        m_texts.insert(button->objectName(), button);
    grid->addWidget(label("lab_lstTmpl"), 0, 0);
    grid->addWidget(lst_Mdl, 1, 0, 4, 1);
    grid->addWidget(bt_newTmpl, 5, 0);
    grid->addWidget(bt_delTmpl, 6, 0);
    grid->addWidget(label("lab_defTmpl"), 7, 0);
    grid->addWidget(lst_mdlDef, 8, 0);
    grid->addWidget(label("lab_tmplFilename"), 0, 1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(txt_fichMdl, 1);
    nameRow->addWidget(bt_newName);
    grid->addLayout(nameRow, 1, 1);
    grid->addWidget(label("lab_txtTmpl"), 2, 1);
    grid->addWidget(txt_Mdl, 3, 1, 4, 1);
    grid->addWidget(bt_saveMdl, 7, 1);
    grid->addWidget(label("lab_tmplInfo"), 8, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(0, 1);
    // Sets the buttons' enabled state before any signal below can do it.
    enableTemplateButtons();
    // Followed once the click or key that moved the entry is done: the view
    // still selects the clicked row after this signal, and the page may have
    // to put the entry back.
    connect(lst_Mdl, &QListWidget::currentItemChanged, this,
            [this] { QMetaObject::invokeMethod(this, &f_Options::lst_Mdl_Click, Qt::QueuedConnection); });
    connect(txt_fichMdl, &QLineEdit::textChanged, this, &f_Options::enableTemplateButtons);
    connect(txt_Mdl->document(), &QTextDocument::modificationChanged, this, &f_Options::enableTemplateButtons);
    connect(bt_newTmpl, &QPushButton::clicked, this, &f_Options::bt_newTmpl_Click);
    connect(bt_newName, &QPushButton::clicked, this, &f_Options::bt_newName_Click);
    connect(bt_saveMdl, &QPushButton::clicked, this, &f_Options::bt_saveMdl_Click);
    connect(bt_delTmpl, &QPushButton::clicked, this, &f_Options::bt_delTmpl_Click);
    return newPage(Templates, content);
}

QWidget *f_Options::createEditorPage()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *keys = named(new QGroupBox, "fr_progKeys");
    auto *keyForm = new QFormLayout(keys);
    // Four boxes shown as L1 to L4, each limited to kProgrammableKeyLength characters; loadTexts
    // fills them from ToucheProgr0 to ToucheProgr3.
    for (int index = 0; index < 4; ++index) {
        auto *box = new QLineEdit;
        box->setObjectName(QStringLiteral("txt_editProgr(%1)").arg(index));
        box->setMaxLength(kProgrammableKeyLength);
        txt_editProgr.append(box);
        keyForm->addRow(QStringLiteral("L%1").arg(index + 1), box);
    }
    auto *fontFrame = named(new QGroupBox, "fr_Font");
    auto *fontGrid = new QGridLayout(fontFrame);
    lst_polEdName = named(new QComboBox, "lst_polEdName");
    lst_polEdSize = named(new QComboBox, "lst_polEdSize");
    // Only sizes 8 to 14 can be chosen. An editor font outside this range leaves no size selected.
    for (int size = 8; size <= 14; ++size)
        lst_polEdSize->addItem(QString::number(size));
    auto *sizeLabel = named(new QLabel, "lab_fontSize");
    lab_FontEx = named(new QLabel(kFontSample), "lab_FontEx");
    lab_FontEx->setMinimumHeight(40);
    fontGrid->addWidget(lst_polEdName, 0, 0);
    fontGrid->addWidget(sizeLabel, 0, 1);
    fontGrid->addWidget(lst_polEdSize, 0, 2);
    fontGrid->addWidget(lab_FontEx, 1, 0, 1, 3);
    for (QWidget *widget : std::initializer_list<QWidget *>{keys, fontFrame, sizeLabel})
        m_texts.insert(widget->objectName(), widget);
    layout->addWidget(keys);
    layout->addWidget(fontFrame);
    for (const char *name : {"chk_Zoom", "chk_seeScore", "chk_useHdr", "chk_closeBrck"})
        layout->addWidget(newFlag(name, content));
    auto *info = named(new QLabel, "lab_editInfo");
    info->setWordWrap(true);
    m_texts.insert(info->objectName(), info);
    layout->addWidget(info);
    layout->addStretch();
    // Either list redraws the sample at once.
    connect(lst_polEdName, &QComboBox::currentIndexChanged, this, &f_Options::showFontSample);
    connect(lst_polEdSize, &QComboBox::currentIndexChanged, this, &f_Options::showFontSample);
    return newPage(Editor, content);
}

QWidget *f_Options::createToolsPage()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    // Boxes and pickers are created in index order, so txt_Tool[i] and bt_setTool[i] belong to
    // tool i; kToolRows then places them on screen.
    for (int index = 0; index < kToolCount; ++index) {
        auto *box = new QLineEdit;
        box->setObjectName(QStringLiteral("txt_Tool(%1)").arg(index));
        txt_Tool.append(box);
        auto *picker = new QToolButton;
        picker->setObjectName(QStringLiteral("bt_setTool(%1)").arg(index));
        picker->setIcon(QIcon(resourcePath(QStringLiteral("img/open.svg"))));
        // The index is captured by value, so each picker opens the file dialog for its own row.
        connect(picker, &QToolButton::clicked, this, [this, index] { bt_setTool_Click(index); });
        bt_setTool.append(picker);
    }
    auto *optionsLabel = named(new QLabel, "lab_optCmd");
    m_texts.insert(optionsLabel->objectName(), optionsLabel);
    grid->addWidget(optionsLabel, 0, 3);
    int line = 1;
    for (const ToolRow &row : kToolRows) {
        auto *label = named(new QLabel, row.label);
        m_texts.insert(label->objectName(), label);
        grid->addWidget(label, line, 0);
        grid->addWidget(txt_Tool[row.index], line, 1);
        grid->addWidget(bt_setTool[row.index], line, 2);
        if (row.optionsBox) {
            auto *options = named(new QLineEdit, row.optionsBox);
            auto *commandLine = new QHBoxLayout;
            commandLine->addWidget(options, 1);
            // A fixed hint showing where the input and output files go around the options. It is
            // not translated.
            commandLine->addWidget(new QLabel(QLatin1String(row.before) + u' ' + QLatin1String(row.after)));
            grid->addLayout(commandLine, line, 3);
        }
        ++line;
    }
    // The options boxes were made inside the loop, so they are found by object name among the
    // page's children.
    txt_Cmd2ps = content->findChild<QLineEdit *>(QStringLiteral("txt_Cmd2ps"));
    txt_Cmd2midi = content->findChild<QLineEdit *>(QStringLiteral("txt_Cmd2midi"));
    txt_Cmd2abc = content->findChild<QLineEdit *>(QStringLiteral("txt_Cmd2abc"));
    txt_CmdMidi2abc = content->findChild<QLineEdit *>(QStringLiteral("txt_CmdMidi2abc"));
    txt_Tool[kGhostscriptRow]->setEnabled(false);
    bt_setTool[kGhostscriptRow]->setEnabled(false);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    bt_toolsDefault = named(new QPushButton, "bt_toolsDefault");
    bt_gsFonts = named(new QPushButton, "bt_gsFonts");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_toolsDefault);
    buttons->addWidget(bt_gsFonts);
    buttons->addStretch();
    // The rows after the tools continue from the next free grid row.
    grid->addLayout(buttons, line++, 0, 1, 4);
    for (const char *name : {"lab_cautionTools", "lab_infoTools"}) {
        auto *label = named(new QLabel, name);
        label->setWordWrap(true);
        m_texts.insert(label->objectName(), label);
        grid->addWidget(label, line++, 0, 1, 4);
    }
    // The empty row below the last label takes the spare height, keeping the rows at the top.
    grid->setRowStretch(line, 1);
    m_texts.insert(bt_toolsDefault->objectName(), bt_toolsDefault);
    m_texts.insert(bt_gsFonts->objectName(), bt_gsFonts);
    connect(bt_toolsDefault, &QPushButton::clicked, this, &f_Options::bt_toolsDefault_Click);
    connect(bt_gsFonts, &QPushButton::clicked, this, &f_Options::bt_gsFonts_Click);
    return newPage(Tools, content);
}

QWidget *f_Options::createAudioPage()
{
    auto *content = new QWidget;
    auto *form = new QFormLayout(content);
    lst_GM = named(new QComboBox, "lst_GM");
    // The initial texts are replaced by loadTexts; the typing rules in connectTypingRules further
    // limit what is kept.
    txt_nbRepeat = digitsOnly(named(new QLineEdit(QStringLiteral("1")), "txt_nbRepeat"));
    txt_tempoDef = digitsOnly(named(new QLineEdit(QStringLiteral("100")), "txt_tempoDef"));
    const std::pair<const char *, QWidget *> rows[] = {
        {"lab_GM", lst_GM}, {"lab_nbRepeat", txt_nbRepeat}, {"lab_TempoDef", txt_tempoDef}};
    for (const auto &[name, field] : rows) {
        auto *label = named(new QLabel, name);
        m_texts.insert(label->objectName(), label);
        form->addRow(label, field);
    }
    auto *info = named(new QLabel, "lab_audioInfo");
    info->setWordWrap(true);
    m_texts.insert(info->objectName(), info);
    form->addRow(info);
    return newPage(Audio, content);
}

QWidget *f_Options::createMiscPage()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    for (const char *name : {"chk_showTips", "chk_ShowDoublons", "chk_saveWindow"})
        layout->addWidget(newFlag(name, content));
    auto *form = new QFormLayout;
    lst_dblClc = named(new QComboBox, "lst_dblClc");
    lst_lang = named(new QComboBox, "lst_lang");
    txt_TrashMax = named(new QLineEdit, "txt_TrashMax");
    const std::pair<const char *, QWidget *> rows[] = {
        {"lab_dblClick", lst_dblClc}, {"lab_Lang", lst_lang}, {"lab_trashMax", txt_TrashMax}};
    for (const auto &[name, field] : rows) {
        auto *label = named(new QLabel, name);
        m_texts.insert(label->objectName(), label);
        form->addRow(label, field);
    }
    layout->addLayout(form);
    // This note is fixed English text and is not in m_texts.
    auto *note = new QLabel(kLanguageNote);
    note->setWordWrap(true);
    layout->addWidget(note);
    lab_translate = named(new QLabel(kTranslateText), "lab_translate");
    lab_translate->setWordWrap(true);
    // Whatever link is clicked, the program's lang folder opens.
    connect(lab_translate, &QLabel::linkActivated, this,
            [] { openOnDesktop(QUrl::fromLocalFile(resourcePath(QStringLiteral("lang")))); });
    layout->addWidget(lab_translate);
    for (const char *name : {"chk_fileExpand", "chk_compactSet", "chk_newVersion", "chk_selFirstTune"})
        layout->addWidget(newFlag(name, content));
    auto *info = named(new QLabel, "lab_miscInfo");
    info->setWordWrap(true);
    m_texts.insert(info->objectName(), info);
    layout->addWidget(info);
    layout->addStretch();
    return newPage(Misc, content);
}

void f_Options::createButtons()
{
    bt_ok = named(new QPushButton, "bt_ok");
    bt_Appliquer = named(new QPushButton, "bt_Appliquer");
    bt_cancel = named(new QPushButton, "bt_cancel");
    bt_hlp = named(new QToolButton, "bt_hlp");
    bt_hlp->setIcon(QIcon(resourcePath(QStringLiteral("img/hlpxp.svg"))));
    bt_hlp->setAutoRaise(true);
    // The help button sits in the tab bar's corner, not in the button row.
    ongl_Opt->setCornerWidget(bt_hlp);
    for (QWidget *widget : std::initializer_list<QWidget *>{bt_ok, bt_Appliquer, bt_cancel, bt_hlp})
        m_texts.insert(widget->objectName(), widget);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_Appliquer);
    buttons->addWidget(bt_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ongl_Opt, 1);
    layout->addLayout(buttons);
    // Enter in the dialog presses OK.
    bt_ok->setDefault(true);
    connect(bt_ok, &QPushButton::clicked, this, &f_Options::bt_ok_Click);
    connect(bt_Appliquer, &QPushButton::clicked, this, &f_Options::bt_Appliquer_Click);
    connect(bt_cancel, &QPushButton::clicked, this, &f_Options::bt_cancel_Click);
    connect(bt_hlp, &QToolButton::clicked, this, &f_Options::bt_hlp_Click);
}

void f_Options::connectTypingRules()
{
    connect(txt_nbRepeat, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The text is replaced only when the rule keeps a different one, so a text the rule
        // accepts is left as typed.
        if (const QString kept = repeatCountText(text); kept != text)
            txt_nbRepeat->setText(kept);
    });
    connect(txt_TrashMax, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (const QString kept = trashMaxText(text); kept != text)
            txt_TrashMax->setText(kept);
    });
}

// The argument is ignored; GetLangString reads the current language.
void f_Options::LoadLang(const QString &)
{
    setWindowTitle(optionText("<options>"));
    for (const OptionText &text : kOptionTexts) {
        QWidget *control = m_texts.value(QLatin1String(text.control));
        // Entries for controls not registered on any page are skipped.
        if (!control)
            continue;
        const QString value = GetLangString(QLatin1String(text.section), QLatin1String(text.key));
        // Tooltip entries set the tooltip whatever the widget type. Otherwise the caption goes to
        // the label text, group title or button text; check boxes take the button branch.
        if (text.isToolTip)
            control->setToolTip(value);
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(value);
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            group->setTitle(value);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(value);
    }
    // One key per page in page order, so this list must stay as long as the page count.
    const char *const tabKeys[] = {"<tabFiles>", "<tabTmpl>", "<tabEditor>", "<tabTools>", "<tabAudio>", "<tabMisc>"};
    for (int page = 0; page < ongl_Opt->count(); ++page) {
        ongl_Opt->setTabText(page, optionText(tabKeys[page]));
        m_titles[page]->setText(ongl_Opt->tabText(page));
    }
    setListEntryTexts();
}

void f_Options::setListEntryTexts()
{
    QStringList doubleClickActions;
    for (int action = 1; action <= 4; ++action)
        doubleClickActions.append(optionText(QStringLiteral("<dblClc%1>").arg(action).toLatin1().constData()));
    setEntryTexts(lst_dblClc, doubleClickActions);
    setEntryTexts(lst_GM, instrumentNames());
}

void f_Options::loadLists()
{
    lst_lang->addItems(availableLanguages());
    // When gLangue is not among the listed languages, findText gives -1 and nothing is selected.
    lst_lang->setCurrentIndex(lst_lang->findText(gLangue, Qt::MatchExactly | Qt::MatchCaseSensitive));
    loadTemplateLists();
    selectIndex(lst_GM, leadingNumberSetting(setting(kPlayer, "DefaultGM", QStringLiteral("0"))));
    selectIndex(lst_dblClc, leadingNumberSetting(setting(kGeneral, "DblClcIdx", QStringLiteral("0"))));
}

void f_Options::loadTemplateLists()
{
    fillTemplateLists(TemplateFolder::names(), setting(kGeneral, "ModeleDef"));
}

void f_Options::fillTemplateLists(const QStringList &names, const QString &chosenDefault)
{
    lst_Mdl->clear();
    lst_Mdl->addItems(names);
    lst_mdlDef->clear();
    // The first default-template entry is empty and means no default. An empty or unknown stored
    // name leaves nothing selected.
    lst_mdlDef->addItem(QString());
    lst_mdlDef->addItems(names);
    lst_mdlDef->setCurrentIndex(
        chosenDefault.isEmpty() ? -1 : lst_mdlDef->findText(chosenDefault, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void f_Options::loadDefaultFolder()
{
    const QString stored = setting(kGeneral, "dirDef");
    const QString documents = GetSpecialFolderPath(5);
    // Priority: the stored folder if it is still a folder, then the special folder, then the home
    // folder.
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        setDefaultFolder(stored);
    else if (!documents.isEmpty())
        setDefaultFolder(documents);
    else
        setDefaultFolder(QDir::homePath());
}

void f_Options::setDefaultFolder(const QString &folder)
{
    m_defaultFolder = folder;
    lab_path->setText(QDir::toNativeSeparators(folder));
}

void f_Options::loadFlags()
{
    // Each flag is ticked from its own section and key, using the table's default when the key is
    // missing.
    for (const OptionFlag &flag : kOptionFlags)
        m_flags.value(QLatin1String(flag.control))
            ->setChecked(isFlagTicked(setting(QLatin1String(flag.section), flag.key, QLatin1String(flag.defaultValue))));
}

void f_Options::loadTexts()
{
    txt_TrashMax->setText(setting(kGeneral, "TrashMax", QStringLiteral("50")));
    txt_nbRepeat->setText(setting(kPlayer, "nbRepeat", QStringLiteral("1")));
    for (int index = 0; index < txt_editProgr.size(); ++index)
        txt_editProgr[index]->setText(setting(kEditeur, QStringLiteral("ToucheProgr%1").arg(index).toLatin1().constData()));
    txt_tempoDef->setText(QString::number(gTempoDef));
    txt_Tool[0]->setText(setting(kTools, "VisuBitmap"));
    txt_Tool[1]->setText(setting(kTools, "VisuPdf"));
    // Not a stored path: the row shows what ghostscriptTitle finds, and choices() never reads it
    // back.
    txt_Tool[kGhostscriptRow]->setText(ghostscriptTitle());
    txt_Tool[3]->setText(gToolAbcm2ps);
    txt_Tool[4]->setText(gToolAbc2midi);
    txt_Tool[5]->setText(gToolAbc2abc);
    txt_Tool[6]->setText(gToolMidi2abc);
    txt_Tool[kFormatFileRow]->setText(gFmtFile);
    // The options are shown without leading or trailing spaces.
    txt_Cmd2ps->setText(gCmdAbcm2ps.trimmed());
    txt_Cmd2midi->setText(gCmdAbc2midi.trimmed());
    txt_Cmd2abc->setText(gCmdAbc2abc.trimmed());
    txt_CmdMidi2abc->setText(gCmdMidi2abc.trimmed());
}

void f_Options::loadFonts()
{
    lst_polEdName->addItems(QFontDatabase::families());
    const QFont editorFont = m_host.editorFont();
    // QFontInfo gives the family actually used, which may differ from the one requested.
    lst_polEdName->setCurrentIndex(lst_polEdName->findText(QFontInfo(editorFont).family(),
                                                           Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The point size is rounded, so 10.5 selects 11; a size not in the list selects nothing.
    lst_polEdSize->setCurrentIndex(lst_polEdSize->findText(QString::number(qRound(editorFont.pointSizeF()))));
}

void f_Options::showFontSample()
{
    // Bold and italic are cleared so the sample shows the plain face; with no size chosen, QFont
    // keeps its default size.
    QFont sample(lst_polEdName->currentText());
    sample.setBold(false);
    sample.setItalic(false);
    if (lst_polEdSize->currentIndex() >= 0)
        sample.setPointSize(lst_polEdSize->currentText().toInt());
    lab_FontEx->setFont(sample);
}

void f_Options::chk_noSaveHdrFile_Toggled(bool ticked)
{
    // Ticking unticks and disables Alias. Unticking enables it again but leaves it unticked.
    QCheckBox *alias = m_flags.value(QStringLiteral("chk_Alias"));
    if (ticked)
        alias->setChecked(false);
    alias->setEnabled(!ticked);
}

void f_Options::selectPage(Page page)
{
    ongl_Opt->setCurrentIndex(page);
}

void f_Options::selectTab(const QString &tabKey)
{
    for (int page = 0; page < ongl_Opt->count(); ++page) {
        // An unknown key leaves the current page unchanged.
        if (tabKey == QLatin1String(kPages[page].tabKey))
            ongl_Opt->setCurrentIndex(page);
    }
}

int f_Options::helpContextId() const
{
    return kPages[ongl_Opt->currentIndex()].helpContextId;
}

bool f_Options::Form_KeyDown(const QKeyEvent *key)
{
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // Only Tab or Backtab with Ctrl is handled; every other key returns false and continues.
    if (!tab || !(key->modifiers() & Qt::ControlModifier))
        return false;
    // Only Ctrl alone moves forward, wrapping from the last page (5) to 0. Ctrl+Shift+Tab and Ctrl
    // with other modifiers are swallowed without moving.
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier)
        ongl_Opt->setCurrentIndex((ongl_Opt->currentIndex() + 1) % ongl_Opt->count());
    return true;
}

void f_Options::keyPressEvent(QKeyEvent *event)
{
    // Shift+Tab without Ctrl is swallowed as well, so the dialog does not move focus back on it.
    if (event->key() == Qt::Key_Backtab || Form_KeyDown(event))
        return;
    QDialog::keyPressEvent(event);
}

// A key typed inside a page reaches the tab widget before the window, and
// the tab widget would go back a page on Ctrl+Shift+Tab.
bool f_Options::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the tab widget are filtered; true stops them there.
    if (watched == ongl_Opt && event->type() == QEvent::KeyPress)
        return Form_KeyDown(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

OptionsChoices f_Options::choices() const
{
    OptionsChoices chosen;
    chosen.language = lst_lang->currentText();
    chosen.defaultTemplate = lst_mdlDef->currentText();
    // One entry per programmable key box, in index order.
    for (int index = 0; index < txt_editProgr.size(); ++index)
        chosen.programmableKeys[index] = txt_editProgr[index]->text();
    for (auto flag = m_flags.cbegin(); flag != m_flags.cend(); ++flag)
        chosen.flags.insert(flag.key(), flag.value()->isChecked());
    chosen.defaultFolder = m_defaultFolder;
    chosen.instrument = lst_GM->currentIndex();
    chosen.doubleClickAction = lst_dblClc->currentIndex();
    chosen.repeatCount = txt_nbRepeat->text();
    chosen.tempo = txt_tempoDef->text();
    chosen.trashMax = txt_TrashMax->text();
    chosen.bitmapViewer = txt_Tool[0]->text();
    chosen.pdfViewer = txt_Tool[1]->text();
    // The programs go in the order abcm2ps, abc2midi, abc2abc, midi2abc, each with its options.
    chosen.programs = {{{txt_Tool[3]->text(), txt_Cmd2ps->text()},
                        {txt_Tool[4]->text(), txt_Cmd2midi->text()},
                        {txt_Tool[5]->text(), txt_Cmd2abc->text()},
                        {txt_Tool[6]->text(), txt_CmdMidi2abc->text()}}};
    chosen.formatFile = txt_Tool[kFormatFileRow]->text();
    chosen.fontName = lst_polEdName->currentText();
    // 0 means no size was chosen.
    chosen.fontSize = lst_polEdSize->currentIndex() >= 0 ? lst_polEdSize->currentText().toInt() : 0;
    return chosen;
}

void f_Options::bt_Appliquer_Click()
{
    WaitCursor wait;
    // applyOptions may change gLangue; comparing before and after reloads the captions only when
    // it did.
    const QString languageBefore = gLangue;
    const ApplyOutcome outcome = applyOptions(choices(), m_host);
    if (gLangue != languageBefore)
        LoadLang(gLangue);
    // Reports come after the reload, so their texts are in the new language.
    reportApply(outcome);
}

void f_Options::reportApply(const ApplyOutcome &outcome)
{
    // One warning is shown per missing path.
    for (const QString &path : outcome.missingPaths)
        Prompter::instance().message(path + QStringLiteral("\r\n\r\n") + msg("<toolNotExist>"),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
    if (!outcome.written)
        Prompter::instance().errorReport(QStringLiteral("bt_Appliquer_Click"),
                                         QStringLiteral("Some options could not be stored in %1.")
                                             .arg(QDir::toNativeSeparators(gIni->path())));
}

void f_Options::bt_ok_Click()
{
    // The dialog closes after applying even when the apply reported problems.
    bt_Appliquer_Click();
    accept();
}

void f_Options::bt_cancel_Click()
{
    reject();
}

void f_Options::bt_hlp_Click()
{
    openHelpTopic(helpContextId());
}

void f_Options::bt_reinitOp_Click()
{
    // The "x" marker tells the next shut-down to store empty recent-file and open-file lists.
    if (!gIni->writeValue(QStringLiteral("OpenFiles"), QStringLiteral("nbFiles"), QStringLiteral("x")))
        Prompter::instance().errorReport(QStringLiteral("bt_reinitOp_Click"),
                                         QStringLiteral("The settings file %1 cannot be written.")
                                             .arg(QDir::toNativeSeparators(gIni->path())));
}

void f_Options::bt_extAbc_Click()
{
    // The button is disabled before registering and stays disabled whether or not registration
    // succeeds.
    bt_extAbc->setEnabled(false);
    if (const Status registered = RegisterExtAbc(QCoreApplication::applicationFilePath()); !registered)
        Prompter::instance().errorReport(QStringLiteral("RegisterExtAbc"), registered.error());
}

void f_Options::bt_seeApDat_Click()
{
    openOnDesktop(QUrl::fromLocalFile(gDirUser));
}

void f_Options::bt_setTool_Click(int index)
{
    const bool isFormat = index == kFormatFileRow;
    QString filter = msg("<allFiles>") + QStringLiteral(" (*)");
    // The format filter comes first, so it is the one selected when the dialog opens for the
    // format file.
    if (isFormat)
        filter.prepend(QStringLiteral("Format abcm2ps (*.fmt);;"));
    // Format files start in the program's fmt folder and other tools in /usr/bin.
    const QString start = isFormat ? resourcePath(QStringLiteral("fmt")) : QStringLiteral("/usr/bin");
    const QString chosen = QFileDialog::getOpenFileName(this, msg("<chooseTool>"), start, filter, nullptr,
                                                        QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        txt_Tool[index]->setText(chosen);
}

void f_Options::bt_toolsDefault_Click()
{
    if (Prompter::instance().message(msg("<confToolsDef>"), Prompter::Buttons::YesNo, Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return;
    // Only the confirmed reset reaches here. The two viewers are cleared, the Ghostscript row is
    // untouched, and the button stays disabled for the rest of this dialog.
    const ToolSettings defaults = defaultToolSettings();
    txt_Tool[0]->clear();
    txt_Tool[1]->clear();
    txt_Tool[3]->setText(defaults.abcm2ps);
    txt_Cmd2ps->setText(defaults.cmdAbcm2ps);
    txt_Tool[4]->setText(defaults.abc2midi);
    txt_Cmd2midi->setText(defaults.cmdAbc2midi);
    txt_Tool[5]->setText(defaults.abc2abc);
    txt_Cmd2abc->setText(defaults.cmdAbc2abc);
    txt_Tool[6]->setText(defaults.midi2abc);
    txt_CmdMidi2abc->setText(defaults.cmdMidi2abc);
    txt_Tool[kFormatFileRow]->setText(defaults.fmtFile);
    bt_toolsDefault->setEnabled(false);
}

void f_Options::bt_gsFonts_Click()
{
    // Each <br> in the language text becomes a blank line in the message.
    const QString warning = optionText("<gsFWarn>").replace(QStringLiteral("<br>"), QStringLiteral("\r\n\r\n"));
    if (Prompter::instance().message(warning, Prompter::Buttons::OkCancel, Prompter::Icon::Information)
        != Prompter::Answer::Ok)
        return;
    const QString fontMap = ghostscriptFontMap();
    // An empty path means the font map was not found; the message names it and nothing opens.
    if (fontMap.isEmpty()) {
        Prompter::instance().message(QStringLiteral("'Fontmap.GS'\r\n\r\n") + msg("<FileNotFound>"));
        return;
    }
    openOnDesktop(QUrl::fromLocalFile(fontMap));
}
