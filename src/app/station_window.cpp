#include "station_window.h"

#include "pager_image.h"
#include "release_dialog.h"
#include "serial_release.h"
#include "serial_source.h"
#include "socket_worker.h"
#include "stable_port_name.h"
#include "station_setup_dialog.h"
#include "station_sockets.h"
#include "station_tally.h"
#include "table_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz {

namespace {

constexpr int kTileColumns = 4;

QString phaseText(const SocketView& view) {
    switch (view.phase) {
    case SocketView::Phase::WaitingForLabel:
        return QStringLiteral("Waiting for a label");
    case SocketView::Phase::Programming:
        return view.state.trimmed().isEmpty() ? QStringLiteral("Programming")
                                              : view.state.trimmed();
    case SocketView::Phase::WaitingForPager:
        return QStringLiteral("Put in the next pager");
    case SocketView::Phase::Failed:
        return QStringLiteral("Take the pager out, then press Next pager");
    case SocketView::Phase::Stopped:
        return QStringLiteral("Stopped");
    }
    return {};
}

} // namespace

StationWindow::StationWindow(StationSetup setup, std::function<bool()> askAccessCode,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), askAccessCode_(std::move(askAccessCode)) {
    setObjectName(QStringLiteral("StationWindow"));
    setWindowTitle(QStringLiteral("KZ904 Production Station"));
    buildWidgets();
    applySetup(setup);
    // A logout: the session is asked to save its work first; no new pager starts from then on,
    // and the ones in progress end (at the latest as the sockets go with the window).
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        if (unitsInProgress())
            finishUnits();
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (unitsInProgress())
            finishUnits();
    });
}

StationWindow::~StationWindow() = default;

void StationWindow::buildWidgets() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    templateLabel_ = new QLabel(this);
    templateLabel_->setObjectName(QStringLiteral("lblTemplate"));
    sourceLabel_ = new QLabel(QStringLiteral("Serial numbers: scanned labels"), this);
    sourceLabel_->setObjectName(QStringLiteral("lblSerialSource"));
    tallyLabel_ = new QLabel(this);
    tallyLabel_->setObjectName(QStringLiteral("lblTally"));
    auto* setupButton = new QPushButton(QStringLiteral("&Set up..."), this);
    setupButton->setObjectName(QStringLiteral("btnSetUp"));
    auto* shiftButton = new QPushButton(QStringLiteral("New s&hift"), this);
    shiftButton->setObjectName(QStringLiteral("btnNewShift"));
    auto* releaseButton = new QPushButton(QStringLiteral("&Release a serial number..."), this);
    releaseButton->setObjectName(QStringLiteral("btnRelease"));
    top->addWidget(templateLabel_, 0, 0);
    top->addWidget(setupButton, 0, 1);
    top->addWidget(sourceLabel_, 1, 0);
    top->addWidget(tallyLabel_, 2, 0);
    top->addWidget(shiftButton, 2, 1);
    top->addWidget(releaseButton, 1, 1);
    layout->addLayout(top);

    auto* scanRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("&Label:"), this);
    labelField_ = new QLineEdit(this);
    labelField_->setObjectName(QStringLiteral("edtLabel"));
    caption->setBuddy(labelField_);
    scanRow->addWidget(caption);
    scanRow->addWidget(labelField_, 1);
    layout->addLayout(scanRow);
    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName(QStringLiteral("lblMessage"));
    layout->addWidget(messageLabel_);

    tileArea_ = new QWidget(this);
    tileGrid_ = new QGridLayout(tileArea_);
    layout->addWidget(tileArea_);
    layout->addStretch(1);

    connect(labelField_, &QLineEdit::returnPressed, this, &StationWindow::takeLabel);
    connect(setupButton, &QPushButton::clicked, this, &StationWindow::changeSetup);
    connect(shiftButton, &QPushButton::clicked, this, &StationWindow::startNewShift);
    connect(releaseButton, &QPushButton::clicked, this, &StationWindow::askRelease);
    labelField_->setFocus();
}

