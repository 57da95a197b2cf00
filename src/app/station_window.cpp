/*
 * Runs the production station's window. On top are the shift's counts and the supervisor's
 * commands. Below them, a label field hands scanned serial numbers to a waiting socket, above a
 * grid of tiles, one per socket. applySetup() rebuilds everything from a StationSetup: it drops
 * the old sockets and tiles, reloads the tally, checks the template and ports, and then shows
 * either the missing page or new StationSockets with their tiles. Changes from the sockets arrive
 * through changed(), unitEnded() and unitsFinished(). Supervisor actions first call
 * askAccessCode_, and a close waits until the pagers in progress are done.
 */
#include "station_window.h"

#include "message_service.h"
#include "release_dialog.h"
#include "serial_label.h"
#include "serial_release.h"
#include "socket_worker.h"
#include "stable_port_name.h"
#include "station_access_code.h"
#include "station_counts.h"
#include "station_setup_dialog.h"
#include "station_sockets.h"
#include "station_tile.h"
#include "station_tile_grid.h"
#include "station_tile_look.h"
#include "table_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kz {

namespace {

const QString kGeometryKey = QStringLiteral("station/geometry");
// Units per hour change with the clock too, not only with a new unit.
constexpr int kRateRefreshMs = 30 * 1000;
// A pager's progress is drawn at most this often: two dozen sockets report every block, and
// the eye does not follow more than a few steps a second from a step away. A new state is drawn
// at once.
constexpr int kProgressRedrawMs = 250;

// Builds one tooltip line per result: local time, serial and outcome. A result that counts as
// neither passed nor failed shows its own text, followed by ": reason" when there is a reason.
QString recentLine(const RecentResult& r) {
    const QString outcome =
        Tally::countsAsPassed(r.result) ? QStringLiteral("PASS")
        : Tally::countsAsFailed(r.result)
            ? QStringLiteral("FAIL: ") + r.reason
            : r.result + (r.reason.isEmpty() ? QString() : QStringLiteral(": ") + r.reason);
    return QStringLiteral("%1  %2  %3")
        .arg(r.time.toLocalTime().toString(QStringLiteral("hh:mm:ss")), r.serial, outcome);
}

// What keeps the template from being used, in one sentence; empty when it can be.
QString templateProblem(const QString& file, TPagerImage* image) {
    // Checks run in order: no name, no file, unreadable, wrong size. The first failure is the
    // sentence returned. Only a file of exactly TPagerImage::kSize bytes is copied into `image`.
    if (file.isEmpty())
        return QStringLiteral("The station has no template: choose the table file every pager "
                              "gets.");
    if (!QFileInfo::exists(file))
        return QStringLiteral("The template %1 does not exist: choose the table file every pager "
                              "gets.")
            .arg(file);
    QString reason;
    const std::optional<QByteArray> bytes = readTableFile(file, &reason);
    if (!bytes)
        return QStringLiteral("The template %1 cannot be read (%2): choose a table file the "
                              "station can read.")
            .arg(file, reason);
    if (bytes->size() != TPagerImage::kSize)
        return QStringLiteral("The template %1 is no table file (%2 bytes, not 512): choose the "
                              "table file every pager gets.")
            .arg(file)
            .arg(bytes->size());
    copyTableBytes(*bytes, *image);
    return {};
}

} // namespace

// settings_ may be null. The window's geometry and the chosen set-up are then not kept, and
// StationAccessCode refuses a new code.
StationWindow::StationWindow(StationSetup setup, std::function<bool()> askAccessCode,
                             QSettings* settings, QWidget* parent)
    : QWidget(parent, Qt::Window), askAccessCode_(std::move(askAccessCode)), settings_(settings) {
    setObjectName(QStringLiteral("StationWindow"));
    setWindowTitle(QStringLiteral("KZ904 Production Station"));
    // The widgets must exist before applySetup(), which writes to the template label, the counts
    // and the message line.
    buildWidgets();
    applySetup(setup);
    // A logout: the session is asked to save its work first; no new pager starts from then on,
    // and the ones in progress end (at the latest as the sockets go with the window).
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        if (unitsInProgress())
            finishUnits();
    });
    // Quitting follows the same rule as a logout. finishUnits() returns at once when the sockets
    // are already ending, so the two hooks and a close do not stop them twice.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (unitsInProgress())
            finishUnits();
    });
}

StationWindow::~StationWindow() = default;

