#include "unsaved_work.h"

#include "main_window.h"

#include "configuration_digest.h"
#include "file_commands.h"

#include <QAction>
#include <QDate>
#include <QStatusBar>
#include <QToolButton>

namespace kz {

UnsavedWork::UnsavedWork(TForm1& form, QStatusBar& bar, const QString& folder)
    : QObject(&form), form_(form), bar_(bar), recovery_(folder) {
    restore_ = new QAction(QStringLiteral("&Restore"), this);
    restore_->setObjectName(QStringLiteral("RestoreUnsaved1"));
    discard_ = new QAction(QStringLiteral("&Discard"), this);
    discard_->setObjectName(QStringLiteral("DiscardUnsaved1"));
    connect(restore_, &QAction::triggered, this, &UnsavedWork::restore);
    connect(discard_, &QAction::triggered, this, &UnsavedWork::discard);
    for (auto [button, action] :
         {std::pair{&restoreButton_, restore_}, {&discardButton_, discard_}}) {
        *button = new QToolButton(&bar_);
        (*button)->setDefaultAction(action);
        (*button)->setObjectName(action->objectName() + QStringLiteral("Button"));
        (*button)->hide();
        bar_.addPermanentWidget(*button);
    }
    markSaved();
}

void UnsavedWork::markSaved() {
    savedConfiguration_ = configurationSha256(form_.image());
}

bool UnsavedWork::unsaved() const {
    return configurationSha256(form_.image()) != savedConfiguration_;
}

void UnsavedWork::keepOnClose() {
    if (!unsaved())
        return;
    // Closing goes on whatever happens here: the window has nowhere left to say it.
    QString reason;
    if (!recovery_.keep(form_.image(), &reason))
        qWarning("The unsaved configuration could not be kept in %s: %s",
                 qPrintable(recovery_.path()), qPrintable(reason));
}

void UnsavedWork::offerKept() {
    const auto kept = recovery_.kept();
    if (!kept)
        return;
    // A question, not a modal box: a start must reach the editor (and a line its first pager)
    // without waiting for an answer, and the offer stays until one comes.
    const QString time = kept->keptAt.toString(QStringLiteral("HH:mm"));
    offerText_ =
        kept->keptAt.date() == QDate::currentDate()
            ? QStringLiteral("Restore the configuration you had not saved at %1?").arg(time)
            : QStringLiteral("Restore the configuration you had not saved on %1 at %2?")
                  .arg(kept->keptAt.toString(QStringLiteral("yyyy-MM-dd")), time);
    offering_ = true;
    bar_.showMessage(offerText_);
    restoreButton_->show();
    discardButton_->show();
}

void UnsavedWork::withdrawOffer() {
    if (!offering_)
        return;
    offering_ = false;
    bar_.clearMessage();
    restoreButton_->hide();
    discardButton_->hide();
}

void UnsavedWork::restore() {
    const auto kept = recovery_.kept();
    withdrawOffer();
    if (!kept)
        return;
    // As an Open of it would show it; the file it came from is still the one to save to, and
    // until then the title marks the configuration as not saved.
    form_.fileCommands().showImage(kept->image);
    recovery_.discard();
    form_.showCaption();
}

void UnsavedWork::discard() {
    withdrawOffer();
    recovery_.discard();
}

} // namespace kz
