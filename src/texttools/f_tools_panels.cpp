// The panels of the file tools and the cleaning: their controls and texts.

#include "texttools/f_tools.h"

#include "app/langtexts.h"
#include "platform/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

namespace {

using namespace Qt::StringLiterals;

// The cleaning pane's groups from top to bottom, each a heading and its boxes.
struct CleanGroup
{
    // Pointer to the f_tools member that receives this group's heading; createCleaningPane creates
    // the label and stores it through this pointer, which is how lab_gestScore, lab_gestSpc and
    // the other headings get set.
    QLabel *f_tools::*heading;
    // Indices into chk_clean in the order the boxes are shown; across the five groups the indices
    // 0 to 13 each appear once, matching the fourteen captions set by index in setCleanTexts.
    std::array<int, 4> boxes;   // -1: no more boxes
};

// A box's place on screen comes from this table, while its caption comes from its index; for
// example, the second group shows box 1, then 5, 2 and 9, so reordering here moves boxes without
// changing what they mean.
const std::array<CleanGroup, 5> kCleanGroups = {{
    {&f_tools::lab_gestScore, {0, 8, -1, -1}},
    {&f_tools::lab_gestSpc, {1, 5, 2, 9}},
    {&f_tools::lab_gestCmt, {3, 12, -1, -1}},
    {&f_tools::lab_gestSymb, {6, 7, 10, 11}},
    {&f_tools::lab_gestDiv, {4, 13, -1, -1}},
}};

// The sort keys: the tag, then the number of the field's name in [MainForm] <chpN>.
struct SortKeyRow
{
    // Shown as-is in front of the field's name in the sort-key lists.
    const char *tag;
    // Turned into the language key "<chpN>", so 24 looks up "<chp24>" in the MainForm section.
    int nameNumber;
};

// The order here is the order of the items in each sort-key list, after the blank first item that
// only the second list gets.
constexpr std::array kSortKeys = {
    SortKeyRow{"X: ", 24}, SortKeyRow{"T: ", 20}, SortKeyRow{"A: ", 1},  SortKeyRow{"B: ", 2},
    SortKeyRow{"C: ", 3},  SortKeyRow{"D: ", 4},  SortKeyRow{"G: ", 7},  SortKeyRow{"K: ", 11},
    SortKeyRow{"M: ", 13}, SortKeyRow{"O: ", 15}, SortKeyRow{"Q: ", 17}, SortKeyRow{"R: ", 18},
    SortKeyRow{"S: ", 19}, SortKeyRow{"Z: ", 26},
};

// One click on the cleaning pane's scroll arrow moves this many twips, converted to pixels when
// the pane is built.
constexpr int kScrollStepTwips = 100;
// The number of check-box rows that the cleaning pane's minimum height leaves room for.
constexpr int kVisibleCleanRows = 6;

// The bar shows no text and stays hidden until a run shows it and sets its range.
QProgressBar *hiddenProgress(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->hide();
    return bar;
}

// The trailing stretch keeps the widgets packed to the left; the caller adds the returned layout
// to its own layout, which then owns it.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

} // namespace

QLabel *f_tools::wrappedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

// Enter presses the window's default button, not the one with the focus.
QPushButton *f_tools::panelButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setAutoDefault(false);
    return button;
}

// Option buttons one below the other in their own widget, the first chosen.
QList<QRadioButton *> f_tools::radioColumn(QWidget *parent, int count)
{
    QList<QRadioButton *> buttons;
    // The layout is installed on parent, so the buttons fill that widget and its margins are
    // removed to line them up with the other controls.
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        buttons.append(new QRadioButton(parent));
        layout->addWidget(buttons.last());
    }
    // count must be at least one, because the first button is checked without testing whether the
    // list is empty.
    buttons.first()->setChecked(true);
    return buttons;
}

