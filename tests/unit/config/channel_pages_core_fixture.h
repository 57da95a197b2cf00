#pragma once

// The channel pages in the configuration core alone: the built-in image loaded through the
// loading steps the channel pages registered, with a context that records what they ask of the
// other pages and keeps the tone-field markers as the window does.
#include "builtin_images.h"
#include "channel_pages_entries.h"
#include "configuration_core.h"
#include "message_recorder.h"
#include "pager_fields.h"
#include "pager_image.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <vector>

class RecordingChannelContext final : public kz::core::ChannelPagesContext {
public:
    explicit RecordingChannelContext(const kz::core::ConfigurationCore& core) : core_(core) {}

    // Every call, in order: "frequencyAccepted 1" (with the band class computed last),
    // "tone2Duration 2", "groupCallDuration 2" (with the system).
    QStringList calls;
    std::array<int, 3> marks{-1, -1, -1};

    void frequencyAccepted() override {
        calls << QStringLiteral("frequencyAccepted %1")
                     .arg(static_cast<int>(core_.state().bandClass));
    }
    void tone2DurationFollows(kz::ToneSystem system) override {
        calls << QStringLiteral("tone2Duration %1").arg(static_cast<int>(system));
    }
    void groupCallDurationFollows(kz::ToneSystem system) override {
        calls << QStringLiteral("groupCallDuration %1").arg(static_cast<int>(system));
    }
    int markedToneRow(kz::ToneKind kind) const override { return marks.at(index(kind)); }
    void markToneField(kz::ToneKind kind, int row) override {
        marks = {-1, -1, -1};
        marks.at(index(kind)) = row;
    }
    void clearToneMark(kz::ToneKind kind) override { marks.at(index(kind)) = -1; }

private:
    static std::size_t index(kz::ToneKind kind) { return static_cast<std::size_t>(kind); }
    const kz::core::ConfigurationCore& core_;
};

class ChannelPagesCore : public ::testing::Test {
protected:
    using Focus = kz::core::FocusRequest;
    using Move = kz::core::FocusMove;

    void SetUp() override {
        // Decoder bandwidth "1.5" (the Advance page shows it): a spacing of 3.1 %.
        core_.state().decoderBandwidthValue = 15;
        load(builtinWorkingImage());
    }

    // Loads `image` and forgets what the loading told.
    void load(const kz::TPagerImage& image) {
        core_.load(image);
        forget();
    }
    void forget() {
        messages_.clear();
        context_.calls.clear();
        core_.focus().take();
    }

    kz::TPagerImage& image() { return core_.image(); }
    kz::core::Control& control(const QString& name) { return core_.control(name); }
    QString text(const QString& name) { return control(name).text; }

    // Enters the field (which empties it), types `keys` through its key filter and leaves it.
    void type(const QString& name, const QString& keys) {
        control(name).text.clear();
        for (QChar key : keys)
            core_.key(name, key);
        core_.commitText(name, control(name).text);
    }
    // Clicks the box, which then shows the other state.
    void click(const QString& name) { core_.click(name, !control(name).checked); }

    std::vector<Focus> focus() { return core_.focus().take(); }

    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    RecordingChannelContext context_{core_};
    kz::core::ChannelPagesEntries entries_{core_, context_};
};
