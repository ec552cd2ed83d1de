#pragma once

#include <QLabel>

// A key of the on-screen keyboard. Its text is the caption the keyboard
// gives it (the note name after its blanks); it paints the note name at the
// key's foot, the accidental above the letter when the key is too narrow
// for one line, in a font made smaller as far as the key's width needs.
class KeyboardKey : public QLabel
{
    Q_OBJECT

public:
    explicit KeyboardKey(QWidget *parent = nullptr);

    // The note name as painted, top line first.
    QStringList captionLines() const;
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool fits(const QStringList &lines, const QFont &font) const;
};
