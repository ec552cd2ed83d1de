// The format window's seven panels of engraving settings: their controls,
// ranges, key filters and which changes refresh the preview.

#include "score/f_export.h"

#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "controls/controlfactory.h"
#include "controls/curseurh.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The number of frames in fr_fmt. Each builder takes its frame by index, and loadPanelTexts titles
// them with a table in the same index order.
constexpr int kPanels = 8;
constexpr int kSliderHeight = 18;

// PostScript font names offered in every font list. fillFontLists sorts them case-insensitively
// and puts a blank item first, so their order here has no effect.
const QStringList kFontNames = {
    "Bookman-Demi", "Bookman-DemiItalic", "Bookman-Light", "Bookman-LightItalic",
    "Courier", "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique",
    "AvantGarde-Book", "AvantGarde-BookOblique", "AvantGarde-Demi", "AvantGarde-DemiOblique",
    "Helvetica", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique",
    "Helvetica-Narrow", "Helvetica-Narrow-Oblique", "Helvetica-Narrow-Bold", "Helvetica-Narrow-BoldOblique",
    "Palatino-Roman", "Palatino-Italic", "Palatino-Bold", "Palatino-BoldItalic",
    "NewCenturySchlbk-Roman", "NewCenturySchlbk-Italic", "NewCenturySchlbk-Bold", "NewCenturySchlbk-BoldItalic",
    "Times-Roman", "Times-Italic", "Times-Bold", "Times-BoldItalic",
    "Symbol", "ZapfChancery-MediumItalic",
};

// Case-insensitive less-than. fillFontLists sorts with it and chooseFont searches with it through
// lower_bound, so both must keep this same order or an insertion lands out of place.
bool alphabetically(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// Looks up the text for `key` in the language file's "Export" section.
QString exportText(const char *key)
{
    return GetLangString(QStringLiteral("Export"), QLatin1String(key));
}

QGroupBox *makeFrame(QWidget *parent, const QString &name)
{
    return makeControl<QGroupBox>(parent, name);
}

// Bounds and the starting value are narrowed to qint16, the type CurseurH takes. The fixed height
// keeps every slider row the same height.
CurseurH *makeSlider(QWidget *parent, const QString &name, int minimum, int maximum, int value)
{
    auto *slider = makeControl<CurseurH>(parent, name);
    slider->setMin(qint16(minimum));
    slider->setMax(qint16(maximum));
    slider->setValue(qint16(value));
    slider->setFixedHeight(kSliderHeight);
    return slider;
}

// A tenth of a centimetre as the box shows it: '.' whatever the locale.
QString centimetres(int tenths)
{
    // Tenths to centimetres with up to ten significant digits and no trailing zeros. For example,
    // 25 gives "2.5", 30 gives "3" and 0 gives "0".
    return QString::number(tenths / 10.0, 'g', 10);
}

QIcon orientationPicture(const char *name)
{
    // The picture is read from the resource folder as img/<name>.svg.
    return QIcon(resourcePath(QStringLiteral("img/%1.svg").arg(QLatin1String(name))));
}

} // namespace

// The frames come first, because every builder takes its panel from fr_fmt by index.
// createRowLists must run before the builders, because they replace slots in the row lists.
void f_export::createPanels()
{
    pic_fmt = makeControl<QWidget>(this, QStringLiteral("pic_fmt"));
    for (int index = 0; index < kPanels; ++index)
        fr_fmt.append(makeFrame(pic_fmt, memberName(QStringLiteral("fr_fmt"), index)));
    createRowLists();
    createPageAndMarginsPanel();
    createMiscellaneousPanel();
    createHeaderAndFooterPanel();
    createWordsPanel();
    createTitleBlockPanel();
    createHandWrittenPanel();
    createPartsAndVoicesPanel();
    auto *host = new QGridLayout(pic_fmt);
    host->setContentsMargins(0, 0, 0, 0);
    // All panels share cell (0, 0) of one grid and start hidden, so showing one and hiding the
    // rest swaps them in the same place.
    for (QGroupBox *panel : std::as_const(fr_fmt)) {
        host->addWidget(panel, 0, 0);
        panel->hide();
    }
}

