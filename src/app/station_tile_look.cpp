/*
 * Turns a socket's view into the complete look of its tile, and picks the tile's colours per
 * state. tileLook() starts from a default TileLook (Idle, no text, no progress, no buttons), and
 * each phase sets only what it shows. Anything a phase leaves alone therefore stays at its
 * default, and showLook() compares whole looks to decide what to redraw.
 */
#include "station_tile_look.h"

#include <algorithm>

namespace kz {

namespace {

using Phase = SocketView::Phase;

// The question's first paragraph: who programmed the number, when and where. The question
// itself is the tile's buttons.
QString questionFacts(const QString& question) {
    // Keeps the text before the first blank line, with runs of white space folded into single
    // spaces; a question without a blank line is kept whole.
    return question.section(QStringLiteral("\n\n"), 0, 0).simplified();
}

int percentOf(const SocketView& view) {
    // A zero or negative maximum gives 0 instead of dividing by it.
    if (view.gaugeMaximum <= 0)
        return 0;
    // The product is taken in 64 bits so that a large gauge cannot overflow, and the result is
    // held within 0..100: 300 of 1200 gives 25.
    return std::clamp(static_cast<int>(100LL * view.gauge / view.gaugeMaximum), 0, 100);
}

} // namespace

TileLook tileLook(const SocketView& view) {
    TileLook look;
    switch (view.phase) {
    case Phase::WaitingForLabel:
        look.state = TileState::WaitingForLabel;
        look.headline = QStringLiteral("Scan a label");
        break;
    case Phase::Programming:
        look.state = TileState::Programming;
        look.headline = QStringLiteral("Programming");
        look.serial = view.serial;
        look.detail = view.state.simplified();
        look.percent = percentOf(view);
        break;
    case Phase::NeedsAnswer:
        look.state = TileState::Attention;
        look.headline = QStringLiteral("Programmed before");
        look.serial = view.serial;
        look.detail = questionFacts(view.question);
        look.programAgain = true;
        look.skip = true;
        break;
    case Phase::WaitingForPager:
        look.state = TileState::Pass;
        look.headline = QStringLiteral("PASS");
        look.serial = view.serial;
        look.detail = QStringLiteral("Take the pager out and put in the next one.");
        break;
    case Phase::Failed:
        look.state = TileState::Fail;
        look.headline = QStringLiteral("FAIL");
        look.serial = view.serial;
        // An empty reason falls back to the result text, unchanged; a reason is shown with its
        // white space simplified.
        look.detail = view.reason.isEmpty() ? view.result : view.reason.simplified();
        look.retry = true;
        look.nextPager = true;
        break;
    case Phase::Stopped:
        look.state = TileState::Idle;
        look.headline = QStringLiteral("Stopped");
        break;
    }
    return look;
}

QColor tileBackground(TileState state) {
    switch (state) {
    case TileState::Idle:
        return QColor(0x75, 0x75, 0x75);
    case TileState::WaitingForLabel:
        return QColor(0x15, 0x65, 0xc0);
    case TileState::Programming:
        return QColor(0xf9, 0xa8, 0x25);
    case TileState::Pass:
        return QColor(0x2e, 0x7d, 0x32);
    case TileState::Fail:
        return QColor(0xc6, 0x28, 0x28);
    case TileState::Attention:
        return QColor(0x6a, 0x1b, 0x9a);
    }
    // Reached only with a value outside the enumerators, which gets an invalid colour.
    return {};
}

QColor tileForeground(TileState state) {
    // Dark text on the light amber, white on every darker colour.
    return state == TileState::Programming ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);
}

} // namespace kz
