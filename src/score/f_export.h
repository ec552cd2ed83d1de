#pragma once

#include "score/engravingformat.h"

#include <QDialog>
#include <QImage>
#include <QList>

class CurseurH;
class FormatPreview;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The print and export format window: it edits the engraving format, kept
// in the format file user/format.fmt, shows one page engraved with it, and
// chooses the output of an export (a file type or direct printing) and its
// resolution. The export opens it for a file ("PDF", "PNG", "BMP", "JPG"),
// for direct printing ("PRN") or for the format alone ("SETUP").
class f_export : public QDialog
{
    Q_OBJECT

public:
    // typFich: the type the export was called with, in capitals; fileAlias:
    // the current file's alias, the middle header when the file names none.
    f_export(const QString &typFich, const QString &fileAlias, QWidget *parent = nullptr);
    ~f_export() override;

    // Hand-over with the export.
    QString M_fichABC;                   // the working ABC file the preview engraves
    QString M_typFich;                   // "PDF", "PNG", "BMP", "JPG" or "PRN"
    int M_gsResolution = 0;              // dots per inch of the export
    QString M_gsPaperSize;               // Ghostscript's paper; empty: cancelled
    bool M_flagPreviewDisabled = false;  // set while ReadFormat fills the controls
    // The file M_fichABC's text comes from; the preview's abcm2ps runs in its
    // folder (see abcm2psFolder), and "$F" of the format prints fileName.
    void setTuneFile(const QString &path, const QString &fileName)
    {
        m_tuneFile = path;
        m_tuneFileName = fileName;
    }

    // Writes the format file from the controls and sets M_gsPaperSize.
    void BuildFormat();
    // Fills the controls from the format file; a line it cannot read is
    // reported and kept with the hand-written lines.
    void ReadFormat();
    // Shows page `page` engraved with the window's format: keepformat keeps
    // the format file as it is, keepps renders the last PostScript again.
    // The file is written at once; the picture follows when it is made.
    void Preview(int page, bool keepformat, bool keepps);

    // The engraving settings as the controls hold them, and back.
    EngravingFormat format() const;
    void showFormat(const EngravingFormat &format);
    // The tablature to add to the export: the chosen item, or -1 for none.
    int addedTablature() const;
    FormatPreview &preview() const { return *m_preview; }
    static QString formatFilePath();

    // Left column
    QTreeWidget *tr_fmt = nullptr;
    QCheckBox *chk_jumpFormat = nullptr;
    QPushButton *bt_ok = nullptr, *bt_cancel = nullptr, *bt_reinit = nullptr;
    QToolButton *bt_hlp = nullptr;

    // Middle column: one panel at a time
    QWidget *pic_fmt = nullptr;
    QList<QGroupBox *> fr_fmt;

    // Export panel
    QLabel *lab_inputDoc = nullptr, *lab_document = nullptr, *lab_outputDoc = nullptr;
    QLabel *lab_infoDoc = nullptr, *lab_resol = nullptr;
    QList<QRadioButton *> opt_export;  // 0 direct printing, 1 a file
    QComboBox *lst_typFile = nullptr;
    QLineEdit *txt_resol = nullptr;
    QSpinBox *upd_resol = nullptr;

    // Font rows 0 to 7
    QList<QLabel *> lab_font, lab_size;
    QList<QComboBox *> lst_font, lst_sizeFnt;
    QList<QCheckBox *> chk_bold, chk_italic;

    // Distance rows 0 to 7
    QList<QLineEdit *> txt_space;
    QList<CurseurH *> sl_space;
    QList<QLabel *> lab_cm;
    QLabel *lab_top = nullptr, *lab_bot = nullptr, *lab_left = nullptr, *lab_right = nullptr;
    QLabel *lab_staffWidth = nullptr, *lab_vocalSpace = nullptr, *lab_compSpace = nullptr;
    QLabel *lab_partsSpace = nullptr;

    // Page and margins
    QGroupBox *fr_margins = nullptr, *fr_paper = nullptr;
    QFrame *fr_orient = nullptr;
    QLabel *lab_scale = nullptr, *lab_staffSep = nullptr, *lab_pt = nullptr;
    CurseurH *sl_scale = nullptr, *sl_staffSep = nullptr;
    QLineEdit *txt_staffSep = nullptr;
    QList<QRadioButton *> opt_paper;        // A4, Letter, Legal, A5
    QList<QRadioButton *> opt_orientation;  // 0 landscape, 1 portrait

    // Header and footer
    QGroupBox *fr_hdr = nullptr, *fr_ftr = nullptr;
    QLabel *lab_hdrTxt = nullptr, *lab_ftrTxt = nullptr;
    QLineEdit *txt_hdrL = nullptr, *txt_hdrMid = nullptr, *txt_hdrR = nullptr;
    QLineEdit *txt_ftrL = nullptr, *txt_ftrMid = nullptr, *txt_ftrR = nullptr;

