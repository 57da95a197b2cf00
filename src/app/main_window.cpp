#include "main_window.h"
#include "serial_block.h"

#include "about_box.h"
#include "configuration_editor.h"
#include "edit_menu.h"
#include "file_commands.h"
#include "file_host.h"
#include "help_window.h"
#include "main_window_link.h"
#include "password_dialog.h"
#include "program_icon.h"
#include "program_identity.h"
#include "progress_window.h"
#include "recent_files.h"
#include "record_location.h"
#include "recording_identity.h"
#include "report_export.h"
#include "splash_window.h"
#include "station_access_code.h"
#include "station_window.h"
#include "unsaved_work.h"
#include "verify_differences_dialog.h"

#include "builtin_images.h"

#ifdef KZ904_HAVE_PTY_CRADLE
#include "pty_cradle.h"
#endif

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <functional>

TForm1::TForm1(kz::StartOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)), image_(builtinWorkingImage()) {
    setObjectName(QStringLiteral("Form1"));
    buildWidgets();

    // The serial port lives from before the first show to the end (it closes with the window).
    link_ = new kz::MainWindowLink(*this, options_);

    buildEditor();
    tightenLayouts();
    placeOnDesktop();

    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
    FormCreate();

    fileHost_ = std::make_unique<kz::FileHost>(*this);
    fileCommands_ =
        std::make_unique<kz::FileCommands>(*fileHost_, startupDirectory_, programTitle_);
    connect(Open1, &QAction::triggered, this, [this] { fileCommands_->Open1Click(); });
    connect(Save1, &QAction::triggered, this, [this] { fileCommands_->Save1Click(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { fileCommands_->SaveAs1Click(); });
    connect(ExportReport1, &QAction::triggered, this, [this] {
        // What was written is said where the outcome of an operation stands.
        if (const auto written =
                kz::exportReport(*fileHost_, fileCommands_->templateFile(), startupDirectory_))
            link_->setLastOutcome(
                QStringLiteral("Report written: %1").arg(QDir::toNativeSeparators(*written)),
                false);
    });
    connect(Recallfaxtorysetup1, &QAction::triggered, this,
            [this] { fileCommands_->Recallfaxtorysetup1Click(); });
    connect(Advance2, &QAction::triggered, this, &TForm1::Advance2Click);
    settings_ = options_.settingsFile.isEmpty()
                    ? std::make_unique<QSettings>(QStringLiteral("KZ904"), QStringLiteral("kz904"))
                    : std::make_unique<QSettings>(options_.settingsFile, QSettings::IniFormat);
    recentFiles_ = std::make_unique<kz::RecentFiles>(*settings_);
    unsavedWork_ = new kz::UnsavedWork(*this, *StatusBar1, startupDirectory_);
    fileCommands_->setOnFileUsed([this](const QString& path) {
        recentFiles_->add(path);
        showRecentFiles();
        unsavedWork_->markSaved();
        showCaption();
    });
    for (std::size_t i = 0; i < RecentFile.size(); ++i)
        connect(RecentFile[i], &QAction::triggered, this, [this, i] {
            const QStringList files = recentFiles_->list();
            if (i < static_cast<std::size_t>(files.size()))
                fileCommands_->openFile(files[static_cast<qsizetype>(i)]);
        });
    showRecentFiles();
    setAcceptDrops(true);
    // The commands that change the image are steps of their own. Save, Save As and Write are
    // watched too, so that the sum and the version stamp they write are taken at once, as no
    // step; what a Write takes over from the pager (its header, its serial number) is a step.
    editMenu_->watch(Open1, QStringLiteral("Open"));
    for (QAction* recent : RecentFile)
        editMenu_->watch(recent, QStringLiteral("Open"));
    editMenu_->watch(Read1, QStringLiteral("Read"));
    editMenu_->watch(Write1, QStringLiteral("Write"));
    editMenu_->watch(Save1, QStringLiteral("Save"));
    editMenu_->watch(SaveAs1, QStringLiteral("Save As"));
    editMenu_->watch(Recallfaxtorysetup1, QStringLiteral("Restore all factory settings"));
    editMenu_->watch(unsavedWork_->restoreAction(),
                     QStringLiteral("Restore the unsaved configuration"));
    connect(ProductionStation1, &QAction::triggered, this, &TForm1::ProductionStation1Click);
    connect(VerifyDifferences1, &QAction::triggered, this, &TForm1::VerifyDifferences1Click);
    link_->startRecording(startupDirectory_, [this] { return fileCommands_->templateFile(); });
}

TForm1::~TForm1() {
    // The window's own closing moves the focus: nothing of that is a step.
    editMenu_->stop();
    stationWindow_.reset();
}

void TForm1::createHiddenWindows() {
    if (form4_)
        return;
    // The other windows, created once in this order and kept until the end.
    form4_ = new TForm4(this, [this](bool enabled) { setMainWindowEnabled(enabled); });
    form3_ = new TForm3(this);
    aboutBox_ = new TAboutBox(this);
    frmHelp_ = new TfrmHelp(this);
    passwordDlg_ = new TPasswordDlg(this);
    editor_->createToneTables();
}

TForm4* TForm1::progressWindow() {
    createHiddenWindows();
    return form4_;
}

TForm3* TForm1::splashWindow() {
    createHiddenWindows();
    return form3_;
}

TAboutBox* TForm1::aboutBox() {
    createHiddenWindows();
    return aboutBox_;
}

TfrmHelp* TForm1::helpWindow() {
    createHiddenWindows();
    return frmHelp_;
}

TPasswordDlg* TForm1::passwordDialog() {
    createHiddenWindows();
    return passwordDlg_;
}

void TForm1::placeOnDesktop() {
    // The client area is the area under the menu bar, so the menu bar's height comes on top.
    // The window is centred with this, its final size. The window manager's frame is not known
    // before the first show: the window itself is centred, and the frame lies around it.
    QRect placed(0, 0, kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    if (const QScreen* desktop = screen())
        placed.moveCenter(desktop->availableGeometry().center());
    setGeometry(placed);
}

void TForm1::FormCreate() {
    // 1. The application title is the window caption.
    programTitle_ = QString::fromStdString(kz::programTitle());
    QApplication::setApplicationName(programTitle_);
    setCaption(programTitle_);
    // The program's icon, read once: main() gave it to the application already (a window
    // built without main(), in a test, reads it here).
    setWindowIcon(QApplication::windowIcon().isNull() ? kz::programWindowIcon()
                                                      : QApplication::windowIcon());
    // 2. The single-instance guard runs in main(), before any window exists.
    // 3. Hints stay up for 8 s: the application object shows every hint with that duration.
    // 4. Start-up directory. It is kept whole whatever its length: a shortened path would name
    //    another folder, and default.tbl, errtbl.tbl and the logs must land where the user is.
    startupDirectory_ =
        options_.startupDirectory.isEmpty() ? QDir::currentPath() : options_.startupDirectory;
    // 5. Identity, title and version stamp over the identity and tool version fields.
    kz::stampIdentity(image_);
    setStatus(QStringLiteral("  Ready ......"));
    // 6. Loading pass on the stamped built-in image.
    editor_->loadingPass().add(kz::LoadingPass::SerialNumber, [this] { showSerialNumber(); });
    loadImageIntoEditor();
}

namespace {

// Runs `then` once `window` is on the screen and its first frame is drawn: at its first expose,
// after the expose has been handled.
class AfterFirstFrame final : public QObject {
public:
    AfterFirstFrame(QWindow* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, then_);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The user sees the window first, then the splash over it while the ports are searched,
    // then default.tbl. Searching before the window is mapped would keep the screen empty for
    // the whole search and show the splash alone.
    if (QWindow* window = windowHandle(); window && !window->isExposed())
        new AfterFirstFrame(window, [this] { FormShow(); });
    else
        QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TForm1::FormShow() {
    if (closeRequested_) {
        startUpDone_ = true;
        return;
    }
    createHiddenWindows();
    link_->buildPortList();
    form3_->show();
    // Probes every listed port; a found one is selected and stays open, none is told once.
    link_->startUpSearch();
    form3_->close();
    // A window closed during the search (a logout) loads nothing more.
    if (!closeRequested_) {
        edtNull->setFocus();
        fileCommands_->loadDefaultTable();
        unsavedWork_->markSaved();
        showCaption();
        // What an earlier close kept is offered back, but never to a production start: the
        // station programs from its template, and its operator is not the one who left it.
        if (options_.stationWindow)
            ProductionStation1Click();
        else
            unsavedWork_->offerKept();
    }
    // A working folder other than the current one is named once, where the outcome of the
    // next operation will stand.
    if (!options_.folderNote.isEmpty()) {
        link_->setLastOutcome(options_.folderNote, false);
        statusPanels[0]->setToolTip(options_.folderNote);
    }
    // What the user changes from here on can be taken back.
    editMenu_->start();
    startUpDone_ = true;
}

void TForm1::showSerialNumber() {
    if (image_.hasNoSerialNumber()) {
        edtSerialNo->clear();
        return;
    }
    // Up to the first zero byte: a shorter serial number is stored followed by zero bytes, and
    // those must not become invisible characters of the field's text.
    const auto characters = image_.block(PagerField::serialNumber, PagerField::serialNumberWidth);
    edtSerialNo->setText(kz::serialNumberText(characters.first<kz::kSerialTextSize>()));
}

void TForm1::loadImageIntoEditor() {
    editor_->loadImage();
}

void TForm1::setCaption(const QString& caption) {
    caption_ = caption;
    showCaption();
}

void TForm1::showCaption() {
    const bool unsaved = unsavedWork_ && unsavedWork_->unsaved();
    setWindowTitle(unsaved ? caption_ + QStringLiteral(" *") : caption_);
}

void TForm1::setStatus(const QString& text) {
    statusPanels[1]->setText(text);
}

QString TForm1::status() const {
    return statusPanels[1]->text();
}

void TForm1::setMainWindowEnabled(bool enabled) {
    // A pager operation needs the status line the offer of an unsaved configuration covers.
    if (!enabled && unsavedWork_)
        unsavedWork_->withdrawOffer();
    centralWidget()->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
    editor_->setShortcutsEnabled(enabled);
    if (editMenu_)
        editMenu_->showActions();
}

bool TForm1::isMainWindowEnabled() const {
    return centralWidget()->isEnabled() && menuBar()->isEnabled();
}

void TForm1::setPageShown(QWidget* page, bool shown) {
    if (shown && page == tabAdvance)
        editor_->openAdvancePage();
    PageControl1->setTabVisible(PageControl1->indexOf(page), shown);
}

bool TForm1::isPageShown(QWidget* page) const {
    return PageControl1->isTabVisible(PageControl1->indexOf(page));
}

void TForm1::PageControl1Change() {
    editor_->currentPageChanged(PageControl1->currentWidget());
}

void TForm1::Close1Click() {
    link_->closePort();
    close();
}

void TForm1::About2Click() {
    aboutBox()->exec();
}

void TForm1::Advance2Click() {
    // The right access code shows the Advance Setting page for the rest of the run; nothing
    // hides it again.
    if (passwordDialog()->exec() == QDialog::Accepted)
        setPageShown(tabAdvance, true);
}

QStringList TForm1::recentFiles() const {
    return recentFiles_->list();
}

void TForm1::showRecentFiles() {
    const QStringList files = recentFiles_->list();
    for (std::size_t i = 0; i < RecentFile.size(); ++i) {
        const bool used = i < static_cast<std::size_t>(files.size());
        RecentFile[i]->setVisible(used);
        if (used)
            RecentFile[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                QDir::toNativeSeparators(files[static_cast<qsizetype>(i)])));
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && isMainWindowEnabled())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile() || !isMainWindowEnabled())
        return;
    event->acceptProposedAction();
    fileCommands_->openFile(urls.front().toLocalFile());
}

void TForm1::VerifyDifferences1Click() {
    const auto& finding = link_->operations().lastVerifyFinding();
    if (!finding)
        return;
    auto& operations = link_->operations();
    kz::VerifyDifferencesDialog dialog(
        *finding, this,
        [&operations]() -> std::optional<kz::PagerOperations::VerifyFinding> {
            if (operations.readRestOfVerifyFinding())
                return operations.lastVerifyFinding();
            return std::nullopt;
        },
        [this](const QString& control) { showControl(control); });
    dialog.exec();
}

void TForm1::showControl(const QString& name) {
    auto* control = findChild<QWidget*>(name);
    if (!control)
        return;
    // Its page first (the Advance page only once its access code was given).
    for (int i = 0; i < PageControl1->count(); ++i) {
        QWidget* page = PageControl1->widget(i);
        if (page->isAncestorOf(control) && PageControl1->isTabVisible(i))
            PageControl1->setCurrentWidget(page);
    }
    if (control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

void TForm1::ProductionStation1Click() {
    if (!stationWindow_) {
        // The sockets open the cradles' ports themselves: the port the start-up search left
        // open is given up.
        link_->closePort();
        kz::StationSetup setup;
        setup.ports = options_.extraPorts;
#ifdef KZ904_HAVE_PTY_CRADLE
        if (const auto* cradle = link_->simulatedCradle())
            setup.ports.prepend(cradle->portPath());
#endif
        // What the supervisor set up last, unless the command line names the ports; the
        // template the window has open, or default.tbl, the first time.
        const kz::ChosenStationSetup chosen = kz::chosenStationSetup(*settings_);
        if (setup.ports.isEmpty())
            setup.ports = chosen.ports;
        setup.templateFile = !chosen.templateFile.isEmpty() ? chosen.templateFile
                             : fileCommands_->templateFile().isEmpty()
                                 ? QDir(startupDirectory_).filePath(QStringLiteral("default.tbl"))
                                 : fileCommands_->templateFile();
        setup.folder = startupDirectory_;
        setup.databaseUrl = kz::records::databaseUrl(options_.database, startupDirectory_);
        setup.station = kz::stationName(options_.station);
        setup.operatorName = kz::operatorName(options_.operatorName);
        // Over the station's window, not this one: a dialog of this window would bring it up
        // over the station.
        auto askAccessCode = [this] {
            if (!stationAccessDlg_)
                stationAccessDlg_ =
                    new TPasswordDlg(stationWindow_.get(), [this](const QString& code) {
                        return kz::StationAccessCode(settings_.get()).accepts(code);
                    });
            return stationAccessDlg_->exec() == QDialog::Accepted;
        };
        stationWindow_ = std::make_unique<kz::StationWindow>(setup, askAccessCode, settings_.get());
        stationWindow_->placeAsBefore();
        // Started as a station, the station is the program: closing it ends KZ904, as closing
        // the main window would, rather than leaving it behind unseen.
        if (options_.stationWindow)
            connect(stationWindow_.get(), &kz::StationWindow::closed, this, &QWidget::close);
    }
    stationWindow_->show();
    stationWindow_->raise();
    stationWindow_->activateWindow();
}

QWidget* TForm1::messageBoxParent() {
    QWidget* active = QApplication::activeWindow();
    if (stationWindow_ && active &&
        (active == stationWindow_.get() || stationWindow_->isAncestorOf(active)))
        return stationWindow_.get();
    return this;
}

bool TForm1::bringToFront() {
    // A window on its way out (closed, or waiting for an operation to close) stays so: a second
    // start at that moment must not bring it back and keep the program running.
    if (closeRequested_)
        return false;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    closeRequested_ = true;
    // Closing is never refused, but it waits for a running pager operation: cutting a Write
    // short would leave the pager half written. The window closes as soon as the operation ends.
    // The station's pagers in progress end and are recorded too; no new one starts.
    if (stationWindow_)
        stationWindow_->finishUnits();
    if (busy()) {
        event->ignore();
        closeWhenIdle();
        return;
    }
    // An open port is closed first.
    link_->closePort();
    // What the user changed and did not save is kept for the next start.
    unsavedWork_->keepOnClose();
    // The station is a window of its own: it goes with the main window.
    if (stationWindow_)
        stationWindow_->close();
    event->accept();
}

bool TForm1::busy() const {
    return link_->operations().busy() || (stationWindow_ && stationWindow_->unitsInProgress());
}

void TForm1::closeAtOnce(const QString& reason) {
    if (stationWindow_)
        stationWindow_->interrupt(reason);
    close();
}

void TForm1::closeWhenIdle() {
    if (closeWaiter_)
        return;
    closeWaiter_ = new QTimer(this);
    closeWaiter_->setInterval(50);
    connect(closeWaiter_, &QTimer::timeout, this, [this] {
        if (busy())
            return;
        closeWaiter_->deleteLater();
        closeWaiter_ = nullptr;
        close();
    });
    closeWaiter_->start();
}
