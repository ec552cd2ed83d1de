// The format window's settings as an engraving format and back, page by page.

#include "score/f_export.h"

#include "controls/curseurh.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

using Format = EngravingFormat;

// Gives no value when no item is current (index -1), and otherwise the current text. Selecting the
// blank first item that fillFontLists puts in each font list is therefore not the same as having
// no choice.
std::optional<QString> chosenItem(const QComboBox *list)
{
    if (list->currentIndex() < 0)
        return std::nullopt;
    return list->currentText();
}

// Returns the position of the first checked button, or 0 when none is checked. A group with
// nothing checked therefore reads as its first choice: A4 for paper, the first button for the
// composer.
int checkedIndex(const QList<QRadioButton *> &options)
{
    const auto checked = std::find_if(options.cbegin(), options.cend(),
                                      [](const QRadioButton *option) { return option->isChecked(); });
    return checked == options.cend() ? 0 : int(checked - options.cbegin());
}

// Selects the exact, case-sensitive match. No value, or a text the list lacks, gives index -1
// through findText and clears the choice. Unlike chooseFont, it never adds a missing item, so a
// size not in the list comes back as no choice.
void chooseItem(QComboBox *list, const std::optional<QString> &item)
{
    list->setCurrentIndex(item ? list->findText(*item, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1);
}

} // namespace

// The four page readers fill the single settings, then the loop fills each row's distance and
// font. Every row from 0 to kRows - 1 must already have its controls, made by createRowLists and
// the panel builders.
EngravingFormat f_export::format() const
{
    EngravingFormat settings;
    readPageAndMargins(settings);
    readHeaderAndFooter(settings);
    readTitleBlockAndParts(settings);
    readWordsAndMiscellaneous(settings);
    for (int row = 0; row < Format::kRows; ++row) {
        // The box text, as typed, and the slider's tenths are stored apart. Only the slider writes
        // the box in the code shown, so typing in the box leaves the slider value unchanged, and
        // the two can disagree.
        settings.distances[row] = {txt_space[row]->text(), sl_space[row]->value()};
        settings.fonts[row] = {chosenItem(lst_font[row]), chosenItem(lst_sizeFnt[row]), chk_bold[row]->isChecked(),
                               chk_italic[row]->isChecked()};
    }
    return settings;
}

// The reverse of format(). setChecked and setCurrentIndex emit neither clicked nor activated, so
// filling these controls does not reach setting_Click.
void f_export::showFormat(const EngravingFormat &settings)
{
    showPageAndMargins(settings);
    showHeaderAndFooter(settings);
    showTitleBlockAndParts(settings);
    showWordsAndMiscellaneous(settings);
    for (int row = 0; row < Format::kRows; ++row) {
        txt_space[row]->setText(settings.distances[row].text);
        // Narrowed to qint16 because CurseurH::setValue takes that type; a value outside the
        // 16-bit range would wrap.
        sl_space[row]->setValue(qint16(settings.distances[row].tenths));
        const Format::Font &font = settings.fonts[row];
        // Goes through chooseFont rather than chooseItem, so a font name the list lacks is added
        // in sorted place instead of being lost.
        chooseFont(row, font.name);
        chooseItem(lst_sizeFnt[row], font.size);
        chk_bold[row]->setChecked(font.bold);
        chk_italic[row]->setChecked(font.italic);
    }
}

void f_export::readPageAndMargins(EngravingFormat &settings) const
{
    settings.scale = sl_scale->value();
    settings.staffSep = txt_staffSep->text();
    settings.staffSepSlider = sl_staffSep->value();
    // Casts the button position straight to the enum, so Format::Paper must follow the buttons'
    // order: A4, Letter, Legal, A5.
    settings.paper = Format::Paper(checkedIndex(opt_paper));
    // Button 0 is the landscape picture and button 1 the portrait one.
    settings.landscape = opt_orientation[0]->isChecked();
}

void f_export::showPageAndMargins(const EngravingFormat &settings)
{
    sl_scale->setValue(qint16(settings.scale));
    txt_staffSep->setText(settings.staffSep);
    sl_staffSep->setValue(qint16(settings.staffSepSlider));
    // Checking one radio button in fr_paper unchecks the others. The enum value must lie within
    // the four buttons.
    opt_paper[int(settings.paper)]->setChecked(true);
    opt_orientation[settings.landscape ? 0 : 1]->setChecked(true);
}

void f_export::readHeaderAndFooter(EngravingFormat &settings) const
{
    settings.header = {txt_hdrL->text(), txt_hdrMid->text(), txt_hdrR->text()};
    settings.footer = {txt_ftrL->text(), txt_ftrMid->text(), txt_ftrR->text()};
}

void f_export::showHeaderAndFooter(const EngravingFormat &settings)
{
    txt_hdrL->setText(settings.header[0]);
    txt_hdrMid->setText(settings.header[1]);
    txt_hdrR->setText(settings.header[2]);
    txt_ftrL->setText(settings.footer[0]);
    txt_ftrMid->setText(settings.footer[1]);
    txt_ftrR->setText(settings.footer[2]);
}

void f_export::readTitleBlockAndParts(EngravingFormat &settings) const
{
    settings.titleLeft = opt_ttr[0]->isChecked();
    settings.printXrefs = chk_prntX->isChecked();
    settings.composer = Format::Alignment(checkedIndex(opt_composer));
    settings.printParts = chk_printP->isChecked();
}

void f_export::showTitleBlockAndParts(const EngravingFormat &settings)
{
    // Button 0 is the "left" title choice and button 1 the centred one.
    opt_ttr[settings.titleLeft ? 0 : 1]->setChecked(true);
    chk_prntX->setChecked(settings.printXrefs);
    opt_composer[int(settings.composer)]->setChecked(true);
    chk_printP->setChecked(settings.printParts);
}

void f_export::readWordsAndMiscellaneous(EngravingFormat &settings) const
{
    settings.musicOnly = chk_musicOnly->isChecked();
    settings.addTablature = chk_addTabs->isChecked();
    settings.tablature = lst_Tabs->currentIndex();
    settings.continueAll = chk_continueAll->isChecked();
    settings.splitTune = chk_splitTune->isChecked();
    settings.printTempo = chk_prntTempo->isChecked();
    settings.oneTunePerPage = chk_oneTunePg->isChecked();
    settings.handWritten = txt_handWr->toPlainText();
}

void f_export::showWordsAndMiscellaneous(const EngravingFormat &settings)
{
    chk_musicOnly->setChecked(settings.musicOnly);
    chk_addTabs->setChecked(settings.addTablature);
    // Keeps the stored tablature only when the list has that many items. For example, a stored 3
    // with two tablatures listed shows no choice.
    lst_Tabs->setCurrentIndex(settings.tablature < lst_Tabs->count() ? settings.tablature : -1);
    // The same rule as chk_addTabs_Click: the list can be used only when adding is on and there is
    // a tablature to pick.
    lst_Tabs->setEnabled(settings.addTablature && lst_Tabs->count() > 0);
    chk_continueAll->setChecked(settings.continueAll);
    chk_splitTune->setChecked(settings.splitTune);
    chk_prntTempo->setChecked(settings.printTempo);
    chk_oneTunePg->setChecked(settings.oneTunePerPage);
    // Turns CRLF line ends into LF. toPlainText gives LF text back, so a format read with CRLF is
    // stored again with LF.
    txt_handWr->setPlainText(QString(settings.handWritten).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
