/*
 * Builds and drives the field extraction window. The constructor creates, lays out, labels, fills
 * and wires the controls, then calls lst_field_Click(0) so both buttons start disabled. Choosing a
 * field runs extractField over the library and lists its values in lst_libel, with m_values kept
 * in the same order. Choosing a value fills tr_src with file and tune nodes still present. From
 * there a tune can be shown in the main window, the value's tunes copied to the tune list, or the
 * whole index written to the user cache and opened.
 */
#include "search/f_extract.h"

#include "app/desktopopen.h"
#include "app/general.h"
#include "app/helptopics.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/usercache.h"
#include "app/waitcursor.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "search/tunelistcontroller.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 93;
// A second item role holds the node's order next to its key, so a later click can check through
// liveTuneNode that the node is still the one extracted.
constexpr int kOrderRole = Qt::UserRole + 1;
// Sizes are in twips and are converted with twipsToPixels in layOut.
constexpr QSize kDefaultTwips(7800, 6000);
constexpr QSize kMinimumTwips(5400, 3600);

QString extractText(const char *key)
{
    return GetLangString(QStringLiteral("Extract"), QLatin1String(key));
}

QString keyOf(const QTreeWidgetItem *item)
{
    return item->data(0, Qt::UserRole).toString();
}

QTreeWidgetItem *nodeItem(const LibraryNode &node, const LibraryModel &tree)
{
    // The item has no parent yet; whichever tree or file item it is added to takes ownership.
    auto *item = new QTreeWidgetItem({node.text});
    item->setData(0, Qt::UserRole, node.key);
    item->setData(0, kOrderRole, node.order);
    // The icon comes from the library tree model's decoration for the same node, so files and
    // tunes look as they do in the main tree.
    item->setIcon(0, tree.data(tree.indexOf(&node), Qt::DecorationRole).value<QIcon>());
    return item;
}

} // namespace

