#include "score/scoreview.h"

#include "platform/numbers.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

// Scroll ranges in twips; a picture larger than the pane widens them.
constexpr int kMaxScrollH = 15000;
constexpr int kMaxScrollV = 13000;
constexpr int kPageStepH = 1500;
constexpr int kPageStepV = 2500;
constexpr int kArrowStepTwips = 150;
constexpr int kFirstPage = 1;
constexpr int kLastPage = 100;
constexpr int kTextMargin = 4;

QString withLineFeeds(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

void stepBar(QScrollBar *bar, int twips)
{
    bar->setValue(std::clamp(bar->value() + twips, bar->minimum(), bar->maximum()));
}

} // namespace

QImage pictureWithText(const QImage &picture, const QString &text)
{
    if (text.isEmpty())
        return picture;
    const QString lines = withLineFeeds(text);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
    const QRect textRect = QFontMetrics(font).boundingRect(QRect(), flags, lines);
    const int textHeight = textRect.height() + 2 * kTextMargin;

    QImage canvas(std::max(picture.width(), textRect.width() + 2 * kTextMargin), textHeight + picture.height(),
                  QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(kTextMargin, kTextMargin, canvas.width(), textHeight), flags, lines);
    painter.drawImage(0, textHeight, picture);
    return canvas;
}

ScoreView::ScoreView(const Controls &controls, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
{
    createViewport();
    setUpScrollBars();
    setUpSpinner();
    m_controls.pic_Mus->setFocusPolicy(Qt::ClickFocus);
    m_controls.pic_Mus->installEventFilter(this);
    m_controls.img_Mus->installEventFilter(this);
}

// Below the window's other controls of the pane, which stay in front of it.
void ScoreView::createViewport()
{
    m_viewport = new QWidget(m_controls.pic_Mus);
    m_viewport->setObjectName(QStringLiteral("pic_MusViewport"));
    m_viewport->lower();
    const QPoint position = m_controls.img_Mus->pos();
    m_controls.img_Mus->setParent(m_viewport);
    m_controls.img_Mus->move(position);
    m_controls.img_Mus->show();
    for (QWidget *edge : {m_controls.pic_Mus, static_cast<QWidget *>(m_controls.scr_musH),
                          static_cast<QWidget *>(m_controls.scr_musV)})
        edge->installEventFilter(this);
    fitViewport();
}

// The bars never keep the focus: the pane takes it, for the arrow keys.
void ScoreView::setUpScrollBars()
{
    m_controls.scr_musH->setMaximum(kMaxScrollH);
    m_controls.scr_musH->setPageStep(kPageStepH);
    m_controls.scr_musV->setMaximum(kMaxScrollV);
    m_controls.scr_musV->setPageStep(kPageStepV);
    for (QScrollBar *bar : {m_controls.scr_musH, m_controls.scr_musV}) {
        bar->setSingleStep(kArrowStepTwips);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, &ScoreView::movePicture);
    }
}

// The spinner steps from the page in the box: it follows every page the
// box reads.
void ScoreView::setUpSpinner()
{
    m_controls.upd_page->setRange(kFirstPage, kLastPage);
    m_controls.upd_page->setFocusPolicy(Qt::NoFocus);
    connect(m_controls.upd_page, &QSpinBox::valueChanged, this, &ScoreView::upd_page_Change);
    connect(m_controls.txt_page, &QLineEdit::textChanged, this, &ScoreView::followPageBox);
    followPageBox();
}

void ScoreView::upd_page_Change(int page)
{
    m_controls.txt_page->setText(QString::number(page));
    emit pageRequested(page);
}

void ScoreView::followPageBox()
{
    const int page = pageInBox();
    if (page < kFirstPage || page > kLastPage)
        return;
    const QSignalBlocker quiet(m_controls.upd_page);
    m_controls.upd_page->setValue(page);
}

void ScoreView::showPage(const QImage &image, int page)
{
    showPicture(image);
    m_controls.txt_page->setText(QString::number(page));
}

void ScoreView::showPicture(const QImage &picture)
{
    m_picture = picture;
    display(pictureWithText(picture, m_message));
}

// The message's picture belongs to the message: the score shows again
// when the message is cleared. A message is read from its first line.
void ScoreView::showMessage(const QImage &picture, const QString &text)
{
    m_message = text;
    display(pictureWithText(picture, text));
    scrollToTop();
}

void ScoreView::clearMessage()
{
    if (m_message.isEmpty())
        return;
    m_message.clear();
    display(m_picture);
}

void ScoreView::clearPageBox()
{
    m_controls.txt_page->clear();
}

int ScoreView::pageInBox() const
{
    return int(roundHalfEven(Val(m_controls.txt_page->text())));
}

void ScoreView::showPageCount(int count)
{
    const QSignalBlocker quiet(m_controls.upd_page);
    m_controls.upd_page->setRange(kFirstPage, count > 0 ? count : kLastPage);
    followPageBox();
}

void ScoreView::scrollToTop()
{
    m_controls.scr_musV->setValue(m_controls.scr_musV->minimum());
}

// While the window is hidden (during its construction) the focus stays
// where it is.
void ScoreView::focusPane()
{
    if (m_controls.pic_Mus->isVisible())
        m_controls.pic_Mus->setFocus();
}

bool ScoreView::pic_Mus_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Up:
        stepBar(m_controls.scr_musV, -kArrowStepTwips);
        return true;
    case Qt::Key_Down:
        stepBar(m_controls.scr_musV, kArrowStepTwips);
        return true;
    case Qt::Key_Left:
        stepBar(m_controls.scr_musH, -kArrowStepTwips);
        return true;
    case Qt::Key_Right:
        stepBar(m_controls.scr_musH, kArrowStepTwips);
        return true;
    default:
        return false;
    }
}

bool ScoreView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_controls.pic_Mus && event->type() == QEvent::KeyPress)
        return pic_Mus_KeyDown(static_cast<QKeyEvent *>(event)->key());
    if (watched != m_controls.img_Mus && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        fitViewport();
    if (watched == m_controls.img_Mus && event->type() == QEvent::MouseButtonPress)
        focusPane();
    return QObject::eventFilter(watched, event);
}

void ScoreView::display(const QImage &image)
{
    m_controls.img_Mus->setPixmap(QPixmap::fromImage(image));
    m_controls.img_Mus->adjustSize();
    fitScrollRanges();
}

// The picture shows above the horizontal bar and left of the vertical one,
// never through or beyond them.
void ScoreView::fitViewport()
{
    m_viewport->setGeometry(0, 0, std::max(0, m_controls.scr_musV->x()), std::max(0, m_controls.scr_musH->y()));
    fitScrollRanges();
}

// The design's ranges show a page at the usual zooms; a larger picture
// gets ranges that reach its right and bottom edges.
void ScoreView::fitScrollRanges()
{
    const QSize picture = m_controls.img_Mus->size();
    m_controls.scr_musH->setMaximum(std::max(kMaxScrollH, pixelsToTwips(picture.width() - m_viewport->width())));
    m_controls.scr_musV->setMaximum(std::max(kMaxScrollV, pixelsToTwips(picture.height() - m_viewport->height())));
}

void ScoreView::movePicture()
{
    m_controls.img_Mus->move(-twipsToPixels(m_controls.scr_musH->value()),
                             -twipsToPixels(m_controls.scr_musV->value()));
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
