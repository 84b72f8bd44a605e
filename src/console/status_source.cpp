/*
 * Builds status reports from the engine and the host figures on request, and keeps a sampled
 * history. A timer notes the link state and emits refreshed. A history sample is taken once a full
 * interval has passed since the last one.
 */
#include "console/status_source.h"

#include <QDateTime>
#include <cstdlib>
#include <utility>

#include "control/status_metrics.h"
#include "control/status_text.h"

namespace kestrune {

namespace {

constexpr qint64 kMinuteMs = 60000;

// KESTRUNE_STATUS_MINUTE_MS shortens the history's minute, so that tests
// see samples come without waiting minutes of wall time.
qint64 SampleInterval() {
    const char* text = std::getenv("KESTRUNE_STATUS_MINUTE_MS");
    if (!text || !*text) return kMinuteMs;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Trailing text, or a value under 100 or over a minute, falls back to one minute: "500" gives
    // half-second samples, "500ms" gives 60000.
    if (*end != '\0' || value < 100 || value > kMinuteMs) return kMinuteMs;
    return value;
}

std::int64_t NowUnix() { return QDateTime::currentSecsSinceEpoch(); }

}  // namespace

StatusSource::StatusSource(Engine& engine, std::function<HostFigures()> host, QObject* parent)
    : QObject(parent), engine_(engine), host_(std::move(host)), sampleEveryMs_(SampleInterval()) {
    // The tick is the shorter of one second and the sample interval, so a 500 ms interval ticks
    // every 500 ms and never misses a sample.
    timer_.setInterval(static_cast<int>(std::min<qint64>(1000, sampleEveryMs_)));
    connect(&timer_, &QTimer::timeout, this, &StatusSource::Tick);
    timer_.start();
    lastSampleMs_ = QDateTime::currentMSecsSinceEpoch();
    // The first sample is taken at construction, and the next comes one interval later.
    history_.Record(Report(), lastSampleMs_);
}

StatusReport StatusSource::Report() { return TakeStatusReport(engine_, host_()); }

std::string StatusSource::SummaryText() { return StatusSummaryText(Report()); }
std::string StatusSource::Json() { return StatusJson(Report(), &history_); }
std::string StatusSource::Metrics() { return PrometheusMetrics(Report(), NowUnix()); }

void StatusSource::Tick() {
    NoteLinkState(engine_);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastSampleMs_ >= sampleEveryMs_) {
        lastSampleMs_ = now;
        history_.Record(Report(), now);
    }
    emit refreshed();
}

}  // namespace kestrune
