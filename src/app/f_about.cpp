/*
 * Builds the about dialog. The constructor creates the widgets, fills them from the language
 * strings and the licence resource files, and then wires the buttons. The contact button runs a
 * callback supplied by the caller, and OK accepts the dialog.
 */
#include "app/f_about.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/makeraddresses.h"
#include "app/programversion.h"
#include "app/resourcefolder.h"
#include "platform/textfile.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

namespace {
bool isFrench(const QString &language)
{
    // Exact match; any other spelling gets the English files.
    return language == u"Francais";
}
} // namespace

f_about::f_about(std::function<void()> contact, QWidget *parent)
    : QDialog(parent), m_contact(std::move(contact))
{
    setModal(true);
    // Form_Load writes into the widgets, so they must exist first.
    createControls();
    Form_Load();
    connect(bt_contact, &QPushButton::clicked, this, [this] {
        // An empty callback leaves the button without effect.
        if (m_contact)
            m_contact();
    });
    connect(bt_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString f_about::infoFile(const QString &language)
{
    return resourcePath(isFrench(language) ? QStringLiteral("licence/info_fr.txt")
                                           : QStringLiteral("licence/info_en.txt"));
}

QString f_about::licenceFile(const QString &language)
{
    return resourcePath(isFrench(language) ? QStringLiteral("licence/licnc_fr.txt")
                                           : QStringLiteral("licence/licnc_en.txt"));
}

void f_about::createControls()
{
    // The selector is the class name, so child widgets keep their own background.
    setStyleSheet(QStringLiteral("f_about { background: #fdf8ec; }"));
    Label1 = new QLabel(QStringLiteral("Fiddlecrest"), this);
    Label1->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: darkred;"));
    lab_ttr = new QLabel(this);
    // Filled by reference so the array itself holds the new labels.
    for (QLabel *&label : lab_version)
        label = new QLabel(this);
    txt_info = new QPlainTextEdit(this);
    txt_licence = new QPlainTextEdit(this);
    for (QPlainTextEdit *box : {txt_info, txt_licence})
        box->setReadOnly(true);
    bt_contact = new QPushButton(this);
    bt_ok = new QPushButton(this);
    bt_ok->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 3);
    layout->addWidget(lab_ttr, 1, 0, 1, 3);
    // lab_version[1] holds the version line under the title, and lab_version[0] holds the notice
    // beside the buttons.
    layout->addWidget(lab_version[1], 2, 0, 1, 3);
    layout->addWidget(txt_info, 3, 0, 1, 3);
    layout->addWidget(txt_licence, 4, 0, 1, 3);
    layout->addWidget(lab_version[0], 5, 0);
    layout->addWidget(bt_contact, 5, 1);
    layout->addWidget(bt_ok, 5, 2);
    resize(486, 426);
}

void f_about::Form_Load()
{
    // A dialog without a parent keeps the default icon.
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    lab_version[1]->setText(QStringLiteral("Version ") + programVersionText());
    lab_version[0]->setText(GetLangString(QStringLiteral("About"), QStringLiteral("<notice>")));
    showTextFile(txt_info, infoFile(gLangue));
    showTextFile(txt_licence, licenceFile(gLangue));
    lab_ttr->setText(GetLangString(QStringLiteral("About"), QStringLiteral("<title>")));
    setWindowTitle(lab_ttr->text());
    bt_contact->setText(GetLangString(QStringLiteral("About"), QStringLiteral("<contact>")));
    // Uses the same test as the help menu's contact item.
    bt_contact->setEnabled(!makerContactAddress().isEmpty());
    bt_ok->setText(GetLangString(QStringLiteral("Common"), QStringLiteral("<ok>")));
}

// A missing or unreadable file is told inside its own box.
void f_about::showTextFile(QPlainTextEdit *box, const QString &path)
{
    const Result<DecodedText> text = readTextFile(path);
    // On failure, shows the path, a blank line and the "file not found" text framed by asterisks.
    box->setPlainText(text ? text->text
                           : path + QStringLiteral("\r\n\r\n* * * ")
                                 + GetLangString(QStringLiteral("Msg"), QStringLiteral("<fileNotFound>"))
                                 + QStringLiteral(" * * *"));
}
