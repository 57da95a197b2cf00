#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QComboBox;

namespace kz {

// Connects `handler` to the user choosing an item of `list` (QComboBox::activated), except the
// item that was selected already. Qt reports activated for a choice of the selected item too,
// and a list's handler stores its byte and runs its follow-ups (a step list re-runs the frequency
// check and the squelch presets): choosing what is already chosen must change nothing. The
// selection before the user's action is the one noted at the action's first event (a mouse
// press that opens the list, a key, the wheel); an activation without such an event (one a test
// or the program emits) always counts.
void onChoice(QComboBox* list, QObject* context, std::function<void()> handler);

// What onChoice() notes of a list: the item selected when the user's action began.
class ListChoice final : public QObject {
    Q_OBJECT
public:
    explicit ListChoice(QComboBox* list);
    // Whether `index` is the item that was selected when the action began; forgets the action.
    bool sameAsBefore(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* list_;
    std::optional<int> before_;
};

} // namespace kz
