#pragma once

#include "platform/textcodec.h"

#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;

// The reference pane txt_Ref: the ABC reference texts of the resource
// folder's ref folder (two of them open their web document on a click) and
// the user's personal notes, chosen with opt_abc; Ctrl+F and Enter lead to
// the search box txt_findInRefs.
class ReferencePane : public QObject
{
    Q_OBJECT

public:
    // Hosts of the two web documents: the ABC Plus guide and the ABC standard 2.1.
    static constexpr const char *kAbcPlusHost = "https://abcplus.sourceforge.net";
    static constexpr const char *kAbcStandardHost = "https://abcnotation.com";
    static constexpr int kNotesChoice = 3;

    // opt_abc: the six choice buttons, used to tell a choice made on them.
    ReferencePane(QPlainTextEdit *txt_Ref, QLineEdit *txt_findInRefs, const QList<QAbstractButton *> &opt_abc = {});

    // <gDirUser>/user/refperso.txt
    static QString notesPath();

    // Shows the choice of that index, 0 to 5.
    void opt_abc_Click(int index);
    // Opens the web document of a link choice.
    void txt_Ref_Click();
    void txt_Ref_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void txt_Ref_LostFocus();
    // True when the character is dropped: Enter runs the search.
    bool txt_findInRefs_KeyPress(QChar typed);

    // Saves the notes when the pane shows them as loaded in this showing;
    // also at shut-down. A failure is reported, the pane keeps the text.
    void savePersonalNotes();

    // The tag of the choice shown: "1.6", "1.7.6", "2.0", "perso", "plus", "2.1".
    QString tag() const { return m_tag; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Choice;
    static const Choice &choice(int index);
    void setDisplay(const Choice &shown);
    bool loadContent(const Choice &shown);
    bool loadReference(const Choice &shown);
    bool loadPersonalNotes();
    void applyPlainFormat(const Choice &shown);
    bool isChoiceButtonFocused() const;

    QPlainTextEdit *m_pane;
    QLineEdit *m_findBox;
    QList<QAbstractButton *> m_choiceButtons;
    QString m_tag;
    // The notes were read or defaulted for the choice shown; only then may
    // the pane's text be written to the notes file.
    bool m_notesLoaded = false;
    TextEncoding m_notesEncoding = TextEncoding::Utf8;
};