void f_export::createFontRow(int row, QWidget *frame)
{
    // replace needs the slot to exist already, which createRowLists provides; a row outside
    // 0..kRows - 1 fails here.
    lab_font.replace(row, makeControl<QLabel>(frame, memberName(QStringLiteral("lab_font"), row)));
    lst_font.replace(row, makeControl<QComboBox>(frame, memberName(QStringLiteral("lst_font"), row)));
    lab_size.replace(row, makeControl<QLabel>(frame, memberName(QStringLiteral("lab_size"), row)));
    lst_sizeFnt.replace(row, makeControl<QComboBox>(frame, memberName(QStringLiteral("lst_sizeFnt"), row)));
    chk_bold.replace(row, makeControl<QCheckBox>(frame, memberName(QStringLiteral("chk_bold"), row)));
    chk_italic.replace(row, makeControl<QCheckBox>(frame, memberName(QStringLiteral("chk_italic"), row)));
    // Allows a longer drop-down, since every list holds the whole font table.
    lst_font[row]->setMaxVisibleItems(20);
}

void f_export::createDistanceRow(int row, QWidget *frame, QLabel *label)
{
    // The label is moved into the frame that holds its row, so the layouts built later can place
    // it there.
    label->setParent(frame);
    txt_space.replace(row, makeControl<QLineEdit>(frame, memberName(QStringLiteral("txt_space"), row)));
    txt_space[row]->setFixedWidth(48);
    // Routes this box's key presses through eventFilter, which decides what may be typed.
    txt_space[row]->installEventFilter(this);
    // The slider counts tenths of a centimetre, from 0 to this row's kDistanceMaximum, and starts
    // at 0.
    sl_space.replace(row, makeSlider(frame, memberName(QStringLiteral("sl_space"), row), 0, kDistanceMaximum[row], 0));
    lab_cm.replace(row, makeControl<QLabel>(frame, memberName(QStringLiteral("lab_cm"), row), QStringLiteral("cm")));
}

namespace {

// Font row `row` of the window in two lines: the font, then its size and style.
QLayout *fontRowLayout(const f_export &window, int row)
{
    // The font list spans columns 1 to 4. The stretch on column 4 keeps the size, bold and italic
    // controls packed to the left under it.
    auto *grid = new QGridLayout;
    grid->addWidget(window.lab_font[row], 0, 0);
    grid->addWidget(window.lst_font[row], 0, 1, 1, 4);
    grid->addWidget(window.lab_size[row], 1, 0);
    grid->addWidget(window.lst_sizeFnt[row], 1, 1);
    grid->addWidget(window.chk_bold[row], 1, 2);
    grid->addWidget(window.chk_italic[row], 1, 3);
    grid->setColumnStretch(4, 1);
    return grid;
}

// The label, when given, before the box.
QLayout *distanceRowLayout(QLabel *label, QLineEdit *box, CurseurH *slider, QLabel *unit)
{
    // The slider takes the width left over, after the unit label.
    auto *row = new QHBoxLayout;
    if (label)
        row->addWidget(label);
    row->addWidget(box);
    row->addWidget(unit);
    row->addWidget(slider, 1);
    return row;
}

} // namespace

// The rows are made panel by panel, in the order the panels show them.
void f_export::createRowLists()
{
    // Each list gets kRows null slots for the builders to replace.
    txt_space = QList<QLineEdit *>(EngravingFormat::kRows, nullptr);
    sl_space = QList<CurseurH *>(EngravingFormat::kRows, nullptr);
    lab_cm = QList<QLabel *>(EngravingFormat::kRows, nullptr);
    // Both lists start as one implicitly shared Qt list. The first replace on either one detaches
    // it, so the two stay independent.
    lab_font = lab_size = QList<QLabel *>(EngravingFormat::kRows, nullptr);
    lst_font = lst_sizeFnt = QList<QComboBox *>(EngravingFormat::kRows, nullptr);
    chk_bold = chk_italic = QList<QCheckBox *>(EngravingFormat::kRows, nullptr);
}

