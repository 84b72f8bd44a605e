#pragma once
// The one shape of a service's command table: each row names a command word,
// the standing below which the word is answered as unknown, and its handler.
// Rows are tried in table order; the first whose word matches decides.
#include <climits>
#include <span>
#include <string_view>

#include "services/service_call.h"

namespace kestrune {

using CommandHandler = void (*)(const ServiceCall&);

struct CommandRow {
    std::string_view word;
    // The caller's ServicesAccess needed; below it the word is unknown.
    int minimumAccess;
    CommandHandler handler;  // nullptr: accepted and ignored
};

// Anyone at all, services-ignored IRC operators included.
constexpr int kAnyone = INT_MIN;

// Runs the row for the call's command word. False when the word is unknown to
// this caller: no row has it, or the caller's standing is below the row's.
bool RunCommand(std::span<const CommandRow> table, const ServiceCall& call);

}  // namespace kestrune
