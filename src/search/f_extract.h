#pragma once

#include "search/fieldextraction.h"

#include <QDate>
#include <QWidget>

#include <functional>

class Library;
class LibraryModel;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TuneListController;

// What the extraction window reads and drives of the main window.
struct ExtractWindowLinks
{
    const Library &library;
    const LibraryModel &tree;          // the library tree, for its pictures
    TuneListController &tuneList;
    std::function<void(const QString &key)> SimulerNodeClick;
    QIcon helpPicture;
};

// The field extraction window, modeless: the values of one header field
// over every open tune, the files and tunes that hold a chosen value, the
// tune shown in the main window, the tunes copied to the tune list and the
// whole index written and opened. The library may change while it is open:
// tunes gone since the extraction are left out everywhere.
class f_extract : public QWidget
{
    Q_OBJECT

public:
    f_extract(const ExtractWindowLinks &links, QWidget *mainWindow = nullptr);

    // Today's date for the index; the system's date when not set.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    // Extracts the field of the chosen entry; entry 0 extracts nothing.
    void lst_field_Click(int index);
    // Shows the files and tunes of the value in row.
    void lst_libel_ItemClick(int row);
    void tr_src_NodeClick(QTreeWidgetItem *item);
    void bt_copySrc_Click();
    void bt_exportIdx_Click();
    void bt_hlp_Click();

    QLabel *lab_field = nullptr;
    QComboBox *lst_field = nullptr;
    QListWidget *lst_libel = nullptr;
    QTreeWidget *tr_src = nullptr;
    QPushButton *bt_copySrc = nullptr;
    QPushButton *bt_exportIdx = nullptr;
    QToolButton *bt_hlp = nullptr;
    QLabel *nblibel = nullptr;   // the status bar's panel

private:
    void createControls();
    void layOut();
    void LoadLang();
    void fillFieldList();
    void connectControls();
    void showValues(const FieldExtraction &extraction);
    QTreeWidgetItem *sourceFileItem(const LibraryNode &file);
    void addSourceTune(const LibraryNode &tune);
    QStringList sourceTuneKeys() const;

    ExtractWindowLinks m_links;
    QList<ExtractedValue> m_values;   // as listed in lst_libel
    std::function<QDate()> m_today;
};
