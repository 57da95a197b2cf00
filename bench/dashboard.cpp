// Benchmark of the dashboard at a line's size: 1,000,000 attempts (records_generator.h), the last
// of them just now, in SQLite in a temporary folder (and PostgreSQL when a server is named),
// served by kz904-cli serve, a process of its own:
//
//   the first page complete in the browser (headless Chromium through chromedriver): from the
//   start of its navigation to the page showing the records (its mark "kz904-complete"), an
//   attempt recorded before each load so that the server makes its view anew; median of 11, goal
//   at most 300 ms;
//   an update (/api/line, asked every few seconds by every page) after an attempt was recorded,
//   so that the view is made anew, answered on this computer: median and slowest of 21, goal at
//   most 50 ms each;
//   one unit's history (/api/unit of a random serial number): median of 21, goal at most 50 ms;
//   the server with ten pages open and no new attempt: its processor time over 30 s as a share
//   of one core, goal at most 1 %.
//
// It prints the measured values and their ratio to the goal.
//
//   kz904-bench-dashboard [--postgres postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME]
//
// The PostgreSQL URL may also come from KZ904_BENCH_POSTGRES; the benchmark makes a database of
// its own on that server and drops it at the end. Needs chromium and chromium-driver.
#include "bench_results.h"
#include "record_store.h"
#include "records_generator.h"
#include "web_driver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPageRuns = 11;
constexpr int kRequestRuns = 21;
constexpr int kPages = 10;
constexpr int kIdleSeconds = 30;
// Longer than the server keeps a view without asking the records whether it changed.
constexpr int kViewFreshMs = 1600;

// The processor time of process `pid` so far, in seconds (Linux: /proc/PID/stat).
double cpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(stat.readAll());
    // The fields after the command's name, which is in parentheses and may hold blanks.
    const QStringList fields = text.mid(text.lastIndexOf(u')') + 2).split(u' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The wall time of a GET of `url` in ms; -1 when it did not answer 200.
double timedGet(QNetworkAccessManager& manager, const QString& url) {
    QElapsedTimer timer;
    timer.start();
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->readAll();
    const double ms = timer.nsecsElapsed() / 1e6;
    const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    delete reply;
    return ok ? ms : -1;
}

void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A station records one more attempt now.
bool recordAttempt(kz::records::RecordStore& store, int n) {
    kz::records::Attempt a;
    a.time = QDateTime::currentDateTimeUtc();
    a.station = QStringLiteral("line-%1").arg(n % 8);
    a.port = QStringLiteral("/dev/ttyUSB0");
    a.operatorName = QStringLiteral("bench");
    a.kind = kz::records::AttemptKind::Program;
    a.serial = QStringLiteral("948GH3f%1").arg(n, 7, 10, QLatin1Char('0'));
    a.result = kz::records::AttemptResult::Success;
    a.durationMs = 7400;
    a.configurationSha256 = QString(64, u'b');
    a.toolVersion = QStringLiteral("1.0.8");
    return store.add(a);
}

class Served {
public:
    // kz904-cli serve of the records at `url` on a free port of this computer.
    bool start(const QString& url, QString* error) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(KZ904_CLI),
                       {QStringLiteral("serve"), QStringLiteral("--listen"),
                        QStringLiteral("127.0.0.1:0"), QStringLiteral("--database"), url});
        if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(30000)) {
            *error = QStringLiteral("kz904-cli serve did not start");
            return false;
        }
        const auto match = QRegularExpression(QStringLiteral("(http://\\S+)"))
                               .match(QString::fromUtf8(process_.readLine()));
        address_ = match.captured(1);
        return match.hasMatch();
    }
    ~Served() {
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
    }
    QString address() const { return address_; }
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
    QString address_;
};

