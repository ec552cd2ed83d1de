#include "search/folderscanner.h"

#include <QThread>

FolderScanner::FolderScanner(QObject *parent) : QObject(parent)
{
}

FolderScanner::~FolderScanner()
{
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

void FolderScanner::start(const ScanRequest &request, const LineMatcher &matcher)
{
    Q_ASSERT(!m_running);
    if (m_thread)
        m_thread->wait();
    m_stop = false;
    m_running = true;
    m_thread.reset(QThread::create([this, request, matcher] {
        const ScanOutcome outcome = scanFolder(request, matcher, m_stop, [this](const ScannedFile &file) {
            QMetaObject::invokeMethod(this, [this, file] { deliver(file); }, Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(this, [this, outcome] { end(outcome); }, Qt::QueuedConnection);
    }));
    m_thread->start();
}

void FolderScanner::stop()
{
    m_stop = true;
}

void FolderScanner::deliver(const ScannedFile &file)
{
    if (!m_stop)
        emit fileFound(file);
}

// A scan told to stop that had read everything already ends as stopped all
// the same: what it found last was not given.
void FolderScanner::end(ScanOutcome outcome)
{
    if (m_stop && outcome.end == ScanEnd::Finished)
        outcome.end = ScanEnd::Stopped;
    m_running = false;
    emit finished(outcome);
}