// Builds the cleaning tab from top to bottom: the wrapped label, the scrolled check boxes, the
// button with its counter, and then the progress bar that stays hidden until a run.
QWidget *f_tools::createCleanPanel()
{
    auto *panel = new QWidget;
    lab_cleanItem = wrappedLabel(panel);
    bt_Clean = panelButton(panel);
    // The clean button starts disabled and only calls outside this file can enable it.
    bt_Clean->setEnabled(false);
    lab_nAction = new QLabel(QStringLiteral(".../..."), panel);
    PrgN = hiddenProgress(panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lab_cleanItem);
    // A stretch factor of 1 gives the scroll pane all the spare height, so only the list of boxes
    // grows with the window.
    layout->addWidget(createCleaningPane(), 1);
    layout->addLayout(row({bt_Clean, lab_nAction}));
    layout->addWidget(PrgN);
    return panel;
}

// The check boxes in their five groups, scrolled in pic_Clean.
QWidget *f_tools::createCleaningPane()
{
    pic_Clean = new QScrollArea;
    pic_Clean->setBackgroundRole(QPalette::Base);
    // With a resizable widget, fr_Clean follows the viewport's width and only scrolls vertically.
    pic_Clean->setWidgetResizable(true);
    fr_Clean = new QWidget;
    auto *boxes = new QVBoxLayout(fr_Clean);
    // The list is sized and filled with nulls first, so each box is stored at its option index
    // rather than at its place on screen.
    chk_clean = QList<QCheckBox *>(CleanOptions::kCount, nullptr);
    for (const CleanGroup &group : kCleanGroups) {
        auto *heading = new QLabel(fr_Clean);
        heading->setStyleSheet(QStringLiteral("font-weight: bold"));
        this->*group.heading = heading;
        boxes->addWidget(heading);
        for (int index : group.boxes) {
            // Entries of -1 only pad a group to four slots and create no box.
            if (index < 0)
                continue;
            chk_clean[index] = new QCheckBox(fr_Clean);
            boxes->addWidget(chk_clean[index]);
        }
    }
    boxes->addStretch();
    pic_Clean->setWidget(fr_Clean);
    // No horizontal bar is shown, because fitCleaningPane makes the pane wide enough for the
    // widest caption.
    pic_Clean->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pic_Clean->verticalScrollBar()->setSingleStep(twipsToPixels(kScrollStepTwips));
    return pic_Clean;
}

QWidget *f_tools::createReindexPanel()
{
    auto *panel = new QWidget;
    lab_reindexFile = wrappedLabel(panel);
    lab_reinitIndex = new QLabel(panel);
    txt_reindex = new QLineEdit(QStringLiteral("1"), panel);
    // Leaves room for about ten '0' digits in the box.
    txt_reindex->setMaximumWidth(txt_reindex->fontMetrics().horizontalAdvance(u'0') * 10);
    bt_reindex = panelButton(panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lab_reindexFile);
    layout->addLayout(row({lab_reinitIndex, txt_reindex, bt_reindex}));
    layout->addStretch();
    return panel;
}

QWidget *f_tools::createSortPanel()
{
    auto *panel = new QWidget;
    lab_sortFile = wrappedLabel(panel);
    auto *keys = new QGridLayout;
    // Builds two key rows, with a label in column 0 and a list in column 1; column 2 stretches so
    // both stay at the left.
    for (int i = 0; i < 2; ++i) {
        lab_keySort.append(new QLabel(panel));
        lst_keySort.append(new QComboBox(panel));
        keys->addWidget(lab_keySort[i], i, 0);
        keys->addWidget(lst_keySort[i], i, 1);
    }
    keys->setColumnStretch(2, 1);
    bt_sort = new QPushButton(panel);
    // The sort button is the window's default, so Enter runs the sort, unlike the panel buttons;
    // it starts disabled.
    bt_sort->setDefault(true);
    bt_sort->setEnabled(false);
    lab_infoSort = new QLabel(panel);
    PrgS = hiddenProgress(panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lab_sortFile);
    layout->addLayout(keys);
    layout->addLayout(row({bt_sort, lab_infoSort}));
    layout->addWidget(PrgS);
    layout->addStretch();
    return panel;
}

