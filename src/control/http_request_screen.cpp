/*
 * Screens a connection's request heads byte by byte. Feed collects the request line up to its
 * newline and judges it once with Judge. It then only counts head bytes until an empty line ends
 * the head, after which its state resets for the next request on the same connection. The first
 * verdict other than Pass sticks. HttpStatusText and HttpStatusCode turn a verdict into its status
 * line and its number.
 */
#include "control/http_request_screen.h"

namespace kestrune {

HttpRequestScreen::Verdict HttpRequestScreen::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (verdict_ != Verdict::Pass) return verdict_;
        ++headBytes_;
        if (!lineDone_) {
            if (c == '\n') {
                lineDone_ = true;
                if (!requestLine_.empty() && requestLine_.back() == '\r') requestLine_.pop_back();
                verdict_ = Judge(requestLine_);
            } else if (requestLine_.size() >= kMostRequestLine) {
                verdict_ = Verdict::UriTooLong;
            } else {
                requestLine_ += c;
            }
        } else if (headBytes_ > kMostHead) {
            verdict_ = Verdict::HeaderFieldsTooLarge;
        }
        // The end of the head: an empty line, CR LF or a bare LF.
        if (c == '\n') {
            // A CR leaves the count as it is and any other byte resets it, so "\r\n\r\n", "\n\n"
            // and "\n\r\n" each reach two.
            ++endMatched_;
        } else if (c != '\r') {
            endMatched_ = 0;
        }
        // The request line's own newline counts as the first of the two, so a request with no
        // header fields ends at the next empty line.
        if (lineDone_ && endMatched_ >= 2 && verdict_ == Verdict::Pass) {
            ++requests_;
            requestLine_.clear();
            lineDone_ = false;
            headBytes_ = 0;
            endMatched_ = 0;
        }
    }
    return verdict_;
}

// "<method> <target> HTTP/1.<digit>"
HttpRequestScreen::Verdict HttpRequestScreen::Judge(std::string_view line) const {
    const std::size_t firstSpace = line.find(' ');
    const std::size_t lastSpace = line.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace || firstSpace == 0)
        return Verdict::BadRequest;
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = line.substr(lastSpace + 1);
    if (target.empty() || target.find(' ') != std::string_view::npos) return Verdict::BadRequest;
    for (const char c : method) {
        if (c < 'A' || c > 'Z') return Verdict::BadRequest;
    }
    for (const char c : target) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return Verdict::BadRequest;
    }
    if (version.size() != 8 || !version.starts_with("HTTP/") || version[6] != '.' ||
        version[5] < '0' || version[5] > '9' || version[7] < '0' || version[7] > '9')
        return Verdict::BadRequest;
    // Any HTTP/<digit>.<digit> parses, but only major version 1 is served, so HTTP/2.0 gets 505.
    if (version[5] != '1') return Verdict::VersionNotSupported;
    if (method != "GET" && method != "HEAD") return Verdict::MethodNotAllowed;
    return Verdict::Pass;
}

std::string_view HttpStatusText(HttpRequestScreen::Verdict verdict) {
    switch (verdict) {
    case HttpRequestScreen::Verdict::Pass: return "200 OK";
    case HttpRequestScreen::Verdict::BadRequest: return "400 Bad Request";
    case HttpRequestScreen::Verdict::MethodNotAllowed: return "405 Method Not Allowed";
    case HttpRequestScreen::Verdict::UriTooLong: return "414 URI Too Long";
    case HttpRequestScreen::Verdict::HeaderFieldsTooLarge:
        return "431 Request Header Fields Too Large";
    case HttpRequestScreen::Verdict::VersionNotSupported:
        return "505 HTTP Version Not Supported";
    }
    return "400 Bad Request";
}

int HttpStatusCode(HttpRequestScreen::Verdict verdict) {
    const std::string_view text = HttpStatusText(verdict);
    // Reads the first three digits of the status text; for example, "405 Method Not Allowed" gives
    // 405.
    return (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
}

}  // namespace kestrune