// Distance rows 0 to 4 are, in order, top, bottom, left, right and staff width; `labels` must keep
// that order to match.
void f_export::createPageAndMarginsPanel()
{
    QGroupBox *panel = fr_fmt[0];

    fr_margins = makeFrame(panel, QStringLiteral("fr_margins"));
    lab_top = makeControl<QLabel>(fr_margins, QStringLiteral("lab_top"));
    lab_bot = makeControl<QLabel>(fr_margins, QStringLiteral("lab_bot"));
    lab_left = makeControl<QLabel>(fr_margins, QStringLiteral("lab_left"));
    lab_right = makeControl<QLabel>(fr_margins, QStringLiteral("lab_right"));
    lab_staffWidth = makeControl<QLabel>(fr_margins, QStringLiteral("lab_staffWidth"));
    const QList<QLabel *> labels{lab_top, lab_bot, lab_left, lab_right, lab_staffWidth};
    for (int row = 0; row < labels.size(); ++row)
        createDistanceRow(row, fr_margins, labels.at(row));
    // Laid out like a page: top above, bottom below, the sides left and
    // right, the staff width in the middle.
    auto *page = new QGridLayout(fr_margins);
    // Stacks one distance row at a grid cell: the label, then the box with its "cm", then the
    // slider.
    const auto addCell = [&](int row, int gridRow, int gridColumn) {
        auto *cell = new QVBoxLayout;
        cell->addWidget(labels.at(row));
        auto *box = new QHBoxLayout;
        box->addWidget(txt_space[row]);
        box->addWidget(lab_cm[row]);
        box->addStretch();
        cell->addLayout(box);
        cell->addWidget(sl_space[row]);
        page->addLayout(cell, gridRow, gridColumn);
    };
    // Row 0 (top) at (0, 1); row 2 (left), 4 (staff width) and 3 (right) across grid row 1; row 1
    // (bottom) at (2, 1).
    addCell(0, 0, 1);
    addCell(2, 1, 0);
    addCell(4, 1, 1);
    addCell(3, 1, 2);
    addCell(1, 2, 1);

    lab_scale = makeControl<QLabel>(panel, QStringLiteral("lab_scale"));
    // Starts at 75, within kScaleMinimum to kScaleMaximum.
    sl_scale = makeSlider(panel, QStringLiteral("sl_scale"), kScaleMinimum, kScaleMaximum, 75);
    lab_staffSep = makeControl<QLabel>(panel, QStringLiteral("lab_staffSep"));
    txt_staffSep = makeControl<QLineEdit>(panel, QStringLiteral("txt_staffSep"));
    txt_staffSep->setFixedWidth(48);
    txt_staffSep->installEventFilter(this);
    // Starts at its minimum. txt_staffSep stays empty until showFormat or a move of this slider
    // fills it.
    sl_staffSep = makeSlider(panel, QStringLiteral("sl_staffSep"), kStaffSepMinimum, kStaffSepMaximum, kStaffSepMinimum);
    lab_pt = makeControl<QLabel>(panel, QStringLiteral("lab_pt"), QStringLiteral("pt"));

    fr_paper = makeFrame(panel, QStringLiteral("fr_paper"));
    opt_paper = makeArray<QRadioButton>(fr_paper, QStringLiteral("opt_paper"),
                                        {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("Legal"),
                                         QStringLiteral("A5")});
    // A4 is the default until a format is shown.
    opt_paper[0]->setChecked(true);
    auto *papers = new QGridLayout(fr_paper);
    for (int index = 0; index < opt_paper.size(); ++index)
        papers->addWidget(opt_paper[index], index / 2, index % 2);
    fr_orient = makeControl<QFrame>(panel, QStringLiteral("fr_orient"));
    // Both buttons have no text and show only a picture.
    opt_orientation = makeArray<QRadioButton>(fr_orient, QStringLiteral("opt_orientation"), {QString(), QString()});
    opt_orientation[0]->setIcon(orientationPicture("landscape"));
    opt_orientation[1]->setIcon(orientationPicture("portrait"));
    for (QRadioButton *orientation : std::as_const(opt_orientation))
        orientation->setIconSize(QSize(24, 24));
    // Portrait is the default, and it is listed above landscape even though it is button 1.
    opt_orientation[1]->setChecked(true);
    auto *orientations = new QVBoxLayout(fr_orient);
    orientations->addWidget(opt_orientation[1]);
    orientations->addWidget(opt_orientation[0]);

    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(fr_margins);
    auto *scale = new QHBoxLayout;
    scale->addWidget(lab_scale);
    scale->addWidget(sl_scale, 1);
    layout->addLayout(scale);
    auto *staffSep = new QGridLayout;
    staffSep->addWidget(lab_staffSep, 0, 0);
    staffSep->addWidget(txt_staffSep, 0, 1);
    staffSep->addWidget(lab_pt, 0, 2);
    // The slider spans the four columns below. The stretch on column 3 keeps the label, box and
    // "pt" to the left.
    staffSep->addWidget(sl_staffSep, 1, 0, 1, 4);
    staffSep->setColumnStretch(3, 1);
    layout->addLayout(staffSep);
    auto *paperRow = new QHBoxLayout;
    paperRow->addWidget(fr_paper, 1);
    paperRow->addWidget(fr_orient);
    layout->addLayout(paperRow);
    layout->addStretch();
}