// Builds the widgets once. The centre is a stack: page 0 holds the tile grid and page 1 the notice
// of a missing set-up, and showMissing() relies on that index.
void StationWindow::buildWidgets() {
    auto* layout = new QVBoxLayout(this);

    // The shift's counts, and the supervisor's commands out of the operator's way.
    auto* top = new QHBoxLayout;
    counts_ = new StationCounts(this);
    top->addWidget(counts_, 1);
    auto* supervisor = new QVBoxLayout;
    auto* setupButton = new QPushButton(QStringLiteral("&Set up..."), this);
    setupButton->setObjectName(QStringLiteral("btnSetUp"));
    auto* shiftButton = new QPushButton(QStringLiteral("New s&hift..."), this);
    shiftButton->setObjectName(QStringLiteral("btnNewShift"));
    auto* releaseButton = new QPushButton(QStringLiteral("&Release a serial number..."), this);
    releaseButton->setObjectName(QStringLiteral("btnRelease"));
    for (QPushButton* b : {setupButton, shiftButton, releaseButton}) {
        // Tab-only focus keeps a click on a supervisor button from taking the focus away from the
        // label field.
        b->setFocusPolicy(Qt::TabFocus);
        supervisor->addWidget(b);
    }
    top->addLayout(supervisor);
    layout->addLayout(top);

    templateLabel_ = new QLabel(this);
    templateLabel_->setObjectName(QStringLiteral("lblTemplate"));
    templateLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(templateLabel_);

    auto* scanRow = new QHBoxLayout;
    labelCaption_ = new QLabel(QStringLiteral("&Label:"), this);
    labelField_ = new QLineEdit(this);
    labelField_->setObjectName(QStringLiteral("edtLabel"));
    labelCaption_->setBuddy(labelField_);
    scanRow->addWidget(labelCaption_);
    scanRow->addWidget(labelField_, 1);
    layout->addLayout(scanRow);
    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName(QStringLiteral("lblMessage"));
    messageLabel_->setWordWrap(true);
    layout->addWidget(messageLabel_);

    centre_ = new QStackedWidget(this);
    tileArea_ = new QWidget(centre_);
    tileGrid_ = new QGridLayout(tileArea_);
    tileGrid_->setContentsMargins(0, 0, 0, 0);
    centre_->addWidget(tileArea_);
    auto* missingPage = new QWidget(centre_);
    auto* missingLayout = new QVBoxLayout(missingPage);
    missing_ = new QLabel(missingPage);
    missing_->setObjectName(QStringLiteral("lblMissing"));
    missing_->setWordWrap(true);
    missing_->setAlignment(Qt::AlignCenter);
    auto* setupNow = new QPushButton(QStringLiteral("Set up the station..."), missingPage);
    setupNow->setObjectName(QStringLiteral("btnSetUpNow"));
    missingLayout->addStretch(1);
    missingLayout->addWidget(missing_);
    missingLayout->addWidget(setupNow, 0, Qt::AlignHCenter);
    missingLayout->addStretch(1);
    centre_->addWidget(missingPage);
    layout->addWidget(centre_, 1);
    // The filter watches the centre's own resize rather than the window's, because the tile
    // columns are computed from the room the centre gets after the layout.
    centre_->installEventFilter(this);

    progressRedraw_ = new QTimer(this);
    progressRedraw_->setSingleShot(true);
    progressRedraw_->setInterval(kProgressRedrawMs);
    // On each expiry, every socket marked pending is drawn once from its latest view and then
    // unmarked. The timer is single-shot, and showTile() starts it only when it is idle, so
    // progress is drawn at most once per kProgressRedrawMs.
    connect(progressRedraw_, &QTimer::timeout, this, [this] {
        for (std::size_t i = 0; i < progressPending_.size(); ++i) {
            if (!progressPending_[i])
                continue;
            progressPending_[i] = false;
            drawTile(static_cast<int>(i));
        }
    });
    rateClock_ = new QTimer(this);
    rateClock_->setInterval(kRateRefreshMs);
    // showTally() recomputes the rate against the current time on each tick.
    connect(rateClock_, &QTimer::timeout, this, &StationWindow::showTally);
    rateClock_->start();

    connect(labelField_, &QLineEdit::returnPressed, this, &StationWindow::takeLabel);
    connect(setupButton, &QPushButton::clicked, this, &StationWindow::changeSetup);
    connect(setupNow, &QPushButton::clicked, this, &StationWindow::changeSetup);
    connect(shiftButton, &QPushButton::clicked, this, &StationWindow::startNewShift);
    connect(releaseButton, &QPushButton::clicked, this, &StationWindow::askRelease);
    labelField_->setFocus();
    // Gives the type a size before the first resize event arrives.
    scaleType();
}

