#include "score/scoreview.h"

#include "platform/numbers.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 100;
constexpr int kArrowStepTwips = 150;

QToolButton *arrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

ScoreView::ScoreView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    createPageRow();
    layout->addLayout(m_controlRow);
    createPane();
    layout->addWidget(pic_Mus, 1);
    createShortcut();
}

void ScoreView::createPageRow()
{
    m_controlRow = new QHBoxLayout;
    txt_page = new QLineEdit(this);
    txt_page->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    m_pageUp = arrowButton(Qt::UpArrow, this);
    m_pageDown = arrowButton(Qt::DownArrow, this);
    connect(m_pageUp, &QToolButton::clicked, this, [this] { stepPage(+1); });
    connect(m_pageDown, &QToolButton::clicked, this, [this] { stepPage(-1); });
    m_controlRow->addWidget(txt_page);
    m_controlRow->addWidget(m_pageDown);
    m_controlRow->addWidget(m_pageUp);
    m_controlRow->addStretch(1);
}

void ScoreView::createPane()
{
    pic_Mus = new QScrollArea(this);
    pic_Mus->setFocusPolicy(Qt::StrongFocus);
    pic_Mus->setBackgroundRole(QPalette::Base);
    pic_Mus->setWidgetResizable(true);
    pic_Mus->installEventFilter(this);
    scr_musH()->setFocusPolicy(Qt::NoFocus);
    scr_musV()->setFocusPolicy(Qt::NoFocus);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    img_Mus = new QLabel(content);
    img_Mus->installEventFilter(this);
    m_messageLine = new QLabel(content);
    m_messageLine->setTextFormat(Qt::PlainText);
    m_messageLine->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The text stands above the picture: the empty score is a whole page.
    layout->addWidget(m_messageLine);
    layout->addWidget(img_Mus);
    pic_Mus->setWidget(content);
}

// Ctrl+R renders from anywhere in the window, in manual mode too.
void ScoreView::createShortcut()
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &ScoreView::seeScoreRequested);
}

void ScoreView::showPage(const QImage &image, int page)
{
    showPicture(image);
    txt_page->setText(QString::number(page));
    m_spinnerPage = page;
}

void ScoreView::showPicture(const QImage &picture)
{
    m_picture = picture;
    img_Mus->setPixmap(QPixmap::fromImage(picture));
}

void ScoreView::showMessage(const QImage &picture, const QString &text)
{
    showPicture(picture);
    m_messageLine->setText(text);
}

void ScoreView::clearMessage()
{
    m_messageLine->clear();
}

void ScoreView::clearPageBox()
{
    txt_page->clear();
}

int ScoreView::pageInBox() const
{
    return int(roundHalfEven(Val(txt_page->text())));
}

void ScoreView::scrollToTop()
{
    scr_musV()->setValue(scr_musV()->minimum());
}

void ScoreView::focusPane()
{
    pic_Mus->setFocus();
}

QString ScoreView::message() const
{
    return m_messageLine->text();
}

QString ScoreView::pageBoxText() const
{
    return txt_page->text();
}

QScrollBar *ScoreView::scr_musH() const
{
    return pic_Mus->horizontalScrollBar();
}

QScrollBar *ScoreView::scr_musV() const
{
    return pic_Mus->verticalScrollBar();
}

// The spinner counts from the page in the box, so a page typed there is
// where it steps from; it writes the new page into the box first.
void ScoreView::stepPage(int step)
{
    const int from = pageInBox() >= kFirstPage ? pageInBox() : m_spinnerPage;
    const int page = qBound(kFirstPage, from + step, kLastPage);
    if (page == from)
        return;
    m_spinnerPage = page;
    txt_page->setText(QString::number(page));
    emit pageRequested(page);
}

bool ScoreView::pic_Mus_KeyDown(int key)
{
    const int step = twipsToPixels(kArrowStepTwips);
    switch (key) {
    case Qt::Key_Up:
        scr_musV()->setValue(scr_musV()->value() - step);
        return true;
    case Qt::Key_Down:
        scr_musV()->setValue(scr_musV()->value() + step);
        return true;
    case Qt::Key_Left:
        scr_musH()->setValue(scr_musH()->value() - step);
        return true;
    case Qt::Key_Right:
        scr_musH()->setValue(scr_musH()->value() + step);
        return true;
    default:
        return false;
    }
}

void ScoreView::img_Mus_Click()
{
    focusPane();
}

bool ScoreView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pic_Mus && event->type() == QEvent::KeyPress)
        return pic_Mus_KeyDown(static_cast<QKeyEvent *>(event)->key());
    if (watched == img_Mus && event->type() == QEvent::MouseButtonPress)
        img_Mus_Click();
    return QWidget::eventFilter(watched, event);
}

void showPauseState(QAbstractButton *pauseBox)
{
    const QColor caption = pauseBox->isChecked() ? Qt::red : Qt::black;
    QPalette palette = pauseBox->palette();
    // Check boxes draw their caption in WindowText, buttons in ButtonText.
    palette.setColor(QPalette::WindowText, caption);
    palette.setColor(QPalette::ButtonText, caption);
    pauseBox->setPalette(palette);
}