void f_export::createMiscellaneousPanel()
{
    QGroupBox *panel = fr_fmt[1];
    lab_tabs = makeControl<QLabel>(panel, QStringLiteral("lab_tabs"));
    lst_Tabs = makeControl<QComboBox>(panel, QStringLiteral("lst_Tabs"));
    // Stays disabled until chk_addTabs or showWordsAndMiscellaneous enables it for a non-empty
    // list.
    lst_Tabs->setEnabled(false);
    chk_addTabs = makeControl<QCheckBox>(panel, QStringLiteral("chk_addTabs"));
    chk_continueAll = makeControl<QCheckBox>(panel, QStringLiteral("chk_continueAll"));
    chk_splitTune = makeControl<QCheckBox>(panel, QStringLiteral("chk_splitTune"));
    chk_prntTempo = makeControl<QCheckBox>(panel, QStringLiteral("chk_prntTempo"));
    // Printing the tempo is on by default.
    chk_prntTempo->setChecked(true);
    chk_oneTunePg = makeControl<QCheckBox>(panel, QStringLiteral("chk_oneTunePg"));
    auto *layout = new QVBoxLayout(panel);
    for (QWidget *control : std::initializer_list<QWidget *>{chk_addTabs, lab_tabs, lst_Tabs, chk_continueAll,
                                                             chk_splitTune, chk_prntTempo, chk_oneTunePg})
        layout->addWidget(control);
    layout->addStretch();
}

void f_export::createHeaderAndFooterPanel()
{
    QGroupBox *panel = fr_fmt[2];
    fr_hdr = makeFrame(panel, QStringLiteral("fr_hdr"));
    fr_ftr = makeFrame(panel, QStringLiteral("fr_ftr"));
    lab_hdrTxt = makeControl<QLabel>(fr_hdr, QStringLiteral("lab_hdrTxt"));
    lab_ftrTxt = makeControl<QLabel>(fr_ftr, QStringLiteral("lab_ftrTxt"));
    lab_hdrTxt->setWordWrap(true);
    lab_ftrTxt->setWordWrap(true);
    txt_hdrL = makeControl<QLineEdit>(fr_hdr, QStringLiteral("txt_hdrL"), QStringLiteral("$P0"));
    txt_hdrMid = makeControl<QLineEdit>(fr_hdr, QStringLiteral("txt_hdrMid"));
    txt_hdrR = makeControl<QLineEdit>(fr_hdr, QStringLiteral("txt_hdrR"), QStringLiteral("$P1"));
    txt_ftrL = makeControl<QLineEdit>(fr_ftr, QStringLiteral("txt_ftrL"));
    txt_ftrMid = makeControl<QLineEdit>(fr_ftr, QStringLiteral("txt_ftrMid"));
    txt_ftrR = makeControl<QLineEdit>(fr_ftr, QStringLiteral("txt_ftrR"));
    txt_hdrMid->setAlignment(Qt::AlignHCenter);
    txt_ftrMid->setAlignment(Qt::AlignHCenter);
    // The font row is made before fontRowLayout, which reads that row's controls from the lists.
    // Header and footer use font rows 0 and 1.
    const auto fill = [this](QGroupBox *frame, int row, QLabel *label, QList<QLineEdit *> texts) {
        createFontRow(row, frame);
        auto *layout = new QVBoxLayout(frame);
        layout->addWidget(label);
        auto *line = new QHBoxLayout;
        for (QLineEdit *text : texts)
            line->addWidget(text);
        layout->addLayout(line);
        layout->addLayout(fontRowLayout(*this, row));
    };
    fill(fr_hdr, 0, lab_hdrTxt, {txt_hdrL, txt_hdrMid, txt_hdrR});
    fill(fr_ftr, 1, lab_ftrTxt, {txt_ftrL, txt_ftrMid, txt_ftrR});
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(fr_hdr);
    layout->addWidget(fr_ftr);
    layout->addStretch();
}

