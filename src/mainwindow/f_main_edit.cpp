// Editing in the main window: edit mode, the editor's tools, the line
// gutter, the reference pane and AutoText.

#include "mainwindow/commanddispatch.h"
#include "mainwindow/f_main.h"

#include "app/waitcursor.h"
#include "controls/controlfactory.h"
#include "editor/abceditor.h"
#include "editor/editmodecontroller.h"
#include "editor/editortools.h"
#include "editor/fp_inser.h"
#include "editor/referencepane.h"
#include "library/librarymodel.h"
#include "mainwindow/linegutter.h"
#include "mainwindow/mainedithost.h"
#include "search/newsetandgroup.h"
#include "search/referencesearch.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

bool isUsable(const QAction *button)
{
    // Null, hidden and disabled actions all count as unusable.
    return button && button->isVisible() && button->isEnabled();
}

} // namespace

// Needs the library model, the AutoText window and the reference pane.
void f_main::wireEditing()
{
    // The gutter must exist before the host, and the host before the controller, which takes it
    // for two of its parameters. The controller is handed back to the host afterwards, since the
    // host is built first.
    m_lineGutter = new LineGutter(pic_Lignes, txt_ABC);
    m_editHost = std::make_unique<MainEditHost>(*this, *m_lineGutter);
    m_editMode = std::make_unique<EditModeController>(*m_library, *m_libraryModel, *txt_ABC, *m_editHost,
                                                      *m_editHost);
    m_editHost->setController(m_editMode.get());
    // EditorTools must exist before the label and tool connections below, which all connect to it.
    m_editorTools = new EditorTools(txt_ABC, pop_ABC, *m_editHost, *m_autoText);
    createLineColumnLabel();
    hideEditModeControls();
    connectEditButtons();
    connectEditorTools();
    connectReferencePane();
}

void f_main::createLineColumnLabel()
{
    lab_numLigne = makeControl<QLabel>(tb_editTools, QStringLiteral("lab_numLigne"), QStringLiteral("1:1"));
    // Sized for a four-digit line and a three-digit column, so the label does not change width as
    // the caret moves.
    lab_numLigne->setMinimumWidth(lab_numLigne->fontMetrics().horizontalAdvance(QStringLiteral("0000:000")));
    // At the end of the second row of tools, before its stretch.
    auto *row = static_cast<QHBoxLayout *>(tb_editTools->layout()->itemAt(1)->layout());
    // The static_cast relies on createEditTools having built item 1 as a row layout that ends in a
    // stretch. Inserting at count() - 1 puts the label just before that stretch.
    row->insertWidget(row->count() - 1, lab_numLigne);
    connect(m_editorTools, &EditorTools::lineColumnChanged, lab_numLigne, &QLabel::setText);
}

// View mode shows only the edit button of tb_edit.
void f_main::hideEditModeControls()
{
    for (const QString &key : {QStringLiteral("ok"), QStringLiteral("cancel"), QStringLiteral("domodel")})
        editButton(key)->setVisible(false);
    lst_Mdl->hide();
    for (QCheckBox *box : std::as_const(chk_OneLine))
        box->hide();
}

void f_main::connectEditButtons()
{
    for (const QString &key : {QStringLiteral("abcedit"), QStringLiteral("ok"), QStringLiteral("cancel"),
                               QStringLiteral("domodel")})
        connect(editButton(key), &QAction::triggered, this, [this, key] { tb_edit_ButtonClick(key); });
    for (const QString &key : {QStringLiteral("validsavequit"), QStringLiteral("validsave")}) {
        // The ok button's dropdown entries are found by the name pattern toolbar:button:entry.
        QAction *item = findChild<QAction *>(QStringLiteral("tb_edit:ok:") + key);
        connect(item, &QAction::triggered, this, [this, key] { tb_edit_ButtonMenuClick(key); });
    }
    connect(bt_undo, &QPushButton::clicked, m_editMode.get(), &EditModeController::bt_undo_Click);
    // activated fires only when the user picks an entry, not when code sets the index. The entry's
    // text is passed along with its index.
    connect(lst_Mdl, &QComboBox::activated, this,
            [this](int index) { m_editMode->lst_Mdl_Click(index, lst_Mdl->itemText(index)); });
}

void f_main::connectEditorTools()
{
    for (int i = 0; i < bt_edit.size(); ++i)
        connect(bt_edit[i], &QPushButton::clicked, m_editorTools, [this, i] { m_editorTools->bt_edit_Click(i); });
    for (int i = 0; i < bt_editProgr.size(); ++i)
        connect(bt_editProgr[i], &QPushButton::clicked, m_editorTools,
                [this, i] { m_editorTools->bt_editProgr_Click(i); });
    for (int i = 0; i < bt_comment.size(); ++i)
        connect(bt_comment[i], &QPushButton::clicked, m_editorTools,
                [this, i] { m_editorTools->bt_comment_Click(i); });
    connect(chk_wrap, &QCheckBox::clicked, m_editorTools, &EditorTools::chk_wrap_Click);
    connect(bt_tuneTools, &QPushButton::clicked, this,
            [this] { m_commands->mnu_Click(QStringLiteral("mnu_fileTools(1)")); });
}

void f_main::connectReferencePane()
{
    for (int i = 0; i < opt_abc.size(); ++i)
        connect(opt_abc[i], &QRadioButton::clicked, m_referencePane, [this, i] { m_referencePane->opt_abc_Click(i); });
    connect(bt_findInRefs, &QToolButton::clicked, this, &f_main::bt_findInRefs_Click);
    // The slot is a static member of EditorTools, so it runs as a plain function with this window
    // as its context.
    connect(bt_ABChlp, &QToolButton::clicked, this, &EditorTools::bt_ABChlp_Click);
}

void f_main::editOrValidate()
{
    // Starts an edit when that is possible, otherwise validates one. When neither button is
    // usable, nothing happens.
    if (isUsable(editButton(QStringLiteral("abcedit"))))
        tb_edit_ButtonClick(QStringLiteral("abcedit"));
    else if (isUsable(editButton(QStringLiteral("ok"))))
        tb_edit_ButtonClick(QStringLiteral("ok"));
}

void f_main::cancelEdit()
{
    // Only visibility is checked here, not the enabled state.
    if (editButton(QStringLiteral("cancel"))->isVisible())
        tb_edit_ButtonClick(QStringLiteral("cancel"));
}

bool f_main::isEditMode() const
{
    return m_editMode->isEditing();
}

void f_main::discardEdit()
{
    if (isEditMode())
        m_editMode->session().drop();
}

void f_main::tb_edit_ButtonClick(const QString &key)
{
    m_editMode->tb_edit_ButtonClick(key);
}

void f_main::tb_edit_ButtonMenuClick(const QString &key)
{
    // The wait cursor lasts until the method returns.
    const WaitCursor hourglass;
    m_editMode->tb_edit_ButtonMenuClick(key);
}

void f_main::mnu_doNew_Click(int index)
{
    // Index 0 is the Ctrl+N item and index 2 the Ctrl+F item; indices outside 0 to 3 do nothing.
    if (index == 0)
        m_editMode->CreateNewTune();
    else if (index == 1)
        createNewSet();
    else if (index == 2)
        m_editMode->createNewFile();
    else if (index == 3)
        showGroupsWindow(true);
}

void f_main::mnu_inserAuto_Click()
{
    m_autoText->showFor(txt_ABC, this);
}

void f_main::bt_findInRefs_Click()
{
    findInReferencePane(*txt_Ref, txt_findInRefs->text());
}

void f_main::SeeABCcontextHlp()
{
    m_editorTools->SeeABCcontextHlp();
}
