/*
 * Shows a table of tunes, one row per entry built by TuneTable::row from the library, and lets the
 * user sort it, choose columns and save or print it. The constructor runs a fixed order: create,
 * lay out and connect controls, place the window, fill the columns (which also fills the column
 * checklist), then the rows and language texts. Saving and printing both go through tableText,
 * which reads rows back from the tree widget in their displayed order, so a sort carries into the
 * output. The separator box is stored in the ini file under "LstPara" before each save or print.
 */
#include "search/f_lst.h"

#include "app/desktopopen.h"
#include "app/general.h"
#include "app/helptopics.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "app/waitcursor.h"
#include "library/chosentunes.h"
#include "library/savedialog.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "score/exportdialogs.h"
#include "score/printabc.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 71;
// Gap kept between each edge of the owner window and this dialog.
constexpr int kMarginTwips = 500;
constexpr QSize kMinimumTwips(7200, 3600);

// Language texts of the "LstPara" section, which also holds the stored separator.
QString lstParaText(const char *key)
{
    return GetLangString(QStringLiteral("LstPara"), QLatin1String(key));
}

// The save dialog of tune tables: text, CSV and TSV files.
class TableSaveDialog : public SaveDialog
{
public:
    explicit TableSaveDialog(QWidget *parent) : m_parent(parent) {}

    // The chosen file's extension later decides the table format through TuneTable::formatOf in
    // tableText. m_lastFolder lives as long as this dialog object and is passed on every call.
    std::optional<SaveChoice> chooseSavePath(const QString &suggestedName, const QString &folder) override
    {
        const QStringList filters{
            GetLangString(QStringLiteral("Msg"), QStringLiteral("<textFile>")) + QStringLiteral(" (*.txt)"),
            GetLangString(QStringLiteral("Msg"), QStringLiteral("<CSVfile>")) + QStringLiteral(" (*.csv)"),
            GetLangString(QStringLiteral("Msg"), QStringLiteral("<TSVfile>")) + QStringLiteral(" (*.tsv)")};
        return runSaveFileDialog(m_parent, filters, {}, suggestedName, folder, m_lastFolder,
                                 GetLangString(QStringLiteral("Msg"), QStringLiteral("<saveLstPara>")));
    }

private:
    QWidget *m_parent;
    QString m_lastFolder;
};

} // namespace

f_lst::f_lst(const Library &library, const QList<TuneTableEntry> &entries, QWidget *parent)
    : QDialog(parent), m_saveDialog(std::make_unique<TableSaveDialog>(this)),
      m_exportDialogs(std::make_unique<WindowExportDialogs>(this))
{
    setObjectName(QStringLiteral("f_lst"));
    createControls();
    layOut();
    connectControls();
    placeOverParent();
    fillColumns();
    fillRows(library, entries);
    LoadLang();
}

f_lst::~f_lst() = default;

void f_lst::setSaveDialog(std::unique_ptr<SaveDialog> dialog)
{
    m_saveDialog = std::move(dialog);
}

void f_lst::setExportDialogs(std::unique_ptr<ExportDialogs> dialogs)
{
    m_exportDialogs = std::move(dialogs);
}

void f_lst::createControls()
{
    lst_para = new QTreeWidget(this);
    lst_para->setObjectName(QStringLiteral("lst_para"));
    // Rows are flat top-level items, so no expand decoration is needed.
    lst_para->setRootIsDecorated(false);
    lst_para->setColumnCount(TuneTable::kColumnCount);
    lst_para->header()->setSectionsClickable(true);
    lst_col = new QListWidget(this);
    lst_col->setObjectName(QStringLiteral("lst_col"));
    // The column checklist starts hidden; chk_cols shows it over the table.
    lst_col->hide();
    chk_cols = new QCheckBox(this);
    lab_sep = new QLabel(this);
    txt_sep = new QLineEdit(this);
    txt_sep->setMaximumWidth(twipsToPixels(900));
    // Index 0 saves and index 1 prints; bt_export_Click dispatches on this index.
    bt_export = {new QPushButton(this), new QPushButton(this)};
    bt_export[0]->setIcon(QIcon(resourcePath(QStringLiteral("img/save_1.svg"))));
    bt_export[1]->setIcon(QIcon(resourcePath(QStringLiteral("img/print.svg"))));
    bt_hlp = new QToolButton(this);
    bt_hlp->setAutoRaise(true);
    bt_hlp->setIcon(QIcon(resourcePath(QStringLiteral("img/hlpxp.svg"))));
}

