/*
 * Sends NickServ's replies. NickReply sends each text as a NOTICE from the NickServ nick to the
 * request's sender, and NickUnknownCommand builds the unknown-command text and sends it through
 * NickReply.
 */
#include "services/nick/nick_reply.h"

#include <string>

#include "link/engine.h"
#include "link/replies.h"

namespace kestrune {

void NickReply(Engine& engine, const ServiceRequest& request, std::string_view text) {
    SendNotice(engine, engine.names.nickServ, request.sender, text);
}

void NickUnknownCommand(Engine& engine, const ServiceRequest& request, std::string_view command) {
    std::string text = "Unknown command \"";
    text += command;
    text += "\".  Try /msg ";
    text += engine.names.nickServ;
    text += " help";
    NickReply(engine, request, text);
}

}  // namespace kestrune