bool StationWindow::applySetup(const StationSetup& setup) {
    // The running sockets finish their pagers before the new set-up takes over.
    sockets_.reset();
    for (Tile& tile : tiles_)
        delete tile.box;
    tiles_.clear();
    setup_ = setup;
    tally_ = std::make_unique<StationTally>(setup_.databaseUrl, setup_.station, setup_.folder);
    templateLabel_->setText(QStringLiteral("Template: %1").arg(setup_.templateFile));
    showTally();

    QString reason;
    const auto bytes = readTableFile(setup_.templateFile, &reason);
    if (!bytes || bytes->size() != TPagerImage::kSize) {
        say(bytes ? QStringLiteral("The template %1 is no table file (%2 bytes, not 512).")
                        .arg(setup_.templateFile)
                        .arg(bytes->size())
                  : QStringLiteral("The template %1 cannot be read: %2")
                        .arg(setup_.templateFile, reason),
            true);
        return false;
    }
    if (setup_.ports.isEmpty()) {
        say(QStringLiteral("No socket: choose the cradles' ports in Set up."), true);
        return false;
    }
    TPagerImage templateImage;
    copyTableBytes(*bytes, templateImage);
    std::vector<SocketSetup> sockets;
    for (const QString& port : setup_.ports) {
        SocketSetup socket;
        socket.port = port;
        socket.useTemplate(templateImage);
        socket.templateFile = QFileInfo(setup_.templateFile).absoluteFilePath();
        socket.directory = setup_.folder;
        socket.databaseUrl = setup_.databaseUrl;
        socket.station = setup_.station;
        socket.operatorName = setup_.operatorName;
        sockets.push_back(socket);
    }
    sockets_ = std::make_unique<StationSockets>(std::move(sockets));
    connect(sockets_.get(), &StationSockets::changed, this, &StationWindow::showTile);
    connect(sockets_.get(), &StationSockets::unitsFinished, this, [this] {
        say(QStringLiteral("Stopped: every pager in progress is done and recorded."), false);
        if (closeWhenFinished_)
            close();
    });
    connect(sockets_.get(), &StationSockets::unitEnded, this, [this] { showTally(); });
    buildTiles();
    say(QStringLiteral("Ready: scan the labels."), false);
    return true;
}

void StationWindow::buildTiles() {
    for (int i = 0; i < sockets_->count(); ++i) {
        Tile tile;
        tile.box = new QGroupBox(stablePortName(sockets_->view(i).port), tileArea_);
        tile.box->setObjectName(QStringLiteral("socket%1").arg(i + 1));
        auto* layout = new QVBoxLayout(tile.box);
        tile.state = new QLabel(tile.box);
        tile.state->setObjectName(QStringLiteral("lblState"));
        tile.gauge = new QProgressBar(tile.box);
        tile.serial = new QLabel(tile.box);
        tile.serial->setObjectName(QStringLiteral("lblSerial"));
        tile.result = new QLabel(tile.box);
        tile.result->setObjectName(QStringLiteral("lblResult"));
        tile.result->setWordWrap(true);
        tile.result->setAutoFillBackground(true);
        tile.result->setMargin(4);
        QFont bold = tile.result->font();
        bold.setBold(true);
        tile.result->setFont(bold);
        tile.nextPager = new QPushButton(QStringLiteral("Next pager"), tile.box);
        tile.nextPager->setObjectName(QStringLiteral("btnNextPager"));
        for (QWidget* w : std::initializer_list<QWidget*>{tile.state, tile.gauge, tile.serial,
                                                          tile.result, tile.nextPager})
            layout->addWidget(w);
        connect(tile.nextPager, &QPushButton::clicked, this, [this, i] {
            sockets_->rearm(i);
            labelField_->setFocus();
        });
        tileGrid_->addWidget(tile.box, i / kTileColumns, i % kTileColumns);
        tiles_.push_back(tile);
        showTile(i);
    }
}

void StationWindow::showTile(int socket) {
    const SocketView& view = sockets_->view(socket);
    Tile& tile = tiles_[static_cast<std::size_t>(socket)];
    tile.state->setText(phaseText(view));
    tile.gauge->setRange(0, std::max(view.gaugeMaximum, 1));
    tile.gauge->setValue(view.phase == SocketView::Phase::Programming
                             ? std::min(view.gauge, std::max(view.gaugeMaximum, 1))
                             : 0);
    tile.serial->setText(view.serial.isEmpty() ? QString()
                                               : QStringLiteral("Serial No. %1").arg(view.serial));
    QPalette palette = tile.result->palette();
    if (view.result.isEmpty() || view.phase == SocketView::Phase::Programming) {
        tile.result->clear();
        palette.setColor(QPalette::Window, tile.box->palette().color(QPalette::Window));
    } else if (view.passed()) {
        tile.result->setText(QStringLiteral("PASS"));
        palette.setColor(QPalette::Window, QColor(0x2e, 0xa0, 0x43));
        palette.setColor(QPalette::WindowText, Qt::white);
    } else {
        tile.result->setText(
            QStringLiteral("FAIL: %1").arg(view.reason.isEmpty() ? view.result : view.reason));
        palette.setColor(QPalette::Window, QColor(0xc6, 0x28, 0x28));
        palette.setColor(QPalette::WindowText, Qt::white);
    }
    tile.result->setPalette(palette);
    tile.nextPager->setEnabled(view.phase == SocketView::Phase::Failed);
}

