#pragma once

#include "editor_state.h"
#include "pager_image.h"

#include <QString>

#include <vector>

// The editor's undo and redo: what the editor showed before and after each step the user took
// (an accepted field, a click, a pick from a tone table, Open, Read, a restore, a serial-number
// intake), with the step's name. A step is whatever changed the image between two moments the
// editor was settled, so that the editor's own follow-ups (normalised fields, the other
// channel, the squelch presets) belong to the step that caused them.
//
// The image sum and the version stamp are the program's, not the user's: Save, Save As, Write and
// the serial-number run write them into the image on its way out. A change of those bytes alone
// is no step: the image the editor is settled at takes them, and so do the images of the steps
// next to it, so that an undo takes back the user's last change (the image before it, with the
// stamps it had then) and a redo comes back to the image as it was saved or written.
namespace kz {

// What the editor holds at a settled moment: the working image and the editor state beside it.
// The state steers what the controls show of the image (a step list on Auto shows Auto, while
// the image holds the code of the step Auto found), so an undo shows both.
struct EditorMoment {
    TPagerImage image;
    EditorState state;
};

class EditHistory {
public:
    // The editor as it stands now is where the history starts; earlier steps are forgotten.
    void start(const EditorMoment& current);

    // The editor has settled at `current` after the user's action `name`: a step when the image
    // changed since it last settled, beyond the stamps. A new step forgets the steps that were
    // undone. A state that changed with no image change is no step: it is where the next step
    // starts from.
    bool settle(const EditorMoment& current, const QString& name);

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    QString undoName() const { return canUndo() ? done_.back().name : QString(); }
    QString redoName() const { return canRedo() ? undone_.back().name : QString(); }

    // What to show for an undo (the moment before the last step) or a redo (the moment after
    // the step undone last). The caller shows it and then reports what the editor made of it
    // with shown().
    EditorMoment undo();
    EditorMoment redo();
    // The editor shows `moment` after an undo or redo: it is settled there, as no step of its
    // own.
    void shown(const EditorMoment& moment) { settled_ = moment; }

private:
    // The settled image took the sum and the version stamp of `stamped`.
    void takeStamps(const TPagerImage& stamped);

    struct Step {
        EditorMoment before;
        EditorMoment after;
        QString name;
    };
    static constexpr std::size_t kLimit = 200;

    EditorMoment settled_;
    std::vector<Step> done_;
    std::vector<Step> undone_;
};

} // namespace kz
