#pragma once
// How NickServ answers: one NOTICE per reply line, from the NickServ client
// to the caller's current nick.
#include <string_view>

#include "services/service_request.h"

namespace kestrune {

void NickReply(Engine& engine, const ServiceRequest& request, std::string_view text);

// "Unknown command "<command word>".  Try /msg <NickServ nick> help"
void NickUnknownCommand(Engine& engine, const ServiceRequest& request, std::string_view command);

}  // namespace kestrune
