#pragma once
// A command a user sent to one of the services by private message, as the
// routing hands it over.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune {

class ServiceContext;
class ServerLink;

struct ServiceRequest {
    std::string_view sender;   // the sender's nick as in the line's prefix
    std::size_t user = 0;      // the sender's entry in the online user table (1-based)
    std::string command;       // the command word, folded, without its ':'
    std::array<std::string_view, 5> arg{};      // argument words 1..4
    std::array<std::string_view, 5> argRest{};  // from argument k to the end of the line
    std::string_view text;     // the whole message after its ':'
};

void NickServCommand(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request);
void MemoServCommand(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request);
void ChanServCommand(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request);
void OperServCommand(ServiceContext& ctx, ServerLink& link, const ServiceRequest& request);

}  // namespace kestrune
