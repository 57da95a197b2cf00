#pragma once

#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

// tq615-sim cradles paced at 9600 baud, each in a process of its own, ended with this object.
class PacedSimulators {
public:
    // Starts `count` of them; false (and fewer ports) when one would not start.
    bool start(const QString& program, int count) {
        for (int i = 0; i < count; ++i) {
            auto sim = std::make_unique<QProcess>();
            sim->start(program, {QStringLiteral("--paced")});
            if (!sim->waitForStarted() || !sim->waitForReadyRead(5000))
                return false;
            ports_ << QString::fromLocal8Bit(sim->readLine()).trimmed();
            sims_.push_back(std::move(sim));
        }
        return true;
    }
    ~PacedSimulators() {
        for (auto& sim : sims_) {
            sim->terminate();
            sim->waitForFinished(2000);
        }
    }
    // Their pseudo-terminals' paths, in the order they were started.
    const QStringList& ports() const { return ports_; }

private:
    std::vector<std::unique_ptr<QProcess>> sims_;
    QStringList ports_;
};
