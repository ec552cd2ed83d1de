/*
 * Builds a standalone window that shows a recovered tune in a read-only, unwrapped editor, with a
 * button that copies it. The text is kept unchanged in m_text, so the button copies exactly what
 * was recovered while the editor shows a CRLF-to-LF copy.
 */
#include "startup/recoveredtuneview.h"

#include "app/langtexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 420;

} // namespace

RecoveredTuneView::RecoveredTuneView(const QString &text, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , txt_tune(new QPlainTextEdit(this))
    , bt_copy(new QPushButton(this))
    , m_text(text)
{
    // The application therefore quits once its other windows close, even while this one is still
    // open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(GetLangString("Msg", "<recov>"));
    txt_tune->setReadOnly(true);
    txt_tune->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Only the displayed copy loses its carriage returns; m_text keeps them for the clipboard.
    txt_tune->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    bt_copy->setText(GetLangString("Menus", "<copy>"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txt_tune);
    layout->addWidget(bt_copy, 0, Qt::AlignRight);
    connect(bt_copy, &QPushButton::clicked, this, &RecoveredTuneView::bt_copy_Click);
    resize(kWidth, kHeight);
}

void RecoveredTuneView::bt_copy_Click()
{
    QGuiApplication::clipboard()->setText(m_text);
}