// m_today defaults to the system date until setToday replaces it. WA_DeleteOnClose makes the
// window delete itself when closed.
f_extract::f_extract(const ExtractWindowLinks &links, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window), m_links(links), m_today([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("f_extract"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
    createControls();
    layOut();
    LoadLang();
    fillFieldList();
    connectControls();
    // Index 0 is the "<choose>" entry, so this only disables both buttons.
    lst_field_Click(0);
}

void f_extract::createControls()
{
    lab_field = new QLabel(this);
    lst_field = new QComboBox(this);
    lst_field->setObjectName(QStringLiteral("lst_field"));
    lst_libel = new QListWidget(this);
    lst_libel->setObjectName(QStringLiteral("lst_libel"));
    tr_src = new QTreeWidget(this);
    tr_src->setObjectName(QStringLiteral("tr_src"));
    tr_src->setHeaderHidden(true);
    bt_copySrc = new QPushButton(this);
    bt_exportIdx = new QPushButton(this);
    bt_hlp = new QToolButton(this);
    bt_hlp->setAutoRaise(true);
    bt_hlp->setIcon(m_links.helpPicture);
    nblibel = new QLabel(QStringLiteral("0"), this);
    nblibel->setObjectName(QStringLiteral("nblibel"));
}

void f_extract::layOut()
{
    auto *field = new QHBoxLayout;
    field->addWidget(lab_field);
    field->addWidget(lst_field, 1);
    field->addWidget(bt_hlp);
    auto *lists = new QSplitter(this);
    lists->addWidget(lst_libel);
    lists->addWidget(tr_src);
    lists->setChildrenCollapsible(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_copySrc);
    buttons->addWidget(bt_exportIdx);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(nblibel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 0);
    column->addLayout(field);
    column->addWidget(lists, 1);
    column->addLayout(buttons);
    column->addWidget(status);
    setMinimumSize(twipsToPixels(kMinimumTwips.width()), twipsToPixels(kMinimumTwips.height()));
    resize(twipsToPixels(kDefaultTwips.width()), twipsToPixels(kDefaultTwips.height()));
}

void f_extract::LoadLang()
{
    setWindowTitle(extractText("<extract>"));
    lab_field->setText(extractText("<fieldExtr>"));
    bt_copySrc->setText(extractText("<copySrc>"));
    bt_exportIdx->setText(extractText("<exportIdx>"));
    bt_hlp->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<hlp>")));
}

void f_extract::fillFieldList()
{
    lst_field->addItem(extractText("<choose>"));
    // Combo entry n is kExtractableFields[n - 1]; lst_field_Click relies on this offset of one.
    for (const ExtractableField &field : kExtractableFields)
        lst_field->addItem(QLatin1String(field.prefix) + u' ' + extractText(field.langKey));
}

void f_extract::connectControls()
{
    // activated fires only on a user's choice, not when the index is set from code.
    connect(lst_field, &QComboBox::activated, this, &f_extract::lst_field_Click);
    // currentRowChanged covers keyboard moves. Clicking the row that is already current emits no
    // change, so itemClicked shows its sources again.
    connect(lst_libel, &QListWidget::currentRowChanged, this, &f_extract::lst_libel_ItemClick);
    connect(lst_libel, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { lst_libel_ItemClick(lst_libel->row(item)); });
    connect(tr_src, &QTreeWidget::itemClicked, this, &f_extract::tr_src_NodeClick);
    connect(bt_copySrc, &QPushButton::clicked, this, &f_extract::bt_copySrc_Click);
    connect(bt_exportIdx, &QPushButton::clicked, this, &f_extract::bt_exportIdx_Click);
    connect(bt_hlp, &QToolButton::clicked, this, &f_extract::bt_hlp_Click);
}

void f_extract::lst_field_Click(int index)
{
    bt_copySrc->setEnabled(false);
    bt_exportIdx->setEnabled(false);
    // This rejects entry 0 and anything beyond the table, leaving both buttons disabled.
    if (index < 1 || index > int(kExtractableFields.size()))
        return;
    // The wait cursor lasts until the values are shown.
    const WaitCursor hourglass;
    const ExtractableField &field = kExtractableFields[size_t(index - 1)];
    showValues(extractField(m_links.library, QLatin1String(field.prefix), field.firstOnly));
    // Copy stays disabled until a value with live tunes is chosen.
    bt_exportIdx->setEnabled(true);
}

void f_extract::showValues(const FieldExtraction &extraction)
{
    tr_src->clear();
    m_values = extraction.values;
    // With no values, one placeholder row without tunes is listed. Choosing it leaves tr_src empty
    // and copy disabled, and it is also what the index export receives.
    if (m_values.isEmpty())
        m_values.append({extractText("<noFind>"), {}});
    // The status panel shows the extraction's line count, not the number of distinct values.
    nblibel->setText(QString::number(extraction.lineCount));
    QStringList texts;
    texts.reserve(m_values.size());
    for (const ExtractedValue &value : std::as_const(m_values))
        texts.append(value.text);
    // Refilling would otherwise emit currentRowChanged and fill tr_src for a row the user never
    // chose.
    const QSignalBlocker quiet(lst_libel);
    lst_libel->clear();
    lst_libel->addItems(texts);
}

void f_extract::lst_libel_ItemClick(int row)
{
    tr_src->clear();
    bt_copySrc->setEnabled(false);
    if (row < 0 || row >= m_values.size())
        return;
    // Only tunes that liveTuneKeys still finds in the library are shown, in the value's order.
    const QStringList keys = liveTuneKeys(m_links.library, m_values[row].tunes);
    for (const QString &key : keys)
        addSourceTune(*m_links.library.store().node(key));
    bt_copySrc->setEnabled(!keys.isEmpty());
}

void f_extract::addSourceTune(const LibraryNode &tune)
{
    // The file is the tune's grandparent in the library tree; a tune with none is skipped.
    const LibraryNode *file = tune.parent ? tune.parent->parent : nullptr;
    if (!file)
        return;
    sourceFileItem(*file)->addChild(nodeItem(tune, m_links.tree));
}

QTreeWidgetItem *f_extract::sourceFileItem(const LibraryNode &file)
{
    // A linear search by key puts all tunes of one file under a single top-level item, and files
    // appear in the order of their first tune.
    for (int i = 0; i < tr_src->topLevelItemCount(); ++i) {
        if (keyOf(tr_src->topLevelItem(i)) == file.key)
            return tr_src->topLevelItem(i);
    }
    QTreeWidgetItem *item = nodeItem(file, m_links.tree);
    tr_src->addTopLevelItem(item);
    item->setExpanded(true);
    return item;
}

// A node shown before its file was closed, or its key given to another,
// is no longer there to show.
void f_extract::tr_src_NodeClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The key and order are rebuilt from the clicked item, so a key now given to another node is
    // not taken for the old tune.
    const ExtractedTune shown{keyOf(item), item->data(0, kOrderRole).toULongLong()};
    if (const LibraryNode *node = liveTuneNode(m_links.library, shown))
        m_links.SimulerNodeClick(node->key);
}

// The tunes of the source tree in the order they were added, which is the
// order of the value's tunes, less those gone since.
QStringList f_extract::sourceTuneKeys() const
{
    const int row = lst_libel->currentRow();
    // The copy follows the current value row, not the tree's selection, so it takes every live
    // tune of that value.
    return row >= 0 && row < m_values.size() ? liveTuneKeys(m_links.library, m_values[row].tunes) : QStringList();
}

void f_extract::bt_copySrc_Click()
{
    const Prompter::Answer answer = Prompter::instance().message(
        GetLangString(QStringLiteral("Msg"), QStringLiteral("<copyExtr>")), Prompter::Buttons::YesNoCancel,
        Prompter::Icon::Question);
    // Yes replaces the tune list's entries, No appends to them, and Cancel does nothing.
    if (answer == Prompter::Answer::Cancel)
        return;
    if (answer == Prompter::Answer::Yes)
        m_links.tuneList.clearEntries();
    m_links.tuneList.addTunes(sourceTuneKeys());
}

void f_extract::bt_exportIdx_Click()
{
    const QString folder = userCacheFolder();
    const QString path = folder + QStringLiteral("/extract.txt");
    // The date uses the locale's short format, taken from m_today.
    const QString date = QLocale().toString(m_today(), QLocale::ShortFormat);
    const QString text = extractIndexText(m_links.library, lst_field->currentText(), m_values, date);
    // The cache folder is created first so that the write has a place to go.
    QDir().mkpath(folder);
    if (const Status written = writeFileAtomically(path, text.toUtf8()); !written) {
        Prompter::instance().errorReport(QStringLiteral("bt_exportIdx_Click"), written.error());
        return;
    }
    // The written file is opened with the desktop's handler for its type.
    openOnDesktop(QUrl::fromLocalFile(path));
}

void f_extract::bt_hlp_Click()
{
    openHelpTopic(kHelpContext);
}
