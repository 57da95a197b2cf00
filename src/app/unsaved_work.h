#pragma once

#include "recovery_file.h"

#include <QObject>
#include <QString>

class QAction;
class QStatusBar;
class QToolButton;
class TForm1;

namespace kz {

// What the user changed in the configuration since it was last read from or saved to a table
// file. Closing the window is never refused: a configuration that differs from that file is kept
// in the working folder, and the next start offers it back once, in the status bar, where it
// waits for an answer without stopping anything (a production start opens no offer at all).
class UnsavedWork final : public QObject {
    Q_OBJECT
public:
    UnsavedWork(TForm1& form, QStatusBar& bar, const QString& folder);

    // The working image is what a table file holds now (read, or saved).
    void markSaved();
    // Whether the working image's configuration differs from that file's. The pager's own bytes
    // (header, serial number) and the sums and stamps a Write or a Save puts in do not count.
    bool unsaved() const;

    // The window closes: an unsaved configuration is kept for the next start.
    void keepOnClose();

    // At start: offers a configuration kept by an earlier close, in the status bar.
    void offerKept();
    // Takes the offer off the status bar for this run (a pager operation needs the status line);
    // what is kept stays for the next start.
    void withdrawOffer();
    bool offering() const { return offering_; }
    // The offer's question, as the status bar shows it.
    QString offerText() const { return offerText_; }

    // The offer's two answers, as the status bar's buttons carry them.
    QAction* restoreAction() const { return restore_; }
    QAction* discardAction() const { return discard_; }

private:
    void restore();
    void discard();

    TForm1& form_;
    QStatusBar& bar_;
    RecoveryFile recovery_;
    QString savedConfiguration_; // the configuration's fingerprint in its file
    bool offering_ = false;
    QString offerText_;
    QAction* restore_ = nullptr;
    QAction* discard_ = nullptr;
    QToolButton* restoreButton_ = nullptr;
    QToolButton* discardButton_ = nullptr;
};

} // namespace kz
