#pragma once

#include "pager_fields.h"
#include "recording_host.h"
#include "serial_run_host.h"

// The window's side of the run: the serial field and One Channel, noted among the host's events.
class RecordingRunHost final : public kz::SerialRunHost {
public:
    explicit RecordingRunHost(RecordingHost& host) : host_(host) {}
    void focusSerialField() override { host_.events << "focusSerialField"; }
    void checkOneChannel() override {
        host_.events << "checkOneChannel";
        // What the One Channel click does to the image.
        host_.image.setByte(PagerField::oneChannelMark, PagerValue::oneChannelPager);
        host_.image.setByte(PagerField::oneChannelMark2, PagerValue::oneChannelPager);
    }

private:
    RecordingHost& host_;
};
