#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class AbcEditor;
class QAction;
class QMenu;
class QPoint;
class fp_inser;

// What the editor's tools need of the main window.
class EditorToolsHost
{
public:
    virtual ~EditorToolsHost() = default;

    // Starts editing the current tune, as F5 does (Form_KeyDown with 116).
    virtual void startEditing() = 0;
    // One undo step (bt_undo_Click).
    virtual void undoStep() = 0;
    // PartitionRefresh with the score picture, the zoom, the page and doRefresh False.
    virtual void refreshScore() = 0;
    // chk_OneLine(0) is ticked: the score shows the caret line only.
    virtual bool scoreShowsCaretLine() const = 0;
    // Opens the tools window in tune mode, as the tools button does.
    virtual void openTuneTools() = 0;
};

// The keys, mouse, right-click menu and editing tools of the editor txt_ABC.
// It watches the editor's key and mouse events and runs the items of the
// right-click menu pop_ABC (seven items, separators at 3 and 5); the main
// window connects its tool buttons to the handlers below and lab_numLigne
// to lineColumnChanged.
class EditorTools : public QObject
{
    Q_OBJECT

public:
    // The captions of the quick-insert buttons bt_edit, which are the texts they insert.
    static constexpr std::array<const char *, 13> kQuickInserts = {
        "|", ":|", "|:", ":||:", "|1", ":|2", "~", "{}", "[]", "(2", "(3", "(4", "::"};

    EditorTools(AbcEditor *txt_ABC, QMenu *pop_ABC, EditorToolsHost &host, fp_inser &autoText);

    // True when the key is cancelled: the editor does not see it.
    bool txt_ABC_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    bool txt_ABC_KeyPress(QChar typed);
    // A caret key released: in one-line mode the score shows the caret's line.
    void txt_ABC_KeyUp(int key);
    void txt_ABC_SelChange();
    void txt_ABC_Click();
    void txt_ABC_MouseUp(Qt::MouseButton button, const QPoint &viewportPoint);
    void pop_ABC_item_Click(int index);

    void bt_edit_Click(int index);
    void bt_editProgr_Click(int index);
    // Index 0 comments the selected lines, 1 uncomments them.
    void bt_comment_Click(int index);
    void chk_wrap_Click(bool ticked);

    // Rewrites every bar-number marker with its bar number.
    void NumeroterMesures();
    // Help on the element at the caret, while the editor has the focus and a tune is current.
    void SeeABCcontextHlp();
    // The fixed ABC help topic.
    static void bt_ABChlp_Click();

    // "X:1", the header lines, the caret's line or the selection, each ended by CR LF.
    QString getCurLineAsTune(const QStringList &headerLines) const;
    QString getSelAsTune(const QStringList &headerLines) const;


signals:
    // "line:column" of the caret, both from 1, for lab_numLigne.
    void lineColumnChanged(const QString &lineColumn);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectPopup();
    bool filterKey(QEvent *event);
    bool filterViewport(QEvent *event);
    bool isEditMode() const;
    void followCaretLine();
    void askToEdit();
    bool enterLine(Qt::KeyboardModifiers modifiers);
    void selectAll();
    void pastePlain();
    void cutSelection();
    void copySelection();
    void insertBarMarker();
    void typeBracketPair(const QString &pair);
    void giveTypingStyle();
    void insertProgrammableKey(int index);
    void commentLine(int line);
    void uncommentLine(int line);
    void showContextHelp();
    void recolourAndRefresh();

    AbcEditor *m_editor;
    EditorToolsHost &m_host;
    fp_inser &m_autoText;
    QMenu *m_popup;
    QList<QAction *> m_popupItems;
};