void f_export::createWordsPanel()
{
    QGroupBox *panel = fr_fmt[3];
    fr_wBelow = makeFrame(panel, QStringLiteral("fr_wBelow"));
    fr_vocals = makeFrame(panel, QStringLiteral("fr_vocals"));
    // Words below take font row 2 and vocals take font row 3. The vocal spacing is distance row 5.
    createFontRow(2, fr_wBelow);
    createFontRow(3, fr_vocals);
    lab_vocalSpace = makeControl<QLabel>(fr_vocals, QStringLiteral("lab_vocalSpace"));
    createDistanceRow(5, fr_vocals, lab_vocalSpace);
    chk_musicOnly = makeControl<QCheckBox>(panel, QStringLiteral("chk_musicOnly"));
    auto *below = new QVBoxLayout(fr_wBelow);
    below->addLayout(fontRowLayout(*this, 2));
    auto *vocals = new QVBoxLayout(fr_vocals);
    vocals->addLayout(fontRowLayout(*this, 3));
    vocals->addWidget(lab_vocalSpace);
    // No label is passed, because lab_vocalSpace already sits on its own line above.
    vocals->addLayout(distanceRowLayout(nullptr, txt_space[5], sl_space[5], lab_cm[5]));
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(fr_wBelow);
    layout->addWidget(fr_vocals);
    layout->addWidget(chk_musicOnly);
    layout->addStretch();
}

void f_export::createTitleBlockPanel()
{
    QGroupBox *panel = fr_fmt[4];
    fr_ttrTune = makeFrame(panel, QStringLiteral("fr_ttrTune"));
    fr_composer = makeFrame(panel, QStringLiteral("fr_composer"));
    // Font rows 5 and 6 are the title and subtitle, and font row 4 is the composer. The composer
    // spacing is distance row 6.
    createFontRow(5, fr_ttrTune);
    createFontRow(6, fr_ttrTune);
    lab_subTtr = makeControl<QLabel>(fr_ttrTune, QStringLiteral("lab_subTtr"));
    opt_ttr = makeArray<QRadioButton>(fr_ttrTune, QStringLiteral("opt_ttr"), {QString(), QString()});
    // The centred title is the default.
    opt_ttr[1]->setChecked(true);
    chk_prntX = makeControl<QCheckBox>(fr_ttrTune, QStringLiteral("chk_prntX"));
    createFontRow(4, fr_composer);
    lab_compSpace = makeControl<QLabel>(fr_composer, QStringLiteral("lab_compSpace"));
    createDistanceRow(6, fr_composer, lab_compSpace);
    opt_composer = makeArray<QRadioButton>(fr_composer, QStringLiteral("opt_composer"), {QString(), QString(), QString()});
    // The composer defaults to the third button.
    opt_composer[2]->setChecked(true);

    auto *title = new QVBoxLayout(fr_ttrTune);
    title->addLayout(fontRowLayout(*this, 5));
    title->addWidget(lab_subTtr);
    title->addLayout(fontRowLayout(*this, 6));
    auto *titleOptions = new QHBoxLayout;
    titleOptions->addWidget(opt_ttr[0]);
    titleOptions->addWidget(opt_ttr[1]);
    titleOptions->addStretch();
    titleOptions->addWidget(chk_prntX);
    title->addLayout(titleOptions);
    auto *composer = new QVBoxLayout(fr_composer);
    composer->addLayout(fontRowLayout(*this, 4));
    composer->addLayout(distanceRowLayout(lab_compSpace, txt_space[6], sl_space[6], lab_cm[6]));
    auto *alignments = new QHBoxLayout;
    for (QRadioButton *alignment : std::as_const(opt_composer))
        alignments->addWidget(alignment);
    alignments->addStretch();
    composer->addLayout(alignments);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(fr_ttrTune);
    layout->addWidget(fr_composer);
    layout->addStretch();
}