    // Title block, parts and voices, words
    QGroupBox *fr_ttrTune = nullptr, *fr_composer = nullptr, *fr_parts = nullptr, *fr_voices = nullptr;
    QGroupBox *fr_wBelow = nullptr, *fr_vocals = nullptr;
    QLabel *lab_subTtr = nullptr;
    QList<QRadioButton *> opt_ttr;       // left, centre
    QList<QRadioButton *> opt_composer;  // left, centre, right
    QCheckBox *chk_prntX = nullptr, *chk_printP = nullptr, *chk_musicOnly = nullptr;

    // Miscellaneous
    QLabel *lab_tabs = nullptr;
    QComboBox *lst_Tabs = nullptr;
    QCheckBox *chk_addTabs = nullptr, *chk_continueAll = nullptr, *chk_splitTune = nullptr;
    QCheckBox *chk_prntTempo = nullptr, *chk_oneTunePg = nullptr;

    // Hand-written commands
    QPlainTextEdit *txt_handWr = nullptr;
    QLabel *lab_handWrInfo = nullptr;
    QPushButton *bt_seeDoc = nullptr;

    // Preview
    QFrame *pic_preview = nullptr;
    QLabel *img_preView = nullptr;
    QScrollBar *scr_viewH = nullptr, *scr_viewV = nullptr;
    QPushButton *bt_preview = nullptr;
    QLineEdit *txt_page = nullptr;
    QSpinBox *upd_page = nullptr;
    QSlider *sl_view = nullptr;
    QLabel *lab_zoom = nullptr;

    // Frame and export panel
    void tr_fmt_NodeClick(QTreeWidgetItem *node);
    void opt_export_Click(int index);
    void lst_typFile_Click();
    void txt_resol_Change();
    void bt_ok_Click();
    void bt_cancel_Click();
    void bt_reinit_Click();
    void bt_hlp_Click();
    void bt_seeDoc_Click();

    // Preview
    void bt_preview_Click();
    void upd_page_Change(int page);
    void sl_view_Change();
    void scr_viewH_Change();
    void scr_viewV_Change();

    // Settings panels
    void sl_space_Change(int row);
    void sl_space_Scroll(int row);
    void sl_staffSep_Change();
    void sl_scale_Change();
    void lst_font_Click(int row);
    // A click on chk_bold(row), chk_italic(row) or lst_sizeFnt(row).
    void fontStyle_Click(int row);
    void chk_addTabs_Click();
    void lst_Tabs_Click();
    // A click on a setting that refreshes the preview of page 1.
    void setting_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // Esc and the close box: Cancel.
    void reject() override;

private:
    // Frame
    void createColumns();
    void createLeftColumn();
    void createTree();
    void createPreviewColumn();
    void createExportPanel();
    void connectFrame();
    void connectPreview();
    void LoadLang();
    void loadPanelTexts();
    void Form_Activate();
    void placeBesideParent();
    void showOutputMode();
    int pageInBox() const;
    void showPreviewPicture(const QImage &image, int page);
    void showPlaceholder();
    void previewEnded();
    void endPreview();

    // Settings panels
    void createPanels();
    void createRowLists();
    void createPageAndMarginsPanel();
    void createMiscellaneousPanel();
    void createHeaderAndFooterPanel();
    void createWordsPanel();
    void createTitleBlockPanel();
    void createHandWrittenPanel();
    void createPartsAndVoicesPanel();
    void createFontRow(int row, QWidget *frame);
    void createDistanceRow(int row, QWidget *frame, QLabel *label);
    void connectPanels();
    void connectFontRow(int row);
    void connectDistanceRow(int row);
    void fillFontLists();
    void chooseFont(int row, const std::optional<QString> &name);
    bool typedKeyPasses(QObject *watched, QKeyEvent *event);

    // Settings and format, page by page
    void readPageAndMargins(EngravingFormat &format) const;
    void readHeaderAndFooter(EngravingFormat &format) const;
    void readTitleBlockAndParts(EngravingFormat &format) const;
    void readWordsAndMiscellaneous(EngravingFormat &format) const;
    void showPageAndMargins(const EngravingFormat &format);
    void showHeaderAndFooter(const EngravingFormat &format);
    void showTitleBlockAndParts(const EngravingFormat &format);
    void showWordsAndMiscellaneous(const EngravingFormat &format);

    FormatPreview *m_preview = nullptr;
    QString m_tuneFile;
    QString m_tuneFileName;
    bool m_activated = false;
};
