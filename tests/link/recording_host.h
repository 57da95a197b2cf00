/*
 * Stands in for the main window in the link's tests by implementing kz::PagerHost. Each override
 * stores what the window would show in a public field and appends a "name:value" entry to
 * `events`, so a test can check both the end state and the order of calls. Status lines and
 * progress-window states also go to their own lists. The onStatus callback lets a test act while
 * an operation is still running. The trace methods are the only overrides that add nothing to
 * `events`.
 */
#pragma once

#include "pager_host.h"
#include "pager_image.h"

#include <QString>
#include <QStringList>

#include <functional>

// A main window stand-in that records what the pager operations do to it.
class RecordingHost final : public kz::PagerHost {
public:
    kz::TPagerImage image;
    QString directory;
    QStringList events;   // every call, in order, as "name:value"
    QStringList statuses; // status lines, in order
    QStringList states;   // progress-window state texts, in order
    QString memSend;
    QString memRec;
    QString firmwareText;
    bool firmwareVisible = false;
    QString serialText;
    // Starts as a usable, enabled window with a visible gauge of maximum 100, so a test sees a
    // change only when an operation sets one.
    bool enabled = true;
    bool progressShown = false;
    int gaugeValue = 0;
    int gaugeMax = 100;
    bool gaugeVisible = true;
    int portIndex = 0;
    int loadingPasses = 0;
    int squelchPresets = 0;
    QString lastOutcome; // first status-bar panel; empty when cleared
    bool lastOutcomeFailed = false;
    // Runs after each status line is recorded (to act in the middle of an operation).
    std::function<void(const QString&)> onStatus;

    kz::TPagerImage& workingImage() override { return image; }
    QString startupDirectory() const override { return directory; }
    void setStatusLine(const QString& text) override {
        statuses << text;
        events << "status:" + text;
        // Runs after the line is in both lists, so the callback already sees it as
        // statuses.last().
        if (onStatus)
            onStatus(text);
    }
    void setMainWindowEnabled(bool on) override {
        enabled = on;
        events << QStringLiteral("enabled:%1").arg(on);
    }
    void setLastOutcome(const QString& text, bool failed) override {
        lastOutcome = text;
        lastOutcomeFailed = failed;
        // Both the text and the failure flag go into one event, for example "outcome:Write Success
        // !:ok".
        events << QStringLiteral("outcome:%1:%2").arg(text).arg(failed ? "failed" : "ok");
    }
    void clearLastOutcome() override {
        lastOutcome.clear();
        lastOutcomeFailed = false;
        events << "outcomeCleared";
    }
    void showProgress() override {
        progressShown = true;
        events << "showProgress";
    }
    void closeProgress() override {
        progressShown = false;
        events << "closeProgress";
    }
    void setProgressState(const QString& text) override {
        states << text;
        events << "state:" + text;
    }
    void setGaugeRange(int maximum) override {
        gaugeMax = maximum;
        events << QStringLiteral("range:%1").arg(maximum);
    }
    void setGaugeValue(int value) override {
        gaugeValue = value;
        events << QStringLiteral("gauge:%1").arg(value);
    }
    void setGaugeVisible(bool visible) override {
        gaugeVisible = visible;
        events << QStringLiteral("gaugeVisible:%1").arg(visible);
    }
    void setFirmwareText(const QString& text) override {
        firmwareText = text;
        events << "firmware:" + text;
    }
    void setFirmwareVisible(bool visible) override {
        firmwareVisible = visible;
        events << QStringLiteral("firmwareVisible:%1").arg(visible);
    }
    void setSerialText(const QString& text) override {
        serialText = text;
        events << "serial:" + text;
    }
    int selectedPortIndex() const override { return portIndex; }
    void selectPortIndex(int index) override {
        portIndex = index;
        events << QStringLiteral("selectPort:%1").arg(index);
    }
    void runLoadingPass() override {
        ++loadingPasses;
        events << "loadingPass";
    }
    void applySquelchPresets(bool serialPrefix) override {
        ++squelchPresets;
        // Both forms begin with "squelchPresets", so eventsStartingWith("squelchPresets") counts a
        // call with or without the prefix flag.
        events << (serialPrefix ? "squelchPresets:prefix" : "squelchPresets");
    }
    // Keeps only the latest list of sent bytes and replaces the one before it.
    void traceSent(const QString& byteList) override { memSend = byteList; }
    // Received bytes pile up across calls, unlike memSend, so memRec holds every reply in order.
    void traceReceived(const QString& byteList) override { memRec += byteList; }

    // Events whose name starts with `prefix`, in order.
    QStringList eventsStartingWith(const QString& prefix) const {
        QStringList out;
        // Matches the start of the whole entry, name and value together, so a prefix such as
        // "gauge" also matches "gaugeVisible:" entries.
        for (const QString& e : events)
            if (e.startsWith(prefix))
                out << e;
        return out;
    }
};
