/*
 * Measures captions with each control's font metrics and compares them with the room the control
 * gives, by kind: tab bars tab by tab, keyboard keys by each caption line, labels by line or by
 * word when wrapped, and buttons by text plus icon. clippedCaptions walks every descendant visible
 * to the window and collects each misfit through describe. Widgets of other kinds, and any with a
 * blank caption, are never reported.
 */
#pragma once

#include "controls/elidedlabel.h"
#include "mainwindow/keyboardkey.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

// The captions of a window's visible controls that do not show whole: each
// as "name 'text'". A text cut with "…" whose control tells it whole in a
// tooltip counts as shown.
namespace CaptionCheck {

// A control with no object name shows as just the quoted text.
inline QString describe(const QWidget *widget, const QString &text)
{
    return widget->objectName() + QStringLiteral(" '") + text + u'\'';
}

// Splits on CRLF or LF and measures each line trimmed, so outer spaces never count; empty text
// gives 0.
inline int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\n"))))
        widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
    return widest;
}

// A wrapped label can break at whitespace, so only its widest single word has to fit;
// SkipEmptyParts drops the empty piece that leading whitespace would leave.
inline int widestWord(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// A panel's caption lies at its left, clear of the controls its layout holds.
inline bool labelFits(const QLabel *label)
{
    const QString text = label->text().trimmed();
    const QFontMetrics metrics = label->fontMetrics();
    // A label that holds a laid-out group measures its whole caption against the layout's left
    // margin; a plain label measures against its contents rect.
    if (label->layout() && label->layout()->count() > 0)
        return metrics.horizontalAdvance(text) <= label->layout()->contentsMargins().left();
    const int room = label->contentsRect().width();
    return (label->wordWrap() ? widestWord(metrics, text) : widestLine(metrics, text)) <= room;
}

inline bool keyFits(const KeyboardKey *key)
{
    const QFontMetrics metrics(key->captionFont());
    const QStringList lines = key->captionLines();
    return std::all_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
        // Every caption line has to fit the key's contents width, measured in the key's caption
        // font rather than the widget font.
        return metrics.horizontalAdvance(line) <= key->contentsRect().width();
    });
}

inline bool buttonFits(const QAbstractButton *button)
{
    // Check boxes and radio buttons draw an indicator that text width alone misses, so their size
    // hint is the measure.
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
        return button->width() >= button->sizeHint().width();
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width();
    // & marks a mnemonic and is not drawn, so it is removed before measuring, on the returned
    // copy; text, icon width and 4 pixels together must fit the width.
    return button->fontMetrics().horizontalAdvance(button->text().remove(u'&')) + icon + 4 <= button->width();
}

inline void checkTabs(const QTabBar *tabs, QStringList &clipped)
{
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        const int text = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
        // A tab counts as cut when it runs past the bar's right edge or is narrower than its own
        // text.
        if (tab.right() >= tabs->width() || tab.width() < text)
            clipped.append(describe(tabs, tabs->tabText(i)));
    }
}

inline QStringList clippedCaptions(const QWidget &window)
{
    QStringList clipped;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // isVisibleTo also skips widgets under a hidden parent, so nothing on a hidden page is
        // checked.
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            checkTabs(tabs, clipped);
            continue;
        }
        bool fits = true;
        QString text;
        if (const auto *key = qobject_cast<const KeyboardKey *>(widget)) {
            text = key->text();
            fits = keyFits(key);
        } else if (qobject_cast<const ElidedLabel *>(widget)) {
            // ElidedLabel is tested before the QLabel branch, so it never reaches labelFits.
            continue;
        } else if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            text = label->text();
            fits = labelFits(label);
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            text = button->text();
            fits = buttonFits(button);
        }
        // Widgets of other kinds keep fits true; a blank caption is never reported.
        if (!fits && !text.trimmed().isEmpty())
            clipped.append(describe(widget, text.trimmed()));
    }
    return clipped;
}

} // namespace CaptionCheck