QWidget *f_tools::createFieldActionPanel()
{
    auto *panel = new QWidget;
    // The field panel stacks the tab's text, the field label and its box, then the four actions
    // beside the scope choices, then the button and a hidden progress bar.
    lab_gstChp = wrappedLabel(panel);
    lab_chp = new QLabel(panel);
    txt_Chp = new QLineEdit(panel);
    auto *actions = new QWidget(panel);
    opt_action = radioColumn(actions, 4);
    auto *scope = new QWidget(panel);
    // Row 0 holds "whole file" across four columns; row 1 holds the second scope option, the from
    // box, the "to" label and the to box, and column 4 takes the spare width.
    auto *scopeLayout = new QGridLayout(scope);
    scopeLayout->setContentsMargins(0, 0, 0, 0);
    lab_toIdx = new QLabel(scope);
    for (int i = 0; i < 2; ++i) {
        opt_portee.append(new QRadioButton(scope));
        txt_Idx.append(new QLineEdit(scope));
        // The index boxes start disabled, matching the first scope option being checked.
        txt_Idx[i]->setEnabled(false);
        // Leaves room for about eight '0' digits in each index box.
        txt_Idx[i]->setMaximumWidth(txt_Idx[i]->fontMetrics().horizontalAdvance(u'0') * 8);
    }
    opt_portee[0]->setChecked(true);
    scopeLayout->addWidget(opt_portee[0], 0, 0, 1, 4);
    scopeLayout->addWidget(opt_portee[1], 1, 0);
    scopeLayout->addWidget(txt_Idx[0], 1, 1);
    scopeLayout->addWidget(lab_toIdx, 1, 2);
    scopeLayout->addWidget(txt_Idx[1], 1, 3);
    scopeLayout->setColumnStretch(4, 1);
    bt_actionChp = panelButton(panel);
    bt_actionChp->setEnabled(false);
    PrgC = hiddenProgress(panel);
    auto *choices = new QHBoxLayout;
    choices->addWidget(actions);
    choices->addWidget(scope, 1);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lab_gstChp);
    layout->addLayout(row({lab_chp}));
    layout->addWidget(txt_Chp);
    layout->addLayout(choices);
    layout->addLayout(row({bt_actionChp}));
    layout->addWidget(PrgC);
    layout->addStretch();
    return panel;
}

void f_tools::setCleanTexts()
{
    // The text changes with m_modeFile, to describe cleaning either a file or a tune.
    lab_cleanItem->setText(m_modeFile ? GetLangString(u"Tools"_s, u"<cleanFile>"_s)
                                      : GetLangString(u"Tools"_s, u"<cleanTune>"_s));
    bt_Clean->setText(GetLangString(u"Tools"_s, u"<clean>"_s));
    lab_gestScore->setText(GetLangString(u"Tools"_s, u"<gestScore>"_s));
    lab_gestSpc->setText(GetLangString(u"Tools"_s, u"<gestSpc>"_s));
    lab_gestCmt->setText(GetLangString(u"Tools"_s, u"<gestCmt>"_s));
    lab_gestSymb->setText(GetLangString(u"Tools"_s, u"<gestSymb>"_s));
    lab_gestDiv->setText(GetLangString(u"Tools"_s, u"<gestDiv>"_s));
    // Caption i goes to chk_clean[i], so this order must follow the option indices used in
    // kCleanGroups, not the order on screen.
    const QStringList captions = {
        GetLangString(u"Tools"_s, u"<cleanBslh>"_s),     GetLangString(u"Tools"_s, u"<cleanSpace>"_s),
        GetLangString(u"Tools"_s, u"<cleanTab>"_s),      GetLangString(u"Tools"_s, u"<cleanRem>"_s),
        GetLangString(u"Tools"_s, u"<cleanHtml>"_s),     GetLangString(u"Tools"_s, u"<cleanSpChp>"_s),
        GetLangString(u"Tools"_s, u"<cleanSymbEx>"_s),   GetLangString(u"Tools"_s, u"<cleanSymbPlus>"_s),
        GetLangString(u"Tools"_s, u"<cleanStar>"_s),     GetLangString(u"Tools"_s, u"<cleanSpcBar>"_s),
        GetLangString(u"Tools"_s, u"<cleanRoll>"_s),     GetLangString(u"Tools"_s, u"<cleanGrace>"_s),
        GetLangString(u"Tools"_s, u"<cleanRemFld>"_s),   GetLangString(u"Tools"_s, u"<cleanChords>"_s),
    };
    for (int i = 0; i < CleanOptions::kCount; ++i)
        chk_clean[i]->setText(captions[i]);
    // The fitting must run after the captions are set, because the widths of the box size hints
    // depend on the texts.
    fitCleaningPane();
}