bool StationWindow::applySetup(const StationSetup& setup) {
    // The running sockets finish their pagers before the new set-up takes over.
    sockets_.reset();
    // The tiles are deleted and progressPending_ is emptied, so tile indexes start again with the
    // new sockets. tileColumns_ = 0 makes placeTiles() lay the new tiles out even when the column
    // count is unchanged.
    for (StationTile* tile : tiles_)
        delete tile;
    tiles_.clear();
    progressPending_.clear();
    tileColumns_ = 0;
    // A label kept for the old sockets is forgotten.
    labelKept_ = false;
    setup_ = setup;
    // The tally is reloaded for the new records, station and folder before the checks below. The
    // counts therefore follow the set-up even when that set-up is then refused.
    tallySource_ =
        std::make_unique<StationTally>(setup_.databaseUrl, setup_.station, setup_.folder);
    loadTally();
    templateLabel_->setText(QStringLiteral("Template: %1").arg(setup_.templateFile));

    TPagerImage templateImage;
    // A refused template or an empty port list returns with sockets_ null and the missing page
    // shown. Scanned labels are then refused, and labelKept_ stays false.
    if (const QString problem = templateProblem(setup_.templateFile, &templateImage);
        !problem.isEmpty()) {
        showMissing(problem);
        return false;
    }
    if (setup_.ports.isEmpty()) {
        showMissing(QStringLiteral("The station has no sockets: choose the ports of its "
                                   "programming cradles."));
        return false;
    }
    std::vector<SocketSetup> sockets;
    for (const QString& port : setup_.ports) {
        SocketSetup socket;
        socket.port = port;
        // Every socket gets the same template image, read once above, with the template's absolute
        // path.
        socket.useTemplate(templateImage);
        socket.templateFile = QFileInfo(setup_.templateFile).absoluteFilePath();
        socket.directory = setup_.folder;
        socket.databaseUrl = setup_.databaseUrl;
        socket.station = setup_.station;
        socket.operatorName = setup_.operatorName;
        // A number programmed before is the operator's question, answered on the tile.
        socket.askOperator = true;
        sockets.push_back(socket);
    }
    sockets_ = std::make_unique<StationSockets>(std::move(sockets));
    connect(sockets_.get(), &StationSockets::changed, this, &StationWindow::showTile);
    connect(sockets_.get(), &StationSockets::unitsFinished, this, [this] {
        say(QStringLiteral("Stopped: every pager in progress is done and recorded."), false);
        // closeWhenFinished_ is set only by a close that waited for pagers in progress. That close
        // is carried out now.
        if (closeWhenFinished_)
            close();
    });
    connect(sockets_.get(), &StationSockets::unitEnded, this, &StationWindow::unitEnded);
    buildTiles();
    centre_->setCurrentWidget(tileArea_);
    say(QStringLiteral("Ready: scan the labels."), false);
    return true;
}

void StationWindow::showMissing(const QString& sentence) {
    missing_->setText(sentence);
    centre_->setCurrentIndex(1);
    say(sentence, true);
}

void StationWindow::buildTiles() {
    for (int i = 0; i < sockets_->count(); ++i) {
        // Tiles are numbered from 1 while sockets are indexed from 0. Each tile's buttons call
        // back with the socket index they captured.
        auto* tile = new StationTile(i + 1, stablePortName(sockets_->view(i).port), tileArea_);
        connect(tile, &StationTile::nextPagerClicked, this, [this, i] { nextPager(i); });
        connect(tile, &StationTile::retryClicked, this, [this, i] { retry(i); });
        connect(tile, &StationTile::programAgainClicked, this, [this, i] { programAgain(i); });
        connect(tile, &StationTile::skipClicked, this, [this, i] { skip(i); });
        tiles_.push_back(tile);
        progressPending_.push_back(false);
        tile->setRecentResults(recentResultsText(i));
        // progressPending_ already has this socket's slot here, which showTile() writes to.
        showTile(i);
    }
    placeTiles();
}

