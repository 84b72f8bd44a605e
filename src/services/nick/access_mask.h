#pragma once
// The first access mask a registration gets, derived from the user's host.
#include <string>
#include <string_view>

namespace kestrune {

// The host part of the mask: a dotted address keeps its first three parts
// ("10.1.2.*"), a name of three labels or more keeps its last two behind
// "*." ("*.example.org"), anything shorter is kept whole.
std::string AccessMaskHost(std::string_view host);

}  // namespace kestrune
