#pragma once

// The real main window against a simulated cradle on a pseudo-terminal, with start-up files (and
// the production records) in a folder of the test's own.
#include "cradle_memory.h"
#include "main_window.h"
#include "main_window_link.h"
#include "message_recorder.h"
#include "progress_window.h"
#include "pty_cradle.h"
#include "serial_number_field.h"
#include "started_window.h"
#include "test_start_options.h"
#include "window_controls.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

inline const QString kBoardText =
    "The Board is not responding ! \nPlease check your programer ready "
    "\nand COM port connect properly !";

class LinkE2eTest : public ::testing::Test {
protected:
    void startCradle(kz::TPagerImage memory = kz::sim::defaultCradleMemory(),
                     const kz::sim::CradleFaults& faults = {}) {
        cradle = std::make_unique<kz::sim::PtyCradle>(memory);
        cradle->model().setFaults(faults);
        ASSERT_TRUE(cradle->start());
    }

    // Builds and shows the main window with `ports` listed; the first show searches them.
    void showWindow(QStringList ports, bool simulate = false) {
        kz::StartOptions options = testStartOptions(dir.path());
        options.extraPorts = ports;
        options.simulate = simulate;
        if (adjustOptions)
            adjustOptions(options);
        form = std::make_unique<TForm1>(options);
        // The start-up search probes with the shipped time-outs, so that a machine busy with the
        // sanitizer suite still finds a cradle that answers. After it the wait for a reply byte
        // is shortened fivefold (1 s), so that a refused write fails quickly; the board check
        // keeps its shipped 2 s. At 0.4 s it was the tightest wait of a scan, and once, on a
        // machine busy with both builds and sixteen tests, a scan ended with a message and wrote
        // nothing.
        ASSERT_TRUE(showAndStartUp(*form));
        form->pagerLink().operations().link().setTiming({20, 10, 101});
        // A scanned label is told from typing by the time between its keys: on a machine busy
        // with two builds and many tests, QTest's burst of keys may take longer than a scanner's.
        // The field's clock is the test's and moves only when a test says so.
        if (auto* serialField = form->findChild<kz::SerialNumberField*>())
            serialField->setScanClock([this] { return scanClockMs; });
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A failure shows what went over the line and what the window said: one that depends on the
    // timing of a busy machine may not come back when the test runs alone.
    void TearDown() override {
        if (!HasFailure() || !form)
            return;
        for (const char* memo : {"memSend", "memRec"})
            if (auto* trace = control<QPlainTextEdit>(*form, memo))
                std::cerr << memo << ": " << trace->toPlainText().right(2000).toStdString() << "\n";
        std::cerr << "messages: " << recorder.texts().join(" | ").toStdString() << "\n";
    }

    kz::TCommPort& port() { return form->pagerLink().port(); }
    // The serial field's clock, in milliseconds: it stands still unless a test moves it on.
    std::uint64_t scanClockMs = 0;
    kz::TPagerImage pager() const { return cradle->model().memory(); }
    QString state() const { return form->progressWindow()->state(); }
    // What the editor holds after `bytes` became the working image: the loading pass writes some
    // fields back normalised (synthesizer words, step codes, squelch presets), so a Read leaves
    // the pager's memory as this, not byte for byte. Leaves the window holding it.
    kz::TPagerImage shownByEditor(const kz::TPagerImage& bytes) {
        form->image() = bytes;
        form->loadImageIntoEditor();
        return form->image();
    }

    // Applied to the start options before the window is built.
    std::function<void(kz::StartOptions&)> adjustOptions;
    QTemporaryDir dir;
    MessageRecorder recorder;
    std::unique_ptr<kz::sim::PtyCradle> cradle;
    std::unique_ptr<TForm1> form;
};