void StationWindow::placeTiles() {
    if (tiles_.empty())
        return;
    // With 6 tiles in a 1600×900 centre, 3 columns give a unit of min(1600/48, 900/22) = 33.3.
    // That beats 2 columns (27.3), 4 (25), 6 (16.7) and 1 (13.6), so the grid has 3 columns of 2
    // rows.
    const int columns = tileColumns(static_cast<int>(tiles_.size()), centre_->size());
    // An unchanged column count leaves the grid alone, so a resize does not remove and re-add
    // every tile.
    if (columns == tileColumns_)
        return;
    tileColumns_ = columns;
    for (StationTile* tile : tiles_)
        tileGrid_->removeWidget(tile);
    // Stretch left from an earlier layout with more rows or columns is cleared first; otherwise
    // the emptied rows or columns would still take room.
    for (int i = 0; i < tileGrid_->rowCount(); ++i)
        tileGrid_->setRowStretch(i, 0);
    for (int i = 0; i < tileGrid_->columnCount(); ++i)
        tileGrid_->setColumnStretch(i, 0);
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        tileGrid_->addWidget(tiles_[i], static_cast<int>(i) / columns,
                             static_cast<int>(i) % columns);
    // Every tile the same size, the last row's included.
    const int rows = (static_cast<int>(tiles_.size()) + columns - 1) / columns;
    for (int r = 0; r < rows; ++r)
        tileGrid_->setRowStretch(r, 1);
    for (int c = 0; c < columns; ++c)
        tileGrid_->setColumnStretch(c, 1);
}

StationTile* StationWindow::tile(int socket) const {
    // An index outside the tiles gives null, which showTile() and unitEnded() check.
    return socket >= 0 && socket < static_cast<int>(tiles_.size())
               ? tiles_[static_cast<std::size_t>(socket)]
               : nullptr;
}

void StationWindow::showTile(int socket) {
    StationTile* t = tile(socket);
    if (!t)
        return;
    const SocketView& view = sockets_->view(socket);
    // Progress within the same state waits for the next redraw; anything else is drawn now.
    if (t->look().state == TileState::Programming && view.phase == SocketView::Phase::Programming) {
        progressPending_[static_cast<std::size_t>(socket)] = true;
        if (!progressRedraw_->isActive())
            progressRedraw_->start();
        return;
    }
    progressPending_[static_cast<std::size_t>(socket)] = false;
    drawTile(socket);
    // A socket that has just changed state may now wait for the label kept from an earlier scan.
    if (labelKept_)
        offerKeptLabel();
}

void StationWindow::drawTile(int socket) {
    StationTile* t = tile(socket);
    // The new look is compared with the one still shown, so the beep sounds once on entering Fail
    // or Attention, not at every redraw.
    const TileLook look = tileLook(sockets_->view(socket));
    // A pager that needs the operator is heard as well as seen.
    if (look.state != t->look().state &&
        (look.state == TileState::Fail || look.state == TileState::Attention))
        QApplication::beep();
    t->showLook(look);
}

void StationWindow::offerKeptLabel() {
    // The label is not handed over here. It stays in the field until the operator presses Enter.
    // The first socket waiting for a label is named, and labelKept_ is cleared so that this is
    // said once. If no socket waits, the flag stays set for the next change.
    const QString kept = labelField_->text().trimmed();
    for (int i = 0; sockets_ && i < sockets_->count(); ++i) {
        if (sockets_->view(i).phase != SocketView::Phase::WaitingForLabel)
            continue;
        labelKept_ = false;
        say(kept.isEmpty() ? QStringLiteral("Socket %1 waits for a label.").arg(i + 1)
                           : QStringLiteral("Socket %1 waits: press Enter to give it %2.")
                                 .arg(i + 1)
                                 .arg(kept),
            false);
        return;
    }
}

void StationWindow::loadTally() {
    const std::optional<Tally> loaded = tallySource_->load();
    // A failed load keeps an empty tally, and showTally() then shows the source's error instead of
    // counts. The tiles' tooltips are refreshed from whichever tally is kept.
    tallyLoaded_ = loaded.has_value();
    tally_ = loaded.value_or(Tally{});
    showTally();
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        tiles_[i]->setRecentResults(recentResultsText(static_cast<int>(i)));
}

void StationWindow::showTally() {
    if (!tallyLoaded_) {
        // tallySource_ is checked before it is used for the reason; an absent source shows no
        // reason.
        counts_->showUnavailable(tallySource_ ? tallySource_->errorString() : QString());
        return;
    }
    counts_->showTally(tally_, tallySource_->since(), QDateTime::currentDateTimeUtc());
}