void f_lst::layOut()
{
    auto *tools = new QHBoxLayout;
    tools->addWidget(chk_cols);
    tools->addSpacing(twipsToPixels(300));
    tools->addWidget(lab_sep);
    tools->addWidget(txt_sep);
    tools->addStretch();
    for (QPushButton *button : std::as_const(bt_export))
        tools->addWidget(button);
    tools->addWidget(bt_hlp);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(tools);
    column->addWidget(lst_para, 1);
}

void f_lst::connectControls()
{
    connect(lst_para->header(), &QHeaderView::sectionClicked, this, &f_lst::lst_para_ColumnClick);
    connect(chk_cols, &QCheckBox::clicked, this, &f_lst::chk_cols_Click);
    for (int index = 0; index < bt_export.size(); ++index)
        connect(bt_export[index], &QPushButton::clicked, this, [this, index] { bt_export_Click(index); });
    connect(bt_hlp, &QToolButton::clicked, this, &f_lst::bt_hlp_Click);
}

void f_lst::placeOverParent()
{
    setMinimumSize(twipsToPixels(kMinimumTwips.width()), twipsToPixels(kMinimumTwips.height()));
    // Without a parent only the minimum size is set and the window keeps its default place.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    setWindowIcon(owner->windowIcon());
    const int margin = twipsToPixels(kMarginTwips);
    const QRect frame = owner->geometry();
    // With an owner at (100, 50) sized 1000×800 and a margin of m pixels, the dialog gets (100+m,
    // 50+m) and size (1000−2m)×(800−2m), never narrower than 200 or lower than 150.
    setGeometry(frame.x() + margin, frame.y() + margin, std::max(frame.width() - 2 * margin, 200),
                std::max(frame.height() - 2 * margin, 150));
}

void f_lst::LoadLang()
{
    setWindowTitle(lstParaText("<makeLst>"));
    chk_cols->setText(lstParaText("<cols>"));
    lab_sep->setText(lstParaText("<sep>"));
    bt_export[0]->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<expAsTxt>")));
    chk_cols->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<colsToInc>")));
    bt_hlp->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<hlp>")));
}

