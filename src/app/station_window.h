#pragma once

#include "socket_outcome.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QGridLayout;

namespace kz {

class StationSockets;
class StationTally;

// What the station works with: its sockets' ports, the template every pager gets, the folder of
// the day's log, and the production records with the station and operator that record.
struct StationSetup {
    QStringList ports;
    QString templateFile;
    QString folder;
    QString databaseUrl;
    QString station;
    QString operatorName;
};

// The production station: a tile per socket (its port by the name that survives a replug, its
// state, progress, last serial number, PASS in green or FAIL in red with the reason), the day's
// (or shift's) pass, fail and total from the production records, the template and the serial
// source in view, and the label field a barcode scanner types into. A label goes to the first
// socket that waits for one; with none waiting it is refused, with a sound and a message, and
// stays in the field. Changing the set-up asks for the access code first.
class StationWindow final : public QWidget {
    Q_OBJECT
public:
    // `askAccessCode`: the access dialog; true when the code was given.
    StationWindow(StationSetup setup, std::function<bool()> askAccessCode,
                  QWidget* parent = nullptr);
    ~StationWindow() override;

    const StationSetup& setup() const { return setup_; }
    // Takes a new set-up (after the access code): the sockets start anew with it. False, with
    // the reason shown, when the template cannot be used; the station then has no socket.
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
    void startNewShift();
    QString message() const;
    StationSockets* sockets() const { return sockets_.get(); }

    // Whether a socket programs a pager now.
    bool unitsInProgress() const;
    // No new label: the pagers in progress end and are recorded (closing the window, a logout
    // and a first request of the system to end the program do this). The sockets start anew
    // when the window is shown again.
    void finishUnits();
    // At once: the pagers in progress are cut short and recorded as interrupted with `reason`.
    void interrupt(const QString& reason);

protected:
    // Closing while pagers are being programmed asks nothing: no new label is taken, and the
    // window closes once they are done and recorded.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Tile {
        QGroupBox* box = nullptr;
        QLabel* state = nullptr;
        QProgressBar* gauge = nullptr;
        QLabel* serial = nullptr;
        QLabel* result = nullptr;
        QPushButton* nextPager = nullptr;
    };
    void buildWidgets();
    void buildTiles();
    void showTile(int socket);
    void showTally();
    void say(const QString& text, bool problem);

    StationSetup setup_;
    std::function<bool()> askAccessCode_;
    std::unique_ptr<StationSockets> sockets_;
    std::unique_ptr<StationTally> tally_;
    std::vector<Tile> tiles_;
    QLabel* templateLabel_ = nullptr;
    QLabel* sourceLabel_ = nullptr;
    QLabel* tallyLabel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QLineEdit* labelField_ = nullptr;
    QGridLayout* tileGrid_ = nullptr;
    QWidget* tileArea_ = nullptr;
    bool closeWhenFinished_ = false;
};

} // namespace kz
