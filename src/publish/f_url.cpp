/*
 * Runs the window that opens a tune file from a web address and keeps a list of favourite
 * addresses. The favourites file in the user folder fills the combo box at load. After each add or
 * delete, the file is rewritten from the combo's rows, so the box is the list's working copy. Open
 * normalises the typed address, refuses ftp and other schemes, and downloads through
 * DownloadAbcFile. That call is given the progress bar and tm_progr, which moves the bar while the
 * download runs. A returned key is then selected in the library tree through the open command
 * hooks.
 */
#include "publish/f_url.h"

#include "app/general.h"
#include "app/helptopics.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/opencommandhooks.h"
#include "platform/numbers.h"
#include "publish/abcdownload.h"
#include "publish/webaddress.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

// The help topic that bt_hlp_Click opens.
constexpr int kHelpContext = 96;
// One step per 100 ms tick fills the 1000-step bar in 100 seconds; after that it stays full.
constexpr int kProgressMaximum = 1000;
constexpr int kProgressTickMs = 100;
// Where the window opens, from the main window's top left corner.
constexpr int kOffsetLeftTwips = 200;
constexpr int kOffsetTopTwips = 1100;

// Shows a text with an OK button and a warning icon.
void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

} // namespace

// The favourites file's path is found in the user folder.
f_url::f_url(FileOpener &opener, OpenCommandHooks &hooks, const QIcon &fileIcon, const QIcon &helpIcon,
             QWidget *parent)
    : QDialog(parent), m_opener(opener), m_hooks(hooks), m_fileIcon(fileIcon),
      m_favourites(FavouritesFile::pathIn(gDirUser))
{
    Form_Load(helpIcon);
}

void f_url::Form_Load(const QIcon &helpIcon)
{
    createControls(helpIcon);
    layOut();
    connectControls();
    if (parentWidget()) {
        setWindowIcon(parentWidget()->windowIcon());
        // The window is placed from the top-level window's corner, 200 twips right and 1100 twips
        // down.
        move(parentWidget()->window()->geometry().topLeft()
             + QPoint(twipsToPixels(kOffsetLeftTwips), twipsToPixels(kOffsetTopTwips)));
    }
    loadFavourites();
    LoadLang();
    txt_url->setText(QStringLiteral("http://"));
    txt_url->end(false);
}

void f_url::createControls(const QIcon &helpIcon)
{
    txt_url = new QLineEdit(this);
    bt_open = new QPushButton(this);
    bt_open->setEnabled(false);
    bt_open->setDefault(true);
    bt_addToFav = new QPushButton(this);
    bt_addToFav->setEnabled(false);
    lst_fav = new QComboBox(this);
    lst_fav->setMinimumContentsLength(24);
    bt_delFav = new QToolButton(this);
    // The theme's delete icon is used when present, else the style's trash icon. It stays greyed
    // until a favourite is chosen.
    bt_delFav->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete"), style()->standardIcon(QStyle::SP_TrashIcon)));
    bt_delFav->setEnabled(false);
    Progr = new QProgressBar(this);
    Progr->setRange(0, kProgressMaximum);
    Progr->setTextVisible(false);
    // Only the interval is set here; starting and stopping the timer is left to DownloadAbcFile.
    tm_progr.setInterval(kProgressTickMs);
    bt_hlp = new QToolButton(this);
    bt_hlp->setIcon(helpIcon);
    bt_close = new QPushButton(this);
}

void f_url::layOut()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(txt_url, 0, 0, 1, 3);
    grid->addWidget(bt_open, 0, 3);
    grid->addWidget(bt_addToFav, 1, 0);
    grid->addWidget(lst_fav, 1, 1, 1, 2);
    grid->addWidget(bt_delFav, 1, 3, Qt::AlignLeft);
    grid->addWidget(Progr, 2, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_hlp);
    buttons->addStretch();
    buttons->addWidget(bt_close);
    grid->addLayout(buttons, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    txt_url->setMinimumWidth(txt_url->fontMetrics().averageCharWidth() * 48);
}

void f_url::LoadLang()
{
    setWindowTitle(GetLangString("OpenUrl", "<openUrl>"));
    bt_open->setText(GetLangString("OpenUrl", "<open>"));
    bt_addToFav->setText(GetLangString("OpenUrl", "<addToFav>") + QStringLiteral(" >>"));
    lst_fav->setPlaceholderText(GetLangString("OpenUrl", "<fav>"));
    bt_delFav->setToolTip(GetLangString("TTT", "<delFav>"));
    bt_hlp->setToolTip(GetLangString("TTText", "<hlp>"));
    bt_close->setText(GetLangString("Common", "<close>"));
}

