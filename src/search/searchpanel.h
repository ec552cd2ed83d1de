#pragma once

#include "search/searchcriteria.h"
#include "search/searchmasks.h"

#include <QList>
#include <QObject>

class AbcEditor;
class Library;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;
class RegExp;
class TuneListController;

// The search panel's controls, owned by the main window.
struct SearchPanelControls
{
    QLineEdit *txt_mus = nullptr;
    QLineEdit *txt_anywhere = nullptr;
    QList<QLineEdit *> txt_Chp;          // the 33 field rows
    QCheckBox *chk_noCaseSens = nullptr;
    QCheckBox *chk_invSearch = nullptr;
    QCheckBox *chk_startOnly = nullptr;
    QComboBox *lst_domaineFind = nullptr;   // 0 all tunes, 1 the tunes not greyed
    QComboBox *lst_resFind = nullptr;       // 0 new tune list, 1 add to it, 2 tree only
    QComboBox *lst_Msk = nullptr;
    QPushButton *bt_Search = nullptr;
    QPushButton *bt_SupprFltr = nullptr;
    QPushButton *bt_memMask = nullptr;
    QPushButton *bt_delMask = nullptr;
    QPushButton *bt_mskClear = nullptr;
    QWidget *pic_pattern = nullptr;
    QWidget *fr_pattern = nullptr;
    QScrollBar *scr_patternH = nullptr;
    QScrollBar *scr_patternV = nullptr;
};

// What the search needs of the main window beyond the panel.
class SearchPanelHost
{
public:
    virtual ~SearchPanelHost() = default;
    // The library tab "files" brought to the front.
    virtual void showFilesTab() = 0;
    // The search tab's picture: "filter" while a filter applies, else "filter0".
    virtual void showFilterState(bool filtered) = 0;
    // mnu_saveTunesFltr, which saves the tunes not greyed.
    virtual void setSaveTunesFilterEnabled(bool enabled) = 0;
};

// The search panel: searching and filtering every open tune, removing the
// filter, marking what was found in the editor, and the search masks.
class SearchPanel : public QObject
{
    Q_OBJECT

public:
    SearchPanel(const SearchPanelControls &controls, Library &library, RegExp &regSearch,
                TuneListController &tuneList, SearchPanelHost &host, QObject *parent = nullptr);
    ~SearchPanel() override;

    // One search with what the panel holds: failing tunes greyed, passing
    // ones listed as chosen, a message when none passed.
    void bt_Search_Click();
    // The filter removed by the user: every tune normal, the library tab shown.
    void bt_SupprFltr_Click();
    // Marks in the editor what the filter found in the shown tune; nothing
    // while no filter applies. The caret stays where it was.
    void ColorerFind(AbcEditor &editor);

    void bt_memMask_Click();
    void lst_Msk_Click(int index);
    void bt_delMask_Click();
    void bt_mskClear_Click();
    void lst_Msk_Change();

    // The criteria in the panel's boxes.
    SearchCriteria criteria() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void connectScrollBars();
    void removeFilter();
    bool acceptsPattern(const SearchPattern &search);
    void listHits(const QStringList &hits);
    void finishSearch(const SearchPattern &search, bool found);
    bool boxKeyPress(QLineEdit *box, QKeyEvent *key);
    void colourBox(QLineEdit *box);
    SearchMask mask() const;
    void showMask(const SearchMask &mask);
    QString maskPath(const QString &name) const;
    void focusPattern();

    SearchPanelControls m_ui;
    Library &m_library;
    RegExp &m_regSearch;
    TuneListController &m_tuneList;
    SearchPanelHost &m_host;
};

// The main window's search panel; null while there is none. One registered
// here takes itself off when it is destroyed.
SearchPanel *mainSearchPanel();
void setMainSearchPanel(SearchPanel *panel);
