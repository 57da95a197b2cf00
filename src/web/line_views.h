#pragma once

#include "records_reader.h"
#include "shift_plan.h"

#include <QDate>
#include <QElapsedTimer>
#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// The line at a glance, as the page asks for it every few seconds: the stations' tiles and a
// shift or day. However many pages ask, the records are asked at most once in a while: a view
// younger than a second and a half is handed out as it is; after that a small question (the
// counts of the last hour) tells whether anything changed, and only then, or every half minute
// (the last hour moves on), is the view made again.
namespace kz::web {

class Reply;

class LineViews final : public QObject {
    Q_OBJECT
public:
    LineViews(RecordsReader& reader, ShiftPlan plan, QObject* parent = nullptr);

    // Answers `reply` with the view of the line now and `day` (nothing: the current shift, or
    // today without shifts): 200 with its JSON, or 503 with why the records cannot be read and
    // since when ({"error", "unreachableSince"}).
    void answer(std::shared_ptr<Reply> reply, std::optional<QDate> day);

private:
    // What the records' thread remembers of a view: only that thread touches it.
    struct Made {
        QString fingerprint;
        QElapsedTimer age;
    };
    struct View {
        QByteArray json;
        QElapsedTimer age;
        bool asked = false;
        std::vector<std::shared_ptr<Reply>> waiting;
        std::shared_ptr<Made> made = std::make_shared<Made>();
    };

    void refresh(const QString& key, std::optional<QDate> day);
    void answered(const QString& key, const RecordsReader::Answer& answer);
    void forgetOldViews(const QString& keep);

    RecordsReader& reader_;
    ShiftPlan plan_;
    std::map<QString, View> views_; // by day, "" for the current shift or day
};

} // namespace kz::web