void f_export::createHandWrittenPanel()
{
    QGroupBox *panel = fr_fmt[5];
    txt_handWr = makeControl<QPlainTextEdit>(panel, QStringLiteral("txt_handWr"));
    // No wrapping, so each hand-written line shows as one line.
    txt_handWr->setLineWrapMode(QPlainTextEdit::NoWrap);
    lab_handWrInfo = makeControl<QLabel>(panel, QStringLiteral("lab_handWrInfo"));
    lab_handWrInfo->setWordWrap(true);
    bt_seeDoc = makeControl<QPushButton>(panel, QStringLiteral("bt_seeDoc"));
    auto *layout = new QVBoxLayout(panel);
    // The text box takes all the height the panel has to spare.
    layout->addWidget(txt_handWr, 1);
    layout->addWidget(lab_handWrInfo);
    layout->addWidget(bt_seeDoc, 0, Qt::AlignLeft);
}

void f_export::createPartsAndVoicesPanel()
{
    // Takes frame 7. Distance row 7 is the parts spacing and font row 7 the voices.
    QGroupBox *panel = fr_fmt[7];
    fr_parts = makeFrame(panel, QStringLiteral("fr_parts"));
    fr_voices = makeFrame(panel, QStringLiteral("fr_voices"));
    chk_printP = makeControl<QCheckBox>(fr_parts, QStringLiteral("chk_printP"));
    // Printing parts is on by default.
    chk_printP->setChecked(true);
    lab_partsSpace = makeControl<QLabel>(fr_parts, QStringLiteral("lab_partsSpace"));
    createDistanceRow(7, fr_parts, lab_partsSpace);
    createFontRow(7, fr_voices);
    auto *parts = new QVBoxLayout(fr_parts);
    parts->addWidget(chk_printP);
    parts->addLayout(distanceRowLayout(lab_partsSpace, txt_space[7], sl_space[7], lab_cm[7]));
    auto *voices = new QVBoxLayout(fr_voices);
    voices->addLayout(fontRowLayout(*this, 7));
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(fr_parts);
    layout->addWidget(fr_voices);
    layout->addStretch();
}

void f_export::fillFontLists()
{
    QStringList names = kFontNames;
    // Sorts a copy, so later inserts by chooseFont keep each list ordered after its blank first
    // item.
    std::sort(names.begin(), names.end(), alphabetically);
    names.prepend(QString());
    for (int row = 0; row < EngravingFormat::kRows; ++row) {
        lst_font[row]->addItems(names);
        // Index -1 means no font chosen, which format() reads as no value until showFormat chooses
        // one.
        lst_font[row]->setCurrentIndex(-1);
        lst_sizeFnt[row]->addItems(fontSizeItems());
        lst_sizeFnt[row]->setCurrentIndex(-1);
    }
}

void f_export::connectPanels()
{
    // Each row's lambdas capture `row` by value, so every control reports its own row.
    for (int row = 0; row < EngravingFormat::kRows; ++row) {
        connectFontRow(row);
        connectDistanceRow(row);
    }
    // The staff separation slider only copies its value into the box. Neither of its signals
    // refreshes the preview.
    connect(sl_staffSep, &CurseurH::changed, this, &f_export::sl_staffSep_Change);
    connect(sl_staffSep, &CurseurH::scrolled, this, &f_export::sl_staffSep_Change);
    // The scale is connected only to `changed`; a `scrolled` signal does not reach the preview.
    connect(sl_scale, &CurseurH::changed, this, &f_export::sl_scale_Change);
    connect(chk_addTabs, &QCheckBox::clicked, this, &f_export::chk_addTabs_Click);
    connect(lst_Tabs, &QComboBox::activated, this, &f_export::lst_Tabs_Click);
    // Each of these boxes refreshes page 1 when the user clicks it.
    for (QCheckBox *box : {chk_continueAll, chk_musicOnly, chk_oneTunePg, chk_printP, chk_prntTempo, chk_prntX,
                           chk_splitTune})
        connect(box, &QCheckBox::clicked, this, &f_export::setting_Click);
    for (const QList<QRadioButton *> &options : {opt_paper, opt_orientation, opt_ttr, opt_composer}) {
        for (QRadioButton *option : options)
            connect(option, &QRadioButton::clicked, this, &f_export::setting_Click);
    }
    connect(bt_seeDoc, &QPushButton::clicked, this, &f_export::bt_seeDoc_Click);
}

