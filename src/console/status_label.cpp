/*
 * Shows the source's status line, with the full summary as its tooltip, and redraws both whenever
 * the source emits refreshed.
 */
#include "console/status_label.h"

#include "console/latin1.h"
#include "console/status_source.h"
#include "control/status_text.h"

namespace kestrune {

StatusLabel::StatusLabel(StatusSource& source, QWidget* parent)
    : QLabel(parent), source_(source) {
    setObjectName(QStringLiteral("StatusFigures"));
    connect(&source_, &StatusSource::refreshed, this, &StatusLabel::Refresh);
    // Fills the label at once rather than waiting for the first signal.
    Refresh();
}

void StatusLabel::Refresh() {
    const StatusReport report = source_.Report();
    setText(ToQt(StatusLine(report)));
    setToolTip(ToQt(StatusSummaryText(report)));
}

}  // namespace kestrune