void StationWindow::unitEnded(const SocketOutcome& outcome) {
    // The outcome carries only a duration, so the start time is counted back from now: a unit that
    // took 42000 ms and ended at 10:00:42 is recorded as begun at 10:00:00.
    const QDateTime began = QDateTime::currentDateTimeUtc().addMSecs(-outcome.durationMs);
    tally_.add(outcome.port, {began, outcome.serial, outcome.result, outcome.reason});
    showTally();
    if (StationTile* t = tile(outcome.socket))
        t->setRecentResults(recentResultsText(outcome.socket));
}

QString StationWindow::recentResultsText(int socket) const {
    if (!sockets_)
        return {};
    // Results are looked up by the socket's port, not by its number.
    const auto& recent = tally_.recent(sockets_->view(socket).port);
    if (recent.empty())
        return QStringLiteral("Socket %1: no result in this shift yet").arg(socket + 1);
    QStringList lines{QStringLiteral("Socket %1, last results:").arg(socket + 1)};
    for (const RecentResult& r : recent)
        lines << recentLine(r);
    return lines.join(u'\n');
}

void StationWindow::takeLabel() {
    const QString serial = labelField_->text().trimmed();
    if (serial.isEmpty())
        return;
    // What the window's own scan of a label takes: a shorter entry is no label (a misread, a
    // key pressed by accident), and must not become a pager's number.
    if (const QString refusal = serialLabelRefusal(serial); !refusal.isEmpty()) {
        QApplication::beep();
        say(QStringLiteral("Label refused: %1.").arg(refusal), true);
        labelField_->selectAll();
        return;
    }
    // offer() gives the index of the socket that took the label, or a negative value. With no
    // sockets, the label is refused the same way.
    const int socket = sockets_ ? sockets_->offer(serial) : -1;
    if (socket < 0) {
        // Never lost, never given to a busy socket: the label stays for when one waits.
        QApplication::beep();
        say(QStringLiteral("No socket waits for a label: %1 was not used.").arg(serial), true);
        labelField_->selectAll();
        // A label is kept only when sockets exist, so that offerKeptLabel() can later name a
        // socket that waits.
        labelKept_ = sockets_ != nullptr;
        return;
    }
    labelKept_ = false;
    labelField_->clear();
    say(QStringLiteral("%1 goes to socket %2 (%3).")
            .arg(serial)
            .arg(socket + 1)
            .arg(stablePortName(sockets_->view(socket).port)),
        false);
}

void StationWindow::nextPager(int socket) {
    if (sockets_)
        sockets_->rearm(socket);
    // The focus goes back to the label field either way, ready for the next scan.
    labelField_->setFocus();
}

void StationWindow::retry(int socket) {
    if (sockets_ && sockets_->retry(socket))
        say(QStringLiteral("Socket %1 programs %2 again.")
                .arg(socket + 1)
                .arg(sockets_->view(socket).serial),
            false);
    labelField_->setFocus();
}

void StationWindow::programAgain(int socket) {
    // The phase is checked before the code is asked for, so a click on a tile whose question has
    // gone does nothing.
    if (!sockets_ || sockets_->view(socket).phase != SocketView::Phase::NeedsAnswer)
        return;
    // Two pagers with one number is what the question is there to prevent: the supervisor
    // decides.
    if (!askAccessCode_ || !askAccessCode_()) {
        say(QStringLiteral("Socket %1: programming a number again needs the supervisor's access "
                           "code.")
                .arg(socket + 1),
            true);
        return;
    }
    // The serial is read before answer(), so the message names the number that was answered for.
    const QString serial = sockets_->view(socket).serial;
    sockets_->answer(socket, true);
    say(QStringLiteral("Socket %1 programs %2 again, recorded as rework.")
            .arg(socket + 1)
            .arg(serial),
        false);
    labelField_->setFocus();
}

void StationWindow::skip(int socket) {
    if (!sockets_ || sockets_->view(socket).phase != SocketView::Phase::NeedsAnswer)
        return;
    const QString serial = sockets_->view(socket).serial;
    sockets_->answer(socket, false);
    say(QStringLiteral("Socket %1 skipped %2: scan another label for the same pager.")
            .arg(socket + 1)
            .arg(serial),
        false);
    labelField_->setFocus();
}

