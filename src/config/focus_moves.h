#pragma once

#include <QString>

#include <utility>
#include <vector>

// Where the editor's rules want the focus after a check: the window carries these out on its
// widgets (the core knows none), the text import only notes that a value was refused.
namespace kz::core {

enum class FocusMove {
    ToSink,       // the entry in progress ends (Enter in a field)
    Back,         // the refused field takes the focus back, its typed text kept
    BackAndEnter, // the refused field takes the focus back and is entered again (emptied)
};

struct FocusRequest {
    FocusMove move = FocusMove::ToSink;
    QString control; // empty for ToSink
    bool operator==(const FocusRequest&) const = default;
};

class FocusRequests {
public:
    void toSink() { requests_.push_back({FocusMove::ToSink, {}}); }
    void back(const QString& control) { requests_.push_back({FocusMove::Back, control}); }
    void backAndEnter(const QString& control) {
        requests_.push_back({FocusMove::BackAndEnter, control});
    }
    // Whether a refused field asked for the focus since the last take().
    bool refused() const {
        for (const FocusRequest& r : requests_)
            if (r.move != FocusMove::ToSink)
                return true;
        return false;
    }
    std::vector<FocusRequest> take() { return std::exchange(requests_, {}); }

private:
    std::vector<FocusRequest> requests_;
};

} // namespace kz::core
