#pragma once

#include "publish/sitebuild.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <memory>

class Library;
class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;
class QTreeView;
class WaitCursor;

// The web site maker: publishes one tune, one open file or the tune list
// as a static site under a chosen folder. The opener sets the mode with one
// of the setUp calls, then shows the window modal. During a build only
// Cancel is live; Cancel, Esc and the close box stop the build after the
// tune under way and close the window once it has stopped.
class f_htmlMaker : public QDialog
{
    Q_OBJECT

public:
    f_htmlMaker(const Library &library, SiteExports &exports, QWidget *parent = nullptr);
    ~f_htmlMaker() override;

    // nodeText: the caption of the published node in the library tree.
    void setUpTune(const QString &kTune, const QString &nodeText);
    void setUpFile(const QString &kFile, const QString &nodeText, const QString &alias);
    void setUpList(const QStringList &tuneKeys);

    QString M_kTune;
    QString M_kFile;   // "#" in list mode

    void Form_Activate();
    void bt_make_Click();
    void bt_esc_Click();
    void bt_advanced_Click();
    void bt_newDir_Click();
    void bt_pdfSetup_Click();
    void bt_hlp_Click();
    void chk_field_Click(int index);
    void dir_htm_Change();

    // The folder the site is written into; empty when none is chosen.
    QString siteRoot() const;
    void setSiteRoot(const QString &path);
    bool isBuilding() const { return m_build && m_build->isRunning(); }

    // Document
    QGroupBox *fr_doc = nullptr;
    QLabel *img_icone = nullptr;
    QLabel *lab_doc = nullptr;
    // Index page
    QGroupBox *fr_indexFile = nullptr;
    QLabel *lab_ttrHtm = nullptr;
    QLineEdit *txt_ttrHtm = nullptr;
    QLabel *lab_fileName = nullptr;
    QLineEdit *txt_indexfile = nullptr;
    // Site folder
    QGroupBox *fr_htmlRoot = nullptr;
    QTreeView *dir_htm = nullptr;
    QLabel *lab_htmlRoot = nullptr;
    QPushButton *bt_newDir = nullptr;
    QLabel *lab_info = nullptr;
    QLabel *img_Note = nullptr;
    // Advanced
    QGroupBox *fr_inclChp = nullptr;
    QList<QCheckBox *> chk_field;
    QGroupBox *fr_more = nullptr;
    QPushButton *bt_pdfSetup = nullptr;
    QCheckBox *chk_footer = nullptr;
    QCheckBox *chk_fullFile = nullptr;
    QSlider *sl_speed = nullptr;
    QLabel *lab_speed = nullptr;
    // Buttons
    QProgressBar *Progr = nullptr;
    QPushButton *bt_advanced = nullptr;
    QPushButton *bt_make = nullptr;
    QPushButton *bt_esc = nullptr;
    QToolButton *bt_hlp = nullptr;

public slots:
    void reject() override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createDocumentFrame();
    void createIndexFrame();
    void createRootFrame();
    void createFieldFrame();
    void createMoreFrame();
    void createButtons();
    void layOut();
    void placeOverOwner();
    void connectControls();
    void loadLang();
    void readSettings();
    void writeSettings() const;
    void setMode(SiteMode mode, const QString &nodeText, const QString &icon);
    void showAdvanced(bool shown);
    std::optional<QString> refusal(const SiteBuildRequest &request) const;
    SiteBuildRequest buildRequest() const;
    void setBuilding(bool building);
    void buildFinished(SiteBuild::Outcome outcome);
    QString pdfSetupKey() const;

    const Library &m_library;
    SiteExports &m_exports;
    SiteMode m_mode = SiteMode::Tune;
    bool m_modeSet = false;
    QStringList m_listKeys;
    QFileSystemModel *m_folders = nullptr;
    std::unique_ptr<SiteBuild> m_build;
    std::unique_ptr<WaitCursor> m_waitCursor;
    bool m_closeWhenStopped = false;
};
