// Benchmark of the start-up: the time from starting `kz904 --simulate` to its main window being
// mapped on the X server, against the same time for a plain Qt Widgets program that builds the
// same widget load with no logic (kz904-bench-startup-plain, built from its own source).
//
// Both run under an Xvfb of their own without a window manager, alternately, in a fresh folder;
// the mapping is seen as the X server reports it (MapNotify of a top-level window titled "KZ904
// V1.0.8"), not as the program says. It prints the medians and their ratio. Target: at most 1.10.
//
//   kz904-bench-startup [runs]      (15 runs each by default)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QByteArray kTitle = "KZ904 V1.0.8";

// An Xvfb on the first free display number from :90 on, stopped with the benchmark.
class Xvfb {
public:
    bool start() {
        for (int n = 90; n < 130; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            process_.start(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!process_.waitForStarted(5000))
                return false;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
                QThread::msleep(50);
            if (!QFile::exists(socket) || process_.state() != QProcess::Running)
                return false;
            display_ = QStringLiteral(":%1").arg(n);
            return true;
        }
        return false;
    }
    ~Xvfb() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    QString display() const { return display_; }

private:
    QProcess process_;
    QString display_;
};

// Watches the root window for top-level windows being mapped.
class MapWatch {
public:
    explicit MapWatch(const QString& display) {
        connection_ = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(connection_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        ok_ = true;
    }
    ~MapWatch() { xcb_disconnect(connection_); }
    bool ok() const { return ok_; }

    // Drops what was reported so far.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Waits until a top-level window titled kTitle is mapped; true when it was within `ms`.
    bool waitForMainWindow(int ms) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (!event) {
                pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
                poll(&fd, 1, 5);
                continue;
            }
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window =
                mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (mapped && title(window) == kTitle)
                return true;
        }
        return false;
    }

private:
    QByteArray title(xcb_window_t window) {
        const auto cookie = xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME,
                                             XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
        if (!reply)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    bool ok_ = false;
};

// One start of `program`: milliseconds from the start to the main window mapped.
std::optional<double> timeStart(MapWatch& watch, const QString& display, const QString& program,
                                const QStringList& arguments) {
    QTemporaryDir folder;
    QProcess process;
    process.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    watch.drain();
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    const bool mapped = watch.waitForMainWindow(10000);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // Closed as a logout closes it; the next start must not find this copy running.
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    if (!mapped)
        return std::nullopt;
    return ms;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;

    Xvfb xvfb;
    if (!xvfb.start()) {
        out << "cannot start Xvfb (apt-get install xvfb)" << Qt::endl;
        return 1;
    }
    MapWatch watch(xvfb.display());
    if (!watch.ok()) {
        out << "cannot connect to the X server " << xvfb.display() << Qt::endl;
        return 1;
    }

    struct Program {
        const char* name;
        QString path;
        QStringList arguments;
        std::vector<double> times;
    };
    Program programs[] = {
        {"kz904 --simulate", QStringLiteral(KZ904_EXE), {QStringLiteral("--simulate")}, {}},
        {"plain Qt program", QStringLiteral(PLAIN_EXE), {}, {}},
    };
    // A first start of each fills the file caches; it is not counted.
    for (Program& p : programs)
        timeStart(watch, xvfb.display(), p.path, p.arguments);
    for (int run = 0; run < runs; ++run)
        for (int i = 0; i < 2; ++i) {
            // Alternate which one goes first, so neither always follows the other.
            Program& p = programs[(run + i) % 2];
            const auto ms = timeStart(watch, xvfb.display(), p.path, p.arguments);
            if (!ms) {
                out << p.name << ": no main window within 10 s" << Qt::endl;
                return 1;
            }
            p.times.push_back(*ms);
        }

    out << "Start-up to the main window mapped, under Xvfb " << xvfb.display()
        << " without a window manager, medians of " << runs << " alternating runs\n\n";
    for (const Program& p : programs)
        out << QStringLiteral("%1 %2 ms   (%3 .. %4)\n")
                   .arg(QString::fromLatin1(p.name), -18)
                   .arg(median(p.times), 7, 'f', 1)
                   .arg(*std::min_element(p.times.begin(), p.times.end()), 0, 'f', 1)
                   .arg(*std::max_element(p.times.begin(), p.times.end()), 0, 'f', 1);
    const double ratio = median(programs[0].times) / median(programs[1].times);
    out << QStringLiteral("\nratio %1 (target: at most 1.10)\n").arg(ratio, 0, 'f', 2);
    return 0;
}
