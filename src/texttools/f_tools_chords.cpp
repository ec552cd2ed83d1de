// The chords tab: the chord generator on the edited text.

#include "texttools/f_tools.h"

#include "app/desktopopen.h"
#include "app/langtexts.h"
#include "app/makeraddresses.h"
#include "app/resourcefolder.h"
#include "editor/abceditor.h"
#include "texttools/addchords.h"
#include "texttools/toolshost.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The panel has no margins, because addPanel's page layout already has its own. Of the two radio
// buttons, index 1 means two chords per bar in bt_addChords_Click.
QWidget *f_tools::createChordsPanel()
{
    auto *panel = new QWidget;
    lab_chords = wrappedLabel(panel);
    auto *choices = new QWidget(panel);
    opt_nbChords = radioColumn(choices, 2);
    img_Note = new QLabel(panel);
    img_Note->setPixmap(QIcon(resourcePath(u"img/note.svg"_s)).pixmap(16, 16));
    img_chords = new QLabel(panel);
    img_chords->setPixmap(QIcon(resourcePath(u"img/chords.svg"_s)).pixmap(96, 40));
    bt_addChords = panelButton(panel);
    // Two wrapped labels under the button; placeWindow gives them their minimum width and height.
    lab_info = {wrappedLabel(panel), wrappedLabel(panel)};
    lab_BG = new QLabel(panel);
    lab_BG->setStyleSheet(u"color: blue; text-decoration: underline"_s);
    lab_BG->setCursor(Qt::PointingHandCursor);
    // The credit link appears only when makerWebPage gives a page to open.
    lab_BG->setVisible(!makerWebPage().isEmpty());
    auto *top = new QHBoxLayout;
    top->addWidget(choices);
    top->addStretch();
    top->addWidget(img_chords);
    auto *button = new QHBoxLayout;
    button->addWidget(img_Note);
    button->addWidget(bt_addChords);
    button->addStretch();
    button->addWidget(lab_BG);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lab_chords);
    layout->addLayout(top);
    layout->addLayout(button);
    layout->addWidget(lab_info[0]);
    layout->addWidget(lab_info[1]);
    layout->addStretch();
    return panel;
}

void f_tools::setChordTexts()
{
    lab_chords->setText(GetLangString(u"Tools"_s, u"<chordsAcc>"_s));
    opt_nbChords[0]->setText(GetLangString(u"Tools"_s, u"<onePerBar>"_s));
    opt_nbChords[1]->setText(GetLangString(u"Tools"_s, u"<twoPerBar>"_s));
    bt_addChords->setText(GetLangString(u"Tools"_s, u"<addChords>"_s));
    lab_info[0]->setText(GetLangString(u"Tools"_s, u"<info0>"_s));
    lab_info[1]->setText(GetLangString(u"Tools"_s, u"<info1>"_s));
    lab_BG->setText(GetLangString(u"Tools"_s, u"<chordsCredit>"_s));
    lab_BG->setToolTip(GetLangString(u"TTText"_s, u"<bgSite>"_s));
}

void f_tools::connectChords()
{
    connect(bt_addChords, &QPushButton::clicked, this, &f_tools::bt_addChords_Click);
    // The filter is installed only here, and connectChords runs only in tune mode.
    lab_BG->installEventFilter(this);
}

// The credit link opens the maker's web page.
bool f_tools::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse release on the credit label opens the page. The event still goes to the base filter,
    // and its result is returned, so the label is not stopped from handling it.
    if (watched == lab_BG && event->type() == QEvent::MouseButtonRelease)
        openOnDesktop(QUrl(makerWebPage()));
    return QDialog::eventFilter(watched, event);
}

// The new text replaces the editor's whole text, even when nothing changed.
void f_tools::bt_addChords_Click()
{
    AbcEditor &editor = m_host.editor();
    // Two chords per bar only when the second option is checked; otherwise one, even when neither
    // is checked.
    const AddedChords added = AddChords(editor.Text(), opt_nbChords[1]->isChecked());
    editor.setText(added.text);
    // The editor's colouring is redone after its text is replaced.
    editor.ColorerABC(true);
    // The warning comes after the text has already been replaced.
    if (added.keyNotHandled)
        warnHidden(GetLangString(u"Tools"_s, u"<keyNotHdl>"_s));
}