void f_export::connectFontRow(int row)
{
    connect(lst_font[row], &QComboBox::activated, this, [this, row] { lst_font_Click(row); });
    connect(lst_sizeFnt[row], &QComboBox::activated, this, [this, row] { fontStyle_Click(row); });
    connect(chk_bold[row], &QCheckBox::clicked, this, [this, row] { fontStyle_Click(row); });
    connect(chk_italic[row], &QCheckBox::clicked, this, [this, row] { fontStyle_Click(row); });
}

void f_export::connectDistanceRow(int row)
{
    // `scrolled` only updates the box, while `changed` also refreshes the preview.
    connect(sl_space[row], &CurseurH::changed, this, [this, row] { sl_space_Change(row); });
    connect(sl_space[row], &CurseurH::scrolled, this, [this, row] { sl_space_Scroll(row); });
}

void f_export::sl_space_Change(int row)
{
    // The box is set first, so it matches the slider before the refresh reads the controls.
    sl_space_Scroll(row);
    setting_Click();
}

void f_export::sl_space_Scroll(int row)
{
    // For example, a slider value of 25 writes "2.5".
    txt_space[row]->setText(centimetres(sl_space[row]->value()));
}

void f_export::sl_staffSep_Change()
{
    // Whole points, as the slider holds them; for example, 12 writes "12".
    txt_staffSep->setText(QString::number(sl_staffSep->value()));
}

void f_export::sl_scale_Change()
{
    setting_Click();
}

void f_export::lst_font_Click(int)
{
    // The row is not needed: any font choice refreshes page 1.
    setting_Click();
}

void f_export::fontStyle_Click(int row)
{
    // With no font chosen on the row, the user gets a message and no refresh. The size or style
    // change itself stays in the control.
    if (lst_font[row]->currentIndex() < 0) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<chooseFont>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Information);
        return;
    }
    setting_Click();
}

// Choosing the first tablature refreshes the preview through the list.
void f_export::chk_addTabs_Click()
{
    // Adding counts only when the box is checked and there is a tablature. Otherwise the list is
    // disabled and page 1 refreshes without a tablature.
    const bool adds = chk_addTabs->isChecked() && lst_Tabs->count() > 0;
    lst_Tabs->setEnabled(adds);
    if (!adds) {
        setting_Click();
        return;
    }
    // Only when nothing is chosen yet is the first item picked, with a refresh. When an item is
    // already current, enabling the list does not refresh.
    if (lst_Tabs->currentIndex() < 0) {
        lst_Tabs->setCurrentIndex(0);
        lst_Tabs_Click();
    }
}

void f_export::lst_Tabs_Click()
{
    setting_Click();
}

void f_export::setting_Click()
{
    // Page 1, with the format file written again and a new PostScript made.
    Preview(1, false, false);
}

void f_export::chooseFont(int row, const std::optional<QString> &name)
{
    QComboBox *list = lst_font[row];
    // No name clears the choice, leaving the blank item unselected.
    if (!name) {
        list->setCurrentIndex(-1);
        return;
    }
    int index = list->findText(*name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        QStringList names;
        // The search skips item 0, the blank, and relies on the rest being sorted by
        // `alphabetically`.
        for (int item = 1; item < list->count(); ++item)
            names.append(list->itemText(item));
        const auto place = std::lower_bound(names.cbegin(), names.cend(), *name, alphabetically);
        // For example, with items [blank, Courier, Times-Roman] and the name "Helvetica": names is
        // [Courier, Times-Roman], lower_bound gives 1, so it is inserted at 2. The item stays in
        // the list for the rest of the window's life.
        index = int(place - names.cbegin()) + 1;
        list->insertItem(index, *name);
    }
    list->setCurrentIndex(index);
}