void f_lst::fillColumns()
{
    // Falls back to "/" when there is no ini file; separatorFromSetting turns the stored form into
    // the text shown, and storedSeparator does the reverse in storeSeparator.
    const QString stored = gIni ? gIni->getValue(QStringLiteral("LstPara"), QStringLiteral("separator"),
                                                 QStringLiteral("/"))
                                : QStringLiteral("/");
    txt_sep->setText(TuneTable::separatorFromSetting(stored));
    QStringList headers;
    for (int i = 0; i < TuneTable::kColumnCount; ++i) {
        headers.append(lstParaText(TuneTable::column(i).headerKey));
        lst_para->setColumnWidth(i, twipsToPixels(TuneTable::column(i).widthTwips));
    }
    lst_para->setHeaderLabels(headers);
    for (const QString &header : std::as_const(headers)) {
        auto *item = new QListWidgetItem(header, lst_col);
        // Every column starts checked, so an untouched checklist exports all columns.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void f_lst::fillRows(const Library &library, const QList<TuneTableEntry> &entries)
{
    QList<QTreeWidgetItem *> items;
    for (const TuneTableEntry &entry : entries) {
        const TuneTable::Row row = TuneTable::row(library, entry);
        auto *item = new QTreeWidgetItem(row.cells);
        // The row key rides on column 0 so tableText can rebuild each row after sorting has moved
        // items.
        item->setData(0, Qt::UserRole, row.key);
        items.append(item);
    }
    lst_para->addTopLevelItems(items);
}

void f_lst::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const QRect table = lst_para->geometry();
    // The checklist overlays the table's top-left corner, so it is repositioned after every
    // resize; its height is capped by the table's height.
    lst_col->setGeometry(table.x(), table.y(), twipsToPixels(2500), std::min(table.height(), twipsToPixels(2600)));
}

void f_lst::lst_para_ColumnClick(int column)
{
    lst_para->header()->setSortIndicatorShown(true);
    // Always ascending: clicking the same header again does not reverse the order.
    lst_para->sortItems(column, Qt::AscendingOrder);
}

void f_lst::chk_cols_Click()
{
    lst_col->setVisible(chk_cols->isChecked());
    // Raised so it is drawn above the table it overlaps.
    if (chk_cols->isChecked())
        lst_col->raise();
}

void f_lst::bt_hlp_Click()
{
    openHelpTopic(kHelpContext);
}

QList<bool> f_lst::chosenColumns() const
{
    QList<bool> chosen;
    // One flag per column in checklist order, which matches the tree's column order because
    // fillColumns built both from the same headers.
    for (int i = 0; i < lst_col->count(); ++i)
        chosen.append(lst_col->item(i)->checkState() == Qt::Checked);
    return chosen;
}

QString f_lst::tableText(const QString &path) const
{
    QList<TuneTable::Row> rows;
    for (int i = 0; i < lst_para->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lst_para->topLevelItem(i);
        // Rows are read in displayed order, not the order of the entries passed to the
        // constructor.
        TuneTable::Row row{item->data(0, Qt::UserRole).toString(), {}};
        for (int column = 0; column < TuneTable::kColumnCount; ++column)
            row.cells.append(item->text(column));
        rows.append(row);
    }
    return TuneTable::text(rows, chosenColumns(), TuneTable::formatOf(path), txt_sep->text());
}

void f_lst::storeSeparator()
{
    // Without an ini file the separator is not kept for the next window.
    if (gIni)
        gIni->writeValue(QStringLiteral("LstPara"), QStringLiteral("separator"),
                         TuneTable::storedSeparator(txt_sep->text()));
}

void f_lst::bt_export_Click(int index)
{
    // Any index other than 0 prints.
    if (index == 0)
        saveTable();
    else
        printTable();
}

// A table that cannot be written is reported; the window stays open.
void f_lst::saveTable()
{
    const QString folder = generalSetting(QStringLiteral("dirDef"));
    const std::optional<SaveChoice> choice = m_saveDialog->chooseSavePath(QStringLiteral("NewList"), folder);
    // A cancelled dialog gives no choice and nothing is written.
    if (!choice)
        return;
    Status written;
    {
        // The wait cursor is scoped to the writing so it is gone before an error report or the
        // open prompt appears.
        const WaitCursor hourglass;
        storeSeparator();
        // The table gets a trailing CRLF and is written as UTF-8.
        written = writeFileAtomically(choice->path, (tableText(choice->path) + QStringLiteral("\r\n")).toUtf8());
    }
    if (!written) {
        Prompter::instance().errorReport(QStringLiteral("bt_export_Click"), written.error());
        return;
    }
    // The user is asked to open the file only after a successful write.
    if (askToOpenWrittenFile())
        openOnDesktop(QUrl::fromLocalFile(choice->path));
}

// Printed as plain text with the separator of the box; nothing is written
// to disk.
void f_lst::printTable()
{
    // The separator is stored even if the printer choice is then cancelled.
    storeSeparator();
    const std::unique_ptr<QPrinter> printer = m_exportDialogs->choosePrinter();
    if (!printer)
        return;
    const WaitCursor hourglass;
    // The name "tmp.prn" only selects the table format through formatOf; no file of that name is
    // written.
    if (const Status printed = printTextLines(*printer, tableText(QStringLiteral("tmp.prn"))); !printed)
        Prompter::instance().errorReport(QStringLiteral("Print"), printed.error());
}