void StationWindow::changeSetup() {
    // Without an access-code callback, the set-up cannot be opened.
    if (!askAccessCode_ || !askAccessCode_())
        return;
    StationSetupDialog dialog(setup_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const StationSetup chosen = dialog.chosenSetup();
    // The chosen set-up is kept before it is applied, so a set-up refused for its template or its
    // ports is still the one offered at the next start.
    if (settings_)
        keepChosenStationSetup(*settings_, chosen);
    applySetup(chosen);
    // The code is changed after the set-up is applied. A failure to keep the code is only
    // reported, and the new set-up stays.
    if (const QString code = dialog.newAccessCode(); !code.isEmpty()) {
        QString refusal;
        if (StationAccessCode(settings_).change(code, &refusal))
            say(QStringLiteral("The station has a new supervisor's access code."), false);
        else
            say(QStringLiteral("The new access code was not kept: %1.").arg(refusal), true);
    }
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
    // Any outcome other than Released is shown as a problem.
    say(done.text, done.outcome != SerialRelease::Released);
}

void StationWindow::startNewShift() {
    const MessageButton answer = messages().show(
        {windowTitle(),
         QStringLiteral("Start a new shift?\n\nThe counts (Pass %1, Fail %2, Total %3) start "
                        "again from zero. The production records keep every attempt.")
             .arg(tally_.passed())
             .arg(tally_.failed())
             .arg(tally_.total()),
         MessageIcon::Question,
         MessageButtons::YesNoNoDefault,
         {}});
    if (answer != MessageButton::Yes)
        return;
    // If the new shift cannot be kept, the counts stay as they were.
    if (!tallySource_->startShift()) {
        say(QStringLiteral("The new shift cannot be kept: %1").arg(tallySource_->errorString()),
            true);
        return;
    }
    loadTally();
    say(QStringLiteral("A new shift: the counts start from zero."), false);
}

void StationWindow::say(const QString& text, bool problem) {
    messageLabel_->setText(text);
    QPalette palette = messageLabel_->palette();
    // A problem is shown in the same colour as the fail count; other messages use the palette's
    // Text colour.
    palette.setColor(QPalette::WindowText,
                     problem ? QColor(0xc6, 0x28, 0x28) : palette.color(QPalette::Text));
    messageLabel_->setPalette(palette);
}

QString StationWindow::message() const {
    return messageLabel_->text();
}

bool StationWindow::unitsInProgress() const {
    // Without sockets, nothing is in progress.
    return sockets_ && sockets_->programming() > 0;
}

void StationWindow::finishUnits() {
    // A call while the sockets are already ending does nothing, so a logout, a quit and a repeated
    // close start the ending only once.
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

void StationWindow::placeAsBefore() {
    // A restored geometry wins. Without settings, or without a saved geometry that
    // restoreGeometry() accepts, the window opens maximized.
    if (settings_ && restoreGeometry(settings_->value(kGeometryKey).toByteArray()))
        return;
    setWindowState(windowState() | Qt::WindowMaximized);
}

void StationWindow::closeEvent(QCloseEvent* event) {
    // A close with pagers in progress is refused and turned into a stop. closeWhenFinished_ lets
    // the unitsFinished handler close the window once those pagers are done.
    if (unitsInProgress()) {
        event->ignore();
        closeWhenFinished_ = true;
        finishUnits();
        return;
    }
    // A close that goes through clears the flag, so a later unitsFinished does not close the
    // window again.
    closeWhenFinished_ = false;
    if (settings_)
        settings_->setValue(kGeometryKey, saveGeometry());
    event->accept();
    emit closed();
}

void StationWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Stopped by a close or a request to end that was then not carried out: start anew.
    if (sockets_ && sockets_->ending())
        applySetup(setup_);
}

void StationWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scaleType();
}

bool StationWindow::eventFilter(QObject* watched, QEvent* event) {
    // The tiles' columns follow the room the tiles have, once the layout has given it.
    if (watched == centre_ && event->type() == QEvent::Resize)
        placeTiles();
    return QWidget::eventFilter(watched, event);
}

void StationWindow::scaleType() {
    // The counts and the label field grow with the window: a 1080-line screen gets 40-pixel
    // figures.
    const int pixels = std::clamp(height() / 27, 16, 64);
    counts_->scaleTo(pixels);
    for (QWidget* w : {static_cast<QWidget*>(labelField_), static_cast<QWidget*>(labelCaption_)}) {
        QFont font = w->font();
        font.setPixelSize(std::max(14, pixels * 2 / 3));
        w->setFont(font);
    }
    QFont message = messageLabel_->font();
    message.setPixelSize(std::max(13, pixels / 2));
    messageLabel_->setFont(message);
    QFont missing = missing_->font();
    missing.setPixelSize(std::max(16, pixels * 2 / 3));
    missing_->setFont(missing);
}

} // namespace kz
