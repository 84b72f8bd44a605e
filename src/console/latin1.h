#pragma once
// The program's text is single bytes; the window edge converts with Latin-1
// so that every byte 0x00-0xFF survives the trip through a widget.
#include <QString>
#include <string>
#include <string_view>

namespace kestrune {

inline QString ToQt(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace kestrune

#include <QStringList>
#include <vector>

namespace kestrune {

// The lines of a multi-line text as a memo counts them: a final line break
// does not start another line.
inline std::vector<std::string> LinesOf(const QString& text) {
    std::vector<std::string> lines;
    if (text.isEmpty()) return lines;
    QStringList parts = text.split(QLatin1Char('\n'));
    if (parts.size() > 1 && parts.back().isEmpty()) parts.removeLast();
    for (const QString& part : parts) lines.push_back(FromQt(part));
    return lines;
}

inline QString JoinLines(const std::vector<std::string>& lines) {
    QStringList parts;
    for (const std::string& line : lines) parts << ToQt(line);
    return parts.join(QLatin1Char('\n'));
}

}  // namespace kestrune
