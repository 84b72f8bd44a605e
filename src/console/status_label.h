#pragma once
// The window's view of the status figures: a line at the right of the
// status bar, refreshed every second, with the full summary as its hint.
#include <QLabel>

namespace kestrune {

class StatusSource;

class StatusLabel final : public QLabel {
    Q_OBJECT

public:
    explicit StatusLabel(StatusSource& source, QWidget* parent = nullptr);

private:
    void Refresh();

    StatusSource& source_;
};

}  // namespace kestrune
