// The search subsystem's own windows opened from the main window: the
// field extraction and the folder scan.

#include "mainwindow/f_main.h"

#include "app/windowontop.h"
#include "platform/numbers.h"
#include "search/f_extract.h"
#include "search/f_scanrep.h"

#include <QTabWidget>

namespace {

// Opens the field extraction and folder scan windows. Each is created on first use with the main
// window as parent, kept in a member pointer and brought to the front on every call.
// besideLeftTabs places each window from the frame's top-left corner: right of ongl_G by the given
// twips offset, which is negative for extraction, and 500 twips down.
constexpr int kBelowTopTwips = 500;
constexpr int kExtractOffsetTwips = -200;
constexpr int kScanOffsetTwips = 100;

} // namespace

QPoint f_main::besideLeftTabs(int offsetTwips) const
{
    return frameGeometry().topLeft()
        + QPoint(ongl_G->width() + twipsToPixels(offsetTwips), twipsToPixels(kBelowTopTwips));
}

void f_main::mnu_extract_Click()
{
    if (!m_extractWindow) {
        m_extractWindow = new f_extract({*m_library, *m_libraryModel, *m_tuneList,
                                         [this](const QString &key) { SimulerNodeClick(key); },
                                         helpIcon()},
                                        this);
        m_extractWindow->move(besideLeftTabs(kExtractOffsetTwips));
    }
    showInFront(m_extractWindow);
}

void f_main::showFolderScan()
{
    if (!m_scanWindow) {
        const auto openFile = [this](const QString &path, bool readOnly) {
            // A file that opens gives a non-empty key, and that key's duplicates are then shown.
            if (const QString key = FichierOuvrir(path, false, true, readOnly); !key.isEmpty())
                ShowDoublonsX(key, false);
        };
        m_scanWindow = new f_scanrep({openFile, helpIcon()}, this);
        m_scanWindow->move(besideLeftTabs(kScanOffsetTwips));
    }
    showInFront(m_scanWindow);
}