// Wide enough for every caption, high enough for a few boxes.
void f_tools::fitCleaningPane()
{
    // The frame is counted on both sides, hence the factor 2.
    const int frame = 2 * pic_Clean->frameWidth();
    // Width is the content's width plus the vertical scroll bar plus the frame; height is six rows
    // of the first box, for example 6 × 20 px + 2 px = 122 px with 20 px boxes and a 1 px frame.
    pic_Clean->setMinimumSize(fr_Clean->sizeHint().width() + pic_Clean->verticalScrollBar()->sizeHint().width() + frame,
                              kVisibleCleanRows * chk_clean[0]->sizeHint().height() + frame);
}

void f_tools::setFileToolTexts()
{
    lab_gstChp->setText(GetLangString(u"Tools"_s, u"<gestChp>"_s));
    lab_chp->setText(GetLangString(u"Tools"_s, u"<libelChp>"_s));
    txt_Chp->setToolTip(GetLangString(u"TTText"_s, u"<libelChp>"_s));
    opt_action[0]->setText(GetLangString(u"Tools"_s, u"<addChp>"_s));
    opt_action[1]->setText(GetLangString(u"Tools"_s, u"<modifFirstChp>"_s));
    opt_action[2]->setText(GetLangString(u"Tools"_s, u"<modifLastChp>"_s));
    opt_action[3]->setText(GetLangString(u"Tools"_s, u"<modifAllChp>"_s));
    opt_portee[0]->setText(GetLangString(u"Tools"_s, u"<wholeFile>"_s));
    opt_portee[1]->setText(GetLangString(u"Tools"_s, u"<indexFrom>"_s));
    lab_toIdx->setText(GetLangString(u"Tools"_s, u"<toIdx>"_s));
    bt_actionChp->setText(GetLangString(u"Tools"_s, u"<actionChp>"_s));

    lab_reindexFile->setText(GetLangString(u"Tools"_s, u"<reIndexFile>"_s));
    lab_reinitIndex->setText(GetLangString(u"Tools"_s, u"<reinitIndex>"_s));
    bt_reindex->setText(GetLangString(u"Tools"_s, u"<reindex>"_s));

    lab_sortFile->setText(GetLangString(u"Tools"_s, u"<sortFile>"_s));
    bt_sort->setText(GetLangString(u"Tools"_s, u"<sort>"_s));
    const QString keySort = GetLangString(u"Tools"_s, u"<keySort1>"_s);
    for (int i = 0; i < 2; ++i) {
        // Both labels share one text and differ only by their suffix, " [1]" or " [2]".
        lab_keySort[i]->setText(keySort + QStringLiteral(" [%1]").arg(i + 1));
        // Only the second key gets a blank first item, so every key sits one index later in it;
        // for example "T: " is index 1 in the first list and 2 in the second.
        if (i == 1)
            lst_keySort[i]->addItem(QString());
        for (const SortKeyRow &key : kSortKeys) {
            const QString nameKey = u"<chp%1>"_s.arg(key.nameNumber);
            lst_keySort[i]->addItem(QLatin1String(key.tag) + GetLangString(u"MainForm"_s, nameKey));
        }
    }
    // The first list starts with no key chosen, while the second shows its blank item.
    lst_keySort[0]->setCurrentIndex(-1);
}
