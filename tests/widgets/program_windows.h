#pragma once

// The program's windows for a test of what they show: the main window with a long port and a
// long working folder, and every other window it opens.
#include "main_window.h"
#include "message_recorder.h"
#include "release_dialog.h"
#include "station_setup_dialog.h"
#include "test_start_options.h"
#include "verify_differences_dialog.h"

#include "builtin_images.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A USB serial adapter by the name that survives a replug, and a documents folder of a user with
// a long name: the longest texts the window shows.
inline const QString kLongPort =
    QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ904-if00-port0");
inline const QString kLongFolder =
    QStringLiteral("/home/a.technician.of.the.service.department/Documents/KZ904");

class ProgramWindowsTest : public ::testing::Test {
protected:
    ProgramWindowsTest() {
        kz::StartOptions options = testStartOptions(dir.path());
        options.extraPorts = {kLongPort};
        options.folderNote = QStringLiteral("Working folder: ") + kLongFolder;
        form = std::make_unique<TForm1>(options);
        kz::StationSetup setup;
        setup.ports = {kLongPort};
        setup.templateFile = kLongFolder + QStringLiteral("/default.tbl");
        stationSetup = std::make_unique<kz::StationSetupDialog>(setup, form.get());
        release = std::make_unique<kz::ReleaseDialog>(form.get());
        const kz::PagerOperations::VerifyFinding finding{builtinWorkingImage(),
                                                         builtinWorkingImage(), 128};
        differences = std::make_unique<kz::VerifyDifferencesDialog>(finding, form.get());
    }

    // Every window but the main one: those made at start-up and the dialogs of the menus.
    QList<QWidget*> otherWindows() {
        form->createHiddenWindows();
        QList<QWidget*> windows;
        for (QWidget* child : form->findChildren<QWidget*>())
            if (child->isWindow() && child->windowType() != Qt::Popup)
                windows << child;
        return windows;
    }

    QTemporaryDir dir;
    MessageRecorder recorder;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<kz::StationSetupDialog> stationSetup;
    std::unique_ptr<kz::ReleaseDialog> release;
    std::unique_ptr<kz::VerifyDifferencesDialog> differences;
};