void measure(const QString& backend, const QString& url, WebDriver& browser,
             std::vector<BenchResult>& results, QTextStream& out) {
    QString error;
    auto store = kz::records::RecordStore::open(url, &error);
    Served served;
    if (!store || !served.start(url, &error)) {
        out << backend << ": " << error << Qt::endl;
        return;
    }
    int recorded = 0;
    QNetworkAccessManager manager;

    std::vector<double> pages;
    for (int i = 0; i < kPageRuns; ++i) {
        recordAttempt(*store, ++recorded);
        pause(kViewFreshMs);
        browser.open(served.address());
        QElapsedTimer waited;
        waited.start();
        std::optional<QJsonValue> complete;
        while (!waited.hasExpired(10000)) {
            complete = browser.run(
                QStringLiteral("const m = performance.getEntriesByName('kz904-complete');"
                               "return m.length ? m[0].startTime : null;"));
            if (complete && complete->isDouble())
                break;
            QThread::msleep(20);
        }
        pages.push_back(complete && complete->isDouble() ? complete->toDouble() : -1);
    }
    results.push_back({backend, QStringLiteral("first page complete (browser)"), median(pages), 300,
                       QStringLiteral("ms")});

    std::vector<double> updates;
    for (int i = 0; i < kRequestRuns; ++i) {
        recordAttempt(*store, ++recorded);
        pause(kViewFreshMs);
        updates.push_back(timedGet(manager, served.address() + QStringLiteral("api/line")));
    }
    results.push_back({backend, QStringLiteral("update after a new attempt, median"),
                       median(updates), 50, QStringLiteral("ms")});
    results.push_back({backend, QStringLiteral("update after a new attempt, slowest"),
                       *std::max_element(updates.begin(), updates.end()), 50,
                       QStringLiteral("ms")});

    std::vector<double> units;
    for (int i = 0; i < kRequestRuns; ++i)
        units.push_back(timedGet(manager, served.address() + QStringLiteral("api/unit?serial=") +
                                              serialNumber(static_cast<int>(
                                                  QRandomGenerator::global()->bounded(kSerials)))));
    results.push_back(
        {backend, QStringLiteral("one unit's history"), median(units), 50, QStringLiteral("ms")});

    for (int page = 1; page < kPages; ++page) {
        browser.newTab();
        browser.open(served.address());
    }
    pause(5000); // the pages' first questions answered, the server settled
    const QString renders = QStringLiteral("return Number(document.body.dataset.renders);");
    const double rendersBefore = browser.run(renders).value_or(QJsonValue()).toDouble();
    const double before = cpuSeconds(served.pid());
    QElapsedTimer wall;
    wall.start();
    pause(kIdleSeconds * 1000);
    const double used = cpuSeconds(served.pid()) - before;
    const double share = 100.0 * used / (wall.nsecsElapsed() / 1e9);
    const double rendersAfter = browser.run(renders).value_or(QJsonValue()).toDouble();
    out << backend << ": the last of the " << kPages << " pages updated itself "
        << (rendersAfter - rendersBefore) << " times in " << kIdleSeconds << " s" << Qt::endl;
    results.push_back({backend,
                       QStringLiteral("server idle, %1 pages open (share of a core)").arg(kPages),
                       share, 1, QStringLiteral("%")});
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString postgresUrl =
        postgresServer(QStringLiteral("The dashboard at a million attempts, against its goals."));
    WebDriver browser;
    QString error;
    if (!browser.start(&error)) {
        out << error << Qt::endl;
        return 1;
    }
    // The million attempts end now: the last hour and today hold what a line's would.
    const QDateTime first = QDateTime::currentDateTimeUtc().addSecs(
        -static_cast<qint64>(kAttempts) * kAttemptEverySeconds);
    std::vector<BenchResult> results;
    const bool made =
        onEachBackend(postgresUrl, first, out, [&](const QString& backend, const QString& url) {
            measure(backend, url, browser, results, out);
        });
    const bool met = printResults(out, results, 46);
    out << "\nGoals (ratio <= 1; pages: median of " << kPageRuns << ", requests: of "
        << kRequestRuns << "): " << (met ? "met" : "NOT met") << Qt::endl;
    return made && met ? 0 : 1;
}
