#pragma once

#include "search/folderscan.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

// Runs a folder scan on a worker thread, so that the window stays live and
// Esc is seen at once; the found files and the end arrive as signals in the
// thread that started the scan.
class FolderScanner : public QObject
{
    Q_OBJECT

public:
    explicit FolderScanner(QObject *parent = nullptr);
    // Stops a running scan and waits for its thread.
    ~FolderScanner() override;

    // Starts a scan; the scan before it must have finished.
    void start(const ScanRequest &request, const LineMatcher &matcher);
    // The files found after this are not given; finished follows, with
    // ScanEnd::Stopped unless the scan had ended already.
    void stop();
    bool isRunning() const { return m_running; }

signals:
    void fileFound(const ScannedFile &file);
    void finished(const ScanOutcome &outcome);

private:
    void deliver(const ScannedFile &file);
    void end(ScanOutcome outcome);

    std::unique_ptr<QThread> m_thread;
    std::atomic_bool m_stop = false;
    bool m_running = false;
};