// Distance boxes take digits and '.', a ',' becoming '.'; the staff
// separation takes digits. Every other character, Backspace included, is
// dropped; keys that type nothing (arrows, Delete) still work.
bool f_export::typedKeyPasses(QObject *watched, QKeyEvent *event)
{
    const QString typed = event->text();
    // Keys that type nothing pass, except Backspace, which goes on and is refused below.
    if (typed.isEmpty() && event->key() != Qt::Key_Backspace)
        return true;
    // isDigit also accepts digits from other scripts; the < 0x80 test keeps only 0 to 9.
    if (typed.size() == 1 && typed.at(0).isDigit() && typed.at(0).unicode() < 0x80)
        return true;
    if (watched == txt_staffSep)
        return false;
    // A '.' is accepted wherever it is typed; nothing here limits how many there are.
    if (typed == u".")
        return true;
    if (typed == u",")
        static_cast<QLineEdit *>(watched)->insert(QStringLiteral("."));
    return false;
}

bool f_export::eventFilter(QObject *watched, QEvent *event)
{
    // Only the boxes this window filters are checked; every other object goes straight to QDialog.
    const bool filtered = watched == txt_staffSep || txt_space.contains(watched);
    // Returning true eats the key press, so the box never sees it.
    if (filtered && event->type() == QEvent::KeyPress && !typedKeyPasses(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void f_export::loadPanelTexts()
{
    // Entry 6 is null, so frame 6 keeps whatever title it has.
    const char *const panels[] = {"<pageAndMargins>", "<misc>", "<hdrAndFtr>", "<words>",
                                  "<blocTtr>", "<handWr>", nullptr, "<partsAndVoices>"};
    for (int index = 0; index < kPanels; ++index) {
        if (panels[index])
            fr_fmt[index]->setTitle(exportText(panels[index]));
    }
    for (int row = 0; row < EngravingFormat::kRows; ++row) {
        // Every font row shows the same four texts.
        lab_font[row]->setText(exportText("<font>"));
        lab_size[row]->setText(exportText("<size>"));
        chk_bold[row]->setText(exportText("<bold>"));
        chk_italic[row]->setText(exportText("<italic>"));
    }
    const std::pair<QGroupBox *, const char *> frames[] = {
        {fr_margins, "<margins>"}, {fr_hdr, "<hdr>"},       {fr_ftr, "<ftr>"},     {fr_wBelow, "<wBelow>"},
        {fr_vocals, "<vocals>"},   {fr_composer, "<composer>"}, {fr_ttrTune, "<ttrTune>"}, {fr_voices, "<voices>"},
        {fr_paper, "<paper>"},     {fr_parts, "<parts>"},
    };
    for (const auto &[frame, key] : frames)
        frame->setTitle(exportText(key));
    const std::pair<QLabel *, const char *> labels[] = {
        {lab_top, "<top>"},           {lab_bot, "<bot>"},
        {lab_left, "<left>"},         {lab_right, "<right>"},
        {lab_staffWidth, "<staffWidth>"}, {lab_vocalSpace, "<vocalSpace>"},
        {lab_compSpace, "<compSpace>"}, {lab_partsSpace, "<partsSpace>"},
        {lab_scale, "<scale>"},       {lab_staffSep, "<staffSep>"},
        {lab_hdrTxt, "<hdrTxt>"},     {lab_ftrTxt, "<ftrTxt>"},
        {lab_subTtr, "<subTtr>"},     {lab_tabs, "<tabs>"},
        {lab_handWrInfo, "<handWrInfo>"},
    };
    for (const auto &[label, key] : labels)
        label->setText(exportText(key));
    // "<left>" and "<center>" are shared by the title and composer buttons.
    const std::pair<QAbstractButton *, const char *> buttons[] = {
        {opt_ttr[0], "<left>"},          {opt_ttr[1], "<center>"},        {opt_composer[0], "<left>"},
        {opt_composer[1], "<center>"},   {opt_composer[2], "<right>"},    {chk_prntX, "<prntX>"},
        {chk_printP, "<printP>"},        {chk_musicOnly, "<musicOnly>"},  {chk_addTabs, "<addTabs>"},
        {chk_continueAll, "<continueAll>"}, {chk_splitTune, "<splitTune>"}, {chk_prntTempo, "<prntTempo>"},
        {chk_oneTunePg, "<oneTunePg>"},  {bt_seeDoc, "<docAbcm2ps>"},
    };
    for (const auto &[button, key] : buttons)
        button->setText(exportText(key));
}
