#pragma once

#include "platform/httpdownload.h"
#include "publish/favouritesfile.h"

#include <QDialog>
#include <QTimer>

class FileOpener;
class OpenCommandHooks;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// The download window: an address typed or chosen among the favourites is
// downloaded and opened read-only in the library.
class f_url : public QDialog
{
    Q_OBJECT

public:
    // fileIcon: the favourites' picture; helpIcon: that of the main
    // window's help buttons.
    f_url(FileOpener &opener, OpenCommandHooks &hooks, const QIcon &fileIcon, const QIcon &helpIcon,
          QWidget *parent = nullptr);

    // Writes the favourites file from the list.
    void SaveFavFile();

    QLineEdit *txt_url = nullptr;
    QPushButton *bt_open = nullptr;
    QPushButton *bt_addToFav = nullptr;
    QComboBox *lst_fav = nullptr;
    QToolButton *bt_delFav = nullptr;
    QProgressBar *Progr = nullptr;
    QTimer tm_progr;
    QToolButton *bt_hlp = nullptr;
    QPushButton *bt_close = nullptr;

    void txt_url_Change();
    void bt_open_Click();
    // A favourite chosen in the list: its address is opened at once.
    void lst_fav_Click(int index);
    void bt_addToFav_Click();
    void bt_delFav_Click();
    void tm_progr_Timer();
    void bt_hlp_Click();
    void bt_close_Click();

    // Download limits; the defaults serve the program, tests set small ones.
    void setDownloadLimits(const DownloadLimits &limits) { m_limits = limits; }

private:
    void Form_Load(const QIcon &helpIcon);
    void createControls(const QIcon &helpIcon);
    void layOut();
    void LoadLang();
    void connectControls();
    void loadFavourites();
    void addFavourite(const Favourite &favourite);
    QList<Favourite> listedFavourites() const;
    void showNoFavourite();

    FileOpener &m_opener;
    OpenCommandHooks &m_hooks;
    QIcon m_fileIcon;
    FavouritesFile m_favourites;
    DownloadLimits m_limits;
};
