/*
 * Keeps the classic link and parser at all times, and builds the InspIRCd pair only when that
 * dialect is chosen; current_ selects which link sends.
 */
#include "link/dialect_switch.h"

#include "link/inspircd_link.h"
#include "link/inspircd_parser.h"

namespace kestrune {

DialectSwitch::DialectSwitch(ServiceContext& ctx) : ServerLink(ctx), classic_(ctx), current_(&classic_) {}

DialectSwitch::~DialectSwitch() = default;

void DialectSwitch::UseClassic() {
    // The parser is reset before the link because it is built over *inspircd_.
    inspircdParser_.reset();
    inspircd_.reset();
    current_ = &classic_;
}

void DialectSwitch::UseInspircd(std::string_view sid) {
    inspircdParser_.reset();
    inspircd_ = std::make_unique<InspircdLink>(ctx_, std::string(sid));
    inspircdParser_ = std::make_unique<InspircdParser>(*inspircd_);
    current_ = inspircd_.get();
}

void DialectSwitch::Parse(std::string_view line, LinkEvents& events) {
    if (!inspircd_) return classicParser_.Parse(line, events);
    inspircdParser_->Parse(line, events);
    // Answers queued by the InspIRCd link while handling the line are fed back as classic lines.
    for (const std::string& answer : inspircd_->TakeAnswers()) inspircdParser_->ParseClassic(answer, events);
}

}  // namespace kestrune
