#pragma once

#include "socket_outcome.h"
#include "station_setup.h"
#include "station_tally.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QStackedWidget;
class QTimer;

namespace kz {

class StationCounts;
class StationSockets;
class StationTally;
class StationTile;

// The production station, made to be read from a step away: a numbered tile per socket (its
// port's name beneath the number), one colour over the whole tile for the socket's state, the
// serial number and the reason in large type, and the operator's actions on the tile (Next
// pager, Retry; Program again and Skip for a number programmed before); across the top the
// shift's pass, fail, total and units per hour; the label field a barcode scanner types into.
// A label goes to the first socket that waits for one; with none waiting it is refused, with a
// sound and a message, and stays in the field. Changing the set-up, starting a new shift's count
// and programming a number again ask first; the set-up and a number programmed again need the
// supervisor's access code. Without a usable template or ports the station says what is
// missing and offers the set-up.
class StationWindow final : public QWidget {
    Q_OBJECT
public:
    // `askAccessCode`: the access dialog; true when the code was given. `settings` (not owned,
    // may be none): where the chosen set-up and the window's place are kept.
    StationWindow(StationSetup setup, std::function<bool()> askAccessCode,
                  QSettings* settings = nullptr, QWidget* parent = nullptr);
    ~StationWindow() override;

    const StationSetup& setup() const { return setup_; }
    // Takes a new set-up (after the access code): the sockets start anew with it. False, with
    // the reason shown, when the template or the ports cannot be used; the station then has no
    // socket.
    bool applySetup(const StationSetup& setup);
    // The set-up dialog, behind the access code.
    void changeSetup();
    // The release dialog, behind the access code.
    void askRelease();
    // Frees `serial` in the station's records for `reason`, as this station and its operator,
    // and says how it went.
    void release(const QString& serial, const QString& reason);
    // A label from the field.
    void takeLabel();
    // Asks first; the counts start from zero once the operator agrees.
    void startNewShift();
    // The operator's actions on a socket's tile.
    void nextPager(int socket);
    void retry(int socket);
    void programAgain(int socket);
    void skip(int socket);

    QString message() const;
    StationSockets* sockets() const { return sockets_.get(); }
    StationTile* tile(int socket) const;
    const Tally& tally() const { return tally_; }
    // Where the window was last, or maximised the first time.
    void placeAsBefore();

    // Whether a socket programs a pager now.
    bool unitsInProgress() const;
    // No new label: the pagers in progress end and are recorded (closing the window, a logout
    // and a first request of the system to end the program do this). The sockets start anew
    // when the window is shown again.
    void finishUnits();
    // At once: the pagers in progress are cut short and recorded as interrupted with `reason`.
    void interrupt(const QString& reason);

signals:
    // The window closed, its pagers done and recorded.
    void closed();

protected:
    // Closing while pagers are being programmed asks nothing: no new label is taken, and the
    // window closes once they are done and recorded.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void buildTiles();
    void placeTiles();
    // The socket's state changed: its tile shows it (progress a little later, with others).
    void showTile(int socket);
    void drawTile(int socket);
    void showTally();
    void loadTally();
    void unitEnded(const SocketOutcome& outcome);
    void showMissing(const QString& sentence);
    void say(const QString& text, bool problem);
    // After a label was refused for want of a waiting socket: says which socket waits now.
    void offerKeptLabel();
    void scaleType();
    QString recentResultsText(int socket) const;

    StationSetup setup_;
    std::function<bool()> askAccessCode_;
    QSettings* settings_ = nullptr;
    std::unique_ptr<StationSockets> sockets_;
    std::unique_ptr<StationTally> tallySource_;
    Tally tally_;
    bool tallyLoaded_ = false;
    std::vector<StationTile*> tiles_;
    StationCounts* counts_ = nullptr;
    QLabel* templateLabel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QLineEdit* labelField_ = nullptr;
    QLabel* labelCaption_ = nullptr;
    QStackedWidget* centre_ = nullptr;
    QWidget* tileArea_ = nullptr;
    QGridLayout* tileGrid_ = nullptr;
    QLabel* missing_ = nullptr;
    QTimer* rateClock_ = nullptr;
    QTimer* progressRedraw_ = nullptr;
    std::vector<bool> progressPending_;
    int tileColumns_ = 0;
    bool labelKept_ = false;
    bool closeWhenFinished_ = false;
};

} // namespace kz