void StationWindow::showTally() {
    const std::optional<Tally> tally = tally_->count();
    tallyLabel_->setText(
        tally ? QStringLiteral("Since %1:  Pass %2   Fail %3   Total %4")
                    .arg(tally_->since().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")))
                    .arg(tally->passed)
                    .arg(tally->failed)
                    .arg(tally->total())
              : QStringLiteral("Counts unavailable: %1").arg(tally_->errorString()));
}

void StationWindow::takeLabel() {
    const QString serial = labelField_->text().trimmed();
    if (serial.isEmpty())
        return;
    if (const QString refusal = SerialSource::refusalOf(serial); !refusal.isEmpty()) {
        QApplication::beep();
        say(QStringLiteral("Label refused: %1.").arg(refusal), true);
        labelField_->selectAll();
        return;
    }
    const int socket = sockets_ ? sockets_->offer(serial) : -1;
    if (socket < 0) {
        // Never lost, never given to a busy socket: the label stays for when one waits.
        QApplication::beep();
        say(QStringLiteral("No socket waits for a label: %1 was not used.").arg(serial), true);
        labelField_->selectAll();
        return;
    }
    labelField_->clear();
    say(QStringLiteral("%1 goes to socket %2 (%3).")
            .arg(serial)
            .arg(socket + 1)
            .arg(tiles_[static_cast<std::size_t>(socket)].box->title()),
        false);
}

void StationWindow::changeSetup() {
    if (!askAccessCode_ || !askAccessCode_())
        return;
    StationSetupDialog dialog(setup_, this);
    if (dialog.exec() == QDialog::Accepted)
        applySetup(dialog.chosenSetup());
}

void StationWindow::askRelease() {
    if (!askAccessCode_ || !askAccessCode_())
        return;
    ReleaseDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        release(dialog.serial(), dialog.reason());
}

void StationWindow::release(const QString& serial, const QString& reason) {
    const SerialRelease done =
        releaseSerial(setup_.databaseUrl, serial, reason, setup_.station, setup_.operatorName);
    say(done.text, done.outcome != SerialRelease::Released);
}

void StationWindow::startNewShift() {
    if (!tally_->startShift())
        say(QStringLiteral("The new shift cannot be kept: %1").arg(tally_->errorString()), true);
    showTally();
}

void StationWindow::say(const QString& text, bool problem) {
    messageLabel_->setText(text);
    QPalette palette = messageLabel_->palette();
    palette.setColor(QPalette::WindowText,
                     problem ? QColor(0xc6, 0x28, 0x28) : palette.color(QPalette::Text));
    messageLabel_->setPalette(palette);
}

QString StationWindow::message() const {
    return messageLabel_->text();
}

bool StationWindow::unitsInProgress() const {
    return sockets_ && sockets_->programming() > 0;
}

void StationWindow::finishUnits() {
    if (!sockets_ || sockets_->ending())
        return;
    if (unitsInProgress())
        say(QStringLiteral("Stopping: the pagers in progress finish; no label is taken."), true);
    sockets_->finishUnits();
}

void StationWindow::interrupt(const QString& reason) {
    if (sockets_)
        sockets_->interrupt(reason);
}

void StationWindow::closeEvent(QCloseEvent* event) {
    if (unitsInProgress()) {
        event->ignore();
        closeWhenFinished_ = true;
        finishUnits();
        return;
    }
    closeWhenFinished_ = false;
    event->accept();
}

void StationWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Stopped by a close or a request to end that was then not carried out: start anew.
    if (sockets_ && sockets_->ending())
        applySetup(setup_);
}

} // namespace kz