void f_url::connectControls()
{
    connect(txt_url, &QLineEdit::textChanged, this, &f_url::txt_url_Change);
    connect(bt_open, &QPushButton::clicked, this, &f_url::bt_open_Click);
    connect(bt_addToFav, &QPushButton::clicked, this, &f_url::bt_addToFav_Click);
    // activated fires only on a user's choice, so showNoFavourite clearing the selection never
    // opens an address.
    connect(lst_fav, &QComboBox::activated, this, &f_url::lst_fav_Click);
    connect(bt_delFav, &QToolButton::clicked, this, &f_url::bt_delFav_Click);
    connect(&tm_progr, &QTimer::timeout, this, &f_url::tm_progr_Timer);
    connect(bt_hlp, &QToolButton::clicked, this, &f_url::bt_hlp_Click);
    connect(bt_close, &QPushButton::clicked, this, &f_url::bt_close_Click);
}

void f_url::loadFavourites()
{
    // Favourites keep the file's order. Each row's text is the name and its item data the address.
    for (const Favourite &favourite : m_favourites.read())
        addFavourite(favourite);
    showNoFavourite();
}

void f_url::addFavourite(const Favourite &favourite)
{
    lst_fav->addItem(m_fileIcon, favourite.name, favourite.address);
}

// The combo's rows, in order, are what SaveFavFile writes.
QList<Favourite> f_url::listedFavourites() const
{
    QList<Favourite> favourites;
    for (int row = 0; row < lst_fav->count(); ++row)
        favourites.append({lst_fav->itemText(row), lst_fav->itemData(row).toString()});
    return favourites;
}

// The list shows its placeholder <fav> while nothing is chosen.
void f_url::showNoFavourite()
{
    lst_fav->setCurrentIndex(-1);
}

void f_url::SaveFavFile()
{
    // A failed write is reported, and the list on screen keeps the change.
    const Status written = m_favourites.write(listedFavourites());
    if (!written)
        Prompter::instance().errorReport(QStringLiteral("SaveFavFile"), written.error());
}

void f_url::txt_url_Change()
{
    // One test enables both Open and Add to favourites.
    const bool openable = isOpenableText(txt_url->text());
    bt_open->setEnabled(openable);
    bt_addToFav->setEnabled(openable);
}

void f_url::bt_open_Click()
{
    const WebAddress address = normaliseAddress(txt_url->text());
    // Ftp addresses and other schemes are turned away, each with its own message, before any
    // download.
    if (address.refusal == WebAddress::Refusal::Ftp) {
        warn(GetLangString("Msg", "<ftpRefused>"));
        return;
    }
    if (address.refusal == WebAddress::Refusal::OtherScheme) {
        warn(GetLangString("Msg", "<badScheme>"));
        return;
    }
    const QString key = DownloadAbcFile(m_opener, address.address, Progr, &tm_progr, m_limits);
    // An empty key means nothing was opened, and DownloadAbcFile has already told the user why.
    if (!key.isEmpty())
        m_hooks.SimulerNodeClick(key);
}

void f_url::lst_fav_Click(int index)
{
    // -1 means no row was chosen.
    if (index < 0)
        return;
    // Choosing a favourite puts its address in the field and enables Delete. It then opens the
    // address at once.
    txt_url->setText(lst_fav->itemData(index).toString());
    bt_delFav->setEnabled(true);
    bt_open_Click();
}

void f_url::bt_addToFav_Click()
{
    // The name offered is proposed from the address. An empty answer or a cancel adds nothing.
    const std::optional<QString> name =
        Prompter::instance().input(GetLangString("Msg", "<askFavName>"), {}, proposedFavouriteName(txt_url->text()));
    if (!name || name->isEmpty())
        return;
    if (!FavouritesFile::isAcceptableName(*name)) {
        warn(GetLangString("Msg", "<favNameBad>"));
        return;
    }
    // The new favourite goes at the end of the list. The list shows its placeholder again, and the
    // file is rewritten.
    addFavourite({*name, txt_url->text()});
    showNoFavourite();
    SaveFavFile();
}

void f_url::bt_delFav_Click()
{
    const int index = lst_fav->currentIndex();
    // Nothing is chosen after showNoFavourite, so this returns until a favourite is picked again.
    if (index < 0)
        return;
    lst_fav->removeItem(index);
    showNoFavourite();
    bt_delFav->setEnabled(false);
    SaveFavFile();
}

void f_url::tm_progr_Timer()
{
    // std::min holds the bar at its maximum once it is full.
    Progr->setValue(std::min(Progr->value() + 1, Progr->maximum()));
}

void f_url::bt_hlp_Click()
{
    openHelpTopic(kHelpContext);
}

void f_url::bt_close_Click()
{
    close();
}
