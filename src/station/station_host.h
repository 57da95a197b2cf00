#pragma once

#include "editor_state.h"
#include "pager_host.h"
#include "pager_image.h"
#include "serial_run_host.h"

#include <QString>

#include <functional>

namespace kz {

// One socket's window, without a window: the pager operations of a station socket report here,
// and the socket passes on what changed (state, gauge) to whoever shows it.
class StationHost final : public PagerHost, public SerialRunHost {
public:
    explicit StationHost(QString directory) : directory_(std::move(directory)) {}

    // Called after every change of the state text, the status line or the gauge.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    TPagerImage image;
    // The editor state the template was opened with: its band chooses the squelch presets.
    EditorState editorState;
    QString state;
    QString status;
    QString outcome;
    bool outcomeFailed = false;
    int gauge = 0;
    int gaugeMaximum = 0;
    QString firmware;

    // PagerHost
    TPagerImage& workingImage() override { return image; }
    QString startupDirectory() const override { return directory_; }
    void setStatusLine(const QString& text) override;
    void setMainWindowEnabled(bool) override {}
    void setLastOutcome(const QString& text, bool failed) override;
    void clearLastOutcome() override;
    void showProgress() override {}
    void closeProgress() override {}
    void setProgressState(const QString& text) override;
    void setGaugeRange(int maximum) override;
    void setGaugeValue(int value) override;
    void setGaugeVisible(bool) override {}
    void setFirmwareText(const QString& text) override { firmware = text; }
    void setFirmwareVisible(bool) override {}
    void setSerialText(const QString&) override {}
    int selectedPortIndex() const override { return 0; }
    void selectPortIndex(int) override {}
    void runLoadingPass() override {}
    // The presets of the template's band, as the window's editor applies them.
    void applySquelchPresets(bool serialPrefix) override;
    void traceSent(const QString&) override {}
    void traceReceived(const QString&) override {}

    // SerialRunHost: no field to focus; a single-channel refusal leaves the template as it is
    // (the station programs every pager from the one template, and the refusal is recorded).
    void focusSerialField() override {}
    void checkOneChannel() override {}

private:
    void changed();

    QString directory_;
    std::function<void()> onChange_;
};

} // namespace kz
