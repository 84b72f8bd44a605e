#pragma once
// The classic dialect's inbound side. The command word is compared upper-cased
// (a to z only); the rest keeps the case of the line. A user introduced in
// the one-line NICK form is read as the USER form would say it.
#include <string>
#include <string_view>

#include "link/link_events.h"
#include "net/line_words.h"

namespace kestrune {

class ClassicParser final : public LinkParser {
public:
    ClassicParser();
    void Parse(std::string_view line, LinkEvents& events) override;

private:
    void Dispatch(LineWords& words, LinkEvents& events);
    void RewriteNickIntroduction(LineWords& words);

    // Reused between lines so that parsing allocates nothing per line.
    std::string lineText_;
    std::string upperCommand_;
    std::string rewrittenSource_;
};

}  // namespace kestrune
