#pragma once

// A dashboard in the test's process over production records that kz904-cli program runs (real
// processes, against simulated cradles this process serves) wrote, on SQLite or on PostgreSQL.
#include "cli_stations.h"
#include "dashboard_server.h"
#include "http_exchange.h"
#include "scratch_database.h"

#include <QDate>

#include <memory>
#include <optional>

class DashboardRecords : public CliStations, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        CliStations::SetUp();
        db_.emplace(GetParam());
        KZ_REQUIRE_DATABASE(*db_);
    }
    void TearDown() override { server_.reset(); }

    QString url() const { return db_->url(); }

    // kz904-cli program as station `station` on the cradle `socket`, `units` pagers numbered from
    // `format`; returns its exit status.
    int program(const QString& station, int socket, const QString& format, int units) {
        auto process = startProgram({"--sequence", format, "--units", QString::number(units),
                                     "--station-name", station, "--database", url(), "-q"},
                                    {socket});
        EXPECT_TRUE(process->waitForFinished(60000)) << station.toStdString();
        return process->exitCode();
    }

    // A cradle that refuses the write of the block at 128: its pager fails with a reason.
    kz::sim::PtyCradle& startRefusingCradle() {
        kz::sim::PtyCradle& cradle = startCradle(false);
        kz::sim::CradleFaults faults;
        faults.newPagerAfterProgramming = true;
        faults.refuseWriteAt = 128;
        cradle.model().setFaults(faults);
        return cradle;
    }

    void serve(kz::web::DashboardSettings settings = {}) {
        settings.recordsUrl = url();
        server_ = std::make_unique<kz::web::DashboardServer>(settings);
        QString error;
        ASSERT_TRUE(server_->start(QHostAddress::LocalHost, 0, &error)) << error.toStdString();
    }
    QString address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_->port()).arg(path);
    }
    HttpAnswer get(const QString& path,
                   const std::vector<std::pair<QByteArray, QByteArray>>& headers = {}) {
        return httpGet(address(path), headers);
    }
    quint16 port() const { return server_->port(); }

    static QString today() { return QDate::currentDate().toString(Qt::ISODate); }

    std::optional<ScratchDatabase> db_;
    std::unique_ptr<kz::web::DashboardServer> server_;
};
