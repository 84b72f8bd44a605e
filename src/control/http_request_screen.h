#pragma once
// What the status web server lets through to its HTTP library: the bytes of
// one connection are watched as they arrive, and a request head that is too
// long, malformed, or asks for anything but GET or HEAD is answered here
// with its status code before the library sees it (the library would only
// drop such a connection without an answer). The library does the parsing
// of the requests that pass.
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune {

class HttpRequestScreen {
public:
    static constexpr std::size_t kMostRequestLine = 2048;
    static constexpr std::size_t kMostHead = 8192;

    enum class Verdict {
        Pass,                    // nothing wrong so far
        BadRequest,              // 400
        MethodNotAllowed,        // 405
        UriTooLong,              // 414
        HeaderFieldsTooLarge,    // 431
        VersionNotSupported,     // 505
    };

    // The next bytes received on the connection. Once a verdict other than
    // Pass is given the connection is answered and closed; later calls
    // repeat it.
    Verdict Feed(std::string_view bytes);
    // True while part of a request head has arrived but not its end.
    bool InsideHead() const { return headBytes_ > 0; }
    // Request heads completed so far.
    std::size_t Requests() const { return requests_; }

private:
    Verdict Judge(std::string_view requestLine) const;

    Verdict verdict_ = Verdict::Pass;
    std::string requestLine_;   // the current request's first line, so far
    bool lineDone_ = false;
    std::size_t headBytes_ = 0;
    int endMatched_ = 0;        // bytes of "\r\n\r\n" (or "\n\n") matched
    std::size_t requests_ = 0;
};

// "400 Bad Request" and the like.
std::string_view HttpStatusText(HttpRequestScreen::Verdict verdict);
int HttpStatusCode(HttpRequestScreen::Verdict verdict);

}  // namespace kestrune
